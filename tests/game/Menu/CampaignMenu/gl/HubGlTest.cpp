// The hub drawn at 1280 x 720 with the built data set: the join prompts, a profile choice, the main screen,
// the level panel, the players screen, another computer's player's mirrored menu and the customise screens.

#include "HubPictures.h"
#include "HubRig.h"
#include "RemoteMenuCopy.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Graphics/AnimationTrack.h"
#include "Graphics/Graphics.h"
#include "Interface/Control/StaticModel.h"

#include <algorithm>
#include <cmath>

namespace
{
using platform::gpu::Image;

// A mission entry that has nothing but a name, enough for the level panel to list it. The mission
// slots point at it without owning it.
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
    // The getter hands out a const reference, so the cast is needed to change the limit. The join
    // screens are refreshed afterwards because they were made under the earlier limit.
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

TEST_F(HubGlTest, TypingANewProfilesNamePausesTheHub)
{
    JoinAs(0, "Ana");
    Tap(1, kStart);
    m_Hub->CloseNotice();
    Click(Menu(1).GetNewProfileButton());
    // The text is put straight into the popup's edit field, which must be open by now, so no key
    // events are needed.
    Menu(1).GetPopup(HUB_POPUP_CREATE_PROFILE)->SetEditText(u"Dee");
    Check("hub-new-profile-pause");
}

TEST_F(HubGlTest, AProfileLeadsToTheMainScreen)
{
    m_Campaign->GetShop().m_AllowTrade = false;
    m_Hub->RefreshTradeButtons();
    JoinAs(0, "Ana");
    // The amount is set on the menu's display alone; the player's own money is not touched here.
    Menu(0).SetMoneyDisplay(12'345);
    m_Hub->CloseNotice();
    Check("hub-main-screen");
}

// The coin's columns on the picture: those where it differs from the same picture drawn without the coin by
// more than the drivers' rounding.
uint32_t CoinWidth(const Image& with, const Image& without)
{
    // The bounds start inverted, left at the width and right at 0, so the first differing pixel
    // sets both. Both pictures are read at the same coordinates and must have the same size.
    uint32_t left = with.width;
    uint32_t right = 0;
    for (uint32_t y = 0; y < with.height; ++y)
    {
        for (uint32_t x = 0; x < with.width; ++x)
        {
            if (!GoldenImage::Near(with.At(x, y), without.At(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Counts from the first to the last differing column, gaps included: columns 100 to 139 give
    // 139 - 100 + 1 = 40. When nothing differs, left is still the width, which is more than 0, and
    // the result is 0.
    return right >= left ? right - left + 1 : 0;
}

TEST_F(HubGlTest, TheMoneyCoinTurnsOnceInTwoSeconds)
{
    JoinAs(0, "Ana");
    m_Hub->CloseNotice();
    Corvath::CStaticModel* const coin = Menu(0).GetMoneyDisplay().GetCoin();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetModel(), nullptr);
    Corvath::SAnimationTrack* const spin = coin->GetModel()->GetAnimationTrack(0);
    ASSERT_NE(spin, nullptr);
    const auto drawnWidth = [&](const float seconds)
    {
        // Draw runs a frame before it captures, so the track's time is set anew before each of the
        // two pictures. Both then start from the same moment and only the coin can make them
        // differ.
        spin->m_Time = seconds;
        coin->SetVisible(true);
        const Image with = Draw();
        coin->SetVisible(false);
        spin->m_Time = seconds;
        const Image without = Draw();
        // The coin is left visible so that a call does not depend on the one before it.
        coin->SetVisible(true);
        return CoinWidth(with, without);
    };
    const auto faceOn = static_cast<float>(drawnWidth(0.0f));
    // Guards the divisions below and keeps the columns fine enough: at 11 columns, one column of
    // error is about 0.09, still within the tolerance of 0.12.
    ASSERT_GT(faceOn, 10.0f);
    // Seen edge on, the coin is as wide as it is thick: 0.16 of its face.
    constexpr float kThickness = 0.16f;
    // One turn takes 2 seconds, so the degrees are the seconds times 180: 0.5 s gives 90 and 1.5 s
    // gives 270.
    const struct
    {
        const char* name;
        float seconds;
        float degrees;
    } kTimes[] = {
        {"a twelfth of a turn", 1.0f / 6.0f, 30.0f},     {"a sixth of a turn", 1.0f / 3.0f, 60.0f},
        {"a quarter turn, edge on", 0.5f, 90.0f},        {"half a turn, the back", 1.0f, 180.0f},
        {"three quarters, edge on again", 1.5f, 270.0f}, {"a whole turn", 2.0f, 360.0f},
    };
    for (const auto& row : kTimes)
    {
        SCOPED_TRACE(row.name);
        const float angle = row.degrees * 3.14159265f / 180.0f;
        // A turned disc covers its face times the cosine plus its edge times the sine. At 30
        // degrees that is 0.866 + 0.16 * 0.5 = 0.946, at 60 degrees 0.5 + 0.139 = 0.639, and at 90
        // degrees just 0.16. The absolute values make the back count like the front.
        const float expected = std::abs(std::cos(angle)) + kThickness * std::abs(std::sin(angle));
        EXPECT_NEAR(static_cast<float>(drawnWidth(row.seconds)) / faceOn, expected, 0.12f);
    }
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
}

TEST_F(HubGlTest, TheLevelPanelListsTheMissionsAndTheirObjectives)
{
    SCampaignLevel& level = *m_Campaign->CreateLevel();
    level.m_Name = "Drift Nebula";
    // The slots keep the addresses of these locals, so they must stay in scope until the picture
    // is drawn.
    const CNamedEntry ice("Ice Fields");
    const CNamedEntry fog("Fog Bank");
    for (const CNamedEntry* const entry : {&ice, &fog})
    {
        SCampaignLevelMission& slot = *level.AddMission();
        slot.m_Mission = entry;
        auto objective = std::make_unique<SObjective>();
        objective->m_Name = "Reach the beacon";
        // Compares addresses, so only the first mission's objective is complete and the panel has
        // one of each state to show.
        objective->m_Complete = entry == &ice;
        slot.m_Objectives.push_back(std::move(objective));
    }
    m_Hub->ShowMissionPanel(level);
    // The mission buttons are looked up after the panel is shown for this level, since the result
    // is dereferenced at once.
    m_Hub->ShowMissionDetails(*m_Hub->GetMissionButton(0));
    Check("hub-level-panel");
}

TEST_F(HubGlTest, ThePlayersScreenListsTheComputersAndTheirPlayers)
{
    // The connections are in place before the hub becomes networked and the players join. Slot 1,
    // which Bo takes, is the one slot not set to -1.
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
    // Bo joined with a local controller. Setting the same player again after the swap lets the
    // menu take up the remote one.
    Menu(1).SetPlayer(PlayerIn(1));
    Menu(1).OnProfileChosen(nullptr);
    m_Hub->CloseNotice();
    CRemoteMenuCopy copy(Menu(1));
    // Carries one step from the copy to the real menu: the copy's states are packed and the menu
    // follows them. A failed assertion leaves only this lambda, so the screen is asserted again
    // before the picture.
    const auto pass = [&]
    {
        Corvath::NetPacket states = CRemoteMenuCopy::StatesOf(copy.Pass(1));
        ASSERT_TRUE(Menu(1).FollowRemoteMenu(states));
    };
    // Both buttons are fetched before the first click, so the buy button has to exist while the
    // shop is still closed. Moving, pressing and releasing are each passed on separately, so the
    // menu sees every stage of the click.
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
    // The pointer only rests here without a press, so the buy list must stay open.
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
        // The profile stores the ids of the glow sets, not their places in the list, so the sets
        // have to be read first.
        ana.m_GlowSet1 = m_Profiles->GetGlowSet(0)->m_Id;
        ana.m_GlowSet2 = m_Profiles->GetGlowSet(1)->m_Id;
        ana.m_Colour2 = 0xFF40E040u;
        // One option is on and the other off, so the screen has both states to draw.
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
