// What a script removes while the set's round runs is taken out when the round ends: the round walks those
// lists and may be running the very condition that removes itself.

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerSet.h"

#include "FakeTriggerGame.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The trigger is preserved, so firing once doesn't end its play and later rounds still run it. Two
// conditions make it visible whether the list shrank during the round or after it.
class TriggerScriptRemovalTest : public testing::Test
{
protected:
    // Prepare comes last, so that the trigger enters play with all its parts. The raw pointer to
    // the first condition is taken before ownership moves to the trigger, and it dangles once a
    // script has had that condition deleted.
    TriggerScriptRemovalTest()
    {
        m_Trigger = m_Game.set.CreateTrigger();
        m_Trigger->m_Preserved = true;
        auto condition = std::make_unique<FakeCondition>(1, std::vector<uint32_t>{});
        m_Condition = condition.get();
        m_Trigger->AddCondition(std::move(condition));
        m_Trigger->AddCondition(std::make_unique<FakeCondition>(1, std::vector<uint32_t>{}));
        m_Trigger->AddEffect(std::make_unique<FakeEffect>(29, std::vector<uint32_t>{}));
        m_Trigger->Push(State());
        lua_setglobal(State(), "t");
        m_Game.set.Push(State());
        lua_setglobal(State(), "set");
        m_Game.set.Prepare();
    }

    // The first condition runs the script when checked, once, and reports what it sees afterwards.
    void RemoveInCheck(const char* script)
    {
        // Returning true lets the round go on to the next condition and the firing. The flag is
        // set before the script runs, so a later round doesn't run it again. The count is read
        // right after the script, while the round is still walking the list.
        m_Condition->m_Holds = [this, script](IGameObject*)
        {
            if (m_Ran)
            {
                return true;
            }
            m_Ran = true;
            m_Error = RunScript(State(), script);
            m_CountsInRound = m_Trigger->GetConditionCount();
            return true;
        };
    }

    // The one state shared by the globals set in the constructor and the scripts run inside
    // callbacks.
    lua_State* State() const { return m_Scripts.GetState(); }

    FakeTriggerGame m_Game;
    CScriptPartState m_Scripts;
    CTrigger* m_Trigger = nullptr;
    FakeCondition* m_Condition = nullptr;
    bool m_Ran = false;
    std::string m_Error;
    size_t m_CountsInRound = 0;
};

TEST_F(TriggerScriptRemovalTest, AConditionRemovingItselfIsDeletedWhenTheRoundEnds)
{
    // Index 0 still names the condition already marked for removal, so the second call returns
    // false instead of taking the next one. The list keeps its length of 2 until Tick returns, and
    // then one condition and no effect are left.
    RemoveInCheck("first = t:RemoveCondition(0)\n"
                  "again = t:RemoveCondition(0)\n"
                  "effect = t:RemoveEffect(0)");
    m_Game.set.Tick(0.1);
    ASSERT_EQ(m_Error, "");
    EXPECT_EQ(m_CountsInRound, 2u);
    EXPECT_EQ(GlobalText(State(), "first"), "true");
    EXPECT_EQ(GlobalText(State(), "again"), "false");
    EXPECT_EQ(GlobalText(State(), "effect"), "true");
    EXPECT_EQ(m_Trigger->GetConditionCount(), 1u);
    EXPECT_EQ(m_Trigger->GetEffectCount(), 0u);
    // The next round plays what is left.
    m_Game.set.Tick(0.1);
    EXPECT_EQ(m_Trigger->GetConditionCount(), 1u);
}

TEST_F(TriggerScriptRemovalTest, ATriggerRemovedInARoundLeavesTheListWhenItEndsAndStaysAlive)
{
    // The trigger stays in the list for the rest of the round, yet a second removal already
    // reports false. Afterwards the set is empty and the trigger is out of play.
    RemoveInCheck("removed = set:RemoveTrigger(t)\n"
                  "again = set:RemoveTrigger(t)");
    m_Game.set.Tick(0.1);
    ASSERT_EQ(m_Error, "");
    EXPECT_EQ(GlobalText(State(), "removed"), "true");
    EXPECT_EQ(GlobalText(State(), "again"), "false");
    EXPECT_EQ(m_Game.set.GetTriggerCount(), 0u);
    EXPECT_FALSE(m_Game.set.IsActive(m_Trigger));
    // It fired in the round it was removed in, and the script may still use it.
    ASSERT_EQ(RunScript(State(), "id = t:ID()"), "");
    EXPECT_EQ(GlobalText(State(), "id"), "1");
    // A round over the now empty set must run through.
    m_Game.set.Tick(0.1);
}

TEST_F(TriggerScriptRemovalTest, WhatAScriptRemovesOrAddsWhilePlayIsPreparedWaitsForItsEnd)
{
    // Preparing walks the lists too, so it delays changes as a round does. The constructor has
    // already prepared once; the callback is set afterwards and so runs in the second call.
    m_Condition->m_OnPrepare = [this]
    {
        m_Error = RunScript(State(), "removed = t:RemoveCondition(0)\n"
                                     "left = set:RemoveTrigger(t)\n"
                                     "added = set:AddTrigger()");
        m_CountsInRound = m_Trigger->GetConditionCount();
    };
    m_Game.set.Prepare();
    ASSERT_EQ(m_Error, "");
    EXPECT_EQ(m_CountsInRound, 2u);
    EXPECT_EQ(GlobalText(State(), "removed"), "true");
    EXPECT_EQ(GlobalText(State(), "left"), "true");
    EXPECT_EQ(m_Trigger->GetConditionCount(), 1u);
    // One trigger left and one joined, so a count of 1 alone would prove little; the name shows
    // that it is the new one.
    ASSERT_EQ(m_Game.set.GetTriggerCount(), 1u);
    EXPECT_EQ(m_Game.set.GetTrigger(0)->m_Name, "Lua created trigger");
    EXPECT_FALSE(m_Game.set.IsActive(m_Trigger));
}

TEST_F(TriggerScriptRemovalTest, OutsideARoundARemovalIsImmediate)
{
    // No round or preparation is running, so the count falls from 2 to 1 within the call.
    ASSERT_EQ(RunScript(State(), "removed = t:RemoveCondition(0)"), "");
    EXPECT_EQ(GlobalText(State(), "removed"), "true");
    EXPECT_EQ(m_Trigger->GetConditionCount(), 1u);
}

} // namespace
