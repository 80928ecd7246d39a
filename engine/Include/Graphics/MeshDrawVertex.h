#pragma once

#include "Graphics/VertexDeclaration.h"
#include "Math/Vector3.h"

#include <cstdint>

namespace Corvath
{

// A vertex as meshes and models draw it: position, normal and one texture coordinate.
struct SMeshDrawVertex
{
    Vector3 m_Position;
    Vector3 m_Normal;
    float u = 0.0f;
    float v = 0.0f;
};

inline constexpr int32_t kMeshDrawVertexSize = 32;
static_assert(sizeof(SMeshDrawVertex) == kMeshDrawVertexSize);

// Position at 0, normal at 12, texture coordinate 0 at 24, on stream 0.
const SVertexDeclaration& MeshDrawVertexLayout();

} // namespace Corvath
