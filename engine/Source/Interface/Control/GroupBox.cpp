/*
 * Builds a group box out of two child controls taken from factory slots, a caption and a content
 * container, and draws the wireframe variant's frame around them. The base class keeps the two
 * parts and the edge size by which LayoutParts places them. The wireframe variant turns the same
 * size and edge into vertex buffers in Rebuild, and Draw replays those buffers. A change of size
 * therefore has to pass through both LayoutParts and Rebuild.
 */
#include "Interface/Control/GroupBox.h"

#include "Interface/Container.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GroupBoxDesc.h"
#include "WireframePen.h"

#include <array>
#include <new>

namespace Corvath
{

CGroupBox::CGroupBox(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                     const float width, const float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kGroupBoxCode;
    m_FocusMode = FOCUS_CHILDREN;
    // dynamic_cast gives null when the slot yields no frame or one of another type, so later uses
    // of m_Title and m_Content test for null. The caption's position and the content's size given
    // here already match an edge of 1, the default of m_Edge.
    m_Title = dynamic_cast<CStaticText*>(CreateInSlot(interface, SLOT_STATIC_TEXT, this, 0.0f,
                                                      height / 2.0f - 0.5f, width - 3.0f, 1.0f, nullptr));
    m_Content = dynamic_cast<CContainer*>(
        CreateInSlot(interface, SLOT_CONTAINER, this, 0.0f, 0.0f, width - 2.0f, height - 2.0f, nullptr));
    if (desc != nullptr && desc->m_Kind == kGroupBoxCode)
    {
        m_Edge = static_cast<const SGroupBoxDesc*>(desc)->m_Edge;
        LayoutParts();
    }
}

void CGroupBox::SetText(const std::string& text)
{
    if (m_Title != nullptr)
    {
        m_Title->SetString(text);
    }
}

IFrame* CGroupBox::GetClientFrame()
{
    return m_Content != nullptr ? m_Content->GetClientFrame() : this;
}

void CGroupBox::SetEdge(float /*edge*/)
{
}

void CGroupBox::LayoutParts()
{
    if (m_Content != nullptr)
    {
        m_Content->SetSize(m_Width - 2.0f * m_Edge, m_Height - 2.0f * m_Edge);
    }
    if (m_Title != nullptr)
    {
        m_Title->SetPosition(0.0f, m_Height / 2.0f - m_Edge / 2.0f);
    }
}

CWireframeGroupBox::CWireframeGroupBox(CInterface* interface, const SFrameDesc* desc, const float x,
                                       const float y, const float width, const float height)
    : CGroupBox(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    Rebuild();
}

CWireframeGroupBox::~CWireframeGroupBox() = default;

void CWireframeGroupBox::SetSize(const float width, const float height)
{
    // The base call comes first because LayoutParts and Rebuild read the stored size.
    CGroupBox::SetSize(width, height);
    LayoutParts();
    Rebuild();
}

void CWireframeGroupBox::Grow(const float dw, const float dh)
{
    CGroupBox::Grow(dw, dh);
    LayoutParts();
    Rebuild();
}

void CWireframeGroupBox::SetEdge(const float edge)
{
    m_Edge = edge;
    Rebuild();
}

void CWireframeGroupBox::Rebuild()
{
    // a and b run along the middle of the edge band. For a 20 by 10 box with edge 2 they are 9 and
    // 4: the line starts at (-7, 4), goes round by the left, bottom and right sides and stops at
    // (7, 4).
    const float a = m_Width / 2.0f - m_Edge / 2.0f;
    const float b = m_Height / 2.0f - m_Edge / 2.0f;
    const auto at = [](float x, float y) { return SColourVertex{x, y, 0.0f, kWireWhite}; };
    const std::array<SColourVertex, 6> frameLine{at(-a + m_Edge, b), at(-a, b), at(-a, -b),
                                                 at(a, -b),          at(a, b),  at(a - m_Edge, b)};
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
    m_Pen->Fill(m_FrameLine, frameLine);
}

void CWireframeGroupBox::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    // Five is the number of segments, one less than the six points.
    CWireframePen::Draw(graphics, m_FrameLine.Get(), kLineStrip, 5);
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

IFrame* CreateWireframeGroupBox(CInterface* interface, IFrame* parent, const float x, const float y,
                                const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CWireframeGroupBox(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
