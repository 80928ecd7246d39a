/*
 * Gives a projectile its physics body. One shape is picked and sized by weapon type: a box for
 * lasers, a half-disc for waves, a circle for the rest. The switch also adjusts fields of the
 * projectile itself, such as life and size, so a second call on the same shock would double its
 * life again.
 */
#include "Projectile/Projectile.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// The half-disc of a wave, facing +x.
const std::vector<Corvath::SPolygonShapeDesc::Point> kWaveOutline{
    {0.0f, 1.0f}, {0.7071f, 0.7071f}, {1.0f, 0.0f}, {0.7071f, -0.7071f}, {0.0f, -1.0f}};

float DensityFor(const float weight, const float radius)
{
    // Density times area gives the weight back: weight 10 at radius 1 is 10 / 3.14, about 3.18.
    const float area = std::numbers::pi_v<float> * radius * radius;
    return area > 0.0f ? weight / area : 1.0f;
}
} // namespace

bool CProjectile::MakeBody()
{
    const int32_t type = m_Spec.m_WeaponType;
    Corvath::SBodyDesc desc;
    desc.m_Solid = false;
    desc.m_Position = m_Spec.m_Position;
    Corvath::SCircleShapeDesc circle;
    circle.m_Radius = std::max(m_Size1, 0.001f);
    Corvath::SBoxShapeDesc box;
    Corvath::SPolygonShapeDesc polygon;
    Corvath::SShapeDesc* shape = &circle;
    float scale = 1.0f;
    switch (type)
    {
    case kWeaponExplosion:
        desc.m_Velocity = {0.001f, 0.001f, 0.0f};
        break;
    case kWeaponMissile:
        desc.m_Velocity = m_Velocity;
        desc.m_Angle = m_Spec.m_Angle;
        circle.m_Radius = std::max(m_Size1 / 2.0f, 0.001f);
        circle.m_Density = DensityFor(m_Spec.m_Weight, circle.m_Radius);
        SetGravityable(m_Spec.m_Gravity);
        break;
    case kWeaponFireball:
        m_Size2 = m_Size1;
        desc.m_Velocity = m_Velocity;
        circle.m_Restitution = 1.0f;
        circle.m_Density = DensityFor(m_Spec.m_Weight, circle.m_Radius);
        SetGravityable(m_Spec.m_Gravity);
        break;
    case kWeaponLaser:
        // GetDamageAgainst divides by this value, so it must not be zero.
        m_ExplosionLife = std::max(m_ExplosionLife, 1.0f);
        desc.m_Angle = std::atan2(m_Spec.m_Velocity.y, m_Spec.m_Velocity.x);
        box.m_Width = std::max(m_Size1, 0.001f);
        box.m_Height = std::max(m_Size2, 0.001f);
        // Half the length forward puts the near end at the body's position: with length 8 the box
        // spans 0 to 8.
        box.m_Offset = {m_Size1 / 2.0f, 0.0f, 0.0f};
        shape = &box;
        break;
    case kWeaponShock:
        m_Life = m_Life * 2.0f == 0.0f ? 0.1f : m_Life * 2.0f;
        scale = 0.001f;
        break;
    case kWeaponWave:
        desc.m_Velocity = m_Velocity;
        desc.m_Angle = std::atan2(m_Velocity.y, m_Velocity.x);
        polygon.m_Vertices = kWaveOutline;
        shape = &polygon;
        // The outline has radius 1, so the scale is the wave's radius: size 1 gives 0.75, size 0.2
        // is raised to 0.25.
        scale = std::max(0.75f * m_Size1, 0.25f);
        break;
    case kWeaponNano:
        m_Life = 1.0f;
        break;
    case kWeaponWaveRemnant:
        desc.m_Velocity = m_Velocity;
        desc.m_Angle = std::atan2(m_Velocity.y, m_Velocity.x);
        break;
    default:
        break;
    }
    // Set after the switch, since only then is the final shape known.
    shape->m_Category = GetCollideGroup();
    shape->m_Mask = GetCollideTarget();
    desc.m_Shapes.Append(shape);
    std::unique_ptr<Corvath::CBody> body(Corvath::CBody::Create(desc));
    if (body == nullptr)
    {
        return false;
    }
    body->SetScale(scale);
    body->AddHandler(this);
    SetBody(std::move(body));
    return true;
}
