#include "ControlFixture.h"

#include "Interface/Control/RadialMenu.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace Corvath;

class RadialMenuTest : public ControlFixture
{
protected:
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
    EXPECT_FALSE(menu->AddNode(ninth));
    EXPECT_EQ(ninth->GetParent(), nullptr);
    for (uint32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(menu->GetNode(slot), nodes[slot]);
        EXPECT_EQ(nodes[slot]->GetIndex(), slot);
        EXPECT_EQ(nodes[slot]->GetParent(), menu);
    }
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
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(menu->GetNode(3), second);
    menu->SetNode(nullptr, 3);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(menu->GetNode(3), nullptr);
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
    const SCase cases[] = {{10.0f, 0.0f, true, 5.0f, 0.0f},
                           {-10.0f, 3.5f, true, -5.0f, 3.0f},
                           {2.0f, -1.0f, true, 2.0f, -1.0f},
                           {10.0f, 0.0f, false, 10.0f, 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        menu->SetKeepOnScreen(c.keep);
        menu->OpenAt(&interface, c.x, c.y, nullptr);
        EXPECT_EQ(menu->GetParent(), &interface);
        EXPECT_NEAR(menu->GetX(), c.openedX, 1e-5f);
        EXPECT_NEAR(menu->GetY(), c.openedY, 1e-5f);
        menu->Close();
    }
}

} // namespace
