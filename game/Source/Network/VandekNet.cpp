/*
 * Runs the game's side of networking: it keeps one record per connection, checks incoming messages
 * and hands them to their handlers. Update drives the frame in a fixed order, from calls posted
 * under a lock through the base network update to the timeouts. A packet reaches its handler only
 * after its id, the connection's join state and its payload size have been checked, and failures
 * there count towards closing the connection. Each record holds one socket reference, taken in
 * RecordFor and given back wherever the record is dropped.
 */
#include "Network/VandekNet.h"

#include "Interface/Interface.h"

#include "Core/Services/NameTable.h"
#include "GameObject/NetworkObjectMap.h"
#include "Network/MainMenuNetwork.h"
#include "Network/MissionMenuNetwork.h"
#include "Network/NetMessageId.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x340, "Source/Network/VandekNet"};

} // namespace

VandekNet::VandekNet(Corvath::SystemClock& clock)
    : m_Clock(clock), m_NetClock(
                          m_ClockSource, [this] { return NetCore::IsHosting(); },
                          [this](Corvath::PacketizedSocket& connection, const float roundTrip)
                          { OnRoundTrip(connection, roundTrip); })
{
    FillHandlerTable();
    SetHandshakeMilliseconds(kJoinMilliseconds);
    RegisterTimers();
    // Stateless: whichever network object an interface names as its context hears it.
    Corvath::CInterface::SetNetworkReporter(&VandekNet::ReportMenuPointers);
}

VandekNet::~VandekNet()
{
    RemoveTimers();
    // The global map is cleared only if it still points into this object, so a map set by someone
    // else stays.
    if (GetNetworkObjectMap() == &m_Sync.m_Objects)
    {
        SetNetworkObjectMap(nullptr);
    }
    StopFilesAndLan();
    // The notices of the connections still open call into this object.
    Shutdown();
    // Done after the shutdown, whose notices may still need the records. Those left each hold one
    // reference.
    for (auto& [socket, record] : m_Records)
    {
        record.m_Socket->Release();
    }
}

bool VandekNet::Init(const std::string_view banList)
{
    // The files and LAN part starts only once the base layer is up.
    if (!Initialise() || !StartFilesAndLan())
    {
        return false;
    }
    // The clock takes the first engine id, before the other engine protocols.
    if (!m_NetClock.RegisterWith(GetProtocolManager()))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The network clock could not be registered");
        return false;
    }
    m_Bans.Load(banList);
    ApplyBanList();
    return true;
}

float VandekNet::GetLatency(Corvath::PacketizedSocket& socket) const
{
    // One way is taken as half the round trip, so 0.08 s there and back gives 0.04 s.
    return m_NetClock.GetRoundTrip(socket) * 0.5f;
}

void VandekNet::OnRoundTrip(const Corvath::PacketizedSocket& connection, const float roundTripSeconds)
{
    for (SNetPlayer& slot : m_Slots)
    {
        // No early exit after a match, since one connection can own several slots.
        if (slot.m_Present && slot.m_Owner == &connection)
        {
            slot.m_Latency = roundTripSeconds * 0.5f;
        }
    }
}

void VandekNet::Post(std::function<void()> call)
{
    // The lock covers the queue alone, so a call can be posted while others are being run.
    const std::lock_guard lock(m_DeferredLock);
    m_Deferred.push_back(std::move(call));
}

void VandekNet::RunDeferredCalls()
{
    // The queue is swapped out and the calls run without the lock. A call that posts another
    // therefore does not deadlock, and the new one waits for the next run.
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(m_DeferredLock);
        calls.swap(m_Deferred);
    }
    for (const std::function<void()>& call : calls)
    {
        call();
    }
}

void VandekNet::Update()
{
    // Nothing runs before the main menu is there. AbandonStalledJoin, reached from here, uses
    // m_MainMenu without a check of its own.
    if (m_MainMenu == nullptr)
    {
        return;
    }
    RunDeferredCalls();
    UpdateDownload();
    NetCore::Update();
    AcceptAdmittedJoins();
    CloseSilentConnections();
    UpdateObjects();
    CountDownFrame();
}

void VandekNet::CloseSilentConnections()
{
    // The two roles have separate timeouts: a client watches its one join, a host every connection
    // that has not greeted.
    if (!m_Hosting)
    {
        AbandonStalledJoin();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    for (auto& [socket, record] : m_Records)
    {
        // Records already closing are passed over, so a silent connection is logged and closed
        // once.
        if (record.m_JoinState < kJoinJoining && !record.m_Closing &&
            now - record.m_Since > std::chrono::milliseconds(m_GreetingMilliseconds))
        {
            Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                               "Connection %u did not greet in time", record.m_Serial);
            CloseRecord(record);
        }
    }
}

void VandekNet::SendTo(VandekConnection& record, const Corvath::NetPacketRef& packet)
{
    if (!record.m_Closing)
    {
        record.m_Socket->Send(packet);
    }
}

void VandekNet::Send(const Corvath::NetPacketRef& packet)
{
    // Reaches connections that have fully joined. SendTo has no such test and serves those still
    // joining as well.
    std::vector<Corvath::PacketizedSocket*> targets;
    for (const auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState >= kJoinJoined && !record.m_Closing)
        {
            targets.push_back(record.m_Socket);
        }
    }
    if (targets.empty())
    {
        return; // the last holder of the packet frees it
    }
    // One finalisation for every connection.
    Corvath::PacketizedSocket::SendToMany(packet, targets);
}

VandekConnection& VandekNet::RecordFor(Corvath::PacketizedSocket& socket)
{
    // An existing record is returned as it is, which keeps it to one reference and one serial
    // number.
    const auto found = m_Records.find(&socket);
    if (found != m_Records.end())
    {
        return found->second;
    }
    // The reference is taken before the record stores the pointer, and EraseRecord gives it back.
    socket.AddRef();
    VandekConnection& record = m_Records[&socket];
    record.m_Socket = &socket;
    record.m_Serial = m_NextSerial++;
    return record;
}

void VandekNet::EraseRecord(Corvath::PacketizedSocket& socket)
{
    const auto found = m_Records.find(&socket);
    if (found != m_Records.end())
    {
        // The release may free the socket, so the record is then erased by iterator and the socket
        // is not touched again.
        found->second.m_Socket->Release();
        m_Records.erase(found);
    }
}

void VandekNet::CloseRecord(VandekConnection& record)
{
    if (!record.m_Closing)
    {
        // Set before the close, so anything it sets off already finds the record closing, and a
        // second call does nothing.
        record.m_Closing = true;
        CloseConnection(*record.m_Socket);
    }
}

// Counts over the record's whole life, with no reset here. The violation that reaches
// kViolationsToClose closes the connection at once.
void VandekNet::CountViolation(VandekConnection& record, const char* const what)
{
    ++record.m_Violations;
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "Connection %u: %s (%d of %d)", record.m_Serial, what, record.m_Violations,
                       kViolationsToClose);
    if (record.m_Violations >= kViolationsToClose)
    {
        CloseRecord(record);
    }
}

void VandekNet::OnPacket(Corvath::PacketizedSocket& socket, Corvath::NetPacketRef packet, void*)
{
    uint16_t rawId = 0;
    // A packet too short to hold an id is dropped without counting as a violation or creating a
    // record.
    if (!packet->ReadUint16(rawId))
    {
        return;
    }
    VandekConnection& record = RecordFor(socket);
    // Packets that still arrive after the close are ignored, so they add no more violations.
    if (record.m_Closing)
    {
        return;
    }
    // The top bit is not part of the id: 0x8005 is message 5.
    const uint16_t id = rawId & 0x7FFF;
    // This bound also protects the handler table, which is indexed with the id below.
    if (id >= kNetMessageCount)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Out of range network message %d", id);
        CountViolation(record, "message out of range");
        return;
    }
    // The same id can be allowed or refused depending on how far the join has come and on which
    // side this is.
    if (!IsMessageAllowed(record.m_JoinState, id, m_Hosting))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Message disallowed in current state! %d", id);
        CountViolation(record, "message refused in its join state");
        return;
    }
    const std::span<const uint8_t> bytes = packet->GetBytes();
    // Measured from the read cursor, which stands just behind the id, so the two id bytes are not
    // counted.
    if (!HasMessagePayloadSize(id, bytes.data() + packet->GetCursor(), packet->GetRemaining()))
    {
        CountViolation(record, "payload of the wrong size");
        return;
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Processing packet %d (%s)",
                       id, NetMessageName(id));
    (this->*m_Handlers[id])(record, *packet);
}

int VandekNet::OnUndefinedMessage(VandekConnection&, Corvath::NetPacket& packet)
{
    // The handler is given no id, so it is read again from the two bytes before the cursor, low
    // byte first. That works only while nothing has been read since the id.
    const std::span<const uint8_t> bytes = packet.GetBytes();
    const size_t idPlace = packet.GetCursor() - 2;
    const int id = (bytes[idPlace] | (bytes[idPlace + 1] << 8)) & 0x7FFF;
    Corvath::Log2Write(Corvath::LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(),
                       "Undefined network message %d", id);
    return 1;
}

// Client: a join that has not ended in time is given up, as a host that cannot be reached.
void VandekNet::AbandonStalledJoin()
{
    Corvath::PacketizedSocket* const server = GetServerConnection();
    // With no server connection the lookup gives end(), so both cases leave through the same
    // check.
    const auto found = server != nullptr ? m_Records.find(server) : m_Records.end();
    if (found == m_Records.end())
    {
        return;
    }
    const VandekConnection& record = found->second;
    // The time runs from the record's m_Since, and a join that has completed is never given up
    // here.
    if (record.m_JoinState >= kJoinJoined ||
        std::chrono::steady_clock::now() - record.m_Since <= std::chrono::milliseconds(m_JoinMilliseconds))
    {
        return;
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "The join did not end in time");
    Disconnect();
    for (auto& [socket, entry] : m_Records)
    {
        entry.m_Socket->Release();
    }
    // `record` refers into this map, so it must not be used after this point.
    m_Records.clear();
    ResetGame();
    // Told last, when the records are gone and the game is reset, so the menu does not meet
    // leftovers of the failed join.
    m_MainMenu->OnJoinFailed(kJoinFailedNoGame);
}
