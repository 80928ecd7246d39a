#pragma once

#include "Projectile/ProjectileDrawRecord.h"
#include "Projectile/ProjectileVertex.h"

#include <array>
#include <cstddef>
#include <vector>

// Four corners in order around the quad; drawn as the triangles (0, 1, 2) and (0, 2, 3).
using ProjectileQuad = std::array<SProjectileVertex, 4>;

// The projectile vertex array: room for 200 quads, allocated once. Full, it must be drawn and emptied.
class CProjectileBatch
{
public:
    static constexpr size_t kVertexCapacity = 1200;
    static constexpr size_t kVerticesPerQuad = 6;
    static constexpr size_t kQuadCapacity = kVertexCapacity / kVerticesPerQuad;

    CProjectileBatch() : m_Vertices(kVertexCapacity) {}

    bool HasRoomFor(size_t quads) const { return m_Count + quads * kVerticesPerQuad <= kVertexCapacity; }
    // Only when there is room for it.
    void Add(const ProjectileQuad& quad);
    void Clear() { m_Count = 0; }
    bool IsEmpty() const { return m_Count == 0; }
    size_t GetVertexCount() const { return m_Count; }
    const SProjectileVertex* GetVertices() const { return m_Vertices.data(); }

private:
    std::vector<SProjectileVertex> m_Vertices;
    size_t m_Count = 0;
};

// The colour of a beam: its control colour while a gravity beam holds it.
uint32_t BeamColour(const SProjectileDrawRecord& record);

// A streak along the motion seen from the camera, shrinking to nothing over the last tenth of its life.
ProjectileQuad BulletQuad(const SProjectileDrawRecord& record, const Corvath::Vector3& cameraVelocity);
// A square about the anchor that grows to its size over the first half of its life.
ProjectileQuad ShockQuad(const SProjectileDrawRecord& record);
// A square turned with the body, growing from size 1 to size 2; a remnant fades as it ages.
ProjectileQuad WaveQuad(const SProjectileDrawRecord& record);
ProjectileQuad NanoQuad(const SProjectileDrawRecord& record);

// The quads of one laser at depth z: one from each passed object to the next, each narrower by
// 0.5 / (explosion life - 1) when the explosion life is above 1, ending at the object that uses up the
// explosion life or, when fewer are passed, at the beam's length.
std::vector<ProjectileQuad> LaserQuads(const SProjectileDrawRecord& record, float z);
