/*
 * Checks how a trigger set numbers, finds, plays and edits its triggers, using fake conditions and
 * effects that record each call they get. A play test builds triggers, calls Prepare, also
 * UpdateNetworking where networking matters, and then runs rounds through Tick. In a round,
 * conditions are checked first without a target and then for each candidate object, and the
 * effects note the targets they were run for. The tests compare those records, the reports sent to
 * a fake network layer and the triggers' own state. The editing tests work on option values and
 * undo steps without playing a round.
 */
#include "Trigger/TriggerSet.h"

#include "Trigger/TriggerOptionChange.h"

#include "FakeTriggerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The ids come in list order, so one comparison checks both the numbering and the place of each
// trigger.
std::vector<int32_t> Ids(const CTriggerSet& set)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < set.GetTriggerCount(); ++i)
    {
        ids.push_back(set.GetTrigger(i)->m_Id);
    }
    return ids;
}

// Inserts a trigger with exactly the id given, duplicates and negative ids included, to build
// lists that CreateTrigger alone would not produce. The id is set first, because the set takes the
// trigger over.
void InsertWithId(CTriggerSet& set, int32_t id)
{
    auto trigger = std::make_unique<CTrigger>(set.GetContext());
    trigger->m_Id = id;
    set.InsertTrigger(std::move(trigger));
}

// The ids listed beforehand, the id the new trigger should get, and the whole list afterwards.
struct IdCase
{
    std::vector<int32_t> listed;
    int32_t created;
    std::vector<int32_t> after;
};

TEST(TriggerSetIds, ANewTriggerTakesTheLowestFreeIdInItsPlace)
{
    // The search starts at 1 and steps over duplicates: {1, 1, 2} gives 3. The new trigger goes
    // right behind the one with the id before it, so {2, 3} gets 1 at the front, and {1, -1} gets
    // 2 between the two, leaving -1 at the end.
    const IdCase cases[] = {
        {{}, 1, {1}},           {{1, 2, 4}, 3, {1, 2, 3, 4}}, {{1, 2, 3}, 4, {1, 2, 3, 4}},
        {{2, 3}, 1, {1, 2, 3}}, {{1, 1, 2}, 3, {1, 1, 2, 3}}, {{1, -1}, 2, {1, 2, -1}},
    };
    for (const IdCase& c : cases)
    {
        // Each case needs an empty set, because the ids left from the case before would change
        // which one is free.
        FakeTriggerGame game;
        for (const int32_t id : c.listed)
        {
            InsertWithId(game.set, id);
        }
        const CTrigger* const created = game.set.CreateTrigger();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->m_Id, c.created);
        EXPECT_TRUE(created->m_Enabled);
        EXPECT_EQ(Ids(game.set), c.after);
    }
}

// Ids run from 1 while positions run from 0, so a full set has id 10000 at its last position. One
// more creation returns null instead of growing the list.
TEST(TriggerSetIds, TheSetHoldsAtMostTenThousandCreatedTriggers)
{
    FakeTriggerGame game;
    for (size_t i = 0; i < CTriggerSet::kMaxTriggers; ++i)
    {
        ASSERT_NE(game.set.CreateTrigger(), nullptr);
    }
    EXPECT_EQ(game.set.CreateTrigger(), nullptr);
    EXPECT_EQ(game.set.GetTrigger(CTriggerSet::kMaxTriggers - 1)->m_Id, 10000);
}

TEST(TriggerSetIds, ADuplicateIdIsReplacedByTheLowestFreeOneFromZero)
{
    FakeTriggerGame game;
    for (const int32_t id : {1, 1, 2})
    {
        InsertWithId(game.set, id);
    }
    // This is the later of the two triggers with id 1. AssignFreeId counts from 0, where
    // CreateTrigger counts from 1, so it becomes 0 and moves to the front, and the list reads 0,
    // 1, 2.
    CTrigger* const second = game.set.GetTrigger(1);
    game.set.AssignFreeId(second);
    EXPECT_EQ(second->m_Id, 0);
    EXPECT_EQ(game.set.GetTrigger(0), second);
    EXPECT_EQ(Ids(game.set), (std::vector<int32_t>{0, 1, 2}));

    // A trigger whose id is its own keeps it, and one the set does not hold is left alone.
    game.set.AssignFreeId(game.set.GetTrigger(2));
    // The stranger has an id that is also in the set, which would count as a duplicate if the call
    // didn't first check that the set holds the trigger.
    CTrigger stranger(game.set.GetContext());
    stranger.m_Id = 1;
    game.set.AssignFreeId(&stranger);
    game.set.AssignFreeId(nullptr);
    EXPECT_EQ(Ids(game.set), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(stranger.m_Id, 1);
}

// Id 3 stands at position 1, so mixing up the two kinds of lookup would fail here. An unknown id,
// a name in another case and a position equal to the count all give null.
TEST(TriggerSetIds, LookupsFindByIdByNameAndByPosition)
{
    FakeTriggerGame game;
    for (const int32_t id : {1, 3, 5})
    {
        InsertWithId(game.set, id);
    }
    game.set.GetTrigger(1)->m_Name = "Door";
    EXPECT_EQ(game.set.FindTrigger(3), game.set.GetTrigger(1));
    EXPECT_EQ(game.set.FindTrigger(4), nullptr);
    EXPECT_EQ(game.set.FindTriggerByName("Door"), game.set.GetTrigger(1));
    EXPECT_EQ(game.set.FindTriggerByName("door"), nullptr);
    EXPECT_EQ(game.set.GetTrigger(3), nullptr);

    CTrigger* const middle = game.set.GetTrigger(1);
    // Removal hands ownership to the caller, so the trigger lives on in this variable and the
    // pointer stays valid for the second call. That call finds nothing and returns null.
    const std::unique_ptr<CTrigger> removed = game.set.RemoveTrigger(middle);
    EXPECT_EQ(removed.get(), middle);
    EXPECT_EQ(game.set.RemoveTrigger(middle), nullptr);
    EXPECT_EQ(Ids(game.set), (std::vector<int32_t>{1, 5}));
}

// A trigger of the set with a recording effect and the conditions a test adds.
class TriggerPlayTest : public testing::Test
{
protected:
    // The effect's address is noted before the trigger takes it over. Tests that make their
    // triggers through this helper get ids in rising order, so an index into m_Effects is also the
    // trigger's position in the set.
    CTrigger& AddTrigger(uint32_t targetForces, bool preserved = false)
    {
        CTrigger& trigger = *m_Game.set.CreateTrigger();
        trigger.m_TargetForces = targetForces;
        trigger.m_Preserved = preserved;
        auto effect = std::make_unique<FakeEffect>(29, std::vector<uint32_t>{});
        m_Effects.push_back(effect.get());
        trigger.AddEffect(std::move(effect));
        return trigger;
    }

    // The index counts calls of AddTrigger. Effects that a test adds to a trigger by itself are
    // not in this list.
    FakeEffect& EffectOf(size_t triggerIndex) const { return *m_Effects[triggerIndex]; }

    // The reference stays good after the move, since moving the unique pointer leaves the
    // condition where it is on the heap.
    static FakeCondition& AddCondition(CTrigger& trigger, uint32_t typeId, const std::vector<uint32_t>& kinds)
    {
        auto condition = std::make_unique<FakeCondition>(typeId, kinds);
        FakeCondition& added = *condition;
        trigger.AddCondition(std::move(condition));
        return added;
    }

    // "Entity Alive" of "<Current>" that holds for the objects the rule accepts.
    static FakeCondition& AddTargetCondition(CTrigger& trigger, std::function<bool(IGameObject*)> holds = {})
    {
        // Asking for the current object is what makes a condition depend on a target: it can't be
        // answered before a candidate is chosen. Without a rule it accepts every candidate, as the
        // tests that omit one rely on.
        FakeCondition& condition = AddCondition(trigger, 206, {kOptionObject}).SetAll(kCurrentObjectId);
        condition.m_Holds = std::move(holds);
        return condition;
    }

    // The contents stand in for what a search of the region would find. Their order and any null
    // entries are part of the input, since both affect the choice of targets.
    static FakeCondition& AddRegionCondition(CTrigger& trigger, std::vector<IGameObject*> contents)
    {
        FakeCondition& condition =
            AddCondition(trigger, CTrigger::kEntityRegionConditionType, {kOptionObject, kOptionRegion})
                .SetAll(kCurrentObjectId);
        condition.m_Collected = std::move(contents);
        return condition;
    }

    // A firing without a target is recorded as null and shown as "none", so the number of firings
    // can be read from the list as well.
    std::vector<std::string> Targets(size_t triggerIndex) const
    {
        std::vector<std::string> names;
        for (const IGameObject* const target : EffectOf(triggerIndex).m_Executed)
        {
            names.push_back(target == nullptr ? "none" : target->GetName());
        }
        return names;
    }

    // The default step is a thirtieth of a second, which matters just to the tests of the network
    // wait.
    void Rounds(int count, double step = 1.0 / 30.0)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Game.set.Tick(step);
        }
    }

    FakeTriggerGame m_Game;
    std::vector<FakeEffect*> m_Effects;
};

using Names = std::vector<std::string>;

// With a force mask of 0 there are no candidates, and the effects run once per round with a null
// target. The trigger that isn't preserved is spent by its first firing and leaves play, so three
// rounds give it one entry against three.
TEST_F(TriggerPlayTest, ATriggerWithoutTargetFiresEachRoundOnlyWhilePreserved)
{
    CTrigger& preserved = AddTrigger(0, true);
    CTrigger& once = AddTrigger(0, false);
    m_Game.set.Prepare();
    Rounds(3);
    EXPECT_EQ(Targets(0), (Names{"none", "none", "none"}));
    EXPECT_EQ(Targets(1), (Names{"none"}));
    EXPECT_FALSE(preserved.m_Spent);
    EXPECT_TRUE(once.m_Spent);
    EXPECT_FALSE(m_Game.set.IsActive(&once));
}

// The gate stands first, so while it is closed the condition behind it is not even asked. Two
// closed rounds and two open ones give two firings and two resets each: a round that fails resets
// nothing. Preparing happens once and not per round.
TEST_F(TriggerPlayTest, ConditionsResetAfterEveryFiringAndTheFirstFailureEndsTheRound)
{
    CTrigger& trigger = AddTrigger(0, true);
    bool open = false;
    FakeCondition& gate = AddCondition(trigger, 1, {});
    gate.m_Holds = [&open](IGameObject*) { return open; };
    FakeCondition& after = AddCondition(trigger, 1, {});
    m_Game.set.Prepare();
    Rounds(2);
    EXPECT_TRUE(after.m_Checked.empty());
    open = true;
    Rounds(2);
    EXPECT_EQ(Targets(0), (Names{"none", "none"}));
    EXPECT_EQ(gate.m_Resets, 2);
    EXPECT_EQ(after.m_Resets, 2);
    EXPECT_EQ(gate.m_Prepared, 1);
    EXPECT_EQ(EffectOf(0).m_Prepared, 1);
}

// The first trigger asks about the current object but has no force to draw one from, and the
// second has options left unset, so both are incomplete. The third is disabled while Prepare runs,
// and enabling it later doesn't bring it into play. The fourth is just paused for the second
// round, so it fires in rounds one and three.
TEST_F(TriggerPlayTest, IncompleteAndInitiallyDisabledTriggersNeverPlay)
{
    CTrigger& current = AddTrigger(0, true);
    AddTargetCondition(current);
    CTrigger& unset = AddTrigger(0, true);
    AddCondition(unset, 2, {kOptionComparison, kOptionConstantOrVariable});
    CTrigger& disabled = AddTrigger(0, true);
    disabled.m_Enabled = false;
    CTrigger& paused = AddTrigger(0, true);
    m_Game.set.Prepare();
    EXPECT_FALSE(current.IsComplete());
    EXPECT_FALSE(unset.IsComplete());

    Rounds(1);
    disabled.m_Enabled = true;
    paused.m_Enabled = false;
    Rounds(1);
    paused.m_Enabled = true;
    Rounds(1);
    EXPECT_TRUE(Targets(0).empty());
    EXPECT_TRUE(Targets(1).empty());
    EXPECT_TRUE(Targets(2).empty());
    EXPECT_EQ(Targets(3), (Names{"none", "none"}));
}

TEST_F(TriggerPlayTest, TargetsArePlayerShipsBySlotThenPhysicalObjectsSharingAForce)
{
    // The ships are added in the wrong order on purpose: slot 2 comes before slot 0, yet "ship 1"
    // must be the first target. The hinge is a connector and shows up in no target list.
    m_Game.world.AddShip(2, "ship 3");
    m_Game.world.AddShip(0, "ship 1");
    m_Game.world.AddObject("drone", 0x01);
    m_Game.world.AddConnector("hinge");
    m_Game.world.AddObject("rival", 0x02);
    m_Game.world.AddObject("turret", 0x05);
    m_Game.world.AddObject("dead", 0x01);

    struct Case
    {
        uint32_t forces;
        Names targets;
    };
    // One shared bit is enough. 0x81 is 0x80 for the ships plus 0x01, which drone (0x01) and
    // turret (0x05) have. 0x06 meets rival in 0x02 and turret in 0x04. Ships come before the other
    // objects, and those keep the order they were added in.
    const Case cases[] = {
        {0x81, {"ship 1", "ship 3", "drone", "turret"}},
        // Player ships belong to force 8 only: with force 1 alone they are not candidates.
        {0x01, {"drone", "turret"}},
        {0x80, {"ship 1", "ship 3"}},
        {0x06, {"rival", "turret"}},
    };
    for (const Case& c : cases)
    {
        // The dead object shares force 1 and so is a candidate, but the condition turns it down: a
        // candidate that fails is skipped and the ones after it are still tried.
        AddTargetCondition(AddTrigger(c.forces),
                           [](IGameObject* target) { return target->GetName() != "dead"; });
    }
    m_Game.set.Prepare();
    Rounds(1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(Targets(i), cases[i].targets) << "forces " << cases[i].forces;
        // A trigger that isn't preserved still fires for all its targets in the one round and is
        // spent after that, not after the first target.
        EXPECT_TRUE(m_Game.set.GetTrigger(i)->m_Spent);
    }
}

TEST_F(TriggerPlayTest, PlainConditionsAreCheckedWithoutATargetBeforeTheCandidates)
{
    m_Game.world.AddObject("drone", 0x01);
    CTrigger& trigger = AddTrigger(0x01, true);
    // The plain condition works as a gate for the whole trigger. While it fails without a target,
    // no candidate is asked about, which the empty record in the first round shows.
    FakeCondition& plain = AddCondition(trigger, 1, {});
    bool open = false;
    plain.m_Holds = [&open](IGameObject*) { return open; };
    FakeCondition& perTarget = AddTargetCondition(trigger);
    m_Game.set.Prepare();
    Rounds(1);
    EXPECT_TRUE(perTarget.m_Checked.empty());
    open = true;
    Rounds(1);
    EXPECT_EQ(Targets(0), (Names{"drone"}));
    // Without region conditions the candidates meet the whole list again.
    IGameObject* const drone = m_Game.world.GetObjectAt(0);
    // The first null is the closed round, the second null the open round's check without a target,
    // and the drone the check for that candidate.
    EXPECT_EQ(plain.m_Checked, (std::vector<IGameObject*>{nullptr, nullptr, drone}));
}

TEST_F(TriggerPlayTest, RegionConditionsNarrowTheCandidatesInTheLastRegionsOrder)
{
    IMatterObject& a = m_Game.world.AddObject("a", 0x01);
    IMatterObject& b = m_Game.world.AddObject("b", 0x01);
    IMatterObject& c = m_Game.world.AddObject("c", 0x01);
    IMatterObject& d = m_Game.world.AddObject("d", 0x01);
    IMatterObject& rival = m_Game.world.AddObject("rival", 0x02);

    CTrigger& two = AddTrigger(0x01, true);
    // The first region leaves a, b, c and rival. The second keeps those it also contains, in its
    // own order: c, rival, a; b is missing there and d was not in the first. Rival is then dropped
    // for its force, leaving c and a. The null entries are skipped.
    AddRegionCondition(two, {&a, &b, nullptr, &c, &rival});
    AddRegionCondition(two, {&c, nullptr, &rival, &d, &a});
    FakeCondition& alive = AddTargetCondition(two);

    CTrigger& three = AddTrigger(0x01, true);
    // Three regions show that the narrowing goes on step by step: the second turns a, b, c into c,
    // b, a, and the third keeps a and b in the order it lists them.
    AddRegionCondition(three, {&a, &b, &c});
    AddRegionCondition(three, {&c, &b, &a});
    AddRegionCondition(three, {&d, &a, &b});

    m_Game.set.Prepare();
    Rounds(1);
    EXPECT_EQ(Targets(0), (Names{"c", "a"}));
    EXPECT_EQ(Targets(1), (Names{"a", "b"}));
    // The target conditions are asked only for the candidates of the right force.
    EXPECT_EQ(alive.m_Checked, (std::vector<IGameObject*>{&c, &a}));
}

// Firing sets the wait, and while time is left in it the trigger's conditions are not checked at
// all.
TEST_F(TriggerPlayTest, ANetworkedTriggerWaitsATenthOfASecondAfterFiring)
{
    CTrigger& trigger = AddTrigger(0, true);
    FakeCondition& always = AddCondition(trigger, 1, {});
    EffectOf(0).m_NeedsNetworking = true;
    m_Game.set.Prepare();
    // UpdateNetworking marks the trigger because its effect asks for networking. Without the mark
    // there would be neither a wait nor a report.
    m_Game.set.UpdateNetworking();
    ASSERT_TRUE(trigger.m_Networked);

    Rounds(1);
    EXPECT_EQ(trigger.m_NetworkWait, CTrigger::kNetworkWait);
    Rounds(3);
    // Single-precision steps of 1/30 leave a sliver of the wait after three rounds.
    EXPECT_NEAR(trigger.m_NetworkWait, 1.7385e-9, 1e-12);
    EXPECT_EQ(always.m_Checked.size(), 1u);
    // The firing round sets a full tenth and three rounds nearly use it up. The next round
    // finishes the wait and checks the conditions in the same step, so the trigger fires in rounds
    // 1 and 5.
    Rounds(1);
    EXPECT_EQ(always.m_Checked.size(), 2u);
    EXPECT_EQ(Targets(0).size(), 2u);
    EXPECT_EQ(m_Game.reporter.m_Reports.size(), 2u);
}

TEST_F(TriggerPlayTest, OnlyAHostRunsTheEffectsOfANetworkedTrigger)
{
    SVariable score;
    score.m_Id = 4;
    // The last two fields are the number of effect runs and of reports expected from a single
    // round.
    struct Case
    {
        const char* name;
        bool networkLayer;
        bool hosting;
        size_t executions;
        size_t reports;
    };
    // Without a network layer the game is played alone, and this computer hosts it.
    const Case cases[] = {
        {"host", true, true, 1, 1},
        {"client", true, false, 0, 1},
        {"alone", false, false, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeTriggerGame game;
        // This set shares the game's world and factory but has no reporter, which is what makes it
        // a game without a network layer. The hosting flag set below then plays no part in it.
        CTriggerSet alone{STriggerContext{nullptr, &game.world, &game.factory, nullptr}};
        CTriggerSet& set = c.networkLayer ? game.set : alone;
        game.reporter.m_Hosting = c.hosting;
        game.world.AddObject("drone", 0x01);
        CTrigger& trigger = *set.CreateTrigger();
        trigger.m_TargetForces = 0x01;
        auto condition = std::make_unique<FakeCondition>(206, std::vector<uint32_t>{kOptionObject});
        condition->SetAll(kCurrentObjectId);
        trigger.AddCondition(std::move(condition));
        auto effect = std::make_unique<FakeEffect>(14, std::vector<uint32_t>{});
        effect->m_NeedsNetworking = true;
        effect->m_Reports = {&score};
        FakeEffect& executed = *effect;
        trigger.AddEffect(std::move(effect));
        set.Prepare();
        set.UpdateNetworking();
        set.Tick(1.0 / 30.0);

        // Effect runs and reports are counted apart, because a client differs from a host in the
        // first but not in the second.
        EXPECT_EQ(executed.m_Executed.size(), c.executions);
        ASSERT_EQ(game.reporter.m_Reports.size(), c.reports);
        if (c.reports != 0)
        {
            EXPECT_EQ(game.reporter.m_Reports[0].triggerId, trigger.m_Id);
            EXPECT_EQ(game.reporter.m_Reports[0].target, game.world.GetObjectAt(0));
            EXPECT_EQ(game.reporter.m_Reports[0].variables, std::vector<SVariable*>{&score});
        }
        // The trigger's own state moves on alike in all three cases, even on a client that ran no
        // effect; otherwise a client would fire it again the next round.
        EXPECT_EQ(trigger.m_NetworkWait, CTrigger::kNetworkWait);
        EXPECT_TRUE(trigger.m_Spent);
    }
}

TEST_F(TriggerPlayTest, ReadingAVariableThatANetworkedTriggerWritesMakesATriggerNetworked)
{
    SVariable counter;
    SVariable stale;
    // The variable starts out marked although no networked trigger writes it, to show that the
    // update clears old marks before it sets new ones.
    stale.m_Networked = true;
    m_Game.world.m_Variables = {&counter, &stale};
    // The reader comes first in the list, so it is marked only by a later pass.
    CTrigger& reader = AddTrigger(0);
    AddCondition(reader, 10, {}).m_ReadsVariable = &counter;
    CTrigger& plain = AddTrigger(0);
    CTrigger& writer = AddTrigger(0);
    // The chain runs from one effect to another trigger: this effect makes the writer networked,
    // so the variable its other effect writes becomes networked, and so does the trigger that
    // reads that variable. The plain trigger has no link to it and stays as it is.
    EffectOf(2).m_NeedsNetworking = true;
    auto write = std::make_unique<FakeEffect>(28, std::vector<uint32_t>{});
    write->m_Writes = &counter;
    writer.AddEffect(std::move(write));

    m_Game.set.UpdateNetworking();
    EXPECT_TRUE(writer.m_Networked);
    EXPECT_TRUE(reader.m_Networked);
    EXPECT_FALSE(plain.m_Networked);
    EXPECT_TRUE(counter.m_Networked);
    EXPECT_FALSE(stale.m_Networked);
}

TEST_F(TriggerPlayTest, AFiringReportCarriesEveryReportedVariable)
{
    // The message's header counts variables in 7 bits; the trigger itself keeps its whole list.
    std::vector<SVariable> variables(130);
    CTrigger& trigger = AddTrigger(0);
    EffectOf(0).m_NeedsNetworking = true;
    for (SVariable& variable : variables)
    {
        // The vector has its full size from the start and doesn't grow, so the stored addresses
        // stay valid.
        EffectOf(0).m_Reports.push_back(&variable);
    }
    m_Game.set.Prepare();
    m_Game.set.UpdateNetworking();
    Rounds(1);
    ASSERT_EQ(m_Game.reporter.m_Reports.size(), 1u);
    // 7 bits count up to 127, so 130 variables are more than one such header can name. Neither the
    // report nor the trigger's own list may be cut to that number.
    EXPECT_EQ(m_Game.reporter.m_Reports[0].variables.size(), 130u);
    EXPECT_EQ(trigger.m_ReportedVariables.size(), 130u);
}

TEST_F(TriggerPlayTest, ARetiredTriggerLeavesPlay)
{
    CTrigger& retired = AddTrigger(0, true);
    CTrigger& playing = AddTrigger(0, true);
    m_Game.set.Prepare();
    // Deactivating marks the trigger as spent and takes it out of play, even though it is
    // preserved and would otherwise fire every round.
    m_Game.set.Deactivate(&retired);
    CTrigger stranger(m_Game.set.GetContext());
    // A trigger the set isn't playing must not be marked as spent, and null is accepted without
    // effect.
    m_Game.set.Deactivate(&stranger);
    m_Game.set.Deactivate(nullptr);
    Rounds(2);
    EXPECT_TRUE(retired.m_Spent);
    EXPECT_FALSE(stranger.m_Spent);
    EXPECT_TRUE(Targets(0).empty());
    EXPECT_EQ(Targets(1).size(), 2u);
    EXPECT_TRUE(m_Game.set.IsActive(&playing));
}

TEST(TriggerParts, PartsAreInsertedAndTakenOutWithoutBeingDeleted)
{
    FakeTriggerGame game;
    CTrigger& trigger = *game.set.CreateTrigger();
    auto first = std::make_unique<FakeCondition>(1, std::vector<uint32_t>{});
    auto second = std::make_unique<FakeCondition>(2, std::vector<uint32_t>{});
    auto inserted = std::make_unique<FakeCondition>(3, std::vector<uint32_t>{});
    // The address is kept because the test finds the condition again by identity, after ownership
    // has moved to the trigger and back.
    const ICondition* const middle = inserted.get();
    trigger.AddCondition(std::move(first));
    trigger.AddCondition(std::move(second));
    // Position 1 puts it between the two others, which pushes type 2 on to position 2.
    trigger.InsertCondition(1, std::move(inserted));
    ASSERT_EQ(trigger.GetConditionCount(), 3u);
    EXPECT_EQ(&trigger.GetCondition(1), middle);
    EXPECT_EQ(trigger.GetCondition(2).GetType(), 2u);

    // The caller now owns the condition, so it is still alive when its address is passed a second
    // time. The trigger no longer has it and returns null.
    const std::unique_ptr<ICondition> taken = trigger.RemoveCondition(middle);
    EXPECT_EQ(taken.get(), middle);
    EXPECT_EQ(trigger.RemoveCondition(middle), nullptr);
    EXPECT_EQ(trigger.GetConditionCount(), 2u);

    auto effect = std::make_unique<FakeEffect>(29, std::vector<uint32_t>{});
    const IEffect* const added = effect.get();
    // The list is empty, so position 5 lies past its end; the effect is added at the end, here
    // position 0, and not refused.
    trigger.InsertEffect(5, std::move(effect));
    EXPECT_EQ(&trigger.GetEffect(0), added);
    // The returned owner is a temporary, so the effect is deleted at the end of this statement and
    // its pointer must not be used after it.
    EXPECT_EQ(trigger.RemoveEffect(added).get(), added);
    EXPECT_EQ(trigger.GetEffectCount(), 0u);
    trigger.DeleteConditions();
    EXPECT_EQ(trigger.GetConditionCount(), 0u);
}

TEST(TriggerSetEditing, ClearingReferencesUnsetsTheOptionsAndUndoesStepByStep)
{
    // Counts the refreshes, so the test can see how often undoing and redoing tell the editor
    // about a change.
    struct Panel : ITriggerPanel
    {
        void RefreshPanel() override { ++refreshes; }
        int refreshes = 0;
    } panel;
    FakeTriggerGame game;
    game.set.SetEditorPanel(&panel);
    CTrigger& trigger = *game.set.CreateTrigger();
    auto condition = std::make_unique<FakeCondition>(17, std::vector<uint32_t>{kOptionObject, kOptionRegion});
    FakeCondition& inRegion = *condition;
    // Region 3 is the one to be cleared. The other condition uses region 4, and the effect has the
    // number 3 twice, once as a region and once as a timer, so matching by number alone would
    // clear too much.
    inRegion.SetAll(kCurrentObjectId).GetOption(1).m_Id = 3;
    trigger.AddCondition(std::move(condition));
    auto other = std::make_unique<FakeCondition>(17, std::vector<uint32_t>{kOptionObject, kOptionRegion});
    other->SetAll().GetOption(1).m_Id = 4;
    trigger.AddCondition(std::move(other));
    auto effect =
        std::make_unique<FakeEffect>(17, std::vector<uint32_t>{kOptionObject, kOptionRegion, kOptionTimer});
    FakeEffect& move = *effect;
    move.SetAll().GetOption(1).m_Id = 3;
    move.GetOption(2).m_Id = 3;
    trigger.AddEffect(std::move(effect));

    CEditorAction action;
    game.set.ClearOptionReferences(action, kOptionRegion, 3);
    // One step for the first condition and one for the effect. The id is kept and just the set
    // mark is dropped, which is why the option still reads 3 and why undoing can bring it back. A
    // cleared option also makes the trigger incomplete.
    ASSERT_EQ(action.GetSubActionCount(), 2u);
    EXPECT_FALSE(inRegion.GetOption(1).m_Set);
    EXPECT_EQ(inRegion.GetOption(1).m_Id, 3u);
    EXPECT_FALSE(move.GetOption(1).m_Set);
    EXPECT_TRUE(move.GetOption(2).m_Set);
    EXPECT_TRUE(trigger.GetCondition(1).GetOption(1).m_Set);
    EXPECT_FALSE(trigger.IsComplete());

    action.Undo();
    EXPECT_TRUE(inRegion.GetOption(1).m_Set);
    EXPECT_TRUE(move.GetOption(1).m_Set);
    // Each of the two steps refreshes the panel once when undone and once more when redone, giving
    // 2 and then 4.
    EXPECT_EQ(panel.refreshes, 2);
    action.Redo();
    EXPECT_FALSE(inRegion.GetOption(1).m_Set);
    EXPECT_FALSE(move.GetOption(1).m_Set);
    EXPECT_EQ(panel.refreshes, 4);
}

// The colour codes grey the brackets and leave the word between them white.
TEST(TriggerSetEditing, AnIncompleteTriggersLabelNamesItGreyed)
{
    FakeTriggerGame game;
    CTrigger& trigger = *game.set.CreateTrigger();
    trigger.m_Name = "T";
    EXPECT_EQ(FormatIncompleteTriggerLabel(trigger), "T <0xFFAAAAAA>(<0xFFFFFFFF>Incomplete<0xFFAAAAAA>)");
    trigger.m_Name = std::string(200, 'x');
    // The label is limited to 127 characters, so a name of 200 fills it completely and the marking
    // behind it is cut off as well.
    EXPECT_EQ(FormatIncompleteTriggerLabel(trigger), std::string(127, 'x'));
}

} // namespace
