/*
 * Builds and draws the arrow buttons and thumbs of a scroll bar, each in a wireframe and a
 * textured variant, and supplies the functions that create them. Geometry is filled in the
 * constructors and again by the setters overridden here, so Draw just submits stored buffers. The
 * textured variants work out a state on each draw from their own flags and the owning bar's
 * highlight. Their creators set that owner after construction, so a null owner counts as not
 * highlighted.
 */
#include "Graphics/Graphics.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Control/TexturedPen.h"
#include "WireframePen.h"

#include <array>
#include <new>
#include <utility>

namespace Corvath
{
namespace
{

// The arrow triangle of a button w x h pointing that way: apex, then the two base corners.
std::array<SColourVertex, 3> ArrowOf(int32_t direction, float width, float height)
{
    // Quarter extents around the origin make the triangle half as wide and half as high as the
    // button. With y upward, direction 1 on a 4 x 4 button gives an apex at (0, -1) and base
    // corners at (-1, 1) and (1, 1). A number other than 1, 2 or 3 gives the upward arrow.
    const float qw = width / 4.0f;
    const float qh = height / 4.0f;
    switch (direction)
    {
    case 1:
        return {{{0.0f, -qh}, {-qw, qh}, {qw, qh}}};
    case 2:
        return {{{-qw, 0.0f}, {qw, -qh}, {qw, qh}}};
    case 3:
        return {{{qw, 0.0f}, {-qw, -qh}, {-qw, qh}}};
    default:
        return {{{0.0f, qh}, {-qw, -qh}, {qw, -qh}}};
    }
}

CScrollbar* OwnerOf(IFrame* parent)
{
    // The type code is compared before the static_cast because the parent may be another kind of
    // frame; one that is not a scroll bar yields null.
    return parent != nullptr && parent->GetType() == kScrollbarCode ? static_cast<CScrollbar*>(parent)
                                                                    : nullptr;
}

bool OwnerHighlighted(const CScrollbar* owner)
{
    return owner != nullptr && owner->IsHighlighted();
}

} // namespace

CScrollbarButton::CScrollbarButton(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                   float width, float height)
    : CButton(interface, desc, x, y, width, height, SNoLabels{})
{
    m_Type = kScrollbarButtonCode;
    m_FocusMode = FOCUS_NONE;
}

void CScrollbarButton::SetDirection(int32_t direction)
{
    m_Direction = direction;
}

CWireframeScrollbarButton::CWireframeScrollbarButton(CInterface* interface, const SFrameDesc* desc, float x,
                                                     float y, float width, float height)
    : CScrollbarButton(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    // m_Direction is still 0 here, so the first buffer holds an upward arrow until SetDirection
    // refills it.
    Rebuild();
}

CWireframeScrollbarButton::~CWireframeScrollbarButton() = default;

void CWireframeScrollbarButton::Rebuild()
{
    const std::array<SColourVertex, 5> outline = RectOutline(m_Width, m_Height, kWireWhite);
    const std::array<SColourVertex, 3> arrow = ArrowOf(m_Direction, m_Width, m_Height);
    // A line list takes two vertices for each segment: four outline edges and three arrow edges
    // make 7 x 2 = 14. The outline fills slots 0 to 7 and the arrow 8 to 13.
    std::array<SColourVertex, 14> lines{};
    for (size_t edge = 0; edge < 4; ++edge)
    {
        lines[2 * edge] = outline[edge];
        lines[2 * edge + 1] = outline[edge + 1];
    }
    for (size_t edge = 0; edge < 3; ++edge)
    {
        lines[8 + 2 * edge] = arrow[edge];
        // The remainder closes the triangle: edge 2 joins corner 2 back to corner 0.
        lines[8 + 2 * edge + 1] = arrow[(edge + 1) % 3];
    }
    m_Pen->Fill(m_Lines, lines);
}

void CWireframeScrollbarButton::SetDirection(int32_t direction)
{
    CScrollbarButton::SetDirection(direction);
    Rebuild();
}

void CWireframeScrollbarButton::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    // The count is in segments, not vertices: 14 / 2 = 7. It must change together with the array
    // in Rebuild.
    CWireframePen::Draw(graphics, m_Lines.Get(), kLineList, 7);
}

CTexturedScrollbarButton::CTexturedScrollbarButton(CInterface* interface,
                                                   const STexturedScrollbarButtonDesc* desc, float x, float y,
                                                   float width, float height)
    : CScrollbarButton(interface, desc, x, y, width, height)
{
    if (desc != nullptr)
    {
        m_Look.Describe(desc->m_Textures, desc->m_Colours);
    }
    RebuildGeometry();
}

CTexturedScrollbarButton::~CTexturedScrollbarButton() = default;

void CTexturedScrollbarButton::RebuildGeometry()
{
    m_Look.Resize(m_Width, m_Height);
}

void CTexturedScrollbarButton::SetDirection(int32_t direction)
{
    CScrollbarButton::SetDirection(direction);
    RebuildGeometry();
}

uint32_t CTexturedScrollbarButton::GetDrawnState() const
{
    return LookState(m_Enabled, m_Pressed, m_Hovered, OwnerHighlighted(m_Owner) || m_Focused);
}

void CTexturedScrollbarButton::Draw(IGraphics& graphics)
{
    m_Look.Draw(graphics, GetDrawnState());
}

void CTexturedScrollbarButton::SetColor(uint32_t colour)
{
    m_Look.SetColor(colour);
}

CScrollbarThumb::CScrollbarThumb(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                                 float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kScrollbarThumbCode;
    m_FocusMode = FOCUS_NONE;
}

CWireframeScrollbarThumb::CWireframeScrollbarThumb(CInterface* interface, const SFrameDesc* desc, float x,
                                                   float y, float width, float height)
    : CScrollbarThumb(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    Rebuild();
}

CWireframeScrollbarThumb::~CWireframeScrollbarThumb() = default;

void CWireframeScrollbarThumb::Rebuild()
{
    m_Pen->Fill(m_Fill, RectFill(m_Width, m_Height, kWireWhite));
}

void CWireframeScrollbarThumb::SetSize(float width, float height)
{
    // The base call comes first because Rebuild reads m_Width and m_Height; without the refill the
    // old rectangle would still be drawn.
    CScrollbarThumb::SetSize(width, height);
    Rebuild();
}

void CWireframeScrollbarThumb::Grow(float dw, float dh)
{
    CScrollbarThumb::Grow(dw, dh);
    Rebuild();
}

void CWireframeScrollbarThumb::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Fill.Get(), kTriangleStrip, 2);
}

CTexturedScrollbarThumb::CTexturedScrollbarThumb(CInterface* interface,
                                                 const STexturedScrollbarThumbDesc* desc, float x, float y,
                                                 float width, float height)
    : CScrollbarThumb(interface, desc, x, y, width, height), m_Pen(std::make_unique<CTexturedPen>())
{
    // White stays in place for a thumb without a description, whose textures are then all null.
    m_Colours.fill(kDescWhite);
    if (desc != nullptr)
    {
        for (size_t index = 0; index < 5; ++index)
        {
            m_Textures[index] = CountedPtr<ITexture>::Share(desc->m_Textures[index]);
        }
        // Cap textures follow the five body states in slots 5 to 14, so the description may hold
        // at most ten: the first five for the bottom cap, the next five for the top.
        for (size_t index = 0; index < desc->m_CapTextures.size(); ++index)
        {
            m_Textures[5 + index] = CountedPtr<ITexture>::Share(desc->m_CapTextures[index]);
        }
        m_Colours = desc->m_Colours;
    }
    RebuildGeometry();
}

CTexturedScrollbarThumb::~CTexturedScrollbarThumb() = default;

void CTexturedScrollbarThumb::RebuildGeometry()
{
    // The caps are centred on the thumb's ends, so each covers half a unit of its height and the
    // body takes the rest. At height 4 the body is 3 long, from -1.5 to 1.5, and meets caps
    // centred at -2 and 2. The thumb must be taller than one unit for the body's height to be
    // positive.
    CTexturedPen::FillQuad(m_Body, m_Width, m_Height - 1.0f);
    CTexturedPen::FillQuad(m_Cap, m_Width, 1.0f);
}

void CTexturedScrollbarThumb::SetSize(float width, float height)
{
    CScrollbarThumb::SetSize(width, height);
    RebuildGeometry();
}

void CTexturedScrollbarThumb::Grow(float dw, float dh)
{
    CScrollbarThumb::Grow(dw, dh);
    RebuildGeometry();
}

uint32_t CTexturedScrollbarThumb::GetDrawnState() const
{
    // The thumb passes false for pressed, so being held down does not by itself alter its look.
    return LookState(m_Enabled, false, m_Hovered, OwnerHighlighted(m_Owner) || m_Focused);
}

void CTexturedScrollbarThumb::Draw(IGraphics& graphics)
{
    const uint32_t state = GetDrawnState();
    m_Pen->Draw(graphics, m_Body.Get(), m_Textures[state].Get(), m_Colours[state]);
    const float halfHeight = m_Height / 2.0f;
    // The first number is the slot where a cap's five states begin: state 2 uses slot 7 for the
    // bottom and 12 for the top, beside body slot 2. The matrix is pushed and popped for each cap;
    // otherwise the second offset would add to the first and put the top cap at the centre.
    for (const auto& [first, offset] : {std::pair{5u, -halfHeight}, std::pair{10u, halfHeight}})
    {
        graphics.PushWorldMatrix();
        graphics.TranslateWorldMatrix(0.0f, offset, 0.0f);
        m_Pen->Draw(graphics, m_Cap.Get(), m_Textures[first + state].Get(), m_Colours[first + state]);
        graphics.PopWorldMatrix();
    }
}

void CTexturedScrollbarThumb::SetColor(uint32_t colour)
{
    m_Colours.fill(colour);
}

IFrame* CreateWireframeScrollbarButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                       float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const button = new (std::nothrow) CWireframeScrollbarButton(interface, desc, x, y, width, height);
    if (button == nullptr)
    {
        return nullptr;
    }
    if (parent != nullptr)
    {
        parent->AddChild(button);
    }
    // The kind is checked before the cast because desc arrives as the base type; another
    // description leaves the arrow pointing up.
    if (desc != nullptr && desc->m_Kind == kScrollbarButtonCode)
    {
        button->SetDirection(static_cast<const STexturedScrollbarButtonDesc*>(desc)->m_Direction);
    }
    return button;
}

IFrame* CreateTexturedScrollbarButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                      float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const buttonDesc = static_cast<const STexturedScrollbarButtonDesc*>(desc);
    auto* const button =
        new (std::nothrow) CTexturedScrollbarButton(interface, buttonDesc, x, y, width, height);
    if (button == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(button, parent);
    button->SetOwner(OwnerOf(parent));
    return button;
}

IFrame* CreateWireframeScrollbarThumb(CInterface* interface, IFrame* parent, float x, float y, float width,
                                      float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const thumb = new (std::nothrow) CWireframeScrollbarThumb(interface, desc, x, y, width, height);
    if (thumb != nullptr && parent != nullptr)
    {
        parent->AddChild(thumb);
    }
    return thumb;
}

IFrame* CreateTexturedScrollbarThumb(CInterface* interface, IFrame* parent, float x, float y, float width,
                                     float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const thumbDesc = static_cast<const STexturedScrollbarThumbDesc*>(desc);
    auto* const thumb = new (std::nothrow) CTexturedScrollbarThumb(interface, thumbDesc, x, y, width, height);
    if (thumb == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(thumb, parent);
    // The owner is looked up from the parent argument. It is null under a frame that is not a
    // scroll bar, and then the bar's highlight plays no part in the drawn state.
    thumb->SetOwner(OwnerOf(parent));
    return thumb;
}

} // namespace Corvath
