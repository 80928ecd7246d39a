// The hub's item screens drawn at 1280 x 720 with the built data set: the shop's buy list, a turret's
// properties in buy mode, the inventory and the build screen, each in Ana's quarter.

#include "HubPictures.h"
#include "HubShopRig.h"

namespace
{
class HubShopGlTest : public HubPicturesOf<HubTesting::HubShopRigOf<DataPictureTest>>
{
protected:
    // A Skiff with its engine and shield fitted, a spare turret marked for trade and a loose battery.
    void Equip()
    {
        FitSkiff();
        CComponent* const engine = Give(kEngine, true);
        CComponent* const shield = Give(kShield);
        Give(kBullet)->SetMarkedForTrade(true);
        Give(kBattery, true);
        EXPECT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
        EXPECT_TRUE(Ana()->GetShip()->InstallComponent(1, shield, false));
        Ana()->SetMoney(12'345);
        Refresh();
    }
};

TEST_F(HubShopGlTest, TheBuyListShowsEveryOfferWithItsCostAndSize)
{
    Equip();
    OpenShopBuy();
    Check("hub-shop-buy");
}

TEST_F(HubShopGlTest, ATurretsPropertiesInBuyModeShowTheCostAndTheMoneyLeft)
{
    Equip();
    OpenShopBuy();
    Open(RowOf(Items().GetShopRows(), kBullet));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    Check("hub-item-property-buy");
}

TEST_F(HubShopGlTest, TheInventoryMarksWhatIsInstalledNewAndOfferedForTrade)
{
    Equip();
    Click(Menu(0).GetMainButton(0));
    Check("hub-inventory");
}

TEST_F(HubShopGlTest, TheBuildScreenHostsTheShipBuilder)
{
    Equip();
    Click(Menu(0).GetMainButton(2));
    Check("hub-build");
}
} // namespace
