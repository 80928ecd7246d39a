#pragma once

#include "Math/Vector3.h"
#include "Physics/VectorOperators.h"

#include <cstdint>

namespace Corvath
{

// The normal of each edge of an outline, from a vertex to the next: outward for clockwise vertices, of unit
// length unless the edge is too short.
inline void ComputeEdgeNormals(const Vector3* vertices, uint32_t count, Vector3* normals)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3& a = vertices[i];
        const Vector3& b = vertices[i + 1 == count ? 0 : i + 1];
        normals[i] = Normalized({-(b.y - a.y), b.x - a.x, 0.0f});
    }
}

} // namespace Corvath
