/*
 * Checks a tray that slides across one edge of its parent container. The tests place it in its
 * three states on each side, then click and drag its title bar, which serves as the handle, and
 * watch state and position. Positions are those of the tray's centre, measured from the parent's
 * centre with y pointing up. The fixture's clock supplies the frame time that each Update turns
 * into movement.
 */
#include "ControlFixture.h"

#include "Interface/Container.h"
#include "Interface/Control/Tray.h"
#include "Interface/TitleBarDesc.h"
#include "Interface/TrayDesc.h"

#include <vector>

namespace
{

using namespace Corvath;

class TrayTest : public ControlFixture
{
protected:
    // A tray of 6 x 4 on the given side of a 30 x 20 container.
    CTray* MakeTray(int32_t side, int32_t state)
    {
        // Each call makes a new container and points m_Parent at it, so m_Parent belongs to the
        // latest tray only.
        m_Parent = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 30.0f, 20.0f);
        STrayDesc desc;
        desc.m_Side = side;
        desc.m_State = state;
        auto* const tray = dynamic_cast<CTray*>(Factory().CreateTray(&desc, m_Parent, 6.0f, 4.0f));
        EXPECT_NE(tray, nullptr);
        return tray;
    }

    IFrame* m_Parent = nullptr;
};

struct SStateCase
{
    int32_t side;
    float retracted, closed, open; // the coordinate across the edge
};

TEST_F(TrayTest, EachStatePlacesTheTrayAcrossItsEdge)
{
    // For the top side the parent's edge lies at 20 / 2 = 10 and the tray is 4 high. Retracted at
    // 8 it spans 6 to 10, just inside; closed at 9 one unit sticks out; open at 12 it spans 10 to
    // 14, wholly outside. Left and right work the same with the edge at 15 and a width of 6.
    const SStateCase cases[] = {
        {SIDE_TOP, 8.0f, 9.0f, 12.0f},
        {SIDE_BOTTOM, -8.0f, -9.0f, -12.0f},
        {SIDE_LEFT, -12.0f, -13.0f, -18.0f},
        {SIDE_RIGHT, 12.0f, 13.0f, 18.0f},
    };
    for (const SStateCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        CTray* const tray = MakeTray(c.side, TRAY_CLOSED);
        EXPECT_EQ(tray->GetParent(), m_Parent);
        const auto across = [&]
        { return c.side == SIDE_TOP || c.side == SIDE_BOTTOM ? tray->GetY() : tray->GetX(); };
        EXPECT_FLOAT_EQ(across(), c.closed);
        tray->SetState(TRAY_RETRACTED, false);
        EXPECT_FLOAT_EQ(across(), c.retracted);
        tray->SetState(TRAY_OPEN, false);
        EXPECT_FLOAT_EQ(across(), c.open);
    }
}

TEST_F(TrayTest, AClickOnTheHandleSlidesAClosedTrayOpenAtItsSizePerSlideTime)
{
    CTray* const tray = MakeTray(SIDE_TOP, TRAY_CLOSED);
    tray->SetSlideTime(0.5f);
    m_Clock.m_FrameDelta = 0.1;
    ASSERT_NE(tray->GetTitleBar(), nullptr);
    EXPECT_TRUE(Pointer(tray->GetTitleBar(), POINTER_CLICKED, 0));
    EXPECT_EQ(tray->GetState(), TRAY_OPEN);
    // Each update moves the tray by its height times frame time over slide time: 4 x 0.1 / 0.5 =
    // 0.8. From 9 the fourth step would reach 12.2 and is held at 12, where the animation ends.
    const float expected[] = {9.8f, 10.6f, 11.4f, 12.0f, 12.0f};
    std::vector<bool> animating;
    for (const float y : expected)
    {
        tray->Update();
        EXPECT_NEAR(tray->GetY(), y, 1e-5f);
        animating.push_back(tray->IsAnimating());
    }
    EXPECT_EQ(animating, (std::vector<bool>{true, true, true, false, false}));

    EXPECT_TRUE(Pointer(tray->GetTitleBar(), POINTER_CLICKED, 0));
    EXPECT_EQ(tray->GetState(), TRAY_CLOSED);
}

TEST_F(TrayTest, ARetractedOrFixedTrayIgnoresClicks)
{
    CTray* const tray = MakeTray(SIDE_TOP, TRAY_RETRACTED);
    // The click still counts as handled, although the state does not change.
    EXPECT_TRUE(Pointer(tray->GetTitleBar(), POINTER_CLICKED, 0));
    EXPECT_EQ(tray->GetState(), TRAY_RETRACTED);
    tray->SetState(TRAY_CLOSED, false);
    tray->SetMovable(false);
    EXPECT_TRUE(Pointer(tray->GetTitleBar(), POINTER_CLICKED, 0));
    EXPECT_EQ(tray->GetState(), TRAY_CLOSED);
}

TEST_F(TrayTest, ASlideTimeOfZeroOrLessIsTheShortestSlide)
{
    // Negative zero compares equal to zero, so it must be raised to 0.01 as well.
    const float cases[][2] = {{0.0f, 0.01f}, {-2.0f, 0.01f}, {-0.0f, 0.01f}, {0.5f, 0.5f}};
    CTray* const tray = MakeTray(SIDE_TOP, TRAY_CLOSED);
    for (const auto& c : cases)
    {
        tray->SetSlideTime(c[0]);
        EXPECT_FLOAT_EQ(tray->GetSlideTime(), c[1]) << c[0];
    }
}

TEST_F(TrayTest, DraggingTheHandleStaysBetweenTheClosedAndOpenPlaces)
{
    struct SDragCase
    {
        float pointerY; // in the parent's coordinates
        float trayY;
    };
    // The tray's outer edge follows the pointer, so its centre is the pointer less half the
    // height: 13 - 2 = 11. Pointers at 30 and 0 would give 28 and -2, which are held to the open
    // place at 12 and the closed one at 9.
    const SDragCase cases[] = {{30.0f, 12.0f}, {13.0f, 11.0f}, {0.0f, 9.0f}};
    CTray* const tray = MakeTray(SIDE_TOP, TRAY_CLOSED);
    for (const SDragCase& c : cases)
    {
        float x = 0.0f;
        float y = c.pointerY;
        m_Parent->ToRoot(x, y);
        SPointerEvent drag;
        drag.m_X = x;
        drag.m_Y = y;
        EXPECT_TRUE(IFrame::FireEvent(tray->GetTitleBar(), tray->GetTitleBar(), &drag, kPointerCode,
                                      POINTER_DRAGGING));
        EXPECT_FLOAT_EQ(tray->GetY(), c.trayY) << c.pointerY;
    }
    tray->SetDraggable(false);
    SPointerEvent drag;
    // Far enough out to pull a draggable tray fully open, so staying at 9 shows that the drag was
    // ignored.
    drag.m_Y = 40.0f;
    IFrame::FireEvent(tray->GetTitleBar(), tray->GetTitleBar(), &drag, kPointerCode, POINTER_DRAGGING);
    EXPECT_FLOAT_EQ(tray->GetY(), 9.0f);
}

TEST_F(TrayTest, OnlyThePartBeyondTheParentsEdgeIsHitAndShown)
{
    CTray* const tray = MakeTray(SIDE_TOP, TRAY_CLOSED); // spans y 7 to 11 over a parent edge at 10
    EXPECT_EQ(tray->HitTest(0.0f, 10.5f), HIT_INSIDE);
    // This point lies within the tray but on the parent's side of the edge; the next one is beyond
    // the edge but outside the tray's half width of 3.
    EXPECT_EQ(tray->HitTest(0.0f, 9.0f), HIT_OUTSIDE);
    EXPECT_EQ(tray->HitTest(4.0f, 10.5f), HIT_OUTSIDE);

    SFrameRect parentClip{-15.0f, -10.0f, 15.0f, 10.0f};
    SFrameRect clip;
    tray->GetClipRect(clip, parentClip);
    EXPECT_FLOAT_EQ(clip.m_Bottom, 10.0f);
    // The top lies above the parent's clip, which ends at 10: the part that sticks out would
    // vanish if the tray were clipped to its parent.
    EXPECT_NEAR(clip.m_Top, 11.0f, 1e-5f);
    EXPECT_NEAR(clip.m_Left, -3.0f, 1e-5f);
}

} // namespace
