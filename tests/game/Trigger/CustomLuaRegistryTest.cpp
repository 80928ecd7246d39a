// Script-declared conditions and effects become catalog rows of the registry, whose script state is a
// sandbox.

#include "Trigger/CustomLuaRegistry.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCatalogs.h"

#include "FakeTriggerGame.h"
#include "MemoryRecord.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The registry lives for the whole run; ctest runs each test in a process of its own, so each test starts
// with a registry without rows.
CustomLuaRegistry& Registry()
{
    return CustomLuaRegistry::Instance();
}

lua_State* State()
{
    return Registry().GetScripts().GetState();
}

// Entry 1 has neither label nor init and entry 2 has both, so the two cover the defaulted and the
// scripted way to describe a row. The effect stands in the campaign table only; its counter goes
// from nil to 1 on the first run.
constexpr const char* kTwoConditions =
    "CustomLuaConditions[1] = { name = 'Always Lua', check = function(self) return true end }\n"
    "CustomLuaConditions[2] = { name = 'Counter', label = '  Counts',\n"
    "  init = function(self, c) c:addoptions('Timer', 'Constant') return 'after %s: %s' end,\n"
    "  check = function(self) return false end }\n"
    "CustomLuaCampaignEffects[1] = { name = 'Cheer', execute = function(self) cheers = (cheers or 0) + 1 end "
    "}";

TEST(CustomLuaRegistry, AMissionConditionIdAsksForItsRowOnceDeclared)
{
    EXPECT_EQ(CreateCondition(CustomLuaRegistry::kFirstMissionConditionId, false, nullptr), nullptr);
    ASSERT_TRUE(Registry().RunDeclarations(kTwoConditions, "declarations"));
    // Ids count up from 50000 while the Lua table counts from 1: entry 1 becomes 50000 and entry 2
    // becomes 50001.
    const std::unique_ptr<ICondition> first(CreateCondition(50000, false, nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), 50000u);
    EXPECT_TRUE(first->Check(nullptr));
    const std::unique_ptr<ICondition> second(CreateCondition(50001, false, nullptr));
    ASSERT_NE(second, nullptr);
    // Both come from the script's init: addoptions makes one option per kind named, and the string
    // it returns is the format, with a placeholder for each option.
    EXPECT_EQ(second->GetOptionCount(), 2u);
    EXPECT_EQ(second->GetFormat(), "after %s: %s");
    // 49999 lies just below the first row and 50002 just past the second. The unique_ptr frees a
    // condition that is made against expectation, so a failing row does not leak.
    for (const uint32_t none : {49999u, 50002u, 70000u})
    {
        SCOPED_TRACE(none);
        EXPECT_EQ(std::unique_ptr<ICondition>(CreateCondition(none, false, nullptr)), nullptr);
    }
    EXPECT_EQ(std::unique_ptr<ICondition>(CreateCondition(70000, true, nullptr)), nullptr);
    const auto* const row = FindMissionConditionRow(50001);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->m_Name, "Counter");
    EXPECT_STREQ(row->m_Label, "  Counts");
    // A row without a label falls back to its name behind two spaces. The pointer is used
    // unchecked because condition 50000 was already made from this row above.
    EXPECT_STREQ(FindMissionConditionRow(50000)->m_Label, "  Always Lua");
}

TEST(CustomLuaRegistry, RowsKeepTheirIdsAsMoreAreDeclared)
{
    ASSERT_TRUE(Registry().RunDeclarations(kTwoConditions, "declarations"));
    // Entries replaced or added later do not move the rows made already; a bad entry ends the list.
    ASSERT_TRUE(Registry().RunDeclarations("CustomLuaConditions[1] = { name = 'Replaced' }\n"
                                           "CustomLuaConditions[3] = { name = 'Third' }\n"
                                           "CustomLuaConditions[4] = { label = 'no name' }\n"
                                           "CustomLuaConditions[5] = { name = 'Fifth' }",
                                           "more"));
    EXPECT_STREQ(FindMissionConditionRow(50000)->m_Name, "Always Lua");
    // Entry 3 follows on at 50002. Entry 4 has no name and gets no row, and entry 5 behind it is
    // not reached although its name is good, which leaves 50000 to 50002, three rows.
    EXPECT_STREQ(FindMissionConditionRow(50002)->m_Name, "Third");
    EXPECT_EQ(FindMissionConditionRow(50003), nullptr);
    EXPECT_EQ(Registry().ConditionRows(false).size(), 3u);
}

TEST(CustomLuaRegistry, AScriptEffectRowRunsItsTable)
{
    ASSERT_TRUE(Registry().RunDeclarations(kTwoConditions, "declarations"));
    EXPECT_EQ(std::unique_ptr<IEffect>(CreateEffect(80000, false, nullptr)), nullptr);
    const std::unique_ptr<IEffect> cheer(CreateEffect(80000, true, nullptr));
    ASSERT_NE(cheer, nullptr);
    EXPECT_EQ(cheer->GetTypeId(), 80000u);
    cheer->Execute(nullptr);
    EXPECT_EQ(GlobalText(State(), "cheers"), "1");
}

TEST(CustomLuaRegistry, AScriptConditionsRecordReadsBackIntoItsRow)
{
    ASSERT_TRUE(Registry().RunDeclarations(kTwoConditions, "declarations"));
    FakeWorld world;
    CTriggerCatalogs catalogs(world);
    const STriggerContext context{nullptr, &world, &catalogs, nullptr};
    CTrigger written(context);
    written.m_Id = 4;
    written.m_Name = "Scripted";
    written.AddCondition(std::unique_ptr<ICondition>(catalogs.CreateCondition(50001, nullptr)));
    // Option 1 is the Constant one, second in addoptions; option 0 stays as it was made. 2.5 has
    // an exact float form, so the comparison after reading can be exact.
    written.GetCondition(0).GetOption(1).m_Set = true;
    written.GetCondition(0).GetOption(1).m_Constant = 2.5f;
    const std::string bytes = WriteRecord([&](Corvath::FsFile& file) { written.Write(file); });

    // Shares the context with the written trigger, so Read can make the condition again from its
    // id through the same catalogs.
    CTrigger read(context);
    ASSERT_TRUE(ReadRecord(bytes, [&](Corvath::FsFile& file) { return read.Read(file); }));
    EXPECT_EQ(read.m_Name, "Scripted");
    ASSERT_EQ(read.GetConditionCount(), 1u);
    const ICondition& condition = read.GetCondition(0);
    EXPECT_EQ(condition.GetType(), 50001u);
    ASSERT_EQ(condition.GetOptionCount(), 2u);
    EXPECT_TRUE(condition.GetOption(1).m_Set);
    EXPECT_EQ(condition.GetOption(1).m_Constant, 2.5f);
}

TEST(CustomLuaRegistry, TheStateOffersNoFilesLoadersOrPrograms)
{
    for (const char* const name :
         {"package", "io", "os", "debug", "dofile", "loadfile", "load", "loadstring", "require", "newproxy"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(GlobalText(State(), name), "nil");
    }
    for (const char* const name : {"string", "table", "math", "pairs", "coroutine"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(GlobalText(State(), name), "nil");
    }
    for (const char* const name : {"CustomLuaConditions", "CustomLuaEffects", "CustomLuaCampaignConditions",
                                   "CustomLuaCampaignEffects"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(GlobalText(State(), name).rfind("table", 0), 0u);
    }
}

TEST(CustomLuaRegistry, PrecompiledAndRunawayDeclarationsAreRefused)
{
    // The explicit length of 5 takes in the escape byte, the three letters and the version byte
    // that open a precompiled Lua chunk; readable text follows them.
    EXPECT_FALSE(Registry().RunDeclarations(std::string("\x1bLua\x51", 5) + "CustomLuaConditions[1] = {}",
                                            "bytecode"));
    // The loop has no end of its own, so the test finishes only if the run is cut off and reported
    // as failed.
    EXPECT_FALSE(Registry().RunDeclarations("while true do end", "endless"));
    // A single library call asks for 100 million bytes here, so counting executed instructions
    // alone would not stop it.
    EXPECT_FALSE(Registry().RunDeclarations("huge = string.rep('x', 1e8)", "hungry"));
    EXPECT_FALSE(Registry().RunDeclarations("this is not a script", "broken"));
    EXPECT_TRUE(Registry().ConditionRows(false).empty());
}

TEST(CustomLuaRegistry, TheMetatablesOfTheGamesObjectsStayHidden)
{
    ASSERT_TRUE(Registry().RunDeclarations(kTwoConditions, "declarations"));
    const std::unique_ptr<ICondition> condition(CreateCondition(50000, false, nullptr));
    // Push leaves the condition on top of the Lua stack and lua_setglobal pops it into c, where
    // the next script finds it.
    condition->Push(State());
    lua_setglobal(State(), "c");
    ASSERT_TRUE(Registry().RunDeclarations("hidden = getmetatable(c)\n"
                                           "strings = getmetatable('').__index == string\n"
                                           "own = getmetatable(setmetatable({}, { __metatable = 'mine' }))",
                                           "metatables"));
    // The game object's metatable is held back, while that of strings still leads to the string
    // library and a script's own __metatable field is answered as in plain Lua.
    EXPECT_EQ(GlobalText(State(), "hidden"), "nil");
    EXPECT_EQ(GlobalText(State(), "strings"), "true");
    EXPECT_EQ(GlobalText(State(), "own"), "mine");
}

} // namespace
