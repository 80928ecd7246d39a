// A player menu returned to its first state: its popups closed and its ship builder back on the ship.

#include "HubShopRig.h"

namespace
{
using HubTesting::HubShopRig;

class HubResetTest : public HubShopRig
{
};

TEST_F(HubResetTest, ResettingAMenuClosesItsPopupsAndTheBuildersOpenChoice)
{
    const struct
    {
        const char* name;
        bool choiceOpen;
        bool popupOpen;
    } rows[] = {
        {"a socket's choice open", true, false},
        {"a notice open", false, true},
        {"nothing open", false, false},
    };
    FitSkiff();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Main button 2 opens the build screen, where the builder works.
        Click(Menu(0).GetMainButton(2));
        CShipBuilder& builder = *Items().GetShipBuilder();
        if (row.choiceOpen)
        {
            builder.OpenSelection();
            ASSERT_TRUE(builder.IsSelectionOpen());
        }
        if (row.popupOpen)
        {
            // The notice is opened directly, with no callback, so closing it has nothing else to
            // set off.
            Menu(0).OpenPopup(HUB_POPUP_NOTICE, HUB_BUILD, "Inventory is full!", nullptr);
        }
        m_Hub->ResetPlayerMenu(0);
        // Every row checks both, so the reset may neither leave something open nor open what was
        // closed, as the last row shows.
        EXPECT_FALSE(builder.IsSelectionOpen());
        EXPECT_FALSE(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE));
        // All three build buttons visible again means the builder is back on the ship and not in a
        // socket's choice.
        for (size_t button = 0; button < 3; ++button)
        {
            EXPECT_TRUE(Items().GetBuildButton(button)->IsVisible()) << button;
        }
        Click(Items().GetBuildButton(0));
    }
}

} // namespace
