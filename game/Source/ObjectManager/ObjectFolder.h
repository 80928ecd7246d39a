#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SMatterDesc;

// A folder of an object set, as the editors list the set's definitions; the set owns the definitions.
struct SObjectFolder
{
    int32_t m_Id = 0;
    std::string m_Name;
    // With the set's folder prefix.
    std::string m_Icon;
    std::vector<const SMatterDesc*> m_Definitions;
};
