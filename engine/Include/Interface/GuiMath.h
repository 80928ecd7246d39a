#pragma once

#include <cstdint>

namespace Corvath
{

// True when |a - b| <= max(|a|, |b|) * 2^-18: two zeros are nearly equal, and only 0 is nearly equal to 0.
bool NearlyEqual(float a, float b);

// Packs channels of 0..1 as alpha << 24 | red << 16 | green << 8 | blue, each channel times 255 truncated
// towards zero with its low 8 bits kept. A channel that is not a number or lies beyond the 32-bit range
// counts as 0.
uint32_t ColorToARGB(float red, float green, float blue, float alpha);

} // namespace Corvath
