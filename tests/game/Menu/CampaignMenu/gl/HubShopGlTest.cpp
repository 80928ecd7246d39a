// The hub's item screens drawn at 1280 x 720 with the built data set: the shop's buy list, a turret's
// properties in buy mode and a long turret's scrolled in their box, the inventory with and without the
// filter dialog, and the build screen, each in Ana's quarter.

#include "HubPictures.h"
#include "HubShopRig.h"

#include "Menu/CampaignMenu/HubFilterDialog.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ScrollBox.h"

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
    // A turret of eight cannons with a description of several lines.
    CComponent* GiveLongTurret()
    {
        auto* const turret = static_cast<CTurretComponent*>(Give(kBullet));
        SCannonDesc cannon;
        cannon.m_Rate = 0.3f;
        cannon.m_Speed = 12.0f;
        cannon.m_StartEnergy = 4.0f;
        cannon.m_ContEnergy = 0.5f;
        cannon.m_Strength = 6.0f;
        for (int32_t more = 0; more < 7; ++more)
        {
            turret->InsertCannon(cannon, -1);
        }
        turret->GetDesc().m_Description =
            "Eight barrels on one ring, fired in turn. Each shot costs a little more energy to keep going, "
            "so the battery drains while the trigger is held. Best on hulls with a large battery socket.";
        return turret;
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

TEST_F(HubShopGlTest, TheFilterDialogOverTheInventoryShowsItsBoxesAndTheFilterApplied)
{
    Equip();
    Click(Menu(0).GetMainButton(0));
    Click(Items().GetFilterButton(0));
    ASSERT_TRUE(Items().GetFilterDialog().IsOpen());
    Items().GetFilterDialog().GetBox(FILTER_BATTERY)->Toggle();
    Items().GetFilterDialog().GetBox(FILTER_NOT_INSTALLED)->Toggle();
    Items().GetFilterDialog().GetBox(FILTER_HULL)->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    ASSERT_TRUE(Items().GetFilterLabel(0)->IsVisible());
    Check("hub-filter-dialog");
}

TEST_F(HubShopGlTest, ALongTurretsPropertiesScrollInTheirBox)
{
    Equip();
    const CComponent* const turret = GiveLongTurret();
    Click(Menu(0).GetMainButton(0));
    const std::vector<CHubItemScreens::SItemRow>& rows = Items().GetInventoryRows();
    const auto row =
        std::find_if(rows.begin(), rows.end(),
                     [turret](const CHubItemScreens::SItemRow& item) { return item.m_Component == turret; });
    ASSERT_NE(row, rows.end());
    Open(&*row);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    Check("hub-item-property-top");
    Items().GetPropertyView()->ScrollTo(1000.0f);
    ASSERT_GT(Items().GetPropertyView()->GetScrollPosition(), 0.0f);
    Check("hub-item-property-bottom");
}

TEST_F(HubShopGlTest, TheBuildScreenHostsTheShipBuilder)
{
    Equip();
    Click(Menu(0).GetMainButton(2));
    Check("hub-build");
}
} // namespace
