/*
 * Checks what simulation steps do to bodies in contact: how they bounce, slide, are pushed out of
 * each other, report collisions and pass on momentum. Tests place bodies touching or nearly so,
 * step the scene and compare velocity or position with a value worked out by hand. Where the
 * contact itself matters, a CollisionLog added as a handler leads to its pair. No test adds a
 * force, so a change of velocity comes from contacts alone.
 */
#include "CollisionLog.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::Contact;
using Corvath::Vector3;
using PhysicsTest::BodyOptions;
using PhysicsTest::CollisionLog;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;
using PhysicsTest::Scene;

constexpr float kStep = 1.0f / 60.0f;

struct BounceCase
{
    const char* name;
    float ballRestitution;
    float wallRestitution;
    // Given as a positive number; the test negates it, because the ball leaves the wall towards
    // negative x.
    float speedAfter;
};

// GoogleTest finds this overload by the parameter's type and names the case in failure messages.
void PrintTo(const BounceCase& c, std::ostream* out)
{
    *out << c.name;
}

class Bounce : public testing::TestWithParam<BounceCase>
{
};

// The larger of the two restitutions counts: 0 for the ball and 1 for the wall send it back at the
// full 3, where an average would give 1.5 and a product 0.
TEST_P(Bounce, LeavesAStaticWallAtTheRestitutionOfItsSpeed)
{
    const BounceCase& c = GetParam();
    Scene scene;
    // The ball just touches the wall's left face at x = 1.
    CBody& ball = scene.Add(
        MakeCircle({0.505f, 0, 0}, 0.5f, {.velocity = {3, 0, 0}, .restitution = c.ballRestitution}));
    CBody& wall =
        scene.Add(MakeBox({1.5f, 0, 0}, 1, 10, {.dynamic = false, .restitution = c.wallRestitution}));
    scene.Simulation().Step(kStep);
    EXPECT_NEAR(ball.GetVelocity().x, -c.speedAfter, 1e-5f);
    EXPECT_NEAR(ball.GetVelocity().y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(wall.GetPosition().x, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bounce,
                         testing::Values(BounceCase{"Elastic", 1.0f, 0.0f, 3.0f},
                                         BounceCase{"HalfElastic", 0.5f, 0.0f, 1.5f},
                                         BounceCase{"LargerRestitutionWins", 0.0f, 1.0f, 3.0f},
                                         BounceCase{"Inelastic", 0.0f, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<BounceCase>& info) { return info.param.name; });

struct BoxBounceCase
{
    const char* name;
    // Between the box's right face and the wall's left face when the box starts; negative for overlap.
    float gap;
};

void PrintTo(const BoxBounceCase& c, std::ostream* out)
{
    *out << c.name;
}

class BoxBounce : public testing::TestWithParam<BoxBounceCase>
{
};

// An elastic box flying at a wall leaves it at its own speed whether it first meets the wall overlapping
// it, within the contact margin in front of it (where the contact holds the box before it touches), or
// from afar.
TEST_P(BoxBounce, LeavesAtItsSpeedWhereverItMeetsTheWall)
{
    Scene scene;
    // The box is 1 wide, so its right face starts at 1 - gap, with the wall's face at 1. At 0.05
    // per step, a gap of 0.5 takes ten steps to cross.
    CBody& box =
        scene.Add(MakeBox({0.5f - GetParam().gap, 0, 0}, 1, 1, {.velocity = {3, 0, 0}, .restitution = 1.0f}));
    scene.Add(MakeBox({1.5f, 0, 0}, 1, 10, {.dynamic = false}));
    float farthest = box.GetPosition().x;
    // Stops once the box has turned back. The limit of 60 steps makes a box that never bounces
    // fail the checks below instead of looping forever.
    for (int step = 0; step < 60 && box.GetVelocity().x > 0.0f; ++step)
    {
        scene.StepTimes(1, kStep);
        farthest = std::max(farthest, box.GetPosition().x);
    }
    EXPECT_NEAR(box.GetVelocity().x, -3.0f, 1e-4f);
    // It turned back at the wall: no farther off than the margin, no deeper in than a step's travel.
    EXPECT_GT(farthest, 0.5f - 0.02f);
    // The faces meet when the box's centre is at 0.5. One step's travel is 3 / 60 = 0.05, so the
    // centre has to stay short of 0.55.
    EXPECT_LT(farthest, 0.5f + 3.0f * kStep);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxBounce,
                         testing::Values(BoxBounceCase{"Overlapping", -0.005f},
                                         BoxBounceCase{"WithinTheMargin", 0.01f},
                                         BoxBounceCase{"FromAfar", 0.5f}),
                         [](const testing::TestParamInfo<BoxBounceCase>& info) { return info.param.name; });

struct FrictionCase
{
    const char* name;
    float ballFriction;
    float floorFriction;
    // The coefficient expected from both sides, the root of their product: 0.4 * 0.9 = 0.36 gives
    // 0.6. A zero on either side makes it 0.
    float mixed;
    // The slide left after the step, 5 - mixed * 2: 0.6 leaves 3.8 and 0.25 leaves 4.5.
    float slideAfter;
};

void PrintTo(const FrictionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Friction : public testing::TestWithParam<FrictionCase>
{
};

// A ball landing at speed 2 while sliding at 5 gets a normal impulse of 2 x its mass; friction takes at
// most the mixed coefficient times that from the slide.
TEST_P(Friction, MixesAsTheGeometricMeanAndLimitsTheSlide)
{
    const FrictionCase& c = GetParam();
    Scene scene;
    CollisionLog log;
    CBody& ball =
        scene.Add(MakeCircle({0, 0.495f, 0}, 0.5f, {.velocity = {5, -2, 0}, .friction = c.ballFriction}));
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false, .friction = c.floorFriction}));
    // Only the ball has a handler, so the step leaves exactly one record, and its pair gives
    // access to the solved contact.
    ball.AddHandler(&log);
    scene.Simulation().Step(kStep);
    ASSERT_EQ(log.Records().size(), 1u);
    const Contact& contact = *log.Records()[0].pair->m_Contacts[0];
    EXPECT_FLOAT_EQ(contact.m_Friction, c.mixed);
    EXPECT_TRUE(contact.m_Enforced);
    EXPECT_NEAR(contact.m_Constraint.GetNormalImpulse(), 2.0f * ball.GetMass(), 1e-5f);
    EXPECT_NEAR(ball.GetVelocity().x, c.slideAfter, 1e-5f);
    EXPECT_NEAR(ball.GetVelocity().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Friction,
                         testing::Values(FrictionCase{"Mixed", 0.4f, 0.9f, 0.6f, 3.8f},
                                         FrictionCase{"OneSideFrictionless", 0.0f, 1.0f, 0.0f, 5.0f},
                                         FrictionCase{"Equal", 0.25f, 0.25f, 0.25f, 4.5f}),
                         [](const testing::TestParamInfo<FrictionCase>& info) { return info.param.name; });

struct CorrectionCase
{
    const char* name;
    float penetration;
    uint32_t iterations;
    float rise;
    // The ball's spin: the point where it touches stays at the bottom however it turns.
    float spin = 0.0f;
};

void PrintTo(const CorrectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PositionCorrection : public testing::TestWithParam<CorrectionCase>
{
};

// The ball starts without linear velocity, so its rise within the step is correction alone. Its
// velocity has to stay 0: overlap is worked off by moving the body, since any speed given to it
// would carry it on upwards in later steps.
TEST_P(PositionCorrection, WorksOffDeepPenetrationAtMostTwoTenthsPerIteration)
{
    const CorrectionCase& c = GetParam();
    Scene scene;
    scene.Simulation().SetIterations(c.iterations);
    const float start = 0.5f - c.penetration;
    CBody& ball = scene.Add(MakeCircle({0, start, 0}, 0.5f));
    ball.SetAngularVelocity({0, 0, c.spin});
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    scene.Simulation().Step(kStep);
    EXPECT_NEAR(ball.GetPosition().y - start, c.rise, 1e-5f);
    EXPECT_FLOAT_EQ(ball.GetVelocity().y, 0.0f);
}

// From an overlap of 0.5, one iteration takes off 0.2 and two take off 0.4; ten go on until only
// kAllowedPenetration is left. The expected rises need that allowance to lie between 0.005, which
// is left alone, and 0.01, which is not. The spinning ball turns by 30 / 60 = 0.5 radians in the
// step.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionCorrection,
    testing::Values(CorrectionCase{"ShallowIsLeftAlone", 0.005f, 10, 0.0f},
                    CorrectionCase{"DeepWithOneIteration", 0.5f, 1, 0.2f},
                    CorrectionCase{"DeepWithTwoIterations", 0.5f, 2, 0.4f},
                    CorrectionCase{"JustBeyondTheAllowance", 0.01f, 10, 0.01f - Corvath::kAllowedPenetration},
                    CorrectionCase{"SpinningBallAllTheSame", 0.05f, 10, 0.05f - Corvath::kAllowedPenetration,
                                   30.0f},
                    CorrectionCase{"DeepDownToTheAllowance", 0.5f, 10, 0.5f - Corvath::kAllowedPenetration}),
    [](const testing::TestParamInfo<CorrectionCase>& info) { return info.param.name; });

// The ball's centre lies level with the floor's top, an overlap of 0.5 that even one iteration of
// correction would reduce by 0.2.
TEST(PositionCorrection, CanBeSwitchedOff)
{
    Scene scene;
    scene.Simulation().SetPositionCorrection(false);
    CBody& ball = scene.Add(MakeCircle({0, 0, 0}, 0.5f));
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    scene.Simulation().Step(kStep);
    EXPECT_FLOAT_EQ(ball.GetPosition().y, 0.0f);
}

// The ball overlaps the floor by 0.05 but already leaves at speed 4. Stopping it would take a
// negative impulse, so the normal impulse stays at 0, though the contact is still reported.
TEST(ContactImpulse, NeverPullsASeparatingBody)
{
    Scene scene;
    CollisionLog log;
    CBody& ball = scene.Add(MakeCircle({0, 0.45f, 0}, 0.5f, {.velocity = {0, 4, 0}}));
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    ball.AddHandler(&log);
    scene.Simulation().Step(kStep);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].pair->m_Contacts[0]->m_Constraint.GetNormalImpulse(), 0.0f);
    EXPECT_FLOAT_EQ(ball.GetVelocity().y, 4.0f);
}

// Sunk 0.3 into the floor and moving down, a solid ball would be stopped and pushed out. This one
// flies on by a full step's travel on both axes, while both bodies still hear of the contact.
TEST(NonSolidContact, IsReportedButChangesNothing)
{
    Scene scene;
    CollisionLog log;
    CBody& ghost = scene.Add(MakeCircle({0, 0.2f, 0}, 0.5f, {.solid = false, .velocity = {1, -1, 0}}));
    CBody& floor = scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    ghost.AddHandler(&log);
    floor.AddHandler(&log);
    scene.Simulation().Step(kStep);
    EXPECT_EQ(log.Count(ghost, floor), 1);
    EXPECT_EQ(log.Count(floor, ghost), 1);
    EXPECT_FALSE(log.Records()[0].pair->m_Contacts[0]->m_Enforced);
    EXPECT_FLOAT_EQ(ghost.GetVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(ghost.GetVelocity().y, -1.0f);
    EXPECT_FLOAT_EQ(ghost.GetPosition().x, kStep);
    EXPECT_FLOAT_EQ(ghost.GetPosition().y, 0.2f - kStep);
}

TEST(CollisionEvents, ComeOncePerStepPerBodyHoweverManyShapesTouch)
{
    Scene scene;
    CollisionLog log;
    Corvath::SCircleShapeDesc circles[3];
    Corvath::SBodyDesc desc;
    desc.m_Position = {0, 0.495f, 0};
    for (int i = 0; i < 3; ++i)
    {
        circles[i].m_Radius = 0.5f;
        circles[i].m_Offset = {static_cast<float>(i - 1), 0, 0};
        // The description is given the circle's address, so the array has to stay alive until
        // CBody::Create has run.
        desc.m_Shapes.Append(&circles[i]);
    }
    CBody& row = scene.Add(PhysicsTest::BodyPtr(CBody::Create(desc)));
    CBody& floor = scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    // A body without handlers is solved and still reported to its partner.
    CBody& quiet = scene.Add(MakeCircle({4, 0.495f, 0}, 0.5f));
    row.AddHandler(&log);
    floor.AddHandler(&log);
    // Adding the same handler twice must not double its events: the floor's count for each partner
    // grows by one per step, not two.
    floor.AddHandler(&log);
    for (int step = 1; step <= 3; ++step)
    {
        scene.Simulation().Step(kStep);
        EXPECT_EQ(log.Count(row, floor), step);
        EXPECT_EQ(log.Count(floor, row), step);
        EXPECT_EQ(log.Count(floor, quiet), step);
        EXPECT_EQ(log.CountFor(quiet), 0);
    }
    // The row's three circles and the quiet one each pair with the floor, 3 + 1 = 4. Neighbours in
    // the row lie 1 apart and touch as well, but shapes of one body make no pair.
    EXPECT_EQ(scene.Simulation().GetContactMap().Count(), 4u);
    for (const CollisionLog::Record& record : log.Records())
    {
        const Corvath::ContactPair& pair = *record.pair;
        const CBody* const firstBody = pair.m_FirstShape->GetBody();
        const CBody* const secondBody = pair.m_SecondShape->GetBody();
        // Either shape of the pair may belong to the body that was told, so both orders are
        // accepted.
        EXPECT_TRUE((firstBody == record.body && secondBody == record.other) ||
                    (firstBody == record.other && secondBody == record.body));
    }
}

} // namespace

namespace
{

struct SharedBodyCase
{
    const char* name;
    // Boxes rest on the plank at two points each, circles at one.
    bool boxes;
};

void PrintTo(const SharedBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SharedBody : public testing::TestWithParam<SharedBodyCase>
{
};

// Adds up velocity times mass. The total is kept only if each body that takes part in the pushing
// is in the list.
Vector3 MomentumOf(const std::vector<CBody*>& bodies)
{
    Vector3 momentum{};
    for (const CBody* const body : bodies)
    {
        momentum += body->GetVelocity() * body->GetMass();
    }
    return momentum;
}

// Contacts push both bodies alike, so the bodies' momentum stays as it was however many contacts press on
// one of them within an island: none of their pushes is lost.
TEST_P(SharedBody, KeepsTheMomentumOfEveryContactThatPushesIt)
{
    constexpr int kLoads = 8;
    Scene scene;
    BodyOptions rising;
    rising.velocity = {0.0f, 2.0f, 0.0f};
    // A light plank, so that a push it missed would change its motion a lot.
    std::vector<CBody*> bodies{&scene.Add(MakeBox({0.0f, -0.125f, 0.0f}, 2.0f * kLoads, 0.25f, rising))};
    for (int i = 0; i < kLoads; ++i)
    {
        // For eight loads x runs from -7 to 7 in steps of 2, centred on the 16-wide plank. At
        // height 0.5 each load's bottom is at 0, level with the plank's top, so the rising plank
        // presses on all of them from the start.
        const Vector3 place{2.0f * static_cast<float>(i) - kLoads + 1.0f, 0.5f, 0.0f};
        bodies.push_back(&scene.Add(GetParam().boxes ? MakeBox(place, 1.0f, 1.0f) : MakeCircle(place, 0.5f)));
    }
    const Vector3 before = MomentumOf(bodies);

    scene.StepTimes(30);

    const Vector3 after = MomentumOf(bodies);
    // Nothing moves sideways at first, so before.x is 0 and gives no scale; both tolerances are
    // taken from the upward momentum.
    EXPECT_NEAR(after.x, before.x, 1e-4f * before.y);
    EXPECT_NEAR(after.y, before.y, 1e-4f * before.y);
    // Starts at 1 because bodies[0] is the plank. Momentum would also be kept if no contact pushed
    // at all, so each load must be seen to have gained speed.
    for (size_t i = 1; i < bodies.size(); ++i)
    {
        EXPECT_GT(bodies[i]->GetVelocity().y, 0.5f) << "load " << i << " was not pushed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedBody,
                         testing::Values(SharedBodyCase{"BoxesOnAPlank", true},
                                         SharedBodyCase{"CirclesOnAPlank", false}),
                         [](const testing::TestParamInfo<SharedBodyCase>& info) { return info.param.name; });

} // namespace
