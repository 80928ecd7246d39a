#pragma once

#include <array>
#include <cstdint>

// The physical state of a networked object that the host streams to the clients, field by field: a field's
// index is its bit in a record's mask.
enum ENetField : uint8_t
{
    kNetPositionX,
    kNetPositionY,
    kNetPositionZ,
    kNetVelocityX,
    kNetVelocityY,
    kNetVelocityZ,
    kNetAngle,
    kNetAngularX,
    kNetAngularY,
    kNetAngularZ,
    kNetLife,
    kNetState,
    kNetCursorX,
    kNetCursorY,
    kNetFloatFields
};
// Bit 14: a player's gravity-beam target.
inline constexpr uint16_t kNetGravityTargetBit = 1u << 14;
inline constexpr uint16_t kNetAllFieldsMask = 0x7FFF;
inline constexpr uint32_t kNoGravityTarget = 0xFFFFFFFF;

struct SNetObjectFields
{
    std::array<float, kNetFloatFields> m_Values{};
    uint32_t m_GravityTarget = kNoGravityTarget;
};
