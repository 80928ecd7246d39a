/*
 * Holds the values of a radar chart and draws them as a line web with a filled polygon on top. The
 * setters of the wireframe class store through CPolygonGraph first and then run Rebuild, which
 * turns the values and spoke ends into two vertex buffers. Draw just replays those buffers, so a
 * change of values shows once Rebuild has run. Both buffers are dimensioned by m_BufferCount,
 * which grows with the number of values and does not shrink.
 */
#include "Interface/Control/PolygonGraph.h"

#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "WireframePen.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace Corvath
{

namespace
{

constexpr int32_t kTriangleFan = 6;
constexpr size_t kWireVerticesPerValue = 10; // five lines per spoke

} // namespace

CPolygonGraph::CPolygonGraph(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                             const float width, const float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kPolygonGraphCode;
    m_FocusMode = FOCUS_NONE;
}

void CPolygonGraph::SetCount(const size_t count)
{
    if (count > 3)
    {
        m_Values.resize(count, 0.0f);
    }
}

void CPolygonGraph::SetValue(const size_t index, const float value)
{
    if (index < m_Values.size())
    {
        m_Values[index] = std::clamp(value, 0.0f, 1.0f);
    }
}

// Angles fall as the index rises, which makes the spokes run clockwise. With 4 values and radius
// 1, spoke 1 is at -90 degrees, (0, -1); with 5 values spoke 0 is at 90 degrees and spoke 1 at 18.
// An index equal to the count wraps to spoke 0.
void CPolygonGraph::GetSpokeEnd(const size_t index, float& x, float& y) const
{
    const size_t count = m_Values.size();
    const float radius = std::min(m_Width, m_Height) / 2.0f;
    const float start = count % 2 == 1 ? std::numbers::pi_v<float> / 2.0f : 0.0f;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
    const float angle = start - static_cast<float>(index % count) * step;
    x = radius * std::cos(angle);
    y = radius * std::sin(angle);
}

CWireframePolygonGraph::CWireframePolygonGraph(CInterface* interface, const SFrameDesc* desc, const float x,
                                               const float y, const float width, const float height)
    : CPolygonGraph(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    // Fills the buffers for the three starting values, so that Draw has something to show before a
    // setter is called.
    Rebuild();
}

// Defined here because the unique_ptr needs the complete CWireframePen to delete it, and the
// header only declares that class.
CWireframePolygonGraph::~CWireframePolygonGraph() = default;

void CWireframePolygonGraph::SetCount(const size_t count)
{
    CPolygonGraph::SetCount(count);
    Rebuild();
}

void CWireframePolygonGraph::SetValue(const size_t index, const float value)
{
    CPolygonGraph::SetValue(index, value);
    Rebuild();
}

void CWireframePolygonGraph::Rebuild()
{
    const size_t count = m_Values.size();
    if (count > m_BufferCount)
    {
        // Buffers made for fewer values are too short for the new vertices, so both are let go
        // before the fill below.
        m_Web = {};
        m_Polygon = {};
        m_BufferCount = count;
    }
    std::vector<SColourVertex> web;
    web.reserve(count * kWireVerticesPerValue);
    std::vector<SColourVertex> polygon;
    polygon.reserve(count + 2);
    polygon.push_back({0.0f, 0.0f, 0.0f, kWireGreen});
    const auto ring = [&web](float x0, float y0, float x1, float y1, float scale, platform::gpu::Color colour)
    {
        web.push_back({x0 * scale, y0 * scale, 0.0f, colour});
        web.push_back({x1 * scale, y1 * scale, 0.0f, colour});
    };
    // On the last pass i + 1 equals the count and wraps to spoke 0, which closes the rings.
    for (size_t i = 0; i < count; ++i)
    {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        GetSpokeEnd(i, x0, y0);
        GetSpokeEnd(i + 1, x1, y1);
        ring(x0, y0, x1, y1, 1.0f, 0xFFFFFFFF);
        ring(x0, y0, x1, y1, 0.75f, 0x40FFFFFF);
        ring(x0, y0, x1, y1, 0.5f, 0xC0FFFFFF);
        ring(x0, y0, x1, y1, 0.25f, 0x40FFFFFF);
        ring(0.0f, 0.0f, x0, y0, 1.0f, 0x80FFFFFF);
        polygon.push_back({x0 * m_Values[i], y0 * m_Values[i], 0.0f, kWireGreen});
    }
    // The fan starts at the centre, polygon[0]; repeating the first rim point closes it. Three
    // values give 5 vertices and 3 triangles.
    polygon.push_back(polygon[1]);
    // Buffers are made for the largest count so far; a smaller count fills their start.
    web.resize(m_BufferCount * kWireVerticesPerValue, web.back());
    polygon.resize(m_BufferCount + 2, polygon.back());
    m_Pen->Fill(m_Web, web);
    m_Pen->Fill(m_Polygon, polygon);
}

void CWireframePolygonGraph::Draw(IGraphics& graphics)
{
    const auto count = static_cast<int32_t>(m_Values.size());
    m_Pen->Begin(graphics);
    // The counts come from the current values, so the padding behind them is not drawn: after a
    // drop from 6 values to 4, 20 of the 30 lines in the buffer are used.
    CWireframePen::Draw(graphics, m_Web.Get(), kLineList, 5 * count);
    CWireframePen::Draw(graphics, m_Polygon.Get(), kTriangleFan, count);
}

IFrame* CreateWireframePolygonGraph(CInterface* interface, IFrame* parent, const float x, const float y,
                                    const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CWireframePolygonGraph(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
