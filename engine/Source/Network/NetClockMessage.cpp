/*
 * Packs a clock message into a packet and reads it back. Both directions share one fixed layout:
 * four 32-bit fields, then two 64-bit timestamps, each sent as two 32-bit halves. BuildClockPacket
 * and ReadClockMessage must keep the same field order and widths.
 */
#include "Network/NetClockMessage.h"

#include <array>

namespace Corvath
{

namespace
{
void WriteUint64(NetPacket& packet, uint64_t value)
{
    // Low half first: 0x0000000100000002 goes out as 2, then 1.
    packet.WriteUint32(static_cast<uint32_t>(value));
    packet.WriteUint32(static_cast<uint32_t>(value >> 32));
}

bool ReadUint64(NetPacket& packet, uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!packet.ReadUint32(low) || !packet.ReadUint32(high))
    {
        return false;
    }
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}
} // namespace

const char* NetClockTypeName(uint32_t type)
{
    static constexpr std::array<const char*, 5> kNames = {"PING", "PONG", "STATECHANGE", "ACCEPTSTATE",
                                                          "INIT"};
    // ReadClockMessage passes the type on as sent, so it is bounded before indexing: 4 gives INIT,
    // 5 gives UNDEFINED.
    return type < kNames.size() ? kNames[type] : "UNDEFINED";
}

NetPacketRef BuildClockPacket(uint16_t id, const NetClockMessage& message)
{
    NetPacketRef packet = PacketOps::NewPacket(id, NetClockMessage::kPayloadBytes);
    packet->WriteUint32(message.m_Type);
    packet->WriteUint32(message.m_State);
    packet->WriteUint32(message.m_StateRepeated);
    packet->WriteUint32(message.m_Sequence);
    WriteUint64(*packet, message.m_Timestamp1);
    WriteUint64(*packet, message.m_Timestamp2);
    return packet;
}

std::optional<NetClockMessage> ReadClockMessage(NetPacket& packet)
{
    // An exact match, so a payload with trailing bytes is refused as well as a short one.
    if (packet.GetRemaining() != NetClockMessage::kPayloadBytes)
    {
        return std::nullopt;
    }
    NetClockMessage message;
    const bool read = packet.ReadUint32(message.m_Type) && packet.ReadUint32(message.m_State) &&
                      packet.ReadUint32(message.m_StateRepeated) && packet.ReadUint32(message.m_Sequence) &&
                      ReadUint64(packet, message.m_Timestamp1) && ReadUint64(packet, message.m_Timestamp2);
    return read ? std::optional<NetClockMessage>(message) : std::nullopt;
}

} // namespace Corvath
