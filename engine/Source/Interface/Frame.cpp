/*
 * Keeps a tree of rectangular frames and carries drawing, focus, events and coordinates through
 * it. A frame's position and m_Rect are in its parent's child coordinates; ToRoot and ToLocal
 * convert along the parent chain. Focus marks a path: gaining it spreads up to the ancestors,
 * losing it spreads down to the children. Events climb from the sender until a handler takes them.
 * A frame without a parent is listed with the interface, and SetParent keeps that list in step
 * with the tree.
 */
#include "Interface/Frame.h"

#include "Interface/FrameDesc.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Menu.h"

#include "Graphics/Graphics.h"
#include "Input/GamePointer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Corvath
{

namespace
{
constexpr float kClipMargin = 1e-5f;
// The search starts from this limit, so a candidate scoring this much or more is not chosen.
constexpr float kNoCandidateScore = 1000000.0f;

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // With both end iterators given, strings of different length compare unequal and neither is
    // read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const char x, const char y) {
                          // tolower is undefined for negative values other than EOF, which a plain
                          // char can hold, hence the casts.
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// A corner anchor counts on both axes: north-east is east here and north below. An anchor that
// matches neither test of an axis is treated as centred on it.
bool IsEastAnchor(const uint32_t anchor)
{
    return anchor == ANCHOR_NORTH_EAST || anchor == ANCHOR_EAST || anchor == ANCHOR_SOUTH_EAST;
}
bool IsWestAnchor(const uint32_t anchor)
{
    return anchor == ANCHOR_SOUTH_WEST || anchor == ANCHOR_WEST || anchor == ANCHOR_NORTH_WEST;
}
bool IsNorthAnchor(const uint32_t anchor)
{
    return anchor == ANCHOR_NORTH || anchor == ANCHOR_NORTH_EAST || anchor == ANCHOR_NORTH_WEST;
}
bool IsSouthAnchor(const uint32_t anchor)
{
    return anchor == ANCHOR_SOUTH_EAST || anchor == ANCHOR_SOUTH || anchor == ANCHOR_SOUTH_WEST;
}

bool IsOnSide(const uint32_t direction, const float dx, const float dy)
{
    // Y grows upwards. The comparisons are strict, so a frame exactly level with the reference is
    // not above or below it.
    switch (direction)
    {
    case FOCUS_UP:
        return dy > 0.0f;
    case FOCUS_DOWN:
        return dy < 0.0f;
    case FOCUS_LEFT:
        return dx < 0.0f;
    case FOCUS_RIGHT:
        return dx > 0.0f;
    default:
        return false;
    }
}

// The distance plus the off-axis part of it, weighted.
float FocusScore(const uint32_t direction, const float dx, const float dy, const float weight)
{
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const bool vertical = direction == FOCUS_UP || direction == FOCUS_DOWN;
    const float offAxis = vertical ? std::cos(angle) : std::sin(angle);
    // To the right with weight 2, an offset of (3, 4) has distance 5 and an off-axis part of 0.8,
    // so it scores 5 * 2.6 = 13. A frame straight to the right at distance 10 scores 10 and wins,
    // though it is farther away.
    return distance * (std::fabs(offAxis) * weight + 1.0f);
}
} // namespace

IFrame::IFrame(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height)
    : m_Interface(interface), m_Type(kFrameCode), m_X(x), m_Y(y), m_Width(std::max(width, 0.0f)),
      m_Height(std::max(height, 0.0f))
{
    if (desc != nullptr)
    {
        m_Enabled = desc->m_Enabled != 0;
        m_Visible = desc->m_Visible != 0;
        m_Anchor = desc->m_Anchor;
    }
    // The interface is a frame itself and must not enter its own list. Other frames start without
    // a parent and are listed until AddChild gives them one.
    if (m_Interface != nullptr && static_cast<IFrame*>(m_Interface) != this)
    {
        m_Interface->AddParentless(this);
    }
    RegisterDefaultHandlers();
    UpdateRect();
}

IFrame::~IFrame()
{
    // Handlers go first, so the events fired while the frame is taken apart do not reach its own
    // handlers.
    RemoveAllHandlers();
    // Children are detached, not destroyed: SetParent(nullptr) hands them to the interface's list
    // of parentless frames. Delete is the call that destroys a whole subtree.
    while (!m_Children.empty())
    {
        IFrame* const child = m_Children.back();
        m_Children.pop_back();
        if (child == m_ModalChild)
        {
            m_ModalChild = nullptr;
        }
        child->SetParent(nullptr);
    }
    RemoveFromParent();
    if (m_Interface != nullptr && static_cast<IFrame*>(m_Interface) != this)
    {
        // This has to follow RemoveFromParent, because leaving a parent puts the frame on the
        // parentless list again.
        m_Interface->RemoveParentless(this);
        m_Interface->OnFrameDestroyed(this);
    }
}

void IFrame::RegisterDefaultHandlers()
{
    // The frame is passed as the user pointer. As events climb, the sender may be a descendant,
    // and OnPointerReleased needs this pointer to find the frame whose handler is running.
    AddHandler(kControlCode, CONTROLLER_TRIGGERED, &IFrame::OnControllerAction, this);
    AddHandler(kPointerCode, POINTER_RELEASED, &IFrame::OnPointerReleased, this);
}

IFrame* IFrame::FindByName(const std::string& name)
{
    // An unnamed frame does not match, even for an empty name. The search is depth first, so the
    // frame itself wins over its descendants and earlier children over later ones.
    if (!m_Name.empty() && EqualIgnoringCase(m_Name, name))
    {
        return this;
    }
    for (IFrame* const child : m_Children)
    {
        if (IFrame* const found = child->FindByName(name))
        {
            return found;
        }
    }
    return nullptr;
}

void IFrame::SetHitTestable(const uint32_t hitTestable)
{
    m_HitTestable = hitTestable;
}

void IFrame::SetFocusMode(const uint32_t mode)
{
    m_FocusMode = mode;
}

void IFrame::SetFocused(const bool focused)
{
    // Besides sparing repeated events, this ends the climb at the first ancestor that already has
    // focus.
    if (focused == m_Focused)
    {
        return;
    }
    m_Focused = focused;
    if (focused)
    {
        if (m_Parent != nullptr)
        {
            // Ancestors are marked first, so their FOCUS_GAINED events come before this frame's
            // own.
            m_Parent->SetFocused(true);
        }
        FireEvent(kFocusCode, FOCUS_GAINED);
        return;
    }
    FireEvent(kFocusCode, FOCUS_LOST);
    // A handler may change the children; walk a copy.
    const std::vector<IFrame*> children = m_Children;
    for (IFrame* const child : children)
    {
        // Read afresh for each child, since the handlers just run may have taken its focus away
        // already.
        if (child->m_Focused)
        {
            child->SetFocused(false);
        }
    }
    if (m_Interface != nullptr)
    {
        m_Interface->OnFocusLost(this);
    }
}

void IFrame::Focus()
{
    if (m_Interface != nullptr)
    {
        m_Interface->SetFocus(this);
    }
}

void IFrame::SetEnabled(const bool enabled)
{
    m_Enabled = enabled;
    // Fired on each call, even when the value stays the same; SetVisible does likewise.
    FireEvent(kFrameCode, FRAME_ENABLED_SET);
}

void IFrame::SetVisible(const bool visible)
{
    m_Visible = visible;
    FireEvent(kFrameCode, FRAME_VISIBILITY_SET);
}

void IFrame::SetPosition(const float x, const float y)
{
    m_X = x;
    m_Y = y;
    // The rectangle is brought up to date before the event, so handlers see the new place.
    UpdateRect();
    FireEvent(kFrameCode, FRAME_MOVED);
}

void IFrame::Move(const float dx, const float dy)
{
    SetPosition(m_X + dx, m_Y + dy);
}

void IFrame::SetSize(const float width, const float height)
{
    m_Width = std::max(width, 0.0f);
    m_Height = std::max(height, 0.0f);
    UpdateRect();
    FireEvent(kFrameCode, FRAME_RESIZED);
}

void IFrame::Grow(const float dw, const float dh)
{
    // The clamp loses the excess: a width of 2 grown by -3 becomes 0, and growing it by 3 again
    // gives 3, not 2.
    m_Width = std::max(m_Width + dw, 0.0f);
    m_Height = std::max(m_Height + dh, 0.0f);
    UpdateRect();
    FireEvent(kFrameCode, FRAME_RESIZED);
}

void IFrame::SetScale(const float scale)
{
    m_Scale = scale;
    UpdateRect();
}

void IFrame::SetText(const std::string& /*text*/)
{
}

void IFrame::AddChild(IFrame* child)
{
    if (child == nullptr || child->m_Interface != m_Interface || child == this)
    {
        return;
    }
    // A frame cannot become a child of its own subtree.
    for (const IFrame* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->m_Parent)
    {
        if (ancestor == child)
        {
            return;
        }
    }
    if (child->m_Modal)
    {
        // A frame holds one modal child at a time; a second one is refused before anything has
        // changed.
        if (m_ModalChild != nullptr && m_ModalChild != child)
        {
            return;
        }
        m_ModalChild = child;
    }
    if (child->m_Parent != nullptr)
    {
        // A child that is already here is taken out too and goes to the end of the list, so it is
        // then drawn after its siblings. If it had focus, that passes to the old parent and does
        // not come back.
        child->m_Parent->RemoveChild(child);
        if (child->m_Modal)
        {
            // When the old parent is this same frame, RemoveChild has just cleared the slot set
            // above, so it is set again.
            m_ModalChild = child;
        }
    }
    m_Children.push_back(child);
    child->SetParent(this);
    FireEvent(kFrameCode, FRAME_CHILD_ADDED, child);
}

void IFrame::RemoveChild(IFrame* child)
{
    if (child == m_ModalChild)
    {
        m_ModalChild = nullptr;
    }
    const auto found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found == m_Children.end())
    {
        return;
    }
    m_Children.erase(found);
    if (child->m_Focused)
    {
        // Focus moves to this frame first; SetParent(nullptr) below would otherwise drop it
        // without a new holder.
        Focus();
    }
    child->SetParent(nullptr);
    FireEvent(kFrameCode, FRAME_CHILD_REMOVED, child);
}

void IFrame::SetContextMenu(IMenu* menu)
{
    m_ContextMenu = menu;
}

void IFrame::SetContextMenuBlocked(const bool blocked)
{
    m_ContextMenuBlocked = blocked;
}

IFrame* IFrame::GetClientFrame()
{
    return this;
}

EHitResult IFrame::HitTest(const float x, const float y) const
{
    if (m_HitTestable == 0)
    {
        // A frame that cannot be hit itself still lets its children be tested.
        return HIT_CHILDREN;
    }
    // The point must be in the parent's child coordinates, as m_Rect is. The edges count as
    // inside.
    const bool inside =
        m_Rect.m_Left <= x && x <= m_Rect.m_Right && m_Rect.m_Bottom <= y && y <= m_Rect.m_Top;
    return inside ? HIT_INSIDE : HIT_OUTSIDE;
}

void IFrame::MoveFocus(IFrame* from, const uint32_t direction, IFrame* excluded)
{
    if (from == nullptr)
    {
        return;
    }
    IFrame* best = nullptr;
    float limit = kNoCandidateScore;
    // On the first call the starting frame is left out, so that it cannot find itself.
    FindFocusCandidate(from, direction, excluded != nullptr ? excluded : from, best, limit);
    if (best != nullptr)
    {
        best->Focus();
        FireEvent(kFocusCode, FOCUS_MOVED_TO_CHILD);
        return;
    }
    if (m_Parent != nullptr)
    {
        // The climb keeps the original starting frame but excludes this subtree, which has just
        // been searched. The search widens one level at a time until a candidate turns up or the
        // root is passed.
        m_Parent->MoveFocus(from, direction, this);
    }
}

void IFrame::FindFocusCandidate(IFrame* from, const uint32_t direction, IFrame* excluded, IFrame*& best,
                                float& limit) const
{
    float referenceX = (from->m_Rect.m_Left + from->m_Rect.m_Right) * 0.5f;
    float referenceY = (from->m_Rect.m_Bottom + from->m_Rect.m_Top) * 0.5f;
    if (from->m_Parent != nullptr)
    {
        // The centre is in the parent's child coordinates, so the conversion starts at the parent.
        // Both points have to be in root coordinates, since candidates may lie in other branches.
        from->m_Parent->ToRoot(referenceX, referenceY);
    }
    for (IFrame* const child : m_Children)
    {
        // The two controller masks must share a bit, or a controller could move focus to a frame
        // it does not serve.
        if (child == excluded || child->m_FocusMode == FOCUS_NONE || !child->m_Visible || !child->m_Enabled ||
            (child->m_ControllerMask & from->m_ControllerMask) == 0)
        {
            continue;
        }
        if (child->m_FocusMode == FOCUS_CHILDREN)
        {
            // A container is looked through and not chosen. It shares best and limit, so its
            // children compete with the candidates found so far.
            child->FindFocusCandidate(from, direction, excluded, best, limit);
            continue;
        }
        float x = (child->m_Rect.m_Left + child->m_Rect.m_Right) * 0.5f;
        float y = (child->m_Rect.m_Bottom + child->m_Rect.m_Top) * 0.5f;
        ToRoot(x, y);
        const float dx = x - referenceX;
        const float dy = y - referenceY;
        if (!IsOnSide(direction, dx, dy))
        {
            continue;
        }
        const float score = FocusScore(direction, dx, dy, m_FocusWeight);
        // On a tie the earlier candidate stays.
        if (score > 0.0f && score < limit)
        {
            best = child;
            limit = score;
        }
    }
}

bool IFrame::FocusFirstChild()
{
    for (IFrame* const child : m_Children)
    {
        if (child->m_FocusMode == FOCUS_SELF)
        {
            child->Focus();
            return true;
        }
        // A container with nothing to focus returns false, and the search goes on with the next
        // child.
        if (child->m_FocusMode == FOCUS_CHILDREN && child->FocusFirstChild())
        {
            return true;
        }
    }
    return false;
}

void IFrame::FocusParent()
{
    // The climb ends below the interface and below a screen, leaving the focus where it was.
    if (m_Parent == nullptr || m_Parent == static_cast<IFrame*>(m_Interface) ||
        m_Parent->m_Type == kScreenCode)
    {
        return;
    }
    if (m_Parent->m_FocusMode == FOCUS_SELF)
    {
        m_Parent->Focus();
        return;
    }
    m_Parent->FocusParent();
}

void IFrame::SetUserPointer(void* pointer)
{
    m_UserPointer = pointer;
}

void IFrame::SetUserInt(const int32_t value)
{
    m_UserInt = value;
}

void IFrame::UpdateRect()
{
    // The anchor names the point of the frame that lies at (m_X, m_Y). A 4 by 2 frame at (5, 5)
    // with a north-east anchor covers x from 1 to 5 and y from 3 to 5.
    if (IsEastAnchor(m_Anchor))
    {
        m_Rect.m_Left = m_X - m_Width;
        m_Rect.m_Right = m_X;
    }
    else if (IsWestAnchor(m_Anchor))
    {
        m_Rect.m_Left = m_X;
        m_Rect.m_Right = m_X + m_Width;
    }
    else
    {
        m_Rect.m_Left = m_X - m_Width * 0.5f;
        m_Rect.m_Right = m_X + m_Width * 0.5f;
    }
    if (IsNorthAnchor(m_Anchor))
    {
        m_Rect.m_Bottom = m_Y - m_Height;
        m_Rect.m_Top = m_Y;
    }
    else if (IsSouthAnchor(m_Anchor))
    {
        m_Rect.m_Bottom = m_Y;
        m_Rect.m_Top = m_Y + m_Height;
    }
    else
    {
        m_Rect.m_Bottom = m_Y - m_Height * 0.5f;
        m_Rect.m_Top = m_Y + m_Height * 0.5f;
    }
}

void IFrame::GetClipRect(SFrameRect& out, const SFrameRect& parentClip) const
{
    float x = m_X;
    float y = m_Y;
    if (m_Parent != nullptr)
    {
        m_Parent->ToRoot(x, y);
    }
    // Just the anchor point is converted to root coordinates; the edges keep their distances from
    // it, as the conversion only shifts. The margin widens the rectangle slightly, so that
    // rounding does not cut what lies on an edge.
    out.m_Left = x + (m_Rect.m_Left - m_X) - kClipMargin;
    out.m_Bottom = y + (m_Rect.m_Bottom - m_Y) - kClipMargin;
    out.m_Right = x + (m_Rect.m_Right - m_X) + kClipMargin;
    out.m_Top = y + (m_Rect.m_Top - m_Y) + kClipMargin;
    // An overlay is not cut by its ancestors and may show outside them.
    if (!m_Overlay)
    {
        out.m_Left = std::max(out.m_Left, parentClip.m_Left);
        out.m_Bottom = std::max(out.m_Bottom, parentClip.m_Bottom);
        out.m_Right = std::min(out.m_Right, parentClip.m_Right);
        out.m_Top = std::min(out.m_Top, parentClip.m_Top);
    }
}

void IFrame::Update()
{
}

void IFrame::Draw(IGraphics& /*graphics*/)
{
}

void IFrame::SetParent(IFrame* parent)
{
    if (m_Interface != nullptr && static_cast<IFrame*>(m_Interface) != this)
    {
        // The list changes when a parent is gained or lost; a direct swap of parents needs no
        // entry.
        if (m_Parent == nullptr && parent != nullptr)
        {
            m_Interface->RemoveParentless(this);
        }
        else if (m_Parent != nullptr && parent == nullptr)
        {
            m_Interface->AddParentless(this);
            if (m_Hovered)
            {
                m_Interface->RemoveHovered(this);
            }
        }
    }
    m_Parent = parent;
    // m_Parent is cleared by now, so the focus loss event stays with this frame and does not climb
    // to the former parent.
    if (parent == nullptr && m_Focused)
    {
        SetFocused(false);
    }
}

void IFrame::SetHovered(const bool hovered, CGamePointer* pointer)
{
    if (m_Hovered && !hovered)
    {
        FireEvent(kPointerCode, POINTER_LEFT, pointer);
    }
    else if (!m_Hovered && hovered)
    {
        FireEvent(kPointerCode, POINTER_ENTERED, pointer);
    }
    // Set after the event, so a handler still sees the former state.
    m_Hovered = hovered;
}

bool IFrame::Save(NetPacket& writer)
{
    // Stops at the first child that fails. Load walks the children in the same order, so data must
    // be read into a tree with matching children.
    return std::all_of(m_Children.begin(), m_Children.end(),
                       [&writer](IFrame* child) { return child->Save(writer); });
}

bool IFrame::Load(NetPacket& reader)
{
    return std::all_of(m_Children.begin(), m_Children.end(),
                       [&reader](IFrame* child) { return child->Load(reader); });
}

bool IFrame::FireEvent(IFrame* frame, IFrame* sender, void* parameter, const uint32_t type,
                       const uint32_t subCode)
{
    for (IFrame* holder = frame; holder != nullptr; holder = holder->m_Parent)
    {
        // The sender stays the same while the holder climbs, so an ancestor's handler can tell
        // where the event began.
        if (holder->RaiseEvent(sender, SEvent{type, subCode}, parameter))
        {
            return true;
        }
    }
    return false;
}

bool IFrame::FireEvent(const uint32_t type, const uint32_t subCode, void* parameter)
{
    return FireEvent(this, this, parameter, type, subCode);
}

void IFrame::Delete()
{
    RemoveAllHandlers();
    constexpr uint32_t kDirections[] = {FOCUS_DOWN, FOCUS_UP, FOCUS_RIGHT, FOCUS_LEFT};
    for (const uint32_t direction : kDirections)
    {
        // Neighbours below, above, right and left are tried in turn until one takes the focus. If
        // none does, the nearest focusable ancestor is tried, then the interface.
        if (!m_Focused || m_Parent == nullptr)
        {
            break;
        }
        m_Parent->MoveFocus(this, direction, nullptr);
    }
    if (m_Focused && m_Parent != nullptr)
    {
        FocusParent();
    }
    if (m_Focused && m_Parent != nullptr && m_Interface != nullptr)
    {
        m_Interface->Focus();
    }
    while (!m_Children.empty())
    {
        // The child's destructor takes it out of m_Children, which is what ends this loop. It has
        // to run before this frame's own destructor, which would merely detach the children.
        m_Children.front()->Delete();
    }
    // The frame must have been made with new, and no caller may use it after this.
    delete this;
}

void IFrame::RemoveFromParent()
{
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveChild(this);
    }
}

IFrame* IFrame::GetChild(const size_t index) const
{
    return index < m_Children.size() ? m_Children[index] : nullptr;
}

void IFrame::SetAnchor(const uint32_t anchor)
{
    m_Anchor = anchor;
    UpdateRect();
}

void IFrame::CentreOffset(const uint32_t anchor, const float hw, const float hh, float& x, float& y)
{
    // This leads from the anchor point to the centre: for a north-east anchor with half sizes 2
    // and 1 it is (-2, -1). OriginOffset leads the other way, from the centre to the named point,
    // and gives (2, 1).
    x = IsEastAnchor(anchor) ? -hw : (IsWestAnchor(anchor) ? hw : 0.0f);
    y = IsNorthAnchor(anchor) ? -hh : (IsSouthAnchor(anchor) ? hh : 0.0f);
}

void IFrame::OriginOffset(const uint32_t origin, const float hw, const float hh, float& x, float& y)
{
    x = IsEastAnchor(origin) ? hw : (IsWestAnchor(origin) ? -hw : 0.0f);
    y = IsNorthAnchor(origin) ? hh : (IsSouthAnchor(origin) ? -hh : 0.0f);
}

void IFrame::ToParent(float& x, float& y) const
{
    const float hw = m_Width * 0.5f;
    const float hh = m_Height * 0.5f;
    float originX = 0.0f;
    float originY = 0.0f;
    OriginOffset(m_ChildOrigin, hw, hh, originX, originY);
    float centreX = 0.0f;
    float centreY = 0.0f;
    CentreOffset(m_Anchor, hw, hh, centreX, centreY);
    // Take a 4 by 2 frame at (10, 5) with a north-west anchor, a south-west child origin and no
    // child offset. The point (1, 1) becomes x = 1 - 2 + 2 + 10 = 11 and y = 1 - 1 - 1 + 5 = 4,
    // one unit in from the bottom-left corner at (10, 3).
    x += originX + m_ChildOffsetX + centreX + m_X;
    y += originY + m_ChildOffsetY + centreY + m_Y;
}

void IFrame::ToRoot(float& x, float& y) const
{
    // The topmost frame's own offsets are not added: its child coordinates are the root
    // coordinates.
    for (const IFrame* frame = this; frame->m_Parent != nullptr; frame = frame->m_Parent)
    {
        frame->ToParent(x, y);
    }
}

void IFrame::ToLocal(float& x, float& y) const
{
    if (m_Parent == nullptr)
    {
        return;
    }
    // The recursion undoes the outermost shift first, the reverse of ToRoot, and stops at the same
    // topmost frame.
    m_Parent->ToLocal(x, y);
    const float hw = m_Width * 0.5f;
    const float hh = m_Height * 0.5f;
    float originX = 0.0f;
    float originY = 0.0f;
    OriginOffset(m_ChildOrigin, hw, hh, originX, originY);
    float centreX = 0.0f;
    float centreY = 0.0f;
    CentreOffset(m_Anchor, hw, hh, centreX, centreY);
    x -= m_X + centreX + originX + m_ChildOffsetX;
    y -= m_Y + centreY + originY + m_ChildOffsetY;
}

void IFrame::UpdateTree()
{
    Update();
    // Update may add or remove children, so the size is read again each time; iterators could be
    // invalidated.
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->UpdateTree();
    }
}

void IFrame::DrawTree(IGraphics& graphics, const SFrameRect& parentClip)
{
    SFrameRect clip;
    GetClipRect(clip, parentClip);
    const float hw = m_Width * 0.5f;
    const float hh = m_Height * 0.5f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    CentreOffset(m_Anchor, hw, hh, centreX, centreY);
    graphics.PushWorldMatrix();
    // The world origin moves to the frame's centre, which is why the Draw methods use coordinates
    // from minus half to plus half the size.
    graphics.TranslateWorldMatrix(m_X + centreX, m_Y + centreY, 0.0f);
    if (!clip.IsEmpty())
    {
        const float scale = m_Interface != nullptr ? m_Interface->GetScale() : 1.0f;
        // A plane keeps the points where its equation is not negative: here -y + top / scale >= 0.
        // A top of 6 at scale 2 keeps y up to 3. The other planes do the same for the bottom, left
        // and right.
        graphics.SetClipPlane(0, {0.0f, -1.0f, 0.0f, clip.m_Top / scale});
        graphics.SetClipPlane(1, {0.0f, 1.0f, 0.0f, -clip.m_Bottom / scale});
        graphics.SetClipPlane(2, {1.0f, 0.0f, 0.0f, -clip.m_Left / scale});
        graphics.SetClipPlane(3, {-1.0f, 0.0f, 0.0f, clip.m_Right / scale});
        Draw(graphics);
    }
    // Children are visited even when this frame is clipped away, since an overlay among them
    // ignores the empty rectangle.
    DrawChildren(graphics, clip);
    graphics.PopWorldMatrix();
}

void IFrame::DrawChildren(IGraphics& graphics, const SFrameRect& clip)
{
    float originX = 0.0f;
    float originY = 0.0f;
    OriginOffset(m_ChildOrigin, m_Width * 0.5f, m_Height * 0.5f, originX, originY);
    graphics.PushWorldMatrix();
    // The same shift as in ToParent; if the two differed, frames would be drawn and hit in
    // different places.
    graphics.TranslateWorldMatrix(originX + m_ChildOffsetX, originY + m_ChildOffsetY, 0.0f);
    // Overlays too are drawn in the child coordinates, where they are clipped and hit.
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        IFrame* const child = m_Children[i];
        // A hidden child takes its whole subtree with it.
        if (child->m_Visible)
        {
            child->DrawTree(graphics, clip);
        }
    }
    graphics.PopWorldMatrix();
}

bool IFrame::OnControllerAction(IFrame* sender, const SEvent /*event*/, void* parameter, void* /*user*/)
{
    const auto* const action = static_cast<const SControllerEvent*>(parameter);
    if (action == nullptr || sender == nullptr)
    {
        return false;
    }
    switch (action->m_Action)
    {
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_LEFT:
    case ACTION_RIGHT:
        if (sender->m_Parent != nullptr)
        {
            // The action is passed on as the direction, so the ACTION_ and FOCUS_ values must
            // agree. The event counts as handled even if no frame took the focus.
            sender->m_Parent->MoveFocus(sender, action->m_Action, nullptr);
        }
        return true;
    case ACTION_CONFIRM:
        sender->FocusFirstChild();
        return true;
    case ACTION_BACK:
        sender->FocusParent();
        return true;
    default:
        return false;
    }
}

bool IFrame::OnPointerReleased(IFrame* sender, const SEvent /*event*/, void* parameter, void* user)
{
    auto* const holder = static_cast<IFrame*>(user);
    const auto* const pointerEvent = static_cast<const SPointerEvent*>(parameter);
    if (holder == nullptr || pointerEvent == nullptr || pointerEvent->m_Button != 1)
    {
        return false;
    }
    if (holder->m_ContextMenuBlocked || holder->m_ModalChild != nullptr)
    {
        // Taking the event stops it here, so no ancestor opens its menu instead.
        return true;
    }
    if (holder->m_ContextMenu == nullptr || pointerEvent->m_Pointer == nullptr)
    {
        // Without a menu the event climbs on, so the nearest ancestor with one can open it.
        return false;
    }
    const float scale = holder->m_Interface != nullptr ? holder->m_Interface->GetScale() : 1.0f;
    float x = pointerEvent->m_Pointer->GetPointer().m_Normalized.x * scale;
    float y = pointerEvent->m_Pointer->GetPointer().m_Normalized.y * scale;
    // The scaled pointer position is in root units; the menu receives it in the sender's
    // coordinates.
    sender->ToLocal(x, y);
    holder->m_ContextMenu->OpenAt(sender, x, y, pointerEvent->m_Pointer);
    return true;
}

IControl::IControl(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height)
    : IFrame(interface, desc, x, y, width, height)
{
    // The base constructor has set kFrameCode, so the type is replaced afterwards.
    m_Type = kControlCode;
}

} // namespace Corvath
