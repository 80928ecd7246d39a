/*
 * Checks the ribbon that a spline builds around a curve through its control points.
 * SetControlPoints samples the curve and fills the vertex buffer with two vertices per sample, one
 * for each edge, and the tests read these back by locking the buffer. A failed call must leave the
 * earlier shape in place. Each test starts with a spline created with room for no samples.
 */
#include "DeviceStateFixture.h"

#include "Graphics/GraphicsFactory.h"
#include "Graphics/Spline.h"

#include <cmath>
#include <vector>

namespace
{

using Corvath::CSpline;
using Corvath::SSplinePoint;
using Corvath::SSplineVertex;

class SplineTest : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        DeviceStateFixture::SetUp();
        m_Spline = Held<CSpline>::Adopt(Corvath::IGraphicsFactory::Instance()->CreateSpline(0));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the spline without checking it.
        ASSERT_NE(m_Spline, nullptr);
    }

    // Copies the vertices while the buffer is locked, because the pointer must not be used after
    // Unlock. Call it only after SetControlPoints has succeeded, since a spline can be without a
    // buffer.
    std::vector<SSplineVertex> Vertices() const
    {
        const auto* const vertices = static_cast<const SSplineVertex*>(m_Spline->GetVertexBuffer()->Lock());
        std::vector<SSplineVertex> copy(vertices, vertices + 2 * m_Spline->GetSamples().size());
        m_Spline->GetVertexBuffer()->Unlock();
        return copy;
    }

    Held<CSpline> m_Spline;
};

// The step from the first point to the second is (3, 4), so the length is exactly 5.
const std::vector<SSplinePoint> kStraight = {{1.0f, 2.0f}, {4.0f, 6.0f}};

TEST_F(SplineTest, TwoPointsMakeAStraightRibbonOfThirtyEvenSamples)
{
    ASSERT_TRUE(m_Spline->SetControlPoints(kStraight, 0.5f, false, false, 7.0f));
    const std::vector<SSplinePoint>& samples = m_Spline->GetSamples();
    ASSERT_EQ(samples.size(), 30u);
    for (size_t index = 0; index < samples.size(); ++index)
    {
        // Thirty samples have 29 gaps between them, so t runs from 0 to 1 with both ends included.
        const float t = static_cast<float>(index) / 29.0f;
        EXPECT_NEAR(samples[index].m_X, 1.0f + 3.0f * t, 1e-5f) << index;
        EXPECT_NEAR(samples[index].m_Y, 2.0f + 4.0f * t, 1e-5f) << index;
    }
    EXPECT_NEAR(m_Spline->GetLength(), 5.0f, 1e-4f);
    // Each of the 29 gaps between samples takes two primitives: 2 * 29 = 58.
    EXPECT_EQ(m_Spline->GetPartPrimitiveCount(0), 58);
    EXPECT_EQ(m_Spline->GetPartPrimitiveType(0), 5);

    // The ribbon's edges lie half a width to either side, across the direction (3, 4) / 5.
    const std::vector<SSplineVertex> vertices = Vertices();
    for (const size_t sample : {size_t{0}, size_t{29}})
    {
        const SSplineVertex& nearEdge = vertices[2 * sample];
        const SSplineVertex& farEdge = vertices[2 * sample + 1];
        // The direction (3, 4) / 5 turned by a right angle is (4, -3) / 5, and times the half
        // width 0.5 that is (0.4, -0.3).
        EXPECT_NEAR(nearEdge.m_X, samples[sample].m_X + 0.4f, 1e-5f);
        EXPECT_NEAR(nearEdge.m_Y, samples[sample].m_Y - 0.3f, 1e-5f);
        EXPECT_NEAR(farEdge.m_X, samples[sample].m_X - 0.4f, 1e-5f);
        EXPECT_NEAR(farEdge.m_Y, samples[sample].m_Y + 0.3f, 1e-5f);
        EXPECT_EQ(nearEdge.m_U0, -1.0f);
        EXPECT_EQ(farEdge.m_U0, 1.0f);
        EXPECT_FLOAT_EQ(nearEdge.m_V0, static_cast<float>(sample) / 29.0f);
        EXPECT_EQ(nearEdge.m_U1, 7.0f);
        EXPECT_EQ(farEdge.m_Colour, 0xFFFFFFFFu);
    }
}

TEST_F(SplineTest, SwappedAndSignedCoordinatesRunAlongTheFirstComponentFromMinusOne)
{
    // The colour is set first, so the vertices written by SetControlPoints carry it.
    m_Spline->SetColour(0x80FF0000);
    ASSERT_TRUE(m_Spline->SetControlPoints(kStraight, 0.5f, true, true, 0.0f));
    const std::vector<SSplineVertex> vertices = Vertices();
    // Without the flags U goes across from -1 to 1 and V along from 0 to 1. With both set, U goes
    // along and V across, each from -1 to 1.
    EXPECT_EQ(vertices.front().m_U0, -1.0f);
    EXPECT_EQ(vertices.front().m_V0, -1.0f);
    EXPECT_EQ(vertices[1].m_V0, 1.0f);
    EXPECT_FLOAT_EQ(vertices.back().m_U0, 1.0f);
    EXPECT_EQ(vertices.back().m_Colour, 0x80FF0000u);
}

TEST_F(SplineTest, ThreePointsFollowTheBezierCurve)
{
    const std::vector<SSplinePoint> bend = {{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}};
    ASSERT_TRUE(m_Spline->SetControlPoints(bend, 0.25f, false, false, 0.0f));
    // Halfway along, a quadratic curve is at a quarter of each end plus half the middle point.
    const SSplinePoint middle = m_Spline->GetPoint(0.5f);
    // For x this is 0.25 * 0 + 0.5 * 1 + 0.25 * 2 = 1, and for y 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(middle.m_X, 1.0f);
    EXPECT_FLOAT_EQ(middle.m_Y, 1.0f);
    // Parameters outside 0 to 1 give the nearest end point.
    EXPECT_EQ(m_Spline->GetPoint(-1.0f), bend.front());
    EXPECT_EQ(m_Spline->GetPoint(2.0f), bend.back());
    EXPECT_EQ(m_Spline->GetSamples().back(), bend.back());
    // The curve is longer than the straight line between its ends, 2, and shorter than the path
    // over the middle point, about 4.47.
    EXPECT_GT(m_Spline->GetLength(), 2.0f);
    EXPECT_LT(m_Spline->GetLength(), 2.0f * std::sqrt(5.0f));
}

TEST_F(SplineTest, OnePointFailsAndKeepsTheShape)
{
    ASSERT_TRUE(m_Spline->SetControlPoints(kStraight, 0.5f, false, false, 0.0f));
    const std::vector<SSplinePoint> single = {{9.0f, 9.0f}};
    // The points and the half width both differ from the earlier call, so a value stored before
    // the refusal would show below.
    EXPECT_FALSE(m_Spline->SetControlPoints(single, 1.0f, false, false, 0.0f));
    EXPECT_EQ(m_Spline->GetControlPoints(), kStraight);
    EXPECT_EQ(m_Spline->GetSamples().front(), kStraight.front());
    EXPECT_EQ(m_Spline->GetHalfWidth(), 0.5f);
    EXPECT_EQ(m_Spline->GetPartPrimitiveCount(0), 58);
}

TEST_F(SplineTest, AnEmptySplineDrawsNothingAndCanGoWithoutMaterial)
{
    // With no samples the count must be 0, not the -2 that two per sample minus two would give.
    EXPECT_EQ(m_Spline->GetPartPrimitiveCount(0), 0);
    EXPECT_NE(m_Spline->GetPartMaterial(0), nullptr);
    m_Spline->SetNoMaterial(true);
    EXPECT_EQ(m_Spline->GetPartMaterial(0), nullptr);
    ASSERT_TRUE(m_Spline->Reserve(40));
    EXPECT_EQ(m_Spline->GetCapacity(), 40);
    // Room for 40 samples means 80 vertices, two for each.
    EXPECT_EQ(m_Spline->GetVertexBuffer()->GetVertexCount(), 80);
    m_Spline->ReleaseAll();
    EXPECT_EQ(m_Spline->GetCapacity(), 0);
    EXPECT_EQ(m_Spline->GetVertexBuffer(), nullptr);
}

} // namespace
