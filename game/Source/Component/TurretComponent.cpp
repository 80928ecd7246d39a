/*
 * Manages the cannons a turret owns: building, copying, looking up, inserting and removing them.
 * Each cannon has its own allocation, so its address holds while the list around it changes. A
 * running beam is tied to its cannon through m_ActiveBeam, and that tie is cut before the cannon
 * is freed.
 */
#include "Component/TurretComponent.h"

#include "Projectile/Shot.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<const char*, 9> kWeaponTypeNames{"Unknown", "Bullet", "Missile", "Fireball", "Laser",
                                                      "Shock",   "Wave",   "Nano",    "Proximity"};
} // namespace

CTurretComponent::CTurretComponent(const SComponentDesc& desc, const int32_t weaponType)
    : CComponent(desc, kComponentTurret), m_WeaponType(weaponType)
{
}

// m_Firing is left at its default of false. The cannons are copied one by one, so changing the
// copy's cannons leaves the source's alone.
CTurretComponent::CTurretComponent(const CTurretComponent& source)
    : CComponent(source), m_WeaponType(source.m_WeaponType), m_FireGroup(source.m_FireGroup)
{
    SetMount(source.GetMountX(), source.GetMountY());
    SetMountAngle(source.GetMountAngle());
    m_Cannons.reserve(source.m_Cannons.size());
    for (const auto& cannon : source.m_Cannons)
    {
        m_Cannons.push_back(std::make_unique<SCannonDesc>(*cannon));
    }
}

CTurretComponent::~CTurretComponent()
{
    // This body runs before m_Cannons is destroyed, so the cannons still exist while their beams
    // let go.
    for (const auto& cannon : m_Cannons)
    {
        if (cannon->m_ActiveBeam != nullptr)
        {
            cannon->m_ActiveBeam->ClearBeamSlot();
        }
    }
}

std::unique_ptr<CComponent> CTurretComponent::Clone() const
{
    return std::make_unique<CTurretComponent>(*this);
}

const char* CTurretComponent::WeaponTypeName(const int32_t type)
{
    return type >= 0 && static_cast<size_t>(type) < kWeaponTypeNames.size()
               ? kWeaponTypeNames[static_cast<size_t>(type)]
               : kWeaponTypeNames[0];
}

bool CTurretComponent::IsContinuous() const
{
    return IsContinuousWeapon(m_WeaponType);
}

SCannonDesc* CTurretComponent::GetCannon(const int32_t index)
{
    return index >= 0 && index < GetCannonCount() ? m_Cannons[static_cast<size_t>(index)].get() : nullptr;
}

const SCannonDesc* CTurretComponent::GetCannon(const int32_t index) const
{
    return index >= 0 && index < GetCannonCount() ? m_Cannons[static_cast<size_t>(index)].get() : nullptr;
}

void CTurretComponent::InsertCannon(const SCannonDesc& cannon, const int32_t index)
{
    auto copy = std::make_unique<SCannonDesc>(cannon);
    // Any index outside the list appends, where a hull ignores it: with two cannons, 1 inserts
    // between them, while 2 and -1 append.
    if (index < 0 || index >= GetCannonCount())
    {
        m_Cannons.push_back(std::move(copy));
        return;
    }
    m_Cannons.insert(m_Cannons.begin() + index, std::move(copy));
}

bool CTurretComponent::RemoveCannon(const SCannonDesc* const cannon)
{
    // InsertCannon stores a copy, so only a pointer from GetCannon matches here, not the cannon
    // once passed in.
    const auto found = std::find_if(m_Cannons.begin(), m_Cannons.end(),
                                    [cannon](const auto& entry) { return entry.get() == cannon; });
    if (found == m_Cannons.end())
    {
        return false;
    }
    // Has to come before the erase, which frees the cannon.
    if ((*found)->m_ActiveBeam != nullptr)
    {
        (*found)->m_ActiveBeam->ClearBeamSlot();
    }
    m_Cannons.erase(found);
    return true;
}
