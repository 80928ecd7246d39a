// A purchase in the hub played with a virtual SDL pad through the engine's input object: the player joins,
// opens the shop, buys a hull with the row's "+", answers the question with its first button and leaves the
// shop with Back twice; the build screen shows the new hull, the money fell by its cost, and the saved
// game written next holds the hull as the ship's.

#include "HubPadRig.h"
#include "SavedGameDoubles.h"

#include "Campaign/Campaign.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "PlayerShip/PlayerShip.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Input/GamePointer.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int32_t kSkiff = 10;
constexpr int32_t kBarge = 11;
constexpr int32_t kEngine = 20;
constexpr int32_t kBargeCost = 900;

// Builds a hull definition from a plain list of socket types, so a test states only what differs
// between hulls.
std::unique_ptr<CComponent> Hull(const int32_t id, const char* name, const int32_t cost,
                                 const std::vector<uint32_t>& sockets)
{
    SComponentDesc desc;
    desc.m_Id = id;
    desc.m_Name = name;
    desc.m_Cost = cost;
    std::vector<SSocketDesc> descs;
    for (const uint32_t type : sockets)
    {
        SSocketDesc socket;
        // The size is read before the push, so sockets are numbered from 0 in list order: for the
        // Barge the engine socket is 0 and the shield socket 1.
        socket.m_Number = static_cast<int32_t>(descs.size());
        socket.m_Type = type;
        descs.push_back(socket);
    }
    return std::make_unique<CHullComponent>(desc, std::move(descs));
}

class HubShopPadTest : public HubPadRig
{
protected:
    void ConfigureCampaign(CampaignTesting::SCampaignFixture& fixture) override
    {
        // The fixture's own definitions are dropped first, so that the hulls and the engine below
        // are the ones this test knows by id.
        fixture.m_Definitions.clear();
        fixture.m_Definitions.push_back(Hull(kSkiff, "Skiff", 400, {kComponentEngine}));
        // Two sockets against the Skiff's one, so the socket count in the builder later tells
        // which hull is fitted.
        fixture.m_Definitions.push_back(
            Hull(kBarge, "Barge", kBargeCost, {kComponentEngine, kComponentShield}));
        fixture.m_Definitions.push_back(Thruster(kEngine));
        // The rig passes this network to the hub through Services(). SetUp calls this method
        // before it makes the hub, so the hub finds the flag set from the start.
        m_LoneHost.m_Hosting = true;
    }
    // Enough for one Barge: 5,000 less 900 leaves 4,100.
    bool LoadCampaign(CCampaign& campaign) override { return NewCampaignWithMoney(campaign, 5'000); }

    CHubItemScreens& Items() const { return Menu().GetItemScreens(); }
    CPlayer* Ana() const { return PlayerIn(0); }
    // Joins the money labels into one string, in the order the menu holds them, leading zeros
    // included.
    std::string Digits() const
    {
        std::string digits;
        for (const Corvath::CStaticText* const text : Menu().GetMoneyDigits())
        {
            // The first 12 characters are the colour tag, as in "<0xFFAAAAAA>", and what follows
            // is the digit. A text shorter than 12 characters would make substr throw.
            digits += std::string(text->GetText()).substr(12);
        }
        return digits;
    }
};

TEST_F(HubShopPadTest, BuyingAHullAndLeavingTheShopShowsItOnTheBuildScreenAndInTheSavedGame)
{
    // The steps up to the main screen depend on each other: Start creates the slot's player, and
    // only then is there a profile list to steer over.
    PressPad(kStart);
    ASSERT_NE(Menu().GetPlayer(), nullptr) << "Start joins";
    ASSERT_TRUE(SteerTo(*Menu().GetProfileList()->GetItem(0)));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_MAIN));
    ASSERT_NE(Ana(), nullptr);
    const uint32_t money = static_cast<uint32_t>(Ana()->GetMoney());
    // Guards the unsigned subtractions below: with less than 900, money - kBargeCost would wrap to
    // a huge value instead of going negative.
    ASSERT_GE(money, static_cast<uint32_t>(kBargeCost));
    const std::string before = Digits();

    // SteerTo only brings the pointer over a frame. The press that follows acts on what is
    // hovered, so each pair must stay in this order.
    ASSERT_TRUE(SteerTo(*Menu().GetMainButton(1)));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_SHOP));
    ASSERT_TRUE(SteerTo(*Items().GetShopBuyButton()));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY));
    // The row is found by the component's id, so the test does not rely on the order in which the
    // shop lists its items. The iterator is used just to steer, before the purchase.
    const auto row = std::find_if(Items().GetShopRows().begin(), Items().GetShopRows().end(),
                                  [](const CHubItemScreens::SItemRow& shown)
                                  { return shown.m_Component->GetDesc().m_Id == kBarge; });
    ASSERT_NE(row, Items().GetShopRows().end());
    ASSERT_TRUE(SteerTo(*row->m_Button));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsPopupOpen(HUB_POPUP_CHOICE)) << "a hull asks to be equipped";
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY))
        << "the row's button buys without opening the properties";
    // The cost is already taken while the question is still open. The same check after leaving the
    // shop shows that the answer did not charge a second time.
    EXPECT_EQ(static_cast<uint32_t>(Ana()->GetMoney()), money - kBargeCost);
    Corvath::CPopup& question = *Menu().GetPopup(HUB_POPUP_CHOICE);
    // Item 0 is the answer that equips the hull, which the ship's hull id confirms further down.
    ASSERT_TRUE(SteerTo(*question.GetItem(0)->m_Button));
    PressPad(kFire);
    EXPECT_FALSE(Menu().IsPopupOpen(HUB_POPUP_CHOICE));
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY));

    // One PressPad is a press, a release and one more frame, so each call goes back a single
    // screen.
    PressPad(kBack);
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP));
    PressPad(kBack);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_BUILD)) << "after a purchase the shop leads to the build screen";
    // Read from the player's ship itself, so the fitted hull is checked apart from what the
    // builder displays.
    const CHullComponent* const hull = Ana()->GetShip()->GetHull();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetDesc().m_Id, kBarge);
    EXPECT_EQ(Items().GetShipBuilder()->GetSocketEntries().size(), 2u) << "the builder shows the Barge";
    EXPECT_NE(Items().GetShipBuilder()->GetHullName().find("Barge"), std::string::npos);
    EXPECT_EQ(static_cast<uint32_t>(Ana()->GetMoney()), money - kBargeCost);
    const std::string after = Digits();
    EXPECT_NE(after, before);
    // stoul reads base 10 by default, so leading zeros do no harm: "0004100" gives 4100.
    EXPECT_EQ(std::stoul(after), money - kBargeCost) << "the digits fell by the cost";

    bool written = false;
    const std::string saved = CampaignTesting::WrittenState(*m_Campaign, &written);
    ASSERT_TRUE(written);
    // The rig's hub factory stores the hub it makes in m_Hub. Without this reset, the second
    // campaign would replace the pointer to the hub under test.
    m_Fixture.m_MakeHub = nullptr;
    std::unique_ptr<CCampaign> next = m_Fixture.MakeCampaign();
    ASSERT_TRUE(next->New());
    ASSERT_TRUE(next->Initialize());
    // The state is read into a separate campaign that is already new and initialised, so what the
    // record holds below can only have come from the saved bytes.
    ASSERT_TRUE(CampaignTesting::ReadStateBytes(*next, saved));
    ASSERT_EQ(next->GetPlayerRecordCount(), 1u);
    const SCampaignPlayer& record = next->GetPlayerRecord(0);
    EXPECT_EQ(record.m_Money, money - kBargeCost);
    ASSERT_NE(record.m_Ship->GetHull(), nullptr) << "the saved game holds the fitted hull";
    EXPECT_EQ(record.m_Ship->GetHull()->GetDesc().m_Id, kBarge);
}
} // namespace
