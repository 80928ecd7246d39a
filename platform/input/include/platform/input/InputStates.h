#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::input
{

// A key or button byte has this bit set while it is down.
constexpr uint8_t kDown = 0x80;

constexpr size_t kKeyCount = 256;
constexpr size_t kMouseButtonCount = 4;
constexpr size_t kPadButtonCount = 128;
// Pad axes read from -kAxisRange to kAxisRange, 0 at rest.
constexpr int32_t kAxisRange = 1000;

// Indexed by DirectInput key code (see KeyCodes.h).
struct KeyboardState
{
    std::array<uint8_t, kKeyCount> m_Keys{};
};

// Motion since the previous read, in counts; the wheel counts 120 per notch, positive away from the user.
// Buttons: 0 left, 1 right, 2 middle, 3 the first side button.
struct MouseState
{
    int32_t m_X = 0;
    int32_t m_Y = 0; // positive downward
    int32_t m_Z = 0;
    std::array<uint8_t, kMouseButtonCount> m_Buttons{};
};

// Axes with the dead zone (25 %) and saturation (95 %) applied; y axes are positive downward. A pad with a
// controller mapping has its left stick on x and y, its right stick on rx and ry, and its left and right
// triggers on z and rz, reading 0 at rest and kAxisRange fully pressed.
struct PadState
{
    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Z = 0;
    int32_t m_RotationX = 0;
    int32_t m_RotationY = 0;
    int32_t m_RotationZ = 0;
    std::array<uint8_t, kPadButtonCount> m_Buttons{};
};

} // namespace platform::input
