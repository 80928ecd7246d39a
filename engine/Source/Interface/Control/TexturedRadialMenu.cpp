/*
 * Draws a radial menu and its nodes as textured quads and places each node's captions beside,
 * above or below it. The quads are sized from m_Width and m_Height, so the overrides that change
 * the size run the base class first and then refill the buffer. Textures are held as counted
 * references and, for a node, picked by state when it is drawn. A node carries two captions, one
 * for the normal and one for the hover look, and Rebuild keeps both at the same place and size.
 */
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/FrameDesc.h"

#include <new>

namespace Corvath
{

namespace
{

// Values for SetAlignX. A caption is aligned towards its node, so one that stands to the left of
// the node is right-aligned.
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignRight = 2;

} // namespace

CTexturedRadialMenu::CTexturedRadialMenu(CInterface* interface)
    : CRadialMenu(interface, nullptr), m_Pen(std::make_unique<CTexturedPen>())
{
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height);
}

CTexturedRadialMenu::~CTexturedRadialMenu() = default;

void CTexturedRadialMenu::SetRadius(const float radius, const bool resizeNodes)
{
    // The base class must run first, since the quad is filled from the width and height it leaves
    // behind.
    CRadialMenu::SetRadius(radius, resizeNodes);
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height);
}

void CTexturedRadialMenu::SetTexture(ITexture* texture)
{
    m_Texture = CountedPtr<ITexture>::Share(texture);
}

void CTexturedRadialMenu::Draw(IGraphics& graphics)
{
    if (GetOpenSubmenu() == nullptr)
    {
        m_Pen->Draw(graphics, m_Quad.Get(), m_Texture.Get(), kDescWhite);
    }
}

CTexturedRadialMenuNode::CTexturedRadialMenuNode(CInterface* interface, const SFrameDesc* desc)
    : CRadialMenuNode(interface, desc), m_Pen(std::make_unique<CTexturedPen>())
{
    // Both looks are created with no size and get their width, height and place from the Rebuild
    // at the end of the constructor. The slot may yield something other than a CStaticText, so the
    // cast is checked here and again in Rebuild.
    for (IFrame** const look : {&m_NormalLook, &m_HoverLook})
    {
        *look = CreateInSlot(interface, SLOT_STATIC_TEXT, this, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
        if (auto* const caption = dynamic_cast<CStaticText*>(*look))
        {
            caption->SetHeightLimited(false);
            if (desc != nullptr)
            {
                caption->SetString(desc->m_Text);
            }
        }
    }
    // Both captions carry the same text at the same place, so the hover one starts hidden.
    if (m_HoverLook != nullptr)
    {
        m_HoverLook->SetVisible(false);
    }
    Rebuild();
}

CTexturedRadialMenuNode::~CTexturedRadialMenuNode() = default;

void CTexturedRadialMenuNode::SetIndex(const uint32_t slot)
{
    CRadialMenuNode::SetIndex(slot);
    Rebuild();
}

void CTexturedRadialMenuNode::SetCaptionWidth(const float factor)
{
    CRadialMenuNode::SetCaptionWidth(factor);
    Rebuild();
}

void CTexturedRadialMenuNode::SetSize(const float width, const float height)
{
    CRadialMenuNode::SetSize(width, height);
    Rebuild();
}

void CTexturedRadialMenuNode::Grow(const float dw, const float dh)
{
    CRadialMenuNode::Grow(dw, dh);
    Rebuild();
}

// Works from the current index, size and caption width, so it has to run again after a change to
// one of them. With a node 40 wide, index 4 gives x = -20 with an east anchor, which puts the
// caption to the left of the node; index 0 gives x = 20 with a west anchor.
void CTexturedRadialMenuNode::Rebuild()
{
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height);
    // The caption lies outside the circle: beside the node on the east and west, above or below it on the
    // north and south.
    uint32_t anchor = ANCHOR_WEST;
    int32_t alignment = kAlignLeft;
    float x = m_Width / 2.0f;
    float y = 0.0f;
    switch (GetIndex())
    {
    case 2:
        anchor = ANCHOR_SOUTH;
        alignment = kAlignCentre;
        x = 0.0f;
        y = m_Height / 2.0f;
        break;
    case 3:
    case 4:
    case 5:
        anchor = ANCHOR_EAST;
        alignment = kAlignRight;
        x = -m_Width / 2.0f;
        break;
    case 6:
        anchor = ANCHOR_NORTH;
        alignment = kAlignCentre;
        x = 0.0f;
        y = -m_Height / 2.0f;
        break;
    default:
        break;
    }
    const auto* const radialParent = dynamic_cast<const CRadialMenu*>(m_Parent);
    // The factor is a share of the menu's width: 0.5 in a menu 200 wide gives 100. Without a
    // radial menu as parent the node's own width is used instead.
    const float width = m_CaptionWidth * (radialParent != nullptr ? radialParent->GetWidth() : m_Width);
    for (IFrame* const look : {m_NormalLook, m_HoverLook})
    {
        auto* const caption = dynamic_cast<CStaticText*>(look);
        if (caption == nullptr)
        {
            continue;
        }
        caption->SetAnchor(anchor);
        caption->SetAlignX(alignment);
        // The new width goes in first with the old height, so that the text height is read with
        // that width in place; the second call then applies the measured height.
        caption->SetSize(width, caption->GetHeight());
        caption->SetSize(width, caption->GetTextHeight());
        caption->SetPosition(x, y);
    }
}

void CTexturedRadialMenuNode::SetNormalTexture(ITexture* texture)
{
    m_Textures[STATE_NORMAL] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedRadialMenuNode::SetFocusTexture(ITexture* texture)
{
    m_Textures[STATE_FOCUSED] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedRadialMenuNode::SetDisabledTexture(ITexture* texture)
{
    m_Textures[STATE_DISABLED] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedRadialMenuNode::SetHoverTexture(ITexture* texture)
{
    m_Textures[STATE_HOVER] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedRadialMenuNode::Draw(IGraphics& graphics)
{
    // The state is worked out at each draw, so a change of hover, press or focus needs no Rebuild.
    const uint32_t state = LookState(m_Enabled, IsPressed(), m_Hovered, m_Focused);
    m_Pen->Draw(graphics, m_Quad.Get(), m_Textures[state].Get(), kDescWhite);
}

// The parent and the placement are not used, so the caller receives a menu this function has not
// attached. The result is null without an interface or when memory for the object runs out.
IFrame* CreateTexturedRadialMenu(CInterface* interface, IFrame* /*parent*/, float /*x*/, float /*y*/,
                                 float /*width*/, float /*height*/, const SFrameDesc* /*desc*/)
{
    return interface != nullptr ? new (std::nothrow) CTexturedRadialMenu(interface) : nullptr;
}

IFrame* CreateTexturedRadialMenuNode(CInterface* interface, IFrame* /*parent*/, float /*x*/, float /*y*/,
                                     float /*width*/, float /*height*/, const SFrameDesc* desc)
{
    return interface != nullptr ? new (std::nothrow) CTexturedRadialMenuNode(interface, desc) : nullptr;
}

} // namespace Corvath
