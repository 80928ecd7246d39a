// Scrolling on the item screens: the lists keep their place when they are made again, and the property
// screen's groups scroll when they are longer than the view and start at the top for each component.

#include "HubShopRig.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ScrollBox.h"

#include <functional>

namespace
{
using HubTesting::HubShopRig;

float ScrollOf(const Corvath::CListBox* list)
{
    return list->GetScrollBox()->GetScrollPosition();
}

// Seven more cannons on a turret of one: the eight cannons' property groups are longer than the view.
void MakeLong(CComponent* const turret)
{
    // Turret() in the rig gives each turret definition one cannon, so seven insertions make the
    // eight that the property tests count on.
    SCannonDesc cannon;
    cannon.m_Rate = 0.5f;
    cannon.m_Strength = 2.0f;
    cannon.m_ContEnergy = 1.0f;
    for (int32_t more = 0; more < 7; ++more)
    {
        // The cast is unchecked, so the caller must pass a component made from a turret
        // definition, such as kBullet.
        static_cast<CTurretComponent*>(turret)->InsertCannon(cannon, -1);
    }
}

class HubScrollTest : public HubShopRig
{
protected:
    // Twelve engines and two shields (rows 1.25 high; the list shows about seven).
    void Fill()
    {
        // The 14 components exceed the rig's shop limit of 10. Give adds them straight to the
        // player, and the 14 rows asserted below show that this way in is not held to that limit.
        for (int32_t item = 0; item < 12; ++item)
        {
            Give(kEngine);
        }
        Give(kShield);
        Give(kShield);
    }
};

TEST_F(HubScrollTest, TheInventoryListKeepsItsPlaceWhenItIsMadeAgain)
{
    const struct
    {
        const char* name;
        std::function<void()> remake;
        // Else as far down as the shorter list goes.
        bool kept;
    } rows[] = {
        {"made again as it stands", [this] { Items().RebuildInventoryList(false); }, true},
        {"a filter change", [this] { Items().OnFilterChanged(); }, true},
        {"the screen shown again",
         [this]
         {
             // The list pointer is taken before this runs and read afterwards, so leaving and
             // coming back must reuse the same list control.
             Click(Items().GetInventoryBack());
             Click(Menu(0).GetMainButton(0));
         },
         true},
        {"moved to the sell screen",
         [this]
         {
             Click(Items().GetInventoryBack());
             OpenShopSell();
         },
         true},
        {"shorter than the place",
         [this]
         {
             // Eight rows remain, 8 * 1.25 = 10 high. With about seven rows (8.75) in view,
             // roughly 1.25 is left to scroll, so the old place of 4.0 can no longer be reached.
             for (int32_t gone = 0; gone < 6; ++gone)
             {
                 Ana()->RemoveInventoryComponent(Ana()->GetInventoryComponent(0), true, true);
             }
             Items().RebuildInventoryList(false);
         },
         false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows end on different screens and one removes components, so each pass fills the
        // inventory afresh and goes back to the main screen before opening the list.
        Ana()->ClearInventory();
        Fill();
        Menu(0).ShowScreen(HUB_MAIN);
        Click(Menu(0).GetMainButton(0));
        Corvath::CListBox* const list = Items().GetInventoryList();
        ASSERT_EQ(Items().GetInventoryRows().size(), 14u);
        list->GetScrollBox()->ScrollTo(4.0f);
        // The player points at a row in view, as before a click on it.
        Items().GetInventoryRows()[4].m_Element->Focus();
        // Row 4 spans 5.0 to 6.25, inside a view that begins at 4.0, so focusing it must not move
        // the list. Checking that here means a later difference comes from the remake.
        ASSERT_FLOAT_EQ(ScrollOf(list), 4.0f);
        row.remake();
        const float after = ScrollOf(list);
        if (row.kept)
        {
            EXPECT_FLOAT_EQ(after, 4.0f);
            continue;
        }
        // Zero would mean the list had jumped to its start instead of stopping at its new end.
        EXPECT_GT(after, 0.0f);
        EXPECT_LT(after, 4.0f);
        // A position far past the end is cut to the last one possible. If that equals the place
        // after the remake, the list was already at its end.
        list->GetScrollBox()->ScrollTo(1000.0f);
        EXPECT_FLOAT_EQ(ScrollOf(list), after) << "the end of the shorter list";
    }
}

TEST_F(HubScrollTest, ASaleFromTheSellListLeavesTheListWhereItWas)
{
    Fill();
    OpenShopSell();
    Corvath::CListBox* const list = Items().GetInventoryList();
    // Row 3 begins at 3.75, so it is in view and focusing it leaves the list at 3.0. The 13 rows
    // left after the sale are still long enough for that place.
    list->GetScrollBox()->ScrollTo(3.0f);
    Items().GetInventoryRows()[3].m_Button->Focus();
    ASSERT_FLOAT_EQ(ScrollOf(list), 3.0f);
    Sell(Items().GetInventoryRows()[3].m_Component);
    ASSERT_EQ(Items().GetInventoryRows().size(), 13u);
    EXPECT_FLOAT_EQ(ScrollOf(list), 3.0f);
}

// A shop with more offers than its list shows.
class HubLongShopTest : public HubShopRig
{
protected:
    void ConfigureCampaign(CampaignTesting::SCampaignFixture& fixture) override
    {
        // The base must run first: it empties the definitions and then adds seven, which puts the
        // engine at index 2.
        HubShopRig::ConfigureCampaign(fixture);
        for (int32_t extra = 0; extra < 8; ++extra)
        {
            // Seven definitions and eight copies of the engine make the 15 offers the tests
            // expect. The copy is made before push_back runs, so growing the vector cannot disturb
            // the element being read.
            fixture.m_Definitions.push_back(fixture.m_Definitions[2]->Clone());
        }
    }
};

TEST_F(HubLongShopTest, TheShopListKeepsItsPlaceWhenTheOffersAreMadeAgain)
{
    OpenShopBuy();
    Corvath::CListBox* const list = Items().GetShopList();
    ASSERT_EQ(Items().GetShopRows().size(), 15u);
    // Set once, before the loop, so the second row also depends on the first having left the list
    // at 5.0.
    list->GetScrollBox()->ScrollTo(5.0f);
    const struct
    {
        const char* name;
        std::function<void()> remake;
    } rows[] = {
        {"the campaign's offers refreshed", [this] { m_Hub->RefreshShopLists(); }},
        {"a filter change", [this] { Items().OnFilterChanged(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows are fetched again in each pass, because the remake before it replaced the
        // elements.
        Items().GetShopRows()[5].m_Element->Focus();
        ASSERT_FLOAT_EQ(ScrollOf(list), 5.0f);
        row.remake();
        EXPECT_FLOAT_EQ(ScrollOf(list), 5.0f);
    }
}

TEST_F(HubScrollTest, ALongTurretScrollsItsPropertiesAndEachComponentStartsAtTheTop)
{
    // Two turrets of eight cannons each.
    std::array<CComponent*, 2> turrets{};
    for (CComponent*& turret : turrets)
    {
        // Give returns the copy in Ana's inventory, so the extra cannons do not reach the
        // definition and the second turret starts with one cannon again.
        turret = Give(kBullet);
        MakeLong(turret);
    }
    Give(kShield);
    Click(Menu(0).GetMainButton(0));
    const struct
    {
        const char* name;
        int32_t id;
        bool scrolls;
    } rows[] = {
        {"a shield fits the view", kShield, false},
        {"eight cannons do not", kBullet, true},
    };
    Corvath::CScrollBox* const view = Items().GetPropertyView();
    ASSERT_NE(view, nullptr);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Open(RowOf(Items().GetInventoryRows(), row.id));
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
        const Corvath::SFrameRect& extents = view->GetExtents();
        // Extents run upwards, so top minus bottom is the height of the content. It scrolls just
        // when that is more than the height of the view.
        EXPECT_EQ(extents.m_Top - extents.m_Bottom > view->GetHeight(), row.scrolls);
        // Asks for more than there is: a long view stops at its end, above 0, and a short one
        // stays at 0.
        view->ScrollTo(100.0f);
        EXPECT_EQ(view->GetScrollPosition() > 0.0f, row.scrolls);
        Click(Items().GetPropertyBack());
    }
    Open(RowOf(Items().GetInventoryRows(), kBullet));
    ASSERT_EQ(Items().GetChosen(), turrets[0]);
    view->ScrollTo(100.0f);
    ASSERT_GT(view->GetScrollPosition(), 0.0f);
    // The second turret is as long as the first, so a position of 0 must come from a reset and not
    // from shorter content.
    Click(Items().GetNextButton());
    ASSERT_EQ(Items().GetChosen(), turrets[1]);
    EXPECT_FLOAT_EQ(view->GetScrollPosition(), 0.0f) << "stepping starts at the top";
    view->ScrollTo(100.0f);
    Click(Items().GetPropertyBack());
    // RowOf returns the first match, which is the first turret again.
    Open(RowOf(Items().GetInventoryRows(), kBullet));
    EXPECT_FLOAT_EQ(view->GetScrollPosition(), 0.0f) << "a choice from the list starts at the top";
}

TEST_F(HubLongShopTest, ResettingTheMenuBringsEveryItemListBackToItsStart)
{
    for (int32_t item = 0; item < 12; ++item)
    {
        Give(kEngine);
    }
    // Thirteen inventory rows, fifteen offers and a turret of eight cannons make all three views
    // long enough to scroll to 3.0.
    MakeLong(Give(kBullet));
    OpenShopBuy();
    Click(Items().GetShopBack());
    Menu(0).ShowScreen(HUB_MAIN);
    Click(Menu(0).GetMainButton(0));
    Open(RowOf(Items().GetInventoryRows(), kBullet));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    // The views are collected before the reset and read after it, so the reset must keep these
    // controls and not build others.
    const struct
    {
        const char* name;
        Corvath::CScrollBox* view;
    } rows[] = {
        {"the inventory list", Items().GetInventoryList()->GetScrollBox()},
        {"the shop list", Items().GetShopList()->GetScrollBox()},
        {"the property groups", Items().GetPropertyView()},
    };
    for (const auto& row : rows)
    {
        ASSERT_NE(row.view, nullptr) << row.name;
        row.view->ScrollTo(3.0f);
        // Without this check a view too short to scroll would pass the test below by having stayed
        // at 0.
        ASSERT_FLOAT_EQ(row.view->GetScrollPosition(), 3.0f) << row.name;
    }
    m_Hub->ResetPlayerMenu(0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(row.view->GetScrollPosition(), 0.0f);
    }
}
} // namespace
