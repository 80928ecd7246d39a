#include "CampaignNetRig.h"

#include "Campaign/CampaignShop.h"
#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/HubShopEconomy.h"
#include "Network/NetMessageId.h"
#include "Network/NetMessageLayouts.h"

#include <algorithm>
#include <limits>

namespace
{

// The client's receiver as the game has it, with the hub's answers kept for the test to read.
class CAnswerTap final : public INetGameReceiver
{
public:
    explicit CAnswerTap(INetGameReceiver& real) : m_Real(real) {}

    std::optional<SNetObjectInfo> FindObject(uint32_t id) const override { return m_Real.FindObject(id); }
    void OnCampaignSettings(const SNetCampaignSettings& s) override { m_Real.OnCampaignSettings(s); }
    void OnCampaignPlayers(const SNetCampaignPlayers& p) override { m_Real.OnCampaignPlayers(p); }
    void OnCampaignMovement(uint32_t code) override { m_Real.OnCampaignMovement(code); }
    void OnControllerChanged(int slot) override { m_Real.OnControllerChanged(slot); }
    void OnReadyChanged(int slot, bool ready) override { m_Real.OnReadyChanged(slot, ready); }
    void OnMenuState(const SNetMenuState& state) override { m_Real.OnMenuState(state); }
    void OnActionSelector(int slot, uint32_t value) override { m_Real.OnActionSelector(slot, value); }
    void OnVoiceActive(uint8_t bits) override { m_Real.OnVoiceActive(bits); }
    void OnPlayerProfile(int slot, std::span<const uint8_t> image) override
    {
        m_Real.OnPlayerProfile(slot, image);
    }
    bool OnPlayerData(int slot, std::span<const uint8_t> state) override
    {
        return m_Real.OnPlayerData(slot, state);
    }
    void OnMoney(int slot, uint32_t money) override { m_Real.OnMoney(slot, money); }
    void OnCursor(int slot, const std::array<uint32_t, 4>& state) override { m_Real.OnCursor(slot, state); }
    void OnHubAnswer(const SNetHubAnswer& answer) override
    {
        m_Answers.push_back(answer);
        m_Real.OnHubAnswer(answer);
    }
    void OnLatencies(const SNetLatencies& latencies) override { m_Real.OnLatencies(latencies); }
    void OnKillObject(uint32_t id, bool ship) override { m_Real.OnKillObject(id, ship); }
    void OnTeleportObject(const SNetTeleport& teleport) override { m_Real.OnTeleportObject(teleport); }
    void OnDoorState(uint32_t id, bool open) override { m_Real.OnDoorState(id, open); }
    void OnExitMission(const SNetExitMission& exit) override { m_Real.OnExitMission(exit); }
    void OnGravityTarget(const SNetGravityTarget& target) override { m_Real.OnGravityTarget(target); }
    void OnTeleportEffect(const SNetTeleportEffect& effect) override { m_Real.OnTeleportEffect(effect); }
    void OnUnpause() override { m_Real.OnUnpause(); }

    std::vector<SNetHubAnswer> m_Answers;

private:
    INetGameReceiver& m_Real;
};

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
        m_Tap = std::make_unique<CAnswerTap>(*m_ClientReceiver);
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
    SNetHubAnswer Ask(ENetHubAction action, uint32_t item, uint32_t value = 0)
    {
        SNetHubRequest request;
        request.m_Slot = 1;
        request.m_Action = action;
        request.m_Item = item;
        request.m_Value = value;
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
    std::unique_ptr<CAnswerTap> m_Tap;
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
        std::unique_ptr<CHullComponent> hull = MakeHull({kComponentShield});
        hull->GetDesc().m_Id = 9;
        definitions->Define(std::move(hull));
    }
    std::unique_ptr<CHullComponent> hull = MakeHull({kComponentShield});
    hull->GetDesc().m_Id = 9;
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

// Fittings asked from another computer and trades between players are not built: each is refused and
// changes nothing.
TEST_F(HubShopEconomyLoopbackTest, AClientsFittingsAndTradeOffersAreRefused)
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
    };
    const SRow rows[] = {
        {"a fitting", ENetHubAction::Build, 0, 0},
        {"an item offered", ENetHubAction::TradeOffer, 0, 0},
        {"money offered", ENetHubAction::TradeOffer, 4, 50},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SNetHubAnswer answer = Ask(row.m_Action, row.m_Item, row.m_Value);
        EXPECT_EQ(answer.m_Result, ENetHubResult::Refused);
        ExpectPlayer(100, {3});
        EXPECT_FALSE(HostPlayer(1).m_Player->GetInventoryComponent(0)->IsInstalled());
    }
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
