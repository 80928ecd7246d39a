// Hosting a campaign of the catalogue: the core's campaign loading makes the campaign through the maker,
// which plays it through its catalogue entry and writes or continues its saved game; and the main menu's
// demonstration from the main-menu campaign.

#include "GameStartDoubles.h"
#include "MapManagerDoubles.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Core/Core.h"
#include "Core/GameStarts.h"
#include "Core/HostedSession.h"
#include "Core/Overlays/Curtain.h"
#include "Core/States/CampaignState.h"
#include "MapManager/CatalogueCampaignMaker.h"
#include "MapManager/CatalogueDemonstration.h"
#include "Vandek/GameConfig.h"

using namespace MapManagerTesting;

namespace
{

// Connects the hosting of a campaign to a real catalogue and a real core, with doubles for the
// network and the making of campaigns. The states that hosting pushes are collected here, and Host
// runs the loading one by hand.
class CatalogueCampaignMakerTest : public ::testing::Test, protected SMapManagerFixture
{
protected:
    CatalogueCampaignMakerTest()
    {
        m_Curtain.Open();
        m_Curtain.Update(1.0f);
        // The starts hold plain pointers to other members of the fixture. Those members are
        // declared before m_Starts, so they are destroyed after it.
        m_Starts.m_Core = m_Core;
        m_Starts.m_Curtain = &m_Curtain;
        m_Starts.m_Network = &m_Network;
        m_Starts.m_CampaignMaker = &m_Maker;
        // Pushed states are kept in order and not run, which lets a test reach both of them and
        // decide when the loading moves on.
        m_Starts.m_Push = [this](std::unique_ptr<ICoreState> state) { m_Pushed.push_back(std::move(state)); };
        // The host's name becomes the file name of the saved game, here Crew.save.
        m_Campaigns.m_Host.m_Name = "Crew";
        // The pack has to be on disk before the scan, which then lists it as user campaign 0.
        WriteTwoLevelPack("Campaigns/Nova.game");
        m_Manager.Scan();
    }
    ~CatalogueCampaignMakerTest() override
    {
        // The pushed states hold the hosted campaign, so they go while the core is still up.
        m_Pushed.clear();
        m_Core->Shutdown();
    }

    // The new campaign with a second level joined to the first by a path.
    void WriteTwoLevelPack(const std::string& path)
    {
        WriteInner(path, "/Campaign.xcam",
                   [&](Corvath::FsFile& file)
                   {
                       std::unique_ptr<CCampaign> campaign = m_Campaigns.MakeCampaign();
                       campaign->New();
                       campaign->SetName("Nova");
                       // New has already made the first level, so this one brings the count to
                       // two.
                       SCampaignLevel& second = *campaign->CreateLevel();
                       SCampaignPath& joining = *campaign->CreatePath();
                       joining.Connect(0, campaign->GetLevel(0), 0);
                       joining.Connect(1, &second, 2);
                       return campaign->WriteTo(file);
                   });
    }

    // Hosts the campaign and runs its loading to the end; the hosted campaign, or null.
    CCampaign* Host(ICampaignEntry& entry, const SCampaignSaveEntry* const save)
    {
        // Drops the states of an earlier call and their campaign with them: a campaign pointer
        // that Host returned before must not be used after calling it again.
        m_Pushed.clear();
        // Hosting has to push exactly two states, the campaign's first and its loading second. The
        // indices below rely on that order.
        if (HostCampaignStates(m_Starts, m_Config, 1.0, entry, save) == nullptr || m_Pushed.size() != 2)
        {
            return nullptr;
        }
        ICoreState& loading = *m_Pushed[1];
        // Update returns true once the loading is over. The limit of 20 lies well above the six
        // steps and keeps a loading that never ends from hanging the test.
        for (int update = 0; update < 20 && !loading.Update(); ++update)
        {
        }
        EXPECT_TRUE(loading.IsDone());
        return dynamic_cast<CCampaign*>(static_cast<CCampaignState&>(*m_Pushed[0]).GetCampaign());
    }

    CMapManager m_Manager{CatalogueSetup()};
    // The maker is given the manager, so the manager is declared before it and outlives it.
    CCatalogueCampaignMaker m_Maker{m_Manager, [this] { return m_Campaigns.MakeCampaign(); }};
    SGameConfig m_Config;
    GameStartTesting::Journal m_Journal;
    GameStartTesting::CRecordingNetwork m_Network{m_Journal};
    const SVolumeSetting m_Master;
    CCurtain m_Curtain{m_Master};
    CCore* const m_Core = CCore::Instance();
    SGameStarts m_Starts;
    std::vector<std::unique_ptr<ICoreState>> m_Pushed;
};

TEST_F(CatalogueCampaignMakerTest, AHostedCampaignLoadsThroughItsEntryAndWritesItsSavedGame)
{
    CCampaignCatalogueEntry& nova = *m_Manager.GetUserCampaign(0);
    // Pins the number of loading steps, so that a change to them stops the build here and Host's
    // limit of updates gets another look.
    static_assert(CLoadCampaignState::kStepCount == 6);
    CCampaign* const campaign = Host(nova, nullptr);
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->GetLevelCount(), 2u);
    EXPECT_EQ(campaign->GetName(), "Nova");
    EXPECT_EQ(campaign->GetCursor().GetLevel(), campaign->GetLevel(0));
    // The path is made of the pack's file name and the host's name. No save was passed in, so the
    // loading itself wrote this file.
    EXPECT_TRUE(std::filesystem::is_regular_file("Save/Campaigns/Custom/Nova.game/Crew.save"));
    // Loading is done with the pack, so its entry must not be left open.
    EXPECT_FALSE(nova.IsOpen());
}

TEST_F(CatalogueCampaignMakerTest, HostingTheSavedGameAgainRestoresIt)
{
    CCampaign* const first = Host(*m_Manager.GetUserCampaign(0), nullptr);
    ASSERT_NE(first, nullptr);
    // A new campaign starts on level 0. Moving to level 1 before saving is what tells a restored
    // campaign from a fresh one.
    first->GetCursor().SetLevel(first->GetLevel(1));
    ASSERT_TRUE(first->SaveState());

    // The save was written after the first scan, so the catalogue has to be read again before the
    // entry lists it. The entry is fetched anew for the same reason.
    m_Manager.Scan();
    CCampaignCatalogueEntry& nova = *m_Manager.GetUserCampaign(0);
    ASSERT_EQ(nova.GetSaveCount(), 1u);
    // With another host name, the restored level can only come from the save passed to Host and
    // not from a file looked up by name.
    m_Campaigns.m_Host.m_Name = "Someone else";
    CCampaign* const again = Host(nova, nova.GetSave(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCursor().GetLevel(), again->GetLevel(1));
}

TEST_F(CatalogueCampaignMakerTest, TheHostedEntryOutlivesARescanWhileItsCampaignPlays)
{
    CCampaign* const campaign = Host(*m_Manager.GetUserCampaign(0), nullptr);
    ASSERT_NE(campaign, nullptr);
    // Scanning makes the catalogue's list anew while the campaign still plays through the entry it
    // was hosted with. That entry must stay alive for as long as the campaign needs it, or the
    // saving below would use a destroyed object.
    m_Manager.Scan();
    m_Manager.Scan();
    campaign->GetCursor().SetLevel(campaign->GetLevel(1));
    EXPECT_TRUE(campaign->SaveState()) << "the campaign saves through its entry of the first scan";
    EXPECT_TRUE(campaign->Save());
}

TEST_F(CatalogueCampaignMakerTest, ASavedGameWithoutASafeNameIsNeitherReadNorMade)
{
    // Both names climb out of their folder: the save to be read and, through the host's name, the
    // one to be made. The campaign is hosted all the same, but without a saved game, so not even
    // the Save folder appears.
    const SCampaignSaveEntry unsafe{"../../Profiles/p"};
    m_Campaigns.m_Host.m_Name = "../Away";
    CCampaign* const campaign = Host(*m_Manager.GetUserCampaign(0), &unsafe);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(std::filesystem::exists("Save"));
    EXPECT_FALSE(std::filesystem::exists("Profiles"));
}

TEST_F(CatalogueCampaignMakerTest, TheDemonstrationPlaysTheMainMenuCampaignsMissions)
{
    // The missions are ordered without regard to case: alpha is 0 and Beta is 1. In the order
    // written here, or with capitals sorted first, index 1 would be alpha.
    WritePack("Data/MainMenu.game", {"Menu", {"Beta", "alpha"}});
    m_Manager.Scan();
    CCatalogueDemonstration demonstration(
        m_Manager, [this] { return m_Campaigns.MakeCampaign(); },
        [this](CCampaign&) { return m_Missions.MakeFileMission(); });
    std::unique_ptr<CGame> campaign = demonstration.MakeCampaign();
    ASSERT_NE(campaign, nullptr);
    // The campaign is made without its catalogue entry, and loading reads through that entry, so
    // it is given before Load.
    demonstration.GiveMainMenuEntry(*campaign);
    ASSERT_TRUE(campaign->Load(false));
    // Another scan after loading shows that the campaign's missions can still be counted and made
    // once the catalogue has been read anew.
    m_Manager.Scan();
    ASSERT_EQ(demonstration.GetMissionCount(*campaign), 2u);
    std::unique_ptr<CMission> mission = demonstration.MakeMission(*campaign, 1);
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(mission->Load(false));
    EXPECT_EQ(mission->GetName(), "Beta");
    // Indices start at 0, so with two missions 2 is the first past the end and gives null.
    EXPECT_EQ(demonstration.MakeMission(*campaign, 2), nullptr);
}

TEST(CatalogueDemonstrationTest, WithoutAMainMenuCampaignThereIsNoDemonstration)
{
    TempFolder folder;
    // The working directory is an empty folder, so the scan finds no main-menu pack, whatever lies
    // where the tests were started.
    const ScopedWorkingDirectory working(folder.Root());
    CMapManager manager{SMapManagerSetup{}};
    manager.Scan();
    CCatalogueDemonstration demonstration(
        manager, [] { return nullptr; }, [](CCampaign&) { return nullptr; });
    EXPECT_EQ(demonstration.MakeCampaign(), nullptr);
}

} // namespace
