/*
 * Checks how a scroll box places its bars and content and how bars, wheel, focus and controller
 * move that content. The tests build a 10 x 10 box, add children to its client frame and call
 * RefreshBounds, after which the bars' visibility, page and total match the children. Frame
 * coordinates are centred and grow upwards, while a bar's position grows downwards from the top of
 * the content, so scrolling down by an amount raises the content's child offset by the same
 * amount. With the usual child 20 high, positions run from 0 to 20 - 10 = 10.
 */
#include "ControlFixture.h"

#include "Interface/Container.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/Scrollbar.h"

#include <string>

namespace
{

using namespace Corvath;

// A 10 x 10 box with one content child whose rectangle spans the given size from the content's origin.
struct SContentCase
{
    const char* name;
    float contentWidth;
    float contentHeight;
    bool rightShown;
    bool bottomShown;
    // Expected centre and size of the content container once the shown bars have taken their room.
    float contentX, contentY, viewWidth, viewHeight;
};

class ScrollBoxLayoutTest : public ControlFixture, public testing::WithParamInterface<SContentCase>
{
};

// Adds one child, refreshes the bounds and compares both bars and the content's rectangle with the
// case.
TEST_P(ScrollBoxLayoutTest, BarsShowOnlyForContentLargerThanTheView)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetContent(), nullptr);
    ASSERT_NE(box->GetRightBar(), nullptr);
    ASSERT_NE(box->GetBottomBar(), nullptr);
    IFrame* const child =
        new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, GetParam().contentWidth, GetParam().contentHeight);
    // Children go into the client frame and not into the box itself, so that they are measured and
    // scrolled as content.
    box->GetClientFrame()->AddChild(child);
    // The checks below read the layout that this call computes from the child just added.
    box->RefreshBounds();

    const CScrollbar& right = *box->GetRightBar();
    EXPECT_EQ(right.IsVisible(), GetParam().rightShown);
    EXPECT_EQ(box->GetBottomBar()->IsVisible(), GetParam().bottomShown);
    const CContainer& content = *box->GetContent();
    EXPECT_FLOAT_EQ(content.GetX(), GetParam().contentX);
    EXPECT_FLOAT_EQ(content.GetY(), GetParam().contentY);
    EXPECT_FLOAT_EQ(content.GetWidth(), GetParam().viewWidth);
    EXPECT_FLOAT_EQ(content.GetHeight(), GetParam().viewHeight);
    // The bar's page is the height left for the view and not the box's height: in the Large case
    // the bottom bar takes 1, so the page is 9 of a total of 20. The total is set even while the
    // bar is hidden, as in the Fits case with 8.
    EXPECT_FLOAT_EQ(right.GetPageSize(), GetParam().viewHeight);
    EXPECT_FLOAT_EQ(right.GetTotal(), GetParam().contentHeight);
    // With the right bar alone it takes the full height of 10; its centre is at 5 - 0.5 = 4.5,
    // half its width inside the right edge.
    if (GetParam().rightShown && !GetParam().bottomShown)
    {
        EXPECT_FLOAT_EQ(right.GetX(), 4.5f);
        EXPECT_FLOAT_EQ(right.GetY(), 0.0f);
        EXPECT_FLOAT_EQ(right.GetWidth(), 1.0f);
        EXPECT_FLOAT_EQ(right.GetHeight(), 10.0f);
    }
}

// A shown bar takes a strip 1 thick. In the Tall case the view shrinks to a width of 9 and its
// centre moves to -0.5; the child's width of 8 still fits, so no bottom bar follows. In the Wide
// case the view's centre moves up to 0.5 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Contents, ScrollBoxLayoutTest,
    testing::Values(SContentCase{"Fits", 8.0f, 8.0f, false, false, 0.0f, 0.0f, 10.0f, 10.0f},
                    SContentCase{"Tall", 8.0f, 20.0f, true, false, -0.5f, 0.0f, 9.0f, 10.0f},
                    SContentCase{"Wide", 20.0f, 8.0f, false, true, 0.0f, 0.5f, 10.0f, 9.0f},
                    SContentCase{"Large", 20.0f, 20.0f, true, true, -0.5f, 0.5f, 9.0f, 9.0f}),
    [](const testing::TestParamInfo<SContentCase>& info) { return std::string(info.param.name); });

// This and the other TEST_F tests borrow the parameterised fixture for its setup. They run once
// and have no parameter, so GetParam must not be called in them.
TEST_F(ScrollBoxLayoutTest, BarModesOverrideTheContent)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    // By size alone, 20 x 4 would show the bottom bar and hide the right one. The modes ask for
    // the opposite of both, so neither result can come from the content.
    box->GetClientFrame()->AddChild(new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 20.0f, 4.0f));
    box->SetRightBarMode(CScrollBox::kBarAlwaysShown);
    box->SetBottomBarMode(CScrollBox::kBarAlwaysHidden);
    box->RefreshBounds();
    EXPECT_TRUE(box->GetRightBar()->IsVisible());
    EXPECT_FALSE(box->GetBottomBar()->IsVisible());
}

TEST_F(ScrollBoxLayoutTest, ScrollingMovesTheContentUpAndAWheelTurnScrollsTowardsTheTop)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    box->GetClientFrame()->AddChild(new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 8.0f, 20.0f));
    box->RefreshBounds();
    // The extents' top (10) sits at the view's top edge (5).
    EXPECT_FLOAT_EQ(box->GetContent()->GetChildOffsetY(), -5.0f);
    // Moving down by 4 raises the offset from -5 to -1.
    box->GetRightBar()->Scroll(4.0f);
    EXPECT_FLOAT_EQ(box->GetContent()->GetChildOffsetY(), -1.0f);

    SPointerEvent wheel;
    // A positive turn goes towards the top, here by one unit from 4 to 3.
    wheel.m_Wheel = 1.0f;
    // The result is false although the box scrolls: it reacts to the wheel without consuming the
    // event.
    EXPECT_FALSE(IFrame::FireEvent(box, box, &wheel, kPointerCode, POINTER_WHEEL));
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), 3.0f);
}

TEST_F(ScrollBoxLayoutTest, ScrollToStopsAtTheEndsOfTheContentAndMovesTheContent)
{
    // Each row gives an absolute position to ask for, the position after clamping to 0 to 10, and
    // the child offset, which is that position minus 5.
    const struct
    {
        const char* name;
        float asked;
        float position;
        float offsetY;
    } rows[] = {
        {"inside", 4.0f, 4.0f, -1.0f},
        {"past the bottom", 25.0f, 10.0f, 5.0f},
        {"above the top", -3.0f, 0.0f, -5.0f},
    };
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    box->GetClientFrame()->AddChild(new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 8.0f, 20.0f));
    box->RefreshBounds();
    // One box serves all rows, so a row starts where the last one ended. That shows the argument
    // is absolute: -3 asked at position 10 ends at 0, not at 7.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        box->ScrollTo(row.asked);
        EXPECT_FLOAT_EQ(box->GetScrollPosition(), row.position);
        // Box, bar and content must agree, since ScrollTo has to move all three together.
        EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), row.position);
        EXPECT_FLOAT_EQ(box->GetContent()->GetChildOffsetY(), row.offsetY);
    }
}

TEST_F(ScrollBoxLayoutTest, FocusingAChildBelowTheViewBringsItsBottomToTheViewsBottom)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    // Spans y 8 to 10, and the next child -10 to -8; together they give extents 20 high with a gap
    // between.
    IFrame* const top = new IFrame(m_Interface.get(), nullptr, 0.0f, 9.0f, 8.0f, 2.0f);
    IFrame* const low = new IFrame(m_Interface.get(), nullptr, 0.0f, -9.0f, 8.0f, 2.0f);
    box->GetClientFrame()->AddChild(top);
    box->GetClientFrame()->AddChild(low);
    box->RefreshBounds();
    ASSERT_FLOAT_EQ(box->GetRightBar()->GetTotal(), 20.0f);
    m_Interface->SetFocus(low);
    // The child's bottom (-10) meets the view's bottom: the view's top is at 0, 10 below the extents' top.
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), 10.0f);
    // Focusing back checks the other direction: the view returns to the extents' top, where this
    // child lies.
    m_Interface->SetFocus(top);
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), 0.0f);
}

TEST_F(ScrollBoxLayoutTest, AChildTallerThanTheViewIsAlignedByItsTop)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    IFrame* const top = new IFrame(m_Interface.get(), nullptr, 0.0f, 9.0f, 8.0f, 2.0f);
    // Centre -6 and height 14 span -13 to 1, so with the top child the extents run from 10 to -13,
    // which is 23.
    IFrame* const tall = new IFrame(m_Interface.get(), nullptr, 0.0f, -6.0f, 8.0f, 14.0f);
    box->GetClientFrame()->AddChild(top);
    box->GetClientFrame()->AddChild(tall);
    box->RefreshBounds();
    ASSERT_FLOAT_EQ(box->GetRightBar()->GetTotal(), 23.0f);
    // The child cannot fit into a view 10 high. Aligning its bottom would give 13, the end of the
    // range, and hide where it begins.
    m_Interface->SetFocus(tall);
    // Its top (1) goes to the view's top: 9 below the extents' top (10).
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), 9.0f);
}

// A controller direction on a focused box that always scrolls: it scrolls while the bar can move that way;
// at the end it goes on to the frame base, which moves the focus out of the box.
enum class EFocusAfter
{
    Box,
    Above,
    Below,
};

// Where the bar starts, the action fired, and where bar and focus must be afterwards.
struct SAlwaysScrollCase
{
    const char* name;
    float startPosition;
    uint32_t action;
    float position;
    EFocusAfter focus;
};

class AlwaysScrollTest : public ControlFixture, public testing::WithParamInterface<SAlwaysScrollCase>
{
};

TEST_P(AlwaysScrollTest, DirectionsScrollUntilTheEndThenMoveTheFocus)
{
    SScrollBoxDesc desc;
    desc.m_AlwaysScroll = 1;
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, &desc, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    // Both frames lie outside the box's y range of -5 to 5, one on either side, so a direction
    // that leaves the box has one target.
    auto* const above = new IFrame(m_Interface.get(), nullptr, 0.0f, 8.0f, 2.0f, 1.0f);
    auto* const below = new IFrame(m_Interface.get(), nullptr, 0.0f, -8.0f, 2.0f, 1.0f);
    m_Interface->AddChild(above);
    m_Interface->AddChild(below);
    box->GetClientFrame()->AddChild(new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 8.0f, 20.0f));
    box->RefreshBounds();
    // A step other than the wheel test's single unit shows that the directions use the bar's step:
    // 4 goes to 6 or 2.
    box->SetRightBarStep(2.0f);
    box->GetRightBar()->Scroll(GetParam().startPosition);
    // The focus starts on the box, so a case that expects it there passes only if nothing moved
    // it.
    m_Interface->SetFocus(box);

    SControllerEvent event{GetParam().action, nullptr};
    // The event is consumed in all cases: while scrolling, when the focus moves on, and for
    // confirm, which changes nothing here.
    EXPECT_TRUE(IFrame::FireEvent(box, box, &event, kControlCode, CONTROLLER_TRIGGERED));
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), GetParam().position);
    const IFrame* const focused = GetParam().focus == EFocusAfter::Box     ? static_cast<IFrame*>(box)
                                  : GetParam().focus == EFocusAfter::Above ? above
                                                                           : below;
    EXPECT_EQ(m_Interface->GetFocusedFrame(), focused);
}

// Position 10 is the end of the range and 0 its start; there the same directions that scroll from
// 4 leave the bar alone and move the focus.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlwaysScrollTest,
    testing::Values(SAlwaysScrollCase{"DownInTheMiddle", 4.0f, ACTION_DOWN, 6.0f, EFocusAfter::Box},
                    SAlwaysScrollCase{"UpInTheMiddle", 4.0f, ACTION_UP, 2.0f, EFocusAfter::Box},
                    SAlwaysScrollCase{"DownAtTheEnd", 10.0f, ACTION_DOWN, 10.0f, EFocusAfter::Below},
                    SAlwaysScrollCase{"UpAtTheTop", 0.0f, ACTION_UP, 0.0f, EFocusAfter::Above},
                    SAlwaysScrollCase{"ConfirmDoesNothing", 4.0f, ACTION_CONFIRM, 4.0f, EFocusAfter::Box}),
    [](const testing::TestParamInfo<SAlwaysScrollCase>& info) { return std::string(info.param.name); });

// A box that its owner made focusable (focus mode 1) and that does not always scroll: confirm switches the
// scroll mode, in which directions scroll the box instead of moving the focus.
TEST_F(ScrollBoxLayoutTest, ConfirmSwitchesAFocusableBoxIntoScrollingWithTheDirections)
{
    auto* const box = Make<CStandardScrollBox>(SLOT_SCROLL_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(box, nullptr);
    box->GetClientFrame()->AddChild(new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 8.0f, 20.0f));
    box->RefreshBounds();
    SControllerEvent down{ACTION_DOWN, nullptr};
    SControllerEvent confirm{ACTION_CONFIRM, nullptr};
    // The two helpers differ in the event code: press stands for the button going down, trigger
    // for the firing that moves the bar. Both return whether the box consumed the event.
    const auto trigger = [&](SControllerEvent& event)
    { return IFrame::FireEvent(box, box, &event, kControlCode, CONTROLLER_TRIGGERED); };
    const auto press = [&](SControllerEvent& event)
    { return IFrame::FireEvent(box, box, &event, kControlCode, CONTROLLER_PRESSED); };

    EXPECT_FALSE(press(confirm)) << "a box that passes the focus on ignores the controller";
    box->SetFocusMode(FOCUS_SELF);
    // Being focusable is not enough: until confirm has switched the mode, a direction is left
    // unconsumed.
    EXPECT_FALSE(press(down));
    EXPECT_TRUE(press(confirm));
    EXPECT_TRUE(box->IsScrollMode());
    // In scroll mode the press is consumed too, so it cannot reach the focus movement. Press and
    // trigger together move the bar by a single step, from 0 to 1.
    EXPECT_TRUE(press(down));
    EXPECT_TRUE(trigger(down));
    EXPECT_FLOAT_EQ(box->GetRightBar()->GetPosition(), 1.0f);
    // Confirm is a toggle, and the second press leaves the mode.
    EXPECT_TRUE(press(confirm));
    EXPECT_FALSE(box->IsScrollMode());
}

} // namespace
