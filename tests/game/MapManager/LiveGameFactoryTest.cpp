// The running game's campaigns and missions, as the core's campaign maker and the main menu's demonstration
// make them: a campaign hosted from the catalogue starts its level's mission from the pack, and the
// mission's results reach the level; the catalogue creates new packs with the same games' files.

#include "GameStartDoubles.h"
#include "MapManagerDoubles.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Core/Core.h"
#include "Core/GameStarts.h"
#include "Core/HostedSession.h"
#include "Core/LiveGameFactory.h"
#include "Core/Overlays/Curtain.h"
#include "Core/States/CampaignState.h"
#include "Core/States/MissionState.h"
#include "MapManager/CatalogueCampaignMaker.h"
#include "MapManager/CatalogueDemonstration.h"
#include "Player/Player.h"
#include "Vandek/GameConfig.h"

using namespace MapManagerTesting;

namespace
{

// Both the campaign file and the mission file use this inner path. They are joined by the path
// alone, so a slot with a differing text would find no mission in the pack.
constexpr const char* kStrike = "/Missions/Strike.xmap";

// The catalogue lists the packs, the maker turns an entry into a campaign through the live
// factory, and the game starts push their states here instead of on the core's stack. A test then
// drives the loading by hand with Load.
class LiveGameFactoryTest : public ::testing::Test, protected SMapManagerFixture
{
protected:
    // The starts are wired to the test's own curtain, network and maker. The factory's setup names
    // no catalogue, so the factory gets it here, once both exist.
    LiveGameFactoryTest()
    {
        m_Curtain.Open();
        m_Curtain.Update(1.0f);
        m_Starts.m_Core = m_Core;
        m_Starts.m_Curtain = &m_Curtain;
        m_Starts.m_Network = &m_Network;
        m_Starts.m_CampaignMaker = &m_Maker;
        m_Starts.m_Width = 1024;
        m_Starts.m_Height = 768;
        // States arrive in push order, so the back of the vector is the top of the stack.
        m_Starts.m_Push = [this](std::unique_ptr<ICoreState> state) { m_Pushed.push_back(std::move(state)); };
        m_Games.SetCampaigns(&m_Manager);
    }
    ~LiveGameFactoryTest() override
    {
        // From the top, as the core's stack ends: a mission goes before the campaign that owns it.
        while (!m_Pushed.empty())
        {
            // The vector's own destructor promises no order from the back, so the states are
            // popped one by one.
            m_Pushed.pop_back();
        }
        // The core is a singleton that outlives the test, so it is shut down here, after the
        // states have gone and while the fixture's members still exist.
        m_Core->Shutdown();
    }

    // This runs while m_Games is being initialised, before m_Starts and m_Pushed are constructed.
    // The lambdas therefore capture this and read those members when called; only the base
    // fixture's members are touched at once.
    SLiveGameSetup GameSetup()
    {
        SLiveGameSetup setup;
        setup.m_Game = [this] { return m_Campaigns.m_Game.Setup(); };
        setup.m_Tilesets = &m_Missions.m_Tilesets;
        // What the core's mission start does, on the test's stack.
        setup.m_StartMission = [this](ICampaignMissions& campaign, const IMissionEntry& entry,
                                      const int32_t levelId, const int32_t missionId,
                                      SCampaignLevelMission& level)
        { StartMissionStates(m_Starts, campaign, entry, levelId, missionId, level); };
        return setup;
    }

    // A campaign whose first level plays "Strike" from the pack, a mission of two objectives.
    void WriteStrikePack()
    {
        // The campaign file names the mission before the pack holds it, which is fine because
        // nothing is resolved until the pack is loaded. New already supplies the level at index 0
        // that receives the mission.
        WriteInner("Campaigns/Nova.game", "/Campaign.xcam",
                   [&](Corvath::FsFile& file)
                   {
                       std::unique_ptr<CCampaign> campaign = m_Games.MakeCampaign();
                       campaign->New();
                       campaign->SetName("Nova");
                       campaign->GetLevel(0)->AddMission()->m_MissionPath = kStrike;
                       return campaign->WriteTo(file);
                   });
        WriteInner("Campaigns/Nova.game", kStrike,
                   [&](Corvath::FsFile& file)
                   {
                       std::unique_ptr<CMission> mission = m_Missions.MakeFileMission();
                       mission->New();
                       mission->SetName("Strike");
                       // Creation order gives the indices: the gate is objective 0 and the convoy
                       // objective 1, as the test reads them later.
                       mission->CreateObjective()->m_Name = "Reach the gate";
                       mission->CreateObjective()->m_Name = "Spare the convoy";
                       return mission->WriteTo(file);
                   });
        // The scan comes after both files are written, as HostTheCampaign takes the campaign from
        // the catalogue's list.
        m_Manager.Scan();
    }

    // Runs the loading on top of the stack to its end; the state below it.
    ICoreState* Load()
    {
        // A start leaves at least two states, its own and the loading above it. Fewer means that
        // nothing was started, and the caller gets null.
        if (m_Pushed.size() < 2)
        {
            return nullptr;
        }
        ICoreState& loading = *m_Pushed.back();
        // The count of 20 updates bounds the wait, so a loading that does not finish fails the
        // check below instead of hanging the test.
        for (int update = 0; update < 20 && !loading.Update(); ++update)
        {
        }
        EXPECT_TRUE(loading.IsDone());
        // The loading stays on the stack. With a campaign, its loading, a mission and its loading
        // pushed, the size is 4 and index 2 is the mission's state.
        return m_Pushed[m_Pushed.size() - 2].get();
    }

    // Exactly one user campaign must be listed, so that index 0 can mean no other. The returned
    // pointer is borrowed from the campaign state and holds while m_Pushed keeps that state; null
    // means that hosting or loading gave no campaign.
    CCampaign* HostTheCampaign()
    {
        if (m_Manager.GetUserCount() != 1 ||
            HostCampaignStates(m_Starts, m_Config, 1.0, *m_Manager.GetUserCampaign(0), nullptr) == nullptr)
        {
            return nullptr;
        }
        auto* const state = dynamic_cast<CCampaignState*>(Load());
        return state != nullptr ? dynamic_cast<CCampaign*>(state->GetCampaign()) : nullptr;
    }

    // Frames of 1/30 s until the mission is over; false when it never is.
    bool PlayToTheEnd(CMission& mission)
    {
        // At 1/30 s a frame, 1000 frames are about 33 seconds of game time, which bounds the wait
        // for a mission that does not end.
        for (int32_t frame = 0; frame < 1000; ++frame)
        {
            // Update takes no time of its own, so the length of the frame is set on the campaign
            // fixture before each call.
            m_Campaigns.SetFrameTime(1.0 / 30.0);
            if (mission.Update())
            {
                return true;
            }
        }
        return false;
    }

    // The order of these members matters: the factory and the maker follow the catalogue, the
    // network follows its journal and the curtain follows its volume setting. m_Pushed comes last,
    // after everything the states may refer to.
    CMapManager m_Manager{CatalogueSetup()};
    CLiveGameFactory m_Games{GameSetup()};
    CCatalogueCampaignMaker m_Maker{m_Manager, [this] { return m_Games.MakeCampaign(); }};
    SGameConfig m_Config;
    GameStartTesting::Journal m_Journal;
    GameStartTesting::CRecordingNetwork m_Network{m_Journal};
    const SVolumeSetting m_Master;
    CCurtain m_Curtain{m_Master};
    CCore* const m_Core = CCore::Instance();
    SGameStarts m_Starts;
    CFakeSlotRecord m_Slot;
    std::vector<std::unique_ptr<ICoreState>> m_Pushed;
};

// One mission is followed from hosting to its end, checking at each stage that campaign, slot and
// mission agree.
TEST_F(LiveGameFactoryTest, AHostedCampaignStartsItsLevelsMissionFromThePackAndTheSuccessReachesTheLevel)
{
    WriteStrikePack();
    CCampaign* const campaign = HostTheCampaign();
    ASSERT_NE(campaign, nullptr);
    // The player joins before the mission starts, because the mission is expected to take over
    // this very object as its player 0.
    campaign->AddPlayer(0, m_Slot);
    ASSERT_NE(campaign->GetPlayer(0), nullptr) << "the player maker makes the campaign's players";
    SCampaignLevel& level = *campaign->GetLevel(0);
    ASSERT_EQ(level.GetMissionCount(), 1u);
    SCampaignLevelMission& slot = *level.GetMission(0);
    ASSERT_NE(slot.m_Mission, nullptr) << "the slot plays the pack's mission";
    ASSERT_EQ(slot.m_Objectives.size(), 2u);

    // Whatever hosting recorded is dropped, so the exact comparison below covers the mission start
    // alone.
    m_Journal.clear();
    campaign->StartMission(slot);
    ASSERT_EQ(m_Journal, (GameStartTesting::Journal{"network load mission " + std::to_string(level.m_Id) +
                                                    " " + std::to_string(slot.m_Id)}));
    auto* const state = dynamic_cast<CMissionState*>(Load());
    ASSERT_NE(state, nullptr);
    CMission* const mission = state->GetMission();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(m_Core->GetCurrentMission(), mission);
    EXPECT_EQ(mission->GetName(), "Strike") << "loaded from the pack";
    ASSERT_EQ(mission->GetObjectiveCount(), 2);
    EXPECT_EQ(mission->GetObjective(1)->m_Name, "Spare the convoy");
    EXPECT_EQ(mission->GetPlayer(0), dynamic_cast<CPlayer*>(campaign->GetPlayer(0)))
        << "the campaign's player flies it";
    // The slot counts as in play from the start until the mission's last update, after which the
    // campaign reports null.
    EXPECT_EQ(campaign->GetMissionInPlay(), &slot);

    // The flags are set on the mission's objectives, not on the slot's. Finding them on the slot
    // afterwards shows that the end of the mission carried them over.
    mission->GetObjective(0)->m_Complete = true;
    mission->GetObjective(1)->m_Complete = true;
    mission->EndMission(CMission::kResultSuccess, false);
    // EndMission sets the result, but the campaign is checked only after Update has reported that
    // the mission is over.
    ASSERT_TRUE(PlayToTheEnd(*mission));
    EXPECT_EQ(campaign->GetMissionInPlay(), nullptr);
    EXPECT_TRUE(slot.m_Objectives[0]->m_Complete);
    EXPECT_TRUE(slot.m_Objectives[1]->m_Complete);
    EXPECT_EQ(level.GetObjectiveProgress(), EObjectiveProgress::AllComplete);
}

// Two catalogues work on the same folder. The local one creates the pack with the factory's
// writers, and m_Manager learns of it from the disk alone.
TEST_F(LiveGameFactoryTest, TheCatalogueCreatesWithTheGamesFilesAPackThatIsHostedAndGetsMissions)
{
    SMapManagerSetup setup;
    setup.m_WriteNewCampaign = [this](Corvath::FsFile& file, const std::string& name)
    { return m_Games.WriteNewCampaign(file, name); };
    setup.m_WriteNewMission = [this](Corvath::FsFile& file, const std::string& name)
    { return m_Games.WriteNewMission(file, name); };
    CMapManager catalogue{std::move(setup)};
    catalogue.Scan();
    int code = -1;
    CCampaignCatalogueEntry* const created = catalogue.NewCampaign("Fresh", code);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(code, CMapManager::kDone);
    // The mission goes in through the entry just returned, with no scan in between, since a scan
    // puts new entries in the list.
    ASSERT_NE(catalogue.NewMission(created, "Opening", code), nullptr);

    m_Manager.Scan();
    ASSERT_EQ(m_Manager.GetUserCount(), 1u);
    CCampaignCatalogueEntry& fresh = *m_Manager.GetUserCampaign(0);
    EXPECT_EQ(fresh.GetName(), "Fresh");
    ASSERT_EQ(fresh.GetMissionCount(), 1u);
    // The inner path is built from the given name: "Opening" becomes "/Missions/Opening.xmap".
    EXPECT_EQ(fresh.GetMission(0)->GetInnerPath(), "/Missions/Opening.xmap");
    CCampaign* const campaign = HostTheCampaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->GetName(), "Fresh");
    EXPECT_EQ(campaign->GetLevelCount(), 1u);
}

TEST_F(LiveGameFactoryTest, TheDemonstrationsMissionIsTheMainMenuCampaignsOwn)
{
    WritePack("Data/MainMenu.game", {"Menu", {"Parade"}});
    m_Manager.Scan();
    CCatalogueDemonstration demonstration(
        m_Manager, [this] { return m_Games.MakeCampaign(); },
        [](CCampaign& campaign) { return CLiveGameFactory::MakeMission(campaign); });
    std::unique_ptr<CGame> campaign = demonstration.MakeCampaign();
    ASSERT_NE(campaign, nullptr);
    // The entry ties the bare campaign to the main menu's pack, so it has to be given before Load
    // reads from it.
    demonstration.GiveMainMenuEntry(*campaign);
    ASSERT_TRUE(campaign->Load(false));
    ASSERT_EQ(demonstration.GetMissionCount(*campaign), 1u);
    // The difficulty is set on the campaign alone. When the mission later answers 5, it can have
    // come only through its link to this campaign.
    dynamic_cast<CCampaign&>(*campaign).SetDifficulty(5);
    std::unique_ptr<CMission> mission = demonstration.MakeMission(*campaign, 0);
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(mission->Load(false));
    EXPECT_EQ(mission->GetName(), "Parade");
    // The mission is loaded, initialised and started in that order, each step requiring the
    // success of the one before.
    ASSERT_TRUE(mission->Initialize());
    ASSERT_TRUE(mission->Start());
    EXPECT_EQ(mission->GetDifficulty(), 5) << "the campaign owns it";
}

} // namespace
