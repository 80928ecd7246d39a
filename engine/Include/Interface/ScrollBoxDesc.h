#pragma once

#include "Interface/ScrollbarDesc.h"

namespace Corvath
{

struct SScrollBoxDesc : SFrameDesc
{
    SScrollBoxDesc() { m_Kind = kScrollBoxCode; }

    float m_LeftMargin = 0.0f;
    float m_TopMargin = 0.0f;
    float m_RightMargin = 0.0f;
    float m_BottomMargin = 0.0f;
    float m_ExtentLeft = 0.0f;
    float m_ExtentBottom = 0.0f;
    float m_ExtentRight = 0.0f;
    float m_ExtentTop = 0.0f;
    int32_t m_RightBarMode = 0;
    int32_t m_BottomBarMode = 0;
    uint8_t m_AlwaysScroll = 0;
};

// A textured scroll box; its one scroll-bar record serves both bars.
struct STexturedScrollBoxDesc : SScrollBoxDesc
{
    STexturedScrollbarDesc m_Scrollbar;
};

} // namespace Corvath
