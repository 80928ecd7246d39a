// The hub drawn at 1280 x 720 with the built data set: the join prompts, a profile choice, the main screen,
// the level panel, the players screen, another computer's player's mirrored menu and the customise screens.

#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "HubRig.h"
#include "RemoteMenuCopy.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Core/Services/FontLoading.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Graphics/Graphics.h"

#include <set>

namespace
{
using platform::gpu::Image;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

class CNamedEntry final : public IMissionEntry
{
public:
    explicit CNamedEntry(std::string name) : m_Name(std::move(name)) {}
    std::string GetName() const override { return m_Name; }

private:
    std::string m_Name;
};

class HubGlTest : public HubTesting::HubRigOf<DataPictureTest>
{
protected:
    void SetUp() override
    {
        OpenWindow("campaign hub test", kWidth, kHeight);
        if (HasFatalFailure())
        {
            return;
        }
        HubRigOf::SetUp();
    }
    void TearDown() override
    {
        // Everything that holds images goes while the device is still there; the pack stays mounted.
        ReleaseWorld();
        m_Lithos.Reset();
        DataPictureTest::TearDown();
    }
    MenuTextureLoader Loader() override
    {
        return [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
    }
    Corvath::CountedPtr<Corvath::CFont> Font() override
    {
        m_Lithos = LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
        return m_Lithos;
    }

    Image Draw()
    {
        Frame();
        return CaptureFrame(
            [this]
            {
                BlendByAlpha();
                m_Hub->Render(*m_Graphics);
            });
    }
    void Check(const char* golden)
    {
        const Image image = Draw();
        EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
        EXPECT_EQ(GoldenImage::Compare(golden, image), "");
    }

    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    std::set<std::string> m_Missing;
};

TEST_F(HubGlTest, FreeSlotsShowTheirJoinPrompts)
{
    const_cast<SCampaignHostSettings&>(m_Campaign->GetHostSettings()).m_MaxPlayers = 3;
    m_Hub->RefreshJoinScreens();
    Check("hub-join-prompts");
}

TEST_F(HubGlTest, AJoinedPlayerChoosesAProfile)
{
    JoinAs(1, "Bo");
    Tap(0, kStart);
    Check("hub-profile-screen");
}

TEST_F(HubGlTest, AProfileLeadsToTheMainScreen)
{
    m_Campaign->GetShop().m_AllowTrade = false;
    m_Hub->RefreshTradeButtons();
    JoinAs(0, "Ana");
    Menu(0).SetMoneyDisplay(12'345);
    m_Hub->CloseNotice();
    Check("hub-main-screen");
}

TEST_F(HubGlTest, TheLevelPanelListsTheMissionsAndTheirObjectives)
{
    SCampaignLevel& level = *m_Campaign->CreateLevel();
    level.m_Name = "Drift Nebula";
    const CNamedEntry ice("Ice Fields");
    const CNamedEntry fog("Fog Bank");
    for (const CNamedEntry* const entry : {&ice, &fog})
    {
        SCampaignLevelMission& slot = *level.AddMission();
        slot.m_Mission = entry;
        auto objective = std::make_unique<SObjective>();
        objective->m_Name = "Reach the beacon";
        objective->m_Complete = entry == &ice;
        slot.m_Objectives.push_back(std::move(objective));
    }
    m_Hub->ShowMissionPanel(level);
    m_Hub->ShowMissionDetails(*m_Hub->GetMissionButton(0));
    Check("hub-level-panel");
}

TEST_F(HubGlTest, ThePlayersScreenListsTheComputersAndTheirPlayers)
{
    m_Net.m_Connections = {{"Far", 1, 0x0A000002u, 80}, {"Near", 2, 0x0A000003u, 150}};
    m_Net.m_SlotConnections = {-1, 0, -1, -1};
    SetNetworked(true, 4);
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    m_Hub->CloseNotice();
    Click(Menu(0).GetMainButton(5));
    Check("hub-players");
}

// Bo plays on another computer: his menu here went to the shop's buy list where that computer's pointer
// clicked, and its cursor is drawn over the Back button, where that pointer rests now.
TEST_F(HubGlTest, AnotherComputersPlayersMenuFollowsItsPointer)
{
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    // Outlives the campaign's players, which keep it to the end.
    static SRemoteSlot far;
    PlayerIn(1)->SetController(&far);
    Menu(1).SetPlayer(PlayerIn(1));
    Menu(1).OnProfileChosen(nullptr);
    m_Hub->CloseNotice();
    CRemoteMenuCopy copy(Menu(1));
    const auto pass = [&]
    {
        Corvath::NetPacket states = CRemoteMenuCopy::StatesOf(copy.Pass(1));
        ASSERT_TRUE(Menu(1).FollowRemoteMenu(states));
    };
    for (Corvath::IFrame* const button :
         {Menu(1).GetMainButton(1), Menu(1).GetItemScreens().GetShopBuyButton()})
    {
        copy.MoveOver(*button);
        pass();
        copy.Press(true);
        pass();
        copy.Press(false);
        pass();
    }
    copy.MoveOver(*Menu(1).GetItemScreens().GetBuyBack());
    pass();
    ASSERT_TRUE(Menu(1).IsScreenVisible(HUB_SHOP_BUY));
    Check("hub-mirrored-menu");
}

// Ana wears the first two glows of the pack's list and opens her customise screen.
class HubCustomizeGlTest : public HubGlTest
{
protected:
    void ConfigureCampaign(CampaignTesting::SCampaignFixture&) override
    {
        ASSERT_TRUE(m_Profiles->ReadGlowSets());
        ASSERT_GE(m_Profiles->GetGlowSetCount(), 3u);
        SPlayerProfile& ana = *m_Profiles->FindProfile("Ana");
        ana.m_GlowSet1 = m_Profiles->GetGlowSet(0)->m_Id;
        ana.m_GlowSet2 = m_Profiles->GetGlowSet(1)->m_Id;
        ana.m_Colour2 = 0xFF40E040u;
        ana.m_RelativeMove = true;
        ana.m_LockGravity = false;
    }
    CHubCustomize& Customize() const { return Menu(0).GetCustomize(); }
    void OpenAsAna()
    {
        JoinAs(0, "Ana");
        m_Hub->CloseNotice();
        Click(Menu(0).GetMainButton(4));
    }
};

TEST_F(HubCustomizeGlTest, TheCustomiseScreenShowsTheProfilesOptionsAndGlows)
{
    OpenAsAna();
    Check("hub-customize-screen");
}

TEST_F(HubCustomizeGlTest, TheColourDialogShowsThePrimaryColoursBytes)
{
    OpenAsAna();
    Click(Customize().GetPrimaryButton());
    Check("hub-colour-dialog");
}

TEST_F(HubCustomizeGlTest, TheDockScreenShowsTheProfilesDock)
{
    OpenAsAna();
    Click(Customize().GetActionsButton());
    Check("hub-customize-dock");
}
} // namespace
