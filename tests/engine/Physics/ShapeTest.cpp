/*
 * Checks shapes through the bodies that create them: mass and inertia, which descriptors are
 * refused, vertices, bounds, sharing of mass, scaling and cloning. Most tests fill in shape
 * descriptors, pass them to BodyOf and read the finished shapes back from the body. Shapes keep
 * the order of the descriptors that were accepted, so tests find them by index. The descriptors
 * are locals of each test and need to last only until the body has been made.
 */
#include "Physics/BoxShape.h"
#include "Physics/CircleShape.h"
#include "Physics/PolygonShape.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace
{

using Corvath::CBody;
using Corvath::IShape;
using Corvath::SBodyDesc;
using Corvath::SBoxShapeDesc;
using Corvath::SCircleShapeDesc;
using Corvath::SPolygonShapeDesc;
using Corvath::Vector3;
using PhysicsTest::BodyPtr;

constexpr float kPi = std::numbers::pi_v<float>;

// Makes a body from any number of shape descriptors, null ones included, which go through to
// Create as they are.
BodyPtr BodyOf(std::initializer_list<const Corvath::SShapeDesc*> shapes, const Vector3& position = {},
               float angle = 0.0f)
{
    SBodyDesc desc;
    desc.m_Position = position;
    desc.m_Angle = angle;
    for (const Corvath::SShapeDesc* const shape : shapes)
    {
        // The descriptor's list takes pointers to non-const, while the tests pass const
        // descriptors; the cast bridges the two.
        desc.m_Shapes.Append(const_cast<Corvath::SShapeDesc*>(shape));
    }
    return BodyPtr(CBody::Create(desc));
}

// A square of side 2, so area 4, with corners listed clockwise from the top right. Tests that read
// vertex 0 rely on that start.
SPolygonShapeDesc Square(float centreX, float centreY)
{
    SPolygonShapeDesc square;
    square.m_Vertices = {{centreX + 1, centreY + 1},
                         {centreX + 1, centreY - 1},
                         {centreX - 1, centreY - 1},
                         {centreX - 1, centreY + 1}};
    return square;
}

struct MassCase
{
    const char* name;
    // A plain function pointer, to which the captureless lambdas in the table convert. The body is
    // thus made when the test runs, not when the cases are registered.
    BodyPtr (*make)();
    float area;
    float mass;
    float inertia;
};

void PrintTo(const MassCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShapeMass : public testing::TestWithParam<MassCase>
{
};

TEST_P(ShapeMass, FollowsFromAreaAndDensity)
{
    const MassCase& c = GetParam();
    const BodyPtr body = c.make();
    ASSERT_EQ(body->GetShapes().Count(), 1u);
    const IShape& shape = *body->GetShapes()[0];
    EXPECT_FLOAT_EQ(shape.GetArea(), c.area);
    EXPECT_FLOAT_EQ(shape.GetMass(), c.mass);
    EXPECT_FLOAT_EQ(shape.GetInertia(), c.inertia);
    // A shape without mass is expected to have an inverse mass of 0, not infinity, so the test
    // itself avoids the division too.
    EXPECT_FLOAT_EQ(shape.GetInverseMass(), c.mass == 0.0f ? 0.0f : 1.0f / c.mass);
    // With a single shape the body's mass is that shape's mass.
    EXPECT_FLOAT_EQ(body->GetMass(), c.mass);
}

// Inertia is about the shape's own centre: m(w² + h²)/12 for boxes and m r²/2 for circles. The
// unit box gives 2/12 = 1/6, and the square polygon of side 2 gives 4 * 8/12 = 8/3, as a box of
// that size would.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeMass,
                         testing::Values(MassCase{"UnitBox",
                                                  []
                                                  {
                                                      const SBoxShapeDesc box;
                                                      return BodyOf({&box});
                                                  },
                                                  1.0f, 1.0f, 1.0f / 6.0f},
                                         MassCase{"DenseBox",
                                                  []
                                                  {
                                                      SBoxShapeDesc box;
                                                      box.m_Width = 2.0f;
                                                      box.m_Height = 4.0f;
                                                      // Area 2 * 4 = 8 at density 0.5 gives mass 4, and 4
                                                      // * (4 + 16)/12 = 20/3. A density other than 1 keeps
                                                      // area and mass from being mixed up unnoticed.
                                                      box.m_Density = 0.5f;
                                                      return BodyOf({&box});
                                                  },
                                                  8.0f, 4.0f, 20.0f / 3.0f},
                                         MassCase{"CircleOfRadiusTwo",
                                                  []
                                                  {
                                                      SCircleShapeDesc circle;
                                                      // Area and mass are both 4 pi at density 1, so the
                                                      // inertia is 4 pi * 4/2 = 8 pi.
                                                      circle.m_Radius = 2.0f;
                                                      return BodyOf({&circle});
                                                  },
                                                  4.0f * kPi, 4.0f * kPi, 8.0f * kPi},
                                         MassCase{"CircleOfRadiusZero",
                                                  []
                                                  {
                                                      SCircleShapeDesc circle;
                                                      // A radius of zero is accepted: the shape exists but
                                                      // has no area, mass or inertia.
                                                      circle.m_Radius = 0.0f;
                                                      return BodyOf({&circle});
                                                  },
                                                  0.0f, 0.0f, 0.0f},
                                         MassCase{"SquarePolygon",
                                                  []
                                                  {
                                                      const SPolygonShapeDesc square = Square(0, 0);
                                                      return BodyOf({&square});
                                                  },
                                                  4.0f, 4.0f, 8.0f / 3.0f}),
                         [](const testing::TestParamInfo<MassCase>& info) { return info.param.name; });

TEST(ShapeCreation, SkipsUnknownTypesAndNegativeRadiiButKeepsTheBody)
{
    SCircleShapeDesc negative;
    negative.m_Radius = -1.0f;
    SCircleShapeDesc point;
    point.m_Radius = 0.0f;
    SBoxShapeDesc unknown;
    // Overwrites the type of a box descriptor that is otherwise valid, so only the type can be the
    // reason for refusing it.
    unknown.m_ShapeType = 7;
    const SBoxShapeDesc box;
    // Of the five entries the negative circle, the null and the unknown type drop out. The circle
    // of radius 0 and the box remain, in that order, as shapes 0 and 1.
    const BodyPtr body = BodyOf({&negative, nullptr, &unknown, &point, &box});
    ASSERT_EQ(body->GetShapes().Count(), 2u);
    EXPECT_EQ(body->GetShapes()[0]->GetShapeType(), Corvath::kCircleShape);
    EXPECT_EQ(body->GetShapes()[1]->GetShapeType(), Corvath::kBoxShape);
    EXPECT_EQ(body->GetShapes()[0]->GetBody(), body.get());
}

TEST(ShapeCreation, PolygonIsKeptAboutItsCentroid)
{
    const SPolygonShapeDesc shifted = Square(5, 0);
    const BodyPtr body = BodyOf({&shifted});
    const IShape& shape = *body->GetShapes()[0];
    // The polygon's centroid, (5, 0), becomes the shape's offset, and the vertices are stored
    // relative to it, in the order given.
    EXPECT_FLOAT_EQ(shape.GetLocalOffset().x, 5.0f);
    EXPECT_FLOAT_EQ(shape.GetLocalOffset().y, 0.0f);
    const Vector3 unshifted[] = {{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}};
    ASSERT_EQ(shape.GetVertexCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(shape.GetLocalVertex(i)->x, unshifted[i].x) << i;
        EXPECT_FLOAT_EQ(shape.GetLocalVertex(i)->y, unshifted[i].y) << i;
    }
    // The offset is added back in world space: the body is at the origin, so vertex 0 is at 5 + 1
    // = 6.
    EXPECT_FLOAT_EQ(shape.GetWorldVertex(0)->x, 6.0f);
    // An index equal to the vertex count gives null.
    EXPECT_EQ(shape.GetLocalVertex(4), nullptr);
}

TEST(ShapeCreation, PolygonWithoutAreaIsRefused)
{
    SPolygonShapeDesc line;
    // Three points on one line enclose no area, so there is no centroid to divide out. The shape
    // is left out, but the body is still made.
    line.m_Vertices = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(BodyOf({&line})->GetShapes().Count(), 0u);
}

TEST(ShapeVertices, BoxHasFourCirclesNone)
{
    const SBoxShapeDesc box;
    const SCircleShapeDesc circle;
    const BodyPtr body = BodyOf({&box, &circle}, {10, 0, 0});
    const IShape& boxShape = *body->GetShapes()[0];
    const IShape& circleShape = *body->GetShapes()[1];
    EXPECT_EQ(boxShape.GetVertexCount(), 4u);
    // The default box is 1 by 1, so vertex 0, its top right corner, lies half a unit from the
    // body's position on each axis.
    EXPECT_FLOAT_EQ(boxShape.GetWorldVertex(0)->x, 10.5f);
    EXPECT_FLOAT_EQ(boxShape.GetWorldVertex(0)->y, 0.5f);
    EXPECT_EQ(boxShape.GetWorldVertex(4), nullptr);
    EXPECT_EQ(circleShape.GetVertexCount(), 0u);
    EXPECT_EQ(circleShape.GetWorldVertex(0), nullptr);
}

struct BoundsCase
{
    const char* name;
    float width;
    float height;
    float bodyAngle;
    float localAngle;
    // Half the width of the expected bounds, measured from the body's position; extentY is half
    // the height.
    float extentX;
    float extentY;
};

void PrintTo(const BoundsCase& c, std::ostream* out)
{
    *out << c.name;
}

class BoxBounds : public testing::TestWithParam<BoundsCase>
{
};

// The extents follow from |cos a| w/2 + |sin a| h/2 in x, and the same with w and h swapped in y.
// The 2 by 2 square at 45 degrees gives 0.707 + 0.707 = 1.414.
TEST_P(BoxBounds, FollowTheWorldAngle)
{
    const BoundsCase& c = GetParam();
    SBoxShapeDesc box;
    box.m_Width = c.width;
    box.m_Height = c.height;
    box.m_Angle = c.localAngle;
    // Each coordinate is different, so swapped axes or a forgotten position would show up.
    const BodyPtr body = BodyOf({&box}, {3, -2, 1}, c.bodyAngle);
    const IShape& shape = *body->GetShapes()[0];
    EXPECT_NEAR(shape.GetBoundsMin().x, 3 - c.extentX, 1e-5f);
    EXPECT_NEAR(shape.GetBoundsMax().x, 3 + c.extentX, 1e-5f);
    EXPECT_NEAR(shape.GetBoundsMin().y, -2 - c.extentY, 1e-5f);
    EXPECT_NEAR(shape.GetBoundsMax().y, -2 + c.extentY, 1e-5f);
    EXPECT_FLOAT_EQ(shape.GetBoundsMin().z, 1.0f);
}

// The last two rows reach the same quarter turn, one through the body's angle and one through the
// shape's, and must give the same bounds, 1 by 2.
INSTANTIATE_TEST_SUITE_P(Cases, BoxBounds,
                         testing::Values(BoundsCase{"Upright", 4, 2, 0, 0, 2, 1},
                                         BoundsCase{"SquareAt45Degrees", 2, 2, kPi / 4, 0, std::sqrt(2.0f),
                                                    std::sqrt(2.0f)},
                                         BoundsCase{"QuarterTurnByBody", 4, 2, kPi / 2, 0, 1, 2},
                                         BoundsCase{"QuarterTurnByShape", 4, 2, 0, kPi / 2, 1, 2}),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(ShapeMassSharing, ShapesWithoutAreaTakeNoMass)
{
    SCircleShapeDesc point;
    point.m_Radius = 0.0f;
    SBoxShapeDesc box;
    box.m_Width = 2.0f;
    const BodyPtr mixed = BodyOf({&point, &box});
    // The mass is shared out by area, and the point has none, so the box takes all 6.
    mixed->SetMass(6.0f);
    EXPECT_FLOAT_EQ(mixed->GetShapes()[0]->GetMass(), 0.0f);
    EXPECT_FLOAT_EQ(mixed->GetShapes()[1]->GetMass(), 6.0f);
    EXPECT_FLOAT_EQ(mixed->GetMass(), 6.0f);
    // A shape without area could turn a shared-out value into 0/0, which would spread into the
    // body's inertia.
    EXPECT_FALSE(std::isnan(mixed->GetInertia()));

    const BodyPtr onlyPoint = BodyOf({&point});
    // With no area at all there is nothing to share the mass by, so the body keeps a mass of 0
    // despite the call.
    onlyPoint->SetMass(1.0f);
    EXPECT_EQ(onlyPoint->GetMass(), 0.0f);
    EXPECT_EQ(onlyPoint->GetInertia(), 0.0f);
    EXPECT_EQ(onlyPoint->GetInverseMass(), 0.0f);
}

TEST(ShapeMassSharing, SharesByArea)
{
    SBoxShapeDesc small;
    SBoxShapeDesc large;
    large.m_Width = 3.0f;
    const BodyPtr body = BodyOf({&small, &large});
    // The areas are 1 and 3, so 8 splits into 8 * 1/4 = 2 and 8 * 3/4 = 6. The larger shape's
    // density then becomes 6/3 = 2.
    body->SetMass(8.0f);
    EXPECT_FLOAT_EQ(body->GetShapes()[0]->GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(body->GetShapes()[1]->GetMass(), 6.0f);
    EXPECT_FLOAT_EQ(body->GetShapes()[1]->GetDensity(), 2.0f);
}

TEST(ShapeScale, ScalesSizesOffsetsAndMass)
{
    SCircleShapeDesc circle;
    circle.m_Offset = {1, 0, 2};
    SPolygonShapeDesc square = Square(3, 0);
    const BodyPtr body = BodyOf({&circle, &square});
    // Lengths and offsets double, while area and mass grow fourfold: the circle's mass goes from
    // pi to 4 pi and the square's area from 4 to 16. The square's vertex 0 ends at 6 + 2 = 8 in
    // the world.
    body->SetScale(2.0f);
    // The cast holds because shape 0 comes from the circle descriptor. The reference is read again
    // after the second SetScale, so scaling has to change shapes in place rather than replace
    // them.
    const auto& scaledCircle = static_cast<const Corvath::CCircleShape&>(*body->GetShapes()[0]);
    EXPECT_FLOAT_EQ(scaledCircle.GetRadius(), 2.0f);
    EXPECT_FLOAT_EQ(scaledCircle.GetLocalOffset().z, 4.0f);
    EXPECT_FLOAT_EQ(scaledCircle.GetMass(), 4.0f * kPi);
    const IShape& scaledSquare = *body->GetShapes()[1];
    EXPECT_FLOAT_EQ(scaledSquare.GetLocalOffset().x, 6.0f);
    EXPECT_FLOAT_EQ(scaledSquare.GetLocalVertex(0)->x, 2.0f);
    EXPECT_FLOAT_EQ(scaledSquare.GetArea(), 16.0f);
    EXPECT_FLOAT_EQ(scaledSquare.GetWorldVertex(0)->x, 8.0f);
    // Scaling back undoes it: the factor is new scale / current scale.
    body->SetScale(1.0f);
    EXPECT_FLOAT_EQ(scaledCircle.GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetScale(), 1.0f);
}

TEST(BodyClone, CopiesStateAndShapesButNotTheOwner)
{
    SBoxShapeDesc box;
    box.m_Restitution = 0.25f;
    SBodyDesc desc;
    desc.m_Position = {1, 2, 3};
    desc.m_Velocity = {4, 0, 0};
    desc.m_Angle = 0.5f;
    // Only the address matters: a non-null user value on the original lets the test see that the
    // clone starts without one.
    int owner = 0;
    desc.m_UserValue = &owner;
    desc.m_Shapes.Append(&box);
    const BodyPtr original(CBody::Create(desc));
    const BodyPtr clone(original->Clone());
    EXPECT_NE(clone->GetId(), original->GetId());
    EXPECT_EQ(clone->GetUserValue(), nullptr);
    EXPECT_FLOAT_EQ(clone->GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(clone->GetVelocity().x, 4.0f);
    ASSERT_EQ(clone->GetShapes().Count(), 1u);
    const IShape& shape = *clone->GetShapes()[0];
    EXPECT_EQ(shape.GetBody(), clone.get());
    // The clone must have shapes of its own, since each shape leads back to a single body.
    EXPECT_NE(&shape, original->GetShapes()[0]);
    EXPECT_FLOAT_EQ(shape.GetRestitution(), 0.25f);
    // Equal world vertices show that the clone's position and angle of 0.5 reached its shapes, not
    // just the body's fields.
    EXPECT_FLOAT_EQ(shape.GetWorldVertex(0)->x, original->GetShapes()[0]->GetWorldVertex(0)->x);
    EXPECT_FLOAT_EQ(clone->GetMass(), 1.0f);
}

} // namespace
