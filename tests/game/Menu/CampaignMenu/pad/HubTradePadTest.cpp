// A trade between two players of this computer, each on a virtual SDL pad through the engine's input
// object: Ana offers a component and 100 and picks Bo; Bo picks Ana; both read "Trade Successful", the
// component is Bo's and the money digits of both moved by 100.

#include "HubPadRig.h"

#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "ProfileManager/PlayerProfile.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"

namespace
{
constexpr int32_t kEngine = 20;

class HubTradePadTest : public HubPadRig
{
protected:
    // With two pads the rig binds input devices 2 and 3 to player controllers 0 and 1.
    size_t PadCount() const override { return 2; }
    std::vector<std::string> ProfileNames() const override { return {"Ana", "Bo"}; }
    void ConfigureCampaign(CampaignTesting::SCampaignFixture& fixture) override
    {
        // With a single definition, the front of the campaign's component list is the Thruster
        // that the test clones.
        fixture.m_Definitions.clear();
        fixture.m_Definitions.push_back(Thruster(kEngine));
        m_LoneHost.m_Hosting = true;
    }
    bool LoadCampaign(CCampaign& campaign) override { return NewCampaignWithMoney(campaign, 1'000); }

    // The pad's Start takes the next slot; its stick and Fire pick the profile of that name.
    void JoinWith(const size_t pad, const int32_t slot, const std::string& profile)
    {
        // Start takes the next free slot, not a chosen one, so callers must join in slot order:
        // slot 0 first, then slot 1.
        PressPad(kStart, pad);
        ASSERT_NE(Menu(slot).GetPlayer(), nullptr) << "Start joins slot " << slot;
        for (Corvath::CListElement* const entry : Menu(slot).GetProfileList()->GetItems())
        {
            // The entry's user pointer is untyped, so the cast must name the type the list stored.
            // An entry without a profile is passed over by the null check.
            const auto* const held = static_cast<const SPlayerProfile*>(entry->GetUserPointer());
            if (held != nullptr && held->m_Name == profile)
            {
                ASSERT_TRUE(SteerTo(*entry, slot, pad)) << profile;
                PressPad(kFire, pad);
                ASSERT_TRUE(Menu(slot).IsScreenVisible(HUB_MAIN)) << profile << " picked";
                // Leaves the loop once the profile is picked, so that the FAIL below is reached
                // only when no entry carries the name.
                return;
            }
        }
        FAIL() << "no entry for " << profile;
    }
    // The slot's pointer over the frame, then Fire.
    void FireOn(const Corvath::IFrame* frame, const int32_t slot)
    {
        ASSERT_NE(frame, nullptr);
        // The slot number doubles as the pad number, which holds because the test joins pad 0 to
        // slot 0 and pad 1 to slot 1.
        ASSERT_TRUE(SteerTo(*frame, slot, static_cast<size_t>(slot)));
        PressPad(kFire, static_cast<size_t>(slot));
    }
    CHubTrade& Trade(const int32_t slot) const { return Menu(slot).GetTrade(); }
    std::string Digits(const int32_t slot) const
    {
        std::string digits;
        for (const Corvath::CStaticText* const text : Menu(slot).GetMoneyDigits())
        {
            // Skips the 12 characters of the colour tag in front of the digit.
            digits += std::string(text->GetText()).substr(12);
        }
        return digits;
    }
    std::string NoticeOf(const int32_t slot) const
    {
        return Menu(slot).IsPopupOpen(HUB_POPUP_NOTICE) ? Menu(slot).GetPopup(HUB_POPUP_NOTICE)->GetMessage()
                                                        : std::string("(no notice)");
    }
};

TEST_F(HubTradePadTest, TwoPadsOfferPickEachOtherAndExchange)
{
    JoinWith(0, 0, "Ana");
    JoinWith(1, 1, "Bo");
    CPlayer* const ana = PlayerIn(0);
    CPlayer* const bo = PlayerIn(1);
    // A failed ASSERT inside JoinWith ends only that helper, so the players are checked again here
    // before they are used.
    ASSERT_NE(ana, nullptr);
    ASSERT_NE(bo, nullptr);
    // Empty inventories make the later counts exact: one row to choose from, then 1 component for
    // Bo and 0 for Ana.
    ana->ClearInventory();
    bo->ClearInventory();
    std::unique_ptr<CComponent> clone = m_Campaign->GetComponents().front()->Clone();
    // The address is kept before ownership passes to Ana's inventory, so the end of the test can
    // look for this very object.
    CComponent* const engine = clone.get();
    ana->AddInventoryComponent(std::move(clone));
    EXPECT_EQ(Digits(0), "0001000");

    FireOn(Menu(0).GetMainButton(3), 0);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE)) << "Trade opens the trade screen";
    FireOn(Trade(0).GetSlotButton(0), 0);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE_CHOOSE));
    const std::vector<CHubItemScreens::SItemRow>& rows = Menu(0).GetItemScreens().GetInventoryRows();
    // The row must exist before front() is called, since front() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), 1u);
    FireOn(rows.front().m_Button, 0);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE)) << "the row's button fills the slot";
    EXPECT_STREQ(Trade(0).GetSlotCaption(0)->GetText(), "<0xFFAAAAAA>Thruster");
    FireOn(Trade(0).GetMoneyButton(), 0);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE_MONEY));
    // The amount has seven digits counted from the left, so index 4 is the hundreds: one press
    // turns 0000000 into 0000100.
    FireOn(Trade(0).GetUpArrow(4), 0);
    FireOn(Trade(0).GetMoneyOk(), 0);
    EXPECT_STREQ(Trade(0).GetMoneyLabel()->GetText(), "<0xFFAAAAAA>100");
    // Partner buttons are numbered by slot: Ana presses 1 for Bo, and Bo later presses 0 for Ana.
    FireOn(Trade(0).GetPartnerButton(1), 0);
    ASSERT_TRUE(Trade(0).IsWaitPopupOpen()) << "Ana waits on Bo";

    FireOn(Menu(1).GetMainButton(3), 1);
    ASSERT_TRUE(Menu(1).IsScreenVisible(HUB_TRADE));
    // Bo offers nothing and only picks Ana. This second pick completes the pair, and the exchange
    // follows without a further step.
    FireOn(Trade(1).GetPartnerButton(0), 1);
    for (const int32_t slot : {0, 1})
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(NoticeOf(slot), "<0xFFAAAAAA>Trade Successful");
    }
    ASSERT_EQ(bo->GetInventoryCount(), 1);
    // Compares addresses, so a copy of the Thruster in Bo's inventory would not pass.
    EXPECT_EQ(bo->GetInventoryComponent(0), engine) << "the component moved";
    EXPECT_EQ(ana->GetInventoryCount(), 0);
    // Both began with 1,000: Ana's 1,000 - 100 is 900 and Bo's 1,000 + 100 is 1,100.
    EXPECT_EQ(Digits(0), "0000900");
    EXPECT_EQ(Digits(1), "0001100");
}
} // namespace
