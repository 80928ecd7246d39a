/*
 * Writes and reads the players' ship places, and judges whether a distance can be covered in a
 * given time. Both directions keep one layout: the time, low half first, then 36 bytes per player.
 * Faults while reading gather in the reader's flag, so the single check at the end refuses the
 * whole message.
 */
#include "Network/NetPlayerPositions.h"

#include "Network/NetPayloadReader.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t kSlots = 4;

void WriteVector(Corvath::NetPacket& packet, const Corvath::Vector3& v)
{
    packet.WriteFloat(v.x);
    packet.WriteFloat(v.y);
    packet.WriteFloat(v.z);
}

Corvath::Vector3 ReadVector(CNetPayloadReader& reader)
{
    const float x = reader.F32();
    const float y = reader.F32();
    const float z = reader.F32();
    return {x, y, z};
}

} // namespace

void WritePlayerPositions(Corvath::NetPacket& packet, const SNetPlayerPositions& positions)
{
    packet.WriteUint32(static_cast<uint32_t>(positions.m_Time));
    packet.WriteUint32(static_cast<uint32_t>(positions.m_Time >> 32));
    for (const SNetPlayerPosition& player : positions.m_Players)
    {
        packet.WriteUint32(player.m_Slot);
        WriteVector(packet, player.m_Position);
        packet.WriteFloat(player.m_Angle);
        WriteVector(packet, player.m_Cursor);
        packet.WriteUint32(0);
    }
}

std::optional<SNetPlayerPositions> ReadPlayerPositions(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetPlayerPositions positions;
    // Read in its own statement, as the operands of | have no fixed order and the low half must be
    // read first.
    const uint32_t low = reader.U32();
    positions.m_Time = (static_cast<uint64_t>(reader.U32()) << 32) | low;
    uint32_t seen = 0;
    while (reader.Remaining() > 0)
    {
        SNetPlayerPosition player;
        player.m_Slot = reader.U32Upto(kSlots - 1);
        // A slot out of range comes back as 0, which keeps the shift within four bits. A repeated
        // slot fails the reader; Remaining then gives 0 and the loop ends.
        reader.Require((seen & (1u << player.m_Slot)) == 0);
        seen |= 1u << player.m_Slot;
        player.m_Position = ReadVector(reader);
        player.m_Angle = reader.F32();
        player.m_Cursor = ReadVector(reader);
        reader.Require(reader.U32() == 0);
        positions.m_Players.push_back(player);
    }
    return reader.Complete() ? std::optional(positions) : std::nullopt;
}

bool IsReachableMove(const Corvath::Vector3& from, const Corvath::Vector3& to, const float topSpeed,
                     const float seconds)
{
    const float distance = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z);
    // At 20 units a second over 0.5 s the limit is 20 * 0.5 + 1 = 11 units; a negative speed or
    // time counts as 0 and leaves just the 1.
    return std::isfinite(distance) && distance <= std::max(topSpeed, 0.0f) * std::max(seconds, 0.0f) + 1.0f;
}
