/*
 * Builds a quad as a flat vertex list and then adjusts it in place. SetQuad replaces all vertices,
 * so it comes before the other two.
 */
#include "Core/Particles/ParticleGeometry.h"

void SParticleGeometry::SetQuad(const float width, const float height)
{
    const float left = -width / 2.0f;
    const float right = width / 2.0f;
    const float top = height / 2.0f;
    const float bottom = -height / 2.0f;
    vertices = {
        {left, top, 0.0f, -1.0f, 0.0f, 0.0f},    {right, top, 0.0f, -1.0f, 1.0f, 0.0f},
        {left, bottom, 0.0f, -1.0f, 0.0f, 1.0f}, {left, bottom, 0.0f, -1.0f, 0.0f, 1.0f},
        {right, top, 0.0f, -1.0f, 1.0f, 0.0f},   {right, bottom, 0.0f, -1.0f, 1.0f, 1.0f},
    };
}

void SParticleGeometry::SetQuadTexture(const float u0, const float v0, const float u1, const float v1)
{
    for (SParticleGeometryVertex& vertex : vertices)
    {
        // Tells the sides apart by the 0 that SetQuad wrote. After a rectangle from 0.25 to 0.5 no
        // u is 0 any more, so a second call needs a fresh SetQuad first.
        vertex.u = vertex.u == 0.0f ? u0 : u1;
        vertex.v = vertex.v == 0.0f ? v0 : v1;
    }
}

void SParticleGeometry::Shift(const float dx)
{
    for (SParticleGeometryVertex& vertex : vertices)
    {
        vertex.x += dx;
    }
}
