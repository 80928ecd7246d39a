/*
 * Runs small Lua snippets through CGameScript for an enemy and checks what they leave behind,
 * either in Lua globals or in the enemy's own state. GameScriptTest joins a fake game, a script
 * host and an enemy; its Run wraps a snippet in a declared function and calls it, after which
 * Global and TypeOf read results off the Lua stack. GameScriptFilesTest instead writes scripts and
 * AI lists to a temporary directory and loads them by path. Tests that expect errors hold a
 * CErrorLog while the script runs and search its text afterwards.
 */
#include "GameScript/GameScript.h"

#include "TestFlyer.h"
#include "TestMatterObject.h"

#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Echoes error records to standard error and keeps them while it lives.
class CErrorLog
{
public:
    // The echo level is raised before the capture begins. GoogleTest allows one standard error
    // capture at a time, so two of these objects must not be live together.
    CErrorLog()
    {
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_ERR);
        testing::internal::CaptureStderr();
    }
    // A failed ASSERT can leave a test before Take is called. Ending the capture here keeps
    // standard error from staying redirected, which would also break the next capture.
    ~CErrorLog()
    {
        if (!m_Taken)
        {
            Take();
        }
    }
    CErrorLog(const CErrorLog&) = delete;
    CErrorLog& operator=(const CErrorLog&) = delete;

    // What was logged; ends the capture.
    std::string Take()
    {
        // Set so that the destructor does not end the same capture a second time.
        m_Taken = true;
        std::string text = testing::internal::GetCapturedStderr();
        // Goes to a fixed level rather than back to the one found at construction.
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL);
        return text;
    }

private:
    bool m_Taken = false;
};

// Four player slots a test fills, and one closest object.
class CFakeGame final : public IScriptGame
{
public:
    double GetMissionTime() const override { return m_Time; }
    // The slot indexes the array directly, as in the next two methods, so it must lie between 0
    // and 3.
    ICharacter* GetPlayer(int32_t slot) const override { return m_Players[static_cast<size_t>(slot)]; }
    bool IsPlayerLive(int32_t slot) const override { return m_Live[static_cast<size_t>(slot)]; }
    Corvath::Vector3 GetPlayerPosition(int32_t slot) const override
    {
        return m_Positions[static_cast<size_t>(slot)];
    }
    // Ignores the searching object and both flags, so a test decides the answer by setting
    // m_Closest; null means nothing was found.
    IGameObject* FindClosestObject(IMatterObject&, bool, bool) const override { return m_Closest; }

    double m_Time = 0.0;
    std::array<ICharacter*, 4> m_Players{};
    std::array<bool, 4> m_Live{};
    std::array<Corvath::Vector3, 4> m_Positions{};
    IGameObject* m_Closest = nullptr;
};

class GameScriptTest : public ::testing::Test
{
protected:
    // The host gets its game before any script runs, since the Mission functions take their
    // answers from it.
    GameScriptTest() { m_Host.SetGame(&m_Game); }

    // Declares and runs the function's body for the enemy.
    void Run(const std::string& body)
    {
        // The AIFunction entry is what declares Test to the host; defining the function alone is
        // not enough. Names assigned in the body without "local" become Lua globals, so they
        // outlive the call and can be read afterwards.
        const std::string text = "AIFunction.Test = 'Test'\nfunction Test(me)\n" + body + "\nend\n";
        // A failed ASSERT returns from Run alone. The test goes on, with the snippet never called.
        ASSERT_TRUE(m_Host.LoadScriptText(text, "test"));
        m_Host.CallEnemyFunction("Test", m_Enemy);
    }

    // Lua converts nil and other values that are not numbers to 0, so an unset global also reads
    // as 0.0. The pop leaves the stack as it was found.
    double Global(const char* name)
    {
        lua_getglobal(m_Host.GetState(), name);
        const double value = lua_tonumber(m_Host.GetState(), -1);
        lua_pop(m_Host.GetState(), 1);
        return value;
    }

    // Tells apart what Global cannot: an unset global gives "nil", while a boolean or a userdata
    // gives its own type name.
    std::string TypeOf(const char* name)
    {
        lua_getglobal(m_Host.GetState(), name);
        const std::string type = lua_typename(m_Host.GetState(), lua_type(m_Host.GetState(), -1));
        lua_pop(m_Host.GetState(), 1);
        return type;
    }

    // Members are built from top to bottom and destroyed in reverse. The enemy refers to the
    // object and the host to the game, so each must come after what it uses.
    CFakeGame m_Game;
    CGameScript m_Host;
    ObjectHolder<CTestMatterObject> m_Object = MakeTestObject({1, 2, 3});
    CEnemy m_Enemy{*m_Object};
};

// Calls with one or three numbers are ignored, and the two valid calls add up: x is 1 + 1 = 2 and
// y is 2 + 2 = 4. Had the last call counted, they would be 3 and 6.
TEST_F(GameScriptTest, MoveTakesExactlyTwoNumbersAndAddsThem)
{
    Run("AI.Move(1) AI.Move(1, 2) AI.Move(1, 2) AI.Move(1, 2, 3)");
    EXPECT_TRUE(m_Enemy.GetRequest().m_Move);
    EXPECT_FLOAT_EQ(m_Enemy.GetRequest().m_MoveVector.x, 2.0f);
    EXPECT_FLOAT_EQ(m_Enemy.GetRequest().m_MoveVector.y, 4.0f);
}

// select('#', ...) counts results, which separates returning nothing (0) from returning nil (1).
// The call with an argument must return nothing at all.
TEST_F(GameScriptTest, MissionTimeOnlyWithoutArguments)
{
    m_Game.m_Time = 12.5;
    Run("count = select('#', Mission.GetMissionTime(5)) time = Mission.GetMissionTime()");
    EXPECT_EQ(Global("count"), 0.0);
    EXPECT_EQ(Global("time"), 12.5);
}

// One script call and the mask it must request. The name becomes part of the test's name, so it
// must be unique and free of spaces.
struct SFireRow
{
    const char* m_Name;
    const char* m_Call;
    uint32_t m_Mask;
};

// GameScriptTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base twice.
class GameScriptFireTest : public GameScriptTest, public ::testing::WithParamInterface<SFireRow>
{
};

TEST_P(GameScriptFireTest, FireRequestsItsGroups)
{
    Run(GetParam().m_Call);
    EXPECT_EQ(m_Enemy.GetRequest().m_FireMask, GetParam().m_Mask);
}

// A single number is taken as the mask itself, with its fraction cut off, so 5.9 gives 5. No
// argument requests the low sixteen bits, and two arguments request nothing.
INSTANTIATE_TEST_SUITE_P(Calls, GameScriptFireTest,
                         ::testing::Values(SFireRow{"Mask", "AI.Fire(3)", 3u},
                                           SFireRow{"FireGroup", "AI.Fire()", 0xFFFFu},
                                           SFireRow{"TwoArguments", "AI.Fire(1, 2)", 0u},
                                           SFireRow{"Truncated", "AI.Fire(5.9)", 5u}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

// Valid flags are 0 to 7. Writing 8 or -1 is ignored, and -1 must not spill into flag 0. Reading
// flag 8 still gives false rather than nil, so a script gets a boolean either way.
TEST_F(GameScriptTest, ScriptStatesHoldEightFlags)
{
    Run("AI.SetMyState(8, true) AI.SetMyState(7, true) AI.SetMyState(-1, true)\n"
        "s8 = AI.GetMyState(8) s7 = AI.GetMyState(7) s0 = AI.GetMyState(0)");
    EXPECT_EQ(TypeOf("s8"), "boolean");
    EXPECT_FALSE(m_Enemy.GetScriptState(8));
    EXPECT_TRUE(m_Enemy.GetScriptState(7));
    EXPECT_FALSE(m_Enemy.GetScriptState(0));
    // TypeOf cannot tell true from false, so the two values are read from the stack directly and
    // popped together.
    lua_State* const state = m_Host.GetState();
    lua_getglobal(state, "s7");
    EXPECT_TRUE(lua_toboolean(state, -1));
    lua_getglobal(state, "s8");
    EXPECT_FALSE(lua_toboolean(state, -1));
    lua_pop(state, 2);
}

// The location is the one the fixture's object was made with. The turning arc is set in degrees
// but read back in radians: 90 becomes pi / 2, about 1.5707963.
TEST_F(GameScriptTest, GettersGiveTheirValues)
{
    Run("x, y, z = AI.GetMyLocation() speed = AI.GetMovementSpeed() axial = AI.GetAxialUpdate()\n"
        "AI.SetTurningArc(90) arc = AI.GetTurningArc() first = Mission.IsFirstScriptCall()");
    EXPECT_EQ(Global("x"), 1.0);
    EXPECT_EQ(Global("y"), 2.0);
    EXPECT_EQ(Global("z"), 3.0);
    EXPECT_EQ(Global("speed"), 1.0);
    EXPECT_EQ(TypeOf("axial"), "number");
    EXPECT_NEAR(Global("arc"), 1.5707963, 1e-6);
    EXPECT_EQ(TypeOf("first"), "boolean");
}

// The number of results matters to scripts that assign several names at once: a location fills
// three, a character one. SelfDestruct returns none and leaves the object alive.
TEST_F(GameScriptTest, UnsettledFunctionsKeepTheirResultCountsAndEndNothing)
{
    Run("n1 = select('#', Mission.GetEnemy(1)) n2 = select('#', Mission.GetFurthestEnemy())\n"
        "n3 = select('#', Mission.GetRandomEnemy()) n4 = select('#', Mission.GetAverageEnemyLocation())\n"
        "n5 = select('#', AI.SelfDestruct()) e = Mission.GetEnemy(1) ok = e and 1 or 0");
    EXPECT_EQ(Global("n1"), 1.0);
    EXPECT_EQ(Global("n2"), 1.0);
    EXPECT_EQ(Global("n3"), 1.0);
    EXPECT_EQ(Global("n4"), 3.0);
    EXPECT_EQ(Global("n5"), 0.0);
    EXPECT_EQ(TypeOf("e"), "userdata");
    EXPECT_EQ(m_Object->GetLifeState(), ELifeState::Alive);
}

// With m_Closest null the script receives a userdata, not nil. Lua treats only nil and false as
// false, so "e and 1 or 0" gives 1 and a plain "if e" cannot detect a missing enemy.
TEST_F(GameScriptTest, NoHostileObjectGivesANullCharacterThatIsTrue)
{
    Run("e = Mission.GetClosestEnemy() truthy = e and 1 or 0\n"
        "n = select('#', Mission.GetCharacterLocation(e))");
    EXPECT_EQ(TypeOf("e"), "userdata");
    EXPECT_EQ(Global("truthy"), 1.0);
    EXPECT_EQ(Global("n"), 0.0) << "a character that does not exist has no location";
}

// The game answers with an object, while the script receives a character whose location is that
// object's, hence x = 4.
TEST_F(GameScriptTest, ClosestEnemyIsThePilotOfTheFoundObject)
{
    ObjectHolder<CTestMatterObject> other = MakeTestObject({4, 2, 0});
    other->SetAIScript("Other");
    m_Game.m_Closest = other.get();
    Run("e = Mission.GetClosestEnemy() x, y = Mission.GetCharacterLocation(e)");
    EXPECT_EQ(Global("x"), 4.0);
}

// Which slots hold a player, which of them are live, the slot that must be picked and how many
// random draws the enemy may use for it.
struct SRandomRow
{
    const char* m_Name;
    std::array<bool, 4> m_HasPlayer;
    std::array<bool, 4> m_Live;
    int m_ExpectedSlot; // -1: null
    int m_Draws;
};

class GameScriptRandomPlayerTest : public GameScriptTest, public ::testing::WithParamInterface<SRandomRow>
{
};

TEST_P(GameScriptRandomPlayerTest, PicksALivePlayerElseTheFirstPresent)
{
    const SRandomRow& row = GetParam();
    // These own the players. The game and the Lua global hold plain pointers to them, so they must
    // last until the comparison below.
    std::array<std::unique_ptr<CTestFlyer>, 4> players;
    for (size_t slot = 0; slot < 4; ++slot)
    {
        if (row.m_HasPlayer[slot])
        {
            players[slot] = std::make_unique<CTestFlyer>(nullptr);
            m_Game.m_Players[slot] = players[slot].get();
        }
        m_Game.m_Live[slot] = row.m_Live[slot];
    }
    Run("picked = Mission.GetRandomPlayer()");
    lua_getglobal(m_Host.GetState(), "picked");
    const void* const picked = lua_touserdata(m_Host.GetState(), -1);
    lua_pop(m_Host.GetState(), 1);
    // The cast to ICharacter comes before the conversion to void, because a base class can sit at
    // another address than the whole object. The sign is checked first, as -1 is no valid index.
    const void* const expected =
        row.m_ExpectedSlot < 0 ? nullptr : static_cast<ICharacter*>(players[row.m_ExpectedSlot].get());
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(m_Enemy.GetDrawCounter(), row.m_Draws);
}

// With nobody live the first present slot, 2, is taken without a draw, and with no players the
// result is null. A single live player still costs one draw, although there is nothing to choose
// between.
INSTANTIATE_TEST_SUITE_P(
    Slots, GameScriptRandomPlayerTest,
    ::testing::Values(SRandomRow{"NoneLiveFirstPresent", {false, false, true, true}, {}, 2, 0},
                      SRandomRow{"NobodyAtAll", {}, {}, -1, 0},
                      SRandomRow{"OneLive", {true, true, true, false}, {false, true, false, false}, 1, 1}),
    [](const auto& info) { return std::string(info.param.m_Name); });

// The Lua global keeps its character across two loaded texts, since both run in the same Lua
// state. Once the player is deleted, the kept value must act as no character: the chase pattern is
// still set, but without a target, and no location is returned.
TEST_F(GameScriptTest, AKeptCharacterThatIsDeletedReadsAsNone)
{
    auto player = std::make_unique<CTestFlyer>(m_Object.get());
    m_Game.m_Players[0] = player.get();
    Run("kept = Mission.GetPlayer(0)");
    // The player is destroyed before the second script runs, and its slot is cleared so the game
    // does not hand out the old pointer.
    player.reset();
    m_Game.m_Players[0] = nullptr;
    ASSERT_TRUE(m_Host.LoadScriptText("AIFunction.Later = 'Later'\n"
                                      "function Later(me) AI.ChaseMovement(kept) "
                                      "n = select('#', Mission.GetCharacterLocation(kept)) end",
                                      "later"));
    m_Host.CallEnemyFunction("Later", m_Enemy);
    EXPECT_EQ(m_Enemy.GetMovementPattern(), EMovementPattern::Chase);
    EXPECT_EQ(m_Enemy.GetCharacterTarget(), nullptr);
    EXPECT_EQ(Global("n"), 0.0);
}

// Neither a script's own global function nor Lua's print can be called by name until it is
// declared. An entry in the AI list declares it just as an AIFunction entry does.
TEST_F(GameScriptTest, OnlyDeclaredFunctionsAreCalled)
{
    ASSERT_TRUE(m_Host.LoadScriptText("function Sneaky(me) called = 1 end", "sneaky"));
    m_Host.CallEnemyFunction("Sneaky", m_Enemy);
    m_Host.CallEnemyFunction("print", m_Enemy);
    EXPECT_EQ(TypeOf("called"), "nil");
    // This description names a function but no file. The body of Sneaky still comes from the text
    // loaded earlier, and the call goes by the function name "Sneaky", not by the display name
    // "Sneaky one".
    GameScriptList list;
    list.push_back(std::make_unique<SGameScriptDesc>());
    list.back()->m_Functions.push_back({1, "Sneaky one", "Sneaky"});
    m_Host.LoadScripts(list);
    m_Host.CallEnemyFunction("Sneaky", m_Enemy);
    EXPECT_EQ(Global("called"), 1.0) << "the AI list declares it";
}

TEST_F(GameScriptTest, AnEndlessFunctionIsStoppedAndLoggedOnceAndThePatternsRun)
{
    std::string text;
    {
        CErrorLog log;
        ASSERT_TRUE(m_Host.LoadScriptText("AIFunction.Spin = 'Spin'\nfunction Spin(me) while true do end end",
                                          "spin"));
        // The enemy reaches its script through this global host during Update. It is cleared again
        // below so that later tests do not find a pointer to a destroyed host.
        SetEnemyScriptHost(&m_Host);
        m_Enemy.SetScript("Spin", {});
        m_Enemy.SetMovementPattern(EMovementPattern::Directional);
        // Two updates, so that a message written per call would appear twice in the log.
        m_Enemy.Update(0.0, 0.1f);
        m_Enemy.Update(0.1, 0.1f);
        SetEnemyScriptHost(nullptr);
        text = log.Take();
    }
    EXPECT_TRUE(m_Enemy.GetRequest().m_Move) << "the patterns run after the stopped call";
    // The reason is searched for from the first message onwards. A second search, starting one
    // character later, proves that the message does not come again.
    const size_t first = text.find("run the AI function Spin: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("too many instructions", first), std::string::npos) << text;
    EXPECT_EQ(text.find("run the AI function Spin", first + 1), std::string::npos) << "logged once: " << text;
}

// The text's top level runs while it loads, outside CallEnemyFunction, so no enemy is current. The
// AI functions must then return nothing without raising an error, which would make the load fail.
TEST_F(GameScriptTest, NativesWithoutACurrentEnemyDoNothing)
{
    ASSERT_TRUE(m_Host.LoadScriptText("n = select('#', AI.GetMyLocation()) AI.Move(1, 1)", "top"));
    EXPECT_EQ(Global("n"), 0.0);
}

// type() of an unset global is "nil", so six absent names join into one string of six. dofile
// belongs to Lua's base library, so its absence shows that opening that library is not the whole
// setup.
TEST_F(GameScriptTest, OnlyBaseTableStringAndMathAreOpen)
{
    ASSERT_TRUE(m_Host.LoadScriptText("kinds = type(io) .. type(os) .. type(debug) .. type(package) .. "
                                      "type(loadstring) .. type(dofile)\n"
                                      "open = type(table) .. type(string) .. type(math) .. type(pairs)",
                                      "libraries"));
    // The strings from lua_tostring belong to values on the stack, so both are popped only after
    // the comparisons.
    lua_getglobal(m_Host.GetState(), "kinds");
    EXPECT_STREQ(lua_tostring(m_Host.GetState(), -1), "nilnilnilnilnilnil");
    lua_getglobal(m_Host.GetState(), "open");
    EXPECT_STREQ(lua_tostring(m_Host.GetState(), -1), "tabletabletablefunction");
    lua_pop(m_Host.GetState(), 2);
}

class GameScriptFilesTest : public ::testing::Test
{
protected:
    // Binary mode keeps line ends and raw bytes exactly as given. The unnamed stream closes at the
    // end of its statement, so the file is complete before its path is returned.
    std::string Write(const char* name, const std::string& text)
    {
        const std::filesystem::path path = m_Dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    void SetUp() override { std::filesystem::create_directories(m_Dir); }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // The test's name is part of the directory name because TearDown deletes the whole directory;
    // tests running side by side must not share one.
    std::filesystem::path m_Dir =
        std::filesystem::temp_directory_path() /
        ("game_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A broken script must not stop the ones after it: the good file comes last and is still
// registered. A missing file returns false but logs nothing.
TEST_F(GameScriptFilesTest, ABadScriptIsLoggedAndTheOthersLoad)
{
    CGameScript host;
    const std::string bad = Write("bad.lua", "function Broken(");
    // An escape byte followed by "Lua" marks a precompiled chunk, which the host must refuse even
    // though Lua itself can load such files.
    const std::string bytecode = Write("bytecode.lua", std::string("\x1bLua\x51", 5) + "junk");
    const std::string good = Write("good.lua", "AIFunction.Good = 'Good'\nfunction Good(me) end");
    GameScriptList list;
    for (const std::string* path : {&bad, &bytecode, &good})
    {
        list.push_back(std::make_unique<SGameScriptDesc>());
        list.back()->m_File = *path;
    }
    std::string text;
    {
        CErrorLog log;
        host.LoadScripts(list);
        EXPECT_FALSE(host.LoadScript((m_Dir / "missing.lua").string().c_str()));
        text = log.Take();
    }
    EXPECT_NE(text.find("[ERR] Source/GameScript/GameScript:"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to load script: " + bad), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to load script: " + bytecode), std::string::npos) << text;
    EXPECT_EQ(text.find("Failed to load script: " + good), std::string::npos) << text;
    EXPECT_EQ(text.find("missing.lua"), std::string::npos) << "a missing file is no error: " << text;
    EXPECT_EQ(host.GetFunctionList(), (std::vector<std::string>{"Good"}));
}

// A function section without keys gets id -1 and "Error" for both names. A script section without
// a file takes the path of the one before it. Ids may be hexadecimal, so 0x10 reads as 16, and a
// failed read leaves the list unchanged.
TEST_F(GameScriptFilesTest, TheAIListKeepsDefaultsAndThePreviousPath)
{
    const std::string path =
        Write("ai.txt", "<ai>\n<script>\nfile = \"Data/AI/a.lua\"\n"
                        "<function>\nid = 3\nname = \"Wander\"\nfunction = \"Wander\"\n"
                        "</function>\n<function>\n</function>\n</script>\n"
                        "<script>\n<function>\nid = 0x10\n</function>\n</script>\n</ai>\n");
    GameScriptList list;
    ASSERT_TRUE(CGameScriptFile().Read(list, path.c_str()));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_File, "Data/AI/a.lua");
    ASSERT_EQ(list[0]->m_Functions.size(), 2u);
    EXPECT_EQ(list[0]->m_Functions[0].m_Id, 3);
    EXPECT_EQ(list[0]->m_Functions[0].m_Function, "Wander");
    EXPECT_EQ(list[0]->m_Functions[1].m_Id, -1);
    EXPECT_EQ(list[0]->m_Functions[1].m_Name, "Error");
    EXPECT_EQ(list[0]->m_Functions[1].m_Function, "Error");
    EXPECT_EQ(list[1]->m_File, "Data/AI/a.lua") << "a script without file keeps the path before it";
    EXPECT_EQ(list[1]->m_Functions[0].m_Id, 16);
    EXPECT_FALSE(CGameScriptFile().Read(list, (m_Dir / "none.txt").string().c_str()));
    EXPECT_EQ(list.size(), 2u);
}

// Five sections beyond the limit are dropped, yet reading still counts as a success.
TEST_F(GameScriptFilesTest, TheAIListHoldsAtMostItsLimitOfScripts)
{
    std::string text = "<ai>\n";
    for (size_t i = 0; i < CGameScriptFile::kMaxScripts + 5; ++i)
    {
        text += "<script>\n<function>\n</function>\n</script>\n";
    }
    text += "</ai>\n";
    GameScriptList list;
    EXPECT_TRUE(CGameScriptFile().ReadText(list, text));
    EXPECT_EQ(list.size(), CGameScriptFile::kMaxScripts);
}

// Separate hosts and enemies with the same object id must produce the same random target, down to
// the last bit, so the values are compared exactly. Each target costs two draws.
TEST(GameScriptSyncTest, TwoHostsDrawAlikeForEqualObjectIds)
{
    std::array<double, 2> xs{};
    std::array<double, 2> ys{};
    for (size_t i = 0; i < 2; ++i)
    {
        CGameScript host;
        ObjectHolder<CTestMatterObject> object = MakeTestObject();
        object->SetID(4242);
        CEnemy enemy(*object);
        ASSERT_TRUE(
            host.LoadScriptText("AIFunction.R = 'R'\nfunction R(me) AI.SetRandomMovementTarget(1, 2, 0) "
                                "x, y = AI.GetMovementTarget() end",
                                "random"));
        host.CallEnemyFunction("R", enemy);
        lua_getglobal(host.GetState(), "x");
        lua_getglobal(host.GetState(), "y");
        // y was pushed last and is on top, so x lies one below it.
        xs[i] = lua_tonumber(host.GetState(), -2);
        ys[i] = lua_tonumber(host.GetState(), -1);
        EXPECT_EQ(enemy.GetDrawCounter(), 2);
    }
    EXPECT_EQ(xs[0], xs[1]);
    EXPECT_EQ(ys[0], ys[1]);
    // Guards against both hosts simply returning the given centre, which would also be equal.
    EXPECT_NE(xs[0], 1.0);
}

} // namespace
