/*
 * Sets up a small shop campaign and gives tests the steps a player takes in it. The definitions
 * that ConfigureCampaign puts in the fixture become the campaign's components; Give copies them
 * into Ana's inventory, and the shop lists them as offers. SetUp fixes the shop's limits and
 * leaves Ana with 1,000 money and no components. Buy, Sell and Open then find a row in the item
 * screens and fire its control, so a test has to bring up the right screen first, for example with
 * OpenShopBuy.
 */
#pragma once

#include "HubRig.h"

#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "PlayerShip/PlayerShip.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace HubTesting
{

// The hub of a campaign whose shop offers two hulls, an engine, a shield, a battery and two turrets, with
// Ana playing in slot 0. Ana's inventory is set by each test; the shop holds at most ten components.
template <typename Base> class HubShopRigOf : public HubRigOf<Base>
{
protected:
    // The ids must differ, because Definition and RowOf stop at the first component that has the
    // id.
    static constexpr int32_t kSkiff = 10;
    static constexpr int32_t kBarge = 11;
    static constexpr int32_t kEngine = 20;
    static constexpr int32_t kShield = 30;
    static constexpr int32_t kBattery = 40;
    static constexpr int32_t kBullet = 50;
    static constexpr int32_t kMine = 51;

    void ConfigureCampaign(CampaignTesting::SCampaignFixture& fixture) override
    {
        // The order of the definitions is the order of the shop's rows. Tests compare that order,
        // and one takes the engine by its index of 2.
        fixture.m_Definitions.clear();
        // The Skiff has no battery socket and the Barge has one. Tests use this to see a battery
        // dimmed in the shop and then fitted after a change of hull.
        fixture.m_Definitions.push_back(Hull(kSkiff, "Skiff", 400,
                                             {{kComponentEngine, kSizeSmall},
                                              {kComponentShield, kSizeMedium},
                                              {kComponentTurret, kSizeSmall}}));
        fixture.m_Definitions.push_back(Hull(kBarge, "Barge", 900,
                                             {{kComponentEngine, kSizeMedium},
                                              {kComponentShield, kSizeMedium},
                                              {kComponentBattery, kSizeSmall},
                                              {kComponentTurret, kSizeSmall}}));
        // An odd cost, so that half of it, 50.5, shows how a sale rounds.
        fixture.m_Definitions.push_back(Plain<CEngineComponent>(kEngine, "Thruster", 101, kSizeSmall));
        fixture.m_Definitions.push_back(Plain<CShieldComponent>(kShield, "Aegis", 250, kSizeMedium));
        fixture.m_Definitions.push_back(Plain<CBatteryComponent>(kBattery, "Cell", 80, kSizeSmall));
        fixture.m_Definitions.push_back(Turret(kBullet, "Peashooter", 120, 1));
        fixture.m_Definitions.push_back(Turret(kMine, "Limpet", 60, 8));
    }

    void SetUp() override
    {
        HubRigOf<Base>::SetUp();
        // A fatal assertion ends just the function it is in, so a failed base SetUp still returns
        // here. Going on would use a campaign that may not be there.
        if (this->HasFatalFailure())
        {
            return;
        }
        SCampaignShop& shop = this->m_Campaign->GetShop();
        // Low enough for a test to reach: 999,900 and a sale of 250 would pass it.
        shop.m_MaximumMoney = 1'000'000;
        shop.m_InventorySize = 10;
        shop.m_SellFraction = 0.5f;
        this->JoinAs(0, "Ana");
        this->m_Hub->CloseNotice();
        // The lines below go through this pointer, so the setup ends here if Ana did not join.
        ASSERT_NE(Ana(), nullptr);
        // Tests compare exact inventory counts, so whatever a new player starts with is removed.
        Ana()->ClearInventory();
        Ana()->SetMoney(1'000);
    }

    CPlayer* Ana() const { return this->PlayerIn(0); }
    CHubItemScreens& Items() const { return this->Menu(0).GetItemScreens(); }

    CComponent* Definition(const int32_t id) const
    {
        // Returns the campaign's own object and not a copy, so changing it changes the offer. An
        // unknown id fails the test and gives nullptr.
        for (const auto& definition : this->m_Campaign->GetComponents())
        {
            if (definition->GetDesc().m_Id == id)
            {
                return definition.get();
            }
        }
        ADD_FAILURE() << "no definition " << id;
        return nullptr;
    }
    // A copy of the definition in Ana's inventory.
    CComponent* Give(const int32_t id, const bool used = false)
    {
        std::unique_ptr<CComponent> clone = Definition(id)->Clone();
        // A sale depends on this flag: a used component pays the shop's fraction, and one never
        // installed pays its full cost.
        clone->SetUsed(used);
        // Taken before the move, which leaves clone empty. The inventory owns the component from
        // then on, so the pointer is good until it is sold or removed.
        CComponent* const given = clone.get();
        Ana()->AddInventoryComponent(std::move(clone));
        return given;
    }
    // A Skiff from the inventory as Ana's hull.
    CHullComponent* FitSkiff()
    {
        // The cast holds because the kSkiff definition is built as a CHullComponent. The hull
        // stays in the inventory while it is fitted, so it counts as one of its components.
        auto* const hull = static_cast<CHullComponent*>(Give(kSkiff));
        EXPECT_TRUE(Ana()->GetShip()->SetHull(hull));
        return hull;
    }
    // Tests call this after changing Ana's money or hull directly, before they read or use the
    // shop's rows.
    void Refresh() { this->Menu(0).ShowPlayerMoney(); }
    uint32_t Money() const { return static_cast<uint32_t>(Ana()->GetMoney()); }
    std::string NoticeText() const
    {
        // The placeholder makes a comparison fail with readable text when no notice is open.
        return this->Menu(0).IsPopupOpen(HUB_POPUP_NOTICE)
                   ? this->Menu(0).GetPopup(HUB_POPUP_NOTICE)->GetMessage()
                   : std::string("(no notice)");
    }
    void CloseNotice() const { this->Menu(0).GetPopup(HUB_POPUP_NOTICE)->RemoveFromParent(); }
    // The row of the list whose component has the id.
    const CHubItemScreens::SItemRow* RowOf(const std::vector<CHubItemScreens::SItemRow>& rows,
                                           const int32_t id) const
    {
        // The first match wins when several components share an id. The pointer leads into the
        // caller's vector, so it must not be used after the list is made again.
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [id](const CHubItemScreens::SItemRow& row)
                                        { return row.m_Component->GetDesc().m_Id == id; });
        return found != rows.end() ? &*found : nullptr;
    }
    std::vector<int32_t> IdsOf(const std::vector<CHubItemScreens::SItemRow>& rows) const
    {
        std::vector<int32_t> ids;
        for (const CHubItemScreens::SItemRow& row : rows)
        {
            ids.push_back(row.m_Component->GetDesc().m_Id);
        }
        return ids;
    }
    // Shop, then Buy.
    void OpenShopBuy()
    {
        // Main button 1 opens the shop, and its buy button leads on to the list of offers.
        this->Click(this->Menu(0).GetMainButton(1));
        this->Click(Items().GetShopBuyButton());
    }
    void OpenShopSell()
    {
        this->Click(this->Menu(0).GetMainButton(1));
        this->Click(Items().GetShopSellButton());
    }
    void Buy(const int32_t id)
    {
        const CHubItemScreens::SItemRow* const row = RowOf(Items().GetShopRows(), id);
        // Ends just this helper; the test that called it goes on and is marked as failed.
        ASSERT_NE(row, nullptr) << id;
        this->Click(row->m_Button);
    }
    void Sell(const CComponent* component)
    {
        for (const CHubItemScreens::SItemRow& row : Items().GetInventoryRows())
        {
            // Compared by pointer and not by id, because the inventory may hold several components
            // made from one definition.
            if (row.m_Component == component)
            {
                this->Click(row.m_Button);
                // Has to leave the loop at once: a sale makes the rows again, and the loop is
                // walking them.
                return;
            }
        }
        ADD_FAILURE() << "no inventory row";
    }
    // The list element's choice, which opens the property screen.
    void Open(const CHubItemScreens::SItemRow* row) const
    {
        // Takes the result of RowOf as it is, so a missing row fails here and is not followed.
        ASSERT_NE(row, nullptr);
        // Fires the element and not the row's button, which would buy or sell.
        row->m_Element->FireEvent(Corvath::kListElementCode, 0);
    }

private:
    static std::unique_ptr<CComponent> Hull(const int32_t id, const char* name, const int32_t cost,
                                            const std::vector<std::pair<uint32_t, int32_t>>& sockets)
    {
        std::vector<SSocketDesc> descs;
        for (const auto& [type, size] : sockets)
        {
            SSocketDesc socket;
            // The size before the push, so the sockets are numbered 0, 1, 2 in the order given.
            socket.m_Number = static_cast<int32_t>(descs.size());
            socket.m_Type = type;
            socket.m_Size = size;
            // Spreads the sockets 0.3 apart from the left: -0.4, -0.1, 0.2 and 0.5 for the Barge's
            // four.
            socket.m_PreviewX = 0.3f * static_cast<float>(descs.size()) - 0.4f;
            descs.push_back(socket);
        }
        return std::make_unique<CHullComponent>(Desc(id, name, cost, kSizeLarge), std::move(descs));
    }
    template <typename Kind>
    static std::unique_ptr<CComponent> Plain(const int32_t id, const char* name, const int32_t cost,
                                             const int32_t size)
    {
        return std::make_unique<Kind>(Desc(id, name, cost, size));
    }
    static std::unique_ptr<CComponent> Turret(const int32_t id, const char* name, const int32_t cost,
                                              const int32_t type)
    {
        auto turret = std::make_unique<CTurretComponent>(Desc(id, name, cost, kSizeSmall), type);
        SCannonDesc cannon;
        cannon.m_Rate = 0.25f;
        cannon.m_Strength = 3.0f;
        // Exactly one cannon; the scroll tests add seven to a copy to reach eight.
        turret->InsertCannon(cannon, -1);
        return turret;
    }
    static SComponentDesc Desc(const int32_t id, const char* name, const int32_t cost, const int32_t size)
    {
        SComponentDesc desc;
        desc.m_Id = id;
        desc.m_Name = name;
        desc.m_Cost = cost;
        desc.m_Size = size;
        desc.m_Stats.m_Weight = 1.0f;
        return desc;
    }
};

using HubShopRig = HubShopRigOf<testing::Test>;

} // namespace HubTesting
