/*
 * Gives each trigger condition its wording and the kinds of its options. A condition with options
 * hands its TPendingCondition base a list of option kinds and a text, and the text has one {} for
 * each kind in the list. List and text must therefore change together. The constructors do nothing
 * else: they hold no test of the condition itself.
 */
#include "Mission/Conditions.h"

// Takes no options, so it sets the text directly instead of passing a list to a base.
CConditionNever::CConditionNever()
{
    m_Format = "Never";
}

CConditionAlways::CConditionAlways()
{
    m_Format = "Always";
}

// This and the next two conditions take the same options, an objective and a switch, and differ in
// their wording alone.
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

// Two kinds fill two places: the comparison comes first, then the number of seconds, as a constant
// or a variable.
CConditionGameTime::CConditionGameTime()
    : TPendingCondition({kOptionComparison, kOptionConstantOrVariable}, "Game Time {} {} Seconds")
{
}

CConditionTimerDone::CConditionTimerDone() : TPendingCondition({kOptionTimer}, "{} is Expired")
{
}

// Four kinds for four places: the object, the style inside the square brackets, the comparison and
// the value compared with.
CConditionBattery::CConditionBattery()
    : TPendingCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                        "{}'s Battery [{}] {} {}")
{
}

// Has the same text as CConditionShield below; the last kind tells them apart, an object here and
// a constant or variable there.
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

// The two bounds are separate options, each of which may be a constant or a variable.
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

// An empty list goes with a text without places; the next two conditions do the same.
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
    : TPendingCondition({kOptionDifficulty}, "Difficulty Level is {}")
{
}

CConditionMoneyComparison::CConditionMoneyComparison()
    : TPendingCondition({kOptionObject, kOptionComparison, kOptionConstantOrVariable}, "{}'s Money {} {}")
{
}
