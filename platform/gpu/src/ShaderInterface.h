#pragma once

#include "platform/gpu/VertexDeclaration.h"

#include <cstdint>

namespace platform::gpu
{

// How GLSL shaders meet the device (GLSL 4.50):
// - a vertex element arrives at `layout(location = AttributeLocation(usage, index)) in`;
// - a vertex shader hands on the diffuse colour at location 0, the specular colour at 1 and texture
//   coordinate n at TexCoordVaryingLocation(n), so that it works with the fixed-function pixel half;
// - a pixel shader writes its colour to location 0 and reads the texture of stage n through a sampler
//   declared with `layout(binding = n)`;
// - matrices arrive in Direct3D's row-vector layout: transform with `position * matrix`;
// - gl_Position is in Direct3D's clip space (depth 0 to w); the device keeps Direct3D's pixel centres
//   and clips with the clip planes in that space. Names starting with qt_ belong to the device.

constexpr int kNoAttribute = -1;

// Locations 0 to 15; kNoAttribute for an element that a shader cannot receive.
constexpr int AttributeLocation(VertexUsage usage, uint8_t usageIndex)
{
    switch (usage)
    {
    case VertexUsagePosition:
    case VertexUsagePositionT:
        return usageIndex == 0 ? 0 : kNoAttribute;
    case VertexUsageBlendWeight:
        return usageIndex == 0 ? 1 : kNoAttribute;
    case VertexUsageNormal:
        return usageIndex == 0 ? 2 : kNoAttribute;
    case VertexUsageColor:
        return usageIndex < 2 ? 3 + usageIndex : kNoAttribute;
    case VertexUsageBinormal:
        return usageIndex == 0 ? 5 : kNoAttribute;
    case VertexUsageTangent:
        return usageIndex == 0 ? 6 : kNoAttribute;
    case VertexUsageBlendIndices:
        return usageIndex == 0 ? 7 : kNoAttribute;
    case VertexUsageTexCoord:
        return usageIndex < 8 ? 8 + usageIndex : kNoAttribute;
    }
    return kNoAttribute;
}

constexpr int kDiffuseVaryingLocation = 0;
constexpr int kSpecularVaryingLocation = 1;

constexpr int TexCoordVaryingLocation(uint32_t texCoordIndex)
{
    return 2 + static_cast<int>(texCoordIndex);
}

} // namespace platform::gpu
