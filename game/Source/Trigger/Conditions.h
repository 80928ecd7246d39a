#pragma once

#include "Trigger/OptionCondition.h"

#include <vector>

// The conditions of the catalogs. The object of a condition is the object its Object option names, else the
// target; without either it does not hold.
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

class CConditionCheckObjectiveComplete final : public TOptionCondition<CConditionCheckObjectiveComplete>
{
public:
    CConditionCheckObjectiveComplete();
    bool Check(IGameObject* target) override;
};

class CConditionCheckObjectiveActive final : public TOptionCondition<CConditionCheckObjectiveActive>
{
public:
    CConditionCheckObjectiveActive();
    bool Check(IGameObject* target) override;
};

class CConditionCheckObjectiveSecret final : public TOptionCondition<CConditionCheckObjectiveSecret>
{
public:
    CConditionCheckObjectiveSecret();
    bool Check(IGameObject* target) override;
};

class CConditionGameTime final : public TOptionCondition<CConditionGameTime>
{
public:
    CConditionGameTime();
    bool Check(IGameObject* target) override;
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

class CConditionBattery final : public TOptionCondition<CConditionBattery>
{
public:
    CConditionBattery();
    bool Check(IGameObject* target) override;
};

class CConditionShieldObject final : public TOptionCondition<CConditionShieldObject>
{
public:
    CConditionShieldObject();
    bool Check(IGameObject* target) override;
};

class CConditionShield final : public TOptionCondition<CConditionShield>
{
public:
    CConditionShield();
    bool Check(IGameObject* target) override;
};

class CConditionDead final : public TOptionCondition<CConditionDead>
{
public:
    CConditionDead();
    bool Check(IGameObject* target) override;
};

class CConditionAlive final : public TOptionCondition<CConditionAlive>
{
public:
    CConditionAlive();
    bool Check(IGameObject* target) override;
};

class CConditionEntityRegion final : public TOptionCondition<CConditionEntityRegion>
{
public:
    CConditionEntityRegion();
    // The physical objects whose own bodies touched the region this step, in contact order.
    void CollectObjects(std::vector<IGameObject*>& objects) override;
    bool Check(IGameObject* target) override;
};

class CConditionEntityState final : public TOptionCondition<CConditionEntityState>
{
public:
    CConditionEntityState();
    bool Check(IGameObject* target) override;
};

class CConditionEntityType final : public TOptionCondition<CConditionEntityType>
{
public:
    CConditionEntityType();
    bool Check(IGameObject* target) override;
};

class CConditionEntityControlled final : public TOptionCondition<CConditionEntityControlled>
{
public:
    CConditionEntityControlled();
    bool Check(IGameObject* target) override;
};

class CConditionEntityDynamic final : public TOptionCondition<CConditionEntityDynamic>
{
public:
    CConditionEntityDynamic();
    bool Check(IGameObject* target) override;
};

class CConditionEntityActivated final : public TOptionCondition<CConditionEntityActivated>
{
public:
    CConditionEntityActivated();
    bool Check(IGameObject* target) override;
};

class CConditionEntityOrientation final : public TOptionCondition<CConditionEntityOrientation>
{
public:
    CConditionEntityOrientation();
    bool Check(IGameObject* target) override;
};

class CConditionCameraRegion final : public TOptionCondition<CConditionCameraRegion>
{
public:
    CConditionCameraRegion();
    bool Check(IGameObject* target) override;
};

class CConditionCameraAtPathEnd final : public TOptionCondition<CConditionCameraAtPathEnd>
{
public:
    CConditionCameraAtPathEnd();
    bool Check(IGameObject* target) override;
};

class CConditionFloatComparison final : public TOptionCondition<CConditionFloatComparison>
{
public:
    CConditionFloatComparison();
    bool Check(IGameObject* target) override;
};

class CConditionPlayersAlive final : public TOptionCondition<CConditionPlayersAlive>
{
public:
    CConditionPlayersAlive();
    bool Check(IGameObject* target) override;
};

class CConditionAllPlayersAtRegion final : public TOptionCondition<CConditionAllPlayersAtRegion>
{
public:
    CConditionAllPlayersAtRegion();
    bool Check(IGameObject* target) override;
};

class CConditionAnyPlayerMoved final : public TOptionCondition<CConditionAnyPlayerMoved>
{
public:
    CConditionAnyPlayerMoved();
    bool Check(IGameObject* target) override;
};

class CConditionAnyPlayerFired final : public TOptionCondition<CConditionAnyPlayerFired>
{
public:
    CConditionAnyPlayerFired();
    bool Check(IGameObject* target) override;
};

class CConditionAnyPlayerUsedBattery final : public TOptionCondition<CConditionAnyPlayerUsedBattery>
{
public:
    CConditionAnyPlayerUsedBattery();
    bool Check(IGameObject* target) override;
};

class CConditionPlayerCount final : public TOptionCondition<CConditionPlayerCount>
{
public:
    CConditionPlayerCount();
    bool Check(IGameObject* target) override;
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

class CConditionMoneyComparison final : public TOptionCondition<CConditionMoneyComparison>
{
public:
    CConditionMoneyComparison();
    bool Check(IGameObject* target) override;
};
