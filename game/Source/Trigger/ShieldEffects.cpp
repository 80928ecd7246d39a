/*
 * Carries out the trigger effects that set or add to an object's shield or battery, change its
 * maximum shield or switch its infinite flags. A constructor gives the base class the option kinds
 * and a text whose braces stand for them in the same order. Execute reads the options by those
 * positions, so the list, the text and the indexes must change together. It does nothing when
 * AsPhysical answers null for the chosen object.
 */
#include "Trigger/ShieldEffects.h"

#include "GameObject/MatterObject.h"

#include <algorithm>
#include <cmath>

namespace
{

// Shield and battery changes that are not shown, and those that are.
constexpr bool kQuiet = false;
constexpr bool kShown = true;

// The least maximum shield the two maximum effects leave, and the least factor.
constexpr float kLeastMaxShield = 1.0f;

// A copy of the base stats whose maximum shield the change makes; a shield above the new maximum is cut.
template <typename Change> void ChangeMaxShield(IGameObject* const object, const Change change)
{
    IMatterObject* const physical = AsPhysical(object);
    if (physical == nullptr)
    {
        return;
    }
    // The change is made on a copy of the base stats, but the limit is read back from GetStats
    // after they are set. If that now says 50 and the shield is 80, the shield is cut to 50; a
    // maximum above the shield leaves it as it was.
    SObjectStats stats = physical->GetBaseStats();
    stats.m_Shield = change(stats.m_Shield);
    physical->SetStats(stats);
    const float maximum = physical->GetStats().m_Shield;
    if (physical->ShipLifeValue() > maximum)
    {
        physical->SetShield(maximum, kShown);
    }
}

} // namespace

CEffectSetShield::CEffectSetShield()
    : TResolvingEffect({kOptionObject, kOptionStyle, kOptionConstantOrVariable}, "Set {}'s Shield [{}] to {}")
{
}

void CEffectSetShield::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(0, target));
    if (object == nullptr)
    {
        return;
    }
    const float value = ValueOfOption(2);
    // A true switch means percent: 50 becomes the fraction 0.5, whereas without it 50 is 50
    // points.
    if (SwitchOf(1))
    {
        object->SetShieldFraction(value / 100.0f, kQuiet);
    }
    else
    {
        object->SetShield(value, kQuiet);
    }
}

CEffectSetShieldObject::CEffectSetShieldObject()
    : TResolvingEffect({kOptionObject, kOptionStyle, kOptionObject}, "Set {}'s Shield [{}] to {}")
{
}

void CEffectSetShieldObject::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(0, target));
    if (object == nullptr)
    {
        return;
    }
    // This option falls back to the target too, so with neither object resolved the target gets
    // its own shield again. In percent, a source at 50 of 200 gives 0.25, which puts an object
    // with a maximum of 80 at 20.
    const IMatterObject* const source = AsPhysical(ObjectOr(2, target));
    const bool percent = SwitchOf(1);
    if (percent)
    {
        object->SetShieldFraction(source != nullptr ? source->GetShieldFraction() : 0.0f, kQuiet);
    }
    else
    {
        object->SetShield(source != nullptr ? source->ShipLifeValue() : 0.0f, kQuiet);
    }
}

CEffectAddShield::CEffectAddShield()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionStyle, kOptionObject}, "Add {} [{}] to {}'s Shield")
{
}

void CEffectAddShield::Execute(IGameObject* const target)
{
    // The object is the last option here, not the first as in the setting effects, because the
    // text names the value first.
    IMatterObject* const object = AsPhysical(ObjectOr(2, target));
    if (object == nullptr)
    {
        return;
    }
    const float value = ValueOfOption(0);
    // In percent, -25 becomes -0.25 of the maximum. In points, the size without the sign picks the
    // way of counting: -0.5 goes to the running total, -3 does not.
    if (SwitchOf(1))
    {
        object->AddShieldFraction(value / 100.0f, kShown);
    }
    else
    {
        // Changes smaller than one point add up in the floating number, as weapon hits do.
        object->ChangeShield(value, object->GetPosition(), std::fabs(value) < 1.0f, kShown);
    }
}

CEffectSetBattery::CEffectSetBattery()
    : TResolvingEffect({kOptionObject, kOptionStyle, kOptionConstantOrVariable},
                       "Set {}'s Battery [{}] to {}")
{
}

void CEffectSetBattery::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(0, target));
    if (object == nullptr)
    {
        return;
    }
    const float value = ValueOfOption(2);
    // The same conversion as for the shield, but both calls ask for the change to be shown.
    if (SwitchOf(1))
    {
        object->SetBatteryFraction(value / 100.0f, kShown);
    }
    else
    {
        object->SetBattery(value, kShown);
    }
}

CEffectAddBattery::CEffectAddBattery()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionStyle, kOptionObject},
                       "Add {} [{}] to {}'s Battery")
{
}

void CEffectAddBattery::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(2, target));
    if (object == nullptr)
    {
        return;
    }
    const float value = ValueOfOption(0);
    // A value of 10 adds a tenth of the maximum in percent and 10 points otherwise.
    if (SwitchOf(1))
    {
        object->AddBatteryFraction(value / 100.0f, kShown);
    }
    else
    {
        object->AddBattery(value, kShown);
    }
}

CEffectSetMaxShield::CEffectSetMaxShield()
    : TResolvingEffect({kOptionObject, kOptionConstantOrVariable}, "Set {}'s Max Shield to {}")
{
}

void CEffectSetMaxShield::Execute(IGameObject* const target)
{
    // The limit applies to the new maximum itself, so 0 or -5 gives a maximum of 1.
    const float value = std::max(ValueOfOption(1), kLeastMaxShield);
    ChangeMaxShield(ObjectOr(0, target), [value](float) { return value; });
}

CEffectMultiplyMaxShield::CEffectMultiplyMaxShield()
    : TResolvingEffect({kOptionObject, kOptionConstantOrVariable}, "Multiply {}'s Max Shield by {}")
{
}

void CEffectMultiplyMaxShield::Execute(IGameObject* const target)
{
    // Here the limit bounds the factor, not the product: 0.5 becomes 1 and leaves 100 at 100,
    // while 1.5 makes it 150.
    const float factor = std::max(ValueOfOption(1), kLeastMaxShield);
    ChangeMaxShield(ObjectOr(0, target), [factor](const float maximum) { return maximum * factor; });
}

CEffectSetInvincibility::CEffectSetInvincibility()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} Infinite Shield: {}")
{
}

void CEffectSetInvincibility::Execute(IGameObject* const target)
{
    // The switch's value is passed on as it is, so the same effect turns the flag on or off.
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetInfiniteShield(SwitchOf(1));
    }
}

CEffectSetBatteryState::CEffectSetBatteryState()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} Infinite Battery: {}")
{
}

void CEffectSetBatteryState::Execute(IGameObject* const target)
{
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetInfiniteBattery(SwitchOf(1));
    }
}
