/*
 * Checks the numbers behind two value displays, without drawing them. A progress bar keeps one
 * value between 0 and 1, and its textured form turns that into a fill rectangle inside its edges.
 * A polygon graph keeps one such value for each spoke and works out where the spokes end.
 */
#include "ControlFixture.h"

#include "Interface/Control/PolygonGraph.h"
#include "Interface/Control/ProgressBar.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

using namespace Corvath;

class ProgressBarTest : public ControlFixture
{
};

TEST_F(ProgressBarTest, AProgressBarClampsItsValue)
{
    struct SCase
    {
        float given;
        float stored;
    };
    const SCase cases[] = {{1.7f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    auto* const bar = Make<CProgressBar>(SLOT_PROGRESS_BAR, nullptr, 0.0f, 0.0f, 4.0f, 1.0f);
    // A new bar starts full, before a value has been set.
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    EXPECT_EQ(bar->GetFocusMode(), FOCUS_NONE);
    for (const SCase& c : cases)
    {
        bar->SetValue(c.given);
        EXPECT_FLOAT_EQ(bar->GetValue(), c.stored) << c.given;
    }
}

TEST_F(ProgressBarTest, APolygonGraphGrowsOnlyForCountsAboveThree)
{
    auto* const graph = Make<CPolygonGraph>(SLOT_POLYGON_GRAPH, nullptr, 0.0f, 0.0f, 4.0f, 4.0f);
    graph->SetValue(0, 0.5f);
    // A count of 2 does not shrink the graph below three values, and the value already set
    // survives each change.
    graph->SetCount(2);
    graph->SetCount(3);
    EXPECT_EQ(graph->GetValues(), (std::vector<float>{0.5f, 0.0f, 0.0f}));
    graph->SetCount(5);
    EXPECT_EQ(graph->GetValues(), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f, 0.0f}));
    // With five values index 5 is one past the end, so the call is ignored. The next two are
    // clamped, 7 to 1 and -3 to 0.
    graph->SetValue(5, 1.0f);
    graph->SetValue(4, 7.0f);
    graph->SetValue(1, -3.0f);
    EXPECT_EQ(graph->GetValues(), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f, 1.0f}));
    graph->SetCount(4);
    EXPECT_EQ(graph->GetValues().size(), 4u);
}

TEST_F(ProgressBarTest, SpokesStartAlongXForEvenCountsAndStraightUpForOddOnesThenTurnClockwise)
{
    struct SSpokeCase
    {
        size_t count;
        size_t index;
        float angle;
    };
    const float pi = std::numbers::pi_v<float>;
    // Spoke i is turned clockwise by i * 2 * pi / count from the first. With five spokes the
    // second lies at 90 - 72 = 18 degrees; with six the fourth lies at -180, opposite the first.
    const SSpokeCase cases[] = {
        {4, 0, 0.0f}, {4, 1, -pi / 2}, {5, 0, pi / 2}, {5, 1, pi / 2 - 2 * pi / 5}, {6, 3, -pi},
    };
    for (const SSpokeCase& c : cases)
    {
        SCOPED_TRACE(c.count * 10 + c.index);
        auto* const graph = Make<CPolygonGraph>(SLOT_POLYGON_GRAPH, nullptr, 0.0f, 0.0f, 6.0f, 4.0f);
        graph->SetCount(c.count);
        float x = 0.0f;
        float y = 0.0f;
        graph->GetSpokeEnd(c.index, x, y);
        // The spokes' length is half the shorter side, 4 / 2, so the polygon fits into the frame
        // of 6 by 4.
        EXPECT_NEAR(x, 2.0f * std::cos(c.angle), 1e-5f);
        EXPECT_NEAR(y, 2.0f * std::sin(c.angle), 1e-5f);
    }
}

TEST_F(ProgressBarTest, ATexturedBarFillsTheInsideOfItsEdgesInItsDirection)
{
    struct SFillCase
    {
        bool alongX;
        bool fromStart;
        SFrameRect fill;
    };
    // An edge of 1 leaves -2 to 2 by -4 to 4 inside the bar of 6 by 10. A quarter of that is 1
    // along x or 2 along y. The start is the left end along x but the top along y.
    const SFillCase cases[] = {
        {true, true, {-2.0f, -4.0f, -1.0f, 4.0f}},
        {true, false, {1.0f, -4.0f, 2.0f, 4.0f}},
        {false, true, {-2.0f, 2.0f, 2.0f, 4.0f}},
        {false, false, {-2.0f, -4.0f, 2.0f, -2.0f}},
    };
    for (const SFillCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.alongX << c.fromStart);
        auto* const bar = dynamic_cast<CTexturedProgressBar*>(CreateTexturedProgressBar(
            m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 10.0f, nullptr));
        ASSERT_NE(bar, nullptr);
        bar->SetEdge(1.0f);
        bar->SetAlongX(c.alongX);
        bar->SetFillFromStart(c.fromStart);
        bar->SetValue(0.25f);
        const SFrameRect fill = bar->GetFillRect();
        EXPECT_FLOAT_EQ(fill.m_Left, c.fill.m_Left);
        EXPECT_FLOAT_EQ(fill.m_Bottom, c.fill.m_Bottom);
        EXPECT_FLOAT_EQ(fill.m_Right, c.fill.m_Right);
        EXPECT_FLOAT_EQ(fill.m_Top, c.fill.m_Top);
    }
}

TEST_F(ProgressBarTest, ATexturedBarKeepsEachPartColourApartFromItsFill)
{
    auto* const bar = dynamic_cast<CTexturedProgressBar*>(
        CreateTexturedProgressBar(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 10.0f, nullptr));
    ASSERT_NE(bar, nullptr);
    bar->ClearColors();
    bar->SetPartColor(0, 0xFF102030u);
    bar->SetFillColor(0xFF00FF00u);
    EXPECT_EQ(bar->GetPartColor(0), 0xFF102030u);
    EXPECT_EQ(bar->GetPartColor(1), 0u);
    // Part 12 is the last one. It must still read 0 after the fill colour was set, which shows
    // that the fill has storage of its own.
    EXPECT_EQ(bar->GetPartColor(12), 0u);
    EXPECT_EQ(bar->GetFillColor(), 0xFF00FF00u);
    // A write past the last part is dropped, and reading there gives 0.
    bar->SetPartColor(13, 0xFFFFFFFFu);
    EXPECT_EQ(bar->GetPartColor(13), 0u) << "past the thirteen parts";
}

} // namespace
