#pragma once

#include "Trigger/PendingCondition.h"

// The conditions of the catalogs. Never, Always, Timer Expired and Difficulty Level are whole. The others
// form one set that is not finished: each has its options and its format and resolves what its options
// name, but its test is not written yet, so it never holds.
class CConditionNever final : public ICondition
{
public:
    CConditionNever();
    ICondition* Clone() const override { return new CConditionNever(*this); }
    bool Check(IGameObject* /*target*/) override { return false; }
    void Reset() override {}
};

class CConditionAlways final : public ICondition
{
public:
    CConditionAlways();
    ICondition* Clone() const override { return new CConditionAlways(*this); }
    bool Check(IGameObject* /*target*/) override { return true; }
    void Reset() override {}
};

class CConditionCheckObjectiveComplete final : public TPendingCondition<CConditionCheckObjectiveComplete>
{
public:
    CConditionCheckObjectiveComplete();
};

class CConditionCheckObjectiveActive final : public TPendingCondition<CConditionCheckObjectiveActive>
{
public:
    CConditionCheckObjectiveActive();
};

class CConditionCheckObjectiveSecret final : public TPendingCondition<CConditionCheckObjectiveSecret>
{
public:
    CConditionCheckObjectiveSecret();
};

class CConditionGameTime final : public TPendingCondition<CConditionGameTime>
{
public:
    CConditionGameTime();
};

namespace Corvath
{
class CGameTimer;
}

// Holds from the moment its timer runs out until the run-out state is cleared (the timer started again,
// stopped or cleared) or the trigger fires, so a preserved trigger fires once for each time it runs out.
class CConditionTimerDone final : public ICondition
{
public:
    CConditionTimerDone();
    // A copy listens to the same timer and starts with the same answer.
    CConditionTimerDone(const CConditionTimerDone& other);
    CConditionTimerDone& operator=(const CConditionTimerDone&) = delete;
    ~CConditionTimerDone() override;

    ICondition* Clone() const override { return new CConditionTimerDone(*this); }
    // Listens to the timer the option names, and to none when no timer has that id.
    void Prepare() override;
    bool Check(IGameObject* /*target*/) override { return m_Expired; }
    void Reset() override { m_Expired = false; }

    // Told by the timer it listens to.
    void SetExpired(bool expired) { m_Expired = expired; }
    Corvath::CGameTimer* GetTimer() const { return m_Timer; }

private:
    void ListenTo(Corvath::CGameTimer* timer);

    Corvath::CGameTimer* m_Timer = nullptr;
    bool m_Expired = false;
};

class CConditionBattery final : public TPendingCondition<CConditionBattery>
{
public:
    CConditionBattery();
};

class CConditionShieldObject final : public TPendingCondition<CConditionShieldObject>
{
public:
    CConditionShieldObject();
};

class CConditionShield final : public TPendingCondition<CConditionShield>
{
public:
    CConditionShield();
};

class CConditionDead final : public TPendingCondition<CConditionDead>
{
public:
    CConditionDead();
};

class CConditionAlive final : public TPendingCondition<CConditionAlive>
{
public:
    CConditionAlive();
};

class CConditionEntityRegion final : public TPendingCondition<CConditionEntityRegion>
{
public:
    CConditionEntityRegion();
};

class CConditionEntityState final : public TPendingCondition<CConditionEntityState>
{
public:
    CConditionEntityState();
};

class CConditionEntityType final : public TPendingCondition<CConditionEntityType>
{
public:
    CConditionEntityType();
};

class CConditionEntityControlled final : public TPendingCondition<CConditionEntityControlled>
{
public:
    CConditionEntityControlled();
};

class CConditionEntityDynamic final : public TPendingCondition<CConditionEntityDynamic>
{
public:
    CConditionEntityDynamic();
};

class CConditionEntityActivated final : public TPendingCondition<CConditionEntityActivated>
{
public:
    CConditionEntityActivated();
};

class CConditionEntityOrientation final : public TPendingCondition<CConditionEntityOrientation>
{
public:
    CConditionEntityOrientation();
};

class CConditionCameraRegion final : public TPendingCondition<CConditionCameraRegion>
{
public:
    CConditionCameraRegion();
};

class CConditionCameraAtPathEnd final : public TPendingCondition<CConditionCameraAtPathEnd>
{
public:
    CConditionCameraAtPathEnd();
};

class CConditionFloatComparison final : public TPendingCondition<CConditionFloatComparison>
{
public:
    CConditionFloatComparison();
};

class CConditionPlayersAlive final : public TPendingCondition<CConditionPlayersAlive>
{
public:
    CConditionPlayersAlive();
};

class CConditionAllPlayersAtRegion final : public TPendingCondition<CConditionAllPlayersAtRegion>
{
public:
    CConditionAllPlayersAtRegion();
};

class CConditionAnyPlayerMoved final : public TPendingCondition<CConditionAnyPlayerMoved>
{
public:
    CConditionAnyPlayerMoved();
};

class CConditionAnyPlayerFired final : public TPendingCondition<CConditionAnyPlayerFired>
{
public:
    CConditionAnyPlayerFired();
};

class CConditionAnyPlayerUsedBattery final : public TPendingCondition<CConditionAnyPlayerUsedBattery>
{
public:
    CConditionAnyPlayerUsedBattery();
};

class CConditionPlayerCount final : public TPendingCondition<CConditionPlayerCount>
{
public:
    CConditionPlayerCount();
};

// Whether the game's difficulty level was among those of the mask when play started; a later change of
// difficulty is not seen.
class CConditionDifficultyLevel final : public ICondition
{
public:
    CConditionDifficultyLevel();
    ICondition* Clone() const override { return new CConditionDifficultyLevel(*this); }
    void Prepare() override;
    bool Check(IGameObject* /*target*/) override { return m_AtLevel; }
    void Reset() override {}

private:
    bool m_AtLevel = false;
};

class CConditionMoneyComparison final : public TPendingCondition<CConditionMoneyComparison>
{
public:
    CConditionMoneyComparison();
};
