#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

// The description of a control that shows its caption through a normal and a highlighted label.
struct SLabelledDesc : SFrameDesc
{
    explicit SLabelledDesc(uint32_t kind) { m_Kind = kind; }

    // Both labels back to the defaults of a fresh SFrameDesc.
    void ResetLabels();

    SFrameDesc m_Label;
    SFrameDesc m_HighlightLabel;
};

struct SButtonDesc : SLabelledDesc
{
    SButtonDesc() : SLabelledDesc(kButtonCode) {}
};

struct STexturedButtonDesc : SButtonDesc
{
    StateColours m_Colours = WhiteColours<kControlStateCount>();
};

struct SCheckBoxDesc : SLabelledDesc
{
    SCheckBoxDesc() : SLabelledDesc(kCheckBoxCode) {}
};

struct SRadioButtonDesc : SLabelledDesc
{
    SRadioButtonDesc() : SLabelledDesc(kRadioButtonCode) {}
};

// The order of a mark's textures.
enum EMarkState : uint32_t
{
    MARK_UNCHECKED = 0,
    MARK_CHECKED = 1,
    MARK_INDETERMINATE = 2,
};
constexpr size_t kMarkStateCount = 3;

// A check box or radio button record with the textures of its mark and, after the five state colours,
// one colour per mark state.
template <typename Plain> struct STexturedMarkDesc : Plain
{
    std::array<ITexture*, kMarkStateCount> m_MarkTextures{};
    std::array<uint32_t, kControlStateCount + kMarkStateCount> m_Colours =
        WhiteColours<kControlStateCount + kMarkStateCount>();
};

using STexturedCheckBoxDesc = STexturedMarkDesc<SCheckBoxDesc>;
using STexturedRadioButtonDesc = STexturedMarkDesc<SRadioButtonDesc>;

} // namespace Corvath
