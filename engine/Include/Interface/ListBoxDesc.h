#pragma once

#include "Interface/ScrollBoxDesc.h"

namespace Corvath
{

// A list box; the scroll-box record is for the inner scroll box of a textured list box.
struct SListBoxDesc : SFrameDesc
{
    SListBoxDesc() { m_Kind = kListBoxCode; }

    STexturedScrollBoxDesc m_ScrollBox;
};

struct SListElementDesc : SLabelledDesc
{
    SListElementDesc() : SLabelledDesc(kListElementCode) {}

    // The base fields, the value, the text and the selection back to their defaults; the labels and
    // colours stay.
    void Reset();

    int32_t m_Value = 0;
    std::string m_ItemText;
    uint8_t m_Selected = 0;
    StateColours m_Colours = WhiteColours<kControlStateCount>();
};

} // namespace Corvath
