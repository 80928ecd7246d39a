/*
 * Writes and reads the payloads of mission messages such as latencies, exits, teleports and doors.
 * A writer puts the fields out in a fixed order, and the reader of the same message must take them
 * in that order with the same widths, since nothing in the payload names a field. Each reader
 * fills a local struct through a CNetPayloadReader without testing single reads; Complete decides
 * once at the end whether the caller gets the struct or nothing.
 */
#include "Network/NetMessageLayouts.h"
#include "Network/NetPayloadReader.h"

namespace
{

void WriteFloats(Corvath::NetPacket& packet, const std::array<float, 3>& values)
{
    for (const float value : values)
    {
        packet.WriteFloat(value);
    }
}

std::array<float, 3> ReadFloats(CNetPayloadReader& reader)
{
    std::array<float, 3> values{};
    for (float& value : values)
    {
        value = reader.F32();
    }
    return values;
}

} // namespace

void WriteLatencies(Corvath::NetPacket& packet, const SNetLatencies& latencies)
{
    for (const float seconds : latencies.m_SlotSeconds)
    {
        packet.WriteFloat(seconds);
    }
    // The writer does not check the count: a list of more than 7 connections goes out whole and is
    // refused by ReadLatencies.
    packet.WriteUint32(static_cast<uint32_t>(latencies.m_ConnectionMilliseconds.size()));
    for (const int32_t milliseconds : latencies.m_ConnectionMilliseconds)
    {
        packet.WriteInt32(milliseconds);
    }
}

std::optional<SNetLatencies> ReadLatencies(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetLatencies latencies;
    for (float& seconds : latencies.m_SlotSeconds)
    {
        seconds = reader.F32();
    }
    // At most 7 entries: eight computers less the host, which has no connection to itself.
    const uint32_t count = reader.U32Upto(NetLayout::kMaxComputers - 1);
    // Each entry takes 4 bytes, so a count of 3 needs exactly 12 bytes left.
    reader.Require(reader.Remaining() == size_t{count} * 4);
    // Require does not leave the function, so the loop also watches the bytes left and ends early
    // on a short payload.
    for (uint32_t i = 0; i < count && reader.Remaining() >= 4; ++i)
    {
        latencies.m_ConnectionMilliseconds.push_back(reader.I32());
    }
    return reader.Complete() ? std::optional(latencies) : std::nullopt;
}

std::optional<SNetKillObject> ReadKillObject(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetKillObject kill;
    kill.m_NetworkId = reader.U32();
    kill.m_Ship = reader.U8Upto(1) == 1;
    return reader.Complete() ? std::optional(kill) : std::nullopt;
}

void WriteExitMission(Corvath::NetPacket& packet, const SNetExitMission& exit)
{
    packet.WriteUint32(exit.m_Result);
    packet.WriteUint32(exit.m_Flag);
    packet.WriteUint32(static_cast<uint32_t>(exit.m_Objectives.size()));
    packet.WriteBytes(exit.m_Objectives);
}

std::optional<SNetExitMission> ReadExitMission(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetExitMission exit;
    exit.m_Result = reader.U32();
    // The flag travels as 32 bits, but only values up to 255 are accepted.
    exit.m_Flag = reader.U32Upto(0xFF);
    const uint32_t count = reader.U32Upto(NetLayout::kMaxObjectives);
    // One byte per objective: a count of 3 needs exactly 3 bytes left, each 0 or 1.
    reader.Require(reader.Remaining() == count);
    for (uint32_t i = 0; i < count && reader.Remaining() > 0; ++i)
    {
        exit.m_Objectives.push_back(reader.U8Upto(1));
    }
    return reader.Complete() ? std::optional(exit) : std::nullopt;
}

void WriteGravityTarget(Corvath::NetPacket& packet, const SNetGravityTarget& target)
{
    packet.WriteUint32(target.m_Slot);
    packet.WriteUint32(target.m_Target);
    WriteFloats(packet, target.m_Point);
}

std::optional<SNetGravityTarget> ReadGravityTarget(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetGravityTarget target;
    target.m_Slot = reader.U32Upto(NetLayout::kSlots - 1);
    // Not limited, because kNoTarget has to pass as well as network ids.
    target.m_Target = reader.U32();
    target.m_Point = ReadFloats(reader);
    return reader.Complete() ? std::optional(target) : std::nullopt;
}

void WriteTeleport(Corvath::NetPacket& packet, const SNetTeleport& teleport)
{
    packet.WriteUint32(teleport.m_NetworkId);
    WriteFloats(packet, teleport.m_Position);
    packet.WriteFloat(teleport.m_Angle);
}

std::optional<SNetTeleport> ReadTeleport(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetTeleport teleport;
    teleport.m_NetworkId = reader.U32();
    teleport.m_Position = ReadFloats(reader);
    teleport.m_Angle = reader.F32();
    return reader.Complete() ? std::optional(teleport) : std::nullopt;
}

// The same layout as ReadKillObject, an id and a byte of 0 or 1, so only the message id tells the
// two apart.
std::optional<SNetDoorState> ReadDoorState(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetDoorState door;
    door.m_NetworkId = reader.U32();
    door.m_Open = reader.U8Upto(1) == 1;
    return reader.Complete() ? std::optional(door) : std::nullopt;
}

void WriteTeleportEffect(Corvath::NetPacket& packet, const SNetTeleportEffect& effect)
{
    WriteFloats(packet, effect.m_Destination);
    WriteFloats(packet, effect.m_Origin);
    packet.WriteFloat(effect.m_Value);
}

std::optional<SNetTeleportEffect> ReadTeleportEffect(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetTeleportEffect effect;
    // Both points have the same size, so exchanging these two reads would still pass Complete and
    // silently swap destination and origin.
    effect.m_Destination = ReadFloats(reader);
    effect.m_Origin = ReadFloats(reader);
    effect.m_Value = reader.F32();
    return reader.Complete() ? std::optional(effect) : std::nullopt;
}
