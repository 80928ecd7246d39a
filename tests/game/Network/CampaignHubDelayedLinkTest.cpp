// The hub's requests over a slow link, on the game's receivers and the host's authority over the hub's
// own shop and trade rules: a request that was overtaken on its way is decided by what the host holds
// when it arrives.

#include "CampaignNetRig.h"
#include "DelayProxy.h"

#include "Campaign/CampaignShop.h"
#include "Menu/CampaignMenu/HubShopEconomy.h"
#include "Network/CampaignHubTrades.h"
#include "Network/NetMessageId.h"
#include "Network/NetMessageLayouts.h"

#include <algorithm>
#include <memory>

namespace
{

// The client (slot 1) reaches the host (slot 0) through a proxy that holds every piece back 80 ms each
// way. Both players start with 500 and a component: the host's an engine (3), the client's a shield (5).
class CampaignHubDelayedLinkTest : public CampaignNetFixture
{
protected:
    static constexpr uint32_t kDelayMilliseconds = 80;

    uint16_t ClientJoinPort() override
    {
        m_Delay = std::make_unique<Corvath::test::DelayProxy>(HostPort(), kDelayMilliseconds, 0, 1);
        return m_Delay->Port();
    }
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_Rules.m_InventorySize = 50;
        m_Authority->SetEconomy(&m_Economy);
        m_Tap = std::make_unique<CReceiverTap>(*m_ClientReceiver);
        Client().SetGameReceiver(m_Tap.get());
        HostPlayer(0).m_Player->AddInventoryComponent(MakeDefined(3, kComponentEngine, 40));
        HostPlayer(1).m_Player->AddInventoryComponent(MakeDefined(5, kComponentShield, 300));
        for (const int slot : {0, 1})
        {
            HostPlayer(slot).m_Player->SetMoney(500);
            m_Host.m_Net.SendPlayerData(slot);
        }
        ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(0).InventoryIds() == std::vector<int32_t>{3}; }));
        ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == std::vector<int32_t>{5}; }));
    }
    static SNetHubRequest Made(int slot, ENetHubAction action, uint32_t item, uint32_t value, int partner = 0)
    {
        SNetHubRequest request;
        request.m_Slot = static_cast<uint8_t>(slot);
        request.m_Action = action;
        request.m_Item = item;
        request.m_Value = value;
        request.m_Partner = static_cast<uint8_t>(partner);
        return request;
    }
    // The client's answer to its request, once it has arrived.
    const SNetHubAnswer* AnswerTo(uint32_t number)
    {
        const auto found = [&]
        {
            return std::find_if(m_Tap->m_Answers.begin(), m_Tap->m_Answers.end(),
                                [&](const SNetHubAnswer& a) { return a.m_Request == number; });
        };
        return number != 0 && UpdateUntil([&] { return found() != m_Tap->m_Answers.end(); }) ? &*found()
                                                                                             : nullptr;
    }

    // Long enough for a state the host sent to have crossed the link both ways.
    void SettleRoundTrip()
    {
        for (int i = 0; i < 4; ++i)
        {
            Settle();
        }
    }

    SCampaignShop m_Rules;
    CHubShopEconomy m_Economy{[this] { return SHubShopBook{&m_Rules, &m_HostDefinitions}; }};
    std::unique_ptr<CReceiverTap> m_Tap;
    std::unique_ptr<Corvath::test::DelayProxy> m_Delay;
};

// The client's player picks the host's player on the goods it heard; while the pick is on its way the
// host's player adds money to its offer. The pick arrives on changed goods and is refused, and no later
// pick makes an exchange of goods the client never saw.
TEST_F(CampaignHubDelayedLinkTest, APickOnTheWayWhileThePartnerChangesItsGoodsIsRefused)
{
    ASSERT_NE(m_Host.m_Net.RequestHubAction(Made(0, ENetHubAction::TradeOffer, 0, 0)), 0u);
    const SNetHubAnswer* offered =
        AnswerTo(Client().RequestHubAction(Made(1, ENetHubAction::TradeOffer, 0, 0)));
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->m_Result, ENetHubResult::Done);
    ASSERT_TRUE(UpdateUntil([&] { return Client().GetGoodsVersion(0) == m_Host.m_Net.GetGoodsVersion(0); }));

    const uint32_t pick = Client().RequestHubAction(Made(1, ENetHubAction::TradePick, 0, 0, 0));
    ASSERT_NE(pick, 0u);
    // The pick cannot have reached the host yet: the link holds it back.
    ASSERT_NE(m_Host.m_Net.RequestHubAction(
                  Made(0, ENetHubAction::TradeOffer, CCampaignHubTrades::kMoneySlot, 100)),
              0u);
    const SNetHubAnswer* refused = AnswerTo(pick);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->m_Result, ENetHubResult::Refused);
    EXPECT_EQ(refused->m_Text, "Trade Goods Changed");

    // The host's player picks back: nobody waits on it, so nothing changes hands.
    ASSERT_NE(m_Host.m_Net.RequestHubAction(Made(0, ENetHubAction::TradePick, 0, 0, 1)), 0u);
    SettleRoundTrip();
    for (SNetPlayerRig* copy : {&HostPlayer(0), &ClientPlayer(0)})
    {
        EXPECT_EQ(copy->InventoryIds(), std::vector<int32_t>{3});
        EXPECT_EQ(copy->m_Player->GetMoney(), 500);
    }
    for (SNetPlayerRig* copy : {&HostPlayer(1), &ClientPlayer(1)})
    {
        EXPECT_EQ(copy->InventoryIds(), std::vector<int32_t>{5});
        EXPECT_EQ(copy->m_Player->GetMoney(), 500);
    }
}

// A purchase the link delivers twice, and an older number behind it, are held back together and arrive
// one after the other: the host's shop sells one engine, and both copies agree.
TEST_F(CampaignHubDelayedLinkTest, APurchaseDeliveredTwiceIsAppliedOnce)
{
    SNetHubRequest request = Made(1, ENetHubAction::Buy, 3, 0);
    const auto packetNumbered = [&](uint32_t number)
    {
        request.m_Request = number;
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
        WriteHubRequest(*packet, request);
        return packet;
    };
    Corvath::NetPacketRef twice = packetNumbered(8);
    Client().Send(twice);
    Client().Send(twice);
    Client().Send(packetNumbered(7));
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() == 460; }));
    SettleRoundTrip();
    for (SNetPlayerRig* copy : {&HostPlayer(1), &ClientPlayer(1)})
    {
        EXPECT_EQ(copy->m_Player->GetMoney(), 460);
        EXPECT_EQ(copy->InventoryIds(), (std::vector<int32_t>{3, 5}));
    }
    EXPECT_EQ(m_Rules.m_ComponentsPurchased, 1u);
    EXPECT_EQ(HostViolations(), 0);
}

} // namespace
