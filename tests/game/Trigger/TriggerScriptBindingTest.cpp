// Scripts reach triggers and trigger sets through their script classes "CTrigger" and "CTriggerSet".

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerSet.h"

#include "FakeTriggerGame.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Triggers 1 and 3 stand at positions 0 and 1, so a test can tell an id from a position. The
// script state is declared last and so is destroyed first, while the triggers its globals stand
// for still exist.
class TriggerScriptBindingTest : public testing::Test
{
protected:
    TriggerScriptBindingTest()
    {
        // Leaving id 2 out gives the lookups a missing id below the highest one and gives
        // AddTrigger a gap to fill.
        for (const int32_t id : {1, 3})
        {
            auto trigger = std::make_unique<CTrigger>(m_Game.set.GetContext());
            trigger->m_Id = id;
            trigger->m_Name = id == 3 ? "Music" : "Intro";
            m_Game.set.InsertTrigger(std::move(trigger));
        }
        // The unique pointers were moved into the set, so the raw pointers are fetched back by id;
        // the set stays the owner.
        m_First = m_Game.set.FindTrigger(1);
        m_Other = m_Game.set.FindTrigger(3);
        // The two conditions differ in type, 1 and 2, so a test can tell which one is left after a
        // removal.
        m_First->AddCondition(std::make_unique<FakeCondition>(1, std::vector<uint32_t>{}));
        m_First->AddCondition(std::make_unique<FakeCondition>(2, std::vector<uint32_t>{}));
        m_Other->AddCondition(std::make_unique<FakeCondition>(1, std::vector<uint32_t>{}));
        m_First->AddEffect(std::make_unique<FakeEffect>(29, std::vector<uint32_t>{}));
        SetGlobal("t", *m_First);
        SetGlobal("other", *m_Other);
        SetGlobal("set", m_Game.set);
        // The globals hold the parts' own script objects. Tests compare them by rawequal with what
        // the bindings return, which needs one script object per native object and state.
        SetGlobal("c0", m_First->GetCondition(0));
        SetGlobal("c1", m_First->GetCondition(1));
        SetGlobal("foreign", m_Other->GetCondition(0));
    }

    // Push leaves one value on the Lua stack and lua_setglobal pops it, so the stack is as high
    // afterwards as before.
    void SetGlobal(const char* name, Corvath::LuaObject& object)
    {
        object.Push(State());
        lua_setglobal(State(), name);
    }

    lua_State* State() const { return m_Scripts.GetState(); }
    // The result is the error text, and an empty string means the chunk ran through. Tests
    // therefore assert on "" before they read any global the chunk sets.
    std::string Run(const char* chunk) { return RunScript(State(), chunk); }
    std::string Global(const char* name) { return GlobalText(State(), name); }

    FakeTriggerGame m_Game;
    CTrigger* m_First = nullptr;
    CTrigger* m_Other = nullptr;
    CScriptPartState m_Scripts;
};

TEST_F(TriggerScriptBindingTest, GetConditionGivesTheConditionAtTheIndexOrNothing)
{
    // Script indices count from 0 here, so with two conditions index 2 is the first one past the
    // end. 1e300 and the NaN of 0/0 fit no integer index, and they must give nil too, not an error
    // or some converted index.
    ASSERT_EQ(Run("first = rawequal(t:GetCondition(0), c0)\n"
                  "second = rawequal(t:GetCondition(1), c1)\n"
                  "beyond = t:GetCondition(2)\n"
                  "below = t:GetCondition(-1)\n"
                  "huge = t:GetCondition(1e300)\n"
                  "nan = t:GetCondition(0/0)\n"
                  "effect = t:GetEffect(0) ~= nil"),
              "");
    EXPECT_EQ(Global("first"), "true");
    EXPECT_EQ(Global("second"), "true");
    // A global that was never assigned would read as nil as well; the empty error text asserted
    // above is what shows that these calls really ran.
    for (const char* const nothing : {"beyond", "below", "huge", "nan"})
    {
        SCOPED_TRACE(nothing);
        EXPECT_EQ(Global(nothing), "nil");
    }
    EXPECT_EQ(Global("effect"), "true");
}

TEST_F(TriggerScriptBindingTest, ConditionsIteratesFromOneInOrder)
{
    // The loop index starts at 1, as is usual in Lua, although GetCondition starts at 0. The
    // letter shows which object came with the index: c0 with 1 and c1 with 2 give "1a 2b ". The
    // single effect adds its index 1 to the sum.
    ASSERT_EQ(Run("seen = ''\n"
                  "for i, c in t:Conditions() do\n"
                  "  seen = seen .. i .. (rawequal(c, c0) and 'a' or rawequal(c, c1) and 'b' or '?') .. ' '\n"
                  "end\n"
                  "effects = 0\n"
                  "for i, e in t:Effects() do effects = effects + i end"),
              "");
    EXPECT_EQ(Global("seen"), "1a 2b ");
    EXPECT_EQ(Global("effects"), "1");
}

TEST_F(TriggerScriptBindingTest, RemoveConditionTakesOnlyItsOwnTriggersCondition)
{
    // The argument is a real condition, but it belongs to the other trigger. The call reports
    // false without an error, and both lists keep their length.
    ASSERT_EQ(Run("foreign_removed = t:RemoveCondition(foreign)"), "");
    EXPECT_EQ(Global("foreign_removed"), "false");
    EXPECT_EQ(m_First->GetConditionCount(), 2u);
    EXPECT_EQ(m_Other->GetConditionCount(), 1u);

    // The refused calls come first, so they are judged against the full list of two. Removing
    // index 0 last then moves c1 down to index 0.
    ASSERT_EQ(Run("beyond = t:RemoveCondition(2)\n"
                  "nan = t:RemoveCondition(0/0)\n"
                  "by_index = t:RemoveCondition(0)"),
              "");
    EXPECT_EQ(Global("beyond"), "false");
    EXPECT_EQ(Global("nan"), "false");
    EXPECT_EQ(Global("by_index"), "true");
    ASSERT_EQ(m_First->GetConditionCount(), 1u);
    // Type 2 is the second condition, so the index form removed the first one and not the last.
    EXPECT_EQ(m_First->GetCondition(0).GetType(), 2u);
    // The deleted condition's script object is dead: a call through it is a script error.
    EXPECT_NE(Run("c0:GetString()").find("NULL reference"), std::string::npos);
    // The same method takes the condition's object in place of an index. RemoveEffect likewise
    // accepts what GetEffect has just returned.
    ASSERT_EQ(Run("by_object = t:RemoveCondition(c1)\n"
                  "effect = t:RemoveEffect(t:GetEffect(0))"),
              "");
    EXPECT_EQ(Global("by_object"), "true");
    EXPECT_EQ(Global("effect"), "true");
    EXPECT_EQ(m_First->GetConditionCount(), 0u);
    EXPECT_EQ(m_First->GetEffectCount(), 0u);
}

TEST_F(TriggerScriptBindingTest, GetTriggerFindsByIdWhereverItStandsAndByExactName)
{
    // Id 3 stands at position 1, so a lookup by position would miss it. The text '3' is taken as
    // an id, other text as a name whose case must match. Id 2 is free, and 1e300 and infinity are
    // beyond any id, so these give nil.
    ASSERT_EQ(Run("by_number = rawequal(set:GetTrigger(3), other)\n"
                  "by_text = rawequal(set:GetTrigger('3'), other)\n"
                  "by_name = rawequal(set:GetTrigger('Music'), other)\n"
                  "by_case = set:GetTrigger('music')\n"
                  "missing = set:GetTrigger(2)\n"
                  "huge = set:GetTrigger(1e300)\n"
                  "inf = set:GetTrigger(1/0)"),
              "");
    EXPECT_EQ(Global("by_number"), "true");
    EXPECT_EQ(Global("by_text"), "true");
    EXPECT_EQ(Global("by_name"), "true");
    for (const char* const nothing : {"by_case", "missing", "huge", "inf"})
    {
        SCOPED_TRACE(nothing);
        EXPECT_EQ(Global(nothing), "nil");
    }
}

TEST_F(TriggerScriptBindingTest, AddTriggerTakesTheLowestFreeIdAndIsListedOnce)
{
    // Ids 1 and 3 are taken, so the new trigger gets 2. Walking the list and counting matches by
    // identity shows that it was inserted exactly once.
    ASSERT_EQ(Run("added = set:AddTrigger()\n"
                  "id = added:ID()\n"
                  "name = added:Name()\n"
                  "count = 0\n"
                  "for i, trigger in set:Triggers() do\n"
                  "  if rawequal(trigger, added) then count = count + 1 end\n"
                  "end"),
              "");
    EXPECT_EQ(Global("id"), "2");
    EXPECT_EQ(Global("name"), "Lua created trigger");
    EXPECT_EQ(Global("count"), "1");
    ASSERT_EQ(m_Game.set.GetTriggerCount(), 3u);
    // This GetTrigger goes by position, unlike the script method of the same name: the new trigger
    // stands between 1 and 3, not at the end.
    EXPECT_EQ(m_Game.set.GetTrigger(1)->m_Id, 2);
}

TEST_F(TriggerScriptBindingTest, AddTriggerGivesNothingOnAFullSet)
{
    // The fixture already put two triggers in, so the loop goes by the count and not by a fixed
    // number of calls. The assertion ends the test if creation fails early, which would otherwise
    // loop forever.
    while (m_Game.set.GetTriggerCount() < CTriggerSet::kMaxTriggers)
    {
        ASSERT_NE(m_Game.set.CreateTrigger(), nullptr);
    }
    ASSERT_EQ(Run("added = set:AddTrigger()"), "");
    EXPECT_EQ(Global("added"), "nil");
    EXPECT_EQ(m_Game.set.GetTriggerCount(), CTriggerSet::kMaxTriggers);
}

TEST_F(TriggerScriptBindingTest, RemoveTriggerTakesItOutButKeepsItAlive)
{
    // The last line uses the trigger after its removal: its script object must still reach a
    // living trigger. The second removal finds it no longer listed and returns false.
    ASSERT_EQ(Run("removed = set:RemoveTrigger(other)\n"
                  "again = set:RemoveTrigger(other)\n"
                  "name = other:Name()"),
              "");
    EXPECT_EQ(Global("removed"), "true");
    EXPECT_EQ(Global("again"), "false");
    EXPECT_EQ(Global("name"), "Music");
    EXPECT_EQ(m_Game.set.FindTrigger(3), nullptr);
}

TEST_F(TriggerScriptBindingTest, FlagsAndTargetForcesAreReadAndSet)
{
    // Each accessor returns the value in force after the call, and without an argument it just
    // reads. 0x81 is 128 + 1, hence "129" below. A NaN mask is ignored, so the next reading is
    // still 129.
    ASSERT_EQ(Run("enabled = t:Enabled(false)\n"
                  "still = t:Enabled()\n"
                  "preserved = t:Preserved(true)\n"
                  "forces = t:TargetForce(0x81)\n"
                  "unchanged = t:TargetForce(0/0)\n"
                  "id = t:ID()"),
              "");
    EXPECT_EQ(Global("enabled"), "false");
    EXPECT_EQ(Global("still"), "false");
    EXPECT_EQ(Global("preserved"), "true");
    EXPECT_EQ(Global("forces"), "129");
    EXPECT_EQ(Global("unchanged"), "129");
    EXPECT_EQ(Global("id"), "1");
    // The native fields are checked as well, since accessors that merely echoed their argument
    // would satisfy the script side.
    EXPECT_FALSE(m_First->m_Enabled);
    EXPECT_TRUE(m_First->m_Preserved);
    EXPECT_EQ(m_First->m_TargetForces, 0x81u);
}

// One chunk that calls a method on a wrong object, with the qualified method name that the error
// must contain.
struct NullReferenceCase
{
    const char* call;
    const char* method;
};

TEST_F(TriggerScriptBindingTest, AMethodOnSomethingElseIsANullReferenceError)
{
    // The dot form passes the first argument as the object itself, so t.GetCondition(set, 0) calls
    // a trigger's method on a set. The cases cover an object of another class, a plain table, a
    // number and no argument at all.
    const NullReferenceCase cases[] = {
        {"t.GetCondition(set, 0)", "CTrigger::GetCondition"},
        {"t.RemoveCondition(c0, 0)", "CTrigger::RemoveCondition"},
        {"t.Enabled({})", "CTrigger::Enabled"},
        {"t.TargetForce(1)", "CTrigger::TargetForce"},
        {"set.GetTrigger(t, 1)", "CTriggerSet::GetTrigger"},
        {"set.AddTrigger()", "CTriggerSet::AddTrigger"},
    };
    for (const NullReferenceCase& c : cases)
    {
        SCOPED_TRACE(c.call);
        const std::string error = Run(c.call);
        // The message is matched in two pieces because the text between "(@" and ")" is left open
        // here.
        EXPECT_NE(error.find(std::string("Failed to call ") + c.method + " (@"), std::string::npos) << error;
        EXPECT_NE(error.find(") - NULL reference!"), std::string::npos) << error;
    }
}

} // namespace
