/*
 * Checks that Downcast reaches the requested class from either base of a ScriptedCondition, and
 * gives null for an unrelated class or a null pointer. The scripted objects are made with new and
 * go by Release, while the sandbox they were built on is still open.
 */
#include "Script/Downcastable.h"

#include "Beacon.h"
#include "SandboxState.h"
#include "ScriptedCondition.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::Downcast;

TEST(Downcast, AnswersTheOwnClassAndItsBasesOnly)
{
    SandboxState sandbox;
    bool destroyed = false;
    auto* const scripted = new ScriptedCondition(sandbox.get(), destroyed);
    Condition plain;

    EXPECT_EQ(Downcast<ScriptedCondition>(static_cast<Condition*>(scripted)), scripted);
    EXPECT_EQ(Downcast<Condition>(static_cast<Condition*>(scripted)), static_cast<Condition*>(scripted));
    // The static type would allow this cast; the object's own answer is what turns it down.
    EXPECT_EQ(Downcast<ScriptedCondition>(&plain), nullptr);
    EXPECT_EQ(Downcast<Beacon>(&plain), nullptr);
    EXPECT_EQ(Downcast<Condition>(nullptr), nullptr);
    scripted->Release();
}

TEST(Downcast, GivesTheRequestedPartOfAnObjectWithSeveralBases)
{
    // Glue gets the LuaObject part from a userdata; the condition part lies elsewhere in the object.
    SandboxState sandbox;
    bool destroyed = false;
    auto* const scripted = new ScriptedCondition(sandbox.get(), destroyed);
    scripted->PushSelf();

    Corvath::LuaObject* const object = Corvath::LuaToObject(sandbox.get(), -1);
    ASSERT_NE(object, nullptr);
    // The address has to shift from the LuaObject part to the condition part; reinterpreting the
    // pointer would not compare equal.
    EXPECT_EQ(Downcast<Condition>(object), static_cast<Condition*>(scripted));
    EXPECT_EQ(Downcast<ScriptedCondition>(object), scripted);
    scripted->Release();
}

} // namespace
