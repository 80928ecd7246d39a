/*
 * Writes and reads lists of 32-bit ids relative to the id before, so that near ids can take one or
 * two bytes and others take five. The size functions choose the form for both sides: a writer
 * switches on their result, and a reader accepts an id only when they give the size it was read
 * in. Both sides carry the previous id along, so a list can be decoded only from its start.
 */
#include "Network/NetIdCoding.h"

namespace NetIdCoding
{
namespace
{

constexpr uint8_t kBackBit = 0x40;
constexpr uint8_t kLongStepBit = 0x80;
constexpr uint8_t kLongBackBit = 0x20;
constexpr uint32_t kMostShortStep = 63;
constexpr uint32_t kMostOneByteDifference = 127;

// The id after the escape byte, the cursor left at the escape when it does not follow.
std::optional<uint32_t> ReadEscapedId(Corvath::NetPacket& packet, const size_t start)
{
    uint32_t id = 0;
    if (!packet.ReadUint32(id))
    {
        packet.SetCursor(start);
        return std::nullopt;
    }
    return id;
}

// A step the coding could have written shorter, or one that the escape should have carried, is refused.
std::optional<uint32_t> StepTarget(const uint32_t previous, const uint32_t step, const bool back,
                                   const size_t size)
{
    // A backward step of 0 would be a second spelling of a repeated id, and one larger than the
    // previous id would wrap below zero.
    if (back && (step == 0 || step > previous))
    {
        return std::nullopt;
    }
    const uint32_t id = back ? previous - step : previous + step;
    // The size test refuses a form longer than needed, such as a step of 10 in two bytes. The
    // other test catches a forward step that wraps past 2^32.
    if (StepIdSize(previous, id) != size || (!back && id < previous))
    {
        return std::nullopt;
    }
    return id;
}

} // namespace

size_t StepIdSize(const uint32_t previous, const uint32_t id)
{
    const uint32_t step = id >= previous ? id - previous : previous - id;
    if (step <= kMostShortStep)
    {
        return 1;
    }
    return step <= kMostStep ? 2 : 5;
}

void WriteStepId(Corvath::NetPacket& packet, const uint32_t previous, const uint32_t id)
{
    const bool back = id < previous;
    const uint32_t step = back ? previous - id : id - previous;
    switch (StepIdSize(previous, id))
    {
    case 1:
        packet.WriteUint8(static_cast<uint8_t>(step | (back ? kBackBit : 0)));
        break;
    case 2:
        // The step is at most 8191 (0x1FFF) here, so its high part fits the five bits under the
        // flags and the head stays below the escape: 300 back is 0xA1 0x2C.
        packet.WriteUint8(static_cast<uint8_t>(kLongStepBit | (back ? kLongBackBit : 0) | (step >> 8)));
        packet.WriteUint8(static_cast<uint8_t>(step & 0xFF));
        break;
    default:
        packet.WriteUint8(kEscape);
        packet.WriteUint32(id);
        break;
    }
}

std::optional<uint32_t> ReadStepId(Corvath::NetPacket& packet, const uint32_t previous)
{
    const size_t start = packet.GetCursor();
    uint8_t head = 0;
    if (!packet.ReadUint8(head))
    {
        return std::nullopt;
    }
    std::optional<uint32_t> id;
    if (head == kEscape)
    {
        id = ReadEscapedId(packet, start);
        // An escaped id is taken only when no one-byte or two-byte step could have reached it.
        if (id && StepIdSize(previous, *id) != 5)
        {
            id.reset();
        }
    }
    else if ((head & kLongStepBit) == 0)
    {
        id = StepTarget(previous, head & kMostShortStep, (head & kBackBit) != 0, 1);
    }
    else if ((head & kBackBit) == 0)
    {
        // Heads above the escape have both top bits set, so they miss this branch, leave the id
        // empty and are refused below.
        uint8_t low = 0;
        if (packet.ReadUint8(low))
        {
            const uint32_t step = (static_cast<uint32_t>(head & 0x1F) << 8) | low;
            id = StepTarget(previous, step, (head & kLongBackBit) != 0, 2);
        }
    }
    if (!id)
    {
        packet.SetCursor(start);
    }
    return id;
}

void WriteStepIds(Corvath::NetPacket& packet, const std::span<const uint32_t> ids)
{
    uint32_t previous = 0;
    for (const uint32_t id : ids)
    {
        WriteStepId(packet, previous, id);
        previous = id;
    }
}

std::optional<std::vector<uint32_t>> ReadStepIds(Corvath::NetPacket& packet, const size_t limit)
{
    std::vector<uint32_t> ids;
    uint32_t previous = 0;
    while (packet.GetRemaining() > 0)
    {
        // At the limit no further id is read, so leftover bytes refuse the whole list instead of
        // shortening it.
        const std::optional<uint32_t> id = ids.size() < limit ? ReadStepId(packet, previous) : std::nullopt;
        if (!id)
        {
            return std::nullopt;
        }
        ids.push_back(*id);
        previous = *id;
    }
    return ids;
}

size_t DifferenceIdSize(const uint32_t previous, const uint32_t id)
{
    // Unsigned subtraction wraps: a repeated id gives 0 and takes one byte, 100 to 90 gives
    // 0xFFFFFFF6 and takes five, and 0xFFFFFFF0 to 5 gives 21 and takes one.
    const uint32_t difference = id - previous;
    if (difference <= kMostOneByteDifference)
    {
        return 1;
    }
    return difference <= kMostShortDifference ? 2 : 5;
}

void WriteDifferenceIds(Corvath::NetPacket& packet, const std::span<const uint32_t> ids)
{
    if (ids.empty())
    {
        return;
    }
    packet.WriteUint32(ids.front());
    for (size_t i = 1; i < ids.size(); ++i)
    {
        const uint32_t difference = ids[i] - ids[i - 1];
        switch (DifferenceIdSize(ids[i - 1], ids[i]))
        {
        case 1:
            packet.WriteUint8(static_cast<uint8_t>(difference));
            break;
        case 2:
            // The difference has at most 14 bits here, so the head lies in 0x80-0xBF, below the
            // escape: 300 is 0x81 0x2C.
            packet.WriteUint8(static_cast<uint8_t>(0x80 | (difference >> 8)));
            packet.WriteUint8(static_cast<uint8_t>(difference & 0xFF));
            break;
        default:
            packet.WriteUint8(kEscape);
            packet.WriteUint32(ids[i]);
            break;
        }
    }
}

namespace
{

std::optional<uint32_t> ReadDifferenceId(Corvath::NetPacket& packet, const uint32_t previous)
{
    const size_t start = packet.GetCursor();
    uint8_t head = 0;
    if (!packet.ReadUint8(head))
    {
        return std::nullopt;
    }
    std::optional<uint32_t> id;
    size_t size = 1;
    if (head <= kMostOneByteDifference)
    {
        // This addition wraps modulo 2^32, undoing the writer's wrapping subtraction.
        id = previous + head;
    }
    else if (head < kEscape)
    {
        uint8_t low = 0;
        size = 2;
        if (packet.ReadUint8(low))
        {
            id = previous + ((static_cast<uint32_t>(head & 0x3F) << 8) | low);
        }
    }
    else if (head == kEscape)
    {
        size = 5;
        id = ReadEscapedId(packet, start);
    }
    // Refuses a form longer than needed and an id above the previous one; an equal id passes.
    // Heads above the escape arrive here without an id.
    if (!id || DifferenceIdSize(previous, *id) != size || *id > previous)
    {
        packet.SetCursor(start);
        return std::nullopt;
    }
    return id;
}

} // namespace

std::optional<std::vector<uint32_t>> ReadDifferenceIds(Corvath::NetPacket& packet, const size_t limit)
{
    std::vector<uint32_t> ids;
    uint32_t first = 0;
    // No bytes is a valid empty list, because the writer appends nothing when there are no ids.
    if (packet.GetRemaining() == 0)
    {
        return ids;
    }
    if (limit == 0 || !packet.ReadUint32(first))
    {
        return std::nullopt;
    }
    ids.push_back(first);
    while (packet.GetRemaining() > 0)
    {
        const std::optional<uint32_t> id =
            ids.size() < limit ? ReadDifferenceId(packet, ids.back()) : std::nullopt;
        if (!id)
        {
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

} // namespace NetIdCoding
