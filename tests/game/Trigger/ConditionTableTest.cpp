/*
 * Checks the answers of mission trigger conditions by building a small world, setting a
 * condition's options and comparing the result of Check with an expected value. Most cases are
 * rows of one table: a single test creates the condition by its catalog id, lets the row change
 * the world and the options, then calls Prepare and Check in that order. Conditions that depend on
 * players in play need a mission registered with the core, so they run in a second fixture that
 * also takes the core down again. The last test puts a region condition inside a trigger and
 * checks which targets fire and in what order. Region contacts are handed straight to the region
 * as collision events, so no physics step has to run.
 */
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include "Connector/SpringConnector.h"
#include "Core/Core.h"
#include "GameRegion/GameRegion.h"
#include "Mission/MissionRecords.h"
#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/CollisionEvent.h"
#include "Physics/ShapeDesc.h"

#include "MissionDoubles.h"
#include "TestDoor.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using MissionTesting::SMissionFixture;

constexpr uint32_t kShipId = 0x10000001u;
constexpr uint32_t kOtherId = 0x10000002u;
// No object in these tests is given this id, so a lookup by it finds nothing.
constexpr uint32_t kMissingId = 0x1000FFFFu;
constexpr float kRadiansPerDegree = 0.017453292519943295f;

// A mission with a ship, a second object, a door, a connector, a region, an objective, a variable and a
// camera path; each row of the table changes what it needs.
struct SConditionWorld : SMissionFixture
{
    // Only the ship and the second object join the mission. The door and the connector stay
    // outside it and have no id set here, so rows hand them over as the target instead of naming
    // them in an option.
    SConditionWorld()
    {
        ship->SetID(kShipId);
        other->SetID(kOtherId);
        mission->AddObject(ship.get());
        mission->AddObject(other.get());
        // The region is used at once without a null check, so a failed cast would crash here and
        // not in a later row.
        region = dynamic_cast<CGameRegion*>(mission->CreateRegion());
        region->SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
        objective = mission->CreateObjective();
        variable = mission->CreateVariable();
        path = mission->CreateCameraPath();
    }

    // The region's collision handling saw the body this step.
    void Touch(Corvath::CBody* body) const
    {
        // The region's own body goes first and the visitor second. Positions play no part: a body
        // counts as touching because this event says so.
        region->OnEvent(Corvath::CCollisionEvent(region->GetBody(), body, nullptr));
    }

    // Declared before the object holders, so it is built first and destroyed after them. The raw
    // pointers further down come from the mission's Create calls and are not released here.
    std::unique_ptr<CMission> mission = MakeMission();
    ObjectHolder<CTestMatterObject> ship = MakeTestObject();
    ObjectHolder<CTestMatterObject> other = MakeTestObject();
    ObjectHolder<CTestDoor> door{new CTestDoor()};
    ObjectHolder<CSpringConnector> connector{new CSpringConnector()};
    CGameRegion* region = nullptr;
    SObjective* objective = nullptr;
    SVariable* variable = nullptr;
    SCameraPath* path = nullptr;
};

// Option setters: each marks the option set.
void SetId(ICondition& condition, uint32_t index, uint32_t id)
{
    condition.GetOption(index).m_Set = true;
    condition.GetOption(index).m_Id = id;
}

// Makes the option a literal operand. The flag matters as much as the value, because the same
// option can name a variable instead.
void SetConstant(ICondition& condition, uint32_t index, float value)
{
    condition.GetOption(index).m_Set = true;
    condition.GetOption(index).m_UseConstant = true;
    condition.GetOption(index).m_Constant = value;
}

// The counterpart of SetConstant: the option's id now names a variable whose value is the operand.
// A test can pass an id that no variable has.
void SetVariable(ICondition& condition, uint32_t index, int32_t variableId)
{
    condition.GetOption(index).m_Set = true;
    condition.GetOption(index).m_UseConstant = false;
    condition.GetOption(index).m_Id = static_cast<uint32_t>(variableId);
}

void SetCompare(ICondition& condition, uint32_t index, int32_t comparison)
{
    condition.GetOption(index).m_Set = true;
    condition.GetOption(index).m_Compare = comparison;
}

void SetSwitch(ICondition& condition, uint32_t index, bool on)
{
    condition.GetOption(index).m_Set = true;
    condition.GetOption(index).m_Switch = on;
}

// Mission records carry signed ids while options store unsigned ones. Rows add 1 to the result to
// get an id that is not in use, which relies on the world holding a single record of that kind.
uint32_t IdOf(int32_t id)
{
    return static_cast<uint32_t>(id);
}

// One row: the catalog id, what the row sets up (options and world) returning the target, and whether
// the condition then holds.
struct SConditionCase
{
    const char* name;
    uint32_t typeId;
    // Runs after the condition is created and before Prepare, so options set here are in place in
    // time. Returning null means the condition is checked without a target.
    std::function<IGameObject*(SConditionWorld&, ICondition&)> arrange;
    bool holds;
};

// The angle is given in degrees and converted for the ship, while the bounds go into options 1 and
// 2 as degrees. For 355 in (-10, 10), one turn less gives -5, which is inside. Bounds 350 and 10
// accept 20 although -10 and 10 reject it, so replacing a bound by the same direction one turn
// away can change the answer.
std::function<IGameObject*(SConditionWorld&, ICondition&)> Orientation(float degrees, float lo, float hi)
{
    // Captures by value, because the row calls this long after the factory's arguments are gone.
    return [=](SConditionWorld& w, ICondition& c)
    {
        w.ship->SetOrientation(degrees * kRadiansPerDegree, true);
        SetConstant(c, 1, lo);
        SetConstant(c, 2, hi);
        return w.ship.get();
    };
}

std::function<IGameObject*(SConditionWorld&, ICondition&)> GameTimeAt(double seconds)
{
    return [=](SConditionWorld& w, ICondition& c)
    {
        SetCompare(c, 0, kCompareGreaterOrEqual);
        SetConstant(c, 1, 30.0f);
        // The clock starts from 0 and a single Update then takes the whole frame delta, so the
        // delta has to be set between the two calls. Against 30, a time of 29.9999 is short by
        // about 3.3 millionths and passes, while 29.9998 is short by about 6.7 millionths and
        // fails, so the tolerance lies between them.
        w.mission->GetClock().Sync(0);
        w.m_Game.m_SystemClock.m_FrameDelta = seconds;
        w.mission->GetClock().Update();
        return nullptr;
    };
}

// Shield [style] compared with the constant by the comparison.
std::function<IGameObject*(SConditionWorld&, ICondition&)>
ShieldOf(float shield, bool authoritative, bool percent, int32_t comparison, float value)
{
    return [=](SConditionWorld& w, ICondition& c)
    {
        // A full shield of 10 gives the percent reading something to divide by. With percent on,
        // an authoritative ship at 0 is expected to read 1 and a client's ship 0; with it off, a
        // shield of 4 is compared as 4.
        SObjectStats stats;
        stats.m_Shield = 10.0f;
        w.ship->SetStats(stats);
        w.ship->SetShield(shield, false);
        w.ship->SetAuthoritative(authoritative);
        // This id stands for the target given to Check, so the ship returned below is the one that
        // is read.
        SetId(c, 0, kCurrentObjectId);
        SetSwitch(c, 1, percent);
        SetCompare(c, 2, comparison);
        SetConstant(c, 3, value);
        return w.ship.get();
    };
}

std::function<IGameObject*(SConditionWorld&, ICondition&)> ObjectiveIs(bool exists, bool flag, bool asked)
{
    return [=](SConditionWorld& w, ICondition& c)
    {
        // The three flags share one value, which lets the same helper serve conditions 12, 14 and
        // 15.
        w.objective->m_Complete = flag;
        w.objective->m_Active = flag;
        w.objective->m_Secret = flag;
        // A missing objective makes the condition false even when the row asks for false: no
        // objective is not the same as an incomplete one.
        SetId(c, 0, exists ? IdOf(w.objective->m_Id) : IdOf(w.objective->m_Id) + 1);
        SetSwitch(c, 1, asked);
        return nullptr;
    };
}

// Rows do not depend on each other or on their order, since each runs in its own world.
const SConditionCase kCases[] = {
    // Orientation: the window moves by whole turns to the angle.
    {"orientation 20 in (350, 10)", 201, Orientation(20.0f, 350.0f, 10.0f), true},
    {"orientation 355 in (-10, 10)", 201, Orientation(355.0f, -10.0f, 10.0f), true},
    {"orientation 5 in (-10, 10)", 201, Orientation(5.0f, -10.0f, 10.0f), true},
    {"orientation 20 not in (-10, 10)", 201, Orientation(20.0f, -10.0f, 10.0f), false},
    {"orientation with a NaN bound", 201, Orientation(5.0f, std::nanf(""), 10.0f), false},
    {"orientation with an infinite bound", 201,
     Orientation(5.0f, -std::numeric_limits<float>::infinity(), 10.0f), false},
    {"orientation without an object", 201,
     [](SConditionWorld&, ICondition& c)
     {
         // Option 0 is left unset and there is no target, so no object can be found. The window of
         // -10 to 10 would accept an angle of 0, so the false comes from the missing object.
         SetConstant(c, 1, -10.0f);
         SetConstant(c, 2, 10.0f);
         return nullptr;
     },
     false},
    {"orientation of an object without a body", 201,
     [](SConditionWorld& w, ICondition& c)
     {
         // The object is found by its id, but without a body it has no angle to test.
         w.other->DropBody();
         SetId(c, 0, kOtherId);
         SetConstant(c, 1, -10.0f);
         SetConstant(c, 2, 10.0f);
         return nullptr;
     },
     false},
    // Game time compares within the relative tolerance.
    {"game time 29.9999 >= 30", 2, GameTimeAt(29.9999), true},
    {"game time 29.9998 >= 30", 2, GameTimeAt(29.9998), false},
    // Alive and dead read the shield as ships judge death.
    {"alive: a client's ship at shield 0", 206,
     [](SConditionWorld& w, ICondition&)
     {
         // Authority is the only difference from the next row, where the same shield of 0 counts
         // as not alive.
         w.ship->SetAuthoritative(false);
         return w.ship.get();
     },
     true},
    {"alive: an authoritative ship at shield 0", 206,
     [](SConditionWorld& w, ICondition&) { return w.ship.get(); }, false},
    {"alive: a connector", 206, [](SConditionWorld& w, ICondition&) { return w.connector.get(); }, false},
    {"dead: not awaiting removal", 205, [](SConditionWorld& w, ICondition&) { return w.ship.get(); }, false},
    {"dead: awaiting removal", 205,
     [](SConditionWorld& w, ICondition&)
     {
         // Being dead takes two things: a queued removal and no shield left. The row above lacks
         // the first and the row below lacks the second.
         w.mission->QueueRemoval(w.ship.get());
         return w.ship.get();
     },
     true},
    {"dead: awaiting removal with shield left", 205,
     [](SConditionWorld& w, ICondition&)
     {
         SObjectStats stats;
         stats.m_Shield = 10.0f;
         w.ship->SetStats(stats);
         w.ship->SetShield(5.0f, false);
         w.mission->QueueRemoval(w.ship.get());
         return w.ship.get();
     },
     false},
    // Shield readings.
    {"shield percent of an authoritative ship at 0 reads 1", 5,
     ShieldOf(0.0f, true, true, kCompareEqual, 1.0f), true},
    {"shield value of 4 < 5", 5, ShieldOf(4.0f, true, false, kCompareLess, 5.0f), true},
    {"shield value of 4 > 5", 5, ShieldOf(4.0f, true, false, kCompareGreater, 5.0f), false},
    {"shield percent of a client at 0 reads 0", 5, ShieldOf(0.0f, false, true, kCompareEqual, 0.0f), true},
    {"shield object: the target equals itself", 20,
     [](SConditionWorld& w, ICondition& c)
     {
         // Options 0 and 3 both resolve to the target, so the ship's 3 is compared with itself.
         w.ship->SetShield(3.0f, false);
         SetId(c, 0, kCurrentObjectId);
         SetSwitch(c, 1, false);
         SetCompare(c, 2, kCompareEqual);
         SetId(c, 3, kCurrentObjectId);
         return w.ship.get();
     },
     true},
    {"shield object: the target is not below itself", 20,
     [](SConditionWorld& w, ICondition& c)
     {
         SetId(c, 0, kCurrentObjectId);
         SetCompare(c, 2, kCompareLess);
         SetId(c, 3, kCurrentObjectId);
         return w.ship.get();
     },
     false},
    {"shield object: a connector reads 0 against a ship at 0", 20,
     [](SConditionWorld& w, ICondition& c)
     {
         // The connector has no shield and counts as 0 instead of making the condition fail. The
         // ship was never given a shield, so 0 equals 0.
         SetId(c, 0, kCurrentObjectId);
         SetCompare(c, 2, kCompareEqual);
         SetId(c, 3, kShipId);
         return w.connector.get();
     },
     true},
    // Money, variables and battery.
    {"money of a non-player ship is 0", 24,
     [](SConditionWorld&, ICondition& c)
     {
         SetId(c, 0, kShipId);
         SetCompare(c, 1, kCompareEqual);
         SetConstant(c, 2, 0.0f);
         return nullptr;
     },
     true},
    {"money of a non-player ship is not above 0", 24,
     [](SConditionWorld& w, ICondition& c)
     {
         // Together with the row above this pins the reading to exactly 0: equal to 0 holds and
         // greater than 0 does not.
         SetId(c, 0, kShipId);
         SetCompare(c, 1, kCompareGreater);
         SetConstant(c, 2, 0.0f);
         return w.ship.get();
     },
     false},
    {"variable comparison: a missing variable reads 0", 10,
     [](SConditionWorld& w, ICondition& c)
     {
         SetId(c, 0, IdOf(w.variable->m_Id) + 1);
         SetCompare(c, 1, kCompareEqual);
         SetConstant(c, 2, 0.0f);
         return nullptr;
     },
     true},
    {"variable comparison against a missing variable", 10,
     [](SConditionWorld& w, ICondition& c)
     {
         // The missing operand counts as 0, so the comparison is 2 > 0.
         w.variable->m_Value = 2.0f;
         SetId(c, 0, IdOf(w.variable->m_Id));
         SetCompare(c, 1, kCompareGreater);
         SetVariable(c, 2, w.variable->m_Id + 1);
         return nullptr;
     },
     true},
    {"battery on <Current> without a target", 4,
     [](SConditionWorld&, ICondition& c)
     {
         // A reading of 0 would satisfy "at most 100", so the false shows that a missing object
         // fails the condition and is not read as an empty battery.
         SetId(c, 0, kCurrentObjectId);
         SetCompare(c, 2, kCompareLessOrEqual);
         SetConstant(c, 3, 100.0f);
         return nullptr;
     },
     false},
    {"battery of a named object through a variable", 4,
     [](SConditionWorld& w, ICondition& c)
     {
         // A battery of 2 out of 8 is 25 percent, which equals the variable's 25. Switch 1 selects
         // percent, and the ship is found by id because there is no target.
         SObjectStats stats;
         stats.m_Battery = 8.0f;
         w.ship->SetStats(stats);
         w.ship->SetBattery(2.0f, false);
         w.variable->m_Value = 25.0f;
         SetId(c, 0, kShipId);
         SetSwitch(c, 1, true);
         SetCompare(c, 2, kCompareEqual);
         SetVariable(c, 3, w.variable->m_Id);
         return nullptr;
     },
     true},
    // Players come from the mission being played: a game without a core has none in play.
    {"all players at the region without a player in play", 200,
     [](SConditionWorld& w, ICondition& c)
     {
         // The added player does not count as in play here, and with nobody in play "all players"
         // is false, not true by default.
         w.AddPlayer(0);
         SetId(c, 0, IdOf(w.region->GetID()));
         return nullptr;
     },
     false},
    {"all players at a missing region without a player in play", 200,
     [](SConditionWorld& w, ICondition& c)
     {
         SetId(c, 0, IdOf(w.region->GetID()) + 1);
         return nullptr;
     },
     false},
    {"players alive: false", 13,
     [](SConditionWorld&, ICondition& c)
     {
         SetSwitch(c, 0, false);
         return nullptr;
     },
     true},
    {"players alive: true", 13,
     [](SConditionWorld&, ICondition& c)
     {
         SetSwitch(c, 0, true);
         return nullptr;
     },
     false},
    {"player count 2 = 2", 22,
     [](SConditionWorld& w, ICondition& c)
     {
         // Slots 0 and 2 leave a gap, so the expected 2 is the number of players and not the
         // highest slot plus one. Unlike conditions 13 and 200, this count needs no core.
         w.AddPlayer(0);
         w.AddPlayer(2);
         SetCompare(c, 0, kCompareEqual);
         SetConstant(c, 1, 2.0f);
         return nullptr;
     },
     true},
    // Regions.
    {"at region while the list is invalid", 17,
     [](SConditionWorld& w, ICondition& c)
     {
         // No contact has been reported yet, so the region's list is not valid and the condition
         // cannot hold.
         SetId(c, 1, IdOf(w.region->GetID()));
         return w.ship.get();
     },
     false},
    {"at region once its body touched", 17,
     [](SConditionWorld& w, ICondition& c)
     {
         w.Touch(w.ship->GetBody());
         SetId(c, 1, IdOf(w.region->GetID()));
         return w.ship.get();
     },
     true},
    {"at region: another body touched", 17,
     [](SConditionWorld& w, ICondition& c)
     {
         // This contact makes the list valid, so the false now comes from the ship's absence from
         // it.
         w.Touch(w.other->GetBody());
         SetId(c, 1, IdOf(w.region->GetID()));
         return w.ship.get();
     },
     false},
    {"camera at region once the camera's body touched", 18,
     [](SConditionWorld& w, ICondition& c)
     {
         // The camera hands out a const body, while the collision event takes a mutable one.
         w.Touch(const_cast<Corvath::CBody*>(w.mission->GetCamera().GetBody()));
         SetId(c, 0, IdOf(w.region->GetID()));
         return nullptr;
     },
     true},
    {"camera at region: the camera did not touch it", 18,
     [](SConditionWorld& w, ICondition& c)
     {
         w.Touch(w.ship->GetBody());
         SetId(c, 0, IdOf(w.region->GetID()));
         return nullptr;
     },
     false},
    // Doors, types and flags.
    {"state of a non-door", 8,
     [](SConditionWorld& w, ICondition& c)
     {
         // Asking for "closed" does not make a non-door pass: without a door the answer is false
         // for this state as well.
         SetSwitch(c, 1, false);
         return w.ship.get();
     },
     false},
    {"state of a closed door is closed", 8,
     [](SConditionWorld& w, ICondition& c)
     {
         SetSwitch(c, 1, false);
         return w.door.get();
     },
     true},
    {"state of an opened door is open", 8,
     [](SConditionWorld& w, ICondition& c)
     {
         // A new door is closed, as the row above shows, so one toggle opens it.
         w.door->AsDoor()->Toggle();
         SetSwitch(c, 1, true);
         return w.door.get();
     },
     true},
    {"state of an opened door is not closed", 8,
     [](SConditionWorld& w, ICondition& c)
     {
         w.door->AsDoor()->SetOpen(true);
         SetSwitch(c, 1, false);
         return w.door.get();
     },
     false},
    {"type of a ship", 9,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetDefinitionId(44);
         SetId(c, 1, 44);
         return w.ship.get();
     },
     true},
    {"type of a connector", 9,
     [](SConditionWorld& w, ICondition& c)
     {
         // Definition ids are compared for connectors too, not just for ships.
         w.connector->SetDefinitionId(45);
         SetId(c, 1, 45);
         return w.connector.get();
     },
     true},
    {"type of another definition", 9,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetDefinitionId(44);
         SetId(c, 1, 45);
         return w.ship.get();
     },
     false},
    {"controlled: held by another force", 16,
     [](SConditionWorld& w, ICondition& c)
     {
         // Controlled means that the current forces differ from the object's own: 2 against 1
         // holds here, and 1 against 1 fails in the next row.
         w.ship->SetOwnForces(1);
         w.ship->SetForces(2);
         SetSwitch(c, 1, true);
         return w.ship.get();
     },
     true},
    {"controlled: its own forces", 16,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetOwnForces(1);
         w.ship->SetForces(1);
         SetSwitch(c, 1, true);
         return w.ship.get();
     },
     false},
    {"dynamic: false on a static object", 23,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetDynamic(false);
         SetSwitch(c, 1, false);
         return w.ship.get();
     },
     true},
    {"dynamic of a connector", 23,
     [](SConditionWorld& w, ICondition& c)
     {
         // A connector fails even when asked for "not dynamic", so false here does not mean that
         // it is dynamic.
         SetSwitch(c, 1, false);
         return w.connector.get();
     },
     false},
    {"activated: true on an inactive object", 19,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetActive(false);
         SetSwitch(c, 1, true);
         return w.ship.get();
     },
     false},
    {"activated: true on an active object", 19,
     [](SConditionWorld& w, ICondition& c)
     {
         w.ship->SetActive(true);
         SetSwitch(c, 1, true);
         return w.ship.get();
     },
     true},
    // Cameras and objectives.
    {"camera at the end of an unknown path", 11,
     [](SConditionWorld& w, ICondition& c)
     {
         SetId(c, 0, IdOf(w.path->id) + 1);
         return nullptr;
     },
     false},
    {"camera at the end of a path it does not follow", 11,
     [](SConditionWorld& w, ICondition& c)
     {
         SetId(c, 0, IdOf(w.path->id));
         return nullptr;
     },
     false},
    {"objective complete", 12, ObjectiveIs(true, true, true), true},
    {"objective not complete", 12, ObjectiveIs(true, false, false), true},
    {"objective complete asked of an incomplete one", 12, ObjectiveIs(true, false, true), false},
    {"objective complete: no objective", 12, ObjectiveIs(false, false, false), false},
    {"objective active", 14, ObjectiveIs(true, true, true), true},
    {"objective active: no objective", 14, ObjectiveIs(false, true, true), false},
    {"objective secret", 15, ObjectiveIs(true, true, true), true},
    {"objective secret: no objective", 15, ObjectiveIs(false, false, false), false},
    // A named object that does not exist leaves the choice to the target.
    {"a missing object falls back to the target", 206,
     [](SConditionWorld& w, ICondition& c)
     {
         // The id matches nothing, so the ship passed as the target is judged instead, and its
         // shield of 1 keeps it alive.
         SetId(c, 0, kMissingId);
         w.ship->SetShield(1.0f, false);
         SObjectStats stats;
         stats.m_Shield = 10.0f;
         w.ship->SetStats(stats);
         w.ship->SetShield(1.0f, false);
         return w.ship.get();
     },
     true},
};

TEST(ConditionTable, EachConditionAnswersForItsStateAndOptions)
{
    for (const SConditionCase& row : kCases)
    {
        SCOPED_TRACE(row.name);
        // Declared before the condition, so the condition is destroyed while its mission still
        // exists.
        SConditionWorld world;
        std::unique_ptr<ICondition> condition(CreateCondition(row.typeId, world.mission.get()));
        // A null condition ends the whole test, so later rows do not run. A wrong answer below is
        // recorded and the loop goes on.
        ASSERT_NE(condition, nullptr);
        IGameObject* const target = row.arrange(world, *condition);
        condition->Prepare();
        EXPECT_EQ(condition->Check(target), row.holds);
    }
}

TEST(ConditionTable, DeadHoldsOnlyWhileTheObjectAwaitsRemoval)
{
    SConditionWorld world;
    std::unique_ptr<ICondition> condition(CreateCondition(205, world.mission.get()));
    // The ship is named by id because both checks pass a null target. Prepare runs before the
    // removal is queued, so the answer has to follow the ship's state at the time of each Check.
    SetId(*condition, 0, kShipId);
    condition->Prepare();
    world.mission->QueueRemoval(world.ship.get());
    EXPECT_TRUE(condition->Check(nullptr));
    world.mission->RemovePendingObjects();
    // The condition still holds the object, which the mission no longer has.
    EXPECT_FALSE(condition->Check(nullptr));
}

// The mission being played, as the core records it, with players in slots 0 and 2 and a region.
struct SPlayedMission : SMissionFixture
{
    SPlayedMission()
    {
        // This registration is what puts the mission's players in play for conditions 13 and 200.
        core->SetCurrentMission(mission.get());
        AddPlayer(0);
        AddPlayer(2);
        region = dynamic_cast<CGameRegion*>(mission->CreateRegion());
        region->SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
    }
    // The mission leaves the core before the core goes.
    ~SPlayedMission()
    {
        core->SetCurrentMission(nullptr);
        // Members are destroyed only after this body ends, so without the explicit reset the
        // mission would outlive the core's shutdown.
        mission.reset();
        core->Shutdown();
    }
    // The destructor shuts down a shared core, so a copy would do it twice.
    SPlayedMission(const SPlayedMission&) = delete;
    SPlayedMission& operator=(const SPlayedMission&) = delete;

    // Works only for slots that hold a player with a ship, here 0 and 2; there is no check.
    CTestMatterObject& Ship(size_t slot) { return *m_Owner.m_Players[slot]->m_Ship; }
    void Touch(Corvath::CBody* body) const
    {
        region->OnEvent(Corvath::CCollisionEvent(region->GetBody(), body, nullptr));
    }
    // Builds a new condition for each call, so an answer depends on the world at that moment and
    // not on an earlier check. The target is null, which suits conditions about players.
    bool Holds(uint32_t typeId, const std::function<void(ICondition&)>& options)
    {
        std::unique_ptr<ICondition> condition(CreateCondition(typeId, mission.get()));
        options(*condition);
        condition->Prepare();
        return condition->Check(nullptr);
    }

    // Must stay above the mission, whose initializer reads it; members are initialized in the
    // order of declaration.
    CCore* const core = CCore::Instance();
    std::unique_ptr<CMission> mission = [this]
    {
        // The game's usual setup with the core filled in, so that the mission is tied to the core
        // that records it as current.
        SGameSetup setup = m_Game.Setup();
        setup.m_Core = core;
        return std::make_unique<CMission>(setup, Services());
    }();
    CGameRegion* region = nullptr;
};

TEST(ConditionTable, PlayersInPlayAreTheLivingShipsOfTheMissionBeingPlayed)
{
    SPlayedMission world;
    const auto atRegion = [&](ICondition& c) { SetId(c, 0, IdOf(world.region->GetID())); };
    const auto atMissingRegion = [&](ICondition& c) { SetId(c, 0, IdOf(world.region->GetID()) + 1); };
    const auto alive = [](ICondition& c) { SetSwitch(c, 0, true); };

    EXPECT_TRUE(world.Holds(13, alive));
    // An unknown region does not stop the condition from holding: it is enough that somebody is in
    // play.
    EXPECT_TRUE(world.Holds(200, atMissingRegion)) << "a player in play alone decides";
    world.Touch(world.Ship(0).GetBody());
    EXPECT_FALSE(world.Holds(200, atRegion)) << "the ship of slot 2 is not in the region";
    world.Touch(world.Ship(2).GetBody());
    EXPECT_TRUE(world.Holds(200, atRegion));

    // Empties the contact list and puts only the ship of slot 0 back. The ship of slot 2 is
    // destroyed without being listed, so the condition can hold only if that ship is left out of
    // the count.
    world.region->ClearBodies();
    world.Touch(world.Ship(0).GetBody());
    world.Ship(2).Destroy();
    EXPECT_TRUE(world.Holds(200, atRegion)) << "a destroyed ship is not in play";
    // Nobody is left in play. The missing region that gave true above now gives false, because an
    // empty set of players does not satisfy "all".
    world.Ship(0).Destroy();
    EXPECT_FALSE(world.Holds(13, alive));
    EXPECT_FALSE(world.Holds(200, atMissingRegion));
}

// A ship's sensor: a second body whose user value is the ship, as its owner.
std::unique_ptr<Corvath::CBody> MakeSensor(IMatterObject& owner)
{
    // The description stores the circle's address, so both must live until Create has run.
    Corvath::SCircleShapeDesc circle;
    Corvath::SBodyDesc desc;
    desc.m_Shapes.Append(&circle);
    std::unique_ptr<Corvath::CBody> sensor(Corvath::CBody::Create(desc));
    sensor->SetUserValue(&owner);
    return sensor;
}

TEST(ConditionTable, ObjectAtRegionFiresOncePerListedPhysicalObjectInOrder)
{
    SConditionWorld world;
    ObjectHolder<CTestMatterObject> third = MakeTestObject();
    third->SetID(0x10000003u);
    world.mission->AddObject(third.get());
    // The casts give the list one element type; the holders' own pointers have a different one.
    for (IMatterObject* const object :
         {static_cast<IMatterObject*>(world.ship.get()), static_cast<IMatterObject*>(world.other.get()),
          static_cast<IMatterObject*>(third.get())})
    {
        object->SetForces(1);
    }
    const std::unique_ptr<Corvath::CBody> sensor = MakeSensor(*third);

    CTrigger trigger(world.mission->GetTriggerSet()->GetContext());
    // Matches the forces set on the three objects above, so each of them is a possible target.
    trigger.m_TargetForces = 1;
    std::unique_ptr<ICondition> condition(CreateCondition(17, world.mission.get()));
    // The current-object id makes the condition judge each candidate target in turn. Options are
    // set before the move below, which leaves the local pointer null.
    SetId(*condition, 0, kCurrentObjectId);
    SetId(*condition, 1, IdOf(world.region->GetID()));
    trigger.AddCondition(std::move(condition));
    trigger.Prepare();

    std::vector<STriggerFiring> firings;
    trigger.Evaluate(firings);
    EXPECT_TRUE(firings.empty()) << "the contact list is not valid yet";

    // The sensor of the third object touches without its body; the other object touches twice.
    world.Touch(world.other->GetBody());
    // The sensor's user value is the third object, but the region sees the sensor's body and not
    // the object's own, so the third object must not fire.
    world.Touch(sensor.get());
    world.Touch(world.ship->GetBody());
    world.Touch(world.other->GetBody());
    trigger.Evaluate(firings);
    // Four contacts give two firings: the sensor adds none and the second touch of the other
    // object is not counted again. The order is that of first contact, other before ship, although
    // the ship joined the mission first.
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_EQ(firings[0].target, world.other.get());
    EXPECT_EQ(firings[1].target, world.ship.get());

    world.region->ClearBodies();
    // Emptied by hand so that the final check speaks for the last Evaluate alone.
    firings.clear();
    trigger.Evaluate(firings);
    EXPECT_TRUE(firings.empty());
}

} // namespace
