/*
 * Works out the energy, damage and healing figures of a turret and the texts that describe single
 * cannons. The totals walk over the cannons and change nothing, so they can be asked for at any
 * time. Pulse weapons are turned into amounts per second through their rate, while the strength of
 * continuous weapons is taken as it stands. The texts look a cannon up by index and answer "error"
 * when there is none.
 */
#include "Component/TurretComponent.h"

#include "Projectile/Shot.h"

#include <cmath>
#include <cstdio>

namespace
{
float EffectiveRateFactor(const float rateFactor)
{
    return rateFactor == 0.0f ? CTurretComponent::kLeastRateFactor : rateFactor;
}

// Shots per second at the rate factor: rateFactor / rate while rate / rateFactor is positive.
float ShotsPerSecond(const float rate, const float rateFactor)
{
    const float factor = EffectiveRateFactor(rateFactor);
    // Rate 0.5 at factor 2 gives 4. A rate of zero gives 0 instead of a division by zero, and a
    // negative quotient comes back unchanged.
    return rate / factor > 0.0f ? factor / rate : rate / factor;
}

std::string FormatValue(const float value)
{
    // Whole numbers lose their decimals and others get two, so 3 gives "3" and 2.5 gives "2.50".
    const int precision = std::floor(value) == value ? 0 : 2;
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", precision, static_cast<double>(value));
    return text;
}
} // namespace

float CTurretComponent::GetShotDrain(const float rateFactor, const float scale) const
{
    float drain = 0.0f;
    for (const auto& cannon : m_Cannons)
    {
        const float perShot = cannon->m_StartEnergy;
        // For a continuous weapon this is the one-time start cost; for others it is a cost per
        // second. Energy 3 at rate 0.5, factor 1 and scale 2 drains 12.
        drain += (IsContinuous() ? perShot : perShot * ShotsPerSecond(cannon->m_Rate, rateFactor)) * scale;
    }
    return drain;
}

float CTurretComponent::GetContinuousDrain(const float scale) const
{
    float drain = 0.0f;
    for (const auto& cannon : m_Cannons)
    {
        drain += cannon->m_ContEnergy * scale;
    }
    return drain;
}

// The sign of the strength decides between damage and healing, and it is reversed for nano
// weapons. Healing cannons add nothing here rather than lowering the sum, and GetHealingRate
// counts them with the opposite tests.
float CTurretComponent::GetDamageRate(const float rateFactor) const
{
    float rate = 0.0f;
    for (const auto& cannon : m_Cannons)
    {
        const float s = cannon->m_Strength;
        if (m_WeaponType == kWeaponLaser || m_WeaponType == kWeaponShock)
        {
            rate += s > 0.0f ? s : 0.0f;
        }
        else if (m_WeaponType == kWeaponNano)
        {
            rate += s < 0.0f ? -s : 0.0f;
        }
        else if (s > 0.0f)
        {
            rate += s * ShotsPerSecond(cannon->m_Rate, rateFactor);
        }
    }
    return rate;
}

// Takes no rate factor, so pulse healing is given at the cannon's plain rate: strength -6 at rate
// 2 heals 3 per second.
float CTurretComponent::GetHealingRate() const
{
    float rate = 0.0f;
    for (const auto& cannon : m_Cannons)
    {
        const float s = cannon->m_Strength;
        if (m_WeaponType == kWeaponLaser || m_WeaponType == kWeaponShock)
        {
            rate += s < 0.0f ? -s : 0.0f;
        }
        else if (m_WeaponType == kWeaponNano)
        {
            rate += s > 0.0f ? s : 0.0f;
        }
        else if (s < 0.0f && cannon->m_Rate > 0.0f)
        {
            // A cannon without a rate between shots heals at no measurable rate, not an endless one.
            rate -= s / cannon->m_Rate;
        }
    }
    return rate;
}

std::string CTurretComponent::GetCannonEffectText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    if (cannon == nullptr)
    {
        return "error";
    }
    // A strength of zero counts as damage for all weapon types.
    const bool heals = m_WeaponType == kWeaponNano ? cannon->m_Strength > 0.0f : cannon->m_Strength < 0.0f;
    return heals ? "Healing" : "Damage";
}

std::string CTurretComponent::GetCannonRateText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    if (cannon == nullptr)
    {
        return "error";
    }
    // The rate is the time between shots, so 0.25 reads "4" and 0.3 reads "3.33".
    return IsContinuous() ? "1" : FormatValue(1.0f / cannon->m_Rate);
}

std::string CTurretComponent::GetCannonSpeedText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    return cannon != nullptr ? FormatValue(std::fabs(cannon->m_Speed)) : "error";
}

std::string CTurretComponent::GetCannonStrengthText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    // Shows the size only, so -7.5 reads "7.50"; GetCannonEffectText tells which way it works.
    return cannon != nullptr ? FormatValue(std::fabs(cannon->m_Strength)) : "error";
}

std::string CTurretComponent::GetCannonStartEnergyText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    return cannon != nullptr ? FormatValue(std::fabs(cannon->m_StartEnergy)) : "error";
}

std::string CTurretComponent::GetCannonContEnergyText(const int32_t index) const
{
    const SCannonDesc* const cannon = GetCannon(index);
    return cannon != nullptr ? FormatValue(std::fabs(cannon->m_ContEnergy)) : "error";
}
