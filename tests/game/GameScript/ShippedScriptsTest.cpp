/*
 * Loads the AI list and its scripts into one host, then lets a new enemy run each listed function
 * through Update while standard error is captured, so that any logged error fails the test.
 */
#include "GameScript/GameScript.h"

#include "DataSet.h"
#include "TestMatterObject.h"

#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every function the shipped AI list names loads, is declared and runs for an enemy alone in an empty
// game without an error.
TEST(ShippedScriptsTest, EveryListedFunctionLoadsAndRunsWithoutError)
{
    DataSet::MountBuiltPack();
    GameScriptList list;
    ASSERT_TRUE(CGameScriptFile().Read(list));
    ASSERT_FALSE(list.empty());
    CGameScript host;
    Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_ERR);
    testing::internal::CaptureStderr();
    host.LoadScripts(list);
    size_t functions = 0;
    for (const auto& script : list)
    {
        for (const SGameScriptDesc::SFunction& function : script->m_Functions)
        {
            SCOPED_TRACE(function.m_Function);
            ObjectHolder<CTestMatterObject> object = MakeTestObject();
            CEnemy enemy(*object);
            enemy.SetScript(function.m_Function, {10, 0, 0});
            EXPECT_TRUE(host.IsDeclared(function.m_Function));
            // Set for one enemy at a time and cleared before that enemy is destroyed.
            SetEnemyScriptHost(&host);
            // Three steps at thirty per second, at times 0, 1/30 and 2/30.
            for (int step = 0; step < 3; ++step)
            {
                enemy.Update(step / 30.0, 1.0f / 30.0f);
            }
            SetEnemyScriptHost(nullptr);
            ++functions;
        }
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL);
    EXPECT_EQ(errors, "");
    // Must change together with the shipped list. The next check also fails if a script declares a
    // function that the list leaves out.
    EXPECT_EQ(functions, 4u);
    EXPECT_EQ(host.GetFunctionList().size(), functions) << "AIFunction lists what ai.txt lists";
}

} // namespace
