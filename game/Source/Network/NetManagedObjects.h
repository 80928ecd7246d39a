#pragma once

#include "Network/NetPacket.h"

#include <cstdint>
#include <optional>
#include <vector>

class NetworkControlledObject;

// SRV_MANAGED_OBJ: the host's announcements of new objects. Payload: records {u32 type tag, u32 network id,
// u32 length, creation data of that length}.
inline constexpr size_t kNetManagedCapacity = 8192;
inline constexpr size_t kNetManagedRecordHead = 12;

struct SNetManagedRecord
{
    uint32_t m_TypeTag = 0;
    uint32_t m_NetworkId = 0;
    std::vector<uint8_t> m_Data;
};

// Appends the object's record when it fits the packet's room up to the capacity; false, with nothing
// appended, when it does not or the object has no creation record.
bool WriteManagedObject(Corvath::NetPacket& packet, NetworkControlledObject& part, size_t capacity);

// The records of the payload; empty when a head is cut short or a length runs past the payload.
std::optional<std::vector<SNetManagedRecord>> ReadManagedObjects(Corvath::NetPacket& packet);
