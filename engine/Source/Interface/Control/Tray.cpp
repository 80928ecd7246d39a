/*
 * Runs a drawer that slides across one edge of its parent. The side and the state give a target
 * position through GetStatePosition; the tray either jumps there through PlaceAtState or is moved
 * there step by step in Update. Drawing and hit testing share CutAtEdge, which leaves only the
 * part beyond the parent's edge. The two handle callbacks receive the tray as their user pointer:
 * a click changes the state, while a drag changes only the position.
 */
#include "Interface/Control/Tray.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/GuiMath.h"
#include "Interface/Interface.h"
#include "Interface/TrayDesc.h"
#include "System/SystemClock.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{

constexpr float kTrayClipMargin = 1e-6f;
// The slide time is a divisor in Update, so SetSlideTime keeps it above zero.
constexpr float kShortestSlide = 0.01f;

bool IsAcross(const int32_t side)
{
    return side == SIDE_TOP || side == SIDE_BOTTOM;
}

// One frame's step from current towards target; true when it arrived.
bool StepTowards(float& current, const float target, const float step)
{
    // The last step lands exactly on the target instead of overshooting. From 0 towards 10 in
    // steps of 3 the value goes 3, 6, 9 and then 10, where only 1 remained.
    const float remaining = target - current;
    if (std::fabs(remaining) < step)
    {
        current = target;
        return true;
    }
    current += remaining > 0.0f ? step : -step;
    return false;
}

} // namespace

CTray::CTray(CInterface* interface, const SFrameDesc* desc, const float x, const float y, const float width,
             const float height)
    : IWindow(interface, desc, x, y, width, height)
{
    m_Type = kTrayCode;
    m_Overlay = true;
    if (desc != nullptr && desc->m_Kind == kTrayCode)
    {
        const auto* const trayDesc = static_cast<const STrayDesc*>(desc);
        m_Side = trayDesc->m_Side;
        m_Draggable = trayDesc->m_Draggable != 0;
        m_State = trayDesc->m_State;
    }
}

void CTray::SetTitleBarSize(const float width, const float height)
{
    StackClientBelowTitleBar(*this, m_TitleBar, m_ClientFrame, width, height);
}

void CTray::SetSide(const int32_t side)
{
    m_Side = side;
    if (auto* const bar = dynamic_cast<CTitleBar*>(m_TitleBar))
    {
        bar->SetSide(side);
    }
    // Jumps to the state's position on the new side, without a slide.
    PlaceAtState();
}

void CTray::SetDraggable(const bool draggable)
{
    m_Draggable = draggable;
}

void CTray::SetState(const int32_t state, const bool animate)
{
    // The state changes at once even when the tray has yet to slide, so GetState names the goal
    // and not the place reached. A call without animation also ends a slide in progress.
    m_State = state;
    m_Animating = animate;
    if (!animate)
    {
        PlaceAtState();
    }
}

void CTray::SetSlideTime(const float seconds)
{
    m_SlideTime = NearlyEqual(seconds, 0.0f) || seconds < 0.0f ? kShortestSlide : seconds;
}

// Changes only the coordinate across the edge and leaves the other at its current value. For a top
// tray 100 high in a parent 600 high, retracted gives y = 250, closed 251 and open 350, where the
// tray's lower edge meets the parent's upper edge at 300. A state that is neither closed nor open
// counts as retracted.
void CTray::GetStatePosition(const int32_t state, float& x, float& y) const
{
    x = m_X;
    y = m_Y;
    if (m_Parent == nullptr)
    {
        return;
    }
    const float pw = m_Parent->GetWidth();
    const float ph = m_Parent->GetHeight();
    const float inside = IsAcross(m_Side) ? (ph - m_Height) / 2.0f : (pw - m_Width) / 2.0f;
    const float beyond = IsAcross(m_Side) ? (ph + m_Height) / 2.0f : (pw + m_Width) / 2.0f;
    float distance = inside;
    if (state == TRAY_CLOSED)
    {
        distance = inside + 1.0f;
    }
    else if (state == TRAY_OPEN)
    {
        distance = beyond;
    }
    switch (m_Side)
    {
    case SIDE_TOP:
        y = distance;
        break;
    case SIDE_BOTTOM:
        y = -distance;
        break;
    case SIDE_LEFT:
        x = -distance;
        break;
    case SIDE_RIGHT:
        x = distance;
        break;
    default:
        break;
    }
}

void CTray::PlaceAtState()
{
    float x = 0.0f;
    float y = 0.0f;
    GetStatePosition(m_State, x, y);
    SetPosition(x, y);
}

void CTray::SetParent(IFrame* parent)
{
    // The base class goes first, because the position is worked out from the new parent's size.
    IWindow::SetParent(parent);
    PlaceAtState();
}

// Moves the side of the rectangle that faces into the parent out to the edge. The closed top tray
// of that example spans 201 to 301 and is cut to 300 to 301, its one-unit lip. The rectangle and
// the edges must be in the same coordinates.
void CTray::CutAtEdge(SFrameRect& rect, const float left, const float bottom, const float right,
                      const float top) const
{
    switch (m_Side)
    {
    case SIDE_TOP:
        rect.m_Bottom = std::max(rect.m_Bottom, top);
        break;
    case SIDE_BOTTOM:
        rect.m_Top = std::min(rect.m_Top, bottom);
        break;
    case SIDE_LEFT:
        rect.m_Right = std::min(rect.m_Right, left);
        break;
    case SIDE_RIGHT:
        rect.m_Left = std::max(rect.m_Left, right);
        break;
    default:
        break;
    }
}

void CTray::GetClipRect(SFrameRect& out, const SFrameRect& parentClip) const
{
    float x = m_X;
    float y = m_Y;
    if (m_Parent != nullptr)
    {
        m_Parent->ToRoot(x, y);
    }
    // Only the tray's centre is converted to root coordinates; the sides are then added as offsets
    // from it. The margin widens the rectangle slightly before the cut, so the cut edge itself
    // gets none.
    out.m_Left = x + (m_Rect.m_Left - m_X) - kTrayClipMargin;
    out.m_Bottom = y + (m_Rect.m_Bottom - m_Y) - kTrayClipMargin;
    out.m_Right = x + (m_Rect.m_Right - m_X) + kTrayClipMargin;
    out.m_Top = y + (m_Rect.m_Top - m_Y) + kTrayClipMargin;
    CutAtEdge(out, parentClip.m_Left, parentClip.m_Bottom, parentClip.m_Right, parentClip.m_Top);
}

EHitResult CTray::HitTest(const float x, const float y) const
{
    SFrameRect part = m_Rect;
    if (m_Parent != nullptr)
    {
        const SFrameRect& parent = m_Parent->GetRect();
        const float px = m_Parent->GetX();
        const float py = m_Parent->GetY();
        // The parent's rectangle is relative to its own parent, while m_Rect is relative to this
        // one. Subtracting the parent's centre brings both together: a parent at x = 500 spanning
        // 300 to 700 has its edges at -200 and 200.
        CutAtEdge(part, parent.m_Left - px, parent.m_Bottom - py, parent.m_Right - px, parent.m_Top - py);
    }
    const bool inside = part.m_Left <= x && x <= part.m_Right && part.m_Bottom <= y && y <= part.m_Top;
    return inside ? HIT_INSIDE : HIT_OUTSIDE;
}

void CTray::Update()
{
    IWindow::Update();
    if (!m_Animating)
    {
        return;
    }
    float targetX = 0.0f;
    float targetY = 0.0f;
    GetStatePosition(m_State, targetX, targetY);
    // Without an interface no time passes, and the tray stays where it is.
    const auto dt = static_cast<float>(m_Interface != nullptr ? m_Interface->GetClock().m_FrameDelta : 0.0);
    float x = m_X;
    float y = m_Y;
    // The exact comparison works because the coordinate along the edge is copied unchanged and
    // StepTowards assigns the target itself on arrival. The step covers the tray's own size in
    // m_SlideTime: 200 wide, 0.5 seconds and a frame of 0.02 give 8 units.
    if (x != targetX)
    {
        m_Animating = !StepTowards(x, targetX, m_Width * dt / m_SlideTime);
    }
    else if (y != targetY)
    {
        m_Animating = !StepTowards(y, targetY, m_Height * dt / m_SlideTime);
    }
    else
    {
        m_Animating = false;
    }
    SetPosition(x, y);
}

bool CTray::OnHandleClick(IFrame* /*sender*/, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const tray = static_cast<CTray*>(user);
    if (!tray->IsMovable())
    {
        return true;
    }
    // The state decides, not the position, so a click during a slide turns the tray around. A
    // retracted tray ignores the click but still consumes it.
    if (tray->m_State == TRAY_OPEN)
    {
        tray->SetState(TRAY_CLOSED, true);
    }
    else if (tray->m_State == TRAY_CLOSED)
    {
        tray->SetState(TRAY_OPEN, true);
    }
    return true;
}

bool CTray::OnHandleDrag(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const tray = static_cast<CTray*>(user);
    const auto* const pointer = static_cast<const SPointerEvent*>(parameter);
    if (!tray->IsMovable() || !tray->m_Draggable || pointer == nullptr || tray->m_Parent == nullptr)
    {
        return true;
    }
    float px = pointer->m_X * pointer->m_Scale;
    float py = pointer->m_Y * pointer->m_Scale;
    // The scaled pointer has to be in the parent's coordinates, as the tray's position is.
    tray->m_Parent->ToLocal(px, py);
    float closedX = 0.0f;
    float closedY = 0.0f;
    float openX = 0.0f;
    float openY = 0.0f;
    tray->GetStatePosition(TRAY_CLOSED, closedX, closedY);
    tray->GetStatePosition(TRAY_OPEN, openX, openY);
    // std::clamp needs its bounds in order, and on the bottom and left sides the open position is
    // the smaller number.
    const auto limit = [](float value, float a, float b)
    { return std::clamp(value, std::min(a, b), std::max(a, b)); };
    float x = tray->m_X;
    float y = tray->m_Y;
    switch (tray->m_Side)
    {
    case SIDE_TOP:
        // Puts the tray's outer edge under the pointer: with a height of 100 and the pointer at
        // 340 the centre goes to 290, within the limits of 251 and 350.
        y = limit(py - tray->m_Height / 2.0f, closedY, openY);
        break;
    case SIDE_BOTTOM:
        y = limit(py + tray->m_Height / 2.0f, closedY, openY);
        break;
    case SIDE_LEFT:
        x = limit(px + tray->m_Width / 2.0f, closedX, openX);
        break;
    case SIDE_RIGHT:
        x = limit(px - tray->m_Width / 2.0f, closedX, openX);
        break;
    default:
        break;
    }
    tray->SetPosition(x, y);
    return true;
}

} // namespace Corvath
