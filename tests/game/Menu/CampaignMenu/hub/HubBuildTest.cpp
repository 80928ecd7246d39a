// The hub's build screen: the ship builder's events, the auto-equip and clear buttons, and the way in; the
// test screen beside it.

#include "HubShopRig.h"

#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

namespace
{
using HubTesting::HubShopRig;

class HubBuildTest : public HubShopRig
{
};

TEST_F(HubBuildTest, TheBuilderEventsPlayTheirSoundsAndRebuildTheLists)
{
    FitSkiff();
    Click(Menu(0).GetMainButton(2));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_BUILD));
    CShipBuilder& builder = *Items().GetShipBuilder();
    // The consumed column is what FireEvent returns. It is separate from the sound: a click plays
    // one and is still not consumed, while opening or closing the selection does neither.
    const struct
    {
        const char* name;
        uint32_t code;
        bool consumed;
        std::vector<uint32_t> sounds;
    } rows[] = {
        {"installed", BUILDER_INSTALLED, true, {3002}},
        {"refused", BUILDER_REFUSED, true, {3005}},
        {"clicked", BUILDER_CLICKED, false, {2002}},
        {"hull chosen", BUILDER_HULL_CHOSEN, true, {3002}},
        {"selection opened", BUILDER_SELECTION_OPENED, false, {}},
        {"selection closed", BUILDER_SELECTION_CLOSED, false, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so the comparison sees only the sounds of its own event.
        m_Sounds.clear();
        EXPECT_EQ(builder.FireEvent(CShipBuilder::kEventCode, row.code), row.consumed);
        EXPECT_EQ(m_Sounds, row.sounds);
    }
    // A hull chosen in the builder changes what fits: the lists are made again.
    Give(kShield);
    // The new shield is already owned, but the rows still date from before it. The count can
    // therefore rise by one only if the event itself makes the lists again.
    const size_t before = Items().GetInventoryRows().size();
    builder.FireEvent(CShipBuilder::kEventCode, BUILDER_HULL_CHOSEN);
    EXPECT_EQ(Items().GetInventoryRows().size(), before + 1);
}

TEST_F(HubBuildTest, TheSelectionHidesTheScreensButtonsUntilItCloses)
{
    Click(Menu(0).GetMainButton(2));
    CShipBuilder& builder = *Items().GetShipBuilder();
    // Button 0 leads back, 1 equips automatically and 2 clears. They are checked before the
    // selection opens, so the later change is known to come from the events.
    for (size_t button = 0; button < 3; ++button)
    {
        EXPECT_TRUE(Items().GetBuildButton(button)->IsVisible()) << button;
    }
    builder.FireEvent(CShipBuilder::kEventCode, BUILDER_SELECTION_OPENED);
    for (size_t button = 0; button < 3; ++button)
    {
        EXPECT_FALSE(Items().GetBuildButton(button)->IsVisible()) << button;
    }
    builder.FireEvent(CShipBuilder::kEventCode, BUILDER_SELECTION_CLOSED);
    for (size_t button = 0; button < 3; ++button)
    {
        EXPECT_TRUE(Items().GetBuildButton(button)->IsVisible()) << button;
    }
    // The click also shows that the button works again once it is back, not just that it is
    // visible.
    Click(Items().GetBuildButton(0));
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_MAIN));
}

TEST_F(HubBuildTest, ClearEmptiesTheSocketsAndAutoEquipRefillsThem)
{
    CHullComponent* const hull = FitSkiff();
    CComponent* const engine = Give(kEngine);
    CComponent* const shield = Give(kShield);
    CComponent* const turret = Give(kBullet);
    // The Skiff takes the engine in socket 0, the shield in 1 and the turret in 2. The parts are
    // fitted before the build screen opens, so clearing has something to remove from each.
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(1, shield, false));
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(2, turret, false));
    Click(Menu(0).GetMainButton(2));
    Click(Items().GetBuildButton(2));
    // Only the parts come out. Without the hull there would be no sockets for the automatic
    // equipping below to fill.
    EXPECT_EQ(Ana()->GetShip()->GetHull(), hull) << "clear keeps the hull";
    for (const CComponent* const component : {engine, shield, turret})
    {
        EXPECT_FALSE(component->IsInstalled()) << component->GetDesc().m_Name;
    }
    Click(Items().GetBuildButton(1));
    EXPECT_TRUE(engine->IsInstalled());
    EXPECT_TRUE(shield->IsInstalled());
    EXPECT_EQ(Items().GetShipBuilder()->GetPlayer(), Ana());
    // Three entries match the three sockets filled above, so the builder still shows the player's
    // own hull after both buttons.
    EXPECT_EQ(Items().GetShipBuilder()->GetSocketEntries().size(), 3u) << "the builder shows the Skiff";
}
TEST_F(HubBuildTest, TheTestScreenHasItsTitleAnEmptyAreaAndLeadsBackToTheBuildScreen)
{
    const struct
    {
        const char* name;
        bool secondary;
    } rows[] = {{"the < button", false}, {"a secondary release", true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row opens the test screen afresh, so neither way back depends on the other having
        // worked.
        Menu(0).ShowScreen(HUB_BUILD_TEST);
        // The expected text includes the colour tag in front of the word.
        EXPECT_EQ(HubTesting::TextOf(Items().GetTestTitle()), "<0xFFAAAAAA>Test");
        EXPECT_FLOAT_EQ(Items().GetTestTitle()->GetTextScale(), 1.25f);
        // The area must have no children, yet already hang in the test screen itself.
        EXPECT_EQ(Items().GetTestArea()->GetChildCount(), 0u);
        EXPECT_EQ(Items().GetTestArea()->GetParent(), Menu(0).GetScreen(HUB_BUILD_TEST));
        if (row.secondary)
        {
            Corvath::SPointerEvent release{};
            release.m_Button = 1;
            // The release goes to the player's interface as a whole and not to a control, so it
            // must lead back wherever the pointer is. The braces zero the remaining fields of the
            // event.
            Menu(0).GetInterface().FireEvent(Corvath::kPointerCode, Corvath::POINTER_RELEASED, &release);
        }
        else
        {
            Click(Items().GetTestBack());
        }
        // Both ways end at the build screen, although the test screen was opened directly and not
        // from there.
        EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_BUILD));
    }
}
} // namespace
