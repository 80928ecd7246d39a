/*
 * Walks a connection through the join, with m_JoinState recording how far it has got. The client
 * greets, asks to join and answers a challenge with a digest of the password; the host checks the
 * digest against its own. Incoming messages reach their methods through the handler table, and a
 * join step out of turn is counted as a violation instead of being followed. A good digest is not
 * accepted at once: AcceptAdmittedJoins does that later and sends the seed, slots and campaign
 * info after it.
 */
#include "Network/MainMenuNetwork.h"
#include "Network/NetJoinDigest.h"
#include "Network/NetMessageId.h"
#include "Network/NetPacketFields.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x342, "Source/Network/VandekNetJoin"};

Corvath::NetPacketRef HandshakePacket()
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_HANDSHAKE, 32);
    packet->WriteUint32(VandekNet::kHandshakeMagic);
    packet->WriteUint32(VandekNet::kProtocolVersion);
    // Three zero words bring the fields to 20 bytes; OnHandshake reads only the first two words.
    for (int i = 0; i < 3; ++i)
    {
        packet->WriteUint32(0);
    }
    return packet;
}

} // namespace

void VandekNet::FillHandlerTable()
{
    // The fallback goes in first so that an id without a handler still finds a valid entry. The
    // assignments then replace single entries, so this line cannot move below them.
    m_Handlers.fill(&VandekNet::OnUndefinedMessage);
    m_Handlers[MSG_HANDSHAKE] = &VandekNet::OnHandshake;
    m_Handlers[CLI_JOIN_REQUEST] = &VandekNet::OnJoinRequest;
    m_Handlers[SRV_JOIN_CHALLENGE] = &VandekNet::OnJoinChallenge;
    m_Handlers[CLI_JOIN_CHALLENGE_RESPONSE] = &VandekNet::OnJoinChallengeResponse;
    m_Handlers[SRV_JOIN_RESPONSE] = &VandekNet::OnJoinResponse;
    m_Handlers[SRV_INITIAL_INFO] = &VandekNet::OnInitialInfo;
    m_Handlers[CLI_ADD_PLAYER] = &VandekNet::OnClientAddPlayer;
    m_Handlers[CLI_REMOVE_PLAYER] = &VandekNet::OnClientRemovePlayer;
    m_Handlers[SRV_ADD_PLAYER] = &VandekNet::OnServerAddPlayer;
    m_Handlers[SRV_REMOVE_PLAYER] = &VandekNet::OnServerRemovePlayer;
    m_Handlers[SRV_LOAD_MISSION] = &VandekNet::OnLoadMission;
    m_Handlers[CLI_READY] = &VandekNet::OnClientReady;
    m_Handlers[SRV_GO] = &VandekNet::OnGo;
    m_Handlers[SRV_OUT_OF_MISSION] = &VandekNet::OnOutOfMission;
    m_Handlers[CLI_CAMPAIGN_LOADED] = &VandekNet::OnCampaignLoaded;
    m_Handlers[CLI_REQUEST_GAME_START] = &VandekNet::OnRequestGameStart;
    m_Handlers[SRV_CAMPAIGN_INFO] = &VandekNet::OnCampaignInfo;
    FillMessageHandlers();
}

void VandekNet::SendHandshake(VandekConnection& record)
{
    // The client accepts the host's handshake only in this state, so it is set before the greeting
    // goes out.
    record.m_JoinState = kJoinHandshakeSent;
    Corvath::Log2Write(Corvath::LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Sending handshake");
    SendTo(record, HandshakePacket());
}

// Both sides: the client greets, the host answers with its own handshake, and each moves to joining.
int VandekNet::OnHandshake(VandekConnection& record, Corvath::NetPacket& packet)
{
    uint32_t magic = 0;
    uint32_t version = 0;
    packet.ReadUint32(magic);
    packet.ReadUint32(version);
    // Both values must match exactly; there is no falling back to another protocol version.
    if (magic != kHandshakeMagic || version != kProtocolVersion)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Handshake of connection %u refused: magic %08X, version %08X", record.m_Serial,
                           magic, version);
        CloseRecord(record);
        return 1;
    }
    if (m_Hosting)
    {
        // Only a new connection may greet. Without this test a second handshake would put a
        // challenged or joined connection back to joining.
        if (record.m_JoinState != kJoinNew)
        {
            CountViolation(record, "second handshake");
            return 1;
        }
        record.m_JoinState = kJoinJoining;
        SendTo(record, HandshakePacket());
        return 1;
    }
    if (record.m_JoinState != kJoinHandshakeSent)
    {
        CountViolation(record, "handshake that was not asked for");
        return 1;
    }
    record.m_JoinState = kJoinJoining;
    SendTo(record, Corvath::PacketOps::NewPacket(CLI_JOIN_REQUEST, 8));
    return 1;
}

// Host: a challenge of fresh values, one per connection.
int VandekNet::OnJoinRequest(VandekConnection& record, Corvath::NetPacket&)
{
    if (!m_Hosting || record.m_JoinState != kJoinJoining)
    {
        CountViolation(record, "join request out of turn");
        return 1;
    }
    // Without fresh values the connection is closed, since repeated values would have the same
    // right answer as before.
    if (!DrawChallengeValues(record.m_Challenge32, record.m_Challenge64))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No random challenge for connection %u", record.m_Serial);
        CloseRecord(record);
        return 1;
    }
    // Opens the way for one response; OnJoinChallengeResponse closes it again before it looks at
    // the digest.
    record.m_ChallengeOpen = true;
    record.m_JoinState = kJoinChallenged;
    Corvath::NetPacketRef challenge = Corvath::PacketOps::NewPacket(SRV_JOIN_CHALLENGE, 16);
    challenge->WriteUint32(record.m_Challenge32);
    WriteNetUint64(*challenge, record.m_Challenge64);
    SendTo(record, challenge);
    return 1;
}

// Client: keeps the values and answers at once when the password was given with the join.
int VandekNet::OnJoinChallenge(VandekConnection& record, Corvath::NetPacket& packet)
{
    // One challenge per join: a joined connection never goes back to answering one.
    if (m_Hosting || record.m_ChallengeOpen || record.m_JoinState != kJoinJoining)
    {
        CountViolation(record, "second challenge");
        return 1;
    }
    packet.ReadUint32(record.m_Challenge32);
    ReadNetUint64(packet, record.m_Challenge64);
    record.m_ChallengeOpen = true;
    // No password is not the same as an empty one. Without a value the challenge stays open until
    // SendChallengeResponse is called; an empty password is answered at once.
    if (m_JoinPassword.has_value())
    {
        SendChallengeResponse(*m_JoinPassword);
    }
    return 1;
}

bool VandekNet::SendChallengeResponse(const std::string_view password)
{
    Corvath::PacketizedSocket* const server = GetServerConnection();
    // Without a server the result is set to the end of the map, so the next test covers a lacking
    // connection and a lacking record together.
    const auto found = server != nullptr ? m_Records.find(server) : m_Records.end();
    if (found == m_Records.end() || !found->second.m_ChallengeOpen)
    {
        return false;
    }
    VandekConnection& record = found->second;
    // Closed before sending, so a second call returns false and the challenge gets one answer. The
    // state moves along because OnJoinResponse takes the verdict only from a challenged
    // connection.
    record.m_ChallengeOpen = false;
    record.m_JoinState = kJoinChallenged;
    // The password goes into the digest together with both challenge values and is not itself
    // sent.
    const NetJoinDigest digest =
        ChallengeResponseDigest(record.m_Challenge32, record.m_Challenge64, password);
    Corvath::NetPacketRef response = Corvath::PacketOps::NewPacket(CLI_JOIN_CHALLENGE_RESPONSE, 1024);
    response->WriteBytes(digest);
    SendTo(record, response);
    return true;
}

// Host: the one response to the challenge; a good one joins the connection.
int VandekNet::OnJoinChallengeResponse(VandekConnection& record, Corvath::NetPacket& packet)
{
    if (!record.m_ChallengeOpen)
    {
        // A response without a challenge, or a second one: never evaluated.
        CountViolation(record, "response to no open challenge");
        return 1;
    }
    // Closed before the comparison, so a wrong digest cannot be followed by another try at the
    // same challenge.
    record.m_ChallengeOpen = false;
    NetJoinDigest received{};
    const std::span<const uint8_t> bytes = packet.GetBytes();
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(packet.GetCursor()), received.size(),
                received.begin());
    const NetJoinDigest expected =
        ChallengeResponseDigest(record.m_Challenge32, record.m_Challenge64, m_HostPassword);
    if (!JoinDigestsEqual(received, expected))
    {
        Corvath::NetPacketRef answer = Corvath::PacketOps::NewPacket(SRV_JOIN_RESPONSE, 8);
        answer->WriteUint32(kJoinWrongPassword);
        // The refusal is sent ahead of the close, while the connection can still take a packet.
        SendTo(record, answer);
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Connection %u gave a wrong password", record.m_Serial);
        CloseRecord(record);
        return 1;
    }
    // The joiner is told only once the engine protocols are attached to its connection (on the next
    // Update): a file request it sends at once would otherwise reach them before and be dropped.
    record.m_AwaitingAdmission = true;
    // Until AcceptAdmittedJoins finds the connection admitted, its state stays challenged and it
    // gets no broadcasts meant for joined ones, such as those of AnswerHub.
    AdmitConnection(*record.m_Socket);
    return 1;
}

// Host: the joins whose connections the engine protocols now serve are accepted.
void VandekNet::AcceptAdmittedJoins()
{
    for (auto& [socket, record] : m_Records)
    {
        // A connection not yet admitted keeps its flag and is looked at again on the next call;
        // one that is closing is passed over.
        if (!record.m_AwaitingAdmission || record.m_Closing ||
            !GetProtocolManager().IsAdmitted(*record.m_Socket))
        {
            continue;
        }
        // Cleared so that the acceptance and what follows it go out once.
        record.m_AwaitingAdmission = false;
        Corvath::NetPacketRef answer = Corvath::PacketOps::NewPacket(SRV_JOIN_RESPONSE, 8);
        answer->WriteUint32(kJoinAccepted);
        SendTo(record, answer);
        // Set after the acceptance is sent, so broadcasts to joined connections cannot get ahead
        // of it.
        record.m_JoinState = kJoinJoined;
        // The joiner learns who controls the campaign with the next resends.
        SetControllerResendFrames(kControllerResendFrames);
        Corvath::NetPacketRef info = Corvath::PacketOps::NewPacket(SRV_INITIAL_INFO, 8);
        WriteNetUint64(*info, m_StreamSeed);
        SendTo(record, info);
        SendSlotsTo(record);
        SendCampaignInfoTo(record);
    }
}

// Client: joined, or refused and told the menu.
int VandekNet::OnJoinResponse(VandekConnection& record, Corvath::NetPacket& packet)
{
    // The client is in this state only between its response and the verdict, so an early answer or
    // a second acceptance ends here.
    if (record.m_JoinState != kJoinChallenged)
    {
        CountViolation(record, "join answer out of turn");
        return 1;
    }
    // Starts as a refusal, so a read that leaves the value untouched does not pass for an
    // acceptance.
    uint32_t result = kJoinWrongPassword;
    packet.ReadUint32(result);
    if (result != kJoinAccepted)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Join refused: result %u", result);
        CloseRecord(record);
        if (m_MainMenu != nullptr)
        {
            m_MainMenu->OnJoinFailed(kJoinFailedRefused);
        }
        return 1;
    }
    record.m_JoinState = kJoinJoined;
    return 1;
}

// Client: the seed of the synchronised random numbers.
int VandekNet::OnInitialInfo(VandekConnection& record, Corvath::NetPacket& packet)
{
    // The host gives the seed out and takes none; one from a client would put its random stream
    // out of step with the others.
    if (m_Hosting)
    {
        CountViolation(record, "initial info from a client");
        return 1;
    }
    uint64_t seed = 0;
    ReadNetUint64(packet, seed);
    SeedStream(seed);
    return 1;
}
