// The hub drawn at 1280 x 720 with the built data set: the join prompts, a profile choice, the main screen,
// the level panel, the players screen and the customise screens.

#include "HubPictures.h"
#include "HubRig.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Menu/CampaignMenu/HubCustomize.h"

namespace
{
class CNamedEntry final : public IMissionEntry
{
public:
    explicit CNamedEntry(std::string name) : m_Name(std::move(name)) {}
    std::string GetName() const override { return m_Name; }

private:
    std::string m_Name;
};

using HubGlTest = HubPicturesOf<HubTesting::HubRigOf<DataPictureTest>>;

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
