/*
 * Runs pop-up menus that become children of the frame they open on and chain together through two
 * links, m_ParentMenu and m_OpenSubmenu. OpenSubmenu closes a sibling submenu, then goes through
 * OpenAt and links the pair only if the parent took the menu. Close works down the chain, while
 * CloseAll climbs to the root menu first. Losing the focus also leads to Close, so these paths can
 * re-enter one another, and m_Open is what ends the recursion.
 */
#include "Interface/Menu.h"

#include "Interface/GuiCodes.h"

namespace Corvath
{

namespace
{

constexpr float kMenuClipMargin = 1e-6f;

} // namespace

IMenu::IMenu(CInterface* interface, const SFrameDesc* desc, const float x, const float y, const float width,
             const float height)
    : IFrame(interface, desc, x, y, width, height)
{
    m_Type = kMenuCode;
    m_Overlay = true;
    // The menu passes itself as user data, which OnFocusLost compares with the sender.
    AddHandler(kFocusCode, FOCUS_LOST, &IMenu::OnFocusLost, this);
}

IMenu::~IMenu()
{
    // Both neighbours must drop their links, or they would keep a pointer to a destroyed menu. The
    // open submenu is only unlinked here, neither closed nor deleted.
    UnlinkFromParentMenu();
    if (m_OpenSubmenu != nullptr)
    {
        m_OpenSubmenu->m_ParentMenu = nullptr;
        m_OpenSubmenu = nullptr;
    }
}

void IMenu::GetClipRect(SFrameRect& out, const SFrameRect& /*parentClip*/) const
{
    float x = m_X;
    float y = m_Y;
    if (m_Parent != nullptr)
    {
        m_Parent->ToRoot(x, y);
    }
    // Subtracting m_X leaves the edge's offset from the menu's position, and x adds that position
    // in root coordinates. With m_Left 10, m_X 10 and a root x of 110, the left edge is 110 less
    // the margin.
    out.m_Left = m_Rect.m_Left - m_X + x - kMenuClipMargin;
    out.m_Bottom = m_Rect.m_Bottom - m_Y + y - kMenuClipMargin;
    out.m_Right = m_Rect.m_Right - m_X + x + kMenuClipMargin;
    out.m_Top = m_Rect.m_Top - m_Y + y + kMenuClipMargin;
}

void IMenu::RemoveChild(IFrame* child)
{
    IFrame::RemoveChild(child);
    for (IMenuNode*& node : m_Nodes)
    {
        if (node != nullptr && static_cast<IFrame*>(node) == child)
        {
            // The slot is emptied rather than erased, so the other nodes keep their slot numbers.
            node = nullptr;
        }
    }
}

void IMenu::SetParent(IFrame* parent)
{
    if (m_ParentMenu != nullptr && parent != m_ParentMenu)
    {
        UnlinkFromParentMenu();
    }
    IFrame::SetParent(parent);
}

void IMenu::OpenSubmenu(IMenu* parentMenu, const float x, const float y)
{
    if (parentMenu == nullptr || parentMenu == this)
    {
        return;
    }
    // A submenu that is already the open one is not closed before it opens again.
    if (parentMenu->m_OpenSubmenu != nullptr && parentMenu->m_OpenSubmenu != this)
    {
        parentMenu->m_OpenSubmenu->Close();
    }
    OpenAt(parentMenu, x, y, nullptr);
    // OpenAt returns nothing, so the parent is checked to learn whether the menu was really added;
    // a refused menu must not be linked.
    if (m_Parent == parentMenu)
    {
        parentMenu->m_OpenSubmenu = this;
        m_ParentMenu = parentMenu;
    }
}

void IMenu::OpenAt(IFrame* frame, const float x, const float y, CGamePointer* /*pointer*/)
{
    if (frame == nullptr)
    {
        return;
    }
    frame->AddChild(this);
    if (m_Parent != frame)
    {
        return;
    }
    SetPosition(x, y);
    // Set before the focus and the event, so that a Close called from either takes effect instead
    // of returning early.
    m_Open = true;
    Focus();
    FireEvent(kMenuCode, MENU_OPENED);
}

void IMenu::Close()
{
    // Leaving the frame can move the focus away from the menu, which closes it again.
    if (!m_Open)
    {
        return;
    }
    m_Open = false;
    // A menu that lost the focus is closed while the focus moves elsewhere: its submenus give the focus up
    // first, so that leaving their parents cannot take it back.
    if (!m_Focused && m_OpenSubmenu != nullptr && m_OpenSubmenu->IsFocused())
    {
        m_OpenSubmenu->SetFocused(false);
    }
    if (m_OpenSubmenu != nullptr)
    {
        m_OpenSubmenu->Close();
    }
    RemoveFromParent();
    UnlinkFromParentMenu();
    FireEvent(kMenuCode, MENU_CLOSED);
}

void IMenu::CloseAll()
{
    if (m_ParentMenu != nullptr)
    {
        // In a chain A, B, C, a call on C climbs to A. A then closes B, which closes C first, so C
        // leaves its frame first and A last.
        m_ParentMenu->CloseAll();
    }
    else
    {
        Close();
    }
}

bool IMenu::OnFocusLost(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const menu = static_cast<IMenu*>(user);
    if (sender == menu)
    {
        menu->Close();
    }
    return false;
}

void IMenu::UnlinkFromParentMenu()
{
    if (m_ParentMenu == nullptr)
    {
        return;
    }
    // The parent may already have another submenu open, and that link must stay.
    if (m_ParentMenu->m_OpenSubmenu == this)
    {
        m_ParentMenu->m_OpenSubmenu = nullptr;
    }
    m_ParentMenu = nullptr;
}

IMenuNode::IMenuNode(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                     const float width, const float height)
    : IFrame(interface, desc, x, y, width, height)
{
}

void IMenuNode::SetSubmenu(IMenu* submenu)
{
    m_Submenu = submenu;
}

void IMenuNode::SetCloseOnSelect(const bool close)
{
    m_CloseOnSelect = close;
}

} // namespace Corvath
