/*
 * Checks a scroll bar's range, thumb layout, pointer input, saved state and docking. The position
 * runs from 0 to total minus page, and has no room to move when the page is as large as the total;
 * the thumb's length shows the page's share of the track between the two arrows. Tests set total
 * and page first, then position, because the position is clamped against both. Where events
 * matter, Watch is called after that setup, so that TakeLog holds nothing but what the tested call
 * raised.
 */
#include "ControlFixture.h"

#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/ControlCodes.h"
#include "Network/NetPacket.h"
#include "Toolbox/Log2.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class ScrollbarTest : public ControlFixture
{
protected:
    // A vertical bar 1 wide and 10 high, so that its arrows are 1 x 1.
    CStandardScrollbar* MakeBar()
    {
        // The default description gives a vertical bar; the sideways test has to clear m_Vertical.
        SScrollbarDesc desc;
        return Make<CStandardScrollbar>(SLOT_SCROLLBAR, &desc, 0.0f, 0.0f, 1.0f, 10.0f);
    }
};

// A range given by total and page, the position asked for and the one that must result.
struct SScrollCase
{
    float total;
    float pageSize;
    float scrollTo;
    float expected;
};

class ScrollClampTest : public ScrollbarTest, public testing::WithParamInterface<SScrollCase>
{
};

TEST_P(ScrollClampTest, ThePositionStaysWithinTheRange)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(GetParam().total);
    bar->SetPageSize(GetParam().pageSize);
    // Watching starts after the range is set, so the log can show exactly one event for the Scroll
    // below.
    Watch(bar, kScrollbarCode, 0);
    bar->Scroll(GetParam().scrollTo);
    EXPECT_EQ(bar->GetPosition(), GetParam().expected);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"sbar 0"}) << "every Scroll raises once";
}

// With total 10 and page 4 the last position is 6, so 100 ends there and -1 ends at 0. A page of
// 12 leaves no range and anything asked gives 0. Not-a-number must also end at 0; if it were
// stored, the comparison would fail, because it equals nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollClampTest,
    testing::Values(SScrollCase{10.0f, 4.0f, 100.0f, 6.0f}, SScrollCase{10.0f, 4.0f, -1.0f, 0.0f},
                    SScrollCase{10.0f, 4.0f, 2.5f, 2.5f}, SScrollCase{10.0f, 12.0f, 5.0f, 0.0f},
                    SScrollCase{10.0f, 12.0f, -5.0f, 0.0f},
                    SScrollCase{10.0f, 4.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST_F(ScrollbarTest, ShrinkingTheTotalClampsWithoutAnEvent)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(4.0f);
    // 6 is the last position for this range, so any shrinking of the total must pull it back.
    bar->Scroll(6.0f);
    Watch(bar, kScrollbarCode, 0);
    // The range becomes 7 - 4 = 3. Unlike Scroll, this correction is silent, so a listener learns
    // nothing of the new position.
    bar->SetTotal(7.0f);
    EXPECT_EQ(bar->GetPosition(), 3.0f);
    EXPECT_TRUE(TakeLog().empty());
}

// The range and position to set, then the thumb's expected length and the y of its centre within
// the bar.
struct SThumbCase
{
    float total;
    float pageSize;
    float position;
    float thumbLength;
    float thumbY;
};

class ThumbLayoutTest : public ScrollbarTest, public testing::WithParamInterface<SThumbCase>
{
};

TEST_P(ThumbLayoutTest, TheThumbShowsThePageWithinTheTrack)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetThumb(), nullptr);
    ASSERT_NE(bar->GetBackButton(), nullptr);
    EXPECT_EQ(bar->GetBackButton()->GetHeight(), 1.0f);
    bar->SetTotal(GetParam().total);
    bar->SetPageSize(GetParam().pageSize);
    bar->Scroll(GetParam().position);
    // The bar's height of 10 less one arrow of height 1 at each end.
    EXPECT_FLOAT_EQ(bar->GetTrackLength(), 8.0f);
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetHeight(), GetParam().thumbLength);
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetY(), GetParam().thumbY);
}

// The thumb's length is 8 x page / total: half of the total gives 4, which leaves 4 of travel, so
// its centre runs from 2 down to -2. For 1 of 1000 the share would be 0.008, so the minimum of
// 0.25 applies and the centre is 4 - 0.125 = 3.875. A total of 0 is treated like a page that
// covers everything.
INSTANTIATE_TEST_SUITE_P(Cases, ThumbLayoutTest,
                         testing::Values(SThumbCase{10.0f, 5.0f, 5.0f, 4.0f, -2.0f}, // 5 - (1 + 4 + 2)
                                         SThumbCase{10.0f, 5.0f, 0.0f, 4.0f, 2.0f},  // below the back arrow
                                         SThumbCase{1000.0f, 1.0f, 0.0f, 0.25f, 3.875f}, // never shorter
                                         SThumbCase{10.0f, 12.0f, 0.0f, 8.0f, 0.0f},     // fills the track
                                         SThumbCase{0.0f, 0.0f, 0.0f, 8.0f, 0.0f}));     // nothing to show

TEST_F(ScrollbarTest, ArrowsStepAndTheirLayoutPointsThemAtTheEnds)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(4.0f);
    bar->SetStep(0.5f);
    // Direction numbers tell an arrow which way to point: 1 is the lower end and 0 the upper one
    // here, while the sideways test expects 3 and 2.
    EXPECT_EQ(bar->GetForwardButton()->GetDirection(), 1);
    EXPECT_EQ(bar->GetBackButton()->GetDirection(), 0);
    // Half an arrow inside the bar's end at -5; the back arrow mirrors it.
    EXPECT_FLOAT_EQ(bar->GetForwardButton()->GetY(), -4.5f);
    EXPECT_FLOAT_EQ(bar->GetBackButton()->GetY(), 4.5f);

    // A press and release: one step at the press's trigger, one at the click.
    Pointer(bar->GetForwardButton(), POINTER_PRESSED, 0);
    Pointer(bar->GetForwardButton(), POINTER_TRIGGERED, 0);
    Pointer(bar->GetForwardButton(), POINTER_RELEASED, 0);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 1.0f);
    // A click without a press before it is a single step of 0.5, from 1 back to 0.5.
    bar->GetBackButton()->Click();
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.5f);
}

TEST_F(ScrollbarTest, APrimaryPressOnTheTrackPagesTowardsThePointerAndASecondaryOneIsNotConsumed)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(2.0f);
    // The interface is 2 units high at scale 1; a pointer at normalised y -0.9 is below the thumb.
    EXPECT_FALSE(Pointer(bar, POINTER_PRESSED, 1, 0.0f, -0.9f));
    // The secondary button neither moves the bar nor consumes the press.
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_TRUE(Pointer(bar, POINTER_PRESSED, 0, 0.0f, -0.9f));
    // One page of 2, forward because the pointer is below the thumb, which lies at the top.
    EXPECT_FLOAT_EQ(bar->GetPosition(), 2.0f);
    // While the button is held the bar keeps the direction in which to repeat; the release must
    // reset it to 0, or paging would go on.
    EXPECT_EQ(bar->GetRepeatDirection(), 1);
    Pointer(bar, POINTER_RELEASED, 0);
    EXPECT_EQ(bar->GetRepeatDirection(), 0);
}

TEST_F(ScrollbarTest, DraggingTheThumbOfABarWithNothingToScrollChangesNothing)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(5.0f);
    // Page and total are equal, so the thumb fills the track. Both its travel and the range are 0,
    // and a position worked out from the pointer would divide by zero.
    bar->SetPageSize(5.0f);
    Watch(bar, kScrollbarCode, 0);
    EXPECT_TRUE(Pointer(bar->GetThumb(), POINTER_DRAGGING, 0, 0.0f, -0.5f));
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    // Scroll raises an event even when nothing moves, so an empty log shows that the drag never
    // got that far. The drag is consumed all the same.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ScrollbarTest, DraggingTheThumbPutsItsCentreUnderThePointer)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(5.0f);
    // The bar spans y -5 to 5 at the interface's centre, so the pointer is at y -0.5 in it.
    Pointer(bar->GetThumb(), POINTER_DRAGGING, 0, 0.0f, -0.5f);
    // (5 - (-0.5) - 2 - 1) / (10 - 4 - 1 - 1) x 5
    EXPECT_FLOAT_EQ(bar->GetPosition(), 2.5f / 4.0f * 5.0f);
    // The layout must undo the calculation: 3.125 of 5 is 0.625 of the travel of 4, so the thumb's
    // centre is 2.5 below its top place of 2.
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetY(), -0.5f);
}

TEST_F(ScrollbarTest, SaveThenLoadRestoresThePositionAndLogsIt)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(4.0f);
    bar->Scroll(3.25f);
    NetPacket packet;
    ASSERT_TRUE(bar->Save(packet));
    // Moves away from the saved value, so that Load has something to restore.
    bar->Scroll(0.0f);
    // Reading starts at the cursor, which Save left behind the data it wrote.
    ASSERT_TRUE(packet.SetCursor(0));

    Watch(bar, kScrollbarCode, 0);
    // The logger is shared by the whole process. Its level is lowered to let the information
    // message reach the captured stderr, and put back right after the load so that later tests
    // stay quiet.
    Log2::Instance().SetEchoLevel(LOG_INFO);
    testing::internal::CaptureStderr();
    const bool loaded = bar->Load(packet);
    const std::string log = testing::internal::GetCapturedStderr();
    Log2::Instance().SetEchoLevel(LOG_FATAL);
    EXPECT_TRUE(loaded);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 3.25f);
    // Loading notifies listeners once, as Scroll does.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"sbar 0"});
    EXPECT_NE(log.find("Initializing scrollbar to 3.25"), std::string::npos) << log;
}

TEST_F(ScrollbarTest, LoadRefusesAStateThatIsCutShortOrNotANumber)
{
    CStandardScrollbar* const bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(4.0f);
    bar->Scroll(2.0f);
    // Load rejects such values outright and keeps the old position, whereas Scroll turns
    // not-a-number into 0; a result of 0 here would mean that the check was skipped.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        NetPacket packet;
        packet.WriteFloat(bad);
        ASSERT_TRUE(packet.SetCursor(0));
        EXPECT_FALSE(bar->Load(packet));
        EXPECT_EQ(bar->GetPosition(), 2.0f);
    }
    // Nothing was written, so the read of the float fails before the bar is touched.
    NetPacket empty;
    EXPECT_FALSE(bar->Load(empty));
    EXPECT_EQ(bar->GetPosition(), 2.0f);
}

TEST_F(ScrollbarTest, ASidewaysBarPutsItsArrowsAtTheLeftAndRightEnds)
{
    SScrollbarDesc desc;
    desc.m_Vertical = 0;
    auto* const bar = Make<CStandardScrollbar>(SLOT_SCROLLBAR, &desc, 0.0f, 0.0f, 10.0f, 1.0f);
    ASSERT_NE(bar, nullptr);
    bar->SetTotal(10.0f);
    bar->SetPageSize(5.0f);
    // The end of the range, 10 - 5. On a sideways bar positions grow to the right, so the thumb's
    // centre lies at 4 - 2 = 2.
    bar->Scroll(5.0f);
    EXPECT_EQ(bar->GetForwardButton()->GetDirection(), 3);
    EXPECT_EQ(bar->GetBackButton()->GetDirection(), 2);
    EXPECT_FLOAT_EQ(bar->GetForwardButton()->GetX(), 4.5f);
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetWidth(), 4.0f);
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetX(), 2.0f);
}

// A side number and the rectangle expected afterwards, as centre and size within the parent.
struct SDockCase
{
    int32_t side;
    float x, y, width, height;
};

class ScrollbarDockTest : public ScrollbarTest, public testing::WithParamInterface<SDockCase>
{
};

// A bar 2 x 1 docked to a parent 20 x 10 takes the side's whole length.
TEST_P(ScrollbarDockTest, ADockedBarLinesASideOfItsParent)
{
    IFrame* const parent = new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 20.0f, 10.0f);
    m_Interface->AddChild(parent);
    // The starting place of 3, 3 matches none of the docked ones, so an unmoved bar would be
    // noticed.
    auto* const bar = Make<CStandardScrollbar>(SLOT_SCROLLBAR, nullptr, 3.0f, 3.0f, 2.0f, 1.0f, parent);
    ASSERT_NE(bar, nullptr);
    bar->Dock(GetParam().side);
    EXPECT_EQ(bar->GetDockSide(), GetParam().side);
    EXPECT_FLOAT_EQ(bar->GetX(), GetParam().x);
    EXPECT_FLOAT_EQ(bar->GetY(), GetParam().y);
    EXPECT_FLOAT_EQ(bar->GetWidth(), GetParam().width);
    EXPECT_FLOAT_EQ(bar->GetHeight(), GetParam().height);
}

// Sides 1 to 4 are top, bottom, left and right. The bar keeps its thickness across the side and
// its centre sits half of that inside the edge: 5 - 0.5 = 4.5 at the top, -10 + 1 = -9 at the
// left. Side 0 leaves the bar as it was created.
INSTANTIATE_TEST_SUITE_P(Sides, ScrollbarDockTest,
                         testing::Values(SDockCase{1, 0.0f, 4.5f, 20.0f, 1.0f},
                                         SDockCase{2, 0.0f, -4.5f, 20.0f, 1.0f},
                                         SDockCase{3, -9.0f, 0.0f, 2.0f, 10.0f},
                                         SDockCase{4, 9.0f, 0.0f, 2.0f, 10.0f},
                                         SDockCase{0, 3.0f, 3.0f, 2.0f, 1.0f}));

} // namespace
