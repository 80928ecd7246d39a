#pragma once

#include <cstdint>

struct SParticleData;
struct SParticleGeometry;

// The 24-byte vertex the particle batches are drawn with: position, packed ARGB colour, texture coordinates.
struct SParticleVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(SParticleVertex) == 24);

// The geometry placed as the particle is: scaled by its size, turned by its orientation, moved to its
// position and coloured with its colour. Writes three vertices per triangle.
void WriteParticleVertices(const SParticleData& data, const SParticleGeometry& geometry,
                           SParticleVertex* out);

// Channels clamped to 0..1 and rounded, packed as ARGB.
uint32_t PackParticleColour(const float (&colour)[4]);
