#pragma once

#include "GameObject/NetworkFields.h"
#include "Network/NetPacket.h"
#include "Network/PacketOps.h"

#include <cstdint>
#include <optional>
#include <vector>

// SRV_OBJ_UPD: the host's changes of its objects' physical state. Payload: u64 network time (microseconds),
// then records until the end: u32 network id, u16 mask of the fields that follow, one f32 per set bit 0-13
// in field order, the u32 gravity-beam target for bit 14, the object's pending sync records {u8 id, u8
// length, bytes} and the byte 0xFF.
inline constexpr uint8_t kNetRecordEnd = 0xFF;
// A sync record's id is below the end byte; its length fits the length byte.
inline constexpr uint8_t kMostSyncId = 254;
inline constexpr size_t kMostSyncBytes = 255;

struct SNetSyncRecord
{
    uint8_t m_Id = 0;
    std::vector<uint8_t> m_Bytes;
};

struct SNetObjectRecord
{
    uint32_t m_NetworkId = 0;
    uint16_t m_Mask = 0;
    // Only the fields the mask names hold received values.
    SNetObjectFields m_Fields;
    std::vector<SNetSyncRecord> m_Syncs;
};

struct SNetObjectUpdate
{
    uint64_t m_Time = 0;
    std::vector<SNetObjectRecord> m_Records;
};

// Packs records into SRV_OBJ_UPD packets of at most kCapacity bytes: a packet with less than kLeastRoom
// bytes left is closed and a new one started with the time, and sync records that do not fit go on in a
// further record of the same object in the next packet. A record without fields or sync records is not
// written.
class CNetObjectUpdatePacker
{
public:
    static constexpr size_t kCapacity = 16384;
    static constexpr size_t kLeastRoom = 128;

    explicit CNetObjectUpdatePacker(uint64_t time) : m_Time(time) {}

    void Write(uint32_t networkId, uint16_t mask, const SNetObjectFields& fields,
               const std::vector<SNetSyncRecord>& syncs);
    // The packets that hold records, in order; the packer is then empty.
    std::vector<Corvath::NetPacketRef> TakePackets();
    // The bytes of the packets so far, before the framing's compression.
    size_t GetWrittenBytes() const;

private:
    size_t Room() const;
    void StartPacket();

    const uint64_t m_Time;
    std::vector<Corvath::NetPacketRef> m_Packets;
};

// The payload after the message id; empty when a record or field is cut short, a mask has bit 15 set, a
// value is not finite, or a sync record runs past the end.
std::optional<SNetObjectUpdate> ReadObjectUpdate(Corvath::NetPacket& packet);
