// The item screens' picture buttons keep their picture in every state: under the pointer, focused, pressed
// and disabled they show it in that state's colour instead of vanishing.

#include "HubShopRig.h"

#include "Interface/Control/Button.h"

#include <functional>
#include <string>

namespace
{
using HubTesting::HubShopRig;

struct SPictureButton
{
    // Goes into SCOPED_TRACE, so a failure tells which button it belongs to.
    const char* name;
    // A function rather than a pointer, so the table can be written without touching a menu; the
    // button is looked up when its row is run.
    std::function<Corvath::IFrame*(const CHubItemScreens&)> button;
    const char* picture;
};

class HubPictureButtonsTest : public HubShopRig
{
};

TEST_F(HubPictureButtonsTest, EveryStateOfAnItemScreensPictureButtonShowsItsPicture)
{
    // Filter buttons 0 and 1 belong to different screens but share one picture, so both are
    // listed.
    const SPictureButton rows[] = {
        {"inventory back", [](const CHubItemScreens& items) { return items.GetInventoryBack(); },
         "Data/Menus/button_cancel.png"},
        {"inventory filter", [](const CHubItemScreens& items) { return items.GetFilterButton(0); },
         "Data/Menus/button_filter.png"},
        {"buy list filter", [](const CHubItemScreens& items) { return items.GetFilterButton(1); },
         "Data/Menus/button_filter.png"},
        {"property previous", [](const CHubItemScreens& items) { return items.GetPreviousButton(); },
         "Data/Menus/button_previous.png"},
        {"property next", [](const CHubItemScreens& items) { return items.GetNextButton(); },
         "Data/Menus/button_next.png"},
        {"property action", [](const CHubItemScreens& items) { return items.GetActionButton(); },
         "Data/Menus/button_ok.png"},
    };
    for (const SPictureButton& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The getter's result is treated as a plain frame, and the state textures are reached
        // through CTexturedButton. A missing button and a control of another type both give null
        // here, and the assertion then ends the test.
        const auto* const button = dynamic_cast<const Corvath::CTexturedButton*>(row.button(Items()));
        ASSERT_NE(button, nullptr);
        for (uint32_t state = 0; state < Corvath::kControlStateCount; ++state)
        {
            SCOPED_TRACE("state " + std::to_string(state));
            // The texture must be a NamedTexture to be compared by file name. An empty state fails
            // the cast as well, which is the vanishing picture this test looks for. The colour of
            // the state is not compared.
            const auto* const picture = dynamic_cast<const NamedTexture*>(button->GetStateTexture(state));
            ASSERT_NE(picture, nullptr) << "the button draws nothing in this state";
            EXPECT_EQ(picture->Name(), row.picture);
        }
    }
}

} // namespace
