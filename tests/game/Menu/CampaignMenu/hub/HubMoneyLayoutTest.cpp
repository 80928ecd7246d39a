// The money display on the item screens: its digits end left of the buttons beside the title, and on the
// property screen the change and result rows stand under it digit by digit, the sign left of the millions.

#include "HubShopRig.h"

#include "Menu/CampaignMenu/HubMoneyDisplay.h"

#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"

#include <string>
#include <utility>

namespace
{
using HubTesting::HubShopRig;

float Middle(const Corvath::IFrame& frame)
{
    const Corvath::SFrameRect& rect = frame.GetRect();
    return (rect.m_Left + rect.m_Right) / 2.0f;
}

class HubMoneyLayoutTest : public HubShopRig
{
};

TEST_F(HubMoneyLayoutTest, ThePropertyScreensMoneyRowsLineUpUnderTheMoneyLeftOfThePreviousButton)
{
    Give(kShield);
    Click(Menu(0).GetMainButton(0));
    Open(RowOf(Items().GetInventoryRows(), kShield));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    const CHubMoneyDisplay& money = Menu(0).GetMoneyDisplay();
    ASSERT_EQ(money.GetContainer()->GetParent(), Menu(0).GetScreen(HUB_ITEM_PROPERTY));
    const auto& digits = money.GetDigits();
    // The digits and the coin are placed in the container, the rows and buttons on the screen.
    const float inside = Middle(*money.GetContainer());
    const auto onScreen = [inside](const Corvath::IFrame& frame) { return inside + Middle(frame); };

    // Each row's sign sits one digit left of the millions, its digits under the money's.
    for (const auto& [name, row] :
         {std::pair{"change row", &Items().GetChangeRow()}, std::pair{"result row", &Items().GetResultRow()}})
    {
        SCOPED_TRACE(name);
        const float step = Middle(*digits[1]) - Middle(*digits[0]);
        EXPECT_NEAR(Middle(*(*row)[0]), onScreen(*digits[0]) - step, 1e-4f) << "the sign";
        for (size_t digit = 0; digit < digits.size(); ++digit)
        {
            SCOPED_TRACE("digit " + std::to_string(digit));
            EXPECT_NEAR(Middle(*(*row)[digit + 1]), onScreen(*digits[digit]), 1e-4f);
        }
    }

    // The ones end left of the previous button, and inside the container; the coin ends before the millions.
    const Corvath::SFrameRect& ones = digits.back()->GetRect();
    EXPECT_LT(inside + ones.m_Right, Items().GetPreviousButton()->GetRect().m_Left);
    EXPECT_LE(inside + ones.m_Right, money.GetContainer()->GetRect().m_Right);
    ASSERT_NE(money.GetCoin(), nullptr);
    EXPECT_LE(money.GetCoin()->GetRect().m_Right, digits.front()->GetRect().m_Left);
}

} // namespace
