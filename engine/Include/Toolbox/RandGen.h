#pragma once

#include <cstdint>

// The program's linear congruential generator: seed = seed * 214013 + 2531011 (mod 2^32).
class RandGen
{
public:
    virtual ~RandGen() = default;

    virtual void SetSeed(uint32_t seed);
    virtual uint32_t GetSeed() const;
    virtual uint32_t Next();

    // A float in [0, 1).
    float NextFloat();

protected:
    uint32_t m_Seed = 0;
    uint32_t m_InitialSeed = 0;
};

// The one generator the whole program shares.
RandGen& GlobalRandGen();
