/*
 * Checks the health bar in two parts: the vertices and colours it builds from value, maximum and
 * width, and what it sends to the device. The first tests read the frame and fill quads directly,
 * with no graphics needed. The drawing tests use a recording device, and replay its calls to find
 * the world matrix in force at each draw. They also depend on the core's current mission, which is
 * shared state that a test has to set and clear again.
 */
#include "Core/Overlays/HealthBar.h"

#include "Core/Core.h"
#include "Mission/Mission.h"

#include "RecordedMatrix.h"
#include "RecordingGraphics.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{

// The right edge of a row's frame or fill (its top-right vertex).
float RightEdge(const std::vector<SColouredVertex>& quads, int row)
{
    // A row is two triangles of six vertices, starting top-left, top-right and ending
    // bottom-right. For row 2 this reads vertex 2 * 6 + 1 = 13.
    return quads[static_cast<size_t>(row * CHealthBar::kVerticesPerRow + 1)].x;
}

float LeftEdge(const std::vector<SColouredVertex>& quads, int row)
{
    return quads[static_cast<size_t>(row * CHealthBar::kVerticesPerRow)].x;
}

// A large bar holds 30 per unit of width in a row and a small one 20. A maximum of 100 at width 1
// thus gives three full rows and one of 10 / 30. The rows share a left edge at minus half the
// first row's length, so a lone row of length 0.5 starts at -0.25.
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
    // The maximum of 3.0e38 would ask for about 1e37 rows, far more than an int can hold, so the
    // limit of ten has to apply before the count becomes an integer.
    for (const auto& c : cases)
    {
        const CHealthBar bar(c.large, c.value, c.maximum, c.width);
        // The counts are asserted first because the loop below indexes both the expected lists and
        // the vertices by row.
        ASSERT_EQ(bar.GetRowCount(), static_cast<int>(c.frameLengths.size())) << c.what;
        ASSERT_EQ(bar.GetFrames().size(), c.frameLengths.size() * 6) << c.what;
        for (int row = 0; row < bar.GetRowCount(); ++row)
        {
            const auto r = static_cast<size_t>(row);
            EXPECT_NEAR(LeftEdge(bar.GetFrames(), row), c.left, 1e-5f) << c.what << ", row " << row;
            EXPECT_NEAR(RightEdge(bar.GetFrames(), row) - c.left, c.frameLengths[r], 1e-5f)
                << c.what << ", row " << row;
            // Fills start at the same left edge as the frames. With 45 in rows of 30 the first is
            // full, the second holds 15 / 30 = 0.5, and the rest have length 0 but still own their
            // vertices.
            EXPECT_NEAR(RightEdge(bar.GetFills(), row) - c.left, c.fillLengths[r], 1e-5f)
                << c.what << ", row " << row;
            const SColouredVertex& topLeft = bar.GetFrames()[r * 6];
            const SColouredVertex& bottomRight = bar.GetFrames()[r * 6 + 5];
            // Rows go downwards, 0.2 apart and 0.1 high, which leaves a gap of 0.1 between them.
            EXPECT_NEAR(topLeft.y, -0.2f * static_cast<float>(row), 1e-5f) << c.what;
            EXPECT_NEAR(topLeft.y - bottomRight.y, 0.1f, 1e-5f) << c.what;
        }
    }
}

// White marks a value that ten rows cannot show. At width 1 a large bar's ten rows hold 300, so
// 301 turns the right-hand end white and 300 does not. With a maximum of 60 the bar has two rows,
// and an excess value leaves them unmarked.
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
        // The mask drops the alpha byte, which belongs to the fade and not to the colour.
        const uint32_t left = bar.GetFills()[at].colour & 0x00FFFFFFu;
        const uint32_t right = bar.GetFills()[at + 1].colour & 0x00FFFFFFu;
        const uint32_t bottomRight = bar.GetFills()[at + 5].colour & 0x00FFFFFFu;
        EXPECT_EQ(right == 0x00FFFFFFu, c.white) << c.value << " of " << c.maximum;
        EXPECT_EQ(bottomRight == 0x00FFFFFFu, c.white) << c.value << " of " << c.maximum;
        EXPECT_NE(left, 0x00FFFFFFu) << "the left-hand side keeps the bar's colour";
    }
}

// The expected colours follow from a smooth step k of the fullness rather than the fullness
// itself. A large bar at 25 of 100 has k = 0.029, hue 2/3 * (1 - k) = 0.647 and green 0.117, which
// is byte 29 or 0x1D. A small bar takes red (1 - k)^(1/4), green (1 - k)^4 and blue k. When full,
// k is about 0.9991, so red is still 0.17, or 0x2C.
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
        {false, 100.0f, 0x2C00FEu}, // the fourth root keeps some red
        {false, 0.0f, 0xFEFE00u},
    };
    for (const auto& c : cases)
    {
        const CHealthBar bar(c.large, c.value, 100.0f, 1.0f);
        EXPECT_EQ(bar.FillColour() & 0x00FFFFFFu, c.colour) << (c.large ? "large " : "small ") << c.value;
        EXPECT_EQ(bar.GetFills()[0].colour & 0x00FFFFFFu, c.colour);
    }
}

// Alpha starts at 0 and gains 5 per second up to 1. In the last half second it is twice the time
// left, so 1.6 s into a visible time of 2 s it is 2 * 0.4 = 0.8. Once the time has run out it
// stays at 0.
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
        // The first frame vertex and the last fill vertex are sampled to show that the fade
        // reaches both lists. The tolerance of 1 allows for rounding of the byte.
        EXPECT_NEAR(static_cast<float>(bar.GetFrames()[0].colour >> 24), static_cast<float>(alphaByte), 1.0f);
        EXPECT_NEAR(static_cast<float>(bar.GetFills()[5].colour >> 24), static_cast<float>(alphaByte), 1.0f);
    }
    // A new visible time starts the fade again from 0, so 0.1 s brings alpha to 0.5, or byte 127.
    // SetValue then has to give its new fill vertices that alpha, or the bar would jump in
    // brightness whenever its value changed.
    bar.SetVisibleTime(1.0f);
    bar.Update(0.1f);
    bar.SetValue(80.0f);
    EXPECT_EQ(bar.GetFills()[0].colour >> 24, 127u) << "a new value keeps the bar's fade";
}

// Bars turn with the view of the core's current mission, which a test sets; the core goes at the end.
class HealthBarDrawing : public RecordingGraphics
{
protected:
    void TearDown() override { CCore::Instance()->Shutdown(); }

    size_t Draws()
    {
        return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                 [](const auto& call)
                                                 { return call.function == "DrawPrimitiveUP"; }));
    }

    // The world matrix the device held at each draw.
    std::vector<platform::gpu::Matrix> WorldsAtDraws()
    {
        std::vector<platform::gpu::Matrix> worlds;
        platform::gpu::Matrix world = platform::gpu::Matrix::Identity();
        // The calls are replayed in order because a draw uses the world transform set last before
        // it. Other transforms are passed over.
        for (const platform::gpu::CallRecord& call : Calls())
        {
            if (call.function == "SetTransform" && call.arguments.at(0) == "World")
            {
                world = MatrixFromText(call.arguments.at(1));
            }
            if (call.function == "DrawPrimitiveUP")
            {
                worlds.push_back(world);
            }
        }
        return worlds;
    }

    GameTesting::SGameFixture m_Game;
};

// Where the device puts a point of the bar: the row vector (x, y, 0, 1) times the world matrix.
std::pair<float, float> Placed(const platform::gpu::Matrix& world, const float x, const float y)
{
    return {x * world.At(0, 0) + y * world.At(1, 0) + world.At(3, 0),
            x * world.At(0, 1) + y * world.At(1, 1) + world.At(3, 1)};
}

// The bar must turn about its own origin before the owner's placement applies. Its point (1, 0)
// turns to (0, 1) and lands at (3, 5). Turning after the placement would swing the whole bar round
// the world's origin and take the point to (-4, 4).
TEST_F(HealthBarDrawing, ABarTurnsWithTheCurrentMissionsViewWhereverItsOwnerPlacedIt)
{
    CMission mission(m_Game.Setup(), SMissionServices{});
    const float quarterTurn = std::numbers::pi_v<float> / 2.0f;
    SCameraSettings turned;
    turned.angle = quarterTurn;
    turned.lerpAngle = false;
    const SCameraSettings next;
    mission.GetCamera().MoveBetween(&next, &turned);
    mission.GetCamera().Snap();
    ASSERT_NEAR(mission.GetCamera().GetAngle(), quarterTurn, 1e-6f);

    const struct
    {
        const char* what;
        CMission* current;
        // Where the bar's point (1, 0) lands, placed by its owner at (3, 4).
        float x, y;
    } cases[] = {
        {"without a mission the bar is drawn as placed", nullptr, 4.0f, 4.0f},
        {"a view turned a quarter turns the bar with it", &mission, 3.0f, 5.0f},
    };
    for (const auto& c : cases)
    {
        // Clearing the record makes the count of two draws below apply to this case alone.
        Device().ClearCalls();
        CCore::Instance()->SetCurrentMission(c.current);
        CHealthBar bar(true, 45.0f, 100.0f, 1.0f);
        Graphics().PushWorldMatrix();
        Graphics().TranslateWorldMatrix(3.0f, 4.0f, 0.0f);
        const platform::gpu::Matrix placement = Graphics().GetWorldMatrix();
        bar.Draw(Graphics());
        EXPECT_EQ(Graphics().GetWorldMatrix(), placement) << c.what << ": the owner's placement is kept";
        Graphics().PopWorldMatrix();

        const std::vector<platform::gpu::Matrix> worlds = WorldsAtDraws();
        // One draw is for the frames and one for the fills, and both must carry the same turned
        // matrix or they would come apart on screen.
        ASSERT_EQ(worlds.size(), 2u) << c.what;
        for (const platform::gpu::Matrix& world : worlds)
        {
            const auto [x, y] = Placed(world, 1.0f, 0.0f);
            EXPECT_NEAR(x, c.x, 1e-5f) << c.what;
            EXPECT_NEAR(y, c.y, 1e-5f) << c.what;
        }
    }
    // The mission is a local of this test, so the core must let go of it before it is destroyed.
    CCore::Instance()->SetCurrentMission(nullptr);
}

// No maximum, or no width, means no capacity to divide by, so the bar is expected to have no rows.
// Changing, updating and drawing such a bar must still work with its empty vertex lists.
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
    EXPECT_EQ(CHealthBar(true, 10.0f, 0.0f, 1.0f).FillColour() & 0x00FFFFFFu, 0x0000FFu)
        << "without a maximum the colour is the empty bar's";
    CHealthBar widthless(true, 10.0f, 100.0f, 0.0f);
    EXPECT_EQ(widthless.GetRowCount(), 0);
}

// A maximum of 100 makes four rows here, yet two draws suffice, since the rows of each list go out
// together.
TEST_F(HealthBarDrawing, ABarDrawsItsFramesAndThenItsFills)
{
    CHealthBar bar(true, 45.0f, 100.0f, 1.0f);
    bar.Draw(Graphics());
    EXPECT_EQ(Draws(), 2u);
}

} // namespace
