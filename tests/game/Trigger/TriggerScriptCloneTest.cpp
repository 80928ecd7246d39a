// Scripts clone conditions and effects: a clone holds its own reference on the object its source resolved
// and lives while the script holds it, or until its source goes.

#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"

#include "Core/Game.h"

#include "SandboxState.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using GameTesting::CTestGame;
using GameTesting::SGameFixture;

// The object and the option of each part share this id, which is how Prepare finds the object.
constexpr uint32_t kObjectId = 7;

// Alive (206) and Kill (14) each have one Object option.
std::unique_ptr<Corvath::LuaObject> MakePart(bool effect, CGame& game)
{
    // The option is filled in before Prepare, because that call looks up the object and takes the
    // reference the tests count. The object must therefore already be in the game when this
    // function runs.
    if (effect)
    {
        std::unique_ptr<IEffect> kill(CreateEffect(14, &game));
        kill->GetOption(0).m_Set = true;
        kill->GetOption(0).m_Id = kObjectId;
        kill->Prepare();
        return kill;
    }
    std::unique_ptr<ICondition> alive(CreateCondition(206, &game));
    alive->GetOption(0).m_Set = true;
    alive->GetOption(0).m_Id = kObjectId;
    alive->Prepare();
    return alive;
}

// A part is tried as an effect first and is otherwise taken to be a condition. That second cast is
// used unchecked, so pass nothing but these two kinds.
std::string Description(Corvath::LuaObject& part)
{
    if (const auto* const effect = Corvath::Downcast<IEffect>(&part))
    {
        return effect->GetString();
    }
    return Corvath::Downcast<ICondition>(&part)->GetString();
}

// lua_tostring gives null for booleans and nil, which is why the scripts wrap such values in
// tostring first. The text is copied before the pop, since Lua may free it once the value has left
// the stack.
std::string GlobalText(SandboxState& sandbox, const char* name)
{
    lua_getglobal(sandbox.get(), name);
    const char* const text = lua_tostring(sandbox.get(), -1);
    std::string result = text != nullptr ? text : "(not a text)";
    lua_pop(sandbox.get(), 1);
    return result;
}

// Each test runs for a condition (false) and for an effect (true), with the same expectations on
// the reference count of the object.
class TriggerScriptCloneTest : public testing::TestWithParam<bool>
{
protected:
    // The order fixes what the two counts mean. m_Unheld is read once the game has the object but
    // no part does, and m_Prepared after the part has resolved it. EXPECT is used because a fatal
    // assertion can't be used in a constructor.
    TriggerScriptCloneTest() : m_Game(m_Fixture.Setup()), m_Object(new CTestMatterObject())
    {
        m_Object->SetID(kObjectId);
        EXPECT_TRUE(m_Game.AddObject(m_Object.get()));
        m_Unheld = m_Object->RefCount();
        m_Part = MakePart(GetParam(), m_Game);
        m_Prepared = m_Object->RefCount();
        m_Part->Push(m_Sandbox.get());
        m_Sandbox.SetGlobal("part");
    }

    // The class name that script errors show for the kind of part under test.
    const char* TypeName() const { return GetParam() ? "IEffect" : "ICondition"; }

    SGameFixture m_Fixture;
    CTestGame m_Game;
    const ObjectHolder<CTestMatterObject> m_Object;
    uint32_t m_Unheld = 0;
    uint32_t m_Prepared = 0;
    // The part is declared after the object and before the sandbox. Destruction runs backwards, so
    // the script state closes while the part still exists, and the part goes before the object.
    std::unique_ptr<Corvath::LuaObject> m_Part;
    SandboxState m_Sandbox;
};

TEST_P(TriggerScriptCloneTest, AClonePlaysItsSourcesPartAndHoldsItsOwnReference)
{
    // The difference of one is the part's own reference; the counts in the other tests build on
    // it.
    ASSERT_EQ(m_Prepared, m_Unheld + 1);
    const std::string description = Description(*m_Part);
    // The description is taken from the source beforehand and compared with the clone's text. The
    // id shows that the option's value was copied, and rawequal that the clone is a separate
    // script object.
    ASSERT_EQ(m_Sandbox.Run("clone = part:Clone()\n"
                            "same = tostring(rawequal(clone, part))\n"
                            "id = tostring(clone:GetOption(0).id)\n"
                            "text = clone:GetString()"),
              "");
    EXPECT_EQ(GlobalText(m_Sandbox, "same"), "false");
    EXPECT_EQ(GlobalText(m_Sandbox, "id"), std::to_string(kObjectId));
    EXPECT_EQ(GlobalText(m_Sandbox, "text"), description);
    // One reference belongs to the source and one to the clone, so the clone doesn't borrow the
    // one its source holds.
    EXPECT_EQ(m_Object->RefCount(), m_Prepared + 1);

    // The source's own script object is kept by its state however the script drops it: the source lives.
    ASSERT_EQ(m_Sandbox.Run("part = nil clone = nil collectgarbage('collect')"), "");
    // Only the clone's reference is gone. Had collection deleted the source as well, the count
    // would be back at m_Unheld.
    EXPECT_EQ(m_Object->RefCount(), m_Prepared);
    EXPECT_EQ(Description(*m_Part), description);
}

TEST_P(TriggerScriptCloneTest, ACloneIsDeletedOnceHoweverItsScriptObjectGoes)
{
    // One way for a clone's script object to end, run in a state of its own.
    struct SEndCase
    {
        const char* name;
        const char* script; // run after "clone = part:Clone()"
        bool closeState;
    };
    // In each case the count must come back to exactly m_Prepared: one more would be a clone left
    // behind, one less a clone that let go twice. The last case has two clones alive for a moment,
    // and both must go.
    const SEndCase cases[] = {
        {"collected", "clone = nil collectgarbage('collect')", false},
        // A script may call the collection handler itself, more than once, and be collected later.
        {"collected by hand",
         "local gc = getmetatable(clone).__gc gc(clone) gc(clone) clone = nil "
         "collectgarbage('collect')",
         false},
        {"state closed", "", true},
        {"clone of a clone collected",
         "local second = clone:Clone() clone = nil second = nil "
         "collectgarbage('collect')",
         false},
    };
    // The same source is pushed into a fresh state each time, while the fixture's own state keeps
    // its script object. Closing one state must leave the source alone.
    for (const SEndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SandboxState sandbox;
        m_Part->Push(sandbox.get());
        sandbox.SetGlobal("part");
        ASSERT_EQ(sandbox.Run("clone = part:Clone()"), "");
        ASSERT_EQ(m_Object->RefCount(), m_Prepared + 1);
        // The script is empty for the closing case, so there the clone is still held when the
        // state closes, and Close alone has to delete it.
        ASSERT_EQ(sandbox.Run(c.script), "");
        if (c.closeState)
        {
            sandbox.Close();
        }
        EXPECT_EQ(m_Object->RefCount(), m_Prepared);
    }
}

// The first clone is collected while the second is held. The second must work on its own, so the
// count ends at one above the source's: first's reference is gone and second's is kept.
TEST_P(TriggerScriptCloneTest, ACloneOfACloneOutlivesTheFirstClone)
{
    ASSERT_EQ(m_Sandbox.Run("local first = part:Clone() second = first:Clone() first = nil "
                            "collectgarbage('collect') text = second:GetString()"),
              "");
    EXPECT_EQ(GlobalText(m_Sandbox, "text"), Description(*m_Part));
    EXPECT_EQ(m_Object->RefCount(), m_Prepared + 1);
}

// Deleting the source also deletes the clones made from it, including the clone of a clone, even
// though the script still holds both. Three references go in one step, from m_Unheld + 3 to
// m_Unheld.
TEST_P(TriggerScriptCloneTest, AHeldCloneGoesWithItsSource)
{
    ASSERT_EQ(m_Sandbox.Run("clone = part:Clone() second = clone:Clone()"), "");
    ASSERT_EQ(m_Object->RefCount(), m_Prepared + 2);
    m_Part.reset();
    EXPECT_EQ(m_Object->RefCount(), m_Unheld);
    // The script variables still hold objects, but these no longer reach a part. Using one has to
    // end in a script error, not in an access to freed memory.
    for (const char* const script : {"clone:GetString()", "second:GetOption(0)"})
    {
        const std::string error = m_Sandbox.Run(script);
        EXPECT_NE(error.find(std::string("Failed to call ") + TypeName()), std::string::npos) << error;
        EXPECT_NE(error.find("NULL reference!"), std::string::npos) << error;
    }
    // The clones are already deleted, so collecting their script objects must not delete them
    // again.
    EXPECT_EQ(m_Sandbox.Run("clone = nil second = nil collectgarbage('collect')"), "");
}

// Bool() runs each test with false and then true; the function turns the value into a readable
// suffix for the test's name.
INSTANTIATE_TEST_SUITE_P(ConditionAndEffect, TriggerScriptCloneTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Effect" : "Condition"; });

// Parts of classes that give no clone.
class CConditionWithoutClone final : public ICondition
{
public:
    // A null result stands for "cannot be cloned", and the binding must turn it into a script
    // error instead of handing the script a nil.
    ICondition* Clone() const override { return nullptr; }
    bool Check(IGameObject* /*target*/) override { return false; }
    void Reset() override {}
};

class CEffectWithoutClone final : public IEffect
{
public:
    IEffect* Clone() const override { return nullptr; }
    void Execute(IGameObject* /*target*/) override {}
};

// Two different errors are told apart: a valid part whose Clone returns null is reported as
// unimplemented, while a number or text passed as the part fails before Clone is reached.
TEST(TriggerPartScript, CloningWhatGivesNoCloneOrIsNoPartIsAScriptError)
{
    CConditionWithoutClone condition;
    CEffectWithoutClone effect;
    struct SErrorCase
    {
        Corvath::LuaObject* part;
        const char* script;
        const char* error;
    };
    const SErrorCase cases[] = {
        {&condition, "part:Clone()", "ICondition::LuaClone unimplemented"},
        {&effect, "part:Clone()", "IEffect::LuaClone unimplemented"},
        {&condition, "part.Clone(5)", "Failed to call ICondition::Clone"},
        {&effect, "part.Clone('x')", "Failed to call IEffect::Clone"},
    };
    // The parts are locals declared outside the loop, so they outlive each sandbox that has their
    // script objects.
    for (const SErrorCase& c : cases)
    {
        SandboxState sandbox;
        c.part->Push(sandbox.get());
        sandbox.SetGlobal("part");
        EXPECT_NE(sandbox.Run(c.script).find(c.error), std::string::npos) << c.script;
    }
}

// With no argument the two classes differ: the effect's GetOption returns no value at all, while
// the condition's raises an error. The test holds this difference in place.
TEST(TriggerPartScript, AnEffectsOptionAskedForWithoutAnyArgumentIsNothing)
{
    const std::unique_ptr<IEffect> effect(CreateEffect(21, false, nullptr));
    const std::unique_ptr<ICondition> condition(CreateCondition(2, false, nullptr));
    SandboxState sandbox;
    effect->Push(sandbox.get());
    sandbox.SetGlobal("effect");
    condition->Push(sandbox.get());
    sandbox.SetGlobal("condition");
    // select('#', ...) counts the results, which tells no result from a nil result; both would
    // look the same once assigned to a variable. The method is taken from the metatable so it can
    // be called without an object.
    ASSERT_EQ(sandbox.Run("count = tostring(select('#', getmetatable(effect).GetOption()))"), "");
    EXPECT_EQ(GlobalText(sandbox, "count"), "0");
    EXPECT_NE(sandbox.Run("getmetatable(condition).GetOption()").find("Failed to call ICondition::GetOption"),
              std::string::npos);
}

} // namespace
