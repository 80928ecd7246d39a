/*
 * Packs an object's creation data behind a fixed head and splits a payload back into such records,
 * without interpreting the data.
 */
#include "Network/NetManagedObjects.h"

#include "GameObject/NetworkControlledObject.h"

bool WriteManagedObject(Corvath::NetPacket& packet, NetworkControlledObject& part, const size_t capacity)
{
    const uint32_t size = part.GetCreationRecordSize();
    // The head counts towards the room: with a capacity of 8192, an empty packet takes at most
    // 8180 bytes of creation data.
    if (size == 0 || packet.GetSize() + kNetManagedRecordHead + size > capacity)
    {
        return false;
    }
    // The data goes into a buffer first, so a failed write leaves the packet without a
    // half-written record.
    std::vector<uint8_t> data(size);
    if (!part.WriteCreationRecord(data.data(), size))
    {
        return false;
    }
    packet.WriteUint32(part.GetKindCode());
    packet.WriteUint32(part.GetNetworkId());
    packet.WriteUint32(size);
    packet.WriteBytes(data);
    return true;
}

std::optional<std::vector<SNetManagedRecord>> ReadManagedObjects(Corvath::NetPacket& packet)
{
    std::vector<SNetManagedRecord> records;
    while (packet.GetRemaining() > 0)
    {
        SNetManagedRecord record;
        uint32_t length = 0;
        if (!packet.ReadUint32(record.m_TypeTag) || !packet.ReadUint32(record.m_NetworkId) ||
            !packet.ReadUint32(length) || packet.GetRemaining() < length)
        {
            return std::nullopt;
        }
        // The length was checked against the remaining bytes above, which keeps this subspan in
        // range. It does not move the cursor, so the cursor is advanced separately.
        const auto bytes = packet.GetBytes().subspan(packet.GetCursor(), length);
        record.m_Data.assign(bytes.begin(), bytes.end());
        packet.SetCursor(packet.GetCursor() + length);
        records.push_back(std::move(record));
    }
    return records;
}
