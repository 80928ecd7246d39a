#pragma once

#include "Interface/LabelledDesc.h"

namespace Corvath
{

struct SScrollbarDesc : SFrameDesc
{
    SScrollbarDesc() { m_Kind = kScrollbarCode; }

    uint8_t m_Vertical = 1;
};

// An arrow button of a textured scroll bar. The bar's layout sets the direction of every arrow.
struct STexturedScrollbarButtonDesc : SButtonDesc
{
    STexturedScrollbarButtonDesc() { m_Kind = kScrollbarButtonCode; }

    // The base fields and both labels back to their defaults.
    void Reset();

    int32_t m_Direction = 0;
    StateColours m_Colours = WhiteColours<kControlStateCount>();
};

// The thumb of a textured scroll bar: the base textures are the body's, then the bottom cap's and the top
// cap's five each; the colours in the same order. Its kind tag stays 0.
struct STexturedScrollbarThumbDesc : SFrameDesc
{
    std::array<ITexture*, 2 * kControlStateCount> m_CapTextures{};
    std::array<uint32_t, 3 * kControlStateCount> m_Colours = WhiteColours<3 * kControlStateCount>();
};

struct STexturedScrollbarDesc : SScrollbarDesc
{
    // Both buttons (base and labels) and the thumb's base fields back to their defaults.
    void ResetParts();
    // The parts, then this record's own base fields.
    void Reset();

    STexturedScrollbarButtonDesc m_ForwardButton;
    STexturedScrollbarButtonDesc m_BackButton;
    STexturedScrollbarThumbDesc m_Thumb;
};

} // namespace Corvath
