#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

// A slider: the base textures are the track's. The slider reads only the textures and colours; the flag,
// the float and the two integers are the owner's.
struct SSliderDesc : SFrameDesc
{
    SSliderDesc() { m_Kind = kSliderCode; }

    uint8_t m_Flag = 1;
    float m_OwnerFloat = 0.0f;
    int32_t m_FirstNumber = 0;
    int32_t m_SecondNumber = 0;
    StateTextures m_KnobTextures{};
    // The track's five state colours, then the knob's.
    std::array<uint32_t, 2 * kControlStateCount> m_Colours = WhiteColours<2 * kControlStateCount>();
};

} // namespace Corvath
