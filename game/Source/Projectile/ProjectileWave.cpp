/*
 * Decides what a wave shot does when it touches something: it ignores the contact, or it ends,
 * leaving a short-lived remnant and, where this machine has authority, up to two smaller waves
 * that go round the obstacle. The contact handler filters first, then splits, launches the remnant
 * and only then marks the shot as ended.
 */
#include "Projectile/Projectile.h"

#include "GameObject/RunningMission.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kWaveOwnerGrace = 0.5f;
// Split waves smaller than this are not made.
constexpr float kSmallestWave = 0.25f;
constexpr float kRemnantLife = 0.5f;
constexpr float kPi = std::numbers::pi_v<float>;

Corvath::Vector3 Turned(const Corvath::Vector3& v, const float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0.0f};
}
} // namespace

void CProjectile::OnWaveContact(IGameObject& other)
{
    if (other.GetTypeTag() == kTagProjectile || m_Ended)
    {
        return;
    }
    // For the wave's first m_ExplosionSize seconds map tiles and objects in its hit list do not
    // stop it, so a split wave can get clear of its obstacle.
    if (m_Age < m_Spec.m_ExplosionSize && (other.GetTypeTag() == kTagMapTile || InHitList(&other)))
    {
        return;
    }
    if (m_Age < kWaveOwnerGrace && &other == m_Owner)
    {
        return;
    }
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr)
    {
        m_Age = m_Life;
        m_Ended = true;
        return;
    }
    // m_ExplosionLife serves as the number of splits left: a wave with 2 splits, its parts carry 1
    // and split again, and theirs carry 0 and just end.
    if (mission->IsAuthority() && m_ExplosionLife > 0.0f)
    {
        SplitWave(other, *mission);
    }
    LaunchRemnant(*mission, CurrentWaveSize());
    // The age is set last because SplitWave gives the new waves m_Life - m_Age, which would be 0
    // after this.
    m_Age = m_Life;
    m_Ended = true;
}

void CProjectile::SplitWave(IGameObject& other, IRunningMission& mission)
{
    const Corvath::Vector3 u = GetVelocity().value_or(m_Velocity);
    const float s = std::hypot(u.x, u.y);
    if (!(s > 0.0f))
    {
        // A wave at rest has no direction to split along.
        return;
    }
    // The heading turned a quarter to the right. Angles are measured from it, so an obstacle dead
    // ahead lies at pi / 2.
    const Corvath::Vector3 p{u.y / s, -u.x / s, 0.0f};
    const Corvath::Vector3 here = GetPosition();
    const Corvath::Vector3 there = other.GetPosition();
    const float toX = there.x - here.x;
    const float toY = there.y - here.y;
    const float theta = std::atan2(p.x * toY - p.y * toX, p.x * toX + p.y * toY);
    const float angle = std::fabs(theta);
    // Each part gets at least a tenth. With the obstacle dead ahead f is 0.5 and the turns are 45
    // and 135 degrees from p, which is 45 degrees to either side of the heading.
    const float f = std::clamp(angle / kPi, 0.1f, 0.9f);
    const float c = CurrentWaveSize();
    const float shares[2] = {f, 1.0f - f};
    const float turns[2] = {angle / 2.0f, (angle + kPi) / 2.0f};
    for (int i = 0; i < 2; ++i)
    {
        // Sizes go by the square root so that their squares add up to the old one: equal shares of
        // a wave of size 2 give 1.41 each.
        const float root = std::sqrt(shares[i]);
        SShotSpec wave = m_Spec;
        wave.m_Number = 0;
        wave.m_Size1 = root * c;
        if (!(wave.m_Size1 > kSmallestWave))
        {
            continue;
        }
        const Corvath::Vector3 direction = Turned(p, turns[i]);
        wave.m_Size2 = root * m_Size2;
        wave.m_Strength = m_Strength * shares[i];
        // Set off from the centre by the difference in size, so that the small circle touches the
        // old one from inside.
        wave.m_Position = {here.x + direction.x * (c - wave.m_Size1),
                           here.y + direction.y * (c - wave.m_Size1), here.z};
        wave.m_Velocity = {direction.x * s, direction.y * s, 0.0f};
        wave.m_Angle = std::atan2(direction.y, direction.x);
        wave.m_Life = m_Life - m_Age;
        wave.m_ExplosionSize = 0.5f;
        wave.m_ExplosionLife = m_ExplosionLife - 1.0f;
        // Replaces the earlier hit list: only this obstacle is spared, while m_ExplosionSize
        // lasts.
        wave.m_HitIds = {other.GetID()};
        mission.LaunchShot(wave);
    }
}

void CProjectile::LaunchRemnant(IRunningMission& mission, const float size)
{
    SShotSpec remnant = m_Spec;
    remnant.m_Number = 0;
    remnant.m_WeaponType = kWeaponWaveRemnant;
    remnant.m_Position = GetPosition();
    remnant.m_Velocity = GetVelocity().value_or(m_Velocity);
    remnant.m_Angle = std::atan2(remnant.m_Velocity.y, remnant.m_Velocity.x);
    remnant.m_Life = kRemnantLife;
    // No strength, and equal sizes: the remnant neither harms nor heals and starts as large as the
    // wave ended.
    remnant.m_Strength = 0.0f;
    remnant.m_Size1 = size;
    remnant.m_Size2 = size;
    mission.LaunchShot(remnant);
}
