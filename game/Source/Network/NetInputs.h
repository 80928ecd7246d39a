#pragma once

#include "Network/NetPacket.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// MSG_INPUTS: the analogue inputs of the players at one computer. Per player: u8 slot, a u32 mask of the
// inputs that changed and one i8 per set bit (the value x 126.99, truncated) in input order; after the last
// player the byte 0xFF.
inline constexpr size_t kNetInputCount = 32;
inline constexpr size_t kNetInputsCapacity = 256;
inline constexpr uint8_t kNetInputsEnd = 0xFF;

using NetInputValues = std::array<float, kNetInputCount>;

// One player's inputs as a peer sent them: the changed ones, each in [-1, 1].
struct SNetSlotInputs
{
    uint8_t m_Slot = 0;
    uint32_t m_Mask = 0;
    NetInputValues m_Values{};
};

// What a computer last sent of its local players' inputs; an input goes out again only when it moved by more
// than the threshold from the value sent.
class CNetInputSender
{
public:
    static constexpr float kThreshold = 0.062f;
    static constexpr int kSlots = 4;

    // Appends the slot's changed inputs (each clamped to [-1, 1] first) and remembers them; false, with
    // nothing appended, when none changed or the slot is out of range.
    bool WritePlayer(Corvath::NetPacket& packet, uint32_t slot, const NetInputValues& inputs);
    // Forgets what was sent, so that the next inputs go out against zero (a new mission).
    void Reset() { m_Sent = {}; }

private:
    std::array<NetInputValues, kSlots> m_Sent{};
};

// The players of a MSG_INPUTS payload; empty when a slot is out of range or repeats, a value or the end byte
// is missing, or bytes follow the end.
std::optional<std::vector<SNetSlotInputs>> ReadInputs(Corvath::NetPacket& packet);
