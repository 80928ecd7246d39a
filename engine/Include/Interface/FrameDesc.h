#pragma once

#include <cstdint>

namespace Corvath
{

// What a frame is created from. Every frame takes the two flags and the anchor from it.
struct SFrameDesc
{
    uint8_t m_Enabled = 1;
    uint8_t m_Visible = 1;
    uint32_t m_Anchor = 0; // see EAnchor
};

} // namespace Corvath
