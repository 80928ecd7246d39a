/*
 * Packs trigger firings into byte records and reads them back. Write and ReadTriggerEffects mirror
 * each other field by field, so a change in the order or size of a field has to be made in both
 * and in RecordSize. Both sides carry the previous trigger id from record to record and start it
 * at 0 for each packet, which lets a packet be read without the ones before it.
 */
#include "Network/NetTriggerEffects.h"

#include "Network/NetGameMessageId.h"
#include "Network/NetIdCoding.h"

#include <cmath>
#include <utility>

namespace
{

constexpr uint8_t kTargetBit = 0x80;

size_t MaskBytes(const size_t count)
{
    return (count + 7) / 8;
}

// Counts the bytes Write will produce. The id's size depends on the id before it, so the result
// holds only for the `previous` passed in.
size_t RecordSize(const SNetTriggerFiring& firing, const uint32_t previous)
{
    size_t size = 1 + NetIdCoding::StepIdSize(previous, firing.m_TriggerId) + (firing.m_Target ? 4 : 0) +
                  MaskBytes(firing.m_Values.size());
    for (const std::optional<float>& value : firing.m_Values)
    {
        size += value ? 4 : 0;
    }
    return size;
}

} // namespace

bool CNetEffectsPacker::Write(const SNetTriggerFiring& firing)
{
    if (firing.m_Values.size() > kMostTriggerValues)
    {
        return false;
    }
    // The size is measured against the current packet's last id. When the record moves to a new
    // packet, its id is coded again relative to 0.
    if (m_Packets.empty() ||
        m_Packets.back()->GetSize() + RecordSize(firing, m_Previous) > kNetEffectsCapacity)
    {
        m_Packets.push_back(Corvath::PacketOps::NewPacket(SRV_ACTIVATE_EFFECTS, kNetEffectsCapacity));
        m_Previous = 0;
    }
    Corvath::NetPacket& packet = *m_Packets.back();
    // Three values and a target give 3 | 0x80 = 0x83. The limit of 127 values keeps the count out
    // of the target bit.
    packet.WriteUint8(static_cast<uint8_t>(firing.m_Values.size() | (firing.m_Target ? kTargetBit : 0)));
    NetIdCoding::WriteStepId(packet, m_Previous, firing.m_TriggerId);
    m_Previous = firing.m_TriggerId;
    if (firing.m_Target)
    {
        packet.WriteUint32(*firing.m_Target);
    }
    std::vector<uint8_t> mask(MaskBytes(firing.m_Values.size()), 0);
    for (size_t i = 0; i < firing.m_Values.size(); ++i)
    {
        // Value 9 sets bit 1 of the second mask byte.
        mask[i / 8] |= static_cast<uint8_t>(firing.m_Values[i] ? 1u << (i % 8) : 0);
    }
    packet.WriteBytes(mask);
    for (const std::optional<float>& value : firing.m_Values)
    {
        if (value)
        {
            packet.WriteFloat(*value);
        }
    }
    return true;
}

std::vector<Corvath::NetPacketRef> CNetEffectsPacker::TakePackets()
{
    // The next record will open a new packet, since the list is left empty.
    m_Previous = 0;
    return std::exchange(m_Packets, {});
}

std::optional<std::vector<SNetTriggerFiring>> ReadTriggerEffects(Corvath::NetPacket& packet)
{
    std::vector<SNetTriggerFiring> firings;
    uint32_t previous = 0;
    uint8_t head = 0;
    // Running out of bytes here is the normal end, so an empty payload gives an empty list.
    // Running out further down rejects the whole payload, including the records already read.
    while (packet.ReadUint8(head))
    {
        SNetTriggerFiring firing;
        const std::optional<uint32_t> id = NetIdCoding::ReadStepId(packet, previous);
        uint32_t target = 0;
        if (!id || ((head & kTargetBit) != 0 && !packet.ReadUint32(target)))
        {
            return std::nullopt;
        }
        firing.m_TriggerId = previous = *id;
        if ((head & kTargetBit) != 0)
        {
            firing.m_Target = target;
        }
        const size_t count = head & 0x7F;
        // Ten values take two mask bytes, and the upper six bits of the second must be clear.
        std::vector<uint8_t> mask(MaskBytes(count));
        for (uint8_t& byte : mask)
        {
            if (!packet.ReadUint8(byte))
            {
                return std::nullopt;
            }
        }
        // Bits past the values are never set.
        if (count % 8 != 0 && (mask.back() >> (count % 8)) != 0)
        {
            return std::nullopt;
        }
        // The values start out empty, so a clear mask bit needs no more than a skip.
        firing.m_Values.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            float value = 0.0f;
            if ((mask[i / 8] & (1u << (i % 8))) == 0)
            {
                continue;
            }
            if (!packet.ReadFloat(value) || !std::isfinite(value))
            {
                return std::nullopt;
            }
            firing.m_Values[i] = value;
        }
        firings.push_back(std::move(firing));
    }
    return firings;
}
