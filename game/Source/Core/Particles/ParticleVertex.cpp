/*
 * Turns a particle's state and shape into coloured triangles in the caller's buffer, packing the
 * colour once and then scaling, turning and moving each corner.
 */
#include "Core/Particles/ParticleVertex.h"

#include "Core/GameMath.h"
#include "Core/Particles/ParticleData.h"
#include "Core/Particles/ParticleGeometry.h"

#include <algorithm>
#include <cmath>

uint32_t PackParticleColour(const float (&colour)[4])
{
    const auto byte = [](const float channel)
    { return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    // Alpha comes last in the array but goes in the top byte. The channels {1, 0.5, 0, 1} give
    // 255, 128, 0 and 255, packed as 0xFFFF8000.
    return byte(colour[3]) << 24 | byte(colour[0]) << 16 | byte(colour[1]) << 8 | byte(colour[2]);
}

void WriteParticleVertices(const SParticleData& data, const SParticleGeometry& geometry, SParticleVertex* out)
{
    const Corvath::Matrix4 m =
        QuatToMatrix(data.orientation[0], data.orientation[1], data.orientation[2], data.orientation[3]);
    const uint32_t colour = PackParticleColour(data.colour);
    // The buffer needs room for as many entries as the geometry has vertices; nothing here checks
    // it.
    for (const SParticleGeometryVertex& vertex : geometry.vertices)
    {
        const float x = vertex.x * data.size;
        const float y = vertex.y * data.size;
        const float z = vertex.z * data.size;
        // The point as a row vector times the matrix, whose memory holds the written form row by row.
        const float w = x * m[3] + y * m[7] + z * m[11] + m[15];
        // A w of zero leaves the point undivided instead of dividing by zero.
        const float scale = w != 0.0f ? 1.0f / w : 1.0f;
        out->x = (x * m[0] + y * m[4] + z * m[8] + m[12]) * scale + data.position[0];
        out->y = (x * m[1] + y * m[5] + z * m[9] + m[13]) * scale + data.position[1];
        out->z = (x * m[2] + y * m[6] + z * m[10] + m[14]) * scale + data.position[2];
        out->colour = colour;
        out->u = vertex.u;
        out->v = vertex.v;
        ++out;
    }
}
