/*
 * Turns object records into update packets and parses such packets back. Write appends to the last
 * packet and has StartPacket open another when Room runs short; every packet begins with the same
 * time, so each can be parsed alone. ReadObjectUpdate walks the same layout through ReadFields and
 * ReadSyncs, and the first fault rejects the whole packet, including the records already read from
 * it.
 */
#include "Network/NetObjectUpdate.h"

#include "Network/NetGameMessageId.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Id, mask, every float field, the gravity target and the end byte.
constexpr size_t kMostFixedRecordBytes = 4 + 2 + 4 * kNetFloatFields + 4 + 1;
// With fourteen float fields this is 4 + 2 + 56 + 4 + 1 = 67 bytes, so a packet with kLeastRoom
// left takes any record's fixed part and Write need not test the room field by field.
static_assert(kMostFixedRecordBytes < CNetObjectUpdatePacker::kLeastRoom);

bool HasField(const uint16_t mask, const size_t field)
{
    return (mask & (1u << field)) != 0;
}

void WriteFields(Corvath::NetPacket& packet, const uint16_t mask, const SNetObjectFields& fields)
{
    for (size_t field = 0; field < kNetFloatFields; ++field)
    {
        if (HasField(mask, field))
        {
            packet.WriteFloat(fields.m_Values[field]);
        }
    }
    if ((mask & kNetGravityTargetBit) != 0)
    {
        packet.WriteUint32(fields.m_GravityTarget);
    }
}

bool ReadFields(Corvath::NetPacket& packet, const uint16_t mask, SNetObjectFields& fields)
{
    for (size_t field = 0; field < kNetFloatFields; ++field)
    {
        if (HasField(mask, field) &&
            (!packet.ReadFloat(fields.m_Values[field]) || !std::isfinite(fields.m_Values[field])))
        {
            return false;
        }
    }
    return (mask & kNetGravityTargetBit) == 0 || packet.ReadUint32(fields.m_GravityTarget);
}

// Sync records up to the end byte, each inside the packet.
bool ReadSyncs(Corvath::NetPacket& packet, std::vector<SNetSyncRecord>& syncs)
{
    uint8_t id = 0;
    while (packet.ReadUint8(id))
    {
        if (id == kNetRecordEnd)
        {
            return true;
        }
        uint8_t length = 0;
        if (!packet.ReadUint8(length) || packet.GetRemaining() < length)
        {
            return false;
        }
        // Taking the span does not move the cursor, hence the SetCursor below. The length is
        // checked against the remaining bytes first, because subspan must stay inside the packet.
        const auto bytes = packet.GetBytes().subspan(packet.GetCursor(), length);
        syncs.push_back({id, {bytes.begin(), bytes.end()}});
        packet.SetCursor(packet.GetCursor() + length);
    }
    // The bytes ran out before an end byte, so the record is cut short.
    return false;
}

} // namespace

size_t CNetObjectUpdatePacker::Room() const
{
    // 0 without a packet makes the first Write start one.
    return m_Packets.empty() ? 0 : kCapacity - m_Packets.back()->GetSize();
}

void CNetObjectUpdatePacker::StartPacket()
{
    m_Packets.push_back(Corvath::PacketOps::NewPacket(SRV_OBJ_UPD, kCapacity));
    m_Packets.back()->WriteUint32(static_cast<uint32_t>(m_Time));
    m_Packets.back()->WriteUint32(static_cast<uint32_t>(m_Time >> 32));
}

void CNetObjectUpdatePacker::Write(const uint32_t networkId, const uint16_t mask,
                                   const SNetObjectFields& fields, const std::vector<SNetSyncRecord>& syncs)
{
    // Bits outside the known fields are masked off here and below, because ReadObjectUpdate
    // refuses a mask that has one.
    if ((mask & kNetAllFieldsMask) == 0 && syncs.empty())
    {
        return;
    }
    if (Room() < kLeastRoom)
    {
        StartPacket();
    }
    m_Packets.back()->WriteUint32(networkId);
    m_Packets.back()->WriteUint16(mask & kNetAllFieldsMask);
    WriteFields(*m_Packets.back(), mask & kNetAllFieldsMask, fields);
    for (const SNetSyncRecord& sync : syncs)
    {
        const size_t length = std::min(sync.m_Bytes.size(), kMostSyncBytes);
        // Counts the id, the length byte and the end byte that must still follow: 255 bytes of
        // data need 258. With 200 left, the record is closed and goes on in a new packet.
        // Reserving the end byte each time is what leaves room for the one that closes it.
        if (Room() < 2 + length + 1)
        {
            // The rest goes on in a record of the same object, without fields, in a new packet.
            m_Packets.back()->WriteUint8(kNetRecordEnd);
            StartPacket();
            m_Packets.back()->WriteUint32(networkId);
            m_Packets.back()->WriteUint16(0);
        }
        // An id of 255 would be read as the end byte.
        m_Packets.back()->WriteUint8(std::min(sync.m_Id, kMostSyncId));
        m_Packets.back()->WriteUint8(static_cast<uint8_t>(length));
        m_Packets.back()->WriteBytes({sync.m_Bytes.data(), length});
    }
    m_Packets.back()->WriteUint8(kNetRecordEnd);
}

std::vector<Corvath::NetPacketRef> CNetObjectUpdatePacker::TakePackets()
{
    return std::exchange(m_Packets, {});
}

size_t CNetObjectUpdatePacker::GetWrittenBytes() const
{
    size_t bytes = 0;
    for (const Corvath::NetPacketRef& packet : m_Packets)
    {
        bytes += packet->GetSize();
    }
    return bytes;
}

std::optional<SNetObjectUpdate> ReadObjectUpdate(Corvath::NetPacket& packet)
{
    SNetObjectUpdate update;
    uint32_t low = 0;
    uint32_t high = 0;
    if (!packet.ReadUint32(low) || !packet.ReadUint32(high))
    {
        return std::nullopt;
    }
    update.m_Time = (static_cast<uint64_t>(high) << 32) | low;
    // A packet with the time alone gives an update without records; one to three stray bytes at
    // the end fail the read of the id and so the whole packet.
    while (packet.GetRemaining() > 0)
    {
        SNetObjectRecord record;
        if (!packet.ReadUint32(record.m_NetworkId) || !packet.ReadUint16(record.m_Mask) ||
            (record.m_Mask & ~kNetAllFieldsMask) != 0 ||
            !ReadFields(packet, record.m_Mask, record.m_Fields) || !ReadSyncs(packet, record.m_Syncs))
        {
            return std::nullopt;
        }
        update.m_Records.push_back(std::move(record));
    }
    return update;
}
