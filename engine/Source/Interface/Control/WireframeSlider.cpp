/*
 * Draws a slider as a horizontal track with a square knob, plus an outline while it has focus. The
 * setters hand the change to CSlider first and then call Rebuild, which reads the resulting value
 * back through GetValue and refills both buffers. Draw therefore needs no knowledge of the value.
 */
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/Slider.h"
#include "WireframePen.h"

#include <algorithm>
#include <array>
#include <new>

namespace Corvath
{

CWireframeSlider::CWireframeSlider(CInterface* interface, const SFrameDesc* desc, const float x,
                                   const float y, const float width, const float height)
    : CSlider(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    Rebuild();
}

CWireframeSlider::~CWireframeSlider() = default;

void CWireframeSlider::SetContinuous(const bool continuous)
{
    CSlider::SetContinuous(continuous);
    Rebuild();
}

void CWireframeSlider::SetStepCount(const int32_t count)
{
    CSlider::SetStepCount(count);
    Rebuild();
}

void CWireframeSlider::SetValue(const float value)
{
    CSlider::SetValue(value);
    Rebuild();
}

void CWireframeSlider::SetStep(const uint32_t step)
{
    CSlider::SetStep(step);
    Rebuild();
}

// The value setters that Decrease and Increase call rebuild the lines already.
void CWireframeSlider::StepDown()
{
    Decrease(1);
}

void CWireframeSlider::StepUp()
{
    Increase(1);
}

void CWireframeSlider::Rebuild()
{
    const float hw = m_Width / 2.0f;
    // The knob's half side is a quarter of the shorter side of the control.
    const float k = std::min(m_Width, m_Height) / 4.0f;
    // A value from 0 to 1 maps onto -hw to hw. For width 8, height 2 and value 0.75, k is 0.5 and
    // the knob's centre is at 2, so it covers 1.5 to 2.5. At either end of the range it sticks out
    // past the track by k.
    const float knob = GetValue() * m_Width - hw;
    const auto at = [](float x, float y) { return SColourVertex{x, y, 0.0f, kWireWhite}; };
    // A line list takes its points in pairs, so the knob's corners appear twice: ten points make
    // five separate lines, the track and four sides.
    const std::array<SColourVertex, 10> lines{
        at(-hw, 0.0f),    at(hw, 0.0f),                                        // the track
        at(knob - k, -k), at(knob + k, -k), at(knob + k, -k), at(knob + k, k), // the knob
        at(knob + k, k),  at(knob - k, k),  at(knob - k, k),  at(knob - k, -k)};
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
    m_Pen->Fill(m_Lines, lines);
}

void CWireframeSlider::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Lines.Get(), kLineList, 5);
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

IFrame* CreateWireframeSlider(CInterface* interface, IFrame* parent, const float x, const float y,
                              const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CWireframeSlider(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
