// The inventory list, its filter and the item property screen: counts, overlays, the modes' verdicts,
// stepping through a list that was rebuilt, and the confirmation that checks the rules again.

#include "HubShopRig.h"

namespace
{
using HubTesting::HubShopRig;
using HubTesting::TextOf;

// Adds two readers to the shop rig so that tests can compare what the screens show as plain text:
// one joins a row of single-digit labels into a string, the other looks for one line in the
// property view.
class HubInventoryTest : public HubShopRig
{
protected:
    // Joins the eight labels from left to right into one string, with an underscore for a place
    // that shows nothing. A cost of 250 reads "-____250": the sign, four blank places, then the
    // digits. A row that shows no amount reads as eight underscores.
    std::string Row(const std::array<Corvath::CStaticText*, 8>& labels) const
    {
        std::string text;
        for (const Corvath::CStaticText* const label : labels)
        {
            const std::string shown = TextOf(label);
            // A colour tag such as <0xFFAAAAAA> takes twelve characters, so the visible text
            // starts at index 12. The size check gives a label holding only its tag an underscore
            // too, and keeps substr from throwing on an empty label.
            text += shown.size() > 12 ? shown.substr(12) : "_";
        }
        return text;
    }
    // The whole line has to match, so a text that is only part of a longer line does not count.
    // The lines are fetched anew on each call, which lets a test ask again after stepping to
    // another item.
    bool HasRow(const std::string& text) const
    {
        // Kept in a local so that begin and end belong to the same vector.
        const std::vector<std::string> texts = Items().GetPropertyTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The limit is ten items. Only the count changes colour at 10/10, while the word Items keeps the
// normal one; at 9/10 both parts are normal.
TEST_F(HubInventoryTest, TheItemCountTurnsToTheLimitColourWhenTheInventoryIsFull)
{
    const struct
    {
        const char* name;
        int32_t held;
        const char* text;
    } rows[] = {
        {"full", 10, "<0xFFAAAA00>10/10 <0xFFAAAAAA>Items"},
        {"one less", 9, "<0xFFAAAAAA>9/10 <0xFFAAAAAA>Items"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The second row holds fewer items than the first, so the inventory is emptied to make the
        // count exactly 9. It also means that rows left over from the ten would fail the size
        // check below.
        Ana()->ClearInventory();
        for (int32_t item = 0; item < row.held; ++item)
        {
            Give(kEngine);
        }
        Click(Menu(0).GetMainButton(0));
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_INVENTORY));
        EXPECT_EQ(TextOf(Items().GetItemCountLabel()), row.text);
        EXPECT_EQ(Items().GetInventoryRows().size(), static_cast<size_t>(row.held));
        EXPECT_EQ(Items().GetItemCountLabel()->GetParent(), Menu(0).GetScreen(HUB_INVENTORY));
        EXPECT_EQ(Items().GetMoneyContainer()->GetParent(), Menu(0).GetScreen(HUB_INVENTORY));
        // Going back to the main screen lets the next row open the inventory through the same main
        // button again.
        Click(Items().GetInventoryBack());
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
    }
}

// The boxes are cleared in two steps to tell which of them holds the mine in the list. With the
// range from bullet to nano off, the bullet goes but the mine stays; it goes only once the turret
// box is off too. The shield depends on none of these boxes.
TEST_F(HubInventoryTest, AProximityTurretShowsWheneverTheTurretBoxIsChecked)
{
    Give(kBullet);
    Give(kMine);
    Give(kShield);
    Click(Menu(0).GetMainButton(0));
    // The items were given as bullet, mine, shield, but the list puts the shield first, so the
    // expected order is the list's own and not the order of giving.
    EXPECT_EQ(IdsOf(Items().GetInventoryRows()), (std::vector<int32_t>{kShield, kBullet, kMine}))
        << "every box starts checked";
    EXPECT_FALSE(Items().IsFilterApplied());
    // Both ends belong to the range, and the loop relies on the filter's enumerators being
    // consecutive. The turret box has to lie outside it, or the mine would already be missing from
    // the next check.
    for (size_t box = FILTER_BULLET; box <= FILTER_NANO; ++box)
    {
        Items().GetFilter().m_Checked[box] = false;
    }
    // The flags are written straight into the filter rather than by clicking its dialog, so the
    // test asks for the rebuild itself.
    Items().RebuildInventoryList(false);
    EXPECT_EQ(IdsOf(Items().GetInventoryRows()), (std::vector<int32_t>{kShield, kMine}));
    EXPECT_TRUE(Items().IsFilterApplied());
    Items().GetFilter().m_Checked[FILTER_TURRET] = false;
    Items().RebuildInventoryList(false);
    EXPECT_EQ(IdsOf(Items().GetInventoryRows()), (std::vector<int32_t>{kShield}));
}

TEST_F(HubInventoryTest, ARowOfAComponentThatLeftTheInventoryIsIgnoredUntilTheListIsMadeAgain)
{
    CComponent* const engine = Give(kEngine);
    CComponent* const shield = Give(kShield);
    Click(Menu(0).GetMainButton(0));
    // Both rows are copied before the engine goes. The copies keep the pointers to the row frames,
    // so the test can still send events to the engine's old row without looking it up in the list.
    const CHubItemScreens::SItemRow stale = *RowOf(Items().GetInventoryRows(), kEngine);
    const CHubItemScreens::SItemRow kept = *RowOf(Items().GetInventoryRows(), kShield);
    // Taken and deleted elsewhere, as a partner's trade or the game's own code may do.
    Ana()->RemoveInventoryComponent(engine, true, true);
    // No rebuild has run since the removal, so the old row can still receive a hover and a
    // selection. Neither may reach the deleted component, and the selection must leave the
    // inventory screen open.
    stale.m_Element->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    stale.m_Element->FireEvent(Corvath::kListElementCode, 0);
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_INVENTORY)) << "no properties of what is gone";
    Open(&kept);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    // Stepping makes the list again, which drops the engine's row. With one row left, the next
    // item after the shield is the shield itself.
    Click(Items().GetNextButton());
    EXPECT_EQ(Items().GetChosen(), shield) << "the list made again holds only the shield";
    EXPECT_EQ(Items().GetInventoryRows().size(), 1u);
}

TEST_F(HubInventoryTest, ThePointerOverARowShowsTheHoverPictures)
{
    Give(kEngine);
    Click(Menu(0).GetMainButton(0));
    // The reference points into the screen's own rows, so it holds only while nothing rebuilds the
    // list; the steps below just send pointer events.
    const CHubItemScreens::SItemRow& row = *RowOf(Items().GetInventoryRows(), kEngine);
    // The order matters: the second step shows that leaving puts back the pictures which entering
    // replaced.
    const struct
    {
        const char* name;
        uint32_t event;
        const char* icon;
        const char* overlay;
    } rows[] = {
        {"entered", Corvath::POINTER_ENTERED, "Data/Menus/list_engine_sel.png",
         "Data/Menus/Icons/overlay_new_hover.png"},
        {"left", Corvath::POINTER_LEFT, "Data/Menus/list_engine.png", "Data/Menus/Icons/overlay_new.png"},
    };
    for (const auto& step : rows)
    {
        SCOPED_TRACE(step.name);
        row.m_Element->FireEvent(Corvath::kPointerCode, step.event);
        EXPECT_EQ(NameOf(row.m_Icon), step.icon);
        EXPECT_EQ(NameOf(row.m_New), step.overlay);
        EXPECT_TRUE(row.m_New->IsVisible()) << "the byte still decides whether it shows";
    }
}

TEST_F(HubInventoryTest, ARowsNameTurnsWhiteWhileItIsHoveredOrFocused)
{
    // The hull is what makes the two items differ: the engine fits it and rests in the normal
    // colour, the battery does not and rests in the dim 606060.
    FitSkiff();
    Give(kEngine);
    Give(kBattery);
    Click(Menu(0).GetMainButton(0));
    // The steps run as pairs on the same row, first to white and then back. The way back has to
    // restore the row's own resting colour, so the battery returns to 606060 and not to AAAAAA.
    const struct
    {
        const char* name;
        int32_t id;
        uint32_t kind;
        uint32_t code;
        const char* text;
    } rows[] = {
        {"a fitting row entered", kEngine, Corvath::kPointerCode, Corvath::POINTER_ENTERED,
         "<0xFFFFFFFF>Thruster"},
        {"and left", kEngine, Corvath::kPointerCode, Corvath::POINTER_LEFT, "<0xFFAAAAAA>Thruster"},
        {"focused", kEngine, Corvath::kFocusCode, Corvath::FOCUS_GAINED, "<0xFFFFFFFF>Thruster"},
        {"and not", kEngine, Corvath::kFocusCode, Corvath::FOCUS_LOST, "<0xFFAAAAAA>Thruster"},
        {"a row the hull takes not, entered", kBattery, Corvath::kPointerCode, Corvath::POINTER_ENTERED,
         "<0xFFFFFFFF>Cell"},
        {"and left", kBattery, Corvath::kPointerCode, Corvath::POINTER_LEFT, "<0xFF606060>Cell"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CHubItemScreens::SItemRow* const item = RowOf(Items().GetInventoryRows(), row.id);
        ASSERT_NE(item, nullptr);
        item->m_Element->FireEvent(row.kind, row.code);
        EXPECT_EQ(TextOf(item->m_Name), row.text);
    }
    Click(Items().GetInventoryBack());
    OpenShopBuy();
    const CHubItemScreens::SItemRow* const offer = RowOf(Items().GetShopRows(), kBattery);
    ASSERT_NE(offer, nullptr);
    offer->m_Element->FireEvent(Corvath::kFocusCode, Corvath::FOCUS_GAINED);
    EXPECT_EQ(TextOf(offer->m_Name), "<0xFFFFFFFF>Cell") << "offers too";
}

TEST_F(HubInventoryTest, EveryItemAndTradeScreenTakesTheMoneyDisplay)
{
    const EHubScreen screens[] = {HUB_INVENTORY, HUB_SHOP,        HUB_SHOP_BUY,    HUB_SHOP_SELL,
                                  HUB_TRADE,     HUB_TRADE_MONEY, HUB_TRADE_CHOOSE};
    // There is one money container for all these screens, and showing a screen moves it there. The
    // parent is therefore checked right after each change, before the next screen takes the
    // container away.
    for (const EHubScreen screen : screens)
    {
        SCOPED_TRACE(static_cast<int>(screen));
        Menu(0).ShowScreen(screen);
        EXPECT_EQ(Items().GetMoneyContainer()->GetParent(), Menu(0).GetScreen(screen));
    }
}

// The same kind of item is opened twice, first as a held component and then as a shop offer, so
// that only the mode can account for the overlay being hidden the second time.
TEST_F(HubInventoryTest, TheNewOverlayShowsEverywhereButThePurchaseView)
{
    Give(kEngine);
    Click(Menu(0).GetMainButton(0));
    const CHubItemScreens::SItemRow* const row = RowOf(Items().GetInventoryRows(), kEngine);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->m_New->IsVisible());
    Open(row);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    EXPECT_EQ(Items().GetPropertyMode(), PROPERTY_INVENTORY);
    EXPECT_TRUE(Items().GetHeaderNewOverlay()->IsVisible());
    EXPECT_FALSE(Items().GetActionButton()->IsVisible());
    EXPECT_TRUE(Items().GetModeImage(PROPERTY_INVENTORY)->IsVisible());
    Click(Items().GetPropertyBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_INVENTORY));
    Click(Items().GetInventoryBack());

    OpenShopBuy();
    Open(RowOf(Items().GetShopRows(), kEngine));
    EXPECT_EQ(Items().GetPropertyMode(), PROPERTY_BUY);
    EXPECT_FALSE(Items().GetHeaderNewOverlay()->IsVisible());
    EXPECT_TRUE(Items().GetModeImage(PROPERTY_BUY)->IsVisible());
    EXPECT_FALSE(Items().GetModeImage(PROPERTY_INVENTORY)->IsVisible());
    // The one counted here is the engine given at the start; looking at the offer adds nothing.
    EXPECT_EQ(TextOf(Items().GetHaveLabel()), "<0xFFAAAAAA>Have: 1");
}

// The shield costs 250. With 1,000 the result is 750, with exactly 250 it is 0 and the purchase is
// still allowed, and with 249 it is refused. When money or room is lacking, the cost stays visible
// but the result row goes blank.
TEST_F(HubInventoryTest, BuyModeShowsTheCostAndTheMoneyLeftOrWhyNot)
{
    const struct
    {
        const char* name;
        int32_t money;
        int32_t held;
        const char* change;
        const char* result;
        const char* message;
        bool enabled;
    } rows[] = {
        {"enough", 1'000, 0, "-____250", "=____750", "", true},
        {"exactly", 250, 0, "-____250", "=______0", "", true},
        {"too little", 249, 0, "-____250", "________", "<0xFFFF0000>Insufficient", false},
        {"no room", 1'000, 10, "-____250", "________", "<0xFFFF0000>Overloaded", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ana()->ClearInventory();
        for (int32_t item = 0; item < row.held; ++item)
        {
            Give(kEngine);
        }
        // Money and inventory are set before the shop opens, so the property screen judges the
        // row's own values when it is built.
        Ana()->SetMoney(row.money);
        OpenShopBuy();
        Open(RowOf(Items().GetShopRows(), kShield));
        EXPECT_EQ(Row(Items().GetChangeRow()), row.change);
        EXPECT_EQ(Row(Items().GetResultRow()), row.result);
        EXPECT_EQ(TextOf(Items().GetMessageLabel()), row.message);
        // The label is hidden when there is nothing to say, not just left empty.
        EXPECT_EQ(Items().GetMessageLabel()->IsVisible(), std::string(row.message).size() > 0);
        EXPECT_EQ(Items().GetActionButton()->IsEnabled(), row.enabled);
        // Three steps back lead from the properties through the offers and the shop, so that the
        // next row can open the shop from the start.
        Click(Items().GetPropertyBack());
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_BUY));
        Click(Items().GetBuyBack());
        Click(Items().GetShopBack());
    }
}

// Both items show the message Equipped, but only the hull's button is disabled. The message alone
// therefore does not tell whether an item can be sold; the state of the button does.
TEST_F(HubInventoryTest, AnInstalledEngineSellsFromThePropertyScreenButTheInstalledHullDoesNot)
{
    CHullComponent* const hull = FitSkiff();
    CComponent* const engine = Give(kEngine, true);
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
    OpenShopSell();
    Open(RowOf(Items().GetInventoryRows(), kSkiff));
    EXPECT_EQ(Items().GetPropertyMode(), PROPERTY_SELL);
    EXPECT_EQ(TextOf(Items().GetMessageLabel()), "<0xFFFF0000>Equipped");
    EXPECT_FALSE(Items().GetActionButton()->IsEnabled());
    Click(Items().GetPropertyBack());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_SELL));

    Open(RowOf(Items().GetInventoryRows(), kEngine));
    EXPECT_EQ(TextOf(Items().GetMessageLabel()), "<0xFFFF0000>Equipped");
    EXPECT_EQ(Row(Items().GetChangeRow()), "+_____51");
    ASSERT_TRUE(Items().GetActionButton()->IsEnabled());
    Click(Items().GetActionButton());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_SELL));
    // The sale adds the 51 shown in the change row to the starting 1,000.
    EXPECT_EQ(Money(), 1'051u);
    // The hull counts as an inventory item as well, so one item is left after the engine has been
    // sold out of the ship.
    EXPECT_EQ(Ana()->GetInventoryCount(), 1);
    EXPECT_EQ(Ana()->GetShip()->GetHull(), hull);
    EXPECT_EQ(RowOf(Items().GetInventoryRows(), kEngine), nullptr);
}

TEST_F(HubInventoryTest, TheConfirmationChecksRoomAndMoneyAgain)
{
    const struct
    {
        const char* name;
        int32_t filled;
        int32_t money;
        const char* notice;
    } rows[] = {
        {"a trade filled the inventory meanwhile", 10, 1'000, "<0xFFAAAAAA>Inventory is full!"},
        {"the money fell meanwhile", 0, 100, "<0xFFAAAAAA>Not enough funds!"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ana()->ClearInventory();
        Ana()->SetMoney(1'000);
        OpenShopBuy();
        Open(RowOf(Items().GetShopRows(), kShield));
        // The button has to be enabled before the conditions change. That way the refusal below
        // comes from the check made on the click and not from a button that was disabled all
        // along.
        ASSERT_TRUE(Items().GetActionButton()->IsEnabled());
        // Each row breaks one rule only: ten engines fill the inventory while the money still
        // suffices, or the money falls to 100, below the price of 250, while the inventory is
        // empty.
        for (int32_t item = 0; item < row.filled; ++item)
        {
            Give(kEngine);
        }
        Ana()->SetMoney(row.money);
        // Read just before the click, because a refused purchase must leave the shop's counter
        // alone as well as the money and the inventory.
        const uint32_t purchased = m_Campaign->GetShop().m_ComponentsPurchased;
        Click(Items().GetActionButton());
        EXPECT_EQ(NoticeText(), row.notice);
        EXPECT_EQ(Money(), static_cast<uint32_t>(row.money));
        EXPECT_EQ(Ana()->GetInventoryCount(), row.filled);
        EXPECT_EQ(m_Campaign->GetShop().m_ComponentsPurchased, purchased);
        CloseNotice();
        Click(Items().GetBuyBack());
        Click(Items().GetShopBack());
    }
}

TEST_F(HubInventoryTest, NextAfterTheLastShowsTheFirstInTheSameModeAndARebuildKeepsThePlace)
{
    OpenShopBuy();
    Open(RowOf(Items().GetShopRows(), kMine));
    Click(Items().GetNextButton());
    ASSERT_NE(Items().GetChosen(), nullptr);
    EXPECT_EQ(Items().GetChosen()->GetDesc().m_Id, kSkiff) << "after the last comes the first";
    EXPECT_EQ(Items().GetPropertyMode(), PROPERTY_BUY);
    EXPECT_TRUE(HasRow("[Preview]"));
    // Stepping back from the first item wraps round to the last, the mirror of the step above.
    Click(Items().GetPreviousButton());
    EXPECT_EQ(Items().GetChosen()->GetDesc().m_Id, kMine);
    EXPECT_TRUE(HasRow("Type: Proximity"));
    EXPECT_TRUE(HasRow("Fire Rate: 4 Atks/s"));
    EXPECT_FALSE(HasRow("Continue Cost: 0 BP"));

    // The trigger seam rebuilds the list under the open screen: the chosen definition is found again.
    m_Campaign->RefreshShopLists();
    // The bullet comes right before the mine, so reaching it shows that the rebuild kept the place
    // at the mine instead of starting from either end.
    Click(Items().GetPreviousButton());
    EXPECT_EQ(Items().GetChosen()->GetDesc().m_Id, kBullet);
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));

    // Withdrawn from the shop: no neighbour to step from, so the list shows again.
    Definition(kBullet)->GetDesc().m_Available = false;
    m_Campaign->RefreshShopLists();
    Click(Items().GetNextButton());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_BUY));
    EXPECT_EQ(Items().GetChosen(), nullptr);
}

TEST_F(HubInventoryTest, AnInventoryItemSoldElsewhereSendsTheStepBackToItsList)
{
    CComponent* const first = Give(kEngine);
    Give(kShield);
    OpenShopSell();
    Open(RowOf(Items().GetInventoryRows(), kEngine));
    EXPECT_EQ(Items().GetChosen(), first);
    // The component leaves the inventory while its properties are shown, as a partner's trade takes it.
    std::unique_ptr<CComponent> taken = Ana()->RemoveInventoryComponent(first, true, false);
    // The removed engine stays alive in the local owner, so the property screen is left showing an
    // existing component that the inventory no longer holds. The click below must notice that and
    // sell nothing.
    Items().RebuildInventoryList(true);
    Click(Items().GetActionButton());
    EXPECT_EQ(Money(), 1'000u) << "nothing sold that is not held";
    Open(RowOf(Items().GetInventoryRows(), kShield));
    // Here the returned owner is dropped, so unlike the engine above the shown component no longer
    // exists when Next is pressed. The inventory is now empty, and the step falls back to the sell
    // list.
    Ana()->RemoveInventoryComponent(Items().GetChosen(), true, true);
    Items().RebuildInventoryList(true);
    Click(Items().GetNextButton());
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_SELL));
}
} // namespace
