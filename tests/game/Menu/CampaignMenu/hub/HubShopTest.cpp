// The hub's shop: purchases and sales under the campaign's settings, their notices and counters, the hull
// question, and where the shop's back button leads.

#include "HubShopRig.h"

namespace
{
using HubTesting::HubShopRig;

class HubShopTest : public HubShopRig
{
};

TEST_F(HubShopTest, APurchaseNeedsRoomThenMoneyAndCountsInTheCampaign)
{
    // The engine costs 101, so 101 is the least that buys it and 100 is one short. The last row
    // has ample money and ten components, the shop's limit, so only the lack of room can refuse
    // it.
    const struct
    {
        const char* name;
        uint32_t money;
        int32_t held;
        const char* notice;
    } rows[] = {
        {"money equal to the cost leaves 0", 101, 0, nullptr},
        {"one less is refused", 100, 0, "<0xFFAAAAAA>Not enough funds!"},
        {"a full inventory whatever the money", 1'000'000, 10, "<0xFFAAAAAA>Inventory is full!"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ana()->ClearInventory();
        for (int32_t item = 0; item < row.held; ++item)
        {
            Give(kShield);
        }
        Ana()->SetMoney(static_cast<int32_t>(row.money));
        SCampaignShop& shop = m_Campaign->GetShop();
        // The counters start above 0, so that adding to them can be told from setting them: 4
        // becomes 5, and 1,000 becomes 1,101.
        shop.m_ComponentsPurchased = 4;
        shop.m_MoneySpent = 1'000;
        Refresh();
        OpenShopBuy();
        Buy(kEngine);
        if (row.notice == nullptr)
        {
            EXPECT_FALSE(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE));
            EXPECT_EQ(Money(), row.money - 101);
            EXPECT_EQ(Ana()->GetInventoryCount(), row.held + 1);
            EXPECT_EQ(shop.m_ComponentsPurchased, 5u);
            EXPECT_EQ(shop.m_MoneySpent, 1'101u);
            EXPECT_TRUE(Items().HasBoughtSinceEntry());
            ASSERT_NE(Items().GetLastBought(), nullptr);
            EXPECT_EQ(Items().GetLastBought()->GetDesc().m_Id, kEngine);
            // Compared by address: both have the same id, but the shop must keep its own object to
            // go on offering it.
            EXPECT_NE(Items().GetLastBought(), Definition(kEngine)) << "the inventory holds a copy";
            continue;
        }
        EXPECT_EQ(NoticeText(), row.notice);
        // A refusal must change nothing: money, inventory and both counters stand as they were.
        EXPECT_EQ(Money(), row.money);
        EXPECT_EQ(Ana()->GetInventoryCount(), row.held);
        EXPECT_EQ(shop.m_ComponentsPurchased, 4u);
        EXPECT_EQ(shop.m_MoneySpent, 1'000u);
        CloseNotice();
        // Two steps back, from the buy list to the shop and then out of it, so that the next row
        // can open the shop again.
        Click(Items().GetBuyBack());
        Click(Items().GetShopBack());
    }
}

TEST_F(HubShopTest, ASaleCreditsItsPriceUpToTheMaximumAndTheInstalledHullStays)
{
    CHullComponent* const hull = FitSkiff();
    CComponent* const used = Give(kEngine, true);
    CComponent* const fresh = Give(kShield);
    // The used engine pays 101 * 0.5 = 50.5, rounded to 51, so 1,000 becomes 1,051. The shield
    // pays its full 250, but 999,900 + 250 passes the maximum and is cut to 1,000,000.
    const struct
    {
        const char* name;
        CComponent* component;
        uint32_t money;
        uint32_t after;
    } rows[] = {
        {"a used engine pays half of 101, rounded up", used, 1'000, 1'051},
        {"a never installed shield pays its cost", fresh, 999'900, 1'000'000},
    };
    OpenShopSell();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Read before each sale, because the counter runs on from one row to the next.
        const uint32_t sold = m_Campaign->GetShop().m_ComponentsSold;
        Ana()->SetMoney(static_cast<int32_t>(row.money));
        Sell(row.component);
        EXPECT_EQ(Money(), row.after);
        // The component goes even when the maximum cuts its price; -1 means the inventory no
        // longer holds it.
        EXPECT_EQ(Ana()->FindInventoryComponent(row.component), -1);
        EXPECT_EQ(m_Campaign->GetShop().m_ComponentsSold, sold + 1);
    }
    // Far from the maximum, so a hull sold by mistake would show in the money.
    Ana()->SetMoney(10);
    Sell(hull);
    EXPECT_EQ(NoticeText(), "<0xFFAAAAAA>This Hull is equipped!");
    EXPECT_EQ(Money(), 10u);
    EXPECT_EQ(Ana()->GetShip()->GetHull(), hull);
    // The engine and the shield are sold, so the one component left is the fitted hull.
    EXPECT_EQ(Ana()->GetInventoryCount(), 1);
}

TEST_F(HubShopTest, ASaleUnderAMaximumNear2To32DoesNotWrap)
{
    // Set above what a signed 32-bit count can hold, so this maximum is not what stops the sale
    // below.
    m_Campaign->GetShop().m_MaximumMoney = 4'294'967'000u;
    CComponent* const shield = Give(kShield);
    // The shield pays 250, but only 47 fit below 2,147,483,647. A plain signed sum would pass that
    // limit, so the credit has to stop there.
    Ana()->SetMoney(2'147'483'600);
    OpenShopSell();
    Sell(shield);
    EXPECT_EQ(Money(), 2'147'483'647u) << "the players' count holds at most 2^31 - 1";
    EXPECT_EQ(Ana()->FindInventoryComponent(shield), -1);
}

TEST_F(HubShopTest, ABoughtHullAsksToBeEquippedAndTheFirstButtonFitsItWithTheInventory)
{
    for (const bool equip : {true, false})
    {
        SCOPED_TRACE(equip ? "equipped" : "declined");
        Ana()->ClearInventory();
        CHullComponent* const old = FitSkiff();
        // The Skiff has no socket for the battery, so it lies unused until a Barge is fitted.
        Give(kBattery);
        Ana()->SetMoney(5'000);
        Refresh();
        OpenShopBuy();
        Buy(kBarge);
        ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_CHOICE));
        EXPECT_EQ(Menu(0).GetPopup(HUB_POPUP_CHOICE)->GetMessage(), "<0xFFAAAAAA>Equip this hull now?");
        // Button 0 accepts and button 1 declines.
        Answer(*Menu(0).GetPopup(HUB_POPUP_CHOICE), equip ? 0 : 1);
        // Either answer leaves the player at the list of offers.
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_BUY));
        const CHullComponent* const fitted = Ana()->GetShip()->GetHull();
        if (equip)
        {
            ASSERT_NE(fitted, nullptr);
            EXPECT_EQ(fitted->GetDesc().m_Id, kBarge);
            EXPECT_FALSE(old->IsInstalled()) << "the old hull stays in the inventory";
            EXPECT_GE(Ana()->FindInventoryComponent(old), 0);
            // Equipping fits out the new hull from the inventory as well, so the battery given
            // above ends up installed without a further step.
            const CHubItemScreens::SItemRow* const battery = RowOf(Items().GetInventoryRows(), kBattery);
            ASSERT_NE(battery, nullptr);
            EXPECT_TRUE(battery->m_Component->IsInstalled()) << "the Barge's battery socket is filled";
        }
        else
        {
            EXPECT_EQ(fitted, old);
            // Declining still keeps the purchase: the Barge is in the inventory, and the Skiff
            // stays fitted.
            EXPECT_FALSE(Items().GetLastBought()->IsInstalled());
        }
        Click(Items().GetBuyBack());
        Click(Items().GetShopBack());
    }
}

TEST_F(HubShopTest, LeavingTheShopAfterAPurchaseLeadsToTheBuildScreen)
{
    OpenShopBuy();
    Click(Items().GetBuyBack());
    Click(Items().GetShopBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN)) << "nothing bought";

    OpenShopBuy();
    Buy(kShield);
    Click(Items().GetBuyBack());
    Click(Items().GetShopBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_BUILD));
    // Cleared on the way out, after it has chosen the build screen.
    EXPECT_FALSE(Items().HasBoughtSinceEntry());
    // A third visit without a purchase: it must lead to the main screen although the visit before
    // bought something.
    Click(Menu(0).GetMainButton(1));
    Click(Items().GetShopBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN)) << "the flag starts again with each visit";
}

TEST_F(HubShopTest, TheShopListsWhatIsOfferedAndARefreshDropsWhatIsWithdrawn)
{
    Refresh();
    EXPECT_EQ(IdsOf(Items().GetShopRows()),
              (std::vector<int32_t>{kSkiff, kBarge, kEngine, kShield, kBattery, kBullet, kMine}));
    // Changes the campaign's own definition. The refresh on the next line is asked of the
    // campaign, and the hub's rows have to follow it.
    Definition(kBattery)->GetDesc().m_Available = false;
    m_Campaign->RefreshShopLists();
    EXPECT_EQ(IdsOf(Items().GetShopRows()),
              (std::vector<int32_t>{kSkiff, kBarge, kEngine, kShield, kBullet, kMine}));
}

TEST_F(HubShopTest, ShopRowsShowTheCostAndDimWhatNoSocketOfTheHullTakes)
{
    // Whether an offer is dimmed depends on the sockets of the fitted hull, so the Skiff goes on
    // before the rows are refreshed.
    FitSkiff();
    Refresh();
    const struct
    {
        const char* name;
        int32_t id;
        const char* price;
        // The colour expected on the name. The price keeps the normal colour even when the name is
        // dimmed, as the battery's row shows.
        const char* colour;
    } rows[] = {
        {"a hull always fits", kBarge, "<0xFFAAAAAA>900", "<0xFFAAAAAA>"},
        {"a small engine fits the small socket", kEngine, "<0xFFAAAAAA>101", "<0xFFAAAAAA>"},
        {"a medium shield fits the medium socket", kShield, "<0xFFAAAAAA>250", "<0xFFAAAAAA>"},
        {"the Skiff takes no battery", kBattery, "<0xFFAAAAAA>80", "<0xFF606060>"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CHubItemScreens::SItemRow* const shopRow = RowOf(Items().GetShopRows(), row.id);
        ASSERT_NE(shopRow, nullptr);
        EXPECT_STREQ(shopRow->m_Price->GetText(), row.price);
        // The colour tag is 12 characters long, from the opening bracket to the closing one, so
        // this compares the tag and leaves out the name.
        EXPECT_EQ(std::string(shopRow->m_Name->GetText()).substr(0, 12), row.colour);
        EXPECT_FALSE(shopRow->m_New->IsVisible()) << "an offer is new to no one";
    }
}
} // namespace
