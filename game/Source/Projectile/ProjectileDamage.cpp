/*
 * Works out how much damage a projectile does to one target. Beams and clouds scale with the time
 * step, others deal their full strength per call. Explosions and fireballs remember whom they hit
 * in m_HitList and m_HitTimes, which are filled in pairs so that one index serves both.
 */
#include "Projectile/Projectile.h"

#include "GameObject/RunningMission.h"

#include <algorithm>

namespace
{
// A fireball hurts the same object again after this long, seconds.
constexpr double kFireballRehit = 0.5;
// A wave spares its owner this long after it leaves the cannon.
constexpr float kWaveOwnerGrace = 0.5f;

double GameTime()
{
    const IRunningMission* const mission = GetRunningMission();
    return mission != nullptr ? mission->GetGameTime() : 0.0;
}
} // namespace

bool CProjectile::InHitList(const IGameObject* const object) const
{
    return object != nullptr &&
           std::find(m_HitList.begin(), m_HitList.end(), object->GetID()) != m_HitList.end();
}

int32_t CProjectile::HitIndex(const IGameObject* const object) const
{
    // Searched from the back because a fireball adds the same target again on each new hit, and
    // only the latest time counts.
    for (size_t i = m_HitList.size(); i-- > 0;)
    {
        if (m_HitList[i] == object->GetID())
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Although const, this records hits, so asking twice about an explosion or fireball gives zero the
// second time.
float CProjectile::GetDamageAgainst(const IMatterObject& target, const float dt) const
{
    switch (m_Spec.m_WeaponType)
    {
    case kWeaponExplosion:
        // Something spawned by an object already hit is spared too; a null spawner never matches.
        if (InHitList(&target) || InHitList(target.GetSpawner()))
        {
            return 0.0f;
        }
        m_HitList.push_back(target.GetID());
        m_HitTimes.push_back(GameTime());
        return m_Strength;
    case kWeaponBullet:
        return m_Strength;
    case kWeaponShock:
        return m_Strength * dt;
    case kWeaponFireball:
    {
        const double now = GameTime();
        const int32_t index = HitIndex(&target);
        if (index >= 0 && now - m_HitTimes[static_cast<size_t>(index)] < kFireballRehit)
        {
            return 0.0f;
        }
        m_HitList.push_back(target.GetID());
        m_HitTimes.push_back(now);
        return m_Strength;
    }
    case kWeaponLaser:
    {
        const auto entry = std::find_if(m_BeamList.begin(), m_BeamList.end(),
                                        [&](const SBeamEntry& e) { return e.m_Object == &target; });
        if (entry == m_BeamList.end())
        {
            return 0.0f;
        }
        const float i = static_cast<float>(entry - m_BeamList.begin());
        // With an explosion life of 4 the objects along the beam take 1, 0.75, 0.5 and 0.25 of the
        // damage, and later ones none.
        return m_Strength * dt * std::clamp(1.0f - i / m_ExplosionLife, 0.0f, 1.0f);
    }
    case kWeaponWave:
        if (m_Age < m_Spec.m_ExplosionSize && InHitList(&target))
        {
            return 0.0f;
        }
        if (m_Age < kWaveOwnerGrace && &target == m_Owner)
        {
            return 0.0f;
        }
        return m_Strength;
    case kWeaponNano:
        // Negative damage: the target gains instead of losing.
        return -m_Strength * dt;
    default:
        return 0.0f;
    }
}
