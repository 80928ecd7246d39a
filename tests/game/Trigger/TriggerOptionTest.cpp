/*
 * Tests a single trigger option from four sides: its binary record, the text shown for it, the
 * comparison of values and the fields a Lua script can read. Most tests run a table of cases
 * through one loop, with SetOption building the options. FakeNames stands in for the game when
 * texts need names, and SandboxState runs the script cases. The kind given at construction decides
 * which fields are written, shown or readable, and the record does not hold that kind, so a reader
 * must already know it.
 */
#include "Trigger/TriggerOption.h"
#include "Trigger/TriggerOptionNames.h"

#include "Core/Services/ValueText.h"

#include "MemoryRecord.h"
#include "SandboxState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace
{

// The things a game names, by kind and id.
class FakeNames : public ITriggerOptionNames
{
public:
    // Looks up the pair of kind and id, so the same id can name different things: 4 is "Gate" as a
    // region and nothing as a variable. A missing entry gives nullopt, which GetText turns into
    // "NULL". It uses find because operator[] would insert and cannot be called on a const map.
    std::optional<std::string> FindName(uint32_t kind, uint32_t id) const override
    {
        const auto found = m_Names.find({kind, id});
        return found != m_Names.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }

    std::optional<SMissionSlotName> FindMissionSlot(uint32_t value) const override
    {
        const auto found = m_Missions.find(value);
        return found != m_Missions.end() ? std::optional<SMissionSlotName>(found->second) : std::nullopt;
    }

    std::map<std::pair<uint32_t, uint32_t>, std::string> m_Names;
    std::map<uint32_t, SMissionSlotName> m_Missions;
};

// Marks the option as set and then lets fill change whatever the case needs. The check matters
// because calling an empty std::function throws std::bad_function_call.
CTriggerOption SetOption(uint32_t kind, const std::function<void(CTriggerOption&)>& fill = {})
{
    CTriggerOption option(kind);
    option.m_Set = true;
    if (fill)
    {
        fill(option);
    }
    return option;
}

// Gives an option's record as a string, so two options can be compared by what they write. Fields
// that the kind leaves out of its record do not show up in such a comparison.
std::string Bytes(const CTriggerOption& option)
{
    return WriteRecord([&](Corvath::FsFile& file) { option.Write(file); });
}

struct ByteCase
{
    const char* name;
    CTriggerOption option;
    size_t bytes;
};

TEST(TriggerOptionRecord, EachKindWritesItsValueAndReadsItBack)
{
    // A record starts with a four-byte word for m_Set. One value word makes 8 bytes, kind 5 adds a
    // word for m_UseConstant and reaches 12, and a position has three floats, so 4 + 3 * 4 = 16.
    // Texts have no length in front: "hello" takes 4 + 5 + 1 with its ending zero. The size
    // follows the kind and not m_Set, as the unset position shows, and a path direction has no
    // value at all.
    const ByteCase cases[] = {
        {"comparison", SetOption(kOptionComparison, [](auto& o) { o.m_Compare = kCompareGreater; }), 8},
        {"operation", SetOption(kOptionOperation, [](auto& o) { o.m_Operation = 2; }), 8},
        {"constant", SetOption(kOptionConstant, [](auto& o) { o.m_Constant = -2.5f; }), 8},
        {"constant of kind 5", SetOption(kOptionConstantOrVariable, [](auto& o) { o.m_Constant = 4.0f; }),
         12},
        {"variable of kind 5",
         SetOption(kOptionConstantOrVariable,
                   [](auto& o)
                   {
                       o.m_UseConstant = false;
                       o.m_Id = 77;
                   }),
         12},
        {"position",
         SetOption(kOptionPosition,
                   [](auto& o)
                   {
                       o.m_LocX = 1.0f;
                       o.m_LocY = -2.0f;
                       o.m_LocZ = 3.5f;
                   }),
         16},
        {"unset position", CTriggerOption(kOptionPosition), 16},
        {"switch", SetOption(kOptionState, [](auto& o) { o.m_Switch = true; }), 8},
        {"state change", SetOption(kOptionStateChange, [](auto& o) { o.m_StateChange = 2; }), 8},
        {"path state", SetOption(kOptionPathState, [](auto& o) { o.m_Path = 1; }), 8},
        {"level state", SetOption(kOptionLevelState, [](auto& o) { o.m_Level = 1; }), 8},
        {"text", SetOption(kOptionText, [](auto& o) { o.m_String = "hello"; }), 4 + 5 + 1},
        {"AI", SetOption(kOptionAI, [](auto& o) { o.m_String = "Patrol"; }), 4 + 6 + 1},
        {"empty text", CTriggerOption(kOptionText), 4 + 1},
        {"path direction", SetOption(kOptionPathDirection), 4},
        {"object", SetOption(kOptionObject, [](auto& o) { o.m_Id = 0xFFFFFF02u; }), 8},
        {"backdrop", SetOption(kOptionBackdrop, [](auto& o) { o.m_Id = 9; }), 8},
    };
    for (const ByteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = Bytes(c.option);
        ASSERT_EQ(bytes.size(), c.bytes);
        // The reader is built with the same kind because the bytes do not say which kind they are.
        CTriggerOption read(c.option.m_Type);
        ASSERT_TRUE(ReadRecord(bytes, [&](Corvath::FsFile& file) { return read.Read(file); }));
        // Writing the option again and comparing bytes covers whichever fields the kind stores,
        // without naming them case by case.
        EXPECT_EQ(Bytes(read), bytes);
        EXPECT_EQ(read.m_Set, c.option.m_Set);
        // Every truncation is refused.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            // A fresh option for each length keeps a partial read from affecting the next one. For
            // "hello" the last cut keeps 9 of 10 bytes, the whole text without its ending zero,
            // and that must fail too.
            CTriggerOption partial(c.option.m_Type);
            EXPECT_FALSE(
                ReadRecord(bytes.substr(0, cut), [&](Corvath::FsFile& file) { return partial.Read(file); }))
                << "cut at " << cut;
        }
    }
}

TEST(TriggerOptionRecord, GameTimeComparedWithThirtyStoresItsConstantAsAFloatWord)
{
    // m_UseConstant is true from the start, so the first two words are both 1. The float 30.0 is
    // 0x41F00000, which is stored low byte first as 00 00 F0 41.
    const CTriggerOption value = SetOption(kOptionConstantOrVariable, [](auto& o) { o.m_Constant = 30.0f; });
    EXPECT_EQ(Hex(Bytes(value)), "01000000"
                                 "01000000"
                                 "0000F041");
}

TEST(TriggerOptionRecord, AnyNonZeroWordReadsAsSet)
{
    // The lengths are given because the literals contain zero bytes; without them each string
    // would end after its first byte. The words 7 and 2 make sure that flags are tested against
    // zero and not against 1.
    const std::string bytes = std::string("\x07\x00\x00\x00", 4) + std::string("\x02\x00\x00\x00", 4);
    CTriggerOption switchOption(kOptionSwitch);
    ASSERT_TRUE(ReadRecord(bytes, [&](Corvath::FsFile& file) { return switchOption.Read(file); }));
    EXPECT_TRUE(switchOption.m_Set);
    EXPECT_TRUE(switchOption.m_Switch);
}

TEST(TriggerOptionRecord, TextsKeepAtMost1023BytesAndNeedTheirEndWithin1024)
{
    const std::string longest(CTriggerOption::kMaxTextLength, 'a');
    const CTriggerOption whole = SetOption(kOptionText, [&](auto& o) { o.m_String = longest; });
    CTriggerOption read(kOptionText);
    ASSERT_TRUE(ReadRecord(Bytes(whole), [&](Corvath::FsFile& file) { return read.Read(file); }));
    EXPECT_EQ(read.m_String, longest);

    // The added letters differ from 'a', so a wrong cut would be visible. The text must be
    // shortened when written, because the reader refuses one that has no end within 1024 bytes
    // instead of shortening it.
    const CTriggerOption tooLong = SetOption(kOptionText, [&](auto& o) { o.m_String = longest + "bcd"; });
    CTriggerOption cut(kOptionText);
    ASSERT_TRUE(ReadRecord(Bytes(tooLong), [&](Corvath::FsFile& file) { return cut.Read(file); }));
    EXPECT_EQ(cut.m_String, longest);

    // Builds the record by hand, as Write would not produce it: a set word of 1, then 1024
    // letters, then the zero. That zero is byte 1025 of the text, one too late.
    const std::string unterminated =
        std::string(4, '\0').replace(0, 1, "\x01") + std::string(1024, 'x') + '\0';
    CTriggerOption refused(kOptionText);
    EXPECT_FALSE(ReadRecord(unterminated, [&](Corvath::FsFile& file) { return refused.Read(file); }));
}

TEST(TriggerOptionRecord, AnUnknownKindIsRefused)
{
    // Sixteen zero bytes are as many as a position needs, the longest record of fixed size, so the
    // refusal comes from the kind and not from a lack of data.
    CTriggerOption unknown(kLastOptionKind + 1);
    EXPECT_FALSE(
        ReadRecord(std::string(16, '\0'), [&](Corvath::FsFile& file) { return unknown.Read(file); }));
}

TEST(TriggerOptionRecord, CopiesCarryEveryValue)
{
    // A text record holds neither m_Id nor m_Constant, so equal bytes would not reveal that the
    // copy lost them. They are set here and compared on their own below.
    CTriggerOption source = SetOption(kOptionText, [](auto& o) { o.m_String = "words"; });
    source.m_Id = 5;
    source.m_Constant = 2.0f;
    CTriggerOption target(kOptionText);
    target = source;
    EXPECT_EQ(Bytes(target), Bytes(source));
    EXPECT_EQ(target.m_Id, 5u);
    EXPECT_EQ(target.m_Constant, 2.0f);
}

struct TextCase
{
    const char* name;
    CTriggerOption option;
    std::string text;
};

TEST(TriggerOptionText, ShowsTheLabelUntilSetAndThenTheValue)
{
    // The names the cases can find. Ids left out on purpose, such as object 0x10000006 and mission
    // 0x00020002, test the "NULL" answer.
    FakeNames names;
    names.m_Names[{kOptionObject, 0x10000005u}] = "Turret";
    names.m_Names[{kOptionVariable, 3}] = "Score";
    names.m_Names[{kOptionRegion, 4}] = "Gate";
    names.m_Names[{kOptionForce, 7}] = "Players";
    names.m_Names[{kOptionSoundEffect, 0x01000002u}] = "Boom";
    names.m_Missions[0x00020001u] = {"Outpost", 1};
    const auto id = [](uint32_t kind, uint32_t value)
    { return SetOption(kind, [=](auto& o) { o.m_Id = value; }); };

    // Unset options show a label and set ones a value. For objects, id 0 is "<Current>", and ids
    // from 0xFFFFFF00 are players counted from one, so 0xFFFFFF02 gives 2 + 1 = "Player 3";
    // neither is in the fake names. A switch and a state share m_Switch but use different words
    // for it. Out-of-range choices read as "NULL" and are not clamped. A set path direction has no
    // value to show and falls through to the unknown text.
    const TextCase cases[] = {
        {"new comparison", CTriggerOption(kOptionComparison), "Comparison"},
        {"set comparison", SetOption(kOptionComparison), "="},
        {"comparison out of range", SetOption(kOptionComparison, [](auto& o) { o.m_Compare = 5; }), "NULL"},
        {"new path direction", CTriggerOption(kOptionPathDirection), "Path Direction"},
        {"new level state", CTriggerOption(kOptionLevelState), "State"},
        {"current object", id(kOptionObject, 0), "<Current>"},
        {"player 3", id(kOptionObject, 0xFFFFFF02u), "Player 3"},
        {"player 1", id(kOptionObject, 0xFFFFFF00u), "Player 1"},
        {"named object", id(kOptionObject, 0x10000005u), "Turret"},
        {"removed object", id(kOptionObject, 0x10000006u), "NULL"},
        {"path state -1", SetOption(kOptionPathState, [](auto& o) { o.m_Path = -1; }), "NULL"},
        {"path state 2", SetOption(kOptionPathState, [](auto& o) { o.m_Path = 2; }), "Enabled"},
        {"level state 1", SetOption(kOptionLevelState, [](auto& o) { o.m_Level = 1; }), "Visible"},
        {"path direction", SetOption(kOptionPathDirection), "Type 28 unknown"},
        {"position",
         SetOption(kOptionPosition,
                   [](auto& o)
                   {
                       o.m_LocX = 1.0f;
                       o.m_LocY = 2.0f;
                       o.m_LocZ = 3.0f;
                   }),
         "1.0, 2.0, 3.0"},
        {"constant", SetOption(kOptionConstant, [](auto& o) { o.m_Constant = 1.23456f; }), "1.23"},
        {"whole constant", SetOption(kOptionConstantOrVariable, [](auto& o) { o.m_Constant = 2.0f; }), "2"},
        {"kind 5 variable",
         SetOption(kOptionConstantOrVariable,
                   [](auto& o)
                   {
                       o.m_UseConstant = false;
                       o.m_Id = 3;
                   }),
         "Score"},
        {"variable", id(kOptionVariable, 3), "Score"},
        {"missing variable", id(kOptionVariable, 4), "NULL"},
        {"region", id(kOptionRegion, 4), "Gate"},
        {"sound effect", id(kOptionSoundEffect, 0x01000002u), "Boom"},
        {"switch", SetOption(kOptionSwitch, [](auto& o) { o.m_Switch = true; }), "True"},
        {"style", SetOption(kOptionStyle), "Value"},
        {"state", SetOption(kOptionState, [](auto& o) { o.m_Switch = true; }), "Open"},
        {"state change", SetOption(kOptionStateChange, [](auto& o) { o.m_StateChange = 2; }), "Toggle"},
        {"force", id(kOptionForce, 7), "Players"},
        {"force out of range", id(kOptionForce, 8), "NULL"},
        {"mission", id(kOptionMission, 0x00020001u), "Outpost: Mission 1"},
        {"missing mission", id(kOptionMission, 0x00020002u), "NULL"},
        {"text", SetOption(kOptionAI, [](auto& o) { o.m_String = "Guard"; }), "Guard"},
    };
    for (const TextCase& c : cases)
    {
        EXPECT_EQ(c.option.GetText(names), c.text) << c.name;
    }
}

TEST(TriggerOptionText, MasksLightTheirBitsOverTheKindsWidth)
{
    const FakeNames names;
    const std::string lit = kLitColourTag;
    const std::string dim = kDimmedColourTag;
    // The mask 5 is binary 101, so numbers 1 and 3 are lit out of five. A colour tag stands before
    // each number even when the colour stays the same, as with 4 and 5.
    const CTriggerOption difficulty = SetOption(kOptionDifficulty, [](auto& o) { o.m_Id = 5; });
    EXPECT_EQ(difficulty.GetText(names), lit + "1" + dim + "2" + lit + "3" + dim + "4" + dim + "5");
    // All eight bits are set but this kind is four wide, so the upper four bits are left out of
    // the text.
    const CTriggerOption players = SetOption(kOptionPlayers, [](auto& o) { o.m_Id = 0xFF; });
    EXPECT_EQ(players.GetText(names), lit + "1" + lit + "2" + lit + "3" + lit + "4");
    const CTriggerOption forces = SetOption(kOptionForces, [](auto& o) { o.m_Id = 0x80; });
    EXPECT_EQ(forces.GetText(names), FormatIndexMask(0x80, 8));
}

struct CompareCase
{
    int32_t comparison;
    double a;
    double b;
    bool holds;
};

TEST(CompareValues, NearlyEqualValuesCountAsEqual)
{
    // At 1.0 a difference of 0.000003 counts as equal and 0.00001 does not. The strict comparisons
    // must fail for nearly equal values, and the inclusive ones must hold whichever side is
    // larger. The slack shrinks with the values: 0 and 1e-30 differ, which a fixed tolerance of
    // that size would not notice. Two zeros leave no slack and must still be equal. Comparison
    // numbers outside the known ones, here 7 and -1, hold for nothing, not even for equal values.
    const CompareCase cases[] = {
        {kCompareEqual, 1.0, 1.000003, true},
        {kCompareEqual, 1.0, 1.00001, false},
        {kCompareLess, 1.0, 1.000003, false},
        {kCompareLessOrEqual, 1.0, 1.000003, true},
        {kCompareLessOrEqual, 1.000003, 1.0, true}, // a slightly above b: nearly equal
        {kCompareLessOrEqual, 1.00001, 1.0, false}, // clearly above
        {kCompareGreater, 1.000003, 1.0, false},
        {kCompareGreaterOrEqual, 1.0, 1.000003, true},
        {kCompareLess, 1.0, 1.00001, true},
        {kCompareGreater, 2.0, 1.0, true},
        {kCompareGreaterOrEqual, 1.0, 2.0, false},
        {kCompareLessOrEqual, 2.0, 1.0, false},
        {kCompareLess, 0.0, 0.0, false},
        {kCompareLessOrEqual, 0.0, 0.0, true},
        {kCompareEqual, 0.0, 0.0, true},
        {kCompareGreaterOrEqual, 0.0, 0.0, true},
        {kCompareGreater, 0.0, 0.0, false},
        {kCompareEqual, 0.0, 1e-30, false},
        {7, 1.0, 1.0, false},
        {-1, 1.0, 1.0, false},
    };
    for (const CompareCase& c : cases)
    {
        EXPECT_EQ(CompareValues(c.comparison, c.a, c.b), c.holds)
            << c.comparison << " of " << c.a << " and " << c.b;
    }
}

// The scripts pass their value through tostring because lua_tostring answers a null pointer for
// nil and booleans, which could not be told apart.
struct KeyCase
{
    const char* name;
    CTriggerOption option;
    const char* script; // answers the value as text
    const char* result;
};

TEST(TriggerOptionScript, ScriptsReadTheFieldsOfTheKind)
{
    const CTriggerOption text = SetOption(kOptionText, [](auto& o) { o.m_String = "note"; });
    const CTriggerOption ai = SetOption(kOptionAI, [](auto& o) { o.m_String = "Guard"; });
    const CTriggerOption operation = SetOption(kOptionOperation, [](auto& o) { o.m_Operation = 2; });
    const CTriggerOption constant =
        SetOption(kOptionConstantOrVariable, [](auto& o) { o.m_Constant = 1.5f; });
    const CTriggerOption position = SetOption(kOptionPosition, [](auto& o) { o.m_LocY = -4.0f; });
    const CTriggerOption state = SetOption(kOptionState, [](auto& o) { o.m_Switch = true; });
    const CTriggerOption object = SetOption(kOptionObject, [](auto& o) { o.m_Id = 12; });
    const CTriggerOption playerShip = SetOption(kOptionObject, [](auto& o) { o.m_Id = 0xFFFFFF02u; });
    // Keys ignore case, as TYPE and LocY show, except for "op", which must be lower case. "op",
    // "type", "set" and "id" can be read on kinds that do not use them, while fields such as
    // "locy" are nil on another kind. "string" answers for kind 14 but not for kind 31. Ids come
    // out signed: 0xFFFFFF02 minus 2^32 is -254. Assigning to a field raises no error and has no
    // effect.
    const KeyCase cases[] = {
        {"type", text, "return tostring(option.type)", "14"},
        {"TYPE", ai, "return tostring(option.TYPE)", "31"},
        {"set", object, "return tostring(option.Set)", "true"},
        {"op of any kind", operation, "return tostring(option.op)", "2"},
        {"op of a text", text, "return tostring(option.op)", "0"},
        {"OP", operation, "return tostring(option.OP)", "nil"},
        {"Op", operation, "return tostring(option.Op)", "nil"},
        {"operation", operation, "return tostring(option.Operation)", "2"},
        {"operation of another kind", object, "return tostring(option.operation)", "nil"},
        {"string of kind 14", text, "return tostring(option.string)", "note"},
        {"string of kind 31", ai, "return tostring(option.string)", "nil"},
        {"constant", constant, "return tostring(option.constant)", "1.5"},
        {"useconstant", constant, "return tostring(option.useconstant)", "1"},
        {"locy", position, "return tostring(option.LocY)", "-4"},
        {"locy of another kind", object, "return tostring(option.locy)", "nil"},
        {"switch", state, "return tostring(option.switch)", "true"},
        {"id of any kind", object, "return tostring(option.id)", "12"},
        {"id of player 3's ship", playerShip, "return tostring(option.ID)", "-254"},
        {"number key", object, "return tostring(option[1])", "nil"},
        {"unknown key", object, "return tostring(option.colour)", "nil"},
        {"writes change nothing", object, "option.id = 99 return tostring(option.id)", "12"},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new sandbox for each case keeps globals such as result from carrying over.
        SandboxState sandbox;
        // The script's value refers to this option without keeping it alive, so the copy has to
        // last until Run has finished.
        CTriggerOption option = c.option;
        option.Push(sandbox.get());
        sandbox.SetGlobal("option");
        // Wrapping the script in a function lets it use return after other statements and puts the
        // answer into a global that can be fetched below. An empty string from Run means that no
        // error occurred.
        ASSERT_EQ(sandbox.Run(std::string("result = (function() ") + c.script + " end)()"), "");
        lua_getglobal(sandbox.get(), "result");
        EXPECT_STREQ(lua_tostring(sandbox.get(), -1), c.result);
    }
}

TEST(TriggerOptionScript, CallingTheMetamethodsOnSomethingElseIsAnError)
{
    SandboxState sandbox;
    CTriggerOption option(kOptionObject);
    option.Push(sandbox.get());
    sandbox.SetGlobal("option");
    // Scripts can reach the metamethods through the metatable and call them with whatever they
    // like, so the functions must check their first argument themselves.
    ASSERT_EQ(sandbox.Run("index = getmetatable(option).__index newindex = getmetatable(option).__newindex"),
              "");

    // A table and, further down, a number stand where an option is expected. The messages are
    // checked in pieces because the part after "(@" is not fixed here.
    const std::string indexError = sandbox.Run("index({}, 'id')");
    EXPECT_NE(indexError.find("Failed to call CTriggerOption::__index (@"), std::string::npos) << indexError;
    EXPECT_NE(indexError.find(") - NULL reference!"), std::string::npos) << indexError;
    const std::string newIndexError = sandbox.Run("newindex(5, 'id', 1)");
    EXPECT_NE(newIndexError.find("Failed to call CTriggerOption::__newindex (@"), std::string::npos)
        << newIndexError;
}

TEST(TriggerOptionScript, AnOptionThatIsGoneReadsAsANullReference)
{
    // The inner block destroys the option while the Lua global remains. The later read must then
    // end in a script error and not in an access to the destroyed object.
    SandboxState sandbox;
    {
        CTriggerOption option(kOptionObject);
        option.Push(sandbox.get());
        sandbox.SetGlobal("option");
    }
    EXPECT_NE(sandbox.Run("local x = option.id").find("NULL reference!"), std::string::npos);
}

} // namespace
