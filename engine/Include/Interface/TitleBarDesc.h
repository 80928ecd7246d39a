#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

// The edge of its parent a title bar lies on.
enum ETitleBarSide : int32_t
{
    SIDE_TOP = 1,
    SIDE_BOTTOM = 2,
    SIDE_LEFT = 3,
    SIDE_RIGHT = 4,
};

struct STitleBarDesc : SFrameDesc
{
    STitleBarDesc() { m_Kind = kTitleBarCode; }

    int32_t m_Side = SIDE_TOP;
};

struct STexturedTitleBarDesc : STitleBarDesc
{
    StateColours m_Colours = WhiteColours<kControlStateCount>();
};

} // namespace Corvath
