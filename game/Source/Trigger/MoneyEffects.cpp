/*
 * Gives money to an object or takes it away. Both effects turn the option into a whole number with
 * MoneyAmount and end in AddMoneyTo, taking being the addition of a negated amount.
 */
#include "Trigger/MoneyEffects.h"

#include "GameObject/MatterObject.h"
#include "Trigger/EffectGames.h"

#include <cmath>
#include <limits>

namespace
{

void AddMoneyTo(IGameObject* const object, const int32_t amount)
{
    if (IMatterObject* const physical = AsPhysical(object))
    {
        physical->AddMoney(amount);
    }
}

} // namespace

CEffectGiveMoneyTo::CEffectGiveMoneyTo()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionObject}, "Give {} Money to {}")
{
}

void CEffectGiveMoneyTo::Execute(IGameObject* const target)
{
    AddMoneyTo(ObjectOr(1, target), MoneyAmount(ValueOfOption(0)));
}

CEffectTakeMoneyFrom::CEffectTakeMoneyFrom()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionObject}, "Take {} Money from {}")
{
}

void CEffectTakeMoneyFrom::Execute(IGameObject* const target)
{
    // Taking 50 adds -50, and taking -50 adds 50.
    AddMoneyTo(ObjectOr(1, target), NegatedMoney(MoneyAmount(ValueOfOption(0))));
}

int32_t MoneyAmount(const float value)
{
    using Limits = std::numeric_limits<int32_t>;
    // Not a number fails both range tests below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value))
    {
        return 0;
    }
    // 2^31 is exact in a float; every float below it truncates to a value that fits.
    constexpr float kRangeEnd = 2147483648.0f;
    if (value >= kRangeEnd)
    {
        return Limits::max();
    }
    if (value <= -kRangeEnd)
    {
        return Limits::min();
    }
    return static_cast<int32_t>(value);
}

int32_t NegatedMoney(const int32_t amount)
{
    // Negating the minimum would overflow, as 2147483648 does not fit in 32 signed bits.
    return amount == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -amount;
}
