#pragma once

#include "Math/Vector3.h"
#include "Network/NetPacket.h"

#include <cstdint>
#include <optional>
#include <vector>

// CLI_PLAYER_POSITIONS: where a client's players' ships are. Payload: u64 game time (microseconds), then
// per slot: u32 slot, f32 position x, y, z, f32 angle, f32 cursor x, y, z, u32 0.
inline constexpr size_t kNetPlayerPositionsCapacity = 512;

struct SNetPlayerPosition
{
    uint32_t m_Slot = 0;
    Corvath::Vector3 m_Position;
    float m_Angle = 0.0f;
    Corvath::Vector3 m_Cursor;
};

struct SNetPlayerPositions
{
    uint64_t m_Time = 0;
    std::vector<SNetPlayerPosition> m_Players;
};

void WritePlayerPositions(Corvath::NetPacket& packet, const SNetPlayerPositions& positions);
// Empty when a slot is out of range or repeats, a value is not finite, the closing word is not 0, or the
// payload does not end with the last slot.
std::optional<SNetPlayerPositions> ReadPlayerPositions(Corvath::NetPacket& packet);

// Whether a ship can have gone from one place to the other in the seconds at its top speed, with one unit
// of slack for rounding and the last frame.
bool IsReachableMove(const Corvath::Vector3& from, const Corvath::Vector3& to, float topSpeed, float seconds);
