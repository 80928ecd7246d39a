/*
 * Packs changed analogue inputs into one signed byte each and unpacks them again. WritePlayer
 * compares a slot's inputs with the values last sent, writes a mask and the changed ones, and
 * stores those as the new reference. It does not write the end byte, which ReadInputs needs after
 * the last player.
 */
#include "Network/NetInputs.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// The value of an input byte: the writer scales by this and truncates.
constexpr float kInputScale = 126.99f;

} // namespace

bool CNetInputSender::WritePlayer(Corvath::NetPacket& packet, const uint32_t slot,
                                  const NetInputValues& inputs)
{
    if (slot >= kSlots)
    {
        return false;
    }
    NetInputValues& sent = m_Sent[slot];
    uint32_t mask = 0;
    NetInputValues clamped{};
    for (size_t i = 0; i < kNetInputCount; ++i)
    {
        // A value that is not a number counts as at rest.
        clamped[i] = std::isfinite(inputs[i]) ? std::clamp(inputs[i], -1.0f, 1.0f) : 0.0f;
        // The comparison is with the value last sent, not last frame's, so slow drift adds up:
        // after 0.50 is sent, 0.55 stays back and 0.57 goes out.
        if (std::fabs(clamped[i] - sent[i]) > kThreshold)
        {
            mask |= 1u << i;
        }
    }
    if (mask == 0)
    {
        return false;
    }
    packet.WriteUint8(static_cast<uint8_t>(slot));
    packet.WriteUint32(mask);
    for (size_t i = 0; i < kNetInputCount; ++i)
    {
        if ((mask & (1u << i)) != 0)
        {
            // The cast through int8_t truncates towards zero: 0.5 becomes 63, which reads back as
            // about 0.496.
            packet.WriteUint8(static_cast<uint8_t>(static_cast<int8_t>(clamped[i] * kInputScale)));
            sent[i] = clamped[i];
        }
    }
    return true;
}

std::optional<std::vector<SNetSlotInputs>> ReadInputs(Corvath::NetPacket& packet)
{
    std::vector<SNetSlotInputs> players;
    uint32_t seenSlots = 0;
    uint8_t slot = 0;
    while (packet.ReadUint8(slot) && slot != kNetInputsEnd)
    {
        SNetSlotInputs player;
        // A player without a changed input is never written.
        if (slot >= CNetInputSender::kSlots || (seenSlots & (1u << slot)) != 0 ||
            !packet.ReadUint32(player.m_Mask) || player.m_Mask == 0 ||
            packet.GetRemaining() < static_cast<size_t>(std::popcount(player.m_Mask)))
        {
            return std::nullopt;
        }
        // The slot is known to be below kSlots here, so the shift stays within the mask.
        seenSlots |= 1u << slot;
        player.m_Slot = slot;
        for (size_t i = 0; i < kNetInputCount; ++i)
        {
            uint8_t value = 0;
            if ((player.m_Mask & (1u << i)) != 0 && packet.ReadUint8(value))
            {
                // The clamp matters at the ends: 127 and -128 would otherwise decode slightly
                // outside [-1, 1].
                player.m_Values[i] =
                    std::clamp(static_cast<float>(static_cast<int8_t>(value)) / kInputScale, -1.0f, 1.0f);
            }
        }
        players.push_back(player);
    }
    // The loop also stops when the bytes run out, so the end byte itself has to be confirmed.
    if (slot != kNetInputsEnd || packet.GetRemaining() != 0)
    {
        return std::nullopt;
    }
    return players;
}
