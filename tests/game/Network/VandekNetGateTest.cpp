/*
 * Tests how a host treats a raw connection on its way to joining: which message ids it refuses,
 * when it closes the connection and when it takes a join response. A hand-driven peer sends
 * packets built here field by field, and the fixture's update loop runs the host until a predicate
 * sees the awaited reply or closure. A successful join follows a fixed order: handshake, join
 * request, challenge, response, and then player messages. To show that something did not happen,
 * the tests send a later message whose effect proves the earlier ones were handled, or run extra
 * frames before counting.
 */
#include "Network/NetJoinDigest.h"
#include "Network/NetMessageId.h"
#include "Network/NetPacketFields.h"
#include "VandekNetFixture.h"

#include <mutex>

namespace
{

using Corvath::NetPacketRef;
using Corvath::PacketizedSocket;
using Corvath::PacketOps;

// A client that speaks the protocol by hand: what it sends is the test's, what it receives is kept.
class HandPeer
{
public:
    HandPeer()
    {
        // Set before Connect can open a socket, so no packet arrives without being kept. The
        // handler captures this, so a peer must stay where it was built; the mutex member already
        // rules out copying and moving.
        m_Peer.m_OnPacket = [this](PacketizedSocket&, NetPacketRef packet)
        {
            uint16_t id = 0;
            // Reading the id leaves the cursor at the first payload field. Challenged,
            // ReadAddPlayer and the byte comparison of challenges all start reading from there.
            packet->ReadUint16(id);
            const std::lock_guard lock(m_Lock);
            m_Received.push_back({id, packet});
        };
    }
    bool Connect(uint16_t port) { return (m_Socket = m_Peer.Connect(port)) != nullptr; }
    void Send(const NetPacketRef& packet) { m_Socket->Send(packet); }
    // The first packet with the id, or null.
    NetPacketRef Find(uint16_t id)
    {
        const std::lock_guard lock(m_Lock);
        // Scans in arrival order, so when an id came more than once only its first packet can be
        // had here; the later ones show in Count.
        for (const auto& [received, packet] : m_Received)
        {
            if (received == id)
            {
                return packet;
            }
        }
        return nullptr;
    }
    size_t Count(uint16_t id)
    {
        const std::lock_guard lock(m_Lock);
        return static_cast<size_t>(std::count_if(m_Received.begin(), m_Received.end(),
                                                 [id](const auto& entry) { return entry.first == id; }));
    }
    bool Closed() { return m_Peer.Closed() > 0; }

private:
    Corvath::test::PacketPeer m_Peer;
    // Null until Connect succeeds. Send uses it without a check, which is why the tests assert
    // Connect first.
    PacketizedSocket* m_Socket = nullptr;
    std::mutex m_Lock;
    std::vector<std::pair<uint16_t, NetPacketRef>> m_Received;
};

// The payload is five 32-bit words: magic, version and three zeros, 20 bytes in all. The defaults
// make a handshake the host accepts, so a test overrides just the field it wants wrong.
NetPacketRef Handshake(uint32_t magic = VandekNet::kHandshakeMagic,
                       uint32_t version = VandekNet::kProtocolVersion)
{
    NetPacketRef packet = PacketOps::NewPacket(MSG_HANDSHAKE);
    packet->WriteUint32(magic);
    packet->WriteUint32(version);
    for (int i = 0; i < 3; ++i)
    {
        packet->WriteUint32(0);
    }
    return packet;
}

NetPacketRef Empty(uint16_t id)
{
    return PacketOps::NewPacket(id);
}

NetPacketRef Response(const NetJoinDigest& digest)
{
    NetPacketRef packet = PacketOps::NewPacket(CLI_JOIN_CHALLENGE_RESPONSE);
    packet->WriteBytes(digest);
    return packet;
}

class VandekNetGateTest : public VandekNetFixture
{
protected:
    void SetUp() override
    {
        // Challenged("secret") yields the matching digest for this password. The hand peer is
        // connected but has sent nothing, so each test begins in the state before the handshake.
        StartHost("secret");
        ASSERT_TRUE(m_Hand.Connect(HostPort()));
    }
    // Until the hand peer has a packet with the id.
    bool Receive(uint16_t id)
    {
        // Looks at everything kept so far, so it is already true for an id that came earlier.
        // Waiting for a second packet of the same id needs Count instead.
        return UpdateUntil([&] { return m_Hand.Find(id) != nullptr; });
    }
    // Handshake and join request; the challenge's digest for the password.
    NetJoinDigest Challenged(const std::string& password)
    {
        m_Hand.Send(Handshake());
        // EXPECT and not ASSERT, because gtest's fatal assertions compile only in functions that
        // return void.
        EXPECT_TRUE(Receive(MSG_HANDSHAKE));
        m_Hand.Send(Empty(CLI_JOIN_REQUEST));
        EXPECT_TRUE(Receive(SRV_JOIN_CHALLENGE));
        NetPacketRef challenge = m_Hand.Find(SRV_JOIN_CHALLENGE);
        uint32_t value32 = 0;
        uint64_t value64 = 0;
        // The two values must be read in wire order, the 32-bit one before the 64-bit one, since
        // the digest is computed from both together with the password.
        challenge->ReadUint32(value32);
        ReadNetUint64(*challenge, value64);
        return ChallengeResponseDigest(value32, value64, password);
    }
    // Runs the host's frames for a while, for what must not happen.
    void Settle()
    {
        // Forty frames with 2 ms between them give the host at least 80 ms. An absence has no
        // event to wait for, so the time has to be bounded instead.
        for (int i = 0; i < 40; ++i)
        {
            UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    HandPeer m_Hand;
};

struct SRefusalRow
{
    const char* m_Name;
    uint16_t m_Id;
    const char* m_Logged;
};

// The number that ends each text is the refused id. Ids 98 and 60 both lack a message but are
// refused differently: 98 lies past the end of the table, 60 inside it.
const SRefusalRow kRefusals[] = {
    {"a join request before the handshake", CLI_JOIN_REQUEST, "Message disallowed in current state! 4"},
    {"a response before the handshake", CLI_JOIN_CHALLENGE_RESPONSE,
     "Message disallowed in current state! 6"},
    {"a server message", SRV_GO, "Message disallowed in current state! 26"},
    {"the first id past the table", 98, "Out of range network message 98"},
    {"an id without a message", 60, "Message disallowed in current state! 60"},
};

TEST_F(VandekNetGateTest, BeforeTheHandshakeEveryOtherIdIsRefusedAndLoggedAndTheConnectionStays)
{
    for (const SRefusalRow& row : kRefusals)
    {
        SCOPED_TRACE(row.m_Name);
        // A fresh peer for each row, because the handshake that ends a row takes its connection
        // out of the state under test.
        HandPeer hand;
        ASSERT_TRUE(hand.Connect(HostPort()));
        bool answered = false;
        const std::string logged = LoggedBy(
            [&]
            {
                hand.Send(Empty(row.m_Id));
                // Handled in order: the answer to the handshake comes after the refusal.
                hand.Send(Handshake());
                // The wait belongs inside the lambda, so that the refusal is logged while LoggedBy
                // is still listening. The result is carried out in a variable because an ASSERT
                // here would leave just the lambda, not the test.
                answered = UpdateUntil([&] { return hand.Find(MSG_HANDSHAKE) != nullptr; });
            });
        EXPECT_TRUE(answered);
        EXPECT_NE(logged.find(row.m_Logged), std::string::npos) << logged;
        EXPECT_FALSE(hand.Closed());
    }
}

TEST_F(VandekNetGateTest, AnIdWithBitFifteenIsDispatchedWithoutIt)
{
    m_Hand.Send(Handshake());
    ASSERT_TRUE(Receive(MSG_HANDSHAKE));
    // With the join request's id 4, as the refusal table logs it, this sends 0x8004; the challenge
    // that follows shows it was dispatched as 4.
    m_Hand.Send(Empty(0x8000 | CLI_JOIN_REQUEST));
    EXPECT_TRUE(Receive(SRV_JOIN_CHALLENGE));
}

struct SClosingRow
{
    const char* m_Name;
    NetPacketRef m_Handshake;
};

TEST_F(VandekNetGateTest, AWrongMagicOrVersionClosesTheConnection)
{
    // Each row spoils one field and keeps the other valid, so a closure can be put down to that
    // field alone.
    const SClosingRow rows[] = {
        {"wrong magic", Handshake(0xAA55FE1D)},
        {"wrong version", Handshake(VandekNet::kHandshakeMagic, 0x1000702)},
    };
    for (const SClosingRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        HandPeer hand;
        ASSERT_TRUE(hand.Connect(HostPort()));
        hand.Send(row.m_Handshake);
        EXPECT_TRUE(UpdateUntil([&] { return hand.Closed(); }));
        // A bad handshake is not answered before the closure. One is enough, unlike the violations
        // below, which have to add up.
        EXPECT_EQ(hand.Count(MSG_HANDSHAKE), 0u);
    }
}

TEST_F(VandekNetGateTest, EightViolationsCloseAndSevenDoNot)
{
    HandPeer patient;
    ASSERT_TRUE(patient.Connect(HostPort()));
    // One short of the limit: with eight violations to close, this sends seven.
    for (int i = 0; i < VandekNet::kViolationsToClose - 1; ++i)
    {
        patient.Send(Empty(SRV_GO));
    }
    // The answer to this handshake proves that all seven violations before it were handled, so the
    // check that the peer is still open does not come too early.
    patient.Send(Handshake());
    ASSERT_TRUE(UpdateUntil([&] { return patient.Find(MSG_HANDSHAKE) != nullptr; }));
    EXPECT_FALSE(patient.Closed());

    for (int i = 0; i < VandekNet::kViolationsToClose; ++i)
    {
        m_Hand.Send(Empty(SRV_GO));
    }
    // Already queued when the eighth violation closes the connection, and it must go unanswered:
    // nothing behind the closing message is handled.
    m_Hand.Send(Handshake());
    EXPECT_TRUE(UpdateUntil([&] { return m_Hand.Closed(); }));
    EXPECT_EQ(m_Hand.Count(MSG_HANDSHAKE), 0u);
}

TEST_F(VandekNetGateTest, APayloadOfTheWrongSizeIsAViolationAndNotHandled)
{
    // One word too many: 24 bytes of payload where the handshake has 20, with magic and version
    // both valid, so that size is the only thing wrong.
    NetPacketRef longHandshake = Handshake();
    longHandshake->WriteUint32(0);
    m_Hand.Send(longHandshake);
    // Taken, the long handshake would let this join request through to a challenge.
    m_Hand.Send(Empty(CLI_JOIN_REQUEST));
    // Sent last as a marker. Its answer shows that the two packets before it were handled, and
    // exactly one answer in total shows that the long handshake got none.
    m_Hand.Send(Handshake());
    ASSERT_TRUE(Receive(MSG_HANDSHAKE));
    Settle();
    EXPECT_EQ(m_Hand.Count(SRV_JOIN_CHALLENGE), 0u);
    EXPECT_EQ(m_Hand.Count(MSG_HANDSHAKE), 1u);
}

TEST_F(VandekNetGateTest, ASecondResponseIsNeverEvaluated)
{
    const std::string logged = LoggedBy(
        [&]
        {
            const NetJoinDigest good = Challenged("secret");
            // Both responses go out before the host runs another frame. The first uses up the
            // challenge, so the second, though equally correct, finds none open.
            m_Hand.Send(Response(good));
            m_Hand.Send(Response(good));
            UpdateUntil([&] { return m_Hand.Find(SRV_INITIAL_INFO) != nullptr; });
            Settle();
        });
    EXPECT_NE(logged.find("response to no open challenge"), std::string::npos) << logged;
    EXPECT_EQ(m_Hand.Count(SRV_JOIN_RESPONSE), 1u);
    // The surplus response neither drops the joined connection nor adds a second one.
    EXPECT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 1u);
}

TEST_F(VandekNetGateTest, AGoodResponseAfterAWrongOneIsNotEvaluated)
{
    const NetJoinDigest good = Challenged("secret");
    NetJoinDigest wrong = good;
    // Flips one bit in the eighth byte, so the digest is refused only if the comparison reaches
    // past the leading bytes.
    wrong[7] ^= 0x80;
    m_Hand.Send(Response(wrong));
    // Follows directly behind the wrong one. If it were evaluated, there would be a second join
    // response or a joined connection.
    m_Hand.Send(Response(good));
    // The refusal must still reach the peer although the host closes the connection after it.
    ASSERT_TRUE(Receive(SRV_JOIN_RESPONSE));
    EXPECT_TRUE(UpdateUntil([&] { return m_Hand.Closed(); }));
    NetPacketRef answer = m_Hand.Find(SRV_JOIN_RESPONSE);
    uint32_t result = 0;
    ASSERT_TRUE(answer->ReadUint32(result));
    EXPECT_EQ(result, VandekNet::kJoinWrongPassword);
    EXPECT_EQ(m_Hand.Count(SRV_JOIN_RESPONSE), 1u);
    EXPECT_TRUE(m_Host.m_Net.GetJoinedConnections().empty());
}

TEST_F(VandekNetGateTest, EveryConnectionGetsFreshChallengeValues)
{
    HandPeer other;
    ASSERT_TRUE(other.Connect(HostPort()));
    m_Hand.Send(Handshake());
    other.Send(Handshake());
    ASSERT_TRUE(UpdateUntil([&] { return m_Hand.Find(MSG_HANDSHAKE) && other.Find(MSG_HANDSHAKE); }));
    m_Hand.Send(Empty(CLI_JOIN_REQUEST));
    other.Send(Empty(CLI_JOIN_REQUEST));
    ASSERT_TRUE(
        UpdateUntil([&] { return m_Hand.Find(SRV_JOIN_CHALLENGE) && other.Find(SRV_JOIN_CHALLENGE); }));
    const auto bytes = [](const NetPacketRef& packet)
    {
        // GetBytes spans the whole packet, so the copy starts at the cursor to leave out the id.
        // It holds both challenge values, and a difference in either one satisfies the comparison.
        const auto span = packet->GetBytes();
        return std::vector<uint8_t>(span.begin() + static_cast<std::ptrdiff_t>(packet->GetCursor()),
                                    span.end());
    };
    EXPECT_NE(bytes(m_Hand.Find(SRV_JOIN_CHALLENGE)), bytes(other.Find(SRV_JOIN_CHALLENGE)));
}

// The layout of SRV_ADD_PLAYER as a client receives it: request number, slot, a zero byte, the name.
struct SAddPlayer
{
    uint32_t m_Request = 0;
    uint32_t m_Slot = 0;
    // Starts at 1 so that a failed read cannot pass for the zero byte the test expects.
    uint8_t m_Reserved = 1;
    std::string m_Name;
};

SAddPlayer ReadAddPlayer(const NetPacketRef& packet)
{
    SAddPlayer fields;
    packet->ReadUint32(fields.m_Request);
    packet->ReadUint32(fields.m_Slot);
    packet->ReadUint8(fields.m_Reserved);
    const auto bytes = packet->GetBytes();
    // The name has no length field: assign stops at the first zero byte, so the packet must end
    // the name with one.
    fields.m_Name.assign(reinterpret_cast<const char*>(bytes.data() + packet->GetCursor()));
    return fields;
}

TEST_F(VandekNetGateTest, TheRequesterHearsItsNumberOthersHearZeroAndNoOneRemovesAnothersSlot)
{
    m_Hand.Send(Response(Challenged("secret")));
    ASSERT_TRUE(Receive(SRV_INITIAL_INFO));
    NetPacketRef add = PacketOps::NewPacket(CLI_ADD_PLAYER);
    // The number is the asker's own choice; the host returns it with the slot, which lets a client
    // match the answer to its request.
    add->WriteUint32(7);
    m_Hand.Send(add);
    ASSERT_TRUE(Receive(SRV_ADD_PLAYER));
    const SAddPlayer own = ReadAddPlayer(m_Hand.Find(SRV_ADD_PLAYER));
    EXPECT_EQ(own.m_Request, 7u);
    EXPECT_EQ(own.m_Slot, 0u);
    EXPECT_EQ(own.m_Reserved, 0u);
    EXPECT_EQ(own.m_Name, "UNKNOWN");

    SNetMachine& client = AddClient("secret");
    ASSERT_TRUE(JoinAndWait(client));
    // A late joiner hears of the slots taken before it.
    ASSERT_TRUE(UpdateUntil([&] { return client.m_Net.GetSlot(0).m_Present; }));
    EXPECT_FALSE(client.m_Net.GetSlot(0).m_Local);
    client.m_Net.AddPlayer();
    ASSERT_TRUE(
        UpdateUntil([&] { return m_Hand.Count(SRV_ADD_PLAYER) == 2 && client.m_Net.GetSlot(1).m_Local; }));

    // Slot 1 is the other client's: the hand peer's removal is refused and the slot stays everywhere.
    NetPacketRef remove = PacketOps::NewPacket(CLI_REMOVE_PLAYER);
    remove->WriteUint32(1);
    m_Hand.Send(remove);
    // Sent behind the refused removal, so once slot 0 is gone everywhere the refusal has been
    // handled too, and slot 1 can be checked without more waiting.
    NetPacketRef removeOwn = PacketOps::NewPacket(CLI_REMOVE_PLAYER);
    removeOwn->WriteUint32(0);
    m_Hand.Send(removeOwn);
    ASSERT_TRUE(UpdateUntil([&] { return !client.m_Net.GetSlot(0).m_Present; }));
    EXPECT_TRUE(client.m_Net.GetSlot(1).m_Present);
    EXPECT_TRUE(m_Host.m_Net.GetSlot(1).m_Present);
    EXPECT_FALSE(m_Host.m_Net.GetSlot(0).m_Present);
    NetPacketRef removed = m_Hand.Find(SRV_REMOVE_PLAYER);
    ASSERT_NE(removed, nullptr);
    // Starts outside the slots 0 to 3, so a failed read cannot look like slot 0.
    uint32_t slot = 9;
    removed->ReadUint32(slot);
    EXPECT_EQ(slot, 0u);
    // Had the removal of slot 1 been carried out, it would have been announced first and Find
    // would have returned it.
    EXPECT_EQ(m_Hand.Count(SRV_REMOVE_PLAYER), 1u);
}

TEST_F(VandekNetGateTest, ASilentJoinerIsClosedAtTheGreetingLimitAndAStalledOneAtTheJoinLimit)
{
    // Short limits keep the test quick, and 600 ms lies far enough above 150 ms to tell the two
    // closures apart. They are set before the peers connect.
    m_Host.m_Net.SetGreetingMilliseconds(150);
    m_Host.m_Net.SetJoinMilliseconds(600);
    HandPeer silent;
    HandPeer stalled;
    // The host's limits run from its accept, which may come before Connect returns: the lower bounds hold
    // only from a time taken before the connects.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(silent.Connect(HostPort()));
    ASSERT_TRUE(stalled.Connect(HostPort()));
    // Stalled: greets but never answers the challenge, as a person who never types the password.
    stalled.Send(Handshake());
    stalled.Send(Empty(CLI_JOIN_REQUEST));
    ASSERT_TRUE(UpdateUntil([&] { return silent.Closed(); }));
    const auto silentAfter = std::chrono::steady_clock::now() - start;
    EXPECT_GE(silentAfter, std::chrono::milliseconds(150));
    // Having greeted, the stalled peer is no longer bound by the greeting limit; the longer join
    // limit now applies to it.
    EXPECT_FALSE(stalled.Closed());
    ASSERT_TRUE(UpdateUntil([&] { return stalled.Closed(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_NE(stalled.Find(SRV_JOIN_CHALLENGE), nullptr);
}

} // namespace
