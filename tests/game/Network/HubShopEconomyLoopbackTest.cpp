#include "CampaignNetRig.h"

#include "Campaign/CampaignShop.h"
#include "Component/PlainComponents.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/HubShopEconomy.h"
#include "Network/CampaignHubTrades.h"
#include "Network/NetMessageId.h"
#include "Network/NetMessageLayouts.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace
{

// A hull of that id with sockets of those types.
std::unique_ptr<CHullComponent> HullNumbered(const int32_t id, const std::vector<uint32_t>& sockets)
{
    std::unique_ptr<CHullComponent> hull = MakeHull(sockets);
    hull->GetDesc().m_Id = id;
    return hull;
}
// The ids of what the player's ship has in each socket, -1 for an empty one.
std::vector<int32_t> FittedIds(const SNetPlayerRig& rig)
{
    std::vector<int32_t> ids;
    const CPlayerShip& ship = rig.m_Record.GetShip();
    for (int32_t socket = 0; socket < ship.GetSocketCount(); ++socket)
    {
        const CComponent* const component = ship.GetSocketComponent(socket);
        ids.push_back(component != nullptr ? component->GetDesc().m_Id : -1);
    }
    return ids;
}

// The loopback host and client of the receiver tests, the host deciding by the hub's own shop. Besides
// components 3 (cost 40) and 5 (cost 300) the host defines 7, which the shop does not offer.
class HubShopEconomyLoopbackTest : public CampaignNetFixture
{
protected:
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        SComponentDesc hidden;
        hidden.m_Id = 7;
        hidden.m_Cost = 10;
        hidden.m_Available = false;
        m_HostDefinitions.Define(std::make_unique<CEngineComponent>(hidden));
        m_Authority->SetEconomy(&m_Economy);
        m_Tap = std::make_unique<CReceiverTap>(*m_ClientReceiver);
        Client().SetGameReceiver(m_Tap.get());
    }

    // Gives the client's player this much money on both computers.
    void StartWith(int32_t money)
    {
        HostPlayer(1).m_Player->SetMoney(money);
        m_Host.m_Net.SendPlayerData(1);
        ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() == money; }));
    }

    // The client's player asks; the host's answer and the saved state behind it have arrived on return.
    SNetHubAnswer Ask(ENetHubAction action, uint32_t item, uint32_t value = 0, uint8_t partner = 0)
    {
        SNetHubRequest request;
        request.m_Slot = 1;
        request.m_Action = action;
        request.m_Item = item;
        request.m_Value = value;
        request.m_Partner = partner;
        const uint32_t number = Client().RequestHubAction(request);
        EXPECT_NE(number, 0u);
        const auto answered = [&]
        {
            return std::find_if(m_Tap->m_Answers.begin(), m_Tap->m_Answers.end(),
                                [&](const SNetHubAnswer& a) { return a.m_Request == number; });
        };
        EXPECT_TRUE(UpdateUntil([&] { return answered() != m_Tap->m_Answers.end(); }));
        Settle();
        return answered() != m_Tap->m_Answers.end() ? *answered() : SNetHubAnswer{};
    }

    // The host's record and the client's copy agree on it.
    void ExpectPlayer(int32_t money, const std::vector<int32_t>& inventory)
    {
        EXPECT_EQ(HostPlayer(1).m_Player->GetMoney(), money);
        EXPECT_EQ(HostPlayer(1).InventoryIds(), inventory);
        EXPECT_EQ(ClientPlayer(1).m_Player->GetMoney(), money);
        EXPECT_EQ(ClientPlayer(1).InventoryIds(), inventory);
    }

    SCampaignShop m_Rules;
    CHubShopEconomy m_Economy{[this] { return SHubShopBook{&m_Rules, &m_HostDefinitions}; }};
    std::unique_ptr<CReceiverTap> m_Tap;
};

TEST_F(HubShopEconomyLoopbackTest, AClientsPurchasesAreDecidedByTheShopsRulesAtTheHost)
{
    StartWith(500);
    struct SRow
    {
        const char* m_Name;
        uint32_t m_InventorySize;
        uint32_t m_Definition;
        bool m_Done;
        const char* m_Notice;
        int32_t m_Money;
        std::vector<int32_t> m_Inventory;
        uint32_t m_Purchased;
        uint32_t m_Spent;
    };
    const SRow rows[] = {
        {"the shield for its cost", 50, 5, true, "", 200, {5}, 1, 300},
        {"a second shield without the money", 50, 5, false, "Not enough funds!", 200, {5}, 1, 300},
        {"the engine with what is left", 50, 3, true, "", 160, {3, 5}, 2, 340},
        {"into a full inventory", 2, 3, false, "Inventory is full!", 160, {3, 5}, 2, 340},
        {"a definition the shop does not offer", 50, 7, false, "", 160, {3, 5}, 2, 340},
        {"a definition nobody has", 50, 42, false, "", 160, {3, 5}, 2, 340},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Rules.m_InventorySize = row.m_InventorySize;
        const SNetHubAnswer answer = Ask(ENetHubAction::Buy, row.m_Definition);
        EXPECT_EQ(answer.m_Result, row.m_Done ? ENetHubResult::Done : ENetHubResult::Refused);
        EXPECT_EQ(answer.m_Text, row.m_Notice);
        ExpectPlayer(row.m_Money, row.m_Inventory);
        EXPECT_EQ(m_Rules.m_ComponentsPurchased, row.m_Purchased);
        EXPECT_EQ(m_Rules.m_MoneySpent, row.m_Spent);
    }
}

// The client's player holds an installed hull (id 9, both campaigns define it) and an unused shield
// (cost 300); the host's campaign holds money at 350.
TEST_F(HubShopEconomyLoopbackTest, AClientsSalesAreDecidedByTheShopsRulesAtTheHost)
{
    for (CFakeCampaign* definitions : {&m_HostDefinitions, &m_ClientDefinitions})
    {
        std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield});
        definitions->Define(std::move(hull));
    }
    std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield});
    HostPlayer(1).m_Record.GetShip().SetHull(HostPlayer(1).Hold(std::move(hull)));
    HostPlayer(1).m_Player->AddInventoryComponent(MakeDefined(5, kComponentShield, 300));
    m_HostDefinitions.m_MaxMoney = 350;
    StartWith(100);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == HostPlayer(1).InventoryIds(); }));
    const std::vector<int32_t> before = HostPlayer(1).InventoryIds();
    const auto indexOf = [&](uint32_t kind)
    {
        for (int32_t i = 0; i < HostPlayer(1).m_Player->GetInventoryCount(); ++i)
        {
            if (HostPlayer(1).m_Player->GetInventoryComponent(i)->GetKind() == kind)
            {
                return static_cast<uint32_t>(i);
            }
        }
        return std::numeric_limits<uint32_t>::max();
    };
    std::vector<int32_t> after = before;
    after.erase(std::find(after.begin(), after.end(), 5));
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Index;
        bool m_Done;
        const char* m_Notice;
        int32_t m_Money;
        const std::vector<int32_t>* m_Inventory;
        uint32_t m_Sold;
    };
    const SRow rows[] = {
        {"the installed hull", indexOf(kComponentHull), false, "This Hull is equipped!", 100, &before, 0},
        {"an index past the inventory", 99, false, "", 100, &before, 0},
        {"an index beyond the signed range", 0x80000000u, false, "", 100, &before, 0},
        {"the unused shield for its cost, held at the maximum", indexOf(kComponentShield), true, "", 350,
         &after, 1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(ENetHubAction::Sell, row.m_Index);
        EXPECT_EQ(answer.m_Result, row.m_Done ? ENetHubResult::Done : ENetHubResult::Refused);
        EXPECT_EQ(answer.m_Text, row.m_Notice);
        ExpectPlayer(row.m_Money, *row.m_Inventory);
        EXPECT_EQ(m_Rules.m_ComponentsSold, row.m_Sold);
    }
}

// A ship without a hull has no socket to fit: the fitting is refused and changes nothing. Trade offers are
// kept at the host and change nothing until the exchange.
TEST_F(HubShopEconomyLoopbackTest, AClientsFittingWithoutAHullIsRefusedAndItsTradeOffersKept)
{
    HostPlayer(1).Hold(MakeDefined(3, kComponentEngine, 40));
    StartWith(100);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == std::vector<int32_t>{3}; }));
    struct SRow
    {
        const char* m_Name;
        ENetHubAction m_Action;
        uint32_t m_Item;
        uint32_t m_Value;
        ENetHubResult m_Result;
        bool m_Marked;
    };
    const SRow rows[] = {
        {"a fitting without a hull", ENetHubAction::Build, 0, 0, ENetHubResult::Refused, false},
        {"auto-equip without a hull", ENetHubAction::Build, kNetAutoEquip, kNetHullSocket,
         ENetHubResult::Refused, false},
        {"clear without a hull", ENetHubAction::Build, kNetClearShip, kNetHullSocket, ENetHubResult::Refused,
         false},
        {"an item offered", ENetHubAction::TradeOffer, 0, 0, ENetHubResult::Done, true},
        {"money offered", ENetHubAction::TradeOffer, 4, 50, ENetHubResult::Done, true},
        {"an offer slot past the money", ENetHubAction::TradeOffer, 5, 0, ENetHubResult::Refused, true},
        {"an item past the inventory", ENetHubAction::TradeOffer, 1, 7, ENetHubResult::Refused, true},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(row.m_Action, row.m_Item, row.m_Value);
        EXPECT_EQ(answer.m_Result, row.m_Result);
        ExpectPlayer(100, {3});
        EXPECT_FALSE(HostPlayer(1).m_Player->GetInventoryComponent(0)->IsInstalled());
        EXPECT_EQ(HostPlayer(1).m_Player->GetInventoryComponent(0)->IsMarkedForTrade(), row.m_Marked);
    }
    EXPECT_EQ(m_Economy.GetTrades().GetOffer(1).m_Money, 50u);
}

// The host's player (slot 0) and the client's (slot 1) each offer goods, the host's player picks first and
// the client's pick completes it: the host checks the whole exchange on its own records and both computers
// end with the host's word.
TEST_F(HubShopEconomyLoopbackTest, ATradeWithAPlayerOfAnotherComputerIsDecidedWholeByTheHost)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_InventorySize;
        uint32_t m_HostOffer;
        uint32_t m_ClientOffer;
        // The client's money drops to this after its offer (0: unchanged).
        int32_t m_ClientSpends;
        const char* m_Notice;
        std::vector<int32_t> m_HostHolds;
        std::vector<int32_t> m_ClientHolds;
        int32_t m_HostMoney;
        int32_t m_ClientMoney;
    };
    const SRow rows[] = {
        {"both offers change hands", 50, 100, 30, 0, "Trade Successful", {3, 5}, {}, 930, 170},
        {"money the client spent since is not traded", 50, 100, 90, 50, "Trade Failed", {5}, {3}, 1'000, 50},
        {"an overloaded receiver refuses the whole", 1, 100, 30, 0, " is Overloaded", {5}, {3}, 1'000, 100},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Rules.m_InventorySize = row.m_InventorySize;
        for (const int slot : {0, 1})
        {
            HostPlayer(slot).m_Player->ClearInventory();
        }
        HostPlayer(0).m_Player->AddInventoryComponent(MakeDefined(5, kComponentShield, 300));
        HostPlayer(1).m_Player->AddInventoryComponent(MakeDefined(3, kComponentEngine, 40));
        HostPlayer(0).m_Player->SetMoney(1'000);
        m_Host.m_Net.SendPlayerData(0);
        StartWith(100);
        ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == std::vector<int32_t>{3}; }));

        EXPECT_TRUE(m_Host.m_Net.RequestTrade(0, EHubTradeStep::kOffer, CCampaignHubTrades::kMoneySlot,
                                              row.m_HostOffer));
        EXPECT_EQ(Ask(ENetHubAction::TradeOffer, 0, 0).m_Result, ENetHubResult::Done);
        EXPECT_EQ(Ask(ENetHubAction::TradeOffer, CCampaignHubTrades::kMoneySlot, row.m_ClientOffer).m_Result,
                  ENetHubResult::Done);
        if (row.m_ClientSpends != 0)
        {
            HostPlayer(1).m_Player->SetMoney(row.m_ClientSpends);
        }
        EXPECT_TRUE(m_Host.m_Net.RequestTrade(0, EHubTradeStep::kPick, 1, 0));
        Settle();
        const SNetHubAnswer answer = Ask(ENetHubAction::TradePick, 0, 0, 0);
        EXPECT_EQ(answer.m_Result, std::string(row.m_Notice) == "Trade Successful" ? ENetHubResult::Done
                                                                                   : ENetHubResult::Refused);
        EXPECT_TRUE(answer.m_Text.ends_with(row.m_Notice)) << answer.m_Text;
        EXPECT_EQ(HostPlayer(0).InventoryIds(), row.m_HostHolds);
        EXPECT_EQ(HostPlayer(1).InventoryIds(), row.m_ClientHolds);
        EXPECT_EQ(ClientPlayer(1).InventoryIds(), row.m_ClientHolds) << "the client holds the host's word";
        EXPECT_EQ(HostPlayer(0).m_Player->GetMoney(), row.m_HostMoney);
        EXPECT_EQ(HostPlayer(1).m_Player->GetMoney(), row.m_ClientMoney);
        EXPECT_EQ(ClientPlayer(1).m_Player->GetMoney(), row.m_ClientMoney);
        for (const int slot : {0, 1})
        {
            EXPECT_EQ(m_Economy.GetTrades().GetOffer(slot).CountFilled(), 0u) << "both offers end cleared";
            EXPECT_EQ(m_Economy.GetTrades().GetOffer(slot).m_Money, 0u);
            for (int32_t index = 0; index < HostPlayer(slot).m_Player->GetInventoryCount(); ++index)
            {
                EXPECT_FALSE(HostPlayer(slot).m_Player->GetInventoryComponent(index)->IsMarkedForTrade());
            }
        }
    }
}

// The client's player flies hull 9 with a small shield socket and an engine socket, and holds an engine
// (3), a small shield (5) and a large shield (6). The host fits by the builder's rule and both copies of
// the ship agree after each answer.
TEST_F(HubShopEconomyLoopbackTest, AClientsFittingsAreDecidedByTheBuildersRuleAtTheHost)
{
    for (CFakeCampaign* definitions : {&m_HostDefinitions, &m_ClientDefinitions})
    {
        std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield, kComponentEngine});
        definitions->Define(std::move(hull));
        definitions->Define(MakeDefined(6, kComponentShield, 500, kSizeLarge));
    }
    // Held in the order of their ids, as every computer keeps an inventory: 3, 5, 6, then the hull 9.
    std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield, kComponentEngine});
    CHullComponent* const flown = hull.get();
    CPlayer& host = *HostPlayer(1).m_Player;
    host.AddInventoryComponent(std::move(hull));
    host.AddInventoryComponent(MakeDefined(5, kComponentShield, 300));
    host.AddInventoryComponent(MakeDefined(3, kComponentEngine, 40));
    host.AddInventoryComponent(MakeDefined(6, kComponentShield, 500, kSizeLarge));
    ASSERT_TRUE(HostPlayer(1).m_Record.GetShip().SetHull(flown));
    StartWith(100);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == HostPlayer(1).InventoryIds(); }));
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Index;
        uint32_t m_Socket;
        bool m_Done;
        const char* m_Notice;
        std::vector<int32_t> m_Fitted;
    };
    const SRow rows[] = {
        {"the small shield into the shield socket", 1, 0, true, "", {5, -1}},
        {"the engine into the shield socket", 0, 0, false, "", {5, -1}},
        {"the large shield into the small socket",
         2,
         0,
         false,
         "Component is too large for this Socket",
         {5, -1}},
        {"the hull into a socket", 3, 1, false, "", {5, -1}},
        {"the engine into the engine socket", 0, 1, true, "", {5, 3}},
        {"the shield moved to the engine socket", 1, 1, false, "", {5, 3}},
        {"a socket past the hull", 0, 2, false, "", {5, 3}},
        {"a socket beyond the signed range", 0, 0x80000000u, false, "", {5, 3}},
        {"an index past the inventory", 9, 0, false, "", {5, 3}},
        {"the shield socket emptied", kNetNoComponent, 0, true, "", {-1, 3}},
    };
    const std::vector<int32_t> inventory = HostPlayer(1).InventoryIds();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(ENetHubAction::Build, row.m_Index, row.m_Socket);
        EXPECT_EQ(answer.m_Result, row.m_Done ? ENetHubResult::Done : ENetHubResult::Refused);
        EXPECT_EQ(answer.m_Text, row.m_Notice);
        EXPECT_EQ(FittedIds(HostPlayer(1)), row.m_Fitted);
        EXPECT_EQ(FittedIds(ClientPlayer(1)), row.m_Fitted);
        ExpectPlayer(100, inventory);
    }
}

// The client's player flies hull 9 (a shield and an engine socket) and holds hull 8 (an engine socket) and
// an engine (3), in the order of their ids: 3, 8, 9. A hull is chosen in the hull socket by the builder's
// rule at the host, the ship equipped from the inventory there, and both copies agree.
TEST_F(HubShopEconomyLoopbackTest, AClientsHullChoiceIsDecidedByTheBuildersRuleAtTheHost)
{
    for (CFakeCampaign* definitions : {&m_HostDefinitions, &m_ClientDefinitions})
    {
        for (const auto& [id, sockets] :
             {std::pair{9, std::vector<uint32_t>{kComponentShield, kComponentEngine}},
              std::pair{8, std::vector<uint32_t>{kComponentEngine}}})
        {
            std::unique_ptr<CHullComponent> hull = HullNumbered(id, sockets);
            definitions->Define(std::move(hull));
        }
    }
    CPlayer& host = *HostPlayer(1).m_Player;
    for (const auto& [id, sockets] : {std::pair{9, std::vector<uint32_t>{kComponentShield, kComponentEngine}},
                                      std::pair{8, std::vector<uint32_t>{kComponentEngine}}})
    {
        std::unique_ptr<CHullComponent> hull = HullNumbered(id, sockets);
        host.AddInventoryComponent(std::move(hull));
    }
    host.AddInventoryComponent(MakeDefined(3, kComponentEngine, 40));
    ASSERT_TRUE(HostPlayer(1).m_Record.GetShip().SetHull(
        static_cast<CHullComponent*>(host.GetInventoryComponent(2))));
    StartWith(100);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == HostPlayer(1).InventoryIds(); }));
    const auto flown = [](const SNetPlayerRig& rig)
    {
        const CHullComponent* const hull = rig.m_Record.GetShip().GetHull();
        return hull != nullptr ? hull->GetDesc().m_Id : -1;
    };
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Index;
        bool m_Done;
        int32_t m_Flown;
    };
    const SRow rows[] = {
        {"the engine as the hull", 0, false, 9},
        {"the hull flown already", 2, false, 9},
        {"an index past the inventory", 5, false, 9},
        {"the other hull", 1, true, 8},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(ENetHubAction::Build, row.m_Index, kNetHullSocket);
        EXPECT_EQ(answer.m_Result, row.m_Done ? ENetHubResult::Done : ENetHubResult::Refused);
        EXPECT_EQ(flown(HostPlayer(1)), row.m_Flown);
        EXPECT_EQ(flown(ClientPlayer(1)), row.m_Flown);
        EXPECT_EQ(FittedIds(ClientPlayer(1)), FittedIds(HostPlayer(1)));
        ExpectPlayer(100, {3, 8, 9});
    }
}

// The client's player flies hull 9 (a shield and an engine socket) and holds an engine (3) and a shield
// (5), nothing fitted. The builder's auto-equip and clear buttons are asked of the host, which acts on its
// record; both copies of the ship agree after each answer and the hull stays.
TEST_F(HubShopEconomyLoopbackTest, AClientsAutoEquipAndClearAreDecidedAtTheHost)
{
    for (CFakeCampaign* definitions : {&m_HostDefinitions, &m_ClientDefinitions})
    {
        std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield, kComponentEngine});
        definitions->Define(std::move(hull));
    }
    std::unique_ptr<CHullComponent> hull = HullNumbered(9, {kComponentShield, kComponentEngine});
    CHullComponent* const flown = hull.get();
    CPlayer& host = *HostPlayer(1).m_Player;
    host.AddInventoryComponent(MakeDefined(3, kComponentEngine, 40));
    host.AddInventoryComponent(MakeDefined(5, kComponentShield, 300));
    host.AddInventoryComponent(std::move(hull));
    ASSERT_TRUE(HostPlayer(1).m_Record.GetShip().SetHull(flown));
    StartWith(100);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == HostPlayer(1).InventoryIds(); }));
    ASSERT_EQ(FittedIds(ClientPlayer(1)), (std::vector<int32_t>{-1, -1}));
    struct SRow
    {
        const char* m_Name;
        uint32_t m_What;
        bool m_Done;
        std::vector<int32_t> m_Fitted;
    };
    const SRow rows[] = {
        {"auto-equip fills both sockets", kNetAutoEquip, true, {5, 3}},
        {"clear empties them", kNetClearShip, true, {-1, -1}},
        {"auto-equip again", kNetAutoEquip, true, {5, 3}},
        {"an inventory index is no whole-ship action", kNetAutoEquip - 2, false, {5, 3}},
    };
    const std::vector<int32_t> inventory = HostPlayer(1).InventoryIds();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(ENetHubAction::Build, row.m_What, kNetHullSocket);
        EXPECT_EQ(answer.m_Result, row.m_Done ? ENetHubResult::Done : ENetHubResult::Refused);
        EXPECT_EQ(FittedIds(HostPlayer(1)), row.m_Fitted);
        EXPECT_EQ(FittedIds(ClientPlayer(1)), row.m_Fitted);
        EXPECT_EQ(ClientPlayer(1).m_Record.GetShip().GetHull()->GetDesc().m_Id, 9);
        ExpectPlayer(100, inventory);
    }
}

// What the hub's screens call: a client's deals travel to the host and change its copy of the player only
// with the host's answer; the host asks nobody.
TEST_F(HubShopEconomyLoopbackTest, TheScreensDealsChangeTheClientsPlayerOnlyByTheHostsAnswer)
{
    StartWith(100);
    EXPECT_TRUE(Client().AsksHostForDeals());
    EXPECT_FALSE(m_Host.m_Net.AsksHostForDeals());
    struct SRow
    {
        const char* m_Name;
        std::function<bool()> m_Ask;
        ENetHubResult m_Result;
        const char* m_Notice;
        int32_t m_Money;
        std::vector<int32_t> m_Inventory;
    };
    const SRow rows[] = {
        {"a shield the money does not cover",
         [&] { return Client().RequestPurchase(1, 5); },
         ENetHubResult::Refused,
         "Not enough funds!",
         100,
         {}},
        {"an engine", [&] { return Client().RequestPurchase(1, 3); }, ENetHubResult::Done, "", 60, {3}},
        {"the engine sold again",
         [&] { return Client().RequestSale(1, 0); },
         ENetHubResult::Done,
         "",
         100,
         {}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const size_t answers = m_Tap->m_Answers.size();
        const int32_t money = ClientPlayer(1).m_Player->GetMoney();
        const std::vector<int32_t> inventory = ClientPlayer(1).InventoryIds();
        ASSERT_TRUE(row.m_Ask());
        // Nothing changes at the client before the host has answered.
        EXPECT_EQ(ClientPlayer(1).m_Player->GetMoney(), money);
        EXPECT_EQ(ClientPlayer(1).InventoryIds(), inventory);
        ASSERT_TRUE(UpdateUntil([&] { return m_Tap->m_Answers.size() > answers; }));
        Settle();
        EXPECT_EQ(m_Tap->m_Answers.back().m_Result, row.m_Result);
        EXPECT_EQ(m_Tap->m_Answers.back().m_Text, row.m_Notice);
        ExpectPlayer(row.m_Money, row.m_Inventory);
    }
    // Only a player of the asking computer asks, and the host decides its own deals where they are made.
    EXPECT_FALSE(Client().RequestPurchase(0, 3));
    EXPECT_FALSE(m_Host.m_Net.RequestPurchase(0, 3));
    EXPECT_FALSE(m_Host.m_Net.RequestFitting(0, 0, 0));
}

// The same purchase arriving twice (a repeated packet), or an older request after a newer one, is decided
// once by the host's shop: the money is taken once and one engine is held on both computers.
TEST_F(HubShopEconomyLoopbackTest, ARepeatedOrStalePurchaseIsDecidedOnce)
{
    StartWith(500);
    const auto purchase = [](uint32_t number)
    {
        SNetHubRequest request;
        request.m_Request = number;
        request.m_Slot = 1;
        request.m_Action = ENetHubAction::Buy;
        request.m_Item = 3;
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
        WriteHubRequest(*packet, request);
        return packet;
    };
    for (const uint32_t number : {5u, 5u, 4u})
    {
        Client().Send(purchase(number));
    }
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() == 460; }));
    Settle();
    ExpectPlayer(460, {3});
    EXPECT_EQ(m_Rules.m_ComponentsPurchased, 1u);
    // A newer number is a new purchase.
    Client().Send(purchase(6));
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() == 420; }));
    Settle();
    ExpectPlayer(420, {3, 3});
}

// A client that writes a purchase for the host's own player is not heard.
TEST_F(HubShopEconomyLoopbackTest, APurchaseForASlotTheClientDoesNotPlayChangesNothing)
{
    HostPlayer(0).m_Player->SetMoney(500);
    SNetHubRequest request;
    request.m_Request = 1;
    request.m_Slot = 0;
    request.m_Action = ENetHubAction::Buy;
    request.m_Item = 3;
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
    WriteHubRequest(*packet, request);
    Client().Send(packet);
    ASSERT_TRUE(UpdateUntil([&] { return HostViolations() > 0; }));
    Settle();
    EXPECT_EQ(HostPlayer(0).m_Player->GetMoney(), 500);
    EXPECT_TRUE(HostPlayer(0).InventoryIds().empty());
    EXPECT_EQ(m_Rules.m_ComponentsPurchased, 0u);
}

} // namespace
