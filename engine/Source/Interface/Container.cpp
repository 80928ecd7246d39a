/*
 * Groups child frames and tracks the area they cover. AddChild hooks the move and resize events of
 * each child it takes in, and OnChildChanged turns them into a flag and one event of the
 * container's own. RemoveChild and the destructor take these hooks off again, because they carry a
 * raw pointer to the container.
 */
#include "Interface/Container.h"

#include "Interface/ContainerDesc.h"
#include "Interface/GuiCodes.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>
#include <new>

namespace Corvath
{

CContainer::CContainer(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                       const float width, const float height)
    : IFrame(interface, desc, x, y, width, height)
{
    m_Type = kContainerCode;
    m_FocusMode = FOCUS_CHILDREN;
    // A description may be of another kind, so the kind is checked before the cast; otherwise the
    // child origin and offsets keep their defaults.
    if (desc != nullptr && desc->m_Kind == kContainerCode)
    {
        const auto& containerDesc = static_cast<const SContainerDesc&>(*desc);
        m_ChildOrigin = containerDesc.m_ChildOrigin;
        m_ChildOffsetX = containerDesc.m_ChildOffsetX;
        m_ChildOffsetY = containerDesc.m_ChildOffsetY;
    }
}

CContainer::~CContainer()
{
    // The children outlive the container as parentless frames; they must not keep hooks that point here.
    for (IFrame* const child : m_Children)
    {
        Unhook(*child);
    }
}

void CContainer::AddChild(IFrame* child)
{
    IFrame::AddChild(child);
    // Hooks are added only if the base class really made this container the parent.
    if (child != nullptr && child->GetParent() == this)
    {
        child->AddHandler(kFrameCode, FRAME_MOVED, &CContainer::OnChildChanged, this);
        child->AddHandler(kFrameCode, FRAME_RESIZED, &CContainer::OnChildChanged, this);
    }
}

void CContainer::RemoveChild(IFrame* child)
{
    // Done before the search, so the modal pointer is dropped even if the child is not in the
    // list.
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
    // The container takes the focus over while the child still has its parent; the link is cut
    // only afterwards.
    if (child->IsFocused())
    {
        Focus();
    }
    child->SetParent(nullptr);
    Unhook(*child);
    ComputeContentBounds();
    // Fired last, when the list, the hooks and the bounds already reflect the removal.
    FireEvent(kFrameCode, FRAME_CHILD_REMOVED, child);
}

EHitResult CContainer::HitTest(const float x, const float y) const
{
    // All four edges count as inside, and y grows upwards: the bottom is the smaller value.
    const bool inside =
        m_Rect.m_Left <= x && x <= m_Rect.m_Right && m_Rect.m_Bottom <= y && y <= m_Rect.m_Top;
    return inside ? HIT_CHILDREN : HIT_OUTSIDE;
}

void CContainer::SetChildOrigin(const uint32_t origin)
{
    m_ChildOrigin = origin;
}

void CContainer::SetChildOffset(const float x, const float y)
{
    m_ChildOffsetX = x;
    m_ChildOffsetY = y;
}

void CContainer::ComputeContentBounds()
{
    m_ContentBounds = SFrameRect{};
    if (m_Children.empty())
    {
        return;
    }
    const IFrame& first = *m_Children.front();
    // Starts as a point at the first child's position, even if that child is hidden. With a hidden
    // first child at (10, 10) and a visible one spanning 50 to 80 on both axes, the bounds run
    // from 10 to 80.
    m_ContentBounds = SFrameRect{first.GetX(), first.GetY(), first.GetX(), first.GetY()};
    for (const IFrame* const child : m_Children)
    {
        if (!child->IsVisible())
        {
            continue;
        }
        const SFrameRect& rect = child->GetRect();
        m_ContentBounds.m_Left = std::min(m_ContentBounds.m_Left, rect.m_Left);
        m_ContentBounds.m_Bottom = std::min(m_ContentBounds.m_Bottom, rect.m_Bottom);
        m_ContentBounds.m_Right = std::max(m_ContentBounds.m_Right, rect.m_Right);
        m_ContentBounds.m_Top = std::max(m_ContentBounds.m_Top, rect.m_Top);
    }
}

bool CContainer::OnChildChanged(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const container = static_cast<CContainer*>(user);
    // A child that has moved to another parent may still send events here; they are ignored.
    if (sender->GetParent() == container)
    {
        // Only marks the change; the bounds are not recalculated here.
        container->m_ContentChanged = true;
        container->FireEvent(kContainerCode, kContentChanged);
    }
    return false;
}

void CContainer::Unhook(IFrame& child)
{
    child.RemoveHandler(kFrameCode, FRAME_MOVED, &CContainer::OnChildChanged);
    child.RemoveHandler(kFrameCode, FRAME_RESIZED, &CContainer::OnChildChanged);
}

IFrame* CreateDefaultContainer(CInterface* interface, IFrame* parent, const float x, const float y,
                               const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The nothrow form gives null instead of throwing when memory runs out, and that null goes on
    // to PlaceInClientFrame.
    return PlaceInClientFrame(new (std::nothrow) CContainer(interface, desc, x, y, width, height), parent);
}

} // namespace Corvath
