#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

// An editable text field. The second and third flags and the two numbers are the owner's: the field
// stores them only.
struct SEditableTextDesc : SFrameDesc
{
    SEditableTextDesc() { m_Kind = kEditableTextCode; }

    uint8_t m_MultiLine = 1;
    uint8_t m_SecondFlag = 1;
    uint8_t m_ThirdFlag = 0;
    uint8_t m_LeaveAtEdges = 0; // up on the first line and down on the last move the focus out
    int32_t m_MaxLength = 0;    // 0: unlimited
    int32_t m_FirstNumber = 0;
    int32_t m_SecondNumber = 0;
    uint8_t m_Masked = 0; // 1: drawn as one mask glyph per character, for passwords
    StateColours m_Colours = WhiteColours<kControlStateCount>();
};

} // namespace Corvath
