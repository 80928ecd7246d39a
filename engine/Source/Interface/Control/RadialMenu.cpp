/*
 * Runs a menu whose nodes sit in eight slots on a circle, with submenus that take the place of
 * their parent. A release on a node raises its event and then opens its submenu or closes the
 * menus; a release on the menu itself closes it. Opening a submenu hides the nodes of a radial
 * parent and Close shows them again, so the two must stay paired. m_Slots is the menu's own record
 * of its nodes and has to agree with the child list, which SetNode keeps up.
 */
#include "Interface/Control/RadialMenu.h"

#include "Input/GamePointer.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvath
{

namespace
{

constexpr float kSlotAngle = std::numbers::pi_v<float> / 4.0f;

// The distance between neighbouring slot centres on a circle of the radius, times 0.45.
float FittingNodeSize(const float radius)
{
    // The root is the chord between two slot centres by the law of cosines. For radius 1 it is
    // about 0.765, giving a half size of 0.344: nodes are 0.689 wide and neighbours on the circle
    // keep a small gap.
    return radius * std::sqrt(2.0f * (1.0f - std::cos(kSlotAngle))) * 0.45f;
}

// A static text shows a string given with SetString; other looks take SetText.
void SetLookText(IFrame* look, const std::string& text)
{
    if (auto* const caption = dynamic_cast<CStaticText*>(look))
    {
        caption->SetString(text);
    }
    else if (look != nullptr)
    {
        look->SetText(text);
    }
}

} // namespace

CRadialMenu::CRadialMenu(CInterface* interface, const SFrameDesc* desc)
    : IMenu(interface, desc, 0.0f, 0.0f, 0.0f, 0.0f)
{
    m_Type = kRadialMenuCode;
    m_Overlay = true;
    // During construction this call reaches CRadialMenu's own SetRadius, even when a derived class
    // overrides it.
    SetRadius(1.0f, true);
    AddHandler(kPointerCode, POINTER_RELEASED, &CRadialMenu::OnRelease, this);
}

void CRadialMenu::ShowNodes(const bool shown)
{
    for (IMenuNode* const node : m_Slots)
    {
        if (node != nullptr && node != static_cast<IFrame*>(this))
        {
            node->SetVisible(shown);
        }
    }
}

void CRadialMenu::OpenSubmenu(IMenu* parentMenu, float x, float y)
{
    if (m_KeepOnScreen)
    {
        KeepPointOnScreen(parentMenu, x, y);
    }
    IMenu::OpenSubmenu(parentMenu, x, y);
    // The parent's nodes are hidden only if this menu really opened; otherwise the user would be
    // left without any nodes.
    if (auto* const radialParent = dynamic_cast<CRadialMenu*>(parentMenu);
        radialParent != nullptr && IsOpen())
    {
        radialParent->ShowNodes(false);
    }
    ShowNodes(true);
}

void CRadialMenu::Close()
{
    // The parent menu is looked up before IMenu::Close runs, so this does not depend on the link
    // outliving the close.
    if (auto* const radialParent = dynamic_cast<CRadialMenu*>(GetParentMenu()))
    {
        radialParent->ShowNodes(true);
    }
    IMenu::Close();
}

bool CRadialMenu::OnRelease(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const menu = static_cast<CRadialMenu*>(user);
    // Only a release on the menu itself closes it; one that comes from another frame is just
    // marked as handled.
    if (sender == menu)
    {
        if (menu->m_Parent != nullptr)
        {
            menu->m_Parent->Focus();
        }
        menu->Close();
    }
    return true;
}

void CRadialMenu::SetRadius(const float radius, const bool resizeNodes)
{
    m_Radius = radius;
    SetSize(2.0f * radius, 2.0f * radius);
    if (resizeNodes)
    {
        SetNodeSize(FittingNodeSize(radius));
    }
}

void CRadialMenu::SetNodeSize(const float halfSize)
{
    // Remembered as well as applied, because SetNode gives the same size to nodes added later.
    m_NodeSize = halfSize;
    for (IMenuNode* const node : m_Slots)
    {
        if (node != nullptr)
        {
            node->SetSize(2.0f * halfSize, 2.0f * halfSize);
        }
    }
}

// A null node empties the slot, and a slot number of 8 or more is ignored. Setting the node that
// is already there just places and sizes it again.
void CRadialMenu::SetNode(IMenuNode* node, const uint32_t slot)
{
    if (slot >= kSlotCount)
    {
        return;
    }
    if (IMenuNode* const old = m_Slots[slot]; old != nullptr && old != node)
    {
        // The slot is cleared first, so m_Slots no longer names the old node while it is being
        // removed.
        m_Slots[slot] = nullptr;
        RemoveChild(old);
    }
    if (node != nullptr)
    {
        AddChild(node);
        const float c = std::min(m_Width, m_Height) / 2.0f;
        const float angle = static_cast<float>(slot) * kSlotAngle;
        // At radius 1, slot 0 lands at (1, 0), slot 1 at about (0.71, 0.71) and slot 2 at (0, 1).
        node->SetPosition(c * std::cos(angle), c * std::sin(angle));
        node->SetSize(2.0f * m_NodeSize, 2.0f * m_NodeSize);
        if (auto* const radialNode = dynamic_cast<CRadialMenuNode*>(node))
        {
            radialNode->SetIndex(slot);
        }
    }
    m_Slots[slot] = node;
}

void CRadialMenu::AddNode(IMenuNode* node, const uint32_t slot)
{
    SetNode(node, slot);
}

bool CRadialMenu::AddNode(IMenuNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    const auto empty = std::find(m_Slots.begin(), m_Slots.end(), nullptr);
    if (empty == m_Slots.end())
    {
        return false;
    }
    SetNode(node, static_cast<uint32_t>(empty - m_Slots.begin()));
    return true;
}

void CRadialMenu::SetKeepOnScreen(const bool keep)
{
    m_KeepOnScreen = keep;
}

void CRadialMenu::SetMargin(const float factor)
{
    m_Margin = factor;
}

// Works in root coordinates, where the screen spans -a to a across and -s to s upwards, and
// converts back at the end. With scale 1, aspect 1.5, radius 0.5 and margin 1, x is held within -1
// to 1 and y within -0.5 to 0.5, so x = 1.3 becomes 1.
void CRadialMenu::KeepPointOnScreen(const IFrame* frame, float& x, float& y) const
{
    if (frame == nullptr || m_Interface == nullptr)
    {
        return;
    }
    frame->ToRoot(x, y);
    const float s = m_Interface->GetScale();
    const float a = m_Interface->GetAspect() * s;
    const float m = m_Radius * m_Margin;
    // A screen narrower than the disc keeps it centred.
    x = m - a <= a - m ? std::clamp(x, m - a, a - m) : 0.0f;
    y = m - s <= s - m ? std::clamp(y, m - s, s - m) : 0.0f;
    frame->ToLocal(x, y);
}

void CRadialMenu::OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer)
{
    // The point is corrected before the pointer is moved, so that pointer and menu end up at the
    // same place.
    if (m_KeepOnScreen)
    {
        KeepPointOnScreen(frame, x, y);
    }
    if (pointer != nullptr && frame != nullptr && m_Interface != nullptr && m_Interface->GetScale() > 0.0f)
    {
        // The pointer follows the menu to where it opens. Its setter counts y downwards, as pixels do,
        // while its updates give the interface's upward y: hence -y.
        float rootX = x;
        float rootY = y;
        frame->ToRoot(rootX, rootY);
        const float scale = m_Interface->GetScale();
        // Dividing by the scale turns root units into normalized ones: at scale 2 the root point
        // (0.5, 0.2) becomes (0.25, -0.1). z keeps its value.
        pointer->SetNormalizedPosition(
            Vector3{rootX / scale, -rootY / scale, pointer->GetPointer().m_Normalized.z});
    }
    ShowNodes(true);
    IMenu::OpenAt(frame, x, y, pointer);
}

CRadialMenuNode::CRadialMenuNode(CInterface* interface, const SFrameDesc* desc)
    : IMenuNode(interface, desc, 0.0f, 0.0f, 0.0f, 0.0f)
{
    m_Type = kRadialMenuNodeCode;
    m_Overlay = true;
    AddHandler(kPointerCode, POINTER_ENTERED, &CRadialMenuNode::OnHover, this);
    AddHandler(kPointerCode, POINTER_LEFT, &CRadialMenuNode::OnHover, this);
    AddHandler(kPointerCode, POINTER_RELEASED, &CRadialMenuNode::OnRelease, this);
}

void CRadialMenuNode::SetIndex(const uint32_t slot)
{
    m_Index = slot;
}

void CRadialMenuNode::SetText(const std::string& text)
{
    SetLookText(m_NormalLook, text);
}

void CRadialMenuNode::SetHoverText(const std::string& text)
{
    SetLookText(m_HoverLook, text);
}

void CRadialMenuNode::SetCaptionWidth(const float factor)
{
    m_CaptionWidth = factor;
}

bool CRadialMenuNode::OnHover(IFrame* sender, SEvent event, void* /*parameter*/, void* user)
{
    auto* const node = static_cast<CRadialMenuNode*>(user);
    // Events passed on from other frames, such as the looks, must not switch the looks.
    if (sender != node)
    {
        return false;
    }
    // Exactly one look is visible after each event if both exist; a missing look is skipped.
    const bool entered = event.m_SubCode == POINTER_ENTERED;
    if (node->m_NormalLook != nullptr)
    {
        node->m_NormalLook->SetVisible(!entered);
    }
    if (node->m_HoverLook != nullptr)
    {
        node->m_HoverLook->SetVisible(entered);
    }
    return true;
}

bool CRadialMenuNode::OnRelease(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const node = static_cast<CRadialMenuNode*>(user);
    if (sender != node)
    {
        return false;
    }
    // Raised before the submenu is fetched, so a listener can still attach or change it.
    node->FireEvent(kNodeCode, kNodeSelected);
    auto* const radialParent = dynamic_cast<CRadialMenu*>(node->m_Parent);
    if (IMenu* const submenu = node->GetSubmenu())
    {
        if (radialParent != nullptr)
        {
            // (0, 0) is the parent menu's centre, so the submenu opens in its place. Under a
            // parent that is not radial it opens at the node instead, with no pointer to move.
            submenu->OpenSubmenu(radialParent, 0.0f, 0.0f);
        }
        else
        {
            submenu->OpenAt(node, 0.0f, 0.0f, nullptr);
        }
    }
    else if (node->GetCloseOnSelect() && radialParent != nullptr)
    {
        radialParent->CloseAll();
    }
    return false;
}

} // namespace Corvath
