/*
 * Checks how the script name given to an object creates, keeps or deletes the CEnemy that pilots
 * it, and what that pilot takes from the object. The first test feeds a fresh object a table of
 * names and compares the pilot's address before and after each one, so the order of the steps in a
 * sequence matters. The others follow one pilot through two scripts at two places, and copy an
 * object without a pilot over one that has it.
 */
#include "Enemy/Enemy.h"
#include "GameObject/MatterObject.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct SScriptStep
{
    std::string m_Name;
    // What the object answers afterwards, and whether the pilot is the one the step before left.
    std::string m_Answer;
    bool m_HasPilot;
    bool m_SamePilot;
};

struct SScriptSequence
{
    const char* m_What;
    std::vector<SScriptStep> m_Steps;
};

TEST(AIScriptTest, TheScriptNameMakesKeepsOrDeletesThePilot)
{
    // "Invalid" is the name that stands for no script, matched exactly: both "invalid" and the
    // empty string make a pilot.
    const std::vector<SScriptSequence> sequences = {
        {"no script on an object without a pilot", {{"Invalid", "Invalid", false, true}}},
        {"a name", {{"Wander", "Wander", true, false}}},
        {"another name keeps the pilot",
         {{"Wander", "Wander", true, false}, {"Guard", "Guard", true, true}, {"Guard", "Guard", true, true}}},
        {"no script deletes the pilot",
         {{"Wander", "Wander", true, false}, {"Invalid", "Invalid", false, false}}},
        {"a pilot again after none",
         {{"Wander", "Wander", true, false},
          {"Invalid", "Invalid", false, false},
          {"Guard", "Guard", true, false}}},
        {"an empty name is a pilot that runs no script", {{"", "", true, false}}},
        {"the name is told apart by its case", {{"invalid", "invalid", true, false}}},
    };
    for (const SScriptSequence& sequence : sequences)
    {
        SCOPED_TRACE(sequence.m_What);
        const auto object = MakeTestObject();
        EXPECT_EQ(object->GetAIScriptName(), "Invalid");
        // Null on a new object, which is why the first sequence expects "the same pilot" while
        // having none: null equals null.
        const CEnemy* previous = object->GetAIController();
        for (const SScriptStep& step : sequence.m_Steps)
        {
            object->SetAIScript(step.m_Name);
            const CEnemy* const pilot = object->GetAIController();
            EXPECT_EQ(object->GetAIScriptName(), step.m_Answer) << step.m_Name;
            EXPECT_EQ(pilot != nullptr, step.m_HasPilot) << step.m_Name;
            EXPECT_EQ(pilot == previous, step.m_SamePilot) << step.m_Name;
            if (pilot != nullptr)
            {
                EXPECT_EQ(pilot->GetControlledObject(), object.get()) << step.m_Name;
                EXPECT_EQ(pilot->GetFunctionName(), step.m_Name);
            }
            previous = pilot;
        }
    }
}

TEST(AIScriptTest, EachNewScriptStartsThePathsFromWhereTheObjectIsThenTowardTheOrigin)
{
    const auto object = MakeTestObject({4, -3, 0});
    object->SetOrientation(0.5f, true);
    object->SetAIScript("Wander");
    // The reference stays usable after the second SetAIScript below because a change from one name
    // to another keeps the pilot.
    const CEnemy& pilot = *object->GetAIController();
    EXPECT_FLOAT_EQ(pilot.GetOriginLocation().x, 4);
    EXPECT_FLOAT_EQ(pilot.GetMovementOrigin().y, -3);
    EXPECT_FLOAT_EQ(pilot.GetOriginDirection(), 0.5f);
    EXPECT_FLOAT_EQ(pilot.GetTargetLocation().x, 0);
    EXPECT_FLOAT_EQ(pilot.GetMovementTarget().y, 0);

    // Moving and turning before the second script separates what is taken again (10, 2, 1.25) from
    // what stays from the first (4, 0.5).
    object->SetPosition(10, 2, 0, true);
    object->SetOrientation(1.25f, true);
    object->SetAIScript("Guard");
    EXPECT_FLOAT_EQ(pilot.GetOriginLocation().x, 10);
    EXPECT_FLOAT_EQ(pilot.GetMovementOrigin().y, 2);
    EXPECT_FLOAT_EQ(pilot.GetOriginDirection(), 1.25f);
    EXPECT_FLOAT_EQ(pilot.GetMovementTarget().x, 0);
    // What the pilot took from the object when it was made stays.
    EXPECT_FLOAT_EQ(pilot.GetPointTarget().x, 4);
    EXPECT_FLOAT_EQ(pilot.GetHomeAngle(), 0.5f);
}

TEST(AIScriptTest, ACopyOfAnObjectWithoutAPilotLosesItsOwn)
{
    const auto source = MakeTestObject();
    const auto target = MakeTestObject();
    // The target needs a pilot of its own first, or the null check after the copy would prove
    // nothing.
    target->SetAIScript("Guard");
    target->CopyFrom(*source);
    EXPECT_EQ(target->GetAIController(), nullptr);
    EXPECT_EQ(target->GetAIScriptName(), "Invalid");
}

} // namespace
