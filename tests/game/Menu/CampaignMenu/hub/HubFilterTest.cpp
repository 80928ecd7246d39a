// The item lists' filter dialog: where it opens and how it closes, what each box hides from the inventory and
// the shop, the "Filter Applied" labels and the boxes' pictures under the pointer.

#include "HubShopRig.h"

#include "Menu/CampaignMenu/HubFilterDialog.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Interface.h"

namespace
{
using HubTesting::HubShopRig;
using HubTesting::TextOf;

// Opens the filter dialog from the item screens, flips its boxes and compares the rows that remain
// with expected lists of ids. The position in this array is the place number that the tests also
// give to GetFilterButton and GetFilterLabel: 0 inventory, 1 buy list, 2 sell list, 3 trade
// choice. One dialog serves all four screens and reports the screen it is open on. Its boxes act
// on the inventory rows and the shop rows together, and they keep their state from row to row, so
// a test that flips a box flips it back before the next row.
constexpr std::array<EHubScreen, CHubItemScreens::kFilterScreens> kFilterScreens{
    HUB_INVENTORY, HUB_SHOP_BUY, HUB_SHOP_SELL, HUB_TRADE_CHOOSE};

class HubFilterTest : public HubShopRig
{
protected:
    CHubFilterDialog& Dialog() const { return Items().GetFilterDialog(); }
    // A click on the box, as the player makes it.
    void Toggle(const EItemFilterBox box) const
    {
        // A failed assertion here leaves only this helper and the calling test goes on, but the
        // box is not touched through a null pointer.
        Corvath::CCheckBox* const check = Dialog().GetBox(box);
        ASSERT_NE(check, nullptr);
        check->Toggle();
    }
    // Goes the player's way by clicks where it can and shows any other screen, such as the trade
    // choice, directly. The inventory's click is on a main screen button, which is why the tests
    // return to HUB_MAIN before they call this again.
    void ShowScreen(const EHubScreen screen)
    {
        switch (screen)
        {
        case HUB_INVENTORY:
            Click(Menu(0).GetMainButton(0));
            break;
        case HUB_SHOP_BUY:
            OpenShopBuy();
            break;
        case HUB_SHOP_SELL:
            OpenShopSell();
            break;
        default:
            Menu(0).ShowScreen(screen);
            break;
        }
        ASSERT_TRUE(Menu(0).IsScreenVisible(screen));
    }
    // Ana flies a Skiff with an installed engine and holds a loose shield, battery, turret and mine.
    void Stock()
    {
        // The order of these calls is the order of the inventory rows, and the tests compare rows
        // in order: Skiff, engine, shield, battery, turret, mine. The Skiff and the engine count
        // as installed, the other four as loose.
        FitSkiff();
        CComponent* const engine = Give(kEngine, true);
        EXPECT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
        Give(kShield);
        Give(kBattery);
        Give(kBullet);
        Give(kMine);
    }
};

// Takes the dialog through all four places with Ok, and through two of them with a secondary
// release. Closing must leave the list screen showing and give the focus back to the button that
// opened the dialog.
TEST_F(HubFilterTest, EachListScreensFilterButtonOpensTheDialogThereAndOkOrASecondaryReleaseClosesIt)
{
    const struct
    {
        const char* name;
        size_t place;
        bool secondary;
    } rows[] = {
        {"inventory, Ok", 0, false},
        {"buy list, Ok", 1, false},
        {"sell list, Ok", 2, false},
        {"trade choice, Ok", 3, false},
        {"inventory, secondary release", 0, true},
        {"sell list, secondary release", 2, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShowScreen(kFilterScreens[row.place]);
        Corvath::IFrame* const button = Items().GetFilterButton(row.place);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsVisible());
        Click(button);
        ASSERT_TRUE(Dialog().IsOpen());
        EXPECT_EQ(Dialog().GetScreen(), Menu(0).GetScreen(kFilterScreens[row.place]));
        EXPECT_EQ(Dialog().GetDialog()->GetName(), "SortDialog");
        for (size_t box = 0; box < kItemFilterBoxes; ++box)
        {
            EXPECT_EQ(Dialog().GetBox(static_cast<EItemFilterBox>(box))->GetState(), 1) << "box " << box;
        }
        if (row.secondary)
        {
            Corvath::SPointerEvent release{};
            release.m_Button = 1;
            // Sent to the dialog itself, which must consume it. If it travelled on, the release
            // could also leave the list screen.
            EXPECT_TRUE(
                Dialog().GetDialog()->FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release));
        }
        else
        {
            Click(Dialog().GetOk());
        }
        EXPECT_FALSE(Dialog().IsOpen());
        EXPECT_TRUE(Menu(0).IsScreenVisible(kFilterScreens[row.place])) << "only the dialog closed";
        EXPECT_TRUE(button->IsFocused()) << "the filter button has the focus again";
        Menu(0).ShowScreen(HUB_MAIN);
    }
}

// Sends the release to the whole interface, so the menu has to decide whom it concerns: an open
// dialog first, and the screen's way back when none is open. The inventory goes back to the main
// screen and the two shop lists to the shop.
TEST_F(HubFilterTest, ASecondaryReleaseBesideTheDialogClosesItAndTheNextGoesBack)
{
    const struct
    {
        const char* name;
        size_t place;
        EHubScreen back;
    } rows[] = {
        {"inventory", 0, HUB_MAIN},
        {"buy list", 1, HUB_SHOP},
        {"sell list", 2, HUB_SHOP},
    };
    Corvath::SPointerEvent release{};
    release.m_Button = 1;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShowScreen(kFilterScreens[row.place]);
        Click(Items().GetFilterButton(row.place));
        ASSERT_TRUE(Dialog().IsOpen());
        Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release);
        EXPECT_FALSE(Dialog().IsOpen());
        EXPECT_TRUE(Menu(0).IsScreenVisible(kFilterScreens[row.place]));
        Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release);
        EXPECT_TRUE(Menu(0).IsScreenVisible(row.back));
        Menu(0).ShowScreen(HUB_MAIN);
    }
}

// Leaves the trade choice without Ok. The dialog must close along with its screen, or it would
// still count as open there when the inventory's button asks for it.
TEST_F(HubFilterTest, ADialogLeftOpenOnAScreenThatGoesAwayCloses)
{
    ShowScreen(HUB_TRADE_CHOOSE);
    Click(Items().GetFilterButton(3));
    ASSERT_TRUE(Dialog().IsOpen());
    Menu(0).ShowScreen(HUB_MAIN);
    EXPECT_FALSE(Dialog().IsOpen());
    ShowScreen(HUB_INVENTORY);
    Click(Items().GetFilterButton(0));
    EXPECT_TRUE(Dialog().IsOpen()) << "it opens again elsewhere";
    EXPECT_EQ(Dialog().GetScreen(), Menu(0).GetScreen(HUB_INVENTORY));
}

// Unchecks one box at a time and lists what is left in the inventory and in the shop. The dialog
// stays open throughout, so the rows have to follow the toggle itself and not the Ok button.
TEST_F(HubFilterTest, EachBoxHidesWhatItStandsForFromTheInventoryAndTheShop)
{
    const struct
    {
        const char* name;
        // Goods on sale count as not installed, so unchecking that box empties the shop. Among the
        // sizes, the engine, battery, turret and mine go with small, the shield with medium and
        // both hulls with large.
        EItemFilterBox box;
        std::vector<int32_t> inventory;
        std::vector<int32_t> shop;
    } rows[] = {
        {"installed",
         FILTER_INSTALLED,
         {kShield, kBattery, kBullet, kMine},
         {kSkiff, kBarge, kEngine, kShield, kBattery, kBullet, kMine}},
        {"not installed", FILTER_NOT_INSTALLED, {kSkiff, kEngine}, {}},
        {"small", FILTER_SMALL, {kSkiff, kShield}, {kSkiff, kBarge, kShield}},
        {"medium",
         FILTER_MEDIUM,
         {kSkiff, kEngine, kBattery, kBullet, kMine},
         {kSkiff, kBarge, kEngine, kBattery, kBullet, kMine}},
        {"large",
         FILTER_LARGE,
         {kEngine, kShield, kBattery, kBullet, kMine},
         {kEngine, kShield, kBattery, kBullet, kMine}},
        {"hull",
         FILTER_HULL,
         {kEngine, kShield, kBattery, kBullet, kMine},
         {kEngine, kShield, kBattery, kBullet, kMine}},
        {"engine",
         FILTER_ENGINE,
         {kSkiff, kShield, kBattery, kBullet, kMine},
         {kSkiff, kBarge, kShield, kBattery, kBullet, kMine}},
        {"shield",
         FILTER_SHIELD,
         {kSkiff, kEngine, kBattery, kBullet, kMine},
         {kSkiff, kBarge, kEngine, kBattery, kBullet, kMine}},
        {"battery",
         FILTER_BATTERY,
         {kSkiff, kEngine, kShield, kBullet, kMine},
         {kSkiff, kBarge, kEngine, kShield, kBullet, kMine}},
        {"turret: the mine goes too",
         FILTER_TURRET,
         {kSkiff, kEngine, kShield, kBattery},
         {kSkiff, kBarge, kEngine, kShield, kBattery}},
        {"bullet: the mine stays",
         FILTER_BULLET,
         {kSkiff, kEngine, kShield, kBattery, kMine},
         {kSkiff, kBarge, kEngine, kShield, kBattery, kMine}},
        {"nano: nothing of it held",
         FILTER_NANO,
         {kSkiff, kEngine, kShield, kBattery, kBullet, kMine},
         {kSkiff, kBarge, kEngine, kShield, kBattery, kBullet, kMine}},
    };
    // Six rows in the order in which Stock hands them out. The shop's full list has seven, as it
    // also offers the Barge.
    const std::vector<int32_t> everything{kSkiff, kEngine, kShield, kBattery, kBullet, kMine};
    Stock();
    ShowScreen(HUB_INVENTORY);
    EXPECT_EQ(IdsOf(Items().GetInventoryRows()), everything) << "every box starts checked";
    Click(Items().GetFilterButton(0));
    ASSERT_TRUE(Dialog().IsOpen());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Toggle(row.box);
        EXPECT_FALSE(Items().GetFilter().m_Checked[row.box]);
        EXPECT_EQ(IdsOf(Items().GetInventoryRows()), row.inventory);
        EXPECT_EQ(IdsOf(Items().GetShopRows()), row.shop);
        // The label depends on whether something is really hidden and not on a box being
        // unchecked. "Installed" leaves 4 of 6 inventory rows and so shows it; "nano" leaves 6 and
        // 7, so it stays away although its box is off.
        const bool hidden = row.inventory.size() != everything.size() || row.shop.size() != 7;
        EXPECT_EQ(Items().IsFilterApplied(), hidden);
        // All four screens' labels change together, including those of screens not showing. Their
        // text is there even while they are hidden.
        for (size_t place = 0; place < CHubItemScreens::kFilterScreens; ++place)
        {
            EXPECT_EQ(Items().GetFilterLabel(place)->IsVisible(), hidden) << "label " << place;
            EXPECT_EQ(TextOf(Items().GetFilterLabel(place)), "<0xFFFF0000>Filter Applied");
        }
        // Checked again before the next row, so that the lists show the effect of a single box and
        // effects do not add up.
        Toggle(row.box);
        EXPECT_TRUE(Items().GetFilter().m_Checked[row.box]);
        EXPECT_EQ(IdsOf(Items().GetInventoryRows()), everything) << "checked again, all shows";
        EXPECT_FALSE(Items().IsFilterApplied());
        EXPECT_FALSE(Items().GetFilterLabel(0)->IsVisible());
    }
}

// The inventory screen and the two other lists share the same inventory rows, which differ in
// whether their buttons show. A filter change remakes the rows and must keep the buttons right for
// the screen in front.
TEST_F(HubFilterTest, AChangeMakesTheInventoryAgainWithRowButtonsUnlessTheInventoryScreenShows)
{
    const struct
    {
        const char* name;
        size_t place;
        bool buttons;
    } rows[] = {
        {"inventory", 0, false},
        {"sell list", 2, true},
        {"trade choice", 3, true},
    };
    Stock();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShowScreen(kFilterScreens[row.place]);
        Click(Items().GetFilterButton(row.place));
        Toggle(FILTER_BATTERY);
        // Six rows less the battery. It is an assertion because the loop below would check nothing
        // if the list were empty.
        ASSERT_EQ(Items().GetInventoryRows().size(), 5u);
        for (const CHubItemScreens::SItemRow& item : Items().GetInventoryRows())
        {
            EXPECT_EQ(item.m_Button->IsVisible(), row.buttons);
        }
        // Brings the battery back, since the filter outlasts the dialog and the next row again
        // counts on five rows after its toggle.
        Toggle(FILTER_BATTERY);
        Click(Dialog().GetOk());
        Menu(0).ShowScreen(HUB_MAIN);
    }
}

// A null letter or icon in a row means that the box must not have one, hovered or not. "Medium"
// has just a letter, "hull" just an icon, and the two installed boxes have both, with the same
// icon but a darker letter for "not installed".
TEST_F(HubFilterTest, ThePointerOverABoxTurnsItsLetterWhiteAndItsIconToTheSelectedPicture)
{
    const struct
    {
        const char* name;
        EItemFilterBox box;
        const char* letter;
        const char* hoveredLetter;
        const char* icon;
        const char* hoveredIcon;
    } rows[] = {
        {"installed", FILTER_INSTALLED, "<0xFFAAAAAA>E", "<0xFFFFFFFF>E", "Data/Menus/list_socket.png",
         "Data/Menus/list_socket_sel.png"},
        {"not installed", FILTER_NOT_INSTALLED, "<0xFF606060>E", "<0xFFFFFFFF>E",
         "Data/Menus/list_socket.png", "Data/Menus/list_socket_sel.png"},
        {"medium", FILTER_MEDIUM, "<0xFFAAAAAA>M", "<0xFFFFFFFF>M", nullptr, nullptr},
        {"hull", FILTER_HULL, nullptr, nullptr, "Data/Menus/list_hull.png", "Data/Menus/list_hull_sel.png"},
        {"passive artifact", FILTER_PASSIVE_ARTIFACT, nullptr, nullptr, "Data/Menus/list_partifact.png",
         "Data/Menus/list_partifact_sel.png"},
        {"laser", FILTER_LASER, nullptr, nullptr, "Data/Menus/list_weapon_laser.png",
         "Data/Menus/list_weapon_laser_sel.png"},
        {"nano", FILTER_NANO, nullptr, nullptr, "Data/Menus/list_weapon_nano.png",
         "Data/Menus/list_weapon_nano_sel.png"},
    };
    ShowScreen(HUB_SHOP_BUY);
    Click(Items().GetFilterButton(1));
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Corvath::CCheckBox* const box = Dialog().GetBox(row.box);
        // Entering comes before leaving, so the second pass checks that the plain colour and
        // picture really return and were not simply left unchanged.
        for (const bool entered : {true, false})
        {
            box->FireEvent(Corvath::kPointerCode, entered ? Corvath::POINTER_ENTERED : Corvath::POINTER_LEFT);
            const char* const letter = entered ? row.hoveredLetter : row.letter;
            const char* const icon = entered ? row.hoveredIcon : row.icon;
            if (letter != nullptr)
            {
                EXPECT_EQ(TextOf(Dialog().GetLetter(row.box)), letter);
            }
            else
            {
                EXPECT_EQ(Dialog().GetLetter(row.box), nullptr);
            }
            if (icon != nullptr)
            {
                EXPECT_EQ(NameOf(Dialog().GetIcon(row.box)), icon);
            }
            else
            {
                EXPECT_EQ(Dialog().GetIcon(row.box), nullptr);
            }
        }
    }
}
} // namespace
