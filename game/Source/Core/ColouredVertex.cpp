/*
 * Packs a float opacity into a colour's top byte: 0.5 becomes 0x7F.
 */
#include "Core/ColouredVertex.h"

#include <algorithm>

uint32_t WithAlpha(const uint32_t colour, const float alpha)
{
    const auto byte = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return (colour & 0x00FFFFFFu) | (byte << 24);
}
