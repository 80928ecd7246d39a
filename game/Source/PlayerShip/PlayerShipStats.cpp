/*
 * Turns the hull, sockets and power effects into the ship's working stats. RebuildFromComponents
 * gathers raw totals, bonus entries, weapon groups and the ability, then calls ApplyBonuses, which
 * sums the bonuses and sets stats, top speed, control and mass. When only power effects change,
 * ApplyBonuses alone is enough, since m_ComponentTotals keeps the values without bonuses. The
 * weapon getters read the groups and bonus totals these two leave behind.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Physics/Body.h"

#include <algorithm>

void CPlayerShip::AddComponent(const CComponent& component)
{
    component.AddStatsTo(m_ComponentTotals);
    component.AppendBonuses(m_Bonuses);
}

void CPlayerShip::FileComponent(CSocket& socket)
{
    // Empty sockets count too, so a group number follows the socket and not the turret: a turret
    // in the second turret socket gets group 1 even if the first is empty.
    if (socket.AcceptsTurrets())
    {
        ++m_TurretSocketsCounted;
    }
    CComponent* const component = socket.GetComponent();
    if (component == nullptr)
    {
        return;
    }
    AddComponent(*component);
    if (component->GetKind() == kComponentTurret && socket.AcceptsTurrets())
    {
        // Only six groups: turrets of later turret-accepting sockets add their stats but fire in none.
        const uint32_t group = m_TurretSocketsCounted - 1;
        if (group < m_WeaponGroups.size())
        {
            auto* const turret = static_cast<CTurretComponent*>(component);
            m_WeaponGroups[group] = turret;
            turret->SetFireGroup(static_cast<int32_t>(group));
        }
    }
    else if (component->GetKind() == kComponentActiveArtifact)
    {
        // With several artifacts installed, the one in the last socket becomes the ability.
        m_Ability = static_cast<CActiveArtifactComponent*>(component);
    }
}

void CPlayerShip::RebuildFromComponents()
{
    m_ComponentTotals = SObjectStats{};
    m_Bonuses.clear();
    m_TurretSocketsCounted = 0;
    m_WeaponGroups.fill(nullptr);
    m_Ability = nullptr;
    if (m_Hull != nullptr)
    {
        AddComponent(*m_Hull);
        for (const auto& socket : m_Sockets)
        {
            FileComponent(*socket);
        }
    }
    ApplyBonuses();
}

void CPlayerShip::ApplyBonuses()
{
    for (SBonusTotal& total : m_BonusTotals)
    {
        total.m_Total = 0.0f;
    }
    for (const SBonusEntry* const entry : m_Bonuses)
    {
        if (entry->m_Id >= 0 && entry->m_Id < kBonusCount)
        {
            m_BonusTotals[static_cast<size_t>(entry->m_Id)].m_Total += entry->m_Value;
        }
    }
    for (const auto& effect : m_PowerEffects)
    {
        if (effect->GetBonusId() >= 0 && effect->GetBonusId() < kBonusCount)
        {
            m_BonusTotals[static_cast<size_t>(effect->GetBonusId())].m_Total += effect->GetValue();
        }
    }
    const SObjectStats& t = m_ComponentTotals;
    // Bonuses are fractions that add up before they multiply: 0.2 and 0.1 on a shield of 100 give
    // 1.3 * 100 = 130.
    auto scaled = [this](const int32_t id, const float value) { return (GetBonus(id) + 1.0f) * value; };
    SObjectStats stats;
    // The floor of 1 keeps the weight usable as the divisor for top speed and as the body's mass.
    stats.m_Weight = std::max(scaled(kBonusWeight, t.m_Weight), 1.0f);
    stats.m_Engine = std::max(scaled(kBonusEngine, t.m_Engine), 1.0f);
    stats.m_ControlSpeed = scaled(kBonusControlSpeed, t.m_ControlSpeed);
    stats.m_Shield = std::max(scaled(kBonusShield, t.m_Shield), 1.0f);
    stats.m_Battery = std::max(scaled(kBonusBattery, t.m_Battery), 0.0f);
    stats.m_Gravity = std::clamp(scaled(kBonusGravity, t.m_Gravity), 0.0f, kMostGravity);
    stats.m_GravityLength = std::clamp(t.m_GravityLength, 0.0f, kMostGravityLength);
    stats.m_GravitySpring = t.m_GravitySpring;
    stats.m_Light = scaled(kBonusLight, t.m_Light);
    stats.m_ShieldRegen = scaled(kBonusShieldRegen, t.m_ShieldRegen);
    stats.m_BatteryRegen = scaled(kBonusBatteryRegen, t.m_BatteryRegen);
    SetStats(stats);

    // The engine value already holds its own bonus and the speed bonus comes on top: engine 500,
    // weight 50 and a speed bonus of 0.2 give 600 / 50 = 12.
    m_TopSpeed = scaled(kBonusSpeed, stats.m_Engine) / stats.m_Weight;
    float least = 0.0f;
    float most = 0.0f;
    const IRunningMission* const mission = GetRunningMission();
    // std::clamp needs a lower bound no greater than the upper, so a reversed range is ignored.
    if (mission != nullptr && mission->GetPlayerSpeedRange(least, most) && least <= most)
    {
        m_TopSpeed = std::clamp(m_TopSpeed, least, most);
    }
    m_Control = std::clamp(stats.m_ControlSpeed, 1.0f, kMostControl);
    GetBody()->SetMass(stats.m_Weight);
}

const SBonusTotal* CPlayerShip::GetBonusTotal(const int32_t id) const
{
    return id >= 0 && id < kBonusCount ? &m_BonusTotals[static_cast<size_t>(id)] : nullptr;
}

float CPlayerShip::GetBonus(const int32_t id) const
{
    const SBonusTotal* const total = GetBonusTotal(id);
    // An id outside the table counts as no bonus, which leaves the callers with a factor of 1.
    return total != nullptr ? total->m_Total : 0.0f;
}

CTurretComponent* CPlayerShip::GetWeaponGroup(const int32_t group) const
{
    // Null comes back for an empty group as well as for a number out of range, so callers must
    // check it.
    return group >= 0 && group < kWeaponGroupCount ? m_WeaponGroups[static_cast<size_t>(group)] : nullptr;
}

float CPlayerShip::GetWeaponContinuousDrain(const int32_t group) const
{
    const CTurretComponent* const turret = GetWeaponGroup(group);
    // The bonus goes in as a factor: a cost bonus of -0.25 becomes 0.75.
    return turret != nullptr ? turret->GetContinuousDrain(GetBonus(kBonusWeaponCost) + 1.0f) : 0.0f;
}

float CPlayerShip::GetWeaponShotDrain(const int32_t group) const
{
    const CTurretComponent* const turret = GetWeaponGroup(group);
    return turret != nullptr
               ? turret->GetShotDrain(GetBonus(kBonusWeaponRate) + 1.0f, GetBonus(kBonusWeaponCost) + 1.0f)
               : 0.0f;
}

float CPlayerShip::GetWeaponHealingRate(const int32_t group) const
{
    const CTurretComponent* const turret = GetWeaponGroup(group);
    // Unlike the damage rate, healing is not given the weapon rate bonus.
    return turret != nullptr ? turret->GetHealingRate() : 0.0f;
}

float CPlayerShip::GetWeaponDamageRate(const int32_t group) const
{
    const CTurretComponent* const turret = GetWeaponGroup(group);
    return turret != nullptr ? turret->GetDamageRate(GetBonus(kBonusWeaponRate) + 1.0f) : 0.0f;
}
