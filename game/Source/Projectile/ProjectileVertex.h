#pragma once

#include "Graphics/VertexDeclaration.h"

#include <cstdint>

// A vertex of the projectile batches: position, colour and three texture-coordinate pairs.
struct SProjectileVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t colour = 0;
    float u0 = 0.0f, v0 = 0.0f;
    float u1 = 0.0f, v1 = 0.0f;
    float u2 = 0.0f, v2 = 0.0f;
};
static_assert(sizeof(SProjectileVertex) == 40);

const Corvath::SVertexDeclaration& ProjectileVertexDeclaration();
