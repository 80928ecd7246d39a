/*
 * Tests the functions that start a mission or campaign, or join a hosted one, by pushing core
 * states, and the loading steps those states work through. The fixture fills an SGameStarts with
 * recording doubles that write into one journal, so a test can compare the exact order of pushes
 * and of network, campaign, maker and catalogue calls. The start functions are also run with the
 * network or the campaign maker missing, where the journal must stay empty. Loading steps are
 * called by hand in index order, since each builds on what the one before left in the state. The
 * core comes from CCore::Instance, so the fixture shuts it down after each test.
 */
#include "GameStartDoubles.h"

#include "Core/Core.h"
#include "Core/GameStarts.h"
#include "Core/States/CampaignState.h"
#include "Core/States/CoreState.h"
#include "Core/States/MissionState.h"
#include "GameObject/RunningMission.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace GameStartTesting;

namespace
{

// The SHA-1 digest of "abc".
constexpr CampaignDigest kAbc = {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                                 0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};
// The bytes not given are zero, and no file written here has this digest. It keeps the list of
// built-in digests from being empty in the cases that are not built-in, so a campaign must match
// an entry of the list and not merely find one there.
constexpr CampaignDigest kOther = {1, 2, 3};
// The file name is kAbc in upper-case hexadecimal without an extension, so the two constants have
// to change together.
constexpr char kCacheFile[] = "Campaigns/Downloads/Cache/A9993E364706816ABA3E25717850C26C9CD0D89D";
// Shares its file name with kPlayerFile, so a search for "Drift.game" can tell the two apart only
// by folder and content.
constexpr char kBuiltInFile[] = "Data/Campaigns/Drift.game";
constexpr char kPlayerFile[] = "Campaigns/Drift.game";

// The starts of a core with a network object and a campaign maker; what they push is noted as "push <kind>"
// and kept here.
class GameStartsTest : public ::testing::Test
{
protected:
    GameStartsTest()
    {
        m_Starts.m_Core = m_Core;
        m_Starts.m_Network = &m_Network;
        m_Starts.m_CampaignMaker = &m_Maker;
        m_Starts.m_Width = 1280;
        m_Starts.m_Height = 720;
        // The states are only kept, not handed to the core, so a test can look at them without the
        // core running them. The kind is noted before the move because the pointer is empty
        // afterwards.
        m_Starts.m_Push = [this](std::unique_ptr<ICoreState> state)
        {
            m_Journal.push_back("push " + std::to_string(state->Kind()));
            m_Pushed.push_back(std::move(state));
        };
    }
    ~GameStartsTest() override
    {
        // Members are destroyed only after this body has run, which would be after Shutdown.
        // Clearing here makes the states go while the core they were made with is still up.
        m_Pushed.clear();
        m_Core->Shutdown();
    }

    // Declared before the doubles that write to it: members are built in this order and destroyed
    // in reverse, so the journal outlives them. For the same reason m_Game stands before m_Maker
    // and m_Missions before m_Campaign.
    Journal m_Journal;
    CCore* const m_Core = CCore::Instance();
    GameTesting::SGameFixture m_Game;
    MissionTesting::SMissionFixture m_Missions;
    CRecordingNetwork m_Network{m_Journal};
    CRecordingCampaignMaker m_Maker{m_Journal, m_Game};
    CRecordingCampaignMissions m_Campaign{m_Journal, m_Missions};
    SGameStarts m_Starts;
    std::vector<std::unique_ptr<ICoreState>> m_Pushed;
};

TEST_F(GameStartsTest, AMissionPushesItsStateThenItsLoadingAndTellsTheNetworkWhichLevelLoads)
{
    // Replaces the fixture's callback with one that pushes to the real core, so the order of its
    // states and the pending switch can be checked along with the journal.
    m_Starts.m_Push = [this](std::unique_ptr<ICoreState> state)
    {
        m_Journal.push_back("push " + std::to_string(state->Kind()));
        m_Core->PushState(std::move(state));
    };
    SCampaignLevelMission level;
    level.m_Id = 0x00070002;
    ASSERT_TRUE(
        StartMissionStates(m_Starts, m_Campaign, CNamedMissionEntry("Ice Field"), 7, 0x00070002, level));
    // Kinds 8 and 9 are the mission state and its loading state. The level is noted in decimal:
    // 0x00070002 is 7 * 65536 + 2 = 458754. The network is told last, after both pushes.
    EXPECT_EQ(m_Journal, (Journal{"push 8", "push 9", "network load mission 7 458754"}));
    const auto& states = m_Core->GetStates().States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->Kind(), CORE_STATE_MISSION);
    EXPECT_EQ(states[1]->Kind(), CORE_STATE_MISSION_LOADING);
    EXPECT_TRUE(m_Core->GetStates().IsSwitchPending());

    // The second start must fail before its first push, so the core still holds the two states of
    // the first one.
    m_Journal.clear();
    m_Starts.m_Network = nullptr;
    EXPECT_FALSE(StartMissionStates(m_Starts, m_Campaign, CNamedMissionEntry("Ice Field"), 7, 1, level));
    EXPECT_TRUE(m_Journal.empty()) << "nothing is pushed without a network object";
    EXPECT_EQ(states.size(), 2u);
}

// Runs the four steps one at a time: create the mission and give it to the state, enter the entry
// and level, a third step that must not yet touch the core, and the start, which also sizes the
// mission and makes it and its campaign current.
TEST_F(GameStartsTest, TheMissionLoadingMakesLoadsStartsAndShowsTheMission)
{
    CMissionState state(m_Core, m_Network);
    SCampaignLevelMission level;
    level.m_Id = 0x00030001;
    const CNamedMissionEntry entry("Ice Field");
    const MissionLoadingSteps steps = MakeMissionLoadingSteps(m_Starts, state, m_Campaign, entry, level);

    steps[0]();
    EXPECT_EQ(m_Journal, (Journal{"campaign create mission"}));
    ASSERT_NE(state.GetMission(), nullptr);
    EXPECT_EQ(state.GetMission(), m_Campaign.m_Made);
    steps[1]();
    // 196609 is 0x00030001, or 3 * 65536 + 1.
    EXPECT_EQ(m_Journal.back(), "campaign mission entry Ice Field level 196609");
    // Until the last step has started the mission the core must name neither a mission nor a
    // campaign, so that nothing takes a half-loaded one for current.
    steps[2]();
    EXPECT_EQ(m_Core->GetCurrentMission(), nullptr);
    EXPECT_EQ(m_Core->GetCurrentCampaign(), nullptr);
    steps[3]();
    EXPECT_EQ(GetRunningMission(), state.GetMission()) << "started";
    EXPECT_NE(std::find(m_Missions.m_Log.begin(), m_Missions.m_Log.end(), "menu 1280x720"),
              m_Missions.m_Log.end())
        << "sized to the configured screen";
    EXPECT_EQ(m_Core->GetCurrentMission(), state.GetMission());
    EXPECT_EQ(m_Core->GetCurrentCampaign(), &m_Campaign.GetGame()) << "the mission's campaign";
    state.Leave();
    EXPECT_EQ(m_Core->GetCurrentMission(), nullptr) << "the core does not keep a mission that went";
    // Leaving the state clears only the current mission in this test's checks, so the campaign is
    // reset by hand: m_Campaign goes with the fixture and the core's pointer must not outlast it.
    m_Core->SetCurrentCampaign(nullptr);
}

// Crosses the three ways a state can lose its mission with whether that mission is the core's
// current one, six combinations in all. The core's pointer must become null only if it named the
// lost mission. A mission set as a replacement does not become current by itself.
TEST_F(GameStartsTest, AMissionThatGoesIsNoLongerTheCoresCurrentMissionAndOthersStay)
{
    enum class Goes
    {
        Leave,
        Replaced,
        Deleted
    };
    for (const Goes goes : {Goes::Leave, Goes::Replaced, Goes::Deleted})
    {
        for (const bool current : {true, false})
        {
            auto state = std::make_unique<CMissionState>(m_Core, m_Network);
            state->SetMission(m_Missions.MakeMission());
            const std::unique_ptr<CMission> other = m_Missions.MakeMission();
            // Worked out before the switch, because the Deleted case resets the state and its
            // mission can no longer be asked for.
            CMission* const expected = current ? nullptr : other.get();
            m_Core->SetCurrentMission(current ? state->GetMission() : other.get());
            switch (goes)
            {
            case Goes::Leave:
                state->Leave();
                break;
            case Goes::Replaced:
                state->SetMission(m_Missions.MakeMission());
                break;
            case Goes::Deleted:
                state.reset();
                break;
            }
            EXPECT_EQ(m_Core->GetCurrentMission(), expected)
                << "way " << static_cast<int>(goes) << (current ? ", current" : ", another current");
            // The core must let go of the other mission before it is destroyed at the end of this
            // pass.
            m_Core->SetCurrentMission(nullptr);
        }
    }
}

// The first step fails to create a mission, and the remaining ones still run, as they would in a
// loading state. They must cope with a state that holds no mission: nothing more reaches the
// journal, and Update returns true to end the state.
TEST_F(GameStartsTest, AMissionThatCannotBeMadeLeavesTheLaterStepsNothingToDo)
{
    CMissionState state(m_Core, m_Network);
    SCampaignLevelMission level;
    level.m_Id = 1;
    const CNamedMissionEntry entry("Ice Field");
    m_Campaign.m_Makes = false;
    for (const CLoadingState::Step& step : MakeMissionLoadingSteps(m_Starts, state, m_Campaign, entry, level))
    {
        step();
    }
    EXPECT_EQ(m_Journal, (Journal{"campaign create mission"}));
    EXPECT_EQ(m_Core->GetCurrentMission(), nullptr);
    EXPECT_EQ(m_Core->GetCurrentCampaign(), nullptr);
    EXPECT_TRUE(state.Update()) << "the state is left at once";
}

// Runs the six steps in order and checks after each that it made exactly one noted call and
// whether network updates are paused. The pause begins with the first step and must hold through
// the fifth, so that updates resume only once the campaign has started.
TEST_F(GameStartsTest, TheCampaignLoadingMakesTheCampaignWithTheNetworkPausedUntilItStarts)
{
    CCampaignState state(m_Core, m_Network);
    const TempFolder folder;
    CFakeCampaignEntry entry(m_Journal, folder.Path("Campaign.xcam"), folder.Path("Drift.game"));
    const SCampaignSaveEntry save{"Autumn"};
    const CampaignLoadingSteps steps = MakeCampaignLoadingSteps(m_Starts, state, m_Maker, entry, &save);
    const struct
    {
        const char* noted;
        bool paused;
    } expected[] = {
        {"maker create campaign", true},   {"maker entry Drift Nebula save Autumn", true},
        {"campaign load or create", true}, {"campaign initialize", true},
        {"maker load saved state", true},  {"campaign start", false},
    };
    // Guards the loop below, which indexes the expected table by step number.
    ASSERT_EQ(std::size(expected), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
    {
        m_Journal.clear();
        steps[i]();
        EXPECT_EQ(m_Journal, (Journal{expected[i].noted})) << "step " << i;
        EXPECT_EQ(m_Core->AreNetworkUpdatesPaused(), expected[i].paused) << "step " << i;
    }
    EXPECT_EQ(state.GetCampaign(), m_Maker.m_Made);
    EXPECT_EQ(m_Core->GetCurrentCampaign(), m_Maker.m_Made) << "the started campaign is the core's";

    // Without a campaign the steps do nothing, but the network updates still resume.
    CCampaignState empty(m_Core, m_Network);
    // Set before the steps run, so creation yields nothing and the state stays empty. The last
    // step must lift the pause even then, or a failed load would leave the network updates
    // stopped.
    m_Maker.m_Makes = false;
    m_Journal.clear();
    for (const CLoadingState::Step& step : MakeCampaignLoadingSteps(m_Starts, empty, m_Maker, entry, nullptr))
    {
        step();
    }
    EXPECT_EQ(m_Journal, (Journal{"maker create campaign"}));
    EXPECT_FALSE(m_Core->AreNetworkUpdatesPaused());
    EXPECT_EQ(empty.GetCampaign(), nullptr);
}

TEST_F(GameStartsTest, ACampaignPushesItsStateThenItsLoadingWhenItCanBePlayed)
{
    const TempFolder folder;
    CFakeCampaignEntry entry(m_Journal, folder.Path("Campaign.xcam"), folder.Path("Drift.game"));
    EXPECT_TRUE(StartCampaignStates(m_Starts, entry, nullptr));
    // Kinds 5 and 6 are the campaign state and its loading state, in that order.
    EXPECT_EQ(m_Journal, (Journal{"push 5", "push 6"}));

    // The copies carry the fixture's push callback too, so a push made by mistake would still show
    // up in m_Journal.
    SGameStarts noNetwork = m_Starts;
    noNetwork.m_Network = nullptr;
    SGameStarts noMaker = m_Starts;
    noMaker.m_CampaignMaker = nullptr;
    for (const SGameStarts& starts : {noNetwork, noMaker})
    {
        m_Journal.clear();
        EXPECT_FALSE(StartCampaignStates(starts, entry, nullptr));
        EXPECT_TRUE(m_Journal.empty());
    }
}

// Each case lays out files in a fresh folder and joins "Drift.game" by the digest of "abc". The
// content decides which file is taken: with "abd" in the built-in folder and "abc" among the
// player's campaigns, the player's file is read. Whether the entry is marked built-in depends on
// the digest list and not on the folder, so even a cached download can be marked, and its folder
// is then emptied.
TEST_F(GameStartsTest, JoiningReadsTheEntryOfTheFileFoundAndMarksBuiltInDigestsBuiltIn)
{
    const struct
    {
        const char* what;
        bool builtInDigest;
        std::map<std::string, std::string> files; // path: content
        bool catalogueReads;
        const char* read; // what the catalogue is asked, or null
        bool builtIn;
        const char* folder; // the entry's folder afterwards
    } cases[] = {
        {"a built-in campaign",
         true,
         {{kBuiltInFile, "abc"}},
         true,
         "catalogue read Data/Campaigns/Drift.game in 'Data/Campaigns/'",
         true,
         ""},
        {"a built-in digest found in the download cache",
         true,
         {{kCacheFile, "abc"}},
         true,
         "catalogue read Campaigns/Downloads/Cache/A9993E364706816ABA3E25717850C26C9CD0D89D in "
         "'Campaigns/Downloads/Cache/'",
         true,
         ""},
        {"a built-in digest found among the player's campaigns",
         true,
         {{kBuiltInFile, "abd"}, {kPlayerFile, "abc"}},
         true,
         "catalogue read Campaigns/Drift.game in 'Campaigns/'",
         true,
         ""},
        {"the player's own campaign",
         false,
         {{kPlayerFile, "abc"}},
         true,
         "catalogue read Campaigns/Drift.game in 'Campaigns/'",
         false,
         "unset"},
        {"a downloaded campaign",
         false,
         {{kCacheFile, "abc"}},
         true,
         "catalogue read Campaigns/Downloads/Cache/A9993E364706816ABA3E25717850C26C9CD0D89D in "
         "'Campaigns/Downloads/Cache/'",
         false,
         "unset"},
        {"a file the catalogue cannot read",
         false,
         {{kPlayerFile, "abc"}},
         false,
         "catalogue read Campaigns/Drift.game in 'Campaigns/'",
         false,
         nullptr},
        {"no file with the digest", false, {{kPlayerFile, "abd"}}, true, nullptr, false, nullptr},
    };
    for (const auto& c : cases)
    {
        const TempFolder folder;
        for (const auto& [path, content] : c.files)
        {
            folder.WriteFile(path, content);
        }
        folder.MakeFolder("Campaigns/Downloads/Cache");
        // The campaign paths are relative, so the search only sees the files written above while
        // this folder is the working directory. Being declared after the folder, it goes out of
        // scope first.
        const ScopedWorkingDirectory inFolder(folder.Root());
        CRecordingMapManager catalogue(m_Journal);
        catalogue.m_Reads = c.catalogueReads;
        m_Journal.clear();
        // The matching digest stands second, so a check of the first entry alone would miss it.
        const std::vector<CampaignDigest> builtIn =
            c.builtInDigest ? std::vector{kOther, kAbc} : std::vector{kOther};
        const std::unique_ptr<ICampaignEntry> entry =
            JoinCampaignStates(m_Starts, &catalogue, "Drift.game", kAbc, builtIn);

        // A null folder in the table means that no entry is expected, whether because no file
        // matched or because the catalogue could not read the one found.
        const bool joined = c.folder != nullptr;
        ASSERT_EQ(entry != nullptr, joined) << c.what;
        Journal expected;
        if (c.read != nullptr)
        {
            expected.push_back(c.read);
        }
        if (joined)
        {
            EXPECT_EQ(entry.get(), catalogue.m_Read) << c.what;
            EXPECT_EQ(catalogue.m_Read->m_BuiltIn, c.builtIn) << c.what;
            EXPECT_EQ(catalogue.m_Read->m_Folder, c.folder) << c.what;
            EXPECT_FALSE(catalogue.m_Read->IsOpen()) << c.what << ": the pack is let go";
            // The pack is opened and closed again before the first state is pushed.
            expected.insert(expected.end(), {"entry open", "entry close", "push 5", "push 6"});
        }
        EXPECT_EQ(m_Journal, expected) << c.what;
    }
}

// The cached file bears the digest of "abc" but holds "abd", and the player's file would match.
// Had the search run, it would have removed the wrong cached file or asked the catalogue to read
// the right one, so an untouched file and an empty journal show that the missing parts were
// noticed first.
TEST_F(GameStartsTest, NothingIsJoinedOrDeletedWhenNothingCouldBePlayed)
{
    const TempFolder folder;
    folder.WriteFile(kCacheFile, "abd");
    folder.WriteFile(kPlayerFile, "abc");
    const ScopedWorkingDirectory inFolder(folder.Root());
    CRecordingMapManager catalogue(m_Journal);
    const std::vector<CampaignDigest> builtIn{kOther};

    EXPECT_EQ(JoinCampaignStates(m_Starts, nullptr, "Drift.game", kAbc, builtIn), nullptr) << "no catalogue";
    SGameStarts noNetwork = m_Starts;
    noNetwork.m_Network = nullptr;
    EXPECT_EQ(JoinCampaignStates(noNetwork, &catalogue, "Drift.game", kAbc, builtIn), nullptr);
    SGameStarts noMaker = m_Starts;
    noMaker.m_CampaignMaker = nullptr;
    EXPECT_EQ(JoinCampaignStates(noMaker, &catalogue, "Drift.game", kAbc, builtIn), nullptr);
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_TRUE(folder.ReadFile(kCacheFile).has_value()) << "the search did not run";
}

} // namespace
