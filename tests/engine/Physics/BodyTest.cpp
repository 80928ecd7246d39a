/*
 * Pins down how a single body keeps its angle, moves, gets its mass and reacts to being placed.
 * Most tests create a body outside any simulation, call one or two methods and read the state
 * back, and the static placement test puts its body into a scene. Several results depend on the
 * order of work inside a call, such as moving before clamping or damping, and the numbers are
 * chosen so that another order would give a different answer. Moved and stale-shape flags are
 * checked along with the positions.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>

namespace
{

using Corvath::CBody;
using Corvath::SBodyDesc;
using Corvath::SCircleShapeDesc;
using Corvath::Vector3;
using PhysicsTest::BodyPtr;
using PhysicsTest::MakeCircle;

// Kept in double so that the expected angles are rounded to float only once, after the
// subtraction.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct AngleCase
{
    const char* name;
    float stored;
    float expected;
};

// Google Test finds this by argument-dependent lookup and prints the case's name instead of its
// raw bytes.
void PrintTo(const AngleCase& c, std::ostream* out)
{
    *out << c.name;
}

class BodyAngle : public testing::TestWithParam<AngleCase>
{
};

TEST_P(BodyAngle, IsWrappedWhenRead)
{
    const AngleCase& c = GetParam();
    const BodyPtr body = MakeCircle({}, 1.0f);
    body->SetAngle(c.stored, false);
    EXPECT_FLOAT_EQ(body->GetAngle(), c.expected);
    // Reading wraps the stored angle itself.
    EXPECT_FLOAT_EQ(body->GetAngle(), c.expected);
}

// Whole turns are taken off towards zero, so the sign stays: 7 gives about 0.717 and -7 gives
// about -0.717. Angles already within a turn stay as they are, and 2e6 reads as 0 instead of a
// remainder.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyAngle,
    testing::Values(AngleCase{"WithinATurn", 1.0f, 1.0f},
                    AngleCase{"PastATurn", 7.0f, static_cast<float>(7.0 - kTwoPi)},
                    AngleCase{"SeveralTurns", 20.0f, static_cast<float>(20.0 - 3 * kTwoPi)},
                    AngleCase{"NegativeWithinATurn", -1.0f, -1.0f},
                    AngleCase{"NegativePastATurn", -7.0f, static_cast<float>(-7.0 + kTwoPi)},
                    AngleCase{"BeyondAMillion", 2e6f, 0.0f},
                    // The floats on either side of a whole turn: the nearest one lies just past it.
                    AngleCase{"JustWithinATurn", 6.2831850f, 6.2831850f},
                    AngleCase{"JustPastATurn", 6.2831855f, static_cast<float>(6.2831855f - kTwoPi)},
                    AngleCase{"NegativeJustPastATurn", -6.2831855f,
                              static_cast<float>(-6.2831855f + kTwoPi)}),
    [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

// The angle advances by the old spin, 100 * 0.01 = 1, and only then is the spin cut to 62.83, ten
// turns a second. Clamping first would give an angle of about 0.63.
TEST(BodyIntegrate, ClampsTheSpinButMovesByTheOldOne)
{
    SCircleShapeDesc circle;
    SBodyDesc desc;
    desc.m_AngularVelocity = {0, 0, 100};
    desc.m_Shapes.Append(&circle);
    const BodyPtr body(CBody::Create(desc));
    body->Integrate(0.01f);
    EXPECT_FLOAT_EQ(body->GetAngularVelocity().z, 62.831852f);
    EXPECT_FLOAT_EQ(body->GetAngle(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetPreviousAngle(), 0.0f);
    EXPECT_TRUE(body->HasMoved());
    EXPECT_TRUE(body->AreShapesStale());
}

// The move uses the undamped velocity, 10 * 0.1 = 1. The velocity is then scaled by 1 - 2 * 0.1 =
// 0.8, giving 8, where exponential damping would give about 8.19.
TEST(BodyIntegrate, DampsAfterTheMove)
{
    SCircleShapeDesc circle;
    SBodyDesc desc;
    desc.m_Velocity = {10, 0, -10};
    desc.m_Damping = 2.0f;
    desc.m_Shapes.Append(&circle);
    const BodyPtr body(CBody::Create(desc));
    body->Integrate(0.1f);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().z, -1.0f);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 8.0f);
    EXPECT_FLOAT_EQ(body->GetVelocity().z, -8.0f);
}

TEST(BodyMass, ShapesAtPlusAndMinusOnePutTheCentreBetween)
{
    SCircleShapeDesc left;
    left.m_Offset = {-1, 0, 0};
    SCircleShapeDesc right = left;
    right.m_Offset = {1, 0, 0};
    SBodyDesc desc;
    desc.m_Shapes.Append(&left);
    desc.m_Shapes.Append(&right);
    const BodyPtr body(CBody::Create(desc));
    // The total is shared by the two equal circles, 1 each.
    body->SetMass(2.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(body->GetMassCentre().x, 0.0f);
    const float shapeInertia = body->GetShapes()[0]->GetInertia();
    EXPECT_FLOAT_EQ(shapeInertia, 0.5f);
    // Each circle of mass 1 and radius 1 has inertia 0.5 about its own centre. Lying 1 away from
    // the body's centre adds 1 * 1 * 1 for each, so the total is 2 + 2 * 0.5 = 3.
    EXPECT_FLOAT_EQ(body->GetInertia(), 2.0f + 2.0f * shapeInertia);
}

TEST(BodyMass, NoShapesMeansNoMassAndNoResponse)
{
    const SBodyDesc desc;
    const BodyPtr body(CBody::Create(desc));
    EXPECT_EQ(body->GetMass(), 0.0f);
    EXPECT_EQ(body->GetInverseMass(), 0.0f);
    EXPECT_EQ(body->GetInverseInertia(), 0.0f);
    // The impulse is applied off centre, so it would change both velocity and spin if the inverse
    // mass and inertia were not 0.
    body->ApplyImpulse({5, 5, 0}, {1, 0, 0});
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetAngularVelocity().z, 0.0f);
}

TEST(BodyPlacement, StaticBodyInASimulationMovesOnlyWhenForced)
{
    PhysicsTest::Scene scene;
    CBody& wall = scene.Add(MakeCircle({1, 1, 0}, 1.0f, {.dynamic = false}));
    wall.SetPosition({5, 5, 0}, false);
    wall.TranslateXYZ(1, 0, 0, false);
    wall.Translate({1, 0, 0});
    wall.SetVelocity({3, 0, 0});
    // None of the unforced calls took effect; had they all done so, x would be 5 + 1 + 1 = 7.
    EXPECT_FLOAT_EQ(wall.GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(wall.GetVelocity().x, 0.0f);

    // A forced placement sets the previous position too, so the jump does not count as movement.
    // The shapes still lie at the old place and are marked stale.
    wall.SetPosition({5, 5, 0}, true);
    EXPECT_FLOAT_EQ(wall.GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(wall.GetPreviousPosition().x, 5.0f);
    EXPECT_FALSE(wall.HasMoved());
    EXPECT_TRUE(wall.AreShapesStale());
}

TEST(BodyPlacement, DynamicBodyMovesAndCountsAsMoved)
{
    const BodyPtr ball = MakeCircle({1, 1, 0}, 1.0f);
    ball->TranslateXYZ(2, 0, 0, false);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 3.0f);
    EXPECT_TRUE(ball->HasMoved());
    // Moving the body only marks its shapes stale. This call brings their world positions up to
    // date and clears the mark.
    ball->UpdateShapes();
    EXPECT_FALSE(ball->AreShapesStale());
    EXPECT_FLOAT_EQ(ball->GetShapes()[0]->GetWorldPosition().x, 3.0f);
}

TEST(BodyPlacement, MadeStaticItStopsWhereItIs)
{
    const BodyPtr ball = MakeCircle({1, 1, 0}, 1.0f, {.velocity = {3, 0, 0}});
    // Gives the body a step of movement first, so that the checks show SetDynamic clearing the
    // moved state as well as the velocity.
    ball->Integrate(1.0f);
    ball->SetDynamic(false);
    EXPECT_FALSE(ball->IsDynamic());
    EXPECT_FALSE(ball->HasMoved());
    EXPECT_EQ(ball->GetVelocity().x, 0.0f);
}

} // namespace
