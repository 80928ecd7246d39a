/*
 * Tests a radial menu of eight slots and the nodes placed in them. Slots run counter-clockwise
 * from the east in steps of 45 degrees, and a node's position follows from its slot and the menu's
 * radius. OpenAt gives the menu a parent and a place, and can move the pointer to its centre; a
 * release on a node or on the disc then decides whether a submenu opens or the menu closes. The
 * captions of textured nodes are checked against the same slot order.
 */
#include "ControlFixture.h"

#include "Input/GamePointer.h"
#include "Interface/Container.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Menu.h"

#include <string>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace Corvath;

class RadialMenuTest : public ControlFixture
{
protected:
    // The node has no parent until AddNode or SetNode puts it into a menu.
    CRadialMenuNode* MakeNode() { return new CRadialMenuNode(m_Interface.get(), nullptr); }
};

TEST_F(RadialMenuTest, NodesFillTheSlotsInOrderAndANinthIsRefused)
{
    auto* const menu = new CRadialMenu(m_Interface.get(), nullptr);
    EXPECT_FALSE(menu->AddNode(nullptr));
    std::vector<CRadialMenuNode*> nodes;
    for (int i = 0; i < 8; ++i)
    {
        nodes.push_back(MakeNode());
        EXPECT_TRUE(menu->AddNode(nodes.back())) << i;
    }
    CRadialMenuNode* const ninth = MakeNode();
    // A refused node keeps its null parent, so the menu has not taken it over and the caller still
    // holds it.
    EXPECT_FALSE(menu->AddNode(ninth));
    EXPECT_EQ(ninth->GetParent(), nullptr);
    for (uint32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(menu->GetNode(slot), nodes[slot]);
        EXPECT_EQ(nodes[slot]->GetIndex(), slot);
        EXPECT_EQ(nodes[slot]->GetParent(), menu);
    }
    // The radius has not been set here, so these places show that it starts at 1.
    EXPECT_NEAR(nodes[0]->GetX(), 1.0f, 1e-6f); // east of the centre
    EXPECT_NEAR(nodes[2]->GetY(), 1.0f, 1e-6f); // straight above
    EXPECT_NEAR(nodes[2]->GetX(), 0.0f, 1e-6f);
    EXPECT_NEAR(nodes[0]->GetWidth(), 2.0f * 0.3444f, 1e-3f);
}

TEST_F(RadialMenuTest, ANodeLiesOnTheCircleOfTheMenusRadius)
{
    struct SCase
    {
        uint32_t slot;
        float radius;
        float x, y;
    };
    const float d = 3.0f * std::sqrt(0.5f);
    // Slot s lies at s * 45 degrees. Slot 7 is at 315, which for a radius of 3 gives 3 * sqrt(0.5)
    // to the right and as much down; slot 1 with a radius of 2 gives 1.41421 both ways.
    const SCase cases[] = {
        {4, 3.0f, -3.0f, 0.0f}, {6, 3.0f, 0.0f, -3.0f}, {7, 3.0f, d, -d}, {1, 2.0f, 1.41421f, 1.41421f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        auto* const menu = new CRadialMenu(m_Interface.get(), nullptr);
        menu->SetRadius(c.radius, true);
        CRadialMenuNode* const node = MakeNode();
        menu->SetNode(node, c.slot);
        EXPECT_NEAR(node->GetX(), c.x, 1e-4f);
        EXPECT_NEAR(node->GetY(), c.y, 1e-4f);
        EXPECT_FLOAT_EQ(menu->GetWidth(), 2.0f * c.radius);
    }
}

TEST_F(RadialMenuTest, ReplacingANodeTakesTheOldOneOutOfTheMenu)
{
    auto* const menu = new CRadialMenu(m_Interface.get(), nullptr);
    CRadialMenuNode* const first = MakeNode();
    CRadialMenuNode* const second = MakeNode();
    menu->SetNode(first, 3);
    menu->SetNode(second, 3);
    // The replaced node is detached but not deleted, which is why it can be added again below.
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(menu->GetNode(3), second);
    menu->SetNode(nullptr, 3);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(menu->GetNode(3), nullptr);
    // AddNode takes the lowest free slot, so the node that used to be in slot 3 now lands in slot
    // 0.
    EXPECT_TRUE(menu->AddNode(first));
    EXPECT_EQ(menu->GetNode(0), first);
}

TEST_F(RadialMenuTest, OpeningNearTheEdgeMovesTheMenuBackOnScreen)
{
    // 1200 x 800 pixels: aspect 1.5; scale 4 makes the half width 6.
    CInterface interface(m_Clock, 0x2002u, 1200, 800);
    interface.SetScale(4.0f);
    auto* const menu = new CRadialMenu(&interface, nullptr);
    struct SCase
    {
        float x, y;
        bool keep;
        float openedX, openedY;
    };
    // The menu's radius is 1, so its centre may reach 6 - 1 = 5 sideways and 4 - 1 = 3 up or down.
    // The second case is pulled back on both axes, the third already fits, and the last keeps its
    // place because the correction is off.
    const SCase cases[] = {{10.0f, 0.0f, true, 5.0f, 0.0f},
                           {-10.0f, 3.5f, true, -5.0f, 3.0f},
                           {2.0f, -1.0f, true, 2.0f, -1.0f},
                           {10.0f, 0.0f, false, 10.0f, 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        menu->SetKeepOnScreen(c.keep);
        // A new pointer for each case keeps an earlier position from making a later check pass.
        CGamePointer pointer;
        pointer.SetBounds(Vector3{1200.0f, 800.0f, 0.0f}, Vector3{});
        menu->OpenAt(&interface, c.x, c.y, &pointer);
        EXPECT_EQ(menu->GetParent(), &interface);
        EXPECT_NEAR(menu->GetX(), c.openedX, 1e-5f);
        EXPECT_NEAR(menu->GetY(), c.openedY, 1e-5f);
        // After its next update the pointer stands on the menu's centre, in normalised root coordinates.
        pointer.Update(0.0f, 0.0f);
        // Both axes are divided by the scale of 4, the half height, so x may go beyond 1: an
        // opening at 5 is expected at 1.25.
        EXPECT_NEAR(pointer.GetPointer().m_Normalized.x, c.openedX / 4.0f, 1e-5f);
        EXPECT_NEAR(pointer.GetPointer().m_Normalized.y, c.openedY / 4.0f, 1e-5f);
        // Closing takes the one shared menu off the interface, so that the next case opens it
        // afresh.
        menu->Close();
    }
}

TEST_F(RadialMenuTest, AMenuOpenedAtAPointLeavesThePointerThereAfterItsNextUpdate)
{
    CInterface interface(m_Clock, 0x2002u, 1200, 800);
    interface.SetScale(4.0f);
    auto* const menu = new CRadialMenu(&interface, nullptr);
    menu->SetKeepOnScreen(false);
    CGamePointer pointer;
    pointer.SetBounds(Vector3{1200.0f, 800.0f, 0.0f}, Vector3{});
    menu->OpenAt(&interface, 2.0f, 3.0f, &pointer);
    // OpenAt alone is not enough for the check; the new position shows once the pointer has been
    // updated.
    pointer.Update(0.0f, 0.0f);
    EXPECT_NEAR(pointer.GetPointer().m_Normalized.x * 4.0f, 2.0f, 1e-4f);
    EXPECT_NEAR(pointer.GetPointer().m_Normalized.y * 4.0f, 3.0f, 1e-4f);
    menu->Close();
}

TEST_F(RadialMenuTest, ANodesSubmenuOpensInItsMenusPlaceAndClosingItBringsTheNodesBack)
{
    IFrame* const screen = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 10.0f, 8.0f);
    auto* const root = new CRadialMenu(m_Interface.get(), nullptr);
    auto* const submenu = new CRadialMenu(m_Interface.get(), nullptr);
    CRadialMenuNode* const opener = MakeNode();
    CRadialMenuNode* const other = MakeNode();
    CRadialMenuNode* const inner = MakeNode();
    root->AddNode(opener);
    root->AddNode(other);
    submenu->AddNode(inner);
    opener->SetSubmenu(submenu);
    Watch(opener, kNodeCode, kNodeSelected);
    root->OpenAt(screen, 1.0f, 0.5f, nullptr);

    EXPECT_TRUE(Pointer(opener, POINTER_RELEASED, 0));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"node 1"});
    // The submenu becomes a child of the menu it came from, so a place of 0, 0 puts it on the same
    // centre. Only the root's own nodes are hidden, which leaves the inner node visible.
    EXPECT_EQ(submenu->GetParent(), root);
    EXPECT_FLOAT_EQ(submenu->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(submenu->GetY(), 0.0f);
    EXPECT_FALSE(opener->IsVisible());
    EXPECT_FALSE(other->IsVisible());
    EXPECT_TRUE(inner->IsVisible());

    // Closing the submenu goes back one level: the root's nodes return and the root itself stays
    // open.
    submenu->Close();
    EXPECT_TRUE(opener->IsVisible());
    EXPECT_TRUE(other->IsVisible());
    EXPECT_TRUE(root->IsOpen());
}

TEST_F(RadialMenuTest, AReleaseOnTheDiscClosesTheMenuWithoutChoosingANode)
{
    IFrame* const screen = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 10.0f, 8.0f);
    auto* const menu = new CRadialMenu(m_Interface.get(), nullptr);
    CRadialMenuNode* const node = MakeNode();
    menu->AddNode(node);
    Watch(node, kNodeCode, kNodeSelected);
    menu->OpenAt(screen, 0.0f, 0.0f, nullptr);
    // The release is aimed at the menu and not at a node, so it closes the menu without a
    // selection event.
    EXPECT_TRUE(Pointer(menu, POINTER_RELEASED, 0));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->GetParent(), nullptr);
    EXPECT_TRUE(TakeLog().empty());

    // A node without a submenu closes the whole chain when chosen.
    menu->OpenAt(screen, 0.0f, 0.0f, nullptr);
    EXPECT_TRUE(Pointer(node, POINTER_RELEASED, 0));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"node 1"});
}

// One slot's expected caption: the anchor is the side of the caption that touches the node, so the
// text runs outwards from there.
struct SCaptionCase
{
    uint32_t slot;
    uint32_t anchor;
    float x, y; // in units of the node's half size
};

TEST_F(RadialMenuTest, ATexturedNodesCaptionsLieOutsideTheCircleOnTheSideOfItsSlot)
{
    // For slot 0 the caption's west side sits on the node's east side. The diagonal slots have no
    // corners of their own: 1 and 7 are treated like the east, 3 and 5 like the west.
    const SCaptionCase cases[] = {
        {0, ANCHOR_WEST, 1.0f, 0.0f},  {1, ANCHOR_WEST, 1.0f, 0.0f},   {7, ANCHOR_WEST, 1.0f, 0.0f},
        {2, ANCHOR_SOUTH, 0.0f, 1.0f}, {3, ANCHOR_EAST, -1.0f, 0.0f},  {4, ANCHOR_EAST, -1.0f, 0.0f},
        {5, ANCHOR_EAST, -1.0f, 0.0f}, {6, ANCHOR_NORTH, 0.0f, -1.0f},
    };
    auto* const menu = dynamic_cast<CRadialMenu*>(Factory().CreateRadialMenu());
    ASSERT_NE(menu, nullptr);
    menu->SetRadius(2.0f, true);
    for (const SCaptionCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        auto* const node = dynamic_cast<CTexturedRadialMenuNode*>(Factory().CreateRadialMenuNode());
        ASSERT_NE(node, nullptr);
        menu->SetNode(node, c.slot);
        // The node size serves as half the node's width here, so a caption at x = 1 starts right
        // at the node's edge.
        const float half = menu->GetNodeSize();
        for (IFrame* const caption : {node->GetNormalLook(), node->GetHoverLook()})
        {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->GetAnchor(), c.anchor);
            EXPECT_NEAR(caption->GetX(), c.x * half, 1e-5f);
            EXPECT_NEAR(caption->GetY(), c.y * half, 1e-5f);
            // With a radius of 2 the menu is 4 wide, so each caption gets a width of 8.
            EXPECT_FLOAT_EQ(caption->GetWidth(), 2.0f * menu->GetWidth());
        }
    }
}

TEST_F(RadialMenuTest, HoveringANodeShowsItsHoverCaptionInsteadOfItsNormalOne)
{
    auto* const node = dynamic_cast<CTexturedRadialMenuNode*>(Factory().CreateRadialMenuNode());
    ASSERT_NE(node, nullptr);
    node->SetText("Move");
    node->SetHoverText("MOVE");
    EXPECT_TRUE(node->GetNormalLook()->IsVisible());
    EXPECT_FALSE(node->GetHoverLook()->IsVisible());
    // The two looks trade visibility, so one caption shows at a time; leaving the node brings the
    // normal one back.
    EXPECT_TRUE(Pointer(node, POINTER_ENTERED, 0));
    EXPECT_FALSE(node->GetNormalLook()->IsVisible());
    EXPECT_TRUE(node->GetHoverLook()->IsVisible());
    EXPECT_TRUE(Pointer(node, POINTER_LEFT, 0));
    EXPECT_TRUE(node->GetNormalLook()->IsVisible());
    // Each look keeps its own text, whichever of the two is visible.
    EXPECT_STREQ(dynamic_cast<CStaticText*>(node->GetHoverLook())->GetText(), "MOVE");
    EXPECT_STREQ(dynamic_cast<CStaticText*>(node->GetNormalLook())->GetText(), "Move");
}

} // namespace
