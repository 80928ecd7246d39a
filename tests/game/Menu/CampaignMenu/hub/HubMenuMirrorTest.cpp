// A hub player's menu as the other computers see it: this computer's players' menus are handed to the
// network layer to report, and another computer's player's menu follows the pointer states its own
// computer reported, without carrying out what it shows.

#include "HostedShopRig.h"
#include "HubShopRig.h"
#include "RemoteMenuCopy.h"

#include "Network/CampaignNetReceiver.h"
#include "Network/NetMessageLayouts.h"
#include "Network/VandekNet.h"
#include "ProfileManager/PlayerProfile.h"

#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using HubTesting::HostedShopRig;
using HubTesting::HubShopRig;

// What the hub hands to the network layer to report.
class CMenuMirrorDouble final : public IHubMenuMirror
{
public:
    void MirrorMenu(Corvath::CInterface&, int32_t slot) override
    {
        m_Said.push_back("mirror " + std::to_string(slot));
    }
    void StopMirroring(Corvath::CInterface&, int32_t slot) override
    {
        m_Said.push_back("stop " + std::to_string(slot));
    }
    std::vector<std::string> m_Said;
};

class HubMenuMirrorWiringTest : public HubShopRig
{
protected:
    void SetUp() override
    {
        m_MenuMirror = &m_Double;
        HubShopRig::SetUp();
        m_Double.m_Said.clear();
    }
    CMenuMirrorDouble m_Double;
    SRemoteSlot m_Far;
};

// Ana chose her profile in the rig's set-up, as a player of this computer.
TEST_F(HubMenuMirrorWiringTest, OnlyThisComputersPlayersMenusAreReportedUntilTheSlotChangesHands)
{
    // Choosing again reports her menu once, as before.
    Menu(0).OnProfileChosen(nullptr);
    EXPECT_EQ(m_Double.m_Said, (std::vector<std::string>{"stop 0", "mirror 0"}));
    m_Double.m_Said.clear();
    Menu(0).SetPlayer(nullptr);
    EXPECT_EQ(m_Double.m_Said, std::vector<std::string>{"stop 0"});

    // Another computer's player is not reported from here.
    JoinAs(1, "Bo");
    ASSERT_NE(PlayerIn(1), nullptr);
    PlayerIn(1)->SetController(&m_Far);
    m_Double.m_Said.clear();
    Menu(1).OnProfileChosen(nullptr);
    EXPECT_TRUE(m_Double.m_Said.empty());
}

// The host plays Ana in slot 0; Bo in slot 1 plays on another computer, whose reports the real receiver
// applies. The other computer's copy of Bo's menu is a plain interface of the same size and scale whose
// pointer a fake mouse button moves and presses.
class HubMenuMirrorTest : public HostedShopRig
{
protected:
    void SetUp() override
    {
        HostedShopRig::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        JoinAs(1, "Bo");
        ASSERT_NE(PlayerIn(1), nullptr);
        PlayerIn(1)->SetController(&m_Far);
        Menu(1).SetPlayer(PlayerIn(1));
        m_Network.AddPlayer(*PlayerIn(1));
        Menu(1).ShowScreen(HUB_MAIN);

        m_Copy = std::make_unique<CRemoteMenuCopy>(Menu(1));
    }
    void TearDown() override
    {
        m_Copy.reset();
        HostedShopRig::TearDown();
    }

    // One pass of the other computer's copy, reported for the slot and received here.
    void Report(const uint8_t slot) { m_Receiver->OnMenuState(m_Copy->Pass(slot)); }
    // The other computer's pointer moves over the frame of Bo's menu, presses and lets go.
    void ClickOn(const Corvath::IFrame& frame)
    {
        m_Copy->MoveOver(frame);
        Report(1);
        m_Copy->Press(true);
        Report(1);
        m_Copy->Press(false);
        Report(1);
    }

    SRemoteSlot m_Far;
    std::unique_ptr<CRemoteMenuCopy> m_Copy;
};

TEST_F(HubMenuMirrorTest, AnotherComputersPlayersMenuGoesWhereItsPointerClicks)
{
    ClickOn(*Menu(1).GetMainButton(1));
    EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_SHOP));
    EXPECT_TRUE(Menu(1).GetInterface().IsSuspended());
    EXPECT_EQ(Menu(1).GetInterface().GetPointerCount(), 1u);
    ClickOn(*Menu(1).GetItemScreens().GetShopBuyButton());
    EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_SHOP_BUY));
    // Ana's menu is hers: it moved nowhere.
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
    EXPECT_FALSE(Menu(0).GetInterface().IsSuspended());
}

// The profile another computer's player chose arrives: this computer's menu of the slot takes it as chosen,
// with a campaign record of its own for the host's decisions and the main screen its pointer moves on.
TEST_F(HubMenuMirrorTest, AnotherComputersProfileOpensItsPlayersMainScreen)
{
    Menu(1).SetPlayer(PlayerIn(1));
    PlayerIn(1)->SetCampaignRecord(nullptr);
    ASSERT_TRUE(Menu(1).IsScreenVisible(HUB_PROFILE));
    SPlayerProfile far;
    far.m_Name = "Dee";
    far.m_Id[0] = 0xD1;
    far.m_Colour1 = 0xFF10A040u;
    const SPlayerProfile::Image image = far.WriteImage();
    m_Receiver->OnPlayerProfile(1, image);
    EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_MAIN));
    ASSERT_NE(PlayerIn(1)->GetProfile(), nullptr);
    EXPECT_EQ(PlayerIn(1)->GetProfile()->m_Name, "Dee");
    EXPECT_NE(PlayerIn(1)->GetCampaignRecord(), nullptr);
    EXPECT_EQ(Menu(1).GetProfile(), PlayerIn(1)->GetProfile());
    // Ana's profile is hers to choose: one for her slot from elsewhere changes nothing.
    const SPlayerProfile* const ana = Ana()->GetProfile();
    m_Receiver->OnPlayerProfile(0, image);
    EXPECT_EQ(Ana()->GetProfile(), ana);
}

// What Bo's menu shows, his own computer carries out: a purchase clicked in the mirror buys nothing here.
TEST_F(HubMenuMirrorTest, AMirroredMenuBuysNothing)
{
    PlayerIn(1)->SetMoney(1'000);
    ClickOn(*Menu(1).GetMainButton(1));
    ClickOn(*Menu(1).GetItemScreens().GetShopBuyButton());
    ASSERT_TRUE(Menu(1).IsScreenVisible(HUB_SHOP_BUY));
    const auto& rows = Menu(1).GetItemScreens().GetShopRows();
    ASSERT_FALSE(rows.empty());
    const int32_t held = PlayerIn(1)->GetInventoryCount();
    ClickOn(*rows.front().m_Button);
    ASSERT_EQ(Menu(1).GetInterface().GetFocusedFrame(), rows.front().m_Button) << "the click landed";
    EXPECT_EQ(PlayerIn(1)->GetMoney(), 1'000);
    EXPECT_EQ(PlayerIn(1)->GetInventoryCount(), held);
}

// Reports for this computer's own player, and reports that do not read whole, move nothing.
TEST_F(HubMenuMirrorTest, ReportsForThisComputersPlayerOrNotWholeMoveNothing)
{
    m_Copy->MoveOver(*Menu(0).GetMainButton(1));
    Report(0);
    m_Copy->Press(true);
    Report(0);
    m_Copy->Press(false);
    Report(0);
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
    EXPECT_FALSE(Menu(0).GetInterface().IsSuspended());

    struct SRow
    {
        const char* m_Name;
        SNetMenuState m_State;
    };
    const SRow rows[] = {
        {"more pointers than the menu has", {0, 1, 2, {0, 0, 0, 0, 0, 0, 0}}},
        {"a state cut short", {0, 1, 1, {3, 1, 0}}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Receiver->OnMenuState(row.m_State);
        EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_MAIN));
        EXPECT_TRUE(Menu(1).GetInterface().GetHoveredFrames().empty());
    }
}

} // namespace
