/*
 * Drives menus through opening, loss of focus, submenu chains, deletion and clipping, checking
 * both the events they raise and the links they leave behind. A test builds frames under the
 * fixture's interface, opens menus on them and compares the log with the expected entries. TakeLog
 * also empties the log, so an expectation sees only what happened since the last call. An entry
 * gives the menu's name, then "menu" and 1 for opened or 2 for closed; "from" names the submenu
 * whose event climbed to this menu.
 */
#include "GuiFixture.h"

#include "Interface/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// The least a menu must add: where its nodes go.
class CListMenu : public IMenu
{
public:
    // The menu starts with no parent frame and gets one only when it is opened. Its 2 by 2 size is
    // what the clipping test works from.
    CListMenu(CInterface* interface, const std::string& name) : IMenu(interface, nullptr, 0, 0, 2, 2)
    {
        SetName(name);
        // Two empty slots, 0 and 1; at() throws for a higher one.
        m_Nodes.resize(2);
    }
    // The node is recorded twice: as a child frame, and by slot in m_Nodes, which is what GetNode
    // reads.
    void AddNode(IMenuNode* node, uint32_t slot) override
    {
        AddChild(node);
        m_Nodes.at(slot) = node;
    }
    IMenuNode* GetNode(size_t slot) const { return m_Nodes.at(slot); }
};

class MenuTest : public GuiFixture
{
protected:
    // The interface goes first: ending it takes the focus from open menus, which close and raise events
    // into the fixture's log.
    ~MenuTest() override { m_Interface.reset(); }

    // Watches both events before handing the menu out, so that its very first opening is already
    // logged.
    CListMenu* MakeMenu(const std::string& name)
    {
        auto* const menu = new CListMenu(m_Interface.get(), name);
        Watch(menu, kMenuCode, MENU_OPENED);
        Watch(menu, kMenuCode, MENU_CLOSED);
        return menu;
    }
};

TEST_F(MenuTest, AMenuOpensOnAFrameAtThePointAndClosesWhenTheFocusGoesElsewhere)
{
    IFrame* const view = MakeFrame("view", -3, 0, 4, 4, m_Interface.get());
    IFrame* const other = MakeFrame("other", 3, 0, 2, 2, m_Interface.get());
    CListMenu* const menu = MakeMenu("menu");

    // The point is relative to the frame opened on: GetX stays 0.5 although view itself sits at
    // -3.
    menu->OpenAt(view, 0.5f, -1.0f, nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"menu menu 1"}));
    EXPECT_EQ(menu->GetParent(), view);
    EXPECT_EQ(menu->GetX(), 0.5f);
    EXPECT_EQ(menu->GetY(), -1.0f);
    EXPECT_EQ(m_Interface->GetFocusedFrame(), menu);
    EXPECT_TRUE(menu->IsOverlay());

    // The focus moves to a frame outside the menu, which closes it and detaches it from view. The
    // focus must stay on other and not return to view.
    other->Focus();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"menu menu 2"}));
    EXPECT_EQ(menu->GetParent(), nullptr);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(m_Interface->GetFocusedFrame(), other);

    menu->Close();
    EXPECT_TRUE(TakeLog().empty()) << "a closed menu closes once";
    // Without a frame to open on, nothing opens and no event is raised.
    menu->OpenAt(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(menu->GetParent(), nullptr);
}

TEST_F(MenuTest, ANodeLosingTheFocusInsideItsMenuLeavesTheMenuOpen)
{
    IFrame* const view = MakeFrame("view", 0, 0, 4, 4, m_Interface.get());
    CListMenu* const menu = MakeMenu("menu");
    auto* const first = new IMenuNode(m_Interface.get(), nullptr, 0, 0.5f, 1, 1);
    auto* const second = new IMenuNode(m_Interface.get(), nullptr, 0, -0.5f, 1, 1);
    menu->AddNode(first, 0);
    menu->AddNode(second, 1);
    menu->OpenAt(view, 0, 0, nullptr);
    first->Focus();
    // Drops the opening event, so the empty log below speaks only of the move between nodes.
    TakeLog();

    // Both nodes are children of the menu, so the menu stays on the focus chain throughout and has
    // no reason to close.
    second->Focus();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(menu->IsOpen());

    second->Delete();
    EXPECT_EQ(menu->GetNode(1), nullptr) << "a deleted node leaves its slot";
    EXPECT_EQ(menu->GetNode(0), first);
    EXPECT_TRUE(first->GetCloseOnSelect());
}

TEST_F(MenuTest, CloseAllClosesTheChainFromItsRootInnermostFirst)
{
    IFrame* const view = MakeFrame("view", 0, 0, 4, 4, m_Interface.get());
    CListMenu* const root = MakeMenu("root");
    CListMenu* const middle = MakeMenu("middle");
    CListMenu* const inner = MakeMenu("inner");
    root->OpenAt(view, 0, 0, nullptr);
    middle->OpenSubmenu(root, 1, 0);
    inner->OpenSubmenu(middle, 1, 0);
    // An opening is logged by the submenu itself, then by its parents from the nearest up to the
    // root: inner, middle, root. The root's own opening has no menu above it to reach, hence a
    // single entry.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"root menu 1", "middle menu 1", "root menu 1 from middle",
                                                   "inner menu 1", "middle menu 1 from inner",
                                                   "root menu 1 from inner"}))
        << "a submenu's events reach the menus it opened from";
    EXPECT_EQ(root->GetOpenSubmenu(), middle);
    EXPECT_EQ(inner->GetParentMenu(), middle);
    EXPECT_EQ(m_Interface->GetFocusedFrame(), inner);
    EXPECT_TRUE(root->IsFocused()) << "a submenu keeps its parents on the focus chain";

    // Called on the innermost menu, yet it takes down the whole chain. The parents log no "from"
    // entries for these closes.
    inner->CloseAll();

    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"inner menu 2", "middle menu 2", "root menu 2"}));
    for (const CListMenu* const menu : {root, middle, inner})
    {
        EXPECT_EQ(menu->GetParent(), nullptr) << menu->GetName();
        EXPECT_EQ(menu->GetOpenSubmenu(), nullptr) << menu->GetName();
        EXPECT_EQ(menu->GetParentMenu(), nullptr) << menu->GetName();
    }
    // With the chain gone the focus falls back to the frame the root was opened on.
    EXPECT_EQ(m_Interface->GetFocusedFrame(), view);
}

TEST_F(MenuTest, AClickOutsideAChainOfMenusClosesEachOnceAndLeavesTheFocusWhereItWent)
{
    IFrame* const view = MakeFrame("view", -3, 0, 4, 4, m_Interface.get());
    IFrame* const other = MakeFrame("other", 3, 0, 2, 2, m_Interface.get());
    CListMenu* const root = MakeMenu("root");
    CListMenu* const sub = MakeMenu("sub");
    root->OpenAt(view, 0, 0, nullptr);
    sub->OpenSubmenu(root, 1, 0);
    TakeLog();

    other->Focus();

    // Keeps only the closing entries. The search would also match a close passed up to a parent,
    // such as "root menu 2 from sub", so the exact list below proves that each menu closes once.
    std::vector<std::string> closes;
    for (const std::string& entry : TakeLog())
    {
        if (entry.find("menu 2") != std::string::npos)
        {
            closes.push_back(entry);
        }
    }
    EXPECT_EQ(closes, (std::vector<std::string>{"sub menu 2", "root menu 2"}));
    EXPECT_EQ(m_Interface->GetFocusedFrame(), other);
    EXPECT_TRUE(other->IsFocused());
    // Unlike CloseAll, closing by a click elsewhere must not hand the focus back to view.
    EXPECT_FALSE(view->IsFocused());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(sub->GetParent(), nullptr);
}

TEST_F(MenuTest, OpeningASecondSubmenuClosesTheFirst)
{
    IFrame* const view = MakeFrame("view", 0, 0, 4, 4, m_Interface.get());
    CListMenu* const root = MakeMenu("root");
    CListMenu* const first = MakeMenu("first");
    CListMenu* const second = MakeMenu("second");
    root->OpenAt(view, 0, 0, nullptr);
    first->OpenSubmenu(root, 1, 0);
    TakeLog();

    // A menu has one open submenu at a time, so first must close before second opens and root
    // hears of it.
    second->OpenSubmenu(root, -1, 0);

    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"first menu 2", "second menu 1", "root menu 1 from second"}));
    EXPECT_EQ(root->GetOpenSubmenu(), second);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(first->GetParentMenu(), nullptr);
}

TEST_F(MenuTest, DeletingAParentMenuLeavesNoLinkToIt)
{
    IFrame* const view = MakeFrame("view", 0, 0, 4, 4, m_Interface.get());
    CListMenu* const root = MakeMenu("root");
    CListMenu* const sub = MakeMenu("sub");
    root->OpenAt(view, 0, 0, nullptr);
    sub->OpenSubmenu(root, 1, 0);
    // The move has to cut the link on both sides, root's to its submenu and sub's to its parent
    // menu.
    view->AddChild(sub); // moved off its parent menu by its owner
    EXPECT_EQ(root->GetOpenSubmenu(), nullptr);
    EXPECT_EQ(sub->GetParentMenu(), nullptr);

    // Had sub kept its parent link, CloseAll would follow it into the deleted root.
    root->Delete();
    sub->CloseAll(); // reaches no deleted menu
    EXPECT_EQ(sub->GetParentMenu(), nullptr);
}

TEST_F(MenuTest, AMenuIsClippedToItsOwnRectangleWhateverItsParents)
{
    IFrame* const small = MakeFrame("small", 2, 1, 1, 1, m_Interface.get());
    CListMenu* const menu = MakeMenu("menu");
    // The menu's centre lands at x 2 + 0.5 = 2.5 and y 1 + 0 = 1. With half sizes of 1 it spans
    // 1.5 to 3.5 across and 0 to 2 upwards.
    menu->OpenAt(small, 0.5f, 0, nullptr);
    SFrameRect clip;
    // The rectangle passed in is only 0.1 wide and high; intersecting with it would cut the menu
    // down to that. The expected edges are the menu's own, each moved outwards by 1e-6.
    menu->GetClipRect(clip, SFrameRect{2, 1, 2.1f, 1.1f});
    EXPECT_NEAR(clip.m_Left, 1.5f - 1e-6f, 1e-6f);
    EXPECT_NEAR(clip.m_Right, 3.5f + 1e-6f, 1e-6f);
    EXPECT_NEAR(clip.m_Bottom, 0.0f - 1e-6f, 1e-6f);
    EXPECT_NEAR(clip.m_Top, 2.0f + 1e-6f, 1e-6f);
}

} // namespace
