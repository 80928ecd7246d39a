/*
 * Handles the incoming messages that keep game objects, inputs, triggers and ship positions in
 * step. Objects are repaired in a round trip: OnObjectUpdate asks the host for ids it does not
 * keep, OnUnknownObjects answers with announcements, and OnManagedObjects creates the objects from
 * them. Input, collision and position reports are checked against what this computer knows before
 * they touch the simulation. The handlers share m_Sync, and each returns what Malformed gives for
 * an unreadable packet and 1 otherwise.
 */
#include "Network/NetGameMessageId.h"
#include "Network/NetIdCoding.h"
#include "Network/NetObjectLists.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x4C2, "Source/Network/VandekNetObjectMessages"};

} // namespace

int VandekNet::OnObjectUpdate(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetObjectUpdate> update = ReadObjectUpdate(packet);
    if (!update)
    {
        return Malformed(record, SRV_OBJ_UPD);
    }
    // Outside a running mission a readable update is dropped without complaint, and no objects are
    // asked for.
    if (!m_InGame)
    {
        return 1;
    }
    std::vector<uint32_t> unknown = m_Sync.m_Objects.ApplyUpdate(*update);
    // The insert both tests and records: it fails for an id already asked for, which is then
    // removed from the list. If one update misses 7 and 9 and the next misses 9 and 12, the second
    // request names 12 only. Ids leave m_Asked when they are announced, or when UpdateObjects
    // clears the set.
    std::erase_if(unknown, [&](const uint32_t id) { return !m_Sync.m_Asked.insert(id).second; });
    for (const Corvath::NetPacketRef& ask :
         BuildStepIdPackets(CLI_UNKNOWN_OBJECTS, unknown, ActiveListCapacity(unknown.size())))
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Asking the host for %zu unknown objects", unknown.size());
        Send(ask);
    }
    return 1;
}

int VandekNet::OnManagedObjects(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<SNetManagedRecord>> records = ReadManagedObjects(packet);
    if (!records)
    {
        return Malformed(record, SRV_MANAGED_OBJ);
    }
    m_Sync.m_Objects.CreateObjects(*records);
    for (const SNetManagedRecord& announced : *records)
    {
        // Asked for again should it go missing later.
        m_Sync.m_Asked.erase(announced.m_NetworkId);
    }
    return 1;
}

int VandekNet::OnInputs(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<SNetSlotInputs>> players = ReadInputs(packet);
    if (!players)
    {
        return Malformed(record, MSG_INPUTS);
    }
    for (const SNetSlotInputs& player : *players)
    {
        // Ownership is tested for each entry, so one foreign slot costs the sender a violation but
        // does not discard the inputs of its own players in the same packet.
        if (!OwnsSlot(record, player.m_Slot))
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Inputs for slot %u from connection %u, which does not play it, dropped",
                               player.m_Slot, record.m_Serial);
            CountViolation(record, "inputs for another's slot");
            continue;
        }
        for (size_t i = 0; i < kNetInputCount; ++i)
        {
            // Bit i of the mask says that value i was sent. Inputs without their bit keep the last
            // value received: a mask of 5 replaces inputs 0 and 2 and leaves input 1 alone.
            if ((player.m_Mask & (1u << i)) != 0)
            {
                m_Sync.m_RemoteInputs[player.m_Slot][i] = player.m_Values[i];
            }
        }
    }
    return 1;
}

int VandekNet::OnActivateEffects(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<SNetTriggerFiring>> firings = ReadTriggerEffects(packet);
    if (!firings)
    {
        return Malformed(record, SRV_ACTIVATE_EFFECTS);
    }
    for (const SNetTriggerFiring& firing : *firings)
    {
        // While this flag is set, FireTrigger accepts a firing at once and sends nothing. Without
        // it a client would turn down the host's own firing when the replayed trigger reports
        // itself. It must be cleared again straight after the call.
        m_Sync.m_Replaying = true;
        const bool replayed = m_Sync.m_Replay != nullptr && m_Sync.m_Replay->ReplayTrigger(firing);
        m_Sync.m_Replaying = false;
        if (!replayed)
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "The host's trigger %u is not known here", firing.m_TriggerId);
        }
    }
    return 1;
}

int VandekNet::OnCollisionList(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<uint32_t>> ids =
        NetIdCoding::ReadDifferenceIds(packet, packet.GetRemaining());
    if (!ids)
    {
        return Malformed(record, CLI_COLLISION_LIST);
    }
    // A hint only: the ids this host keeps go to its own simulation, which decides.
    std::vector<uint32_t> known;
    for (const uint32_t id : *ids)
    {
        // Drops ids of objects not kept here and repeats that stand next to each other: 4, 4, 9
        // becomes 4, 9.
        if (m_Sync.m_Objects.Find(id) != nullptr && (known.empty() || known.back() != id))
        {
            known.push_back(id);
        }
    }
    if (!known.empty() && m_Sync.m_CollisionHint)
    {
        m_Sync.m_CollisionHint(known);
    }
    return 1;
}

int VandekNet::OnActiveObjectList(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<uint32_t>> ids = ReadAscendingIds(packet, packet.GetRemaining());
    if (!ids)
    {
        return Malformed(record, CLI_ACTIVE_OBJECT_LIST);
    }
    // The count serves the log line alone; the report changes no object and gets no reply.
    const size_t unknown = static_cast<size_t>(std::count_if(
        ids->begin(), ids->end(), [&](const uint32_t id) { return m_Sync.m_Objects.Find(id) == nullptr; }));
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Connection %u simulates %zu objects, %zu of them not kept here", record.m_Serial,
                       ids->size(), unknown);
    return 1;
}

int VandekNet::OnUnknownObjects(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<std::vector<uint32_t>> ids = ReadAscendingIds(packet, packet.GetRemaining());
    if (!ids)
    {
        return Malformed(record, CLI_UNKNOWN_OBJECTS);
    }
    // Only the connection that asked gets the announcements, as the others did not report these
    // objects missing.
    for (const Corvath::NetPacketRef& announcement : m_Sync.m_Objects.AnnouncePackets(*ids))
    {
        SendTo(record, announcement);
    }
    return 1;
}

int VandekNet::OnPlayerPositions(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetPlayerPositions> positions = ReadPlayerPositions(packet);
    if (!positions)
    {
        return Malformed(record, CLI_PLAYER_POSITIONS);
    }
    if (!m_InGame || m_Sync.m_Ships == nullptr)
    {
        return 1;
    }
    // The time between reports is the host's own: a peer's clock could claim any.
    const uint64_t now = static_cast<uint64_t>(std::max<int64_t>(m_ClockSource.NowMicroseconds(), 0));
    for (const SNetPlayerPosition& place : positions->m_Players)
    {
        const int slot = static_cast<int>(place.m_Slot);
        SNetPlayerPosition here;
        float topSpeed = 0.0f;
        // The call fills here and topSpeed from this computer's own ship, so the check below does
        // not rest on anything the sender claims about its old place or speed.
        if (!OwnsSlot(record, place.m_Slot) || !m_Sync.m_Ships->GetShip(slot, here, topSpeed))
        {
            CountViolation(record, "a place for another's ship");
            continue;
        }
        // Holds the time of the last accepted report, with 0 for none yet. Without an earlier
        // time, or if the clock has not moved on, one tick is allowed for the move. From 2,000,000
        // to 2,050,000 microseconds gives 0.05 seconds.
        const uint64_t since = m_Sync.m_PlacedAt[place.m_Slot];
        const float seconds = since != 0 && now > since ? static_cast<float>(now - since) * 1e-6f
                                                        : CNetUpdateTick::kTickMicroseconds * 1e-6f;
        if (!IsReachableMove(here.m_Position, place.m_Position, topSpeed, seconds))
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Slot %d's ship cannot have reached %.2f, %.2f; kept where it is", slot,
                               place.m_Position.x, place.m_Position.y);
            continue;
        }
        // Set only for an accepted move. After a refusal the allowed time goes on growing from the
        // last accepted report, so a later report covering the whole distance can still pass.
        m_Sync.m_PlacedAt[place.m_Slot] = now;
        m_Sync.m_Ships->MoveShip(place);
    }
    return 1;
}
