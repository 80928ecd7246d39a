/*
 * Packs id lists into packets and reads step-coded lists back under an order check. A step-coded
 * id is written relative to the one before it, so every packet restarts from 0 and can be decoded
 * alone.
 */
#include "Network/NetObjectLists.h"

#include "Network/NetGameMessageId.h"
#include "Network/NetIdCoding.h"

#include <algorithm>

size_t ActiveListCapacity(const size_t count)
{
    return 4 * count + 128;
}

std::vector<Corvath::NetPacketRef>
BuildStepIdPackets(const uint16_t messageId, const std::span<const uint32_t> ids, const size_t capacity)
{
    std::vector<Corvath::NetPacketRef> packets;
    uint32_t previous = 0;
    for (const uint32_t id : ids)
    {
        // A fresh packet takes its first id without a second size check, so the capacity must have
        // room for at least one id.
        if (packets.empty() || packets.back()->GetSize() + NetIdCoding::StepIdSize(previous, id) > capacity)
        {
            packets.push_back(Corvath::PacketOps::NewPacket(messageId, capacity));
            previous = 0;
        }
        NetIdCoding::WriteStepId(*packets.back(), previous, id);
        previous = id;
    }
    return packets;
}

std::optional<std::vector<uint32_t>> ReadAscendingIds(Corvath::NetPacket& packet, const size_t limit)
{
    std::optional<std::vector<uint32_t>> ids = NetIdCoding::ReadStepIds(packet, limit);
    // Finds a neighbour pair that does not rise: 3, 7, 7 is refused for the repeat, while an empty
    // list passes.
    if (ids && std::adjacent_find(ids->begin(), ids->end(), std::greater_equal<>()) != ids->end())
    {
        return std::nullopt;
    }
    return ids;
}

Corvath::NetPacketRef BuildCollisionPacket(const std::span<const uint32_t> largestFirst)
{
    if (largestFirst.empty())
    {
        return nullptr;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(CLI_COLLISION_LIST, 8 * largestFirst.size());
    NetIdCoding::WriteDifferenceIds(*packet, largestFirst);
    return packet;
}
