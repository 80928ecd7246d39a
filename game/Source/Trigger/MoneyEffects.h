#pragma once

#include "Trigger/ResolvingEffect.h"

#include <cstdint>

// The effects on an object's money: the object (the resolved one, else the target; it must be physical)
// gains or loses the option's value truncated toward zero. Only a player ship has money, which is its
// player's; the others ignore it.
class CEffectGiveMoneyTo final : public TResolvingEffect<CEffectGiveMoneyTo>
{
public:
    CEffectGiveMoneyTo();
    void Execute(IGameObject* target) override;
};

class CEffectTakeMoneyFrom final : public TResolvingEffect<CEffectTakeMoneyFrom>
{
public:
    CEffectTakeMoneyFrom();
    void Execute(IGameObject* target) override;
};

// The whole amount of a value, truncated toward zero: not a number gives 0, and values beyond the 32-bit
// range give its nearest end.
int32_t MoneyAmount(float value);
// The amount taken away: -amount, where -(-2^31) is 2^31 - 1.
int32_t NegatedMoney(int32_t amount);
