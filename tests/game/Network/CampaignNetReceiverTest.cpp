/*
 * Checks how messages about players and the campaign are applied on each computer: money, saved
 * states, shop and trade requests, dock choices, talking, profiles, settings and cursor moves. The
 * host decides and its word overwrites the client's copies, while a client that speaks for the
 * host's player is refused and counted as a violation. Tests use the network object's own calls,
 * or build a payload with the helpers below and pass it to SendRaw. They then wait for a visible
 * change with UpdateUntil, or let traffic run out with Settle where there may be none, and compare
 * the copies.
 */
#include "CampaignDoubles.h"
#include "CampaignNetRig.h"

#include "Campaign/Campaign.h"

#include "Network/NetMessageId.h"

#include <cstring>

namespace
{

// Copies each word in the byte order of the machine running the test. On a little-endian processor
// 120 becomes the four bytes 78 00 00 00 in hexadecimal.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (const uint32_t word : words)
    {
        uint8_t little[4];
        std::memcpy(little, &word, 4);
        bytes.insert(bytes.end(), little, little + 4);
    }
    return bytes;
}

// The saved form of a player: key, money, the entries (id, trade mark, installed), no hull, no sockets and
// no ability.
std::vector<uint8_t> SavedForm(int32_t money, const std::vector<int32_t>& ids)
{
    // The form takes 36 bytes plus 6 for each entry: 16 for the key, 4 each for money and count,
    // and 12 for the three closing words. The cut rows further down count on these sizes.
    Corvath::NetPacket writer;
    for (uint8_t byte = 0; byte < 16; ++byte)
    {
        writer.WriteUint8(byte);
    }
    writer.WriteInt32(money);
    writer.WriteInt32(static_cast<int32_t>(ids.size()));
    for (const int32_t id : ids)
    {
        writer.WriteInt32(id);
        writer.WriteUint8(0);
        writer.WriteUint8(0);
    }
    // In order: -1 for no hull, 0 as the number of sockets, and -1 for no ability.
    for (const int32_t word : {-1, 0, -1})
    {
        writer.WriteInt32(word);
    }
    const auto bytes = writer.GetBytes();
    return {bytes.begin(), bytes.end()};
}

struct SMoneyRow
{
    const char* m_Name;
    // The message has one word for each of four slots. Only slots 0 and 1 have players checked
    // here, so the last two words may hold anything, such as the 9, 9 of one row.
    std::array<uint32_t, 4> m_Words;
    int32_t m_Slot0;
    int32_t m_Slot1;
};

class CampaignNetMoneyTest : public CampaignNetFixture, public testing::WithParamInterface<SMoneyRow>
{
};

// The client's own player shows what the host decided, whatever it showed before.
TEST_P(CampaignNetMoneyTest, TheHostsMoneyWordSetsEveryPlayersMoneyOnTheClient)
{
    // No row expects 999, so leaving it proves that the word arrived, even in the row where the
    // new amount is 0.
    ClientPlayer(1).m_Player->SetMoney(999);
    const auto& words = GetParam().m_Words;
    SendRaw(m_Host.m_Net, SRV_MONEY_UPDATE, Words({words[0], words[1], words[2], words[3]}));
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() != 999; }));
    EXPECT_EQ(ClientPlayer(0).m_Player->GetMoney(), GetParam().m_Slot0);
    EXPECT_EQ(ClientPlayer(1).m_Player->GetMoney(), GetParam().m_Slot1);
}

// The words are unsigned. 0xFFFFFFFF is 4294967295 and ends at the cap of 1000000; turned into a
// signed number before the comparison it would be -1 and slip under the cap.
INSTANTIATE_TEST_SUITE_P(
    Words, CampaignNetMoneyTest,
    testing::Values(SMoneyRow{"Plain", {120, 70, 0, 0}, 120, 70},
                    SMoneyRow{"ZeroOverwritesTheClientsOwn", {5, 0, 9, 9}, 5, 0},
                    SMoneyRow{"AboveTheCampaignsMostIsCapped", {5'000'000, 1, 0, 0}, 1'000'000, 1},
                    SMoneyRow{"PastTheSignedRangeIsCapped", {1, 0xFFFFFFFF, 0, 0}, 1, 1'000'000}),
    [](const auto& info) { return info.param.m_Name; });

TEST_F(CampaignNetFixture, AClientsMoneyWordChangesNothingAtTheHost)
{
    // 50 differs from the 7 the client sends for every slot, so a word that was taken would show.
    // The violation is what tells that the message has arrived and been refused.
    HostPlayer(0).m_Player->SetMoney(50);
    SendRaw(Client(), SRV_MONEY_UPDATE, Words({7, 7, 7, 7}));
    ASSERT_TRUE(UpdateUntil([&] { return HostViolations() == 1; }));
    EXPECT_EQ(HostPlayer(0).m_Player->GetMoney(), 50);
    EXPECT_EQ(HostPlayer(1).m_Player->GetMoney(), 0);
}

// A purchase asked at the client is decided by the host's shop; the host's saved state of the player
// brings the client's copy to the same money and inventory, refusals included.
TEST_F(CampaignNetFixture, APurchaseAtTheClientIsDecidedAtTheHostAndBothCopiesAgree)
{
    HostPlayer(1).m_Player->SetMoney(500);
    // Setting the money on the host's copy tells nobody, so the state has to be sent before the
    // client can start from the same 500.
    m_Host.m_Net.SendPlayerData(1);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->GetMoney() == 500; }));
    struct SStep
    {
        uint32_t m_Definition;
        int32_t m_Money;
        std::vector<int32_t> m_Inventory;
    };
    // Each step builds on the one before. Component 5 costs 300, so 500 becomes 200; asking for it
    // again changes nothing; component 3 costs 40 and leaves 160; 42 changes nothing either. The
    // inventory lists 3 before 5 although 3 was bought later.
    const SStep steps[] = {{5, 200, {5}}, {5, 200, {5}}, {3, 160, {3, 5}}, {42, 160, {3, 5}}};
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.m_Definition);
        SNetHubRequest request;
        request.m_Slot = 1;
        request.m_Action = ENetHubAction::Buy;
        request.m_Item = step.m_Definition;
        const uint32_t number = Client().RequestHubAction(request);
        // A number other than 0 says that the request was made, not that it was granted: the
        // refused steps get one as well.
        ASSERT_NE(number, 0u);
        // The answer comes after the saved state; a settle lets both arrive.
        Settle();
        EXPECT_EQ(HostPlayer(1).m_Player->GetMoney(), step.m_Money);
        EXPECT_EQ(HostPlayer(1).InventoryIds(), step.m_Inventory);
        EXPECT_EQ(ClientPlayer(1).m_Player->GetMoney(), step.m_Money);
        EXPECT_EQ(ClientPlayer(1).InventoryIds(), step.m_Inventory);
    }
}

// The host's player and the client's player offer a component each and pick each other: the exchange is
// decided at the host and both computers' copies of both players end with the other's component.
TEST_F(CampaignNetFixture, TwoPlayersOnDifferentComputersTradeAndEveryCopyAgrees)
{
    // Only the host's copies are given components; the client's copies get theirs from the two
    // saved states sent below.
    HostPlayer(0).m_Player->AddInventoryComponent(m_HostDefinitions.FindComponent(3)->Clone());
    HostPlayer(1).m_Player->AddInventoryComponent(m_HostDefinitions.FindComponent(5)->Clone());
    m_Host.m_Net.SendPlayerData(0);
    m_Host.m_Net.SendPlayerData(1);
    // The state of slot 1 is sent last, so its arrival also covers that of slot 0.
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == std::vector<int32_t>{5}; }));
    // For trades the item is a place in the inventory and not a component's id: both players pass
    // 0, though one holds component 3 and the other 5. A purchase, in contrast, passes the
    // definition's id.
    const auto request = [](int slot, ENetHubAction action, uint32_t item, int partner)
    {
        SNetHubRequest made;
        made.m_Slot = static_cast<uint8_t>(slot);
        made.m_Action = action;
        made.m_Item = item;
        made.m_Partner = static_cast<uint8_t>(partner);
        return made;
    };
    // Both offers leave the partner at 0, even the one made by slot 0 itself; it is the picks that
    // name the other player.
    ASSERT_NE(Client().RequestHubAction(request(1, ENetHubAction::TradeOffer, 0, 0)), 0u);
    ASSERT_NE(m_Host.m_Net.RequestHubAction(request(0, ENetHubAction::TradeOffer, 0, 0)), 0u);
    // Each computer hears of the other's offer before it picks.
    Settle();
    ASSERT_NE(Client().RequestHubAction(request(1, ENetHubAction::TradePick, 0, 0)), 0u);
    Settle();
    ASSERT_NE(m_Host.m_Net.RequestHubAction(request(0, ENetHubAction::TradePick, 0, 1)), 0u);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).InventoryIds() == std::vector<int32_t>{3}; }));
    EXPECT_EQ(HostPlayer(0).InventoryIds(), std::vector<int32_t>{5});
    EXPECT_EQ(HostPlayer(1).InventoryIds(), std::vector<int32_t>{3});
    // The client's copy of the host's player is waited for on its own, since the state of slot 1
    // having arrived does not show that the state of slot 0 has.
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(0).InventoryIds() == std::vector<int32_t>{5}; }));
    EXPECT_EQ(HostViolations(), 0);
}

TEST_F(CampaignNetFixture, ASaleOfTheHostsOwnPlayerReachesTheClientsCopy)
{
    HostPlayer(0).m_Player->AddInventoryComponent(m_HostDefinitions.FindComponent(5)->Clone());
    SNetHubRequest request;
    request.m_Slot = 0;
    request.m_Action = ENetHubAction::Sell;
    // The place in the inventory of the component to sell, here the only one, and not its id 5.
    request.m_Item = 0;
    ASSERT_NE(m_Host.m_Net.RequestHubAction(request), 0u);
    // No state is sent by hand here, so the sale itself has to bring the new state to the client.
    // The 300 equals the price of component 5 in the purchase test above.
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(0).m_Player->GetMoney() == 300; }));
    EXPECT_TRUE(ClientPlayer(0).InventoryIds().empty());
    EXPECT_EQ(HostPlayer(0).m_Player->GetMoney(), 300);
}

struct SCutRow
{
    const char* m_Name;
    // Bytes of the whole form kept (from the end, when negative), or bytes added after it.
    int m_Change;
};

class CampaignNetCutStateTest : public CampaignNetFixture, public testing::WithParamInterface<SCutRow>
{
};

// The slot's copy keeps the state the host sent last when a newer one does not load whole.
TEST_P(CampaignNetCutStateTest, ASavedStateThatIsNotWholeIsDroppedAndTheOldOneKept)
{
    // The old state, 120 and component 3, shares no value with the form sent later, 777 and two of
    // component 5, so even a partly loaded form would show.
    HostPlayer(0).m_Player->SetMoney(120);
    HostPlayer(0).m_Player->AddInventoryComponent(m_HostDefinitions.FindComponent(3)->Clone());
    m_Host.m_Net.SendPlayerData(0);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(0).m_Player->GetMoney() == 120; }));
    // With two entries the whole form is 36 + 2 * 6 = 48 bytes long.
    std::vector<uint8_t> form = SavedForm(777, {5, 5});
    if (GetParam().m_Change < 0)
    {
        form.resize(form.size() - static_cast<size_t>(-GetParam().m_Change));
    }
    else
    {
        form.insert(form.end(), static_cast<size_t>(GetParam().m_Change), uint8_t{0});
    }
    // The message names the slot in its first word, and the saved form follows it. The cut is made
    // before this, so the slot stays readable and only the form is damaged.
    std::vector<uint8_t> payload = Words({0});
    payload.insert(payload.end(), form.begin(), form.end());
    const std::string logged = LoggedBy(
        [&]
        {
            SendRaw(m_Host.m_Net, SRV_PLAYER_DATA, payload);
            Settle();
        });
    // Unchanged money alone could also mean that nothing arrived; the log line shows that the form
    // was read and turned down.
    EXPECT_NE(logged.find("Saved state of slot 0 does not load; the old state is kept"), std::string::npos)
        << logged;
    EXPECT_EQ(ClientPlayer(0).m_Player->GetMoney(), 120);
    EXPECT_EQ(ClientPlayer(0).InventoryIds(), std::vector<int32_t>{3});
}

// Of the 48 bytes, -4 drops the last word; -9 keeps 39 and stops 3 bytes into the closing words,
// which begin at 36; -15 keeps 33 and stops inside the second entry, which spans 30 to 35. The
// added byte makes 49: a form that is complete but has something left over is refused too.
INSTANTIATE_TEST_SUITE_P(Cuts, CampaignNetCutStateTest,
                         testing::Values(SCutRow{"WithoutTheAbility", -4}, SCutRow{"InTheLoadout", -9},
                                         SCutRow{"InTheEntries", -15}, SCutRow{"AByteTooMany", 1}),
                         [](const auto& info) { return info.param.m_Name; });

// Timer 0x4002: every 0.2 s of a game each computer tells the others its own players' dock choice.
TEST_F(CampaignNetFixture, TheCursorTimerBringsEachPlayersDockChoiceToItsOtherCopy)
{
    // All four copies get a turret, as a computer can only take over a choice that its own copy of
    // the player is able to make.
    for (auto* rig : {&HostPlayer(0), &HostPlayer(1), &ClientPlayer(0), &ClientPlayer(1)})
    {
        rig->FitTurret();
    }
    ClientPlayer(1).m_Player->ChooseDockSlot(4);
    HostPlayer(0).m_Player->ChooseDockSlot(4);
    // The state of the host's copy before anything is sent. It has to differ from the client's
    // choice, or the later comparison would hold without a message.
    const CPlayer::CursorState unchanged = HostPlayer(1).m_Player->GetCursorState();
    ASSERT_NE(unchanged, ClientPlayer(1).m_Player->GetCursorState());
    // Outside a game the timer sends nothing.
    Advance(*m_Clients[0], 1.0);
    // The second that has just passed holds five periods of 0.2 s, so a timer that sent outside a
    // game would have done so by now.
    Settle();
    EXPECT_EQ(HostPlayer(1).m_Player->GetCursorState(), unchanged);

    StartGame();
    // A little past one period on each clock, whatever the phase of its timer.
    Advance(*m_Clients[0], 0.25);
    Advance(m_Host, 0.25);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            return HostPlayer(1).m_Player->GetCursorState() == ClientPlayer(1).m_Player->GetCursorState() &&
                   ClientPlayer(0).m_Player->GetCursorState() == HostPlayer(0).m_Player->GetCursorState();
        }));
    // Choosing dock slot 4 also selects action 1, and both have to arrive.
    EXPECT_EQ(HostPlayer(1).m_Player->GetCurrentAction(), 1);
    EXPECT_EQ(HostPlayer(1).m_Player->GetCurrentDockSlot(), 4);
    EXPECT_EQ(HostViolations(), 0);
}

struct SHostileCursorRow
{
    const char* m_Name;
    std::vector<uint32_t> m_Words;
    // A payload that speaks for the host's player or ends too early counts as a violation. Values
    // the copy cannot take for the client's own player are dropped without being counted.
    int m_Violations;
};

class CampaignNetHostileCursorTest : public CampaignNetFixture,
                                     public testing::WithParamInterface<SHostileCursorRow>
{
};

TEST_P(CampaignNetHostileCursorTest, ACursorStateTheHostCannotTakeChangesNoCopy)
{
    HostPlayer(0).FitTurret();
    HostPlayer(1).FitTurret();
    // Both players' states are kept, because a payload for one slot must not change the other slot
    // either.
    const CPlayer::CursorState before0 = HostPlayer(0).m_Player->GetCursorState();
    const CPlayer::CursorState before1 = HostPlayer(1).m_Player->GetCursorState();
    std::vector<uint8_t> payload;
    for (const uint32_t word : GetParam().m_Words)
    {
        const std::vector<uint8_t> bytes = Words({word});
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    SendRaw(Client(), MSG_FIX_THE_CURSOR, payload);
    // A profile sent behind it marks when the host has handled it.
    SPlayerProfile sentinel;
    sentinel.m_Name = "Sentinel";
    Client().SendPlayerProfile(1, sentinel.WriteImage());
    ASSERT_TRUE(UpdateUntil([&] { return HostPlayer(1).m_Player->GetProfile()->m_Name == "Sentinel"; }));
    EXPECT_EQ(HostViolations(), GetParam().m_Violations);
    EXPECT_EQ(HostPlayer(0).m_Player->GetCursorState(), before0);
    EXPECT_EQ(HostPlayer(1).m_Player->GetCursorState(), before1);
}

constexpr uint32_t kNone = 0xFFFFFFFF;

// Each of the four slots takes either a single kNone or five words that begin with the slot's
// number, the action and the dock slot. The first row therefore has five words for slot 0 and
// three kNone; the rows for slot 1 have one kNone before and two after its five. The last row
// stops after the dock slot.
INSTANTIATE_TEST_SUITE_P(
    Payloads, CampaignNetHostileCursorTest,
    testing::Values(SHostileCursorRow{"TheHostsOwnPlayer", {0, 1, 4, 7, 1, kNone, kNone, kNone}, 1},
                    SHostileCursorRow{"AnActionPastTheLast", {kNone, 1, 12, 1, 7, 1, kNone, kNone}, 0},
                    SHostileCursorRow{"AGroupWithoutATurret", {kNone, 1, 3, 1, 7, 1, kNone, kNone}, 0},
                    SHostileCursorRow{"ADockSlotPastEight", {kNone, 1, 1, 40, 7, 1, kNone, kNone}, 0},
                    SHostileCursorRow{"CutShort", {kNone, 1, 1, 4}, 1}),
    [](const auto& info) { return info.param.m_Name; });

TEST_F(CampaignNetFixture, TheClientsDockSlotChoiceMovesTheHostsCopy)
{
    HostPlayer(1).FitTurret();
    Client().SendActionSelectorChange(1, 4);
    ASSERT_TRUE(UpdateUntil([&] { return HostPlayer(1).m_Player->GetCurrentDockSlot() == 4; }));
    EXPECT_EQ(HostPlayer(1).m_Player->GetCurrentAction(), 1);
    // A dock slot past the ring's last is no choice.
    Client().SendActionSelectorChange(1, 9);
    Client().SendActionSelectorChange(1, 1);
    // The choice of 1 is sent behind the 9, so its arrival shows that the 9 has been handled.
    ASSERT_TRUE(UpdateUntil([&] { return HostPlayer(1).m_Player->GetCurrentDockSlot() == 1; }));
    // The last dock slot is the one chosen before the present one. It is still 4, so the 9 was not
    // taken even for a moment between the two.
    EXPECT_EQ(HostPlayer(1).m_Player->GetLastDockSlot(), 4);
}

TEST_F(CampaignNetFixture, TheTalkingConnectionsPlayersTalkOnTheClient)
{
    // The host names the talker by its connection's serial and not by a slot; the client has to
    // find the players of that connection, which here means slot 1 and not slot 0.
    const uint32_t serial = m_Host.m_Net.GetJoinedConnections().front()->m_Serial;
    m_Host.m_Net.SendVoiceActive(serial, true);
    ASSERT_TRUE(UpdateUntil([&] { return ClientPlayer(1).m_Player->IsTalking(); }));
    EXPECT_FALSE(ClientPlayer(0).m_Player->IsTalking());
    m_Host.m_Net.SendVoiceActive(serial, false);
    ASSERT_TRUE(UpdateUntil([&] { return !ClientPlayer(1).m_Player->IsTalking(); }));
}

TEST_F(CampaignNetFixture, AClientsProfileBecomesItsPlayersProfileAtTheHost)
{
    SPlayerProfile sent;
    sent.m_Name = "Zed";
    sent.m_Colour1 = 0xFF123456u;
    const SPlayerProfile::Image image = sent.WriteImage();
    Client().SendPlayerProfile(1, image);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            const SPlayerProfile* profile = HostPlayer(1).m_Player->GetProfile();
            return profile != nullptr && profile->m_Name == "Zed";
        }));
    EXPECT_EQ(HostPlayer(1).m_Player->GetProfile()->m_Colour1, 0xFF123456u);
    // The player now points to another profile than the rig's, so the received values were not
    // written over the one it was set up with.
    EXPECT_NE(HostPlayer(1).m_Player->GetProfile(), &HostPlayer(1).m_Profile);
    // The host's own player keeps its profile: the client plays slot 1 only.
    Client().SendPlayerProfile(0, image);
    // The image is the one accepted for slot 1 just before, so the refusal is due to the slot
    // alone.
    ASSERT_TRUE(UpdateUntil([&] { return HostViolations() == 1; }));
    EXPECT_EQ(HostPlayer(0).m_Player->GetProfile(), &HostPlayer(0).m_Profile);
}

} // namespace

namespace
{

// The client's campaign takes the host's settings and follows the host's cursor moves.
TEST_F(CampaignNetFixture, TheHostsSettingsAndCursorMovesReachTheClientsCampaign)
{
    // A campaign that is not hosting, as a client has it, so its settings have to come from the
    // network.
    CampaignTesting::SCampaignFixture campaigns;
    campaigns.m_Network.m_Hosting = false;
    std::unique_ptr<CCampaign> campaign = campaigns.MakeCampaign();
    ASSERT_TRUE(campaign->New());
    Client().CampaignLoaded(*campaign);
    // The numbers 4, 3, 2 and 1 differ, so two exchanged fields would show: they arrive as
    // difficulty, most players, computers and the networked flag.
    m_Host.m_Net.SendCampaignSettings(SNetCampaignSettings{{4, 3, 2, 1}, "Ring Run", ""});
    ASSERT_TRUE(UpdateUntil([&] { return campaign->GetHostSettings().m_Name == "Ring Run"; }));
    EXPECT_EQ(campaign->GetHostSettings().m_Difficulty, 4);
    EXPECT_EQ(campaign->GetHostSettings().m_MaxPlayers, 3);
    EXPECT_EQ(campaign->GetHostSettings().m_Computers, 2);
    EXPECT_TRUE(campaign->GetHostSettings().m_Networked);

    // Control goes to the client's copy of the host's player, so the campaign here is steered by
    // moves from the other computer.
    campaign->SetControllingPlayer(ClientPlayer(0).m_Player.get());
    const std::string logged = LoggedBy(
        [&]
        {
            m_Host.m_Net.SendCursorMove(CCampaign::kNorth);
            Settle();
        });
    EXPECT_NE(logged.find("Cursor move direction 1"), std::string::npos) << logged;
    // The receiver is taken off before the campaign is destroyed, so that no message handled later
    // can be passed on to a campaign that is gone.
    Client().SetGameReceiver(nullptr);
    campaign.reset();
}

} // namespace
