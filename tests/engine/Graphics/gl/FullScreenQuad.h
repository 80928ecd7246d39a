#pragma once

#include "Graphics/VertexDeclaration.h"

#include "platform/gpu/Colors.h"

namespace FullScreenQuad
{

// A vertex of the full-screen quad: position, colour and two equal texture-coordinate pairs.
struct QuadVertex
{
    float x, y, z;
    platform::gpu::Color color;
    float u0, v0, u1, v1;
};

inline constexpr platform::gpu::Color kQuadWhite = 0xFFFFFFFF;

// The full-screen quad as a strip.
inline constexpr QuadVertex kQuad[] = {
    {-1.0f, 1.0f, 1.0f, kQuadWhite, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, kQuadWhite, 1.0f, 0.0f, 1.0f, 0.0f},
    {-1.0f, -1.0f, 1.0f, kQuadWhite, 0.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, -1.0f, 1.0f, kQuadWhite, 1.0f, 1.0f, 1.0f, 1.0f},
};

inline const Corvath::SVertexDeclaration kQuadDeclaration{
    {{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
     {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
     {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0},
     {0, 24, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 1}}};

} // namespace FullScreenQuad
