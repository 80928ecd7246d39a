#pragma once

#include "Graphics/StandardVertexLayouts.h"

#include <cstdint>

namespace Corvath
{

// A vertex of the debug drawing in the position-and-colour layout; the colour is ARGB.
struct DebugVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(DebugVertex) == kPositionColorVertexSize);

} // namespace Corvath
