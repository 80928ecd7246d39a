// The hub's trade screens drawn at 1280 x 720 with the built data set: Ana's offer of two components and
// money beside Bo's button in his colour, and the money editor.

#include "HubPictures.h"
#include "HubTradeRig.h"

namespace
{
class HubTradeGlTest : public HubPicturesOf<HubTesting::HubTradeRigOf<DataPictureTest>>
{
protected:
    // Ana offers an engine in the first slot, a turret in the third and 250 of her 12,345.
    void MakeOffer()
    {
        CComponent* const engine = GiveTo(0, kEngine, true);
        CComponent* const turret = GiveTo(0, kBullet);
        GiveTo(0, kShield);
        Ana()->SetMoney(12'345);
        Refresh();
        OpenTrade(0);
        Offer(0, 0, engine);
        Offer(0, 2, turret);
        OfferMoney(0, 250);
    }
};

TEST_F(HubTradeGlTest, TheTradeScreenShowsTheOfferAndThePartnerButtons)
{
    MakeOffer();
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE));
    Check("hub-trade");
}

TEST_F(HubTradeGlTest, TheMoneyScreenShowsTheEditedAmountDigitByDigit)
{
    MakeOffer();
    Click(Trade(0).GetMoneyButton());
    Click(Trade(0).GetUpArrow(3));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_TRADE_MONEY));
    Check("hub-trade-money");
}
} // namespace
