#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"
#include "Interface/TitleBarDesc.h"

namespace Corvath
{

// How far a tray stands out beyond its parent's edge.
enum ETrayState : int32_t
{
    TRAY_RETRACTED = 0,
    TRAY_CLOSED = 1, // a one-unit lip shows
    TRAY_OPEN = 2,
};

struct STrayDesc : SFrameDesc
{
    STrayDesc() { m_Kind = kTrayCode; }

    int32_t m_Side = SIDE_LEFT; // see ETitleBarSide
    uint8_t m_Draggable = 1;
    int32_t m_State = TRAY_RETRACTED;
};

} // namespace Corvath
