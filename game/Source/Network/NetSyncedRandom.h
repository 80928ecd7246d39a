#pragma once

#include <cstdint>

// Random numbers that every computer of a game draws alike for an object: the draw depends only on the
// session's 64-bit stream seed and the object's id, not on anything drawn before.

// The stream generator's state for the draw.
uint32_t NetSyncedRandomState(uint64_t seed, uint32_t objectId);
// The draw, in [0, 1).
float NetSyncedRandom(uint64_t seed, uint32_t objectId);
