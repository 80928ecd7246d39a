#pragma once

#include "Interface/Frame.h"

#include <vector>

namespace Corvath
{

class CGamePointer;
class IMenuNode;

// Sub-codes of 'menu'.
enum EMenuEvent : uint32_t
{
    MENU_OPENED = 1,
    MENU_CLOSED = 2,
};

// The base of pop-up menus: overlay frames that open on a frame at a point, close when they lose the
// focus and can open submenus in a chain. A menu is made once and reused: closing removes it from its
// frame, it is not deleted.
class IMenu : public IFrame
{
public:
    IMenu(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    // Unlinks the menu from its parent menu and its open submenu.
    ~IMenu() override;

    // Drawn over everything: its rectangle in root coordinates, never clipped by its parents.
    void GetClipRect(SFrameRect& out, const SFrameRect& parentClip) const override;
    // Forgets a node that leaves the menu.
    void RemoveChild(IFrame* child) override;
    // A submenu taken off its parent menu is no longer that menu's open submenu.
    void SetParent(IFrame* parent) override;

    // Opens on the parent menu at the point and links the two; a submenu the parent had open closes.
    virtual void OpenSubmenu(IMenu* parentMenu, float x, float y);
    // Adds the menu to the frame at the point (the frame's child coordinates), focuses it and raises
    // 'menu' opened. Nothing for a null frame or one that refuses the menu.
    virtual void OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer);
    // Closes the open submenu first, leaves its frame and its parent menu, raises 'menu' closed.
    virtual void Close();
    // Closes the whole chain from its root menu.
    virtual void CloseAll();
    // Places a node in the menu's slots.
    virtual void AddNode(IMenuNode* node, uint32_t slot) = 0;

    bool IsOpen() const { return m_Open; }
    IMenu* GetParentMenu() const { return m_ParentMenu; }
    IMenu* GetOpenSubmenu() const { return m_OpenSubmenu; }

    // Registered on the menu for 'focs' lost: the menu closes when it is the frame losing the focus.
    static bool OnFocusLost(IFrame* sender, SEvent event, void* parameter, void* user);

protected:
    // Derived menus size it.
    std::vector<IMenuNode*> m_Nodes;

private:
    void UnlinkFromParentMenu();

    IMenu* m_ParentMenu = nullptr;
    IMenu* m_OpenSubmenu = nullptr;
    bool m_Open = false;
};

// The base of a menu's entries. A node may open a submenu in its place.
class IMenuNode : public IFrame
{
public:
    IMenuNode(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    virtual void SetSubmenu(IMenu* submenu);
    // Whether choosing the node closes its menu.
    virtual void SetCloseOnSelect(bool close);

    IMenu* GetSubmenu() const { return m_Submenu; }
    bool GetCloseOnSelect() const { return m_CloseOnSelect; }
    bool IsPressed() const { return m_Pressed; }
    void SetPressed(bool pressed) { m_Pressed = pressed; }

private:
    IMenu* m_Submenu = nullptr;
    bool m_CloseOnSelect = true;
    bool m_Pressed = false;
};

} // namespace Corvath
