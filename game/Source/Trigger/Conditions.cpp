#include "Trigger/Conditions.h"

#include "Core/Game.h"
#include "Core/GameTimerEntry.h"
#include "Trigger/ConditionTimerWatch.h"

CConditionNever::CConditionNever()
{
    m_Format = "Never";
}

CConditionAlways::CConditionAlways()
{
    m_Format = "Always";
}

CConditionCheckObjectiveComplete::CConditionCheckObjectiveComplete()
    : TPendingCondition({kOptionObjective, kOptionSwitch}, "{} Complete: {}")
{
}

CConditionCheckObjectiveActive::CConditionCheckObjectiveActive()
    : TPendingCondition({kOptionObjective, kOptionSwitch}, "{} Active: {}")
{
}

CConditionCheckObjectiveSecret::CConditionCheckObjectiveSecret()
    : TPendingCondition({kOptionObjective, kOptionSwitch}, "{} Secret: {}")
{
}

CConditionGameTime::CConditionGameTime()
    : TPendingCondition({kOptionComparison, kOptionConstantOrVariable}, "Game Time {} {} Seconds")
{
}

CConditionTimerDone::CConditionTimerDone()
{
    m_Options.emplace_back(kOptionTimer);
    m_Format = PlaceFormat("{} is Expired");
}

CConditionTimerDone::CConditionTimerDone(const CConditionTimerDone& other)
    : ICondition(other), m_Expired(other.m_Expired)
{
    ListenTo(other.m_Timer);
}

CConditionTimerDone::~CConditionTimerDone()
{
    ListenTo(nullptr);
}

void CConditionTimerDone::Prepare()
{
    const SGameTimerEntry* const entry = FindTimer(m_Game, m_Options[0]);
    ListenTo(entry != nullptr ? entry->m_Timer : nullptr);
    m_Expired = false;
}

void CConditionTimerDone::ListenTo(Corvath::CGameTimer* const timer)
{
    if (m_Timer != nullptr)
    {
        UnwatchTimer(*m_Timer, *this);
    }
    m_Timer = timer;
    if (m_Timer != nullptr)
    {
        WatchTimer(*m_Timer, *this);
    }
}

CConditionBattery::CConditionBattery()
    : TPendingCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                        "{}'s Battery [{}] {} {}")
{
}

CConditionShieldObject::CConditionShieldObject()
    : TPendingCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionObject},
                        "{}'s Shield [{}] {} {}")
{
}

CConditionShield::CConditionShield()
    : TPendingCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                        "{}'s Shield [{}] {} {}")
{
}

CConditionDead::CConditionDead() : TPendingCondition({kOptionObject}, "{} is Dead")
{
}

CConditionAlive::CConditionAlive() : TPendingCondition({kOptionObject}, "{} is Alive")
{
}

CConditionEntityRegion::CConditionEntityRegion()
    : TPendingCondition({kOptionObject, kOptionRegion}, "{} at {}")
{
}

CConditionEntityState::CConditionEntityState()
    : TPendingCondition({kOptionObject, kOptionState}, "{} State is {}")
{
}

CConditionEntityType::CConditionEntityType()
    : TPendingCondition({kOptionObject, kOptionObjectType}, "{} is Type {}")
{
}

CConditionEntityControlled::CConditionEntityControlled()
    : TPendingCondition({kOptionObject, kOptionSwitch}, "{} is Controlled: {}")
{
}

CConditionEntityDynamic::CConditionEntityDynamic()
    : TPendingCondition({kOptionObject, kOptionSwitch}, "{} is Dynamic: {}")
{
}

CConditionEntityActivated::CConditionEntityActivated()
    : TPendingCondition({kOptionObject, kOptionSwitch}, "{} is Activated: {}")
{
}

CConditionEntityOrientation::CConditionEntityOrientation()
    : TPendingCondition({kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                        "{}'s orientation is between {} {}")
{
}

CConditionCameraRegion::CConditionCameraRegion() : TPendingCondition({kOptionRegion}, "Camera is at {}")
{
}

CConditionCameraAtPathEnd::CConditionCameraAtPathEnd()
    : TPendingCondition({kOptionCamera}, "Camera At {} End")
{
}

CConditionFloatComparison::CConditionFloatComparison()
    : TPendingCondition({kOptionVariable, kOptionComparison, kOptionConstantOrVariable}, "{} {} {}")
{
}

CConditionPlayersAlive::CConditionPlayersAlive() : TPendingCondition({kOptionSwitch}, "Players Alive: {}")
{
}

CConditionAllPlayersAtRegion::CConditionAllPlayersAtRegion()
    : TPendingCondition({kOptionRegion}, "All Players at {}")
{
}

CConditionAnyPlayerMoved::CConditionAnyPlayerMoved() : TPendingCondition({}, "Any Player Moved")
{
}

CConditionAnyPlayerFired::CConditionAnyPlayerFired() : TPendingCondition({}, "Any Player Fired")
{
}

CConditionAnyPlayerUsedBattery::CConditionAnyPlayerUsedBattery()
    : TPendingCondition({}, "Any Player Used Battery")
{
}

CConditionPlayerCount::CConditionPlayerCount()
    : TPendingCondition({kOptionComparison, kOptionConstantOrVariable}, "Player Count is {} {}")
{
}

CConditionDifficultyLevel::CConditionDifficultyLevel()
{
    m_Options.emplace_back(kOptionDifficulty);
    m_Format = PlaceFormat("Difficulty Level is {}");
}

void CConditionDifficultyLevel::Prepare()
{
    m_AtLevel = false;
    if (m_Game == nullptr)
    {
        return;
    }
    // Level d is bit d - 1, the shift taken modulo 32 as the machine takes it: level 0 is bit 31.
    const uint32_t bit = (static_cast<uint32_t>(m_Game->GetDifficulty()) - 1u) % 32u;
    m_AtLevel = ((m_Options[0].m_Id >> bit) & 1u) != 0;
}

CConditionMoneyComparison::CConditionMoneyComparison()
    : TPendingCondition({kOptionObject, kOptionComparison, kOptionConstantOrVariable}, "{}'s Money {} {}")
{
}
