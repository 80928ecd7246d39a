#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One backdrop a map can show: the sky model's mesh and material, found by id.
struct SSkyBoxDesc
{
    virtual ~SSkyBoxDesc() = default;

    uint32_t m_Id = 0;
    std::string m_Name;
    std::string m_Mesh;
    std::string m_Material;
};

using SkyBoxDescList = std::vector<std::unique_ptr<SSkyBoxDesc>>;
