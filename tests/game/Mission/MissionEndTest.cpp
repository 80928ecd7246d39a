/*
 * Drives a mission through its end, its pauses, its regeneration, its coin drops and its lists of
 * objectives, camera paths and player starts. A test sets fields of the shared doubles (network,
 * players, sounds, menus), has the fixture make or start a mission, calls the mission, then reads
 * what the doubles recorded. The doubles outlive the missions of a test, so their counts add up
 * across missions unless they are cleared or replaced. Doubles and players are set up before the
 * mission is made, because making it already reads them. Time moves by Pass, and the mission
 * notices it at the next Update.
 */
#include "MissionDoubles.h"

#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

using namespace MissionTesting;

namespace
{

class MissionEndTest : public ::testing::Test, protected SMissionFixture
{
protected:
    // CreateObjective gives null once a mission holds eight objectives, and the result is used
    // unchecked here, so a test must stay within that number.
    static void AddObjective(CMission& mission, const bool active, const bool complete)
    {
        SObjective* const objective = mission.CreateObjective();
        objective->m_Active = active;
        objective->m_Complete = complete;
    }
};

TEST_F(MissionEndTest, TheHostTellsTheClientsHowTheMissionEndedWithAByteForEachObjective)
{
    m_Networked = true;
    const auto mission = StartedMission();
    AddObjective(*mission, true, true);
    AddObjective(*mission, true, false);
    AddObjective(*mission, false, true);
    mission->EndMission(CMission::kResultFailure, true);

    ASSERT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_EQ(m_Network.m_Sent[0].m_Id, 54);
    // Three little-endian 32-bit numbers come first: the result -1 as four 0xFF bytes, the flag
    // passed to EndMission as 1, and the count 3. One byte per objective follows, 1 where it is
    // both active and complete. The third objective is complete but inactive, so its byte is 0
    // like that of the open second one.
    const std::vector<uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(m_Network.m_Sent[0].m_Payload, expected);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Ending);
    EXPECT_EQ(mission->GetResult(), CMission::kResultFailure);
}

TEST_F(MissionEndTest, WhoMayEndTheMissionAndWhatItSounds)
{
    struct SCase
    {
        const char* m_Name;
        bool m_Host;
        // Stands for the leave a client needs before its own call to EndMission takes effect; the
        // host cases end without it.
        bool m_EndPermitted;
        bool m_MissionStateCurrent;
        int32_t m_Result;
        const char* m_ChangedText; // for the result's banner, or null
        // Decides the expected mode and, together with the result, whether the player is told of a
        // win or a loss.
        bool m_Ends;
        std::vector<uint32_t> m_Sounds;
        int32_t m_Sent;
    };
    // A banner text of the mission's own silences the result's sound, for success and failure
    // alike. The last two rows differ in the permission alone: with it the client ends and plays
    // the sound, but it sends nothing, as telling the others is the host's part.
    const SCase kCases[] = {
        {"success", true, false, true, 1, nullptr, true, {6023}, 1},
        {"success with its own text", true, false, true, 1, "WELL DONE", true, {}, 1},
        {"quit", true, false, true, 0, nullptr, true, {6024}, 1},
        {"failure", true, false, true, -1, nullptr, true, {6022}, 1},
        {"failure with its own text", true, false, true, -1, "OH NO", true, {}, 1},
        {"another state is current", true, false, false, 1, nullptr, false, {}, 0},
        {"a client plays on", false, false, true, 1, nullptr, false, {}, 0},
        {"a client told to end", false, true, true, 1, nullptr, true, {6023}, 0},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Networked = true;
        m_Network.m_Host = c.m_Host;
        // The network double is shared by all the cases, so without this the message of one case
        // would be counted in the next.
        m_Network.m_Sent.clear();
        m_Host.m_MissionCurrent = c.m_MissionStateCurrent;
        CRecordingPlayer& player = AddPlayer(1);
        const auto mission = StartedMission();
        // Puts the mission in a known mode, so that a refused end shows as Running still and an
        // accepted one as Ending.
        mission->SetRunning();
        mission->SetEndPermitted(c.m_EndPermitted);
        if (c.m_ChangedText != nullptr)
        {
            // The cases with a text have the results 1 and -1, so the failure banner stands for -1
            // here and a quit never reaches this choice.
            const auto banner = c.m_Result == 1 ? CMission::kBannerSuccess : CMission::kBannerFailure;
            mission->SetBannerText(banner, c.m_ChangedText);
        }
        mission->EndMission(c.m_Result, false);
        EXPECT_EQ(mission->GetMode(), c.m_Ends ? CMission::EMode::Ending : CMission::EMode::Running);
        EXPECT_EQ(m_Sounds.m_Played, c.m_Sounds);
        EXPECT_EQ(static_cast<int32_t>(m_Network.m_Sent.size()), c.m_Sent);
        EXPECT_EQ(player.m_Won, c.m_Ends && c.m_Result == 1 ? 1 : 0);
        // A quit counts as a loss for the player: with result 0 the expected counts are no win and
        // one loss.
        EXPECT_EQ(player.m_Lost, c.m_Ends && c.m_Result != 1 ? 1 : 0);
    }
}

TEST_F(MissionEndTest, ASecondEndWhileEndingOrFinishedChangesNothing)
{
    m_Networked = true;
    CRecordingPlayer& player = AddPlayer(0);
    const auto mission = StartedMission();
    // The first result stands. Were the leave that follows accepted, the result would change, a
    // second message would go out or the player would be told of a loss as well.
    mission->EndMission(CMission::kResultSuccess, false);
    // The pause menu's leave while the banner shows.
    mission->EndOnLeave();
    EXPECT_EQ(mission->GetResult(), CMission::kResultSuccess);
    EXPECT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_EQ(player.m_Won, 1);
    EXPECT_EQ(player.m_Lost, 0);

    // At most 100 steps of a thirtieth of a second, about 3.3 seconds of game time, for the ending
    // to run out. The bound keeps a mission that never finishes from hanging the test; the
    // assertion after the loop reports it instead.
    for (int32_t step = 0; step < 100 && mission->GetMode() != CMission::EMode::Finished; ++step)
    {
        Pass(1.0 / 30.0);
        mission->Update();
    }
    ASSERT_EQ(mission->GetMode(), CMission::EMode::Finished);
    // Asks for another result with the other flag value, so an end that got through in the
    // finished mode would show as a second message or a second leave.
    mission->EndMission(CMission::kResultQuit, true);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Finished);
    EXPECT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_EQ(player.m_Left, 1);
}

TEST_F(MissionEndTest, PlayersLeaveAMissionOnceWhetherItEndsOrGoesBeforeItsEnd)
{
    // The same player serves both missions below, so m_Left counts on from one to the other: 1
    // after the first, 2 after the second.
    CRecordingPlayer& player = AddPlayer(0);
    {
        // The mission is destroyed at the end of this block. Finishing has already let the player
        // go, and the destructor must not do so a second time.
        const auto mission = StartedMission();
        mission->EndMission(CMission::kResultSuccess, false);
        for (int32_t step = 0; step < 100 && mission->GetMode() != CMission::EMode::Finished; ++step)
        {
            Pass(1.0 / 30.0);
            mission->Update();
        }
        ASSERT_EQ(mission->GetMode(), CMission::EMode::Finished);
        EXPECT_EQ(player.m_Left, 1);
    }
    EXPECT_EQ(player.m_Left, 1) << "a finished mission's players have left already";
    {
        // This mission is never ended, so the leave must come from its destruction; the check
        // inside the block shows that starting it adds none.
        const auto mission = StartedMission();
        EXPECT_EQ(player.m_Left, 1);
    }
    EXPECT_EQ(player.m_Left, 2) << "a mission that goes while it runs lets its players go";
}

TEST_F(MissionEndTest, PausingStopsTheClockOnlyWhereNoOneElsePlays)
{
    struct SCase
    {
        const char* m_Name;
        bool m_Networked;
        bool m_Clients;
        // With clients in the game the pause menu opens, but the clock goes on, since stopping it
        // would hold up the others.
        bool m_ClockStops;
        size_t m_UnpauseSent;
    };
    const SCase kCases[] = {
        {"alone", false, false, true, 0},
        {"hosting without clients", true, false, true, 1},
        {"hosting with clients", true, true, false, 1},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Networked = c.m_Networked;
        m_Network.m_Clients = c.m_Clients;
        m_Network.m_Sent.clear();
        const auto mission = StartedMission();
        mission->SetPause(nullptr, true, 0);
        EXPECT_TRUE(m_PauseMenu.IsOpen());
        EXPECT_EQ(mission->IsPaused(), c.m_ClockStops);
        mission->SetPause(nullptr, false, 0);
        EXPECT_FALSE(m_PauseMenu.IsOpen());
        EXPECT_FALSE(mission->IsPaused());
        // Counts what both SetPause calls sent: a networked host sends one message for the pair,
        // even when it has no clients, and a game played alone sends none.
        EXPECT_EQ(m_Network.m_Sent.size(), c.m_UnpauseSent);
    }
}

TEST_F(MissionEndTest, ShieldsAndBatteriesRegenerateEveryTenthOfASecond)
{
    // The regeneration rates are per second and a tick covers a tenth of one: the shield gains 5 x
    // 0.1 = 0.5 and the battery 2 x 0.1 = 0.2, which takes 50 to 50.5 and 50.2.
    SObjectStats stats;
    stats.m_Shield = 100.0f;
    stats.m_Battery = 100.0f;
    stats.m_ShieldRegen = 5.0f;
    stats.m_BatteryRegen = 2.0f;
    const auto prepare = [&](IMatterObject& object)
    {
        object.SetStats(stats);
        object.SetShield(50.0f, false);
        object.SetBattery(50.0f, false);
    };
    struct SCase
    {
        const char* m_Name;
        double m_LastBatteryUse;
        float m_PlayerBattery;
    };
    // Component batteryregen 1: a rested battery gains (2 + 3 x 1) x 0.1.
    const SCase kCases[] = {{"rested", -100.0, 50.5f}, {"used just now", 0.05, 50.2f}};
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        CRecordingPlayer& player = AddPlayer(0);
        player.m_LastBatteryUse = c.m_LastBatteryUse;
        player.m_ComponentBatteryRegen = 1.0f;
        prepare(*player.m_Ship);
        const auto mission = StartedMission();
        const auto object = MakeTestObject();
        prepare(*object);
        ASSERT_TRUE(mission->AddObject(object.get()));

        // The two waits lie on either side of the tenth of a second: at 0.09 nothing may change
        // yet, and at 0.11 exactly one tick has to have happened.
        Pass(0.09);
        mission->Update();
        EXPECT_FLOAT_EQ(object->GetShield(), 50.0f);
        Pass(0.02);
        mission->Update();
        EXPECT_FLOAT_EQ(object->GetShield(), 50.5f);
        EXPECT_FLOAT_EQ(object->GetBattery(), 50.2f);
        EXPECT_FLOAT_EQ(player.m_Ship->GetShield(), 50.5f);
        EXPECT_FLOAT_EQ(player.m_Ship->GetBattery(), c.m_PlayerBattery);
        // The timer starts again from when it fired.
        Pass(0.12);
        mission->Update();
        EXPECT_FLOAT_EQ(object->GetShield(), 51.0f);
    }
}

TEST_F(MissionEndTest, MoneyDropsInTheLargestCoinsFirstAndStopsWhenACoinCannotBeMade)
{
    struct SCase
    {
        const char* m_Name;
        // The coin kind the money maker cannot make, or -1 when it can make them all.
        int32_t m_MissingKind;
        // Objects already in the game.
        size_t m_Present;
        // The kinds expected, in the order they are dropped, from the largest down.
        std::vector<int32_t> m_Coins;
    };
    // A kind that cannot be made is skipped and not made up for with smaller coins: without kind 2
    // the others still come once each. A full game is different: with two places left, kinds 3 and
    // 2 take them and nothing follows.
    const SCase kCases[] = {
        {"all coins", -1, 0, {3, 2, 1, 0}},
        {"no tens: that coin is left out", 2, 0, {3, 1, 0}},
        {"room for two: the game refuses the third", -1, CGame::kObjectLimit - 2, {3, 2}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Money.m_Missing = c.m_MissingKind;
        const auto mission = StartedMission();
        std::vector<ObjectHolder<CTestMatterObject>> present;
        for (size_t i = 0; i < c.m_Present; ++i)
        {
            present.push_back(MakeTestObject());
            // The ids are consecutive, so that the objects filling the game do not clash with one
            // another.
            present.back()->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(i));
            ASSERT_TRUE(mission->AddObject(present.back().get()));
        }
        // Both generators start from the same seed, so the local one can replay the draws that
        // DropMoney takes from the global one.
        GlobalRandGen().SetSeed(1234);
        RandGen expected;
        expected.SetSeed(1234);

        mission->DropMoney(44, 2.0f, 3.0f, 0.5f);
        ASSERT_EQ(mission->GetObjectCount(), static_cast<int32_t>(c.m_Present + c.m_Coins.size()));
        for (size_t i = 0; i < c.m_Coins.size(); ++i)
        {
            // New objects go to the end of the list, so the first coin has the index just past the
            // objects that were present.
            IGameObject* const coin = mission->GetObjectAt(static_cast<int32_t>(c.m_Present + i));
            EXPECT_EQ(coin->GetDefinitionId(), CTestMoneyMaker::CoinId(c.m_Coins[i]));
            EXPECT_FLOAT_EQ(coin->GetPosition().x, 2.0f);
            EXPECT_FLOAT_EQ(coin->GetPosition().y, 3.0f);
            // The draws have to be taken in DropMoney's own order: sign of x, size of x, sign of
            // y, size of y. An odd draw makes the sign negative. Separate statements keep that
            // order, which a single expression would not guarantee.
            const float signX = (expected.Next() & 1u) != 0 ? -1.0f : 1.0f;
            const float randomX = expected.NextFloat();
            const float signY = (expected.Next() & 1u) != 0 ? -1.0f : 1.0f;
            const float randomY = expected.NextFloat();
            const Corvath::Vector3 thrown = static_cast<CRecordingCoin*>(coin)->m_Thrown;
            // The spread 0.5 given to DropMoney is multiplied by 15: a draw of 0.4 gives 0.4 x 0.5
            // x 15 = 3, or -3 with the negative sign.
            EXPECT_FLOAT_EQ(thrown.x, signX * randomX * 0.5f * 15.0f);
            EXPECT_FLOAT_EQ(thrown.y, signY * randomY * 0.5f * 15.0f);
        }
        // No draws for a coin that was not made.
        EXPECT_EQ(GlobalRandGen().Next(), expected.Next());
    }
}

TEST_F(MissionEndTest, ResizingKeepsTheMissionPictureAtFourByThree)
{
    struct SCase
    {
        int32_t m_Width;
        int32_t m_Height;
        platform::gpu::Rect m_Viewport;
    };
    // The rectangles are edges, not sizes. At 800x800 the picture is 800 x 3/4 = 600 high, and the
    // 200 left over are split into 100 above and below. At 1280x720 it is 720 x 4/3 = 960 wide,
    // which leaves 160 at either side.
    const SCase kCases[] = {
        {800, 600, {0, 0, 800, 600}},
        {800, 800, {0, 100, 800, 700}},
        {1280, 720, {160, 0, 1120, 720}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Width << "x" << c.m_Height);
        const auto mission = MakeMission();
        // Making a mission writes the backdrops' lines to the log, which would come before those
        // of the resize.
        m_Log.clear();
        mission->Resize(0, 0, c.m_Width, c.m_Height);
        const platform::gpu::Rect& viewport = mission->GetCamera().Viewport();
        EXPECT_EQ(viewport.left, c.m_Viewport.left);
        EXPECT_EQ(viewport.top, c.m_Viewport.top);
        EXPECT_EQ(viewport.right, c.m_Viewport.right);
        EXPECT_EQ(viewport.bottom, c.m_Viewport.bottom);
        const std::string size = std::to_string(c.m_Width) + "x" + std::to_string(c.m_Height);
        // The menus are given the full window size, not that of the 4:3 picture, the mission menu
        // before the pause menu.
        EXPECT_EQ(m_Log, (CallLog{"menu " + size, "pause " + size}));
    }
}

TEST_F(MissionEndTest, ObjectivesAndCameraPathsTakeTheLowestFreeIdUpToTheirLimits)
{
    const auto mission = MakeMission();
    for (int32_t i = 0; i < 3; ++i)
    {
        mission->CreateObjective();
    }
    auto second = mission->RemoveObjective(mission->FindObjective(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mission->FindObjective(2), nullptr);
    // Ids 1 and 3 are in use after the removal, so the gap at 2 is filled before 4 is given out.
    EXPECT_EQ(mission->CreateObjective()->m_Id, 2);
    // Three objectives and five more reach the limit of eight, so the next request gives null.
    for (int32_t i = 0; i < 5; ++i)
    {
        mission->CreateObjective();
    }
    EXPECT_EQ(mission->GetObjectiveCount(), 8);
    EXPECT_EQ(mission->CreateObjective(), nullptr);
    for (int32_t i = 0; i < 8; ++i)
    {
        // The list is kept in the order of the ids, not of creation: the later objective 2 stands
        // between 1 and 3.
        EXPECT_EQ(mission->GetObjective(i)->m_Id, i + 1);
    }
    EXPECT_EQ(mission->GetObjective(8), nullptr);
    mission->GetObjective(4)->m_Name = "Reach the gate";
    EXPECT_EQ(mission->FindObjectiveByName("Reach the gate"), mission->GetObjective(4));
    // The search by name distinguishes capitals from small letters.
    EXPECT_EQ(mission->FindObjectiveByName("reach the gate"), nullptr);

    auto path = std::make_unique<SCameraPath>();
    path->id = 5;
    mission->InsertCameraPath(std::move(path));
    EXPECT_EQ(mission->CreateCameraPath()->id, 1);
    EXPECT_EQ(mission->CreateCameraPath()->id, 2);
    // The path with id 5 was inserted first, but the new ids 1 and 2 are sorted in before it,
    // which moves it to index 2.
    EXPECT_EQ(mission->GetCameraPath(2)->id, 5);
    EXPECT_EQ(mission->FindCameraPath(5), mission->GetCameraPath(2));
    EXPECT_EQ(mission->FindCameraPath(3), nullptr);
}

TEST_F(MissionEndTest, PlayerStartsHaveTheirDefaultsAndIgnoreSlotsBeyondThree)
{
    const auto mission = MakeMission();
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        const SPlayerStart* const start = mission->GetPlayerStart(slot);
        ASSERT_NE(start, nullptr);
        // The four starts stand in a row three units apart: x is -5, -2, 1 and 4. The angle below
        // is half a turn's half, pi / 2.
        EXPECT_FLOAT_EQ(start->m_X, static_cast<float>(3 * slot - 5));
        EXPECT_FLOAT_EQ(start->m_Y, -5.0f);
        EXPECT_FLOAT_EQ(start->m_Angle, 1.5707964f);
        EXPECT_EQ(start->m_Force, 1);
    }
    EXPECT_EQ(mission->GetPlayerStart(4), nullptr);
    EXPECT_EQ(mission->GetPlayerStart(-1), nullptr);
    mission->SetPlayerStartPosition(4, 1.0f, 1.0f, 1.0f);
    mission->SetPlayerStartPosition(2, 7.0f, 8.0f, 0.0f);
    EXPECT_FLOAT_EQ(mission->GetPlayerStart(2)->m_X, 7.0f);

    // Initialising places the players' ships at their starts.
    CRecordingPlayer& player = AddPlayer(2);
    const auto placed = MakeMission();
    // The start has to be set before Initialize, which is what moves the ship there.
    placed->SetPlayerStartPosition(2, 7.0f, 8.0f, 0.0f);
    placed->Initialize();
    EXPECT_FLOAT_EQ(player.m_Ship->GetPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(player.m_Ship->GetPosition().y, 8.0f);
    EXPECT_EQ(placed->GetDifficulty(), m_Owner.m_Difficulty);
}

TEST_F(MissionEndTest, WithoutACatalogueEntryTheMissionFileNeitherLoadsNorSaves)
{
    const auto mission = MakeMission();
    EXPECT_FALSE(mission->Load(false));
    EXPECT_FALSE(mission->Load(true));
    EXPECT_FALSE(mission->Save());
    EXPECT_EQ(mission->GetName(), "");
}

using MissionDeathTest = MissionEndTest;

TEST_F(MissionDeathTest, QuittingAMissionStopsTheProgram)
{
    const auto mission = MakeMission();
    // The statement runs in a child process, so this process and its mission go on. The text is a
    // regular expression: four backslashes in the source are two in the pattern and match one in
    // the message.
    EXPECT_DEATH(mission->Quit(), "Panic occurred at Source\\\\Mission:681");
}

} // namespace

namespace
{

TEST_F(MissionEndTest, PlayersEnterAtInitialisationAndTheHudSettingReachesEachPresentPlayer)
{
    AddPlayer(0);
    AddPlayer(3);
    // The backdrops are shown or hidden while the mission is made, so the players have to be in
    // their slots by now.
    const auto mission = MakeMission();
    EXPECT_EQ(m_Log,
              (CallLog{"backdrop 0 shown", "backdrop 1 hidden", "backdrop 2 hidden", "backdrop 3 shown"}))
        << "the slots' HUD backdrops show where a player is";
    m_Log.clear();
    mission->Initialize();
    // The listener is set as in a step once the players are in.
    EXPECT_EQ(m_Log, (CallLog{"enter 0", "enter 3", "listener"}));
    m_Log.clear();
    mission->SetDisplayHUD(false);
    EXPECT_FALSE(mission->GetSettings().m_HudShown);
    // The empty slots 1 and 2 are passed over; for a present player the backdrop changes before
    // the player's own HUD.
    EXPECT_EQ(m_Log, (CallLog{"backdrop 0 hidden", "hud 0 hidden", "backdrop 3 hidden", "hud 3 hidden"}));
}

// The slots' backdrops take their players' colours (white without a player); the players' HUD frames take
// them too, but only on a 4:3 screen.
TEST_F(MissionEndTest, TheBackdropsTakeThePlayersColoursAndTheHudsOnlyOnAFourByThreeScreen)
{
    for (const bool widescreen : {false, true})
    {
        SCOPED_TRACE(widescreen ? "widescreen" : "4:3");
        m_MissionMenu.m_Widescreen = widescreen;
        m_MissionMenu.m_BackdropColours = {};
        // Adding a player again replaces the one of the pass before. The widescreen pass relies on
        // it: its expected tint of 0 would fail on a player still tinted by the 4:3 pass.
        AddPlayer(1).m_Colour = 0xFF3366CCu;
        AddPlayer(2).m_Colour = 0x20FF8800u;
        const auto mission = MakeMission();
        EXPECT_EQ(m_MissionMenu.m_BackdropColours,
                  (std::array<uint32_t, 4>{0xFFFFFFFFu, 0xFF3366CCu, 0x20FF8800u, 0xFFFFFFFFu}));
        EXPECT_EQ(m_Owner.m_Players[1]->m_Tint, widescreen ? 0u : 0xFF3366CCu);
        EXPECT_EQ(m_Owner.m_Players[2]->m_Tint, widescreen ? 0u : 0x20FF8800u);
    }
}

} // namespace
