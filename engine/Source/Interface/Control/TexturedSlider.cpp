/*
 * Draws a slider as two textured quads, a track and a square knob. The quads hold only sizes; the
 * knob's place is derived from the value at each draw and applied through the world matrix.
 * Textures and colours share one layout: the track's states come first, and the knob's follow from
 * kControlStateCount on. The setters for value and steps pass through the base class before the
 * geometry is rebuilt.
 */
#include "Graphics/Graphics.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/ControlCodes.h"
#include "Interface/SliderDesc.h"

#include <algorithm>
#include <new>

namespace Corvath
{

CTexturedSlider::CTexturedSlider(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                                 const float width, const float height)
    : CSlider(interface, desc, x, y, width, height), m_Pen(std::make_unique<CTexturedPen>())
{
    // White is the default for a slider whose description is absent or of another kind.
    m_Colours.fill(0xFFFFFFFF);
    // The kind has to be checked before the cast, because desc may describe another control and
    // would then lack the slider's fields.
    if (desc != nullptr && desc->m_Kind == kSliderCode)
    {
        const auto* const sliderDesc = static_cast<const SSliderDesc*>(desc);
        for (size_t i = 0; i < kControlStateCount; ++i)
        {
            m_Textures[i] = CountedPtr<ITexture>::Share(sliderDesc->m_Textures[i]);
            m_Textures[kControlStateCount + i] = CountedPtr<ITexture>::Share(sliderDesc->m_KnobTextures[i]);
        }
        m_Colours = sliderDesc->m_Colours;
    }
    RebuildGeometry();
}

CTexturedSlider::~CTexturedSlider() = default;

void CTexturedSlider::SetContinuous(const bool continuous)
{
    CSlider::SetContinuous(continuous);
    RebuildGeometry();
}

void CTexturedSlider::SetStepCount(const int32_t count)
{
    CSlider::SetStepCount(count);
    RebuildGeometry();
}

void CTexturedSlider::SetValue(const float value)
{
    CSlider::SetValue(value);
    RebuildGeometry();
}

void CTexturedSlider::SetStep(const uint32_t step)
{
    CSlider::SetStep(step);
    RebuildGeometry();
}

// Overwrites the colours of all states, for the track and the knob alike, including those taken
// from the description.
void CTexturedSlider::SetColor(const uint32_t colour)
{
    m_Colours.fill(colour);
}

// The value setters that Decrease and Increase call rebuild the geometry already.
void CTexturedSlider::StepDown()
{
    Decrease(1);
}

void CTexturedSlider::StepUp()
{
    Increase(1);
}

// The knob's side is half the slider's smaller side, and its centre travels the width less one
// knob, so it stays within the track for values from 0 to 1. At 200 by 20 the knob is 10 wide:
// value 0 gives -95, 0.5 gives 0 and 1 gives 95.
float CTexturedSlider::GetKnobX() const
{
    const float knob = std::min(m_Width, m_Height) / 2.0f;
    return GetValue() * (m_Width - knob) - m_Width / 2.0f + knob / 2.0f;
}

void CTexturedSlider::RebuildGeometry()
{
    const float knob = std::min(m_Width, m_Height) / 2.0f;
    CTexturedPen::FillQuad(m_Track, m_Width, m_Height);
    CTexturedPen::FillQuad(m_Knob, knob, knob);
}

void CTexturedSlider::Draw(IGraphics& graphics)
{
    const uint32_t track = LookState(m_Enabled, false, m_Hovered, m_Focused);
    m_Pen->Draw(graphics, m_Track.Get(), m_Textures[track].Get(), m_Colours[track]);
    // The knob looks focused before hovered and normal when disabled.
    uint32_t knob = STATE_NORMAL;
    if (m_Enabled && m_Focused)
    {
        knob = STATE_FOCUSED;
    }
    else if (m_Enabled && m_Hovered)
    {
        knob = STATE_HOVER;
    }
    // The shift to the knob's place is enclosed in push and pop, so that it does not carry over to
    // whatever is drawn next.
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(GetKnobX(), 0.0f, 0.0f);
    m_Pen->Draw(graphics, m_Knob.Get(), m_Textures[kControlStateCount + knob].Get(),
                m_Colours[kControlStateCount + knob]);
    graphics.PopWorldMatrix();
}

IFrame* CreateTexturedSlider(CInterface* interface, IFrame* parent, const float x, const float y,
                             const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedSlider(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
