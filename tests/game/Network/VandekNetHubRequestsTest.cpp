/*
 * Tests that the host alone decides purchases and trades, applies each request at most once, and
 * that the clients end up with the host's ledgers. Tests set up the ledgers in the host's fake
 * game, let clients send requests, and wait for the answer by its request number and for trade
 * goods by their version. A trade needs an offer, the partner having heard it, and then a pick
 * from both sides. One client sits behind a delaying proxy, so that another can change its goods
 * while a pick is still on the way. Some tests write the packet by hand to send what a client's
 * own call would not.
 */
#include "DelayProxy.h"
#include "NetGameFixture.h"

#include <algorithm>
#include <memory>

namespace
{

// A host and three clients: client 0 plays slots 0 and 1 behind a delaying proxy, client 1 slot 2,
// client 2 slot 3. Every player starts with 100 at the host, and every computer has heard of it.
class VandekNetHubRequestsTest : public NetGameFixture
{
protected:
    static constexpr uint32_t kDelayMilliseconds = 60;
    // Kept as a member because client 0's connection runs through the proxy for the whole test.
    std::unique_ptr<Corvath::test::DelayProxy> m_Delay;

    void SetUp() override
    {
        // Client 0's connection holds every piece back both ways.
        StartGame({2, 1, 1},
                  [this](size_t client)
                  {
                      // Asked for each client's port to connect to: clients 1 and 2 get the host's
                      // own, client 0 the proxy's.
                      if (client != 0)
                      {
                          return HostPort();
                      }
                      m_Delay =
                          std::make_unique<Corvath::test::DelayProxy>(HostPort(), kDelayMilliseconds, 0, 1);
                      return m_Delay->Port();
                  });
        for (int slot = 0; slot < 4; ++slot)
        {
            m_HostGame.m_Ledgers[slot].m_Money = 100;
            // Setting the ledger changes only the host's copy; this sends it to the clients. SetUp
            // then waits for all of them, so a test starts from equal ledgers.
            m_Host.m_Net.SendPlayerData(slot);
        }
        ASSERT_TRUE(UpdateUntil([&] { return EveryoneAgrees(); }));
    }
    // Money and inventory of every slot are the same on every computer.
    bool EveryoneAgrees()
    {
        for (size_t client = 0; client < 3; ++client)
        {
            for (int slot = 0; slot < 4; ++slot)
            {
                if (!(Game(client).m_Ledgers[slot] == m_HostGame.m_Ledgers[slot]))
                {
                    return false;
                }
            }
        }
        return true;
    }
    // The request number stays 0 in these three helpers: RequestHubAction assigns it and returns
    // it for AnsweredTo to look for.
    static SNetHubRequest Buy(uint8_t slot, uint32_t definition)
    {
        return {0, slot, ENetHubAction::Buy, definition, 0, 0, 0};
    }
    // The index is a position in the slot's inventory, not an item: with items 9 and 8, index 1
    // offers the 8.
    static SNetHubRequest Offer(uint8_t slot, uint32_t inventoryIndex)
    {
        return {0, slot, ENetHubAction::TradeOffer, 0, inventoryIndex, 0, 0};
    }
    static SNetHubRequest Pick(uint8_t slot, uint8_t partner)
    {
        return {0, slot, ENetHubAction::TradePick, 0, 0, partner, 0};
    }
    // The client has heard the slot's latest trade goods.
    bool HeardGoods(size_t client, int slot)
    {
        return UpdateUntil(
            [&] { return Client(client).GetGoodsVersion(slot) == m_Host.m_Net.GetGoodsVersion(slot); });
    }
    bool AnsweredTo(size_t client, uint32_t request)
    {
        return UpdateUntil(
            [&]
            {
                // Searches by number instead of taking the last answer, because a client also
                // receives copies of the answers to other computers.
                const auto& answers = Game(client).m_Answers;
                return std::any_of(answers.begin(), answers.end(),
                                   [&](const SNetHubAnswer& a) { return a.m_Request == request; });
            });
    }
};

TEST_F(VandekNetHubRequestsTest, APurchaseIsDecidedByTheHostAndEveryoneHearsTheResult)
{
    const uint32_t request = Client(0).RequestHubAction(Buy(1, 7));
    ASSERT_EQ(request, 1u);
    ASSERT_TRUE(AnsweredTo(0, request));
    EXPECT_EQ(Game(0).m_Answers.back().m_Result, ENetHubResult::Done);
    ASSERT_TRUE(UpdateUntil([&] { return EveryoneAgrees(); }));
    // Definition 7 costs 70 of the 100. Definition 3 costs 30 in a later test, and 11 is more than
    // 100 can pay for.
    EXPECT_EQ(m_HostGame.m_Ledgers[1].m_Money, 30u);
    EXPECT_EQ(m_HostGame.m_Ledgers[1].m_Items, std::vector<uint32_t>{7});
    // The other computers' copies of the answer carry no request number.
    EXPECT_TRUE(UpdateUntil([&] { return !Game(1).m_Answers.empty(); }));
    EXPECT_EQ(Game(1).m_Answers.back().m_Request, 0u);
}

TEST_F(VandekNetHubRequestsTest, TheHostsCheckRefusesWhatTheMoneyDoesNotCover)
{
    const uint32_t request = Client(1).RequestHubAction(Buy(2, 11));
    ASSERT_TRUE(AnsweredTo(1, request));
    EXPECT_EQ(Game(1).m_Answers.back().m_Result, ENetHubResult::Refused);
    EXPECT_EQ(Game(1).TextsFor(2), std::vector<std::string>{"Not enough funds!"});
    EXPECT_EQ(m_HostGame.m_Ledgers[2].m_Money, 100u);
    EXPECT_TRUE(m_HostGame.m_Ledgers[2].m_Items.empty());
}

TEST_F(VandekNetHubRequestsTest, ARepeatedRequestIsAppliedOnce)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
    // Written by hand with the fixed number 5, because RequestHubAction would give the second
    // sending a number of its own.
    WriteHubRequest(*packet, {5, 2, ENetHubAction::Buy, 3, 0, 0, 0});
    Client(1).Send(packet);
    Client(1).Send(packet);
    // Waits until the host has handled both copies. Without it, a count of one decision could just
    // mean that the second had not arrived.
    ASSERT_TRUE(HostHandledFrom(1, 2));
    EXPECT_EQ(m_HostGame.m_Decisions, 1);
    EXPECT_EQ(m_HostGame.m_Ledgers[2].m_Money, 70u);
    // An older number after it is stale too.
    Corvath::NetPacketRef older = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
    // Number 4 was never used before, yet it is below 5: the host drops whatever is not newer than
    // the last number it took from that client.
    WriteHubRequest(*older, {4, 2, ENetHubAction::Buy, 3, 0, 0, 0});
    Client(1).Send(older);
    ASSERT_TRUE(HostHandledFrom(1, 2));
    EXPECT_EQ(m_HostGame.m_Decisions, 1);
}

TEST_F(VandekNetHubRequestsTest, ARequestForAnotherComputersPlayerIsRefused)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
    // Client 2 plays slot 3 but names slot 0. The hand-written packet is needed to reach the
    // host's check, since the client's own call already turns such a request down and returns 0,
    // as the last line shows.
    WriteHubRequest(*packet, {1, 0, ENetHubAction::Buy, 1, 0, 0, 0});
    Client(2).Send(packet);
    ASSERT_TRUE(HostHandledFrom(2, 3));
    EXPECT_EQ(m_HostGame.m_Decisions, 0);
    EXPECT_EQ(Client(2).RequestHubAction(Buy(0, 1)), 0u);
}

TEST_F(VandekNetHubRequestsTest, PlayersOnTwoComputersTradeAndBothSeeTheResult)
{
    m_HostGame.m_Ledgers[0].m_Items = {4};
    m_HostGame.m_Ledgers[2].m_Items = {9};
    ASSERT_TRUE(AnsweredTo(0, Client(0).RequestHubAction(Offer(0, 0))));
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 0))));
    // Both clients must know the other's goods before picking, or a pick would carry an outdated
    // version and be refused.
    ASSERT_TRUE(HeardGoods(0, 2) && HeardGoods(1, 0));
    const uint32_t first = Client(0).RequestHubAction(Pick(0, 2));
    ASSERT_TRUE(AnsweredTo(0, first));
    // One pick alone exchanges nothing; it waits until the partner picks as well, which completes
    // the trade.
    EXPECT_EQ(Game(0).m_Answers.back().m_Result, ENetHubResult::Waiting);
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Pick(2, 0))));
    ASSERT_TRUE(UpdateUntil([&] { return !Game(0).TextsFor(0).empty() && EveryoneAgrees(); }));
    EXPECT_EQ(Game(0).TextsFor(0), std::vector<std::string>{"Trade Successful"});
    EXPECT_EQ(Game(1).TextsFor(2), std::vector<std::string>{"Trade Successful"});
    EXPECT_EQ(m_HostGame.m_Ledgers[0].m_Items, std::vector<uint32_t>{9});
    EXPECT_EQ(m_HostGame.m_Ledgers[2].m_Items, std::vector<uint32_t>{4});
}

TEST_F(VandekNetHubRequestsTest, AnExchangeThatDoesNotFitIsRefusedWhole)
{
    // Slot 0 holds four items and offers none, so the trade would give it a fifth without taking
    // one away. The host then leaves both inventories as they were and clears slot 2's offer.
    m_HostGame.m_Ledgers[0].m_Items = {1, 2, 3, 4};
    m_HostGame.m_Ledgers[2].m_Items = {9};
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 0))));
    ASSERT_TRUE(HeardGoods(0, 2));
    ASSERT_TRUE(AnsweredTo(0, Client(0).RequestHubAction(Pick(0, 2))));
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Pick(2, 0))));
    ASSERT_TRUE(UpdateUntil([&] { return !Game(1).TextsFor(2).empty(); }));
    EXPECT_EQ(Game(1).TextsFor(2), std::vector<std::string>{"First is Overloaded"});
    EXPECT_EQ(m_HostGame.m_Ledgers[0].m_Items, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(m_HostGame.m_Ledgers[2].m_Items, std::vector<uint32_t>{9});
    EXPECT_TRUE(m_HostGame.m_Ledgers[2].m_OfferedItems.empty());
}

TEST_F(VandekNetHubRequestsTest, APickOfGoodsThatChangedSinceIsRefused)
{
    // Two items, so that slot 2 can change its offer from index 0 to index 1 and back.
    m_HostGame.m_Ledgers[2].m_Items = {9, 8};
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 0))));
    ASSERT_TRUE(HeardGoods(0, 2));
    // Client 0 waits on slot 2; slot 2 then changes its goods: the wait is withdrawn.
    ASSERT_TRUE(AnsweredTo(0, Client(0).RequestHubAction(Pick(0, 2))));
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 1))));
    ASSERT_TRUE(UpdateUntil([&] { return !Game(0).TextsFor(0).empty(); }));
    EXPECT_EQ(Game(0).TextsFor(0), std::vector<std::string>{"Trade Goods Changed"});
    // A pick on its way through the delay while the partner changes its goods carries the version it saw,
    // and is refused.
    ASSERT_TRUE(HeardGoods(0, 2));
    const uint32_t late = Client(0).RequestHubAction(Pick(0, 2));
    // Client 0's pick is deliberately not awaited above: it is held back for 60 ms, while client 1
    // has no proxy, so the new offer reaches the host first.
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 0))));
    ASSERT_TRUE(AnsweredTo(0, late));
    EXPECT_EQ(Game(0).m_Answers.back().m_Result, ENetHubResult::Refused);
    EXPECT_EQ(Game(0).m_Answers.back().m_Text, "Trade Goods Changed");
    // Slot 2's pick now finds no agreement: nothing is exchanged.
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Pick(2, 0))));
    EXPECT_EQ(m_HostGame.m_Ledgers[2].m_Items, (std::vector<uint32_t>{9, 8}));
}

} // namespace

namespace
{

TEST_F(VandekNetHubRequestsTest, ANewGameForgetsTheLastGamesTradeGoods)
{
    m_HostGame.m_Ledgers[2].m_Items = {9};
    ASSERT_TRUE(AnsweredTo(1, Client(1).RequestHubAction(Offer(2, 0))));
    // One offer has raised the version from 0 to 1, which gives the restart something to reset.
    ASSERT_EQ(m_Host.m_Net.GetGoodsVersion(2), 1u);
    m_Host.m_Net.StopHosting();
    // Port 0 lets the system choose a free port; this test needs no client in the new game.
    ASSERT_TRUE(m_Host.m_Net.BeginHosting(0, INADDR_LOOPBACK));
    EXPECT_EQ(m_Host.m_Net.GetGoodsVersion(2), 0u);
}

} // namespace
