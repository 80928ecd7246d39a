/*
 * Shows a content container through a window that two scrollbars move over a larger area, the
 * extents. The derived constructors create the bars and pass them to AttachParts, which adds the
 * container and the handlers. Changes to margins, extents or bar modes go through Layout, which
 * decides which bars show, gives them their page and total, and calls Reposition. Wheel, drag,
 * controller and focus input change a bar's position; the bar's event then leads back to
 * Reposition, which shifts the children. Frame coordinates have their origin in the centre, with y
 * pointing up.
 */
#include "Interface/Control/ScrollBox.h"

#include "Interface/Container.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <new>

namespace Corvath
{
namespace
{

// user is the box's own this pointer, as passed to AddHandler, so the box must outlive those
// registrations.
CScrollBox& BoxOf(void* user)
{
    return *static_cast<CScrollBox*>(user);
}

// Turns a missing frame or one of another type into null, so the rest of the box needs just a null
// test before using a bar.
CScrollbar* AsBar(IFrame* frame)
{
    return frame != nullptr && frame->GetType() == kScrollbarCode ? static_cast<CScrollbar*>(frame) : nullptr;
}

bool IsShown(const CScrollbar* bar)
{
    return bar != nullptr && bar->IsVisible();
}

float PositionOf(const CScrollbar* bar)
{
    return bar != nullptr ? bar->GetPosition() : 0.0f;
}

// Shows or hides a bar for content of that length in a view of that length; true when it changed.
bool UpdateBarVisibility(CScrollbar* bar, float view, float content, int32_t mode)
{
    if (bar == nullptr)
    {
        return false;
    }
    // Content that fits exactly needs no bar: a view of 10 over content of 10 hides it, content of
    // 10.5 shows it. kBarAlwaysShown overrides the fit and kBarAlwaysHidden overrides both.
    const bool hide =
        (view >= content && mode != CScrollBox::kBarAlwaysShown) || mode == CScrollBox::kBarAlwaysHidden;
    // The bar is already in the wanted state. Returning false here lets Layout skip moving the
    // parts.
    if (hide == !bar->IsVisible())
    {
        return false;
    }
    bar->SetVisible(!hide);
    return true;
}

void Place(IFrame* frame, float x, float y, float width, float height)
{
    if (frame != nullptr)
    {
        frame->SetPosition(x, y);
        frame->SetSize(width, height);
    }
}

void ScrollBarBy(CScrollbar* bar, float delta)
{
    if (bar != nullptr)
    {
        bar->ScrollBy(delta);
    }
}

// The largest position the bar can reach. The bar must not be null, so callers test that first.
// With a total of 8 and a page of 10 this is -2, so position 0 already counts as being at the end.
float RangeOf(const CScrollbar* bar)
{
    return bar->GetTotal() - bar->GetPageSize();
}

} // namespace

CScrollBox::CScrollBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                       float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kScrollBoxCode;
    m_FocusMode = FOCUS_CHILDREN;
    // Only a description of the box's own kind has the fields read below. With null or another
    // kind the members keep their defaults.
    if (desc != nullptr && desc->m_Kind == kScrollBoxCode)
    {
        const auto& box = *static_cast<const SScrollBoxDesc*>(desc);
        m_LeftMargin = box.m_LeftMargin;
        m_TopMargin = box.m_TopMargin;
        m_RightMargin = box.m_RightMargin;
        m_BottomMargin = box.m_BottomMargin;
        // The rectangle is filled in the order left, bottom, right, top, which differs from the
        // left, top, right, bottom order of SetMargins.
        m_Extents = {box.m_ExtentLeft, box.m_ExtentBottom, box.m_ExtentRight, box.m_ExtentTop};
        m_RightBarMode = box.m_RightBarMode;
        m_BottomBarMode = box.m_BottomBarMode;
        m_AlwaysScroll = box.m_AlwaysScroll != 0;
    }
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnControllerPress, this);
    AddHandler(kControlCode, CONTROLLER_TRIGGERED, OnControllerTrigger, this);
}

CScrollBox::~CScrollBox() = default;

// Called once by each derived constructor, after it has made the bars. Either bar may be null, and
// the box then works without scrolling along that axis. No layout is run here, so the parts must
// be created at sizes that already fit together.
void CScrollBox::AttachParts(IFrame* rightBar, IFrame* bottomBar)
{
    m_RightBar = AsBar(rightBar);
    m_BottomBar = AsBar(bottomBar);
    // Leaves a strip one unit wide at the right and at the bottom for the bars. In a box 20 wide
    // the content is 19 wide and centred at -0.5, so it spans -10 to 9 and the right bar takes 9
    // to 10.
    IFrame* const content = CreateInSlot(m_Interface, SLOT_CONTAINER, this, -0.5f, 0.5f, m_Width - 1.0f,
                                         m_Height - 1.0f, nullptr);
    m_Content = content != nullptr && content->GetType() == kContainerCode ? static_cast<CContainer*>(content)
                                                                           : nullptr;
    if (m_Content != nullptr)
    {
        m_Content->AddHandler(kFocusCode, FOCUS_GAINED, OnContentFocus, this);
    }
    for (CScrollbar* const bar : {m_RightBar, m_BottomBar})
    {
        if (bar != nullptr)
        {
            // A bar raises this event whenever its Scroll runs, so the content follows whichever
            // input moved the bar.
            bar->AddHandler(kScrollbarCode, 0, OnBarScrolled, this);
        }
    }
    AddHandler(kPointerCode, POINTER_WHEEL, OnWheel, this);
    AddHandler(kPointerCode, POINTER_DRAGGING, OnDrag, this);
}

void CScrollBox::SetFocused(bool focused)
{
    IControl::SetFocused(focused);
    for (CScrollbar* const bar : {m_RightBar, m_BottomBar})
    {
        if (bar != nullptr)
        {
            bar->SetHighlighted(focused);
        }
    }
}

// Answers the box itself until AttachParts has set m_Content, and the container's client frame
// from then on.
IFrame* CScrollBox::GetClientFrame()
{
    return m_Content != nullptr ? m_Content->GetClientFrame() : this;
}

void CScrollBox::SetLeftMargin(float margin)
{
    m_LeftMargin = margin;
    Layout();
}

void CScrollBox::SetTopMargin(float margin)
{
    m_TopMargin = margin;
    Layout();
}

void CScrollBox::SetRightMargin(float margin)
{
    m_RightMargin = margin;
    Layout();
}

void CScrollBox::SetBottomMargin(float margin)
{
    m_BottomMargin = margin;
    Layout();
}

// Sets all four margins before a single Layout. The margins enter the extents only in
// RefreshBounds, so a new margin shows its effect after the next call to that.
void CScrollBox::SetMargins(float left, float top, float right, float bottom)
{
    m_LeftMargin = left;
    m_TopMargin = top;
    m_RightMargin = right;
    m_BottomMargin = bottom;
    Layout();
}

void CScrollBox::SetExtents(float left, float bottom, float right, float top)
{
    m_Extents = {left, bottom, right, top};
    Layout();
}

void CScrollBox::SetRightBarMode(int32_t mode)
{
    m_RightBarMode = mode;
    Layout();
}

void CScrollBox::SetBottomBarMode(int32_t mode)
{
    m_BottomBarMode = mode;
    Layout();
}

void CScrollBox::SetRightBarStep(float step)
{
    if (m_RightBar != nullptr)
    {
        m_RightBar->SetStep(step);
    }
}

void CScrollBox::SetBottomBarStep(float step)
{
    if (m_BottomBar != nullptr)
    {
        m_BottomBar->SetStep(step);
    }
}

// Refits the extents to the container's children; to be called after children have been added,
// moved or removed. It replaces whatever SetExtents set before.
void CScrollBox::RefreshBounds()
{
    if (m_Content == nullptr)
    {
        return;
    }
    // Children that were only added, not moved, mark nothing, so the bounds are always recomputed.
    m_Content->ComputeContentBounds();
    m_Content->ClearContentChanged();
    const SFrameRect& bounds = m_Content->GetContentBounds();
    // The margins widen the bounds outwards, so they are subtracted at left and bottom and added
    // at right and top. Bounds from 0 to 30 with a left margin of 1 and a right margin of 2 give
    // -1 to 32, an extent width of 33.
    m_Extents = {bounds.m_Left - m_LeftMargin, bounds.m_Bottom - m_BottomMargin,
                 bounds.m_Right + m_RightMargin, bounds.m_Top + m_TopMargin};
    Layout();
}

void CScrollBox::Layout()
{
    const float width = m_Width;
    const float height = m_Height;
    // This is the view size left by the previous arrangement, and the bars are judged against it
    // before anything is moved.
    const float contentWidth = m_Content != nullptr ? m_Content->GetWidth() : 0.0f;
    const float contentHeight = m_Content != nullptr ? m_Content->GetHeight() : 0.0f;
    const float extentWidth = m_Extents.m_Right - m_Extents.m_Left;
    const float extentHeight = m_Extents.m_Top - m_Extents.m_Bottom;
    const bool bottomChanged = UpdateBarVisibility(m_BottomBar, contentWidth, extentWidth, m_BottomBarMode);
    const bool rightChanged = UpdateBarVisibility(m_RightBar, contentHeight, extentHeight, m_RightBarMode);
    // Parts are moved only when a bar appeared or vanished. A bar that shows takes one unit from
    // the content, and when both show each stops one unit short, which leaves the bottom right
    // corner free.
    if (bottomChanged || rightChanged)
    {
        const bool bottom = IsShown(m_BottomBar);
        const bool right = IsShown(m_RightBar);
        if (bottom && right)
        {
            Place(m_BottomBar, -0.5f, 0.5f - height / 2.0f, width - 1.0f, 1.0f);
            Place(m_RightBar, width / 2.0f - 0.5f, 0.5f, 1.0f, height - 1.0f);
            Place(m_Content, -0.5f, 0.5f, width - 1.0f, height - 1.0f);
        }
        else if (bottom)
        {
            Place(m_BottomBar, 0.0f, 0.5f - height / 2.0f, width, 1.0f);
            Place(m_Content, 0.0f, 0.5f, width, height - 1.0f);
        }
        else if (right)
        {
            Place(m_RightBar, width / 2.0f - 0.5f, 0.0f, 1.0f, height);
            Place(m_Content, -0.5f, 0.0f, width - 1.0f, height);
        }
        else
        {
            Place(m_Content, 0.0f, 0.0f, width, height);
        }
    }
    // Read again because Place may have resized the content. The bars need the size that is
    // visible now, not the one used to judge them above.
    const float viewWidth = m_Content != nullptr ? m_Content->GetWidth() : 0.0f;
    const float viewHeight = m_Content != nullptr ? m_Content->GetHeight() : 0.0f;
    if (m_RightBar != nullptr)
    {
        m_RightBar->SetPageSize(viewHeight);
        m_RightBar->SetTotal(extentHeight);
    }
    if (m_BottomBar != nullptr)
    {
        m_BottomBar->SetPageSize(viewWidth);
        m_BottomBar->SetTotal(extentWidth);
    }
    // SetPageSize and SetTotal may clamp a bar's position without raising its event, so the
    // children have to be shifted explicitly here.
    Reposition();
}

void CScrollBox::Reposition()
{
    if (m_Content == nullptr)
    {
        return;
    }
    const float contentWidth = m_Content->GetWidth();
    const float contentHeight = m_Content->GetHeight();
    // At position 0 the left and top edges of the extents meet those of the view. With an extent
    // left of -1, a view 10 wide and a bar position of 3 the x offset is 1 - 5 - 3 = -7, which
    // puts the left edge at -8, three units outside the view's edge at -5. Vertically the signs
    // turn round, because a growing position moves the content up.
    m_Content->SetChildOffset(-m_Extents.m_Left - contentWidth / 2.0f - PositionOf(m_BottomBar),
                              contentHeight / 2.0f - m_Extents.m_Top + PositionOf(m_RightBar));
}

float CScrollBox::GetScrollPosition() const
{
    return PositionOf(m_RightBar);
}

void CScrollBox::ScrollTo(const float position)
{
    if (m_RightBar != nullptr)
    {
        m_RightBar->Scroll(position);
    }
}

// Scrolls as little as needed to show the child. Its rectangle is compared with the extents
// directly, so it must be in the same coordinates, as for a direct child of the content. Scroll
// raises the bar's event, and OnBarScrolled then moves the children.
void CScrollBox::EnsureVisible(const IFrame& child)
{
    if (m_Content == nullptr)
    {
        return;
    }
    const SFrameRect& rect = child.GetRect();
    const float viewWidth = m_Content->GetWidth();
    const float viewHeight = m_Content->GetHeight();
    const float left = m_Extents.m_Left;
    const float top = m_Extents.m_Top;
    if (m_BottomBar != nullptr)
    {
        const float viewLeft = left + m_BottomBar->GetPosition();
        // A child as wide as the view or wider is aligned by its left edge, as is one that starts
        // left of the view.
        if (!(viewWidth > rect.m_Right - rect.m_Left) || viewLeft > rect.m_Left)
        {
            m_BottomBar->Scroll(rect.m_Left - left);
        }
        else if (rect.m_Right > viewLeft + viewWidth)
        {
            // Aligns the right edges. With the extent left at 0, a view 10 wide at position 0 and
            // a child from 8 to 12, this scrolls to 12 - 10 - 0 = 2, which shows 2 to 12.
            m_BottomBar->Scroll(rect.m_Right - viewWidth - left);
        }
    }
    if (m_RightBar == nullptr)
    {
        return;
    }
    // Positions grow downwards while y grows upwards, so the position is subtracted from the top.
    const float viewTop = top - m_RightBar->GetPosition();
    float targetTop = rect.m_Top;
    if (viewHeight > rect.m_Top - rect.m_Bottom)
    {
        if (viewTop - viewHeight > rect.m_Bottom)
        {
            // The child reaches below the view, so the bottom edges are aligned. With the top at
            // 0, a view 10 high at position 0 and a child from -12 down to -14, the target top is
            // -4 and the bar goes to 4.
            targetTop = rect.m_Bottom + viewHeight;
        }
        else if (rect.m_Top <= viewTop)
        {
            return;
        }
    }
    m_RightBar->Scroll(top - targetTop);
}

// Confirm switches scroll mode on and off when the box itself takes the focus. With m_AlwaysScroll
// there is no mode to switch and confirm just returns true; other actions return the current mode.
bool CScrollBox::OnControllerPress(IFrame*, SEvent, void* parameter, void* user)
{
    CScrollBox& box = BoxOf(user);
    if (parameter == nullptr || (box.m_FocusMode != FOCUS_SELF && !box.m_AlwaysScroll))
    {
        return false;
    }
    if (static_cast<const SControllerEvent*>(parameter)->m_Action == ACTION_CONFIRM)
    {
        if (!box.m_AlwaysScroll)
        {
            box.m_ScrollMode = !box.m_ScrollMode;
        }
        return true;
    }
    return box.m_ScrollMode;
}

// Turns a direction into one step of the matching bar. With m_AlwaysScroll neither focus mode nor
// scroll mode matters; otherwise the box must have FOCUS_SELF and be in scroll mode.
bool CScrollBox::OnControllerTrigger(IFrame*, SEvent, void* parameter, void* user)
{
    CScrollBox& box = BoxOf(user);
    if (parameter == nullptr)
    {
        return false;
    }
    const uint32_t action = static_cast<const SControllerEvent*>(parameter)->m_Action;
    CScrollbar* const right = box.m_RightBar;
    CScrollbar* const bottom = box.m_BottomBar;
    if (box.m_AlwaysScroll)
    {
        switch (action)
        {
        case ACTION_UP:
            // A bar that is missing or already at its end returns false, so true means that a step
            // was asked for.
            if (right == nullptr || right->GetPosition() <= 0.0f)
            {
                return false;
            }
            right->ScrollBy(-right->GetStep());
            return true;
        case ACTION_DOWN:
            if (right == nullptr || right->GetPosition() >= RangeOf(right))
            {
                return false;
            }
            right->ScrollBy(right->GetStep());
            return true;
        case ACTION_LEFT:
            if (bottom == nullptr || bottom->GetPosition() <= 0.0f)
            {
                return false;
            }
            bottom->ScrollBy(-bottom->GetStep());
            return true;
        case ACTION_RIGHT:
            if (bottom == nullptr || bottom->GetPosition() >= RangeOf(bottom))
            {
                return false;
            }
            bottom->ScrollBy(bottom->GetStep());
            return true;
        case ACTION_CONFIRM:
            return true;
        default:
            return false;
        }
    }
    // Outside scroll mode confirm alone gets through, and it returns true without moving anything.
    if (box.m_FocusMode != FOCUS_SELF || (!box.m_ScrollMode && action != ACTION_CONFIRM))
    {
        return false;
    }
    switch (action)
    {
    case ACTION_UP:
        // The step is read before ScrollBarBy can test for null, so the bar has to be tested here
        // as well.
        ScrollBarBy(right, right != nullptr ? -right->GetStep() : 0.0f);
        break;
    case ACTION_DOWN:
        ScrollBarBy(right, right != nullptr ? right->GetStep() : 0.0f);
        break;
    case ACTION_LEFT:
        ScrollBarBy(bottom, bottom != nullptr ? -bottom->GetStep() : 0.0f);
        break;
    case ACTION_RIGHT:
        ScrollBarBy(bottom, bottom != nullptr ? bottom->GetStep() : 0.0f);
        break;
    default:
        break;
    }
    return true;
}

bool CScrollBox::OnContentFocus(IFrame* sender, SEvent, void*, void* user)
{
    CScrollBox& box = BoxOf(user);
    // The handler sits on the container, but acts just for a sender whose parent is the container.
    // A frame nested deeper has a rectangle relative to another parent, which EnsureVisible could
    // not compare with the extents.
    if (sender != nullptr && box.m_Content != nullptr && sender->GetParent() == box.m_Content)
    {
        box.EnsureVisible(*sender);
    }
    return false;
}

bool CScrollBox::OnBarScrolled(IFrame* sender, SEvent, void*, void* user)
{
    CScrollBox& box = BoxOf(user);
    if (sender == nullptr || (sender != box.m_RightBar && sender != box.m_BottomBar))
    {
        return false;
    }
    box.Reposition();
    return true;
}

bool CScrollBox::OnWheel(IFrame*, SEvent, void* parameter, void* user)
{
    CScrollBox& box = BoxOf(user);
    if (parameter != nullptr && box.m_RightBar != nullptr)
    {
        const auto& event = *static_cast<const SPointerEvent*>(parameter);
        // A positive wheel value scrolls towards the top: with a step of 1 and a wheel of 2 the
        // position drops by 2, and the bar clamps it at 0.
        box.m_RightBar->ScrollBy(-(box.m_RightBar->GetStep() * event.m_Wheel));
    }
    return false;
}

bool CScrollBox::OnDrag(IFrame*, SEvent, void* parameter, void* user)
{
    CScrollBox& box = BoxOf(user);
    if (parameter == nullptr)
    {
        return false;
    }
    const auto& event = *static_cast<const SPointerEvent*>(parameter);
    // Motion is scaled in the same way as the scrollbar scales pointer positions, which brings it
    // into frame units.
    ScrollBarBy(box.m_RightBar, event.m_MotionY * event.m_Scale);
    ScrollBarBy(box.m_BottomBar, event.m_MotionX * event.m_Scale);
    return false;
}

CStandardScrollBox::CStandardScrollBox(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                       float width, float height)
    : CScrollBox(interface, desc, x, y, width, height)
{
    // Whole textured records, which a textured creator in the slot reads its parts from.
    STexturedScrollbarDesc vertical;
    STexturedScrollbarDesc sideways;
    sideways.m_Vertical = 0;
    // The bars start where Layout puts them when both are shown. Layout moves parts only when
    // visibility changes, so these numbers and its two-bar case must stay in step.
    IFrame* const right = CreateInSlot(interface, SLOT_SCROLLBAR, this, width / 2.0f - 0.5f, 0.5f, 1.0f,
                                       height - 1.0f, &vertical);
    IFrame* const bottom = CreateInSlot(interface, SLOT_SCROLLBAR, this, -0.5f, 0.5f - height / 2.0f,
                                        width - 1.0f, 1.0f, &sideways);
    AttachParts(right, bottom);
}

CTexturedScrollBox::CTexturedScrollBox(CInterface* interface, const STexturedScrollBoxDesc* desc, float x,
                                       float y, float width, float height)
    : CScrollBox(interface, desc, x, y, width, height)
{
    STexturedScrollbarDesc bar;
    if (desc != nullptr)
    {
        // Copied so that the orientation can be set for each bar without touching the caller's
        // description. Its own m_Vertical is overwritten in both cases.
        bar = desc->m_Scrollbar;
    }
    bar.m_Vertical = 1;
    IFrame* const right =
        CreateTexturedScrollbar(interface, this, width / 2.0f - 0.5f, 0.5f, 1.0f, height - 1.0f, &bar);
    // The first bar has already turned m_Vertical into its own flag during construction, so the
    // record can be reused.
    bar.m_Vertical = 0;
    IFrame* const bottom =
        CreateTexturedScrollbar(interface, this, -0.5f, 0.5f - height / 2.0f, width - 1.0f, 1.0f, &bar);
    AttachParts(right, bottom);
}

IFrame* CreateStandardScrollBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const box = new (std::nothrow) CStandardScrollBox(interface, desc, x, y, width, height);
    PlaceInClientFrame(box, parent);
    return box;
}

IFrame* CreateTexturedScrollBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The cast goes by the caller's word, with no check of the kind, so desc must be null or a
    // full STexturedScrollBoxDesc.
    const auto* const boxDesc = static_cast<const STexturedScrollBoxDesc*>(desc);
    auto* const box = new (std::nothrow) CTexturedScrollBox(interface, boxDesc, x, y, width, height);
    PlaceInClientFrame(box, parent);
    return box;
}

} // namespace Corvath
