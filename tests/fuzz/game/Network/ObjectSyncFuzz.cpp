// Any bytes as the object synchronisation payloads a peer sends (players' places among them): the first byte
// picks the reader, the rest is its payload. A reader must refuse or take the payload without crashing or
// allocating beyond it; ids it takes must write back into the very same bytes, and a taken object update must
// pack again into records that read back the same.

#include "FuzzMemoryBound.h"
#include "Network/NetIdCoding.h"
#include "Network/NetInputs.h"
#include "Network/NetManagedObjects.h"
#include "Network/NetObjectLists.h"
#include "Network/NetObjectUpdate.h"
#include "Network/NetPlayerPositions.h"
#include "Network/NetTriggerEffects.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace
{

// Runs one payload through one reader and tests what the reader accepted, with a check as strong
// as the format allows. Step ids, difference ids and player positions must write back to identical
// bytes through ExpectWrittenBack. Object updates and trigger effects go through their packers,
// which may spread them over several packets, so exact comparison is kept for small payloads.
// Inputs, managed objects and ascending ids are checked for a property instead: range, coverage or
// order. A refused payload is a valid outcome and ends the run quietly.
void Fail(const char* what)
{
    std::fprintf(stderr, "object_sync_fuzz: %s\n", what);
    std::abort();
}

// The packet gets its own copy, so the payload stays unchanged for the comparison after reading.
Corvath::NetPacket Packet(std::span<const uint8_t> payload)
{
    return Corvath::NetPacket(std::vector<uint8_t>(payload.begin(), payload.end()));
}

// Calls the writer on an empty packet and compares the result with the whole payload. Both ranges
// are given with their ends, so a difference in length fails too, which catches a reader that
// accepts trailing bytes.
template <typename Writer> void ExpectWrittenBack(std::span<const uint8_t> payload, Writer writer)
{
    Corvath::NetPacket written;
    writer(written);
    const std::span<const uint8_t> bytes = written.GetBytes();
    if (!std::equal(bytes.begin(), bytes.end(), payload.begin(), payload.end()))
    {
        Fail("an accepted payload did not write back the same");
    }
}

void StepIds(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto ids = NetIdCoding::ReadStepIds(packet, payload.size());
    if (ids)
    {
        ExpectWrittenBack(payload, [&](Corvath::NetPacket& p) { NetIdCoding::WriteStepIds(p, *ids); });
    }
}

void DifferenceIds(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto ids = NetIdCoding::ReadDifferenceIds(packet, payload.size());
    if (ids)
    {
        ExpectWrittenBack(payload, [&](Corvath::NetPacket& p) { NetIdCoding::WriteDifferenceIds(p, *ids); });
    }
}

void Inputs(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto players = ReadInputs(packet);
    if (players && packet.GetRemaining() != 0)
    {
        Fail("inputs were taken with bytes left over");
    }
    // A refused payload becomes an empty list here, so the loop does nothing.
    for (const SNetSlotInputs& player : players.value_or(std::vector<SNetSlotInputs>{}))
    {
        for (const float value : player.m_Values)
        {
            // The condition is written as a negated range so that NaN fails as well: both
            // comparisons are false for it, while value < -1 || value > 1 would let it through.
            if (!(value >= -1.0f && value <= 1.0f))
            {
                Fail("an input outside [-1, 1]");
            }
        }
    }
}

// Compares only what the mask says is present; a mask of 5 compares float fields 0 and 2 and
// ignores the others, whose values carry no meaning.
bool SameRecord(const SNetObjectRecord& a, const SNetObjectRecord& b)
{
    if (a.m_NetworkId != b.m_NetworkId || a.m_Mask != b.m_Mask || a.m_Syncs.size() != b.m_Syncs.size())
    {
        return false;
    }
    for (size_t field = 0; field < kNetFloatFields; ++field)
    {
        // Compares bits rather than floats, so a NaN equals its own copy and 0.0 differs from
        // -0.0.
        if ((a.m_Mask & (1u << field)) != 0 &&
            std::memcmp(&a.m_Fields.m_Values[field], &b.m_Fields.m_Values[field], 4) != 0)
        {
            return false;
        }
    }
    for (size_t i = 0; i < a.m_Syncs.size(); ++i)
    {
        if (a.m_Syncs[i].m_Id != b.m_Syncs[i].m_Id || a.m_Syncs[i].m_Bytes != b.m_Syncs[i].m_Bytes)
        {
            return false;
        }
    }
    return (a.m_Mask & kNetGravityTargetBit) == 0 || a.m_Fields.m_GravityTarget == b.m_Fields.m_GravityTarget;
}

// Reads an update, packs its records again, reads those packets back and compares the two lists.
// The readability and time of each packet are checked at any size; the count and contents only for
// payloads below half the packer's capacity.
void ObjectUpdate(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto update = ReadObjectUpdate(packet);
    if (!update)
    {
        return;
    }
    // Records without fields or sync records are not written again.
    CNetObjectUpdatePacker packer(update->m_Time);
    // Holds the records expected back, in the order written, because the final comparison pairs
    // them by index.
    std::vector<SNetObjectRecord> kept;
    for (const SNetObjectRecord& record : update->m_Records)
    {
        packer.Write(record.m_NetworkId, record.m_Mask, record.m_Fields, record.m_Syncs);
        if (record.m_Mask != 0 || !record.m_Syncs.empty())
        {
            kept.push_back(record);
        }
    }
    std::vector<SNetObjectRecord> again;
    for (const Corvath::NetPacketRef& written : packer.TakePackets())
    {
        // A packed packet has four bytes ahead of the payload, and ReadObjectUpdate expects the
        // payload alone.
        Corvath::NetPacket read = Packet(written->GetBytes().subspan(4));
        const auto back = ReadObjectUpdate(read);
        if (!back || back->m_Time != update->m_Time)
        {
            Fail("a packed update did not read back");
        }
        again.insert(again.end(), back->m_Records.begin(), back->m_Records.end());
    }
    // Packing splits nothing this small: the records come back one for one.
    if (payload.size() < CNetObjectUpdatePacker::kCapacity / 2 && again.size() != kept.size())
    {
        Fail("a packed update lost or gained records");
    }
    // The loop stops at the shorter list, because a large payload may reach this point with lists
    // of different lengths.
    for (size_t i = 0; i < again.size() && i < kept.size(); ++i)
    {
        if (payload.size() < CNetObjectUpdatePacker::kCapacity / 2 && !SameRecord(kept[i], again[i]))
        {
            Fail("a packed record read back different");
        }
    }
}

// Adds up the size each record takes, head plus data, and expects exactly the payload size. Two
// records with 3 and 5 data bytes must come from a payload of 2 * kNetManagedRecordHead + 8 bytes.
void ManagedObjects(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto records = ReadManagedObjects(packet);
    size_t bytes = 0;
    for (const SNetManagedRecord& record : records.value_or(std::vector<SNetManagedRecord>{}))
    {
        bytes += kNetManagedRecordHead + record.m_Data.size();
    }
    if (records && bytes != payload.size())
    {
        Fail("announcements were taken that do not cover the payload");
    }
}

void TriggerEffects(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto firings = ReadTriggerEffects(packet);
    if (!firings)
    {
        return;
    }
    CNetEffectsPacker packer;
    for (const SNetTriggerFiring& firing : *firings)
    {
        // The packer must take whatever the reader took, so reader and writer have to agree on
        // their limits.
        if (!packer.Write(firing))
        {
            Fail("a firing read could not be written");
        }
    }
    const auto packets = packer.TakePackets();
    // The 4 is the packet's head, which counts towards the capacity. A payload that fits with it
    // must give one packet, or none when there are no firings; a larger one may be split, so it is
    // not compared. The emptiness test must come before packets[0].
    if (payload.size() + 4 <= kNetEffectsCapacity &&
        (packets.size() != (firings->empty() ? 0u : 1u) ||
         (!packets.empty() && !std::equal(payload.begin(), payload.end(), packets[0]->GetBytes().begin() + 4,
                                          packets[0]->GetBytes().end()))))
    {
        Fail("firings did not write back the same");
    }
}

// Neighbours must rise strictly, so 3, 3 fails just as 4, 3 does. The loop starts at 1, so an
// empty list or a single id passes, and testing ids first keeps a refused payload from being
// dereferenced.
void AscendingIds(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto ids = ReadAscendingIds(packet, payload.size());
    for (size_t i = 1; ids && i < ids->size(); ++i)
    {
        if ((*ids)[i] <= (*ids)[i - 1])
        {
            Fail("an ascending list that does not ascend");
        }
    }
}

void PlayerPositions(std::span<const uint8_t> payload)
{
    Corvath::NetPacket packet = Packet(payload);
    const auto positions = ReadPlayerPositions(packet);
    if (positions)
    {
        ExpectWrittenBack(payload, [&](Corvath::NetPacket& p) { WritePlayerPositions(p, *positions); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMemoryBound memory(size);
    if (size == 0)
    {
        return 0;
    }
    // An input of one byte gives an empty payload, which still goes to the chosen reader.
    const std::span<const uint8_t> payload(data + 1, size - 1);
    switch (data[0] % 8)
    {
    case 4:
        ManagedObjects(payload);
        break;
    case 5:
        TriggerEffects(payload);
        break;
    case 6:
        AscendingIds(payload);
        break;
    case 7:
        PlayerPositions(payload);
        break;
    case 0:
        StepIds(payload);
        break;
    case 1:
        DifferenceIds(payload);
        break;
    case 2:
        Inputs(payload);
        break;
    // Only 3 reaches this branch: a first byte of 11 gives 11 % 8 = 3 and so an object update.
    default:
        ObjectUpdate(payload);
        break;
    }
    return 0;
}
