#pragma once

#include "Network/NetPacket.h"

#include <cstdint>

// A 64-bit field: little-endian, as two 32-bit halves, the low one first.
inline void WriteNetUint64(Corvath::NetPacket& packet, const uint64_t value)
{
    packet.WriteUint32(static_cast<uint32_t>(value));
    packet.WriteUint32(static_cast<uint32_t>(value >> 32));
}

inline bool ReadNetUint64(Corvath::NetPacket& packet, uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (packet.GetRemaining() < 8 || !packet.ReadUint32(low) || !packet.ReadUint32(high))
    {
        return false;
    }
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}
