#pragma once

#include <cstdint>

// A reproducible pseudo-random value for a lattice point: the same on every machine and every run.
constexpr uint32_t HashNoise(uint32_t x, uint32_t y = 0, uint32_t z = 0, uint32_t seed = 0)
{
    uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u ^ z * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
