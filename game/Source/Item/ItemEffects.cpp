/*
 * Carries out what a pickup does to its target and names the sound for it. Each effect passes its
 * stored values to the matching method of the target, which does the actual change.
 */
#include "Item/ItemEffects.h"

#include "GameObject/MatterObject.h"

CPowerEffect::CPowerEffect(const int32_t bonusId, const float value, const float duration)
    : CItemEffect(kPower), m_BonusId(bonusId), m_Value(value), m_Duration(duration)
{
}

void CPowerEffect::Apply(IMatterObject& target) const
{
    target.AddPowerEffect(*this);
}

uint32_t CPowerEffect::GetPickupSound() const
{
    // Bonuses without a sound of their own share the default one.
    switch (m_BonusId)
    {
    case kBonusInvincibility:
        return 7001;
    case kBonusSpeed:
        return 7004;
    case kBonusWeaponRate:
        return 7009;
    default:
        return 3001;
    }
}

void CInstantEffect::Apply(IMatterObject& target) const
{
    // An unknown mode changes nothing.
    switch (m_Mode)
    {
    case kShieldValue:
        target.AddShield(m_Value, true);
        break;
    case kShieldPercent:
        target.AddShieldFraction(m_Value, true);
        break;
    case kBatteryValue:
        target.AddBattery(m_Value, true);
        break;
    case kBatteryPercent:
        target.AddBatteryFraction(m_Value, true);
        break;
    default:
        break;
    }
}

uint32_t CInstantEffect::GetPickupSound() const
{
    // Any mode that is not a battery one, even an unknown one, gets the shield sound.
    return m_Mode == kBatteryValue || m_Mode == kBatteryPercent ? 8003 : 8002;
}

void CMoneyEffect::Apply(IMatterObject& target) const
{
    target.AddMoney(m_Amount);
}
