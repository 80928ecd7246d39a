// Where the hub's deals are decided: a joined client's shop and builder ask the host and change nothing
// themselves; the host's own deals are announced; the host's word on a player's goods replaces what the
// screens listed.

#include "HostedShopRig.h"
#include "HubShopRig.h"

#include "Network/NetPacket.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using HubTesting::HostedShopRig;
using HubTesting::HubShopRig;

// The network layer's side of the deals, as the screens ask it.
class CHubDealsDouble final : public IHubDeals
{
public:
    bool AsksHostForDeals() const override { return m_Client; }
    bool RequestPurchase(int32_t slot, uint32_t definition) override
    {
        return Note("buy", slot, definition, 0);
    }
    bool RequestSale(int32_t slot, uint32_t index) override { return Note("sell", slot, index, 0); }
    bool RequestFitting(int32_t slot, uint32_t index, uint32_t socket) override
    {
        return Note("fit", slot, index, socket);
    }
    void AnnounceGoods(int32_t slot) override { m_Said.push_back("announce " + std::to_string(slot)); }

    bool m_Client = true;
    std::vector<std::string> m_Said;

private:
    bool Note(const char* what, int32_t slot, uint32_t item, uint32_t value)
    {
        m_Said.push_back(std::string(what) + " " + std::to_string(slot) + " " + std::to_string(item) + " " +
                         std::to_string(value));
        return true;
    }
};

class HubDealsTest : public HubShopRig
{
protected:
    void SetUp() override
    {
        m_Deals = &m_DealsDouble;
        HubShopRig::SetUp();
    }

    std::vector<int32_t> Held() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Ana()->GetInventoryCount(); ++i)
        {
            ids.push_back(Ana()->GetInventoryComponent(i)->GetDesc().m_Id);
        }
        return ids;
    }
    // The builder's entry of a socket of the fitted hull.
    void OpenSocket(int32_t socket)
    {
        Click(Menu(0).GetMainButton(2));
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_BUILD));
        CShipBuilder& builder = *Items().GetShipBuilder();
        const auto& entries = builder.GetSocketEntries();
        for (size_t entry = 0; entry < entries.size(); ++entry)
        {
            if (entries[entry].m_Socket == socket)
            {
                builder.SelectSocket(static_cast<int32_t>(entry), true);
                return;
            }
        }
        FAIL() << "no entry for socket " << socket;
    }
    CComponent* Fitted(int32_t socket) const { return Ana()->GetShip()->GetSocketComponent(socket); }

    CHubDealsDouble m_DealsDouble;
};

// Each of the shop's deals goes to the host with what names it there; the money and the inventory stay as
// they were until the host's answer.
TEST_F(HubDealsTest, AClientsShopAsksTheHostAndChangesNothingHere)
{
    CComponent* const shield = Give(kShield);
    Give(kBattery);
    const std::vector<int32_t> held = Held();
    struct SRow
    {
        const char* m_Name;
        std::function<void()> m_Act;
        std::string m_Said;
    };
    const SRow rows[] = {
        {"a purchase from the buy list", [&] { OpenShopBuy(), Buy(kEngine); }, "buy 0 20 0"},
        {"a hull", [&] { OpenShopBuy(), Buy(kBarge); }, "buy 0 11 0"},
        {"a sale from the sell list", [&] { OpenShopSell(), Sell(shield); }, "sell 0 0 0"},
        {"a purchase confirmed on the property screen",
         [&]
         {
             OpenShopBuy();
             Open(RowOf(Items().GetShopRows(), kBattery));
             Click(Items().GetActionButton());
         },
         "buy 0 40 0"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_DealsDouble.m_Said.clear();
        Menu(0).ShowScreen(HUB_MAIN);
        row.m_Act();
        EXPECT_EQ(m_DealsDouble.m_Said, std::vector<std::string>{row.m_Said});
        EXPECT_EQ(Money(), 1'000u);
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(NoticeText(), "(no notice)");
    }
}

TEST_F(HubDealsTest, AClientsBuilderAsksTheHostToFillAndToEmptyASocket)
{
    FitSkiff();
    CComponent* const engine = Give(kEngine);
    OpenSocket(0);
    Items().GetShipBuilder()->ChooseComponent(engine);
    EXPECT_EQ(m_DealsDouble.m_Said, std::vector<std::string>{"fit 0 1 0"});
    EXPECT_EQ(Fitted(0), nullptr);
    EXPECT_FALSE(Items().GetShipBuilder()->IsSelectionOpen());

    // What the host fitted, the client asks to take out again; it stays until the host says otherwise.
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
    m_DealsDouble.m_Said.clear();
    OpenSocket(0);
    Items().GetShipBuilder()->ClearSocket();
    EXPECT_EQ(m_DealsDouble.m_Said, std::vector<std::string>{"fit 0 4294967295 0"});
    EXPECT_EQ(Fitted(0), engine);

    // Another hull is asked for in the hull socket; the Skiff stays until the host says otherwise.
    CComponent* const barge = Give(kBarge);
    m_DealsDouble.m_Said.clear();
    Items().GetShipBuilder()->SelectSocket(-1, true);
    Items().GetShipBuilder()->ChooseComponent(barge);
    EXPECT_EQ(m_DealsDouble.m_Said, std::vector<std::string>{"fit 0 1 4294967295"});
    EXPECT_EQ(Ana()->GetShip()->GetHull()->GetDesc().m_Id, kSkiff);
}

// The builder's auto-equip (button 1) and clear (button 2) on a client ask the host to act on the whole
// ship in the hull socket; the fitted ship stays as it is until the host's state arrives.
TEST_F(HubDealsTest, AClientsAutoEquipAndClearAskTheHostAndLeaveTheShip)
{
    FitSkiff();
    CComponent* const engine = Give(kEngine);
    Give(kShield);
    ASSERT_TRUE(Ana()->GetShip()->InstallComponent(0, engine, false));
    struct SRow
    {
        const char* m_Name;
        size_t m_Button;
        std::string m_Said;
    };
    const SRow rows[] = {
        {"auto-equip", 1, "fit 0 4294967294 4294967295"},
        {"clear", 2, "fit 0 4294967293 4294967295"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Menu(0).ShowScreen(HUB_MAIN);
        Click(Menu(0).GetMainButton(2));
        ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_BUILD));
        m_DealsDouble.m_Said.clear();
        Click(Items().GetBuildButton(row.m_Button));
        EXPECT_EQ(m_DealsDouble.m_Said, std::vector<std::string>{row.m_Said});
        EXPECT_EQ(Fitted(0), engine);
        EXPECT_EQ(Fitted(1), nullptr) << "the shield is not fitted here";
        EXPECT_EQ(Ana()->GetShip()->GetHull()->GetDesc().m_Id, kSkiff);
    }
}

// The host decides its own player's deals on the spot; the other computers hear of each one that changed
// the player, and of none that was refused.
TEST_F(HubDealsTest, TheHostsOwnDealsAreAnnouncedOnlyWhenDone)
{
    m_DealsDouble.m_Client = false;
    FitSkiff();
    CComponent* const engine = Give(kEngine);
    struct SRow
    {
        const char* m_Name;
        std::function<void()> m_Act;
        std::vector<std::string> m_Said;
    };
    const SRow rows[] = {
        {"a purchase", [&] { OpenShopBuy(), Buy(kShield); }, {"announce 0"}},
        {"a purchase the money does not cover", [&] { OpenShopBuy(), Buy(kBarge); }, {}},
        {"a fitting",
         [&] { OpenSocket(0), Items().GetShipBuilder()->ChooseComponent(engine); },
         {"announce 0"}},
        {"the socket emptied",
         [&] { OpenSocket(0), Items().GetShipBuilder()->ClearSocket(); },
         {"announce 0"}},
        {"an empty socket emptied", [&] { OpenSocket(0), Items().GetShipBuilder()->ClearSocket(); }, {}},
        {"the ship auto-equipped",
         [&] { Click(Menu(0).GetMainButton(2)), Click(Items().GetBuildButton(1)); },
         {"announce 0"}},
        {"the ship cleared",
         [&] { Click(Menu(0).GetMainButton(2)), Click(Items().GetBuildButton(2)); },
         {"announce 0"}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_DealsDouble.m_Said.clear();
        Menu(0).ShowScreen(HUB_MAIN);
        row.m_Act();
        EXPECT_EQ(m_DealsDouble.m_Said, row.m_Said);
        if (Menu(0).IsPopupOpen(HUB_POPUP_NOTICE))
        {
            CloseNotice();
        }
    }
    EXPECT_EQ(Money(), 750u);
    EXPECT_EQ(Fitted(0), nullptr);
}

// This computer's copy of a player whose saved state arrives from the host: every component the screens
// listed is gone. The real receiver applies it, over the network object that plays Ana here.
class HubGoodsReplacedTest : public HostedShopRig
{
protected:
    // Ana's saved state when she holds only a battery and 40 in money; her own state is put back after.
    std::vector<uint8_t> BatteryOnlyState()
    {
        Corvath::NetPacket before;
        EXPECT_TRUE(Ana()->SaveState(before, 0));
        Ana()->ClearInventory();
        Ana()->SetMoney(40);
        Give(kBattery);
        Corvath::NetPacket saved;
        EXPECT_TRUE(Ana()->SaveState(saved, 0));
        Corvath::NetPacket restore(std::vector<uint8_t>(before.GetBytes().begin(), before.GetBytes().end()));
        EXPECT_TRUE(Ana()->LoadState(restore, 0));
        return {saved.GetBytes().begin(), saved.GetBytes().end()};
    }
};

TEST_F(HubGoodsReplacedTest, TheScreensListWhatTheHostsStateHoldsAndForgetWhatWasChosen)
{
    FitSkiff();
    Give(kShield);
    const std::vector<uint8_t> state = BatteryOnlyState();
    OpenShopSell();
    Open(RowOf(Items().GetInventoryRows(), kShield));
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    ASSERT_NE(Items().GetChosen(), nullptr);

    ASSERT_TRUE(m_Receiver->OnPlayerData(0, state));
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_SHOP_SELL));
    EXPECT_FALSE(Menu(0).IsScreenVisible(HUB_ITEM_PROPERTY));
    EXPECT_EQ(Items().GetChosen(), nullptr);
    EXPECT_EQ(IdsOf(Items().GetInventoryRows()), std::vector<int32_t>{kBattery});
    EXPECT_EQ(Money(), 40u);
    EXPECT_EQ(Items().GetShipBuilder()->GetCurrentComponent(), nullptr);
    EXPECT_TRUE(Items().GetShipBuilder()->GetCandidates().empty());
}

} // namespace
