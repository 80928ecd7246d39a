/*
 * Handles what happens when a projectile touches something. OnEvent is the entry: a laser only
 * notes the touch with its distance, and RebuildBeamList later turns the notes into the sorted
 * list that damage is worked out from, while other weapons react at once through OnContact.
 * Bullets and missiles are used up on contact, and fireballs shrink, absorb each other or end. A
 * projectile is ended by raising its age to its life.
 */
#include "Projectile/Projectile.h"

#include "GameObject/RunningMission.h"

#include "Physics/Body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The owner is never touched this young.
constexpr float kOwnerGrace = 0.25f;
// A fireball reacts to contacts at most this often, seconds.
constexpr double kFireballContactGap = 0.2;
// A fireball smaller than this area (a radius of 0.2) is used up whole.
constexpr float kLeastFireballArea = 0.12566371f;
// A fireball this small is gone.
constexpr float kSmallestFireball = 0.01f;
constexpr uint32_t kFireballSound = 4041;
// A tile that closely follows another on a laser beam is the same wall.
constexpr float kWallDepth = 1.75f;
// A laser with this explife passes through waves.
constexpr float kPiercingLaser = 100.0f;
constexpr float kPi = std::numbers::pi_v<float>;

float Distance(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

void CProjectile::OnEvent(const Corvath::CCollisionEvent& event)
{
    // The user value has to have been stored as an IMatterObject pointer, because these casts
    // check nothing at run time. No other body gives null, which OnContact ignores.
    auto* const other =
        event.m_Other != nullptr
            ? static_cast<IGameObject*>(static_cast<IMatterObject*>(event.m_Other->GetUserValue()))
            : nullptr;
    if (m_Spec.m_WeaponType == kWeaponLaser && other != nullptr)
    {
        // Without a contact point the other object's centre stands in for it.
        const Corvath::Vector3 point =
            event.GetContactCount() > 0 ? event.GetContact(0).m_Point : other->GetPosition();
        TouchBeam(*other, Distance(m_FollowPosition, point));
        return;
    }
    OnContact(other);
}

void CProjectile::TouchBeam(IGameObject& other, const float distance)
{
    // The tag is copied, but a touched projectile is still read through its pointer in
    // RebuildBeamList, so it must live until then.
    m_BeamTouches.push_back({distance, &other, other.GetTypeTag()});
}

// Turns the touches gathered since the last call into a list ordered nearest first, then empties
// them. An entry's index matters as much as its distance, since GetDamageAgainst weakens the beam
// by index.
void CProjectile::RebuildBeamList()
{
    m_BeamList.clear();
    for (const SBeamEntry& touch : m_BeamTouches)
    {
        if (touch.m_TypeTag == kTagItem)
        {
            continue;
        }
        int32_t copies = 1;
        if (touch.m_TypeTag == kTagProjectile)
        {
            const auto* const shot = dynamic_cast<const CProjectile*>(touch.m_Object);
            if (shot == nullptr || shot->GetWeaponType() != kWeaponWave || m_ExplosionLife >= kPiercingLaser)
            {
                continue;
            }
            // A wave fills every fall-off slot behind it.
            copies += static_cast<int32_t>(m_ExplosionLife);
        }
        for (int32_t i = 0; i < copies; ++i)
        {
            // Entries at equal distance keep the order in which they were touched.
            const auto at = std::upper_bound(m_BeamList.begin(), m_BeamList.end(), touch.m_Distance,
                                             [](float d, const SBeamEntry& e) { return d < e.m_Distance; });
            m_BeamList.insert(at, touch);
        }
    }
    m_BeamTouches.clear();
    // Walking from the far end means an erase shifts only entries already checked. Tiles at 1, 2
    // and 3 collapse to the one at 1, as each is compared with its nearer neighbour before that
    // one goes. Any other object between two tiles keeps both.
    for (size_t i = m_BeamList.size(); i-- > 1;)
    {
        const SBeamEntry& near = m_BeamList[i - 1];
        const SBeamEntry& far = m_BeamList[i];
        if (far.m_TypeTag == kTagMapTile && near.m_TypeTag == kTagMapTile &&
            far.m_Distance - near.m_Distance < kWallDepth)
        {
            m_BeamList.erase(m_BeamList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CProjectile::OnContact(IGameObject* const other)
{
    if (other == nullptr)
    {
        return;
    }
    // Every contact of a fireball: the host, which decides, hears of it.
    if (m_Spec.m_WeaponType == kWeaponFireball)
    {
        if (IRunningMission* const mission = GetRunningMission();
            mission != nullptr && !mission->IsAuthority())
        {
            mission->ReportFireballContact(GetID());
        }
    }
    if (other->GetTypeTag() == kTagItem)
    {
        return;
    }
    // The other object is not null here, so a match also proves that m_Owner can be used. The
    // owner is hit only after the grace time, and then only while held by gravity or overspeed.
    if (other == m_Owner)
    {
        const bool rammed = m_Owner->IsGravityHeld() || m_Owner->IsOverspeed();
        if (m_Age < kOwnerGrace || !rammed)
        {
            return;
        }
    }
    switch (m_Spec.m_WeaponType)
    {
    case kWeaponBullet:
    case kWeaponMissile:
        OnBulletOrMissileContact(*other);
        break;
    case kWeaponFireball:
        OnFireballContact(*other);
        break;
    case kWeaponWave:
        OnWaveContact(*other);
        break;
    default:
        break;
    }
}

void CProjectile::OnBulletOrMissileContact(IGameObject& other)
{
    if (other.GetTypeTag() == kTagProjectile)
    {
        const auto* const shot = dynamic_cast<const CProjectile*>(&other);
        const bool fireball = shot != nullptr && shot->GetWeaponType() == kWeaponFireball;
        // Missiles pass through every projectile, bullets through all but fireballs.
        if (m_Spec.m_WeaponType == kWeaponMissile || !fireball)
        {
            return;
        }
    }
    m_Age = m_Life;
}

void CProjectile::Resize(const float radius)
{
    if (m_Size2 <= 0.0f)
    {
        return;
    }
    // Strength follows the radius, not the area: halving the radius halves the strength. The old
    // radius is the divisor, hence the check for zero above.
    const float ratio = radius / m_Size2;
    SetScale(GetScale() * ratio);
    m_Strength *= ratio;
    m_Size1 *= ratio;
    m_Size2 = radius;
}

void CProjectile::OnFireballContact(IGameObject& other)
{
    IRunningMission* const mission = GetRunningMission();
    const double now = mission != nullptr ? mission->GetGameTime() : 0.0;
    // The gap counts from the last accepted contact with anything, not per object.
    if (now - m_LastContactTime < kFireballContactGap)
    {
        return;
    }
    m_LastContactTime = now;
    if (m_Spec.m_AdjustSize)
    {
        auto* const fireball =
            other.GetTypeTag() == kTagProjectile ? dynamic_cast<CProjectile*>(&other) : nullptr;
        if (fireball != nullptr && fireball->GetWeaponType() == kWeaponFireball &&
            fireball->GetCreationSpec().m_AdjustSize)
        {
            // Both fireballs may get the contact, so the test has to choose one side: the larger
            // absorbs, and at equal size the younger does.
            const bool smaller = fireball->m_Size1 < m_Size1;
            const bool younger = fireball->m_Size1 == m_Size1 && m_Age < fireball->m_Age;
            if (smaller || younger)
            {
                AbsorbFireball(*fireball);
            }
        }
        else if (other.GetTypeTag() != kTagProjectile)
        {
            const float area = kPi * m_Size2 * m_Size2;
            // Each such hit costs an eighth of the initial area. A fireball of initial and current
            // radius 1 keeps 2.75 of 3.14, a radius of about 0.94.
            const float left = area - kPi * GetInitialSize1() * GetInitialSize1() * 0.125f;
            if (left < kLeastFireballArea)
            {
                m_Age = m_Life;
                m_Ended = true;
            }
            else
            {
                Resize(std::sqrt(left / kPi));
            }
        }
    }
    const Corvath::Vector3 at = GetPosition();
    const Corvath::Vector3 there = other.GetPosition();
    const Corvath::Vector3 towards{there.x - at.x, there.y - at.y, 0.0f};
    const float apart = std::hypot(towards.x, towards.y);
    // The sparks start at the rim facing the other object, but never beyond its centre: at
    // distance 4 and radius 1 the factor is 0.25. Coinciding centres give 0, which also avoids the
    // division.
    const float reach = apart > 0.0f ? std::min(m_Size2, apart) / apart : 0.0f;
    m_Particles.BurstSparks({at.x + towards.x * reach, at.y + towards.y * reach, at.z}, towards);
    if (mission != nullptr)
    {
        mission->PlaySoundAt(kFireballSound, at);
    }
    m_Particles.ResizeFireball(m_Size1);
    if (m_Size2 <= kSmallestFireball)
    {
        m_Age = m_Life;
        m_Ended = true;
    }
}

void CProjectile::AbsorbFireball(CProjectile& other)
{
    const float otherArea = kPi * other.m_Size2 * other.m_Size2;
    // At most a quarter of this fireball's initial area moves in one contact. With both at radius
    // 1, 0.785 is taken: this one grows to about 1.12 and the other shrinks to about 0.87.
    float taken = std::min(otherArea, kPi * GetInitialSize1() * GetInitialSize1() * 0.25f);
    if (otherArea - taken < kLeastFireballArea)
    {
        // A remainder too small to live on is taken as well, so no area is lost.
        taken = otherArea;
    }
    const float oldSize1 = m_Size1;
    Resize(std::sqrt((kPi * m_Size2 * m_Size2 + taken) / kPi));
    if (taken >= otherArea)
    {
        other.m_Age = other.m_Life;
        other.m_Ended = true;
        return;
    }
    other.Resize(std::sqrt((otherArea - taken) / kPi));
    const Corvath::Vector3 here = GetPosition();
    const Corvath::Vector3 there = other.GetPosition();
    const float apart = Distance(here, there);
    if (apart > 0.0f)
    {
        // Both are pushed apart by the growth in size, so the larger fireball does not sink deeper
        // into the other. Coinciding centres give no direction and are left in place.
        const float g = m_Size1 - oldSize1;
        const float ux = (there.x - here.x) / apart;
        const float uy = (there.y - here.y) / apart;
        other.Translate(g * ux, g * uy, 0.0f, false);
        Translate(-g * ux, -g * uy, 0.0f, false);
    }
}
