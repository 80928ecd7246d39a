#pragma once

#include "Toolbox/RandGen.h"

#include "platform/gpu/Colors.h"

#include <array>
#include <cstdint>

namespace Corvath
{

// The colour the cursors of an interface share. It starts white and drifts by a random walk, one step per
// cursor drawn: a walk picks a channel, a direction and a number of steps, and ends early at the end of the
// channel's range.
class CCursorColour
{
public:
    // The body: the colour, half transparent.
    platform::gpu::Color BodyColour() const;
    // The outline: the inverse colour, opaque.
    platform::gpu::Color OutlineColour() const;
    void Step();

private:
    RandGen m_Random;                                 // seed 0
    std::array<uint8_t, 3> m_Channels{255, 255, 255}; // red, green, blue
    uint32_t m_Channel = 0;
    bool m_Up = false;
    uint32_t m_StepsLeft = 0;
};

} // namespace Corvath
