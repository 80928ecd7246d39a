#pragma once

#include <cstdint>
#include <vector>

// One weighted choice of what an object drops: an object definition of the dropping object's own set.
struct SDropChoice
{
    int32_t m_DefinitionIndex = 0;
    float m_Weight = 0.0f;
};

// One drop rule of an object: count tries, each dropping one of the choices with the chance in [0, 1].
struct SDropEntry
{
    float m_Chance = 0.0f;
    int32_t m_Count = 0;
    std::vector<SDropChoice> m_Choices;
};
