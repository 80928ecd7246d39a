/*
 * Keeps the table of player slots alike on all computers and takes the connections through the
 * start of a mission. The host decides about slots: a client asks with AddPlayer,
 * OnClientAddPlayer picks a free slot and announces it, and OnServerAddPlayer enters it in the
 * client's table. A mission starts with StartMission and OnLoadMission, waits until Ready and
 * OnClientReady have made AllReady true, and begins with Go and OnGo. The steps share m_Slots,
 * m_Records, the mission numbers and the loading and in-game flags.
 */
#include "Campaign/Campaign.h"
#include "Network/NetMessageId.h"
#include "Network/NetPacketFields.h"
#include "Network/VandekNet.h"
#include "System/SystemClock.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x343, "Source/Network/VandekNetPlayers"};

Corvath::NetPacketRef SlotPacket(const uint16_t id, const uint32_t slot)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, 64);
    packet->WriteUint32(slot);
    return packet;
}

// The order of the fields has to match the reads in OnServerAddPlayer: request, slot, one reserved
// byte, then the name as the rest.
Corvath::NetPacketRef AddPlayerPacket(const uint32_t request, const uint32_t slot, const std::string& name)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_ADD_PLAYER, 256);
    packet->WriteUint32(request);
    packet->WriteUint32(slot);
    packet->WriteUint8(0);
    packet->WriteString(name);
    return packet;
}

} // namespace

// Returns the number under which the host will answer, or 0 if no joined connection to a server
// exists. The slot itself is not known yet; it arrives later in OnServerAddPlayer.
uint32_t VandekNet::AddPlayer()
{
    Corvath::PacketizedSocket* const server = GetServerConnection();
    const auto found = server != nullptr ? m_Records.find(server) : m_Records.end();
    if (found == m_Records.end() || found->second.m_JoinState < kJoinJoined)
    {
        return 0;
    }
    const uint32_t request = m_NextRequest++;
    // Noted before the request is sent, since the answer is recognised as this computer's own only
    // by finding its number in this list.
    m_OpenRequests.push_back(request);
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(CLI_ADD_PLAYER, 256);
    packet->WriteUint32(request);
    SendTo(found->second, packet);
    return request;
}

// Host: every joined connection hears of the slot; the requester's copy carries its request number.
void VandekNet::AnnounceSlot(const int slot, const VandekConnection* const requester, const uint32_t request)
{
    for (auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState >= kJoinJoined)
        {
            // Comparing addresses singles out the requester's record. For request 5 among three
            // connections, one copy carries 5 and two carry 0, which marks the slot as somebody
            // else's.
            SendTo(record, AddPlayerPacket(&record == requester ? request : 0, static_cast<uint32_t>(slot),
                                           m_Slots[slot].m_Name));
        }
    }
}

// Brings one connection up to date with the slots already taken. Request number 0 keeps the
// receiver from treating any of them as its own.
void VandekNet::SendSlotsTo(VandekConnection& record)
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (m_Slots[slot].m_Present)
        {
            SendTo(record, AddPlayerPacket(0, static_cast<uint32_t>(slot), m_Slots[slot].m_Name));
        }
    }
}

int VandekNet::OnClientAddPlayer(VandekConnection& record, Corvath::NetPacket& packet)
{
    uint32_t request = 0;
    packet.ReadUint32(request);
    // Takes the lowest free slot, so a number given up by one player is handed out again to the
    // next.
    const auto free =
        std::find_if(m_Slots.begin(), m_Slots.end(), [](const SNetPlayer& s) { return !s.m_Present; });
    if (free == m_Slots.end())
    {
        // Only the requester hears that no slot is left.
        SendTo(record, AddPlayerPacket(request, kNoSlot, record.m_Name));
        return 1;
    }
    free->m_Present = true;
    free->m_Local = false;
    // The socket marks who may give the slot up: OnClientRemovePlayer compares it, and
    // EmptySlotsOf finds a connection's slots by it.
    free->m_Owner = record.m_Socket;
    free->m_Name = record.m_Name;
    // Announced only after the slot is filled, because AnnounceSlot reads the name from the table.
    // The subtraction turns the iterator into the slot number.
    AnnounceSlot(static_cast<int>(free - m_Slots.begin()), &record, request);
    return 1;
}

void VandekNet::RemovePlayer(const int slot)
{
    if (slot < 0 || slot >= kSlots || !m_Slots[slot].m_Present)
    {
        return;
    }
    if (m_Hosting)
    {
        // Emptied before the message goes out. A second call for the same slot then stops at the
        // check above and announces nothing, which EmptySlotsOf relies on.
        m_Slots[slot] = {};
        Send(SlotPacket(SRV_REMOVE_PLAYER, static_cast<uint32_t>(slot)));
    }
    else if (m_Slots[slot].m_Local)
    {
        // The host decides: the slot empties when its SRV_REMOVE_PLAYER comes back.
        Send(SlotPacket(CLI_REMOVE_PLAYER, static_cast<uint32_t>(slot)));
    }
}

int VandekNet::OnClientRemovePlayer(VandekConnection& record, Corvath::NetPacket& packet)
{
    uint32_t slot = kNoSlot;
    packet.ReadUint32(slot);
    // The range test guards the index that follows it. A client can give up only slots of its own
    // connection, not the host's or another client's.
    if (slot >= kSlots || m_Slots[slot].m_Owner != record.m_Socket)
    {
        CountViolation(record, "removal of a slot it does not own");
        return 1;
    }
    RemovePlayer(static_cast<int>(slot));
    return 1;
}

int VandekNet::OnServerAddPlayer(VandekConnection&, Corvath::NetPacket& packet)
{
    uint32_t request = 0;
    uint32_t slot = kNoSlot;
    uint8_t reserved = 0;
    packet.ReadUint32(request);
    packet.ReadUint32(slot);
    packet.ReadUint8(reserved);
    const std::span<const uint8_t> bytes = packet.GetBytes();
    const std::string name(reinterpret_cast<const char*>(bytes.data() + packet.GetCursor()));
    const auto open = std::find(m_OpenRequests.begin(), m_OpenRequests.end(), request);
    // The test for 0 matters because announcements meant for other computers carry that number.
    const bool mine = request != 0 && open != m_OpenRequests.end();
    IPlayerSlotRecord* asker = nullptr;
    if (mine)
    {
        // Removed before the slot is looked at, so that a refusal closes the request as well and a
        // repeated answer is no longer taken as this computer's own.
        m_OpenRequests.erase(open);
        const auto asked = m_RequestRecords.find(request);
        if (asked != m_RequestRecords.end())
        {
            asker = asked->second;
            m_RequestRecords.erase(asked);
        }
    }
    // The host refuses by sending kNoSlot, which lies outside the table. The slots stay untouched
    // and the hub is told.
    if (slot >= kSlots)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "No slot for player request %u", request);
        TellHubRefused(asker);
        return 1;
    }
    m_Slots[slot].m_Present = true;
    m_Slots[slot].m_Local = mine;
    m_Slots[slot].m_Name = name;
    // Only a slot requested here with a record attached joins the campaign at this point, and only
    // after the table shows it as present.
    if (asker != nullptr && m_Campaign != nullptr)
    {
        m_Campaign->AddPlayer(static_cast<int32_t>(slot), *asker);
    }
    return 1;
}

int VandekNet::OnServerRemovePlayer(VandekConnection&, Corvath::NetPacket& packet)
{
    uint32_t slot = kNoSlot;
    packet.ReadUint32(slot);
    if (slot < kSlots)
    {
        // Emptied first, so that the campaign's removal asks the host for nothing more.
        m_Slots[slot] = {};
        if (m_Campaign != nullptr)
        {
            m_Campaign->RemovePlayer(static_cast<int32_t>(slot));
        }
    }
    return 1;
}

void VandekNet::EmptySlotsOf(const Corvath::PacketizedSocket& owner)
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (m_Slots[slot].m_Present && m_Slots[slot].m_Owner == &owner)
        {
            // The campaign's removal comes back here and announces the empty slot.
            if (m_Campaign != nullptr)
            {
                m_Campaign->RemovePlayer(slot);
            }
            // Does the work when there is no campaign. Otherwise the campaign's removal has
            // already emptied the slot and this call returns at once.
            RemovePlayer(slot);
        }
    }
}

void VandekNet::StartMission(const uint32_t a, const uint32_t b)
{
    Corvath::NetPacketRef packet =
        Corvath::PacketOps::NewPacket(m_Hosting ? SRV_LOAD_MISSION : CLI_REQUEST_GAME_START, 64);
    packet->WriteUint32(a);
    packet->WriteUint32(b);
    // Only the host changes its state here; a client merely asks and waits for SRV_LOAD_MISSION.
    // The ready flags are cleared before that message goes out, so that no answer from the last
    // mission counts for this one.
    if (m_Hosting)
    {
        for (auto& [socket, record] : m_Records)
        {
            record.m_Ready = false;
        }
        m_OwnReady = false;
        m_Loading = true;
        m_MissionA = a;
        m_MissionB = b;
    }
    Send(packet);
}

int VandekNet::OnLoadMission(VandekConnection&, Corvath::NetPacket& packet)
{
    packet.ReadUint32(m_MissionA);
    packet.ReadUint32(m_MissionB);
    m_Loading = true;
    // Without this reset, AllReady on a client would still be true from the go of the mission
    // before.
    m_GoArrived = false;
    if (m_Campaign != nullptr && !StartCampaignMission(m_MissionA, m_MissionB))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The host started mission %u of level %u, which the campaign does not offer",
                           m_MissionB, m_MissionA);
    }
    return 1;
}

// The host only notes its own flag. A client sends back the mission numbers that OnLoadMission
// stored, so that the host can tell which mission it means.
void VandekNet::Ready()
{
    if (m_Hosting)
    {
        m_OwnReady = true;
        return;
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Sending CLI_READY");
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(CLI_READY, 64);
    packet->WriteUint32(m_MissionA);
    packet->WriteUint32(m_MissionB);
    Send(packet);
}

int VandekNet::OnClientReady(VandekConnection& record, Corvath::NetPacket& packet)
{
    uint32_t a = 0;
    uint32_t b = 0;
    packet.ReadUint32(a);
    packet.ReadUint32(b);
    // Both numbers must match the mission being loaded. With 2 and 1 loading, a ready for 2 and 0
    // is counted as a violation and sets no flag.
    if (!m_Loading || a != m_MissionA || b != m_MissionB)
    {
        CountViolation(record, "ready for another mission");
        return 1;
    }
    record.m_Ready = true;
    return 1;
}

// On a client this means that the host's go has arrived. On the host, connections that are still
// joining do not hold up the start, and with no connections at all its own flag decides alone.
bool VandekNet::AllReady() const
{
    if (!m_Hosting)
    {
        return m_GoArrived;
    }
    const bool connectionsReady = std::all_of(
        m_Records.begin(), m_Records.end(),
        [](const auto& entry) { return entry.second.m_JoinState < kJoinJoined || entry.second.m_Ready; });
    return connectionsReady && m_OwnReady;
}

// Does not consult AllReady, so the caller has to do that first. The clock's seconds become whole
// microseconds by rounding: 12.5 is sent as 12,500,000.
void VandekNet::Go()
{
    m_StartTime = static_cast<uint64_t>(std::llround(m_Clock.m_Time * 1e6));
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "SRV_GO: TS=%" PRIu64,
                       m_StartTime);
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_GO, 16);
    WriteNetUint64(*packet, m_StartTime);
    Send(packet);
    m_Loading = false;
    m_InGame = true;
}

int VandekNet::OnGo(VandekConnection&, Corvath::NetPacket& packet)
{
    // Takes over the host's start time instead of reading a clock here, so both sides count the
    // mission from the same moment.
    ReadNetUint64(packet, m_StartTime);
    m_GoArrived = true;
    m_Loading = false;
    m_InGame = true;
    return 1;
}

// Client: the host left the mission; the next one starts with its own load.
int VandekNet::OnOutOfMission(VandekConnection&, Corvath::NetPacket&)
{
    m_Loading = false;
    m_InGame = false;
    return 1;
}

// Without a server connection, or without a record for it, the answer is kJoinNew, so callers need
// no separate test for being offline.
int32_t VandekNet::GetServerJoinState() const
{
    Corvath::PacketizedSocket* const server = GetServerConnection();
    const auto found = server != nullptr ? m_Records.find(server) : m_Records.end();
    return found != m_Records.end() ? found->second.m_JoinState : kJoinNew;
}

// The result points into m_Records, or is null for an unknown socket. It must not be kept beyond
// the removal of that record.
const VandekConnection* VandekNet::GetConnectionData(const Corvath::PacketizedSocket& socket) const
{
    const auto found = m_Records.find(&socket);
    return found != m_Records.end() ? &found->second : nullptr;
}

// Splits the records at kJoinJoined together with GetJoinedConnections, so a connection appears in
// exactly one of the two lists. The pointers lead into m_Records and last only as long as the
// records do.
std::vector<const VandekConnection*> VandekNet::GetJoiningConnections() const
{
    std::vector<const VandekConnection*> joining;
    for (const auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState < kJoinJoined)
        {
            joining.push_back(&record);
        }
    }
    return joining;
}

// UpdateObjects takes an empty result on the host to mean that nobody is there to send to.
std::vector<const VandekConnection*> VandekNet::GetJoinedConnections() const
{
    std::vector<const VandekConnection*> joined;
    for (const auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState >= kJoinJoined)
        {
            joined.push_back(&record);
        }
    }
    return joined;
}
