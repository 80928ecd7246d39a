/*
 * Turns draw records into quads and packs quads into a vertex array. The quad functions offset a
 * centre or beam start in the plane, put the place within the shape into the first texture pair,
 * and use the second pair, where they set it, for values such as age, life fraction or random
 * phase. They all give their corners in the same order, which the batch relies on when it splits a
 * quad into two triangles. Only the batch keeps state; the rest depends on the record and
 * arguments alone.
 */
#include "Projectile/ProjectileGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// The life fraction after which a bullet shrinks. The factor 10 in BulletQuad is 1 / (1 - 0.9), so
// the two must change together or the size jumps.
constexpr float kShrinkingPart = 0.9f;
constexpr float kShockDepth = 0.1f;
constexpr float kNanoDepth = 0.05f;
constexpr float kLaserWidth = 0.75f;

struct SPlanar
{
    float x;
    float y;
};

// How far through its life the projectile is; a projectile without a life is at its end.
float LifeFraction(const SProjectileDrawRecord& record)
{
    return record.m_Life > 0.0f ? record.m_Age / record.m_Life : 1.0f;
}

// The centre's own z is ignored in favour of the given depth. Texture coordinates are left to the
// caller.
SProjectileVertex Corner(const Corvath::Vector3& centre, const SPlanar& offset, const float z,
                         const uint32_t colour)
{
    SProjectileVertex vertex;
    vertex.x = centre.x + offset.x;
    vertex.y = centre.y + offset.y;
    vertex.z = z;
    vertex.colour = colour;
    return vertex;
}

// An axis-aligned square of half size r; the first pair runs -1 to +1 along x and +1 to -1 along y.
ProjectileQuad Square(const Corvath::Vector3& centre, const float r, const float z, const uint32_t colour)
{
    ProjectileQuad quad = {Corner(centre, {-r, -r}, z, colour), Corner(centre, {-r, r}, z, colour),
                           Corner(centre, {r, r}, z, colour), Corner(centre, {r, -r}, z, colour)};
    for (SProjectileVertex& vertex : quad)
    {
        vertex.u0 = vertex.x < centre.x ? -1.0f : 1.0f;
        vertex.v0 = vertex.y < centre.y ? 1.0f : -1.0f;
    }
    return quad;
}

// With the same values at all four corners, interpolation leaves them constant over the quad, so
// they serve as per-projectile inputs.
void SetSecondPair(ProjectileQuad& quad, const float u, const float v)
{
    for (SProjectileVertex& vertex : quad)
    {
        vertex.u1 = u;
        vertex.v1 = v;
    }
}

// The unit vector of the motion across the view, or the body's heading when it does not move across it
// against the camera. A zooming camera moves along the view axis only, which neither turns nor shortens it.
SPlanar BulletDirection(const SProjectileDrawRecord& record, const Corvath::Vector3& cameraVelocity)
{
    const float dx = record.m_PathVelocity.x - cameraVelocity.x;
    const float dy = record.m_PathVelocity.y - cameraVelocity.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division. A relative motion of (3, 4) has length 5 and gives (0.6, 0.8); no
    // motion gives the heading.
    if (length <= 0.0f)
    {
        return {std::cos(record.m_Angle), std::sin(record.m_Angle)};
    }
    return {dx / length, dy / length};
}

// One stretch of the beam between two distances from its start; n is the beam direction turned a
// quarter to the left.
ProjectileQuad LaserQuad(const SProjectileDrawRecord& record, const float from, const float to,
                         const float halfWidth, const float z)
{
    const SPlanar u{std::cos(record.m_BeamAngle), std::sin(record.m_BeamAngle)};
    const SPlanar n{-u.y, u.x};
    const uint32_t colour = BeamColour(record);
    const auto at = [&](const float distance, const float side)
    {
        SProjectileVertex vertex = Corner(
            record.m_BeamStart,
            {u.x * distance + n.x * halfWidth * side, u.y * distance + n.y * halfWidth * side}, z, colour);
        // Measured along the whole beam, not the stretch, so the pattern runs on unbroken from
        // quad to quad. In a beam of length 100, distance 50 gives 0. A zero length gives -1
        // instead of a division by zero.
        vertex.u0 = record.m_Size1 != 0.0f ? 2.0f * distance / record.m_Size1 - 1.0f : -1.0f;
        vertex.v0 = side;
        vertex.u1 = record.m_Age;
        return vertex;
    };
    return {at(from, -1.0f), at(from, 1.0f), at(to, 1.0f), at(to, -1.0f)};
}
} // namespace

// Does not check the capacity itself, so HasRoomFor(1) must hold or the writes run past the array.
// Corners 0 and 2 are stored twice because both triangles use them.
void CProjectileBatch::Add(const ProjectileQuad& quad)
{
    SProjectileVertex* const out = m_Vertices.data() + m_Count;
    out[0] = quad[0];
    out[1] = quad[1];
    out[2] = quad[2];
    out[3] = quad[0];
    out[4] = quad[2];
    out[5] = quad[3];
    m_Count += kVerticesPerQuad;
}

uint32_t BeamColour(const SProjectileDrawRecord& record)
{
    return record.m_Held ? record.m_ControlColour : record.m_Colour;
}

ProjectileQuad BulletQuad(const SProjectileDrawRecord& record, const Corvath::Vector3& cameraVelocity)
{
    const SPlanar d = BulletDirection(record, cameraVelocity);
    const SPlanar p{-d.y, d.x};
    // The streak reaches 2e each way along the motion and e each way across it: a size of 0.5
    // gives e = 1, thus 4 long and 2 wide.
    float e = 2.0f * record.m_Size1;
    const float fraction = LifeFraction(record);
    // At 0.95 of its life the bullet has half its size. One without a life counts as at its end
    // and has no area.
    if (fraction > kShrinkingPart)
    {
        // Gone at the end of its life, and not grown again past it.
        e *= std::max(0.0f, (1.0f - fraction) * 10.0f);
    }
    const auto at = [&](const float along, const float side)
    {
        SProjectileVertex vertex =
            Corner(record.m_Position,
                   {2.0f * e * along * d.x + e * side * p.x, 2.0f * e * along * d.y + e * side * p.y}, 0.0f,
                   kOpaqueWhite);
        vertex.u0 = along < 0.0f ? 0.0f : 1.0f;
        vertex.v0 = side < 0.0f ? 1.0f : 0.0f;
        return vertex;
    };
    return {at(-1.0f, -1.0f), at(-1.0f, 1.0f), at(1.0f, 1.0f), at(1.0f, -1.0f)};
}

ProjectileQuad ShockQuad(const SProjectileDrawRecord& record)
{
    const float half = record.m_Life * 0.5f;
    float r = record.m_Size1;
    if (record.m_Age < half && record.m_Life > 0.0f)
    {
        // Works out to 2 * age / life: with life 2 and age 0.5 the radius is half the size. From
        // half the life on, the branch is skipped and the full size stays.
        r *= 1.0f - 2.0f * std::abs(half - record.m_Age) / record.m_Life;
    }
    ProjectileQuad quad = Square(record.m_Anchor, r, kShockDepth, BeamColour(record));
    // Both values stay fixed as the shock ages; they differ by the life.
    SetSecondPair(quad, record.m_RandomPhase + record.m_Life, record.m_RandomPhase);
    return quad;
}

ProjectileQuad WaveQuad(const SProjectileDrawRecord& record)
{
    const float fraction = LifeFraction(record);
    // Half the side of the square. Sizes 1 and 3 at half the life give 2. The fraction is not
    // clamped, so growth goes on past the end of the life.
    const float s = record.m_Size1 + (record.m_Size2 - record.m_Size1) * fraction;
    const SPlanar d{std::cos(record.m_Angle), std::sin(record.m_Angle)};
    const SPlanar p{-d.y, d.x};
    const auto at = [&](const float along, const float side)
    {
        SProjectileVertex vertex =
            Corner(record.m_Position, {s * (along * d.x + side * p.x), s * (along * d.y + side * p.y)}, 0.0f,
                   record.m_Colour);
        vertex.u0 = along;
        vertex.v0 = -side;
        return vertex;
    };
    ProjectileQuad quad = {at(-1.0f, -1.0f), at(-1.0f, 1.0f), at(1.0f, 1.0f), at(1.0f, -1.0f)};
    const bool remnant = record.m_WeaponType == kWeaponWaveRemnant;
    // The second value is the fading: a remnant at a quarter of its life gets 0.75, while a wave
    // keeps 1.
    SetSecondPair(quad, fraction, remnant ? 1.0f - fraction : 1.0f);
    return quad;
}

// The age is not used, so size and texture values stay the same throughout, and the record's
// colours are ignored.
ProjectileQuad NanoQuad(const SProjectileDrawRecord& record)
{
    ProjectileQuad quad = Square(record.m_Anchor, record.m_Size1, kNanoDepth, kOpaqueWhite);
    SetSecondPair(quad, record.m_Life + record.m_RandomPhase, record.m_RandomPhase);
    return quad;
}

// Size 2 of 2, explosion life 3 and hits at 10, 20 and 30 give half widths 1.5, 1.125 and 0.75,
// and the beam ends at 30. The distances are used in the given order, so they must ascend or a
// quad would run backwards.
std::vector<ProjectileQuad> LaserQuads(const SProjectileDrawRecord& record, const float z)
{
    const float halfWidth = record.m_Size2 * kLaserWidth;
    // Chosen so that the last stretch of a whole explosion life has half the first one's width. At
    // 1 or below there is nothing to divide by, and the first hit ends the beam.
    const float narrowing = record.m_ExplosionLife > 1.0f ? 0.5f / (record.m_ExplosionLife - 1.0f) : 0.0f;
    std::vector<ProjectileQuad> quads;
    float factor = 1.0f;
    float from = 0.0f;
    size_t passed = 0;
    for (const float distance : record.m_HitDistances)
    {
        quads.push_back(LaserQuad(record, from, distance, halfWidth * factor, z));
        from = distance;
        factor -= narrowing;
        if (static_cast<float>(++passed) >= record.m_ExplosionLife)
        {
            return quads;
        }
    }
    // Also the only quad of a beam that hits nothing.
    quads.push_back(LaserQuad(record, from, record.m_Size1, halfWidth * factor, z));
    return quads;
}
