#pragma once

#include <cstdint>
#include <vector>

// One vertex of a particle's shape: position, a homogeneous w of -1, texture coordinates.
struct SParticleGeometryVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = -1.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// The triangles of one particle shape, three vertices each, centred on the particle.
struct SParticleGeometry
{
    std::vector<SParticleGeometryVertex> vertices;

    int32_t GetTriangleCount() const { return static_cast<int32_t>(vertices.size() / 3); }

    // Two triangles of a width x height quad around the origin, textured with the whole texture:
    // (-w/2, h/2), (w/2, h/2), (-w/2, -h/2) and (-w/2, -h/2), (w/2, h/2), (w/2, -h/2).
    void SetQuad(float width, float height);
    // Sets the texture rectangle of a quad made by SetQuad (u0, v0 at its top-left corner).
    void SetQuadTexture(float u0, float v0, float u1, float v1);
    // Moves every vertex along x.
    void Shift(float dx);
};
