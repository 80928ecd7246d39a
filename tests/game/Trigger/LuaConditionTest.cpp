// Conditions and effects whose script tables implement them: the format and options "init" gives, the
// calls into the table, which fail safely, and their clones.

#include "Trigger/LuaCondition.h"
#include "Trigger/LuaEffect.h"
#include "Trigger/ScriptPartState.h"
#include "Trigger/ScriptPartTable.h"

#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The part constructors receive only the script state, so a table reaches them as the value the
// helpers leave on top of the Lua stack. GoogleTest builds a new fixture for each test, so globals
// a script sets, such as "runs" or "resets", start as nil every time.
class LuaConditionTest : public testing::Test
{
protected:
    // The condition of the table that the script text leaves in the global "part".
    std::unique_ptr<LuaCondition> Make(const std::string& table)
    {
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        // RunScript answers the error text, so an empty string means the table was built.
        EXPECT_EQ(RunScript(State(), "part = " + table), "");
        lua_getglobal(State(), "part");
        return std::make_unique<LuaCondition>(m_Scripts);
    }

    // Uses the same global "part" as Make, so a later call replaces what that name refers to.
    // Reach an earlier part through its C++ object, not through the global.
    std::unique_ptr<LuaEffect> MakeEffect(const std::string& table)
    {
        EXPECT_EQ(RunScript(State(), "part = " + table), "");
        lua_getglobal(State(), "part");
        return std::make_unique<LuaEffect>(m_Scripts);
    }

    lua_State* State() const { return m_Scripts.GetState(); }
    std::string Global(const char* name) { return GlobalText(State(), name); }

    // Belongs to the fixture, so it outlives the conditions and effects a test body keeps in local
    // pointers; they are destroyed while the Lua state is still open.
    CScriptPartState m_Scripts;
};

// One "init" function as Lua source, with the format and the option count expected once the
// constructor has run it.
struct FormatCase
{
    const char* name;
    const char* init;
    const char* format;
    // Counted separately from the format, because options already added stay even when the
    // returned format is rejected.
    size_t options;
};

// The number of %s places has to equal the number of options added. Three places for two options
// give the error text with one place for each of the two options, so the replacement fits the
// options again.
TEST_F(LuaConditionTest, InitGivesTheFormatCheckedAgainstItsOptions)
{
    // The two rows with percent signs show that only %s counts as a place and that the format is
    // kept character for character: "100%%" comes back with both signs.
    const FormatCase cases[] = {
        {"fits", "function(self, c) c:addoptions('Variable', 'Constant') return 'if %s is %s' end",
         "if %s is %s", 2},
        {"three places for two options",
         "function(self, c) c:addoptions('Variable', 'Constant') return '%s %s %s' end",
         "Bad format string from Lua! (%s, %s)", 2},
        {"a place without options", "function(self, c) return 'x %s' end", "Bad format string from Lua! (",
         0},
        {"a percent sign at the end is no place", "function(self, c) return 'all 100%' end", "all 100%", 0},
        {"nor is the first of two", "function(self, c) return '100%%' end", "100%%", 0},
        {"a number is its text", "function(self, c) return 12 end", "12", 0},
        {"another result is no format", "function(self, c) return {} end", "", 0},
        {"a failing init", "function(self, c) error('broken') end", "", 0},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case is wrapped into a whole table, for example "{ init = function(self, c) return
        // 12 end }".
        const auto condition = Make(std::string("{ init = ") + c.init + " }");
        EXPECT_EQ(condition->GetFormat(), c.format);
        EXPECT_EQ(condition->GetOptionCount(), c.options);
    }
}

// The notice appears only in the text from GetString; GetFormat itself stays empty. Until
// SetTypeId is called the type is the class's own kTypeId.
TEST_F(LuaConditionTest, WithoutInitTheFormatIsNotSet)
{
    const auto condition = Make("{}");
    EXPECT_EQ(condition->GetFormat(), "");
    EXPECT_NE(condition->GetString().find("FORMAT NOT SET"), std::string::npos);
    EXPECT_EQ(condition->GetType(), LuaCondition::kTypeId);
}

// Of the six arguments, 'state' fails by its case, 'Nope' is no label and 5 is no text. The other
// three are added without gaps, so 'Backdrop', the sixth argument, becomes option 2.
TEST_F(LuaConditionTest, AddOptionsMatchesTheKindLabelsExactly)
{
    const auto condition =
        Make("{ init = function(self, c)\n"
             "  added = c:addoptions('State', 'Constant/Variable', 'state', 'Nope', 5, 'Backdrop')\n"
             "end }");
    // addoptions answers how many options it added, not how many arguments it was given.
    EXPECT_EQ(Global("added"), "3");
    ASSERT_EQ(condition->GetOptionCount(), 3u);
    EXPECT_EQ(condition->GetOption(0).m_Type, static_cast<uint32_t>(kOptionState));
    EXPECT_EQ(condition->GetOption(1).m_Type, static_cast<uint32_t>(kOptionConstantOrVariable));
    EXPECT_EQ(condition->GetOption(2).m_Type, static_cast<uint32_t>(kOptionBackdrop));
    EXPECT_FALSE(condition->GetOption(0).m_Set);
}

// Labels need not be unique, so a kind may come back as an earlier kind with the same text. The
// test looks up that first kind itself and compares it with what addoptions chose.
TEST_F(LuaConditionTest, EveryKindsLabelAddsTheFirstKindWithThatLabel)
{
    for (uint32_t kind = 0; kind <= kLastOptionKind; ++kind)
    {
        const std::string label = OptionKindLabel(kind);
        SCOPED_TRACE(label);
        const auto condition = Make("{ init = function(self, c) c:addoptions('" + label + "') end }");
        ASSERT_EQ(condition->GetOptionCount(), 1u);
        uint32_t first = 0;
        // Ends at the latest when first reaches kind, since kind carries the label itself.
        while (label != OptionKindLabel(first))
        {
            ++first;
        }
        EXPECT_EQ(condition->GetOption(0).m_Type, first);
        // Allows "State" as the one label that several kinds may share. For every other label
        // first must equal kind, so a new kind that reuses a label fails here.
        EXPECT_EQ(label == "State" ? static_cast<uint32_t>(kOptionState) : kind, first);
    }
}

// init keeps its argument in the global "held", and check calls addoptions through it later. The
// late call answers 0 and adds nothing, but raises no error, otherwise Check would be false.
TEST_F(LuaConditionTest, OptionsAreAddedOnlyWhileInitRuns)
{
    const auto condition = Make("{ init = function(self, c) held = c end,\n"
                                "  check = function(self) late = held:addoptions('Timer') return true end }");
    EXPECT_TRUE(condition->Check(nullptr));
    EXPECT_EQ(Global("late"), "0");
    EXPECT_EQ(condition->GetOptionCount(), 0u);
}

// The loop's 100 calls must exceed kMaxScriptOptions for the limit to show. If the constant grows
// past 100, the loop has to grow with it.
TEST_F(LuaConditionTest, AddOptionsStopsAtTheMostAPartHolds)
{
    const auto condition = Make("{ init = function(self, c)\n"
                                "  for i = 1, 100 do c:addoptions('Timer') end\n"
                                "end }");
    EXPECT_EQ(condition->GetOptionCount(), kMaxScriptOptions);
}

struct CheckCase
{
    const char* name;
    const char* check;
    // What Check must answer: Lua's own truth rules apply, so only nil and false count as false
    // and the number 0 holds.
    bool holds;
};

// Besides plain errors, the rows cover scripts that never end or ask for huge amounts of memory.
// Check has to come back from each with false, so both running time and memory must be bounded.
// The coroutine row matters because Lua hooks belong to a single coroutine: a limit hooked only
// into the calling one would not stop that loop.
TEST_F(LuaConditionTest, TheScriptsAnswerDecidesAndAFailureHoldsNothing)
{
    const CheckCase cases[] = {
        {"true", "function(self, target) return target == nil end", true},
        {"a number is true", "function(self) return 0 end", true},
        {"false", "function(self) return false end", false},
        {"nothing", "function(self) end", false},
        {"an error", "function(self) error('broken') end", false},
        {"a call of nil", "function(self) undefined() end", false},
        {"an endless loop", "function(self) while true do end end", false},
        {"a huge string", "function(self) return string.rep('x', 1e9) end", false},
        {"ever longer strings", "function(self) local s = 'x' while true do s = s .. s end end", false},
        {"a loop in a coroutine",
         "function(self) return coroutine.wrap(function() while true do end end)() end", false},
    };
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto condition = Make(std::string("{ check = ") + c.check + " }");
        // The first row also shows that a null target arrives in the script as nil.
        EXPECT_EQ(condition->Check(nullptr), c.holds);
        // The state still works after the failure.
        EXPECT_EQ(RunScript(State(), "after = 1 + 1"), "");
    }
}

// Each function sets its global before it raises the error, so the values prove that the call was
// made and that the error did not escape. Reset runs the script every time, hence 2.
TEST_F(LuaConditionTest, FinalizeAndResetRunProtected)
{
    const auto condition = Make("{ finalize = function(self) finalized = true error('f') end,\n"
                                "  reset = function(self) resets = (resets or 0) + 1 error('r') end }");
    condition->Prepare();
    condition->Reset();
    condition->Reset();
    EXPECT_EQ(Global("finalized"), "true");
    EXPECT_EQ(Global("resets"), "2");
    // A table without these functions is valid: Prepare and Reset pass over them, and a missing
    // check counts as false.
    const auto plain = Make("{}");
    plain->Prepare();
    plain->Reset();
    EXPECT_FALSE(plain->Check(nullptr));
}

// The table's clone function returns nothing here, which selects the copied table. Its count field
// must come along, or check would compare nil with 4 and fail.
TEST_F(LuaConditionTest, ACloneKeepsFormatAndOptionsAndGetsTheTableCopied)
{
    const auto condition =
        Make("{ init = function(self, c) self.me = c c:addoptions('Timer') return 'wait %s' end,\n"
             "  count = 4,\n"
             "  clone = function(self, copy) cloned_with = copy end,\n"
             "  check = function(self) return self.count == 4 end }");
    // Changed after init has run, so the clone must take the option's present value and not merely
    // what init set up.
    condition->GetOption(0).m_Set = true;
    condition->GetOption(0).m_Id = 9;
    condition->SetTypeId(50003);
    const std::unique_ptr<ICondition> clone(condition->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFormat(), "wait %s");
    ASSERT_EQ(clone->GetOptionCount(), 1u);
    EXPECT_EQ(clone->GetOption(0).m_Id, 9u);
    EXPECT_EQ(clone->GetType(), 50003u);
    EXPECT_TRUE(clone->Check(nullptr));
    // The copied table's own reference points at the clone, not at its source.
    auto& scripted = dynamic_cast<LuaCondition&>(*clone);
    // Puts the clone's table on the stack, and the field read adds a second value, which is why
    // two are popped at the end.
    scripted.PushTable();
    lua_getfield(State(), -1, "me");
    EXPECT_EQ(Corvath::LuaToObject(State(), -1), static_cast<Corvath::LuaObject*>(clone.get()));
    lua_pop(State(), 2);
}

// A table returned by the clone function takes the place of the copy. The source's check answers
// false, so a true answer can only come from the returned table.
TEST_F(LuaConditionTest, ACloneTakesTheTableCloneAnswers)
{
    const auto condition =
        Make("{ clone = function(self, copy) return { check = function() return true end } end,\n"
             "  check = function(self) return false end }");
    const std::unique_ptr<ICondition> clone(condition->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->Check(nullptr));
    EXPECT_FALSE(condition->Check(nullptr));
}

// Clone gives null when the table has no clone function or when that function raises an error, so
// a caller has to expect null. A clone function that merely returns nothing still succeeds.
TEST_F(LuaConditionTest, NoCloneWithoutCloneOrWhenItFails)
{
    EXPECT_EQ(std::unique_ptr<ICondition>(Make("{}")->Clone()), nullptr);
    EXPECT_EQ(std::unique_ptr<ICondition>(Make("{ clone = function() error('no') end }")->Clone()), nullptr);
}

TEST_F(LuaConditionTest, ScriptsSeeALuaConditionAsACondition)
{
    const auto condition = Make("{ init = function(self, c) c:addoptions('Timer') return 'wait %s' end }");
    EXPECT_EQ(Corvath::Downcast<ICondition>(condition.get()), condition.get());
    EXPECT_EQ(Corvath::Downcast<LuaCondition>(static_cast<ICondition*>(condition.get())), condition.get());
    // Leaves the script's view of the condition on the stack, where lua_setglobal takes it off
    // again.
    condition->Push(State());
    lua_setglobal(State(), "c");
    ASSERT_EQ(RunScript(State(), "kind = c:GetOption(0).type\n"
                                 "text = c:GetString()"),
              "");
    EXPECT_EQ(Global("kind"), std::to_string(kOptionTimer));
    EXPECT_EQ(Global("text"), condition->GetString());
    // Called with a dot, so the empty table stands where the condition belongs. The binding must
    // reject it with an error that names the method.
    EXPECT_NE(RunScript(State(), "c.addoptions({}, 'Timer')").find("Failed to call LuaCondition::addoptions"),
              std::string::npos);
}

// Execute calls into the same table each time, so "runs" counts to 2. The second effect never ends
// by itself; Execute has to return anyway and leave the state usable.
TEST_F(LuaConditionTest, AScriptEffectExecutesItsTable)
{
    const auto effect = MakeEffect("{ init = function(self, e) e:addoptions('Text') return 'say %s' end,\n"
                                   "  execute = function(self, target) runs = (runs or 0) + 1 end }");
    EXPECT_EQ(effect->GetFormat(), "say %s");
    EXPECT_EQ(effect->GetOptionCount(), 1u);
    EXPECT_FALSE(effect->NeedsNetworking());
    effect->Execute(nullptr);
    effect->Execute(nullptr);
    EXPECT_EQ(Global("runs"), "2");
    const auto failing = MakeEffect("{ execute = function() while true do end end }");
    failing->Execute(nullptr);
    EXPECT_EQ(RunScript(State(), "after = 1"), "");
}

// The original is never executed, so "said" being 1 comes from the clone's copied table alone. The
// trigger id and type id are set after construction and must be carried over too.
TEST_F(LuaConditionTest, AnEffectsCloneKeepsItsTriggerTypeFormatAndOptions)
{
    const auto effect = MakeEffect("{ init = function(self, e) e:addoptions('Text') return 'say %s' end,\n"
                                   "  clone = function(self, copy) end,\n"
                                   "  execute = function(self) said = (said or 0) + 1 end }");
    effect->GetOption(0).m_Set = true;
    effect->SetTypeId(60002);
    effect->SetTriggerId(7);
    const std::unique_ptr<IEffect> clone(effect->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(dynamic_cast<LuaEffect*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetTriggerId(), 7);
    EXPECT_EQ(clone->GetTypeId(), 60002u);
    EXPECT_EQ(clone->GetFormat(), "say %s");
    ASSERT_EQ(clone->GetOptionCount(), 1u);
    EXPECT_TRUE(clone->GetOption(0).m_Set);
    clone->Execute(nullptr);
    EXPECT_EQ(Global("said"), "1");
}

} // namespace
