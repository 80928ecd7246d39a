#pragma once

#include "Graphics/StandardVertexLayouts.h"

#include <cstdint>

// A vertex of the untextured overlays: a position and an ARGB colour.
struct SColouredVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(SColouredVertex) == Corvath::kPositionColorVertexSize);

// The colour with its alpha byte replaced by alpha (0 to 1) * 255, truncated.
uint32_t WithAlpha(uint32_t colour, float alpha);
