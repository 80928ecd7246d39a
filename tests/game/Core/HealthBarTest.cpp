/*
 * Checks the geometry, colours, fading and drawing of a health bar that is split into rows. Most
 * tests build a bar from size, value, maximum and width and read the vertices of its frames and
 * fills directly; only the last ones draw, through a recording graphics device. Each row takes six
 * vertices in both lists, with the top-left at 0, the top-right at 1 and the bottom-right at 5,
 * and the tests index by that layout. Colours hold alpha in the top byte, so colour checks mask it
 * off and fade checks shift it down.
 */
#include "Core/HealthBar.h"

#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The right edge of a row's frame or fill (its top-right vertex).
float RightEdge(const std::vector<SColouredVertex>& quads, int row)
{
    // The row must be below GetRowCount, since the index is not checked.
    return quads[static_cast<size_t>(row * CHealthBar::kVerticesPerRow + 1)].x;
}

float LeftEdge(const std::vector<SColouredVertex>& quads, int row)
{
    return quads[static_cast<size_t>(row * CHealthBar::kVerticesPerRow)].x;
}

// A large bar holds 30 per unit of width in a row and a small one 20. With a maximum of 100 and
// width 1, a large bar has three full rows and one of 10/30; a value of 45 fills the first row and
// 15/30 = 0.5 of the second. At width 2 a row holds 60, so 120 needs two. The left edge is half
// the longest row to the left of zero, which is why a lone row of 0.5 starts at -0.25. The maximum
// of 3e38 gives a row count far beyond int, so the limit of ten must apply before any conversion.
TEST(HealthBar, RowsHoldCapacityTimesWidthAndAtMostTenOfThem)
{
    const struct
    {
        const char* what;
        bool large;
        float value, maximum, width;
        std::vector<float> frameLengths; // per row
        std::vector<float> fillLengths;
        float left;
    } cases[] = {
        {"maximum 100 in rows of 30",
         true,
         100.0f,
         100.0f,
         1.0f,
         {1.0f, 1.0f, 1.0f, 10.0f / 30.0f},
         {1.0f, 1.0f, 1.0f, 10.0f / 30.0f},
         -0.5f},
        {"a single short row is centred on itself", true, 15.0f, 15.0f, 1.0f, {0.5f}, {0.5f}, -0.25f},
        {"a partly filled bar",
         true,
         45.0f,
         100.0f,
         1.0f,
         {1.0f, 1.0f, 1.0f, 10.0f / 30.0f},
         {1.0f, 0.5f, 0.0f, 0.0f},
         -0.5f},
        {"a small bar holds 20 per unit",
         false,
         50.0f,
         50.0f,
         1.0f,
         {1.0f, 1.0f, 0.5f},
         {1.0f, 1.0f, 0.5f},
         -0.5f},
        {"a wider bar holds more per row", true, 60.0f, 120.0f, 2.0f, {2.0f, 2.0f}, {2.0f, 0.0f}, -1.0f},
        {"a value beyond the maximum fills no more than the rows",
         true,
         100.0f,
         60.0f,
         1.0f,
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         -0.5f},
        {"a negative value fills nothing", true, -5.0f, 60.0f, 1.0f, {1.0f, 1.0f}, {0.0f, 0.0f}, -0.5f},
        {"a maximum beyond any row count keeps ten", true, 0.0f, 3.0e38f, 1.0f, std::vector<float>(10, 1.0f),
         std::vector<float>(10, 0.0f), -0.5f},
        {"more than ten rows' worth keeps ten", true, 0.0f, 1000.0f, 1.0f, std::vector<float>(10, 1.0f),
         std::vector<float>(10, 0.0f), -0.5f},
    };
    for (const auto& c : cases)
    {
        const CHealthBar bar(c.large, c.value, c.maximum, c.width);
        ASSERT_EQ(bar.GetRowCount(), static_cast<int>(c.frameLengths.size())) << c.what;
        ASSERT_EQ(bar.GetFrames().size(), c.frameLengths.size() * 6) << c.what;
        for (int row = 0; row < bar.GetRowCount(); ++row)
        {
            const auto r = static_cast<size_t>(row);
            EXPECT_NEAR(LeftEdge(bar.GetFrames(), row), c.left, 1e-5f) << c.what << ", row " << row;
            EXPECT_NEAR(RightEdge(bar.GetFrames(), row) - c.left, c.frameLengths[r], 1e-5f)
                << c.what << ", row " << row;
            EXPECT_NEAR(RightEdge(bar.GetFills(), row) - c.left, c.fillLengths[r], 1e-5f)
                << c.what << ", row " << row;
            // Rows go downwards in steps of 0.2 and are 0.1 high, which leaves a gap of 0.1
            // between them.
            const SColouredVertex& topLeft = bar.GetFrames()[r * 6];
            const SColouredVertex& bottomRight = bar.GetFrames()[r * 6 + 5];
            EXPECT_NEAR(topLeft.y, -0.2f * static_cast<float>(row), 1e-5f) << c.what;
            EXPECT_NEAR(topLeft.y - bottomRight.y, 0.1f, 1e-5f) << c.what;
        }
    }
}

// White marks health that the ten rows cannot show. Only the two right-hand corners turn white, so
// the last row blends from the bar's colour. Both conditions count: 301 passes the 300 that ten
// rows hold, while 100 of 60 has just two rows and stays plain.
TEST(HealthBar, TheTenthRowEndsInWhiteWhenOverfull)
{
    const struct
    {
        float value, maximum;
        bool white;
    } cases[] = {
        {1000.0f, 1000.0f, true}, // ten rows hold 300
        {300.0f, 1000.0f, false}, // exactly full
        {301.0f, 1000.0f, true},
        {100.0f, 60.0f, false}, // overfull, but its last row is not the tenth
    };
    for (const auto& c : cases)
    {
        const CHealthBar bar(true, c.value, c.maximum, 1.0f);
        const int last = bar.GetRowCount() - 1;
        const auto at = static_cast<size_t>(last * 6);
        const uint32_t left = bar.GetFills()[at].colour & 0x00FFFFFFu;
        const uint32_t right = bar.GetFills()[at + 1].colour & 0x00FFFFFFu;
        const uint32_t bottomRight = bar.GetFills()[at + 5].colour & 0x00FFFFFFu;
        // Compares two truth values, so a white corner where none is due fails as well.
        EXPECT_EQ(right == 0x00FFFFFFu, c.white) << c.value << " of " << c.maximum;
        EXPECT_EQ(bottomRight == 0x00FFFFFFu, c.white) << c.value << " of " << c.maximum;
        EXPECT_NE(left, 0x00FFFFFFu) << "the left-hand side keeps the bar's colour";
    }
}

// In a large bar e^3.5 is about 33.1, so at 25 of 100 k is about 0.029 and the colour has barely
// left blue. In a small bar at 50 the factors are about 0.841, 0.0625 and 0.5; times 255 and
// truncated they give 214, 15 and 127, which is D6 0F 7F.
TEST(HealthBar, ColourFollowsHowFullTheBarIs)
{
    const struct
    {
        bool large;
        float value;
        uint32_t colour; // RGB
    } cases[] = {
        {true, 50.0f, 0x00FF00u},   // half full: k = 1/2, hue 1/3
        {true, 100.0f, 0xFF0000u},  // full: red
        {true, 0.0f, 0x0000FFu},    // empty: blue
        {true, 25.0f, 0x001DFFu},   // k = 1/(e^3.5 + 1): still nearly blue
        {false, 50.0f, 0xD60F7Fu},  // 0.5^(1/4), 0.5^4, 0.5
        {false, 100.0f, 0x2C00FEu}, // the fourth root keeps some red {false, 0.0f, 0xFEFE00u},
    };
    for (const auto& c : cases)
    {
        const CHealthBar bar(c.large, c.value, 100.0f, 1.0f);
        EXPECT_EQ(bar.FillColour() & 0x00FFFFFFu, c.colour) << (c.large ? "large " : "small ") << c.value;
        EXPECT_EQ(bar.GetFills()[0].colour & 0x00FFFFFFu, c.colour);
    }
}

// Time adds up over the steps. After 0.1 + 0.1 + 0.5 + 0.9 = 1.6 s of the 2 s, 0.4 s are left and
// alpha is twice that, 0.8; at 0.1 s left it is 0.2, and past the end it stays at 0.
TEST(HealthBar, FadesInWhileVisibleAndOutInItsLastHalfSecond)
{
    CHealthBar bar(true, 50.0f, 100.0f, 1.0f);
    bar.SetVisibleTime(2.0f);
    const struct
    {
        float dt;
        float alpha;
    } steps[] = {
        {0.1f, 0.5f},                             // rises by 5 dt
        {0.1f, 1.0f}, {0.5f, 1.0f}, {0.9f, 0.8f}, // 0.4 s left
        {0.3f, 0.2f}, {0.2f, 0.0f}, {1.0f, 0.0f},
    };
    for (const auto& step : steps)
    {
        bar.Update(step.dt);
        EXPECT_NEAR(bar.GetAlpha(), step.alpha, 1e-5f);
        const auto alphaByte = static_cast<uint32_t>(step.alpha * 255.0f);
        EXPECT_NEAR(static_cast<float>(bar.GetFrames()[0].colour >> 24), static_cast<float>(alphaByte), 1.0f);
        EXPECT_NEAR(static_cast<float>(bar.GetFills()[5].colour >> 24), static_cast<float>(alphaByte), 1.0f);
    }
    // Shown again from alpha 0, the bar reaches 5 * 0.1 = 0.5, and 0.5 * 255 truncates to 127.
    // Setting a value must write that alpha into the new fills instead of starting at full or
    // none.
    bar.SetVisibleTime(1.0f);
    bar.Update(0.1f);
    bar.SetValue(80.0f);
    EXPECT_EQ(bar.GetFills()[0].colour >> 24, 127u) << "a new value keeps the bar's fade";
}

class HealthBarDrawing : public RecordingGraphics
{
protected:
    // Counts all draws recorded so far in the test, not just those since the last call.
    size_t Draws()
    {
        return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                 [](const auto& call)
                                                 { return call.function == "DrawPrimitiveUP"; }));
    }
};

// A maximum of zero or less gives no rows, and changing the value, updating and drawing must all
// cope with empty vertex lists. A width of zero makes a row's capacity zero, so it must be caught
// before the maximum is divided by it.
TEST_F(HealthBarDrawing, ABarWithoutMaximumHasNoRowsAndDrawsNothing)
{
    for (const float maximum : {0.0f, -10.0f})
    {
        CHealthBar bar(true, 10.0f, maximum, 1.0f);
        EXPECT_EQ(bar.GetRowCount(), 0);
        bar.SetValue(20.0f);
        bar.Update(0.1f);
        bar.Draw(Graphics());
        EXPECT_EQ(Draws(), 0u) << maximum;
    }
    CHealthBar widthless(true, 10.0f, 100.0f, 0.0f);
    EXPECT_EQ(widthless.GetRowCount(), 0);
}

// This bar has four rows but needs two draws, one for all frames and one for all fills, so the
// number of calls does not grow with the rows.
TEST_F(HealthBarDrawing, ABarDrawsItsFramesAndThenItsFills)
{
    CHealthBar bar(true, 45.0f, 100.0f, 1.0f);
    bar.Draw(Graphics());
    EXPECT_EQ(Draws(), 2u);
}

} // namespace
