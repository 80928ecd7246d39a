/*
 * Implements a selectable row of a list box, with a value and a text to sort by and a pair of
 * labels. Input arrives through static handlers that get the row as user data: a primary click
 * toggles the selection, while a confirm press and release without loss of focus in between fires
 * the row's event. The wireframe and textured variants add drawing and refresh their geometry when
 * the size changes. The owner pointer ties the row to its list, and the destructor uses it to
 * leave that list.
 */
#include "Interface/Control/ListElement.h"

#include "EventParameters.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "WireframePen.h"

#include <algorithm>
#include <new>

namespace Corvath
{
namespace
{

CListElement& ElementOf(void* user)
{
    return *static_cast<CListElement*>(user);
}

} // namespace

CListElement::CListElement(CInterface* interface, const SListElementDesc* desc, float x, float y, float width,
                           float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kListElementCode;
    // These values are read only from a description of this kind. m_Selected is set directly, so
    // construction fires no selection event.
    if (desc != nullptr && desc->m_Kind == kListElementCode)
    {
        m_Value = desc->m_Value;
        m_ItemText = desc->m_ItemText;
        m_Selected = desc->m_Selected != 0;
    }
    m_Labels.Create(*this, desc != nullptr ? &desc->m_Label : nullptr,
                    desc != nullptr ? &desc->m_HighlightLabel : nullptr);
    AddHandler(kFrameCode, FRAME_CHILD_ADDED, OnChildAdded, this);
    AddHandler(kPointerCode, POINTER_CLICKED, OnClick, this);
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnConfirmPressed, this);
    AddHandler(kControlCode, CONTROLLER_RELEASED, OnConfirmReleased, this);
    AddHandler(kFocusCode, FOCUS_LOST, OnFocusLost, this);
}

CListElement::~CListElement()
{
    if (m_Owner != nullptr)
    {
        // Without this the list would keep a pointer to a destroyed row in m_Items.
        m_Owner->ForgetItem(this);
    }
}

void CListElement::SetSize(float width, float height)
{
    IControl::SetSize(width, height);
    // Uses the size the base has stored, so the base call must come first.
    m_Labels.SetSize(m_Width, m_Height);
}

void CListElement::Grow(float dw, float dh)
{
    IControl::Grow(dw, dh);
    m_Labels.SetSize(m_Width, m_Height);
}

void CListElement::SetText(const std::string& text)
{
    m_Labels.SetNormalText(text);
}

void CListElement::SetHighlightText(const std::string& text)
{
    m_Labels.SetHighlightText(text);
}

void CListElement::SetSelected(bool selected)
{
    m_Selected = selected;
    // The flag is stored first, so handlers that read it see the new state. The event fires even
    // if the value did not change.
    FireEvent(kListElementCode, 0);
}

CListElement* CListElement::GetPrevious() const
{
    if (m_Owner == nullptr)
    {
        return nullptr;
    }
    // The order is that of the list's items, so it changes with sorting. The result is null for
    // the first row and for a row the list does not hold.
    const auto& items = m_Owner->GetItems();
    const auto found = std::find(items.begin(), items.end(), this);
    return found != items.end() && found != items.begin() ? *(found - 1) : nullptr;
}

CListElement* CListElement::GetNext() const
{
    if (m_Owner == nullptr)
    {
        return nullptr;
    }
    const auto& items = m_Owner->GetItems();
    const auto found = std::find(items.begin(), items.end(), this);
    // The test against the end comes before found + 1, since stepping past the end is undefined.
    return found != items.end() && found + 1 != items.end() ? *(found + 1) : nullptr;
}

bool CListElement::OnChildAdded(IFrame*, SEvent, void* parameter, void*)
{
    if (auto* const child = static_cast<IFrame*>(parameter))
    {
        // Children take neither pointer hits nor focus, so both stay with the row that handles
        // them.
        child->SetHitTestable(0);
        child->SetFocusMode(FOCUS_NONE);
    }
    return false;
}

bool CListElement::OnClick(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsPrimaryButtonEvent(parameter))
    {
        return false;
    }
    CListElement& element = ElementOf(user);
    element.SetSelected(!element.m_Selected);
    return true;
}

bool CListElement::OnConfirmPressed(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsConfirmEvent(parameter))
    {
        return false;
    }
    // Arms the row: a release counts only after a press on this same row, and OnFocusLost cancels
    // it in between.
    ElementOf(user).m_Armed = true;
    return true;
}

bool CListElement::OnConfirmReleased(IFrame*, SEvent, void* parameter, void* user)
{
    CListElement& element = ElementOf(user);
    if (!IsConfirmEvent(parameter) || !element.m_Armed)
    {
        return false;
    }
    // Disarmed before the event, so handlers see the row at rest and a second release fires
    // nothing. The selection stays as it was, unlike on a click.
    element.m_Armed = false;
    element.FireEvent(kListElementCode, 0);
    return true;
}

bool CListElement::OnFocusLost(IFrame*, SEvent, void*, void* user)
{
    ElementOf(user).m_Armed = false;
    return false;
}

CWireframeListElement::CWireframeListElement(CInterface* interface, const SListElementDesc* desc, float x,
                                             float y, float width, float height)
    : CListElement(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    Rebuild();
}

CWireframeListElement::~CWireframeListElement() = default;

void CWireframeListElement::Rebuild()
{
    m_Pen->Fill(m_Fill, RectFill(m_Width, m_Height, kWireBlue));
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
}

void CWireframeListElement::SetEnabled(bool enabled)
{
    CListElement::SetEnabled(enabled);
    Rebuild();
}

void CWireframeListElement::SetSize(float width, float height)
{
    CListElement::SetSize(width, height);
    Rebuild();
}

void CWireframeListElement::Grow(float dw, float dh)
{
    CListElement::Grow(dw, dh);
    Rebuild();
}

void CWireframeListElement::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    // The fill goes first so that the outline lies over it; a row neither selected nor focused
    // draws no shape here. The counts are primitives: two triangles and four line segments.
    if (m_Selected)
    {
        CWireframePen::Draw(graphics, m_Fill.Get(), kTriangleStrip, 2);
    }
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

CTexturedListElement::CTexturedListElement(CInterface* interface, const SListElementDesc* desc, float x,
                                           float y, float width, float height)
    : CListElement(interface, desc, x, y, width, height)
{
    if (desc != nullptr)
    {
        m_Look.Describe(desc->m_Textures, desc->m_Colours);
    }
    RebuildGeometry();
}

CTexturedListElement::~CTexturedListElement() = default;

void CTexturedListElement::RebuildGeometry()
{
    m_Look.Resize(m_Width, m_Height);
}

void CTexturedListElement::SetEnabled(bool enabled)
{
    CListElement::SetEnabled(enabled);
    RebuildGeometry();
}

void CTexturedListElement::SetSize(float width, float height)
{
    CListElement::SetSize(width, height);
    RebuildGeometry();
}

void CTexturedListElement::Grow(float dw, float dh)
{
    CListElement::Grow(dw, dh);
    RebuildGeometry();
}

uint32_t CTexturedListElement::GetDrawnState() const
{
    // The selection takes no part in the look; the state comes from the enabled, armed, hovered
    // and focused flags.
    return LookState(m_Enabled, m_Armed, m_Hovered, m_Focused);
}

void CTexturedListElement::Draw(IGraphics& graphics)
{
    m_Look.Draw(graphics, GetDrawnState());
}

void CTexturedListElement::SetNormalTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_NORMAL, texture);
}

void CTexturedListElement::SetFocusTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_FOCUSED, texture);
}

void CTexturedListElement::SetHoverTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_HOVER, texture);
}

void CTexturedListElement::SetColor(uint32_t colour)
{
    m_Look.SetColor(colour);
}

IFrame* CreateWireframeListElement(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // A non-null desc must be an SListElementDesc, as the cast does not check.
    const auto* const elementDesc = static_cast<const SListElementDesc*>(desc);
    auto* const element =
        new (std::nothrow) CWireframeListElement(interface, elementDesc, x, y, width, height);
    if (element == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(element, parent);
    // Sets both labels after construction, replacing any text they took from their own
    // descriptions. A null desc gives the default font and empty text.
    element->GetLabels().SetFontAndText(desc != nullptr ? desc->m_Font : nullptr,
                                        desc != nullptr ? desc->m_Text : std::string());
    return element;
}

IFrame* CreateTexturedListElement(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const elementDesc = static_cast<const SListElementDesc*>(desc);
    auto* const element =
        new (std::nothrow) CTexturedListElement(interface, elementDesc, x, y, width, height);
    // Unlike the wireframe factory, this one does not pass the font and text of desc on to the
    // labels.
    PlaceInClientFrame(element, parent);
    return element;
}

} // namespace Corvath
