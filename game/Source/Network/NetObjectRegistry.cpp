/*
 * Keeps the networked objects by id, for the host that announces and updates them and for the
 * client that copies them. At the host RegisterObject queues an object, TakeManagedPacket writes
 * its creation record and WriteUpdates its fields. At a client CreateObjects runs the factories,
 * ApplyUpdate stores where objects should be and Correct moves them there. m_Objects has an entry
 * per registered object and m_Active the subset being updated and corrected; both refer to objects
 * by plain pointer, so an object must leave through Forget before it is destroyed.
 */
#include "Network/NetObjectRegistry.h"

#include "GameObject/NetworkControlledObject.h"
#include "Network/NetGameMessageId.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{

const Corvath::LogSource kLog{0x4C0, "Source/Network/NetObjectRegistry"};

// Any kind other than projectile, item and player counts as a ship.
uint32_t SyncKind(const NetworkControlledObject& part)
{
    switch (part.GetKindCode())
    {
    case kNetKindProjectile:
        return kNetSyncProjectile;
    case kNetKindItem:
        return kNetSyncItem;
    case kNetKindPlayer:
        return kNetSyncPlayer;
    default:
        return kNetSyncShip;
    }
}

// Sync classes whose objects the host's state does not move at a client.
bool IsNeverCorrected(const NetworkControlledObject& part)
{
    return part.GetSyncClass() == 0 || part.GetSyncClass() == 5;
}

} // namespace

// Objects already registered or active stay through a change of role; only Clear drops them all.
void CNetObjectRegistry::SetRole(const bool on, const bool host, const bool inGame)
{
    m_On = on;
    m_Host = host;
    m_InGame = inGame;
    if (!on || !host || !inGame)
    {
        // Only a host in a game announces.
        m_Managed.clear();
    }
}

void CNetObjectRegistry::Clear()
{
    m_Objects.clear();
    m_Active.clear();
    m_Managed.clear();
}

// Registers the object first if its id is new. RegisterObject may refuse, so the entry is looked
// up again, and an object without an entry of its own never becomes active. A second activation
// changes nothing, as emplace keeps the existing element.
void CNetObjectRegistry::ActivateObject(NetworkControlledObject& part)
{
    const uint32_t id = part.GetNetworkId();
    if (!m_On || id == 0)
    {
        return;
    }
    if (EntryOf(id) == nullptr)
    {
        RegisterObject(part, 0);
    }
    const SEntry* const entry = EntryOf(id);
    if (entry != nullptr && entry->m_Part == &part && m_Active.emplace(id, &part).second)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Object %08X activated",
                           id);
    }
}

void CNetObjectRegistry::DeactivateObject(NetworkControlledObject& part)
{
    const auto found = m_Active.find(part.GetNetworkId());
    // The pointer is compared too, so an object that was refused because its id was taken cannot
    // deactivate the holder of that id.
    if (found != m_Active.end() && found->second == &part)
    {
        m_Active.erase(found);
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Object %08X deactivated", part.GetNetworkId());
    }
}

// Takes an object in under its current id; previousId is the id it had before, or 0. The old entry
// goes first, even when the registry is off or the new id is then refused.
void CNetObjectRegistry::RegisterObject(NetworkControlledObject& part, const uint32_t previousId)
{
    if (previousId != 0)
    {
        Forget(part, previousId);
    }
    const uint32_t id = part.GetNetworkId();
    if (!m_On || id == 0)
    {
        return;
    }
    // In a running game a client accepts only the id that CreateObjects is making at this moment.
    // m_Creating is 0 at other times, which matches no id that gets this far.
    if (!m_Host && m_InGame && id != m_Creating)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Object %08X was not announced by the host", id);
        return;
    }
    if (EntryOf(id) != nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Object %08X already exists", id);
        return;
    }
    // Without a draw function the random number is cut to 0 to 32767, the least range the standard
    // promises for rand.
    const int draw = m_ResendDraw ? m_ResendDraw() : std::rand() & 0x7FFF;
    m_Objects.emplace(
        id, std::make_unique<SEntry>(part, SyncKind(part), CNetObjectSendState::ResendPeriod(draw)));
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "New object %08X", id);
    // Objects registered before the game runs are not queued; AnnouncePackets can still write them
    // by id.
    if (m_Host && m_InGame)
    {
        m_Managed.push_back(&part);
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Creating obj %08X", id);
    }
}

// Removes the object from all three containers, but only if it holds the id itself. The log uses
// the id passed in, because the object may already carry a new one.
void CNetObjectRegistry::Forget(NetworkControlledObject& part, const uint32_t networkId)
{
    const auto found = m_Objects.find(networkId);
    if (found == m_Objects.end() || found->second->m_Part != &part)
    {
        return;
    }
    m_Objects.erase(found);
    const auto active = m_Active.find(networkId);
    if (active != m_Active.end() && active->second == &part)
    {
        m_Active.erase(active);
    }
    // The queue holds plain pointers, so one left here would be followed by the next
    // TakeManagedPacket after the object is gone.
    std::erase(m_Managed, &part);
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Dead object %08X",
                       networkId);
}

CNetObjectRegistry::SEntry* CNetObjectRegistry::EntryOf(const uint32_t networkId)
{
    const auto found = m_Objects.find(networkId);
    return found == m_Objects.end() ? nullptr : found->second.get();
}

NetworkControlledObject* CNetObjectRegistry::Find(const uint32_t networkId) const
{
    const auto found = m_Objects.find(networkId);
    return found == m_Objects.end() ? nullptr : found->second->m_Part;
}

IMatterObject* CNetObjectRegistry::FindNetworkObject(const uint32_t networkId) const
{
    NetworkControlledObject* const part = Find(networkId);
    return part != nullptr ? part->GetNetworkOwner() : nullptr;
}

// The pointer leads into the entry and is valid until Forget or Clear removes it; null for an
// unknown id.
const CNetCorrection* CNetObjectRegistry::GetCorrection(const uint32_t networkId) const
{
    const auto found = m_Objects.find(networkId);
    return found == m_Objects.end() ? nullptr : &found->second->m_Correction;
}

// The ids come out strictly ascending because m_Active is a map ordered by id, which is the order
// the step-coded lists need.
std::vector<uint32_t> CNetObjectRegistry::ActiveIds(const bool withoutProjectiles) const
{
    std::vector<uint32_t> ids;
    for (const auto& [id, part] : m_Active)
    {
        if (!withoutProjectiles || part->GetKindCode() != kNetKindProjectile)
        {
            ids.push_back(id);
        }
    }
    return ids;
}

// Writes as many queued objects as fit into one packet and keeps the rest for later calls. A
// smaller record may go out ahead of a larger one that has to wait. Null when nothing was written.
Corvath::NetPacketRef CNetObjectRegistry::TakeManagedPacket()
{
    if (m_Managed.empty())
    {
        return nullptr;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_MANAGED_OBJ, kNetManagedCapacity);
    // A new packet need not have size 0, so this size is the mark for telling whether a record was
    // added.
    const size_t empty = packet->GetSize();
    std::vector<NetworkControlledObject*> waiting;
    for (NetworkControlledObject* const part : m_Managed)
    {
        if (WriteManagedObject(*packet, *part, kNetManagedCapacity))
        {
            continue;
        }
        // A record that would not fit even into an empty packet, or that has no bytes, is dropped
        // here; left in the queue, it would be tried and fail on every call.
        if (empty + kNetManagedRecordHead + part->GetCreationRecordSize() > kNetManagedCapacity ||
            part->GetCreationRecordSize() == 0)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Object %08X has no creation record that fits an announcement",
                               part->GetNetworkId());
            continue;
        }
        // Announced in the next frame's packet.
        waiting.push_back(part);
    }
    m_Managed = std::move(waiting);
    return packet->GetSize() > empty ? packet : nullptr;
}

// Writes creation records for the given ids whatever the state of the queue, over as many packets
// as needed. Ids without a registered object are passed over.
std::vector<Corvath::NetPacketRef> CNetObjectRegistry::AnnouncePackets(const std::span<const uint32_t> ids)
{
    std::vector<Corvath::NetPacketRef> packets;
    for (const uint32_t id : ids)
    {
        NetworkControlledObject* const part = Find(id);
        if (part == nullptr)
        {
            continue;
        }
        if (packets.empty() || !WriteManagedObject(*packets.back(), *part, kNetManagedCapacity))
        {
            packets.push_back(Corvath::PacketOps::NewPacket(SRV_MANAGED_OBJ, kNetManagedCapacity));
            if (!WriteManagedObject(*packets.back(), *part, kNetManagedCapacity))
            {
                // The record does not fit even alone, so its packet is taken away again and the
                // next id goes on with the packet before it.
                packets.pop_back();
            }
        }
    }
    return packets;
}

// Counts down every active object and writes the players that are due, then the others until the
// byte budget of the tick is used up. Players are written without regard to the budget, and the
// rest take turns across ticks.
void CNetObjectRegistry::WriteUpdates(CNetObjectUpdatePacker& packer, const uint64_t time, const float dt)
{
    for (const auto& [id, part] : m_Active)
    {
        SEntry* const entry = EntryOf(id);
        if (entry == nullptr)
        {
            continue;
        }
        entry->m_Send.CountDown(dt);
        if (entry->m_Send.IsDue(time) && SyncKind(*part) == kNetSyncPlayer)
        {
            entry->m_Send.WriteRecord(packer, id, part->GetNetworkFields(), time);
        }
    }
    // The others from where the last tick stopped, round the map once.
    using Iterator = std::map<uint32_t, NetworkControlledObject*>::const_iterator;
    // The saved id need not be active any more: lower_bound starts at the next higher one. With
    // ids 10, 20, 30 and a saved 20, the order is 20, 30, 10.
    const Iterator start = m_Active.lower_bound(m_NextToWrite);
    for (const auto& [from, to] : {std::pair<Iterator, Iterator>{start, m_Active.end()},
                                   std::pair<Iterator, Iterator>{m_Active.begin(), start}})
    {
        for (Iterator at = from; at != to; ++at)
        {
            // Tested before each object, so the last record may run past the budget. The object
            // not reached is the first one of the next tick.
            if (packer.GetWrittenBytes() >= kUpdateBytesPerTick)
            {
                m_NextToWrite = at->first;
                return;
            }
            WriteDue(packer, at->first, time);
        }
    }
    // The whole round was finished, so the next tick starts at the lowest id.
    m_NextToWrite = 0;
}

// Skips players, which WriteUpdates has already handled in its first pass.
void CNetObjectRegistry::WriteDue(CNetObjectUpdatePacker& packer, const uint32_t networkId,
                                  const uint64_t time)
{
    SEntry* const entry = EntryOf(networkId);
    if (entry != nullptr && SyncKind(*entry->m_Part) != kNetSyncPlayer && entry->m_Send.IsDue(time))
    {
        entry->m_Send.WriteRecord(packer, networkId, entry->m_Part->GetNetworkFields(), time);
    }
}

// Makes the announced objects at a client and returns how many were made and activated. A record
// that cannot be used is logged and skipped without stopping the others.
size_t CNetObjectRegistry::CreateObjects(const std::vector<SNetManagedRecord>& records)
{
    size_t made = 0;
    for (const SNetManagedRecord& record : records)
    {
        const auto factory = m_Factories.find(record.m_TypeTag);
        if (record.m_NetworkId == 0 || EntryOf(record.m_NetworkId) != nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Announced object %08X refused: the id is taken", record.m_NetworkId);
            continue;
        }
        if (factory == m_Factories.end())
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Announced object %08X of unknown type %08X skipped", record.m_NetworkId,
                               record.m_TypeTag);
            continue;
        }
        // RegisterObject lets this id through only while m_Creating holds it, so the object has to
        // register itself while the factory runs.
        m_Creating = record.m_NetworkId;
        NetworkControlledObject* const part = factory->second(record.m_NetworkId, record.m_Data);
        m_Creating = 0;
        // Counts only an object that really registered under the announced id; a null result or a
        // refused registration is left out.
        if (part != nullptr && Find(record.m_NetworkId) == part)
        {
            ActivateObject(*part);
            ++made;
        }
    }
    return made;
}

// Applies the host's records and returns the ids this side does not know. The set makes them
// ascending and free of repeats, as the list of unknown objects requires.
std::vector<uint32_t> CNetObjectRegistry::ApplyUpdate(const SNetObjectUpdate& update)
{
    std::set<uint32_t> unknown;
    constexpr uint16_t kPlaceMask =
        (1u << kNetPositionX) | (1u << kNetPositionY) | (1u << kNetPositionZ) | (1u << kNetAngle);
    for (const SNetObjectRecord& record : update.m_Records)
    {
        SEntry* const entry = EntryOf(record.m_NetworkId);
        if (entry == nullptr)
        {
            unknown.insert(record.m_NetworkId);
            continue;
        }
        // Read before the object takes the record, so the correction is measured from where it
        // stood until now.
        const SNetObjectFields here = entry->m_Part->GetNetworkFields();
        if (!entry->m_HasTarget)
        {
            // Fields the host has not sent yet stand where the object is.
            entry->m_Received = here;
        }
        // Only the fields marked in the mask replace stored ones. A record with X alone therefore
        // keeps the last received Y, Z and angle in the target.
        for (size_t field = 0; field < kNetFloatFields; ++field)
        {
            if ((record.m_Mask & (1u << field)) != 0)
            {
                entry->m_Received.m_Values[field] = record.m_Fields.m_Values[field];
            }
        }
        entry->m_Part->TakeNetworkFields(record.m_Fields, record.m_Mask);
        TakeSyncs(*entry->m_Part, record.m_NetworkId, record.m_Syncs);
        // The fields and syncs have been handed over by now; without a position or angle field the
        // correction keeps its old target.
        if ((record.m_Mask & kPlaceMask) == 0)
        {
            continue;
        }
        const auto& v = entry->m_Received.m_Values;
        const auto& h = here.m_Values;
        entry->m_Correction.SetTarget({v[kNetPositionX], v[kNetPositionY], v[kNetPositionZ]},
                                      {h[kNetPositionX], h[kNetPositionY], h[kNetPositionZ]}, v[kNetAngle],
                                      h[kNetAngle]);
        entry->m_HasTarget = true;
    }
    return {unknown.begin(), unknown.end()};
}

// Takes a value to be sent to clients; false when the registry is off, at a client, or for an
// unknown id.
bool CNetObjectRegistry::SetSyncField(const uint32_t networkId, const uint32_t syncId,
                                      const std::vector<uint8_t>& bytes)
{
    SEntry* const entry = EntryOf(networkId);
    return m_On && m_Host && entry != nullptr && entry->m_Send.SetSyncField(syncId, bytes);
}

void CNetObjectRegistry::SetSyncField(NetworkControlledObject& part, const uint32_t id,
                                      const std::span<const uint8_t> bytes)
{
    SetSyncField(part.GetNetworkId(), id, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void CNetObjectRegistry::TakeSyncs(NetworkControlledObject& part, const uint32_t networkId,
                                   const std::vector<SNetSyncRecord>& syncs)
{
    for (const SNetSyncRecord& sync : syncs)
    {
        uint32_t value = 0;
        // Only records of exactly 4 bytes are handed on; others are logged and skipped, and the
        // following ones are still read.
        if (sync.m_Bytes.size() != sizeof(value))
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Sync record %u of %08X skipped: %zu bytes", sync.m_Id, networkId,
                               sync.m_Bytes.size());
            continue;
        }
        for (size_t i = 0; i < sizeof(value); ++i)
        {
            // The lowest byte comes first whatever the machine's byte order: 01 02 00 00 gives
            // 0x0201, which is 513.
            value |= static_cast<uint32_t>(sync.m_Bytes[i]) << (8 * i);
        }
        part.OnSynchronise(sync.m_Id, value);
    }
}

// Moves each active object one step toward its target. Objects that have had no position or angle
// from the host yet stay where they are.
void CNetObjectRegistry::Correct(const float dt)
{
    for (const auto& [id, part] : m_Active)
    {
        SEntry* const entry = EntryOf(id);
        if (entry == nullptr || !entry->m_HasTarget || IsNeverCorrected(*part))
        {
            continue;
        }
        const CNetCorrection::SMove move = entry->m_Correction.Step(dt);
        // A step without movement is not passed on, except a snap, which the object is told of
        // even when the move is zero.
        if (move.m_Snapped || move.m_Position.x != 0.0f || move.m_Position.y != 0.0f ||
            move.m_Position.z != 0.0f || move.m_Angle != 0.0f)
        {
            part->MoveByNetwork(move.m_Position, move.m_Angle);
        }
    }
}
