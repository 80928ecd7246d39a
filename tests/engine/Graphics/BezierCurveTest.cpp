/*
 * Checks the samples, point lookup, length and rejected input of CBezierCurve, using curves simple
 * enough to work out by hand.
 */
#include "Graphics/BezierCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvath::CBezierCurve;
using Corvath::SSplinePoint;

// The curve stands on its own, without a device: a game follows it between frames.
TEST(BezierCurveTest, AQuadraticCurveIsSampledEvenlyInItsParameter)
{
    CBezierCurve curve;
    const std::vector<SSplinePoint> points = {{0.0f, 0.0f}, {2.0f, 4.0f}, {4.0f, 0.0f}};
    ASSERT_TRUE(curve.SetControlPoints(points));
    ASSERT_EQ(curve.GetSamples().size(), static_cast<size_t>(CBezierCurve::kSampleCount));
    for (size_t index = 0; index < curve.GetSamples().size(); ++index)
    {
        SCOPED_TRACE(index);
        // Dividing by 29 puts index 0 at t = 0 and index 29 at t = 1, so both end points are among
        // the samples.
        const float t = static_cast<float>(index) / 29.0f;
        // B(t) = (4t, 8t(1 - t)).
        EXPECT_NEAR(curve.GetSamples()[index].m_X, 4.0f * t, 1e-5f);
        EXPECT_NEAR(curve.GetSamples()[index].m_Y, 8.0f * t * (1.0f - t), 1e-5f);
    }
    // Halfway, y is 8 x 0.5 x 0.5 = 2, half the height of the middle control point, which the
    // curve does not touch.
    EXPECT_NEAR(curve.GetPoint(0.5f).m_Y, 2.0f, 1e-6f);
    EXPECT_EQ(curve.GetPoint(-1.0f), points.front()) << "clamped to the ends";
    EXPECT_EQ(curve.GetPoint(2.0f), points.back());
    // Longer than the chord, shorter than the control polygon (2 x sqrt(20)).
    EXPECT_GT(curve.GetLength(), 4.0f);
    // 2 x sqrt(20) is about 8.944, so this bound lies just under the length of the control
    // polygon.
    EXPECT_LT(curve.GetLength(), 8.94f);
}

TEST(BezierCurveTest, FewerThanTwoPointsKeepThePreviousCurve)
{
    CBezierCurve curve;
    EXPECT_EQ(curve.GetPoint(0.5f), SSplinePoint{}) << "no control points: the origin";
    EXPECT_FALSE(curve.SetControlPoints(std::vector<SSplinePoint>{{1.0f, 1.0f}}));
    EXPECT_TRUE(curve.GetSamples().empty());
    ASSERT_TRUE(curve.SetControlPoints(std::vector<SSplinePoint>{{0.0f, 0.0f}, {3.0f, 4.0f}}));
    EXPECT_FALSE(curve.SetControlPoints({}));
    // The line from (0, 0) to (3, 4) has length 5; finding it here shows that the refused empty
    // list changed neither the points nor the length.
    EXPECT_NEAR(curve.GetLength(), 5.0f, 1e-5f);
    EXPECT_EQ(curve.GetControlPoints().size(), 2u);
}

} // namespace
