/*
 * Keeps a progress value between 0 and 1 and draws it as a filled rectangle inside an outline. The
 * wireframe class runs Rebuild after each change of value, size or setting, so its two vertex
 * buffers are ready when Draw replays them. The base class stores the value alone and ignores the
 * other settings.
 */
#include "Interface/Control/ProgressBar.h"

#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "WireframePen.h"

#include <algorithm>
#include <new>

namespace Corvath
{

CProgressBar::CProgressBar(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                           const float width, const float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kProgressBarCode;
    m_FocusMode = FOCUS_NONE;
}

// Out-of-range values are clamped, so 1.5 becomes 1 and the fill cannot reach past the outline.
void CProgressBar::SetValue(const float value)
{
    m_Value = std::clamp(value, 0.0f, 1.0f);
}

void CProgressBar::SetEdge(float /*edge*/)
{
}

void CProgressBar::SetFillFromStart(bool /*fromStart*/)
{
}

void CProgressBar::SetAlongX(bool /*alongX*/)
{
}

CWireframeProgressBar::CWireframeProgressBar(CInterface* interface, const SFrameDesc* desc, const float x,
                                             const float y, const float width, const float height)
    : CProgressBar(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    // Makes both buffers for the starting state, so Draw can run before any setter.
    Rebuild();
}

CWireframeProgressBar::~CWireframeProgressBar() = default;

void CWireframeProgressBar::SetValue(const float value)
{
    // The base goes first because Rebuild reads the clamped m_Value.
    CProgressBar::SetValue(value);
    Rebuild();
}

void CWireframeProgressBar::SetEdge(const float edge)
{
    m_Edge = edge;
    Rebuild();
}

void CWireframeProgressBar::SetFillFromStart(const bool fromStart)
{
    m_FillFromStart = fromStart;
    Rebuild();
}

void CWireframeProgressBar::SetAlongX(const bool alongX)
{
    m_AlongX = alongX;
    Rebuild();
}

void CWireframeProgressBar::SetSize(const float width, const float height)
{
    // Rebuild works from m_Width and m_Height, so the base has to store the new size before it
    // runs.
    CProgressBar::SetSize(width, height);
    Rebuild();
}

void CWireframeProgressBar::Grow(const float dw, const float dh)
{
    CProgressBar::Grow(dw, dh);
    Rebuild();
}

void CWireframeProgressBar::Rebuild()
{
    const float hw = m_Width / 2.0f;
    const float hh = m_Height / 2.0f;
    // Coordinates are centred on the bar: at width 4 and value 0.25 the fill runs from -2 to -1.
    // At value 0 both ends meet and the fill has no area.
    const float end = m_Value * m_Width - hw;
    // Corners go left, right, left, right, the order in which a triangle strip covers the
    // rectangle with two triangles.
    const std::array<SColourVertex, 4> fill{{{-hw, hh, 0.0f, kWireGreen},
                                             {end, hh, 0.0f, kWireGreen},
                                             {-hw, -hh, 0.0f, kWireGreen},
                                             {end, -hh, 0.0f, kWireGreen}}};
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
    m_Pen->Fill(m_Fill, fill);
}

void CWireframeProgressBar::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    CWireframePen::Draw(graphics, m_Fill.Get(), kTriangleStrip, 2);
}

IFrame* CreateWireframeProgressBar(CInterface* interface, IFrame* parent, const float x, const float y,
                                   const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The nothrow new yields null on a failed allocation, and that null is what PlaceInClientFrame
    // then receives.
    return PlaceInClientFrame(new (std::nothrow) CWireframeProgressBar(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
