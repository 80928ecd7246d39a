#include "Toolbox/RandGen.h"

void RandGen::SetSeed(uint32_t seed)
{
    m_Seed = seed;
    m_InitialSeed = seed;
}

uint32_t RandGen::GetSeed() const
{
    return m_Seed;
}

uint32_t RandGen::Next()
{
    m_Seed = m_Seed * 214013u + 2531011u;
    return m_Seed;
}

float RandGen::NextFloat()
{
    // Only the top 24 bits fit a float's mantissa; scaling them keeps the result below 1.0.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

RandGen& GlobalRandGen()
{
    static RandGen generator;
    return generator;
}
