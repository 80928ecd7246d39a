#pragma once

#include "Network/NetPacket.h"
#include "Network/PacketOps.h"

#include <cstdint>
#include <optional>
#include <vector>

// SRV_ACTIVATE_EFFECTS: the networked triggers that fired at the host, whose effects the clients run.
// Each record: u8 head (low 7 bits: the number n of the trigger's synchronised values; bit 7: a target
// follows), the trigger's id in the step coding relative to the record before in the packet, the target's
// network id (u32) when bit 7 is set, a mask of (n + 7) / 8 bytes (bit i: value i changed) and one f32 per
// set bit.
inline constexpr size_t kNetEffectsCapacity = 8192;
inline constexpr size_t kMostTriggerValues = 127;

struct SNetTriggerFiring
{
    uint32_t m_TriggerId = 0;
    std::optional<uint32_t> m_Target;
    // One per synchronised value; empty where the value did not change.
    std::vector<std::optional<float>> m_Values;
};

// Packs firings into packets of at most the capacity; a record that does not fit starts a new packet,
// whose ids start again from 0.
class CNetEffectsPacker
{
public:
    // False, with nothing written, for more than kMostTriggerValues values.
    bool Write(const SNetTriggerFiring& firing);
    bool IsEmpty() const { return m_Packets.empty(); }
    std::vector<Corvath::NetPacketRef> TakePackets();

private:
    std::vector<Corvath::NetPacketRef> m_Packets;
    uint32_t m_Previous = 0;
};

// The firings of a payload; empty when a record is cut short or a value is not finite.
std::optional<std::vector<SNetTriggerFiring>> ReadTriggerEffects(Corvath::NetPacket& packet);
