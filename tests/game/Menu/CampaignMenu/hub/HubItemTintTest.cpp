// The item screens wear the menu's primary colour: their buttons, list rows, scroll bars' arrows and thumbs
// and the filter dialog's button, also rows made after the colour changed; the neutral colour takes it off.

#include "HubShopRig.h"

#include "Menu/CampaignMenu/HubFilterDialog.h"

#include "Interface/Control/ControlTint.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ScrollBox.h"

#include <functional>

namespace
{
using HubTesting::HubShopRig;

// The arrows and thumbs of the scroll box's bars: every part of its children but the client frame.
std::vector<Corvath::IFrame*> BarPartsOf(Corvath::CScrollBox& box)
{
    std::vector<Corvath::IFrame*> parts;
    for (size_t index = 0; index < box.GetChildCount(); ++index)
    {
        Corvath::IFrame* const bar = box.GetChild(index);
        // The client frame holds the list's content, not a bar, so its children must not be
        // counted as arrows or thumbs.
        if (bar == nullptr || bar == box.GetClientFrame())
        {
            continue;
        }
        for (size_t part = 0; part < bar->GetChildCount(); ++part)
        {
            // A missing part is passed on as null and not skipped, so that the test's null check
            // reports it under the name of its box.
            parts.push_back(bar->GetChild(part));
        }
    }
    return parts;
}

// Collects the themed controls under readable names, so that one loop can check them all and a
// failure tells which one kept the wrong colour.
class HubItemTintTest : public HubShopRig
{
protected:
    // The tinted controls of the item screens as they stand now, by name.
    std::vector<std::pair<std::string, Corvath::IFrame*>> Controls()
    {
        // The inventory and shop lists must hold at least one row before this runs: at(0) throws
        // on an empty vector, and back() on one is undefined.
        std::vector<std::pair<std::string, Corvath::IFrame*>> controls{
            {"the inventory's first row", Items().GetInventoryRows().at(0).m_Element},
            {"the inventory's last row", Items().GetInventoryRows().back().m_Element},
            {"a row's button", Items().GetInventoryRows().at(0).m_Button},
            {"the shop's first row", Items().GetShopRows().at(0).m_Element},
            {"the inventory's back button", Items().GetInventoryBack()},
            {"the shop's back button", Items().GetShopBack()},
            {"the property screen's next button", Items().GetNextButton()},
            {"the property screen's action button", Items().GetActionButton()},
            {"the inventory's filter button", Items().GetFilterButton(0)},
            {"the filter dialog's Ok", Items().GetFilterDialog().GetOk()},
        };
        const struct
        {
            const char* name;
            Corvath::CScrollBox* box;
        } boxes[] = {
            {"the inventory list's bar part", Items().GetInventoryList()->GetScrollBox()},
            {"the shop list's bar part", Items().GetShopList()->GetScrollBox()},
            {"the property view's bar part", Items().GetPropertyView()},
        };
        for (const auto& box : boxes)
        {
            const std::vector<Corvath::IFrame*> parts = BarPartsOf(*box.box);
            // Without this lower bound, a box whose bars were not found would add no controls and
            // the colour check would pass without having looked at them.
            EXPECT_GE(parts.size(), 3u) << box.name << ": two arrows and a thumb";
            for (Corvath::IFrame* const part : parts)
            {
                controls.emplace_back(box.name, part);
            }
        }
        return controls;
    }
};

TEST_F(HubItemTintTest, ThePrimaryColourTintsEveryThemedControlOfTheItemScreens)
{
    // With a dozen engines the first and the last row are different frames, so a tint that reached
    // only the start of the list would be noticed.
    for (int32_t item = 0; item < 12; ++item)
    {
        Give(kEngine);
    }
    Items().RebuildInventoryList(false);
    const struct
    {
        const char* name;
        // The steps build on one another. The second sets no colour itself and expects the one
        // from the first, which shows that newly made rows take on the colour already chosen.
        std::function<void()> change;
        uint32_t colour;
    } rows[] = {
        {"a profile's colour", [this] { Menu(0).SetPrimaryColour(0xFF3366CCu); }, 0xFF3366CCu},
        {"rows made again after it",
         [this]
         {
             Items().RebuildInventoryList(true);
             m_Hub->RefreshShopLists();
         },
         0xFF3366CCu},
        {"another colour", [this] { Menu(0).SetPrimaryColour(0xFFD040C0u); }, 0xFFD040C0u},
        {"the neutral look", [this] { Menu(0).SetPrimaryColour(Corvath::kUntinted); }, Corvath::kUntinted},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.change();
        // The controls are gathered again after each change, because a rebuild may replace the
        // rows and pointers from the step before could be out of date.
        for (const auto& [name, control] : Controls())
        {
            ASSERT_NE(control, nullptr) << name;
            // The expected side always holds a value, so a control that reports no colour fails
            // too. After the neutral step the controls must report the neutral colour, not
            // nothing.
            EXPECT_EQ(Corvath::NormalColourOf(*control), std::optional<uint32_t>{row.colour}) << name;
        }
    }
}

} // namespace
