#pragma once

#include "Network/NetPacket.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads a peer's payload field by field. The first field that does not fit, a string without its NUL
// inside the packet or longer than its limit, or a float that is not finite marks the reader failed; the
// later reads then fail too, so a layout is read straight through and checked once at its end.
class CNetPayloadReader
{
public:
    explicit CNetPayloadReader(Corvath::NetPacket& packet) : m_Packet(packet) {}

    uint8_t U8()
    {
        uint8_t value = 0;
        m_Good = m_Good && m_Packet.ReadUint8(value);
        return value;
    }
    uint32_t U32()
    {
        uint32_t value = 0;
        m_Good = m_Good && m_Packet.ReadUint32(value);
        return value;
    }
    int32_t I32()
    {
        int32_t value = 0;
        m_Good = m_Good && m_Packet.ReadInt32(value);
        return value;
    }
    float F32()
    {
        float value = 0.0f;
        m_Good = m_Good && m_Packet.ReadFloat(value) && std::isfinite(value);
        return value;
    }
    // A NUL-terminated text of at most `limit` bytes before its NUL.
    std::string String(size_t limit);
    std::vector<uint8_t> Bytes(size_t count);
    // A value that must be at most `limit`; 0 when it is not, so that no count beyond it drives a loop.
    uint32_t U32Upto(uint32_t limit)
    {
        const uint32_t value = U32();
        m_Good = m_Good && value <= limit;
        return m_Good ? value : 0;
    }
    uint8_t U8Upto(uint8_t limit)
    {
        const uint8_t value = U8();
        m_Good = m_Good && value <= limit;
        return m_Good ? value : 0;
    }
    void Require(bool condition) { m_Good = m_Good && condition; }
    size_t Remaining() const { return m_Good ? m_Packet.GetRemaining() : 0; }
    // Every field fitted and the payload ends with the last.
    bool Complete() const { return m_Good && m_Packet.GetRemaining() == 0; }

private:
    Corvath::NetPacket& m_Packet;
    bool m_Good = true;
};
