/*
 * Checks the joints that link two bodies by stepping small scenes and comparing positions, speeds
 * and impulses with values worked out by hand. Bodies are added first, since a joint is built from
 * pointers to them; the scene then takes the joint, and stepping solves it. The hinge tests cover
 * staying closed, driving a motor, collisions between the joined bodies and the impulse kept for
 * the next step. In their own tests springs, leashes and beams get a single step without gravity,
 * so the speed afterwards shows what the joint alone did.
 */
#include "Physics/GravityBeamConstraint.h"
#include "Physics/HingeConstraint.h"
#include "Physics/Island.h"
#include "Physics/LeashConstraint.h"
#include "Physics/SpringConstraint.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <ostream>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::Vector3;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;
using PhysicsTest::Scene;

constexpr float kStep = 1.0f / 60.0f;

// With a mass of exactly 1 an impulse and the velocity change it causes are the same number, so
// the expected speeds can be read as impulses.
CBody& AddUnitMass(Scene& scene, const Vector3& position, const Vector3& velocity = {})
{
    CBody& body = scene.Add(MakeCircle(position, 0.5f, {.velocity = velocity}));
    body.SetMass(1.0f);
    return body;
}

// The bar is 2 long and centred on x = 2, so its left end lies at the anchor (1, 0). The anchor is
// worked out once through the post and once through the bar, and the distance between the two
// results is the joint's error.
TEST(HingeConstraint, HoldsABodyOnAStaticAnchor)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody& post = scene.Add(MakeCircle({0, 0, 0}, 0.25f, {.dynamic = false}));
    CBody& bar = scene.Add(MakeBox({2, 0, 0}, 2, 0.2f));
    const auto& hinge = scene.Add(std::make_unique<Corvath::CHingeConstraint>(&post, &bar, Vector3{1, 0, 0}));
    scene.StepTimes(120);
    Vector3 onPost;
    ASSERT_TRUE(hinge.GetWorldAnchor(onPost));
    const Vector3 onBar = bar.ToWorld(hinge.GetSecondAnchor());
    EXPECT_NEAR(onBar.x, onPost.x, 1e-3f);
    EXPECT_NEAR(onBar.y, onPost.y, 1e-3f);
    EXPECT_FLOAT_EQ(onPost.x, 1.0f);
    EXPECT_EQ(post.GetPosition().x, 0.0f);
    EXPECT_EQ(post.GetPosition().y, 0.0f);
    // The bar swung down about the anchor.
    EXPECT_LT(bar.GetPosition().y, -0.5f);
}

struct ChainCase
{
    const char* name;
    int links;
    int steps;
    float widestGap;
};

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class HingeChain : public testing::TestWithParam<ChainCase>
{
};

// Hinges between dynamic bodies: the velocity solve, warm-started from the last step, and the position
// correction, which also turns the links, keep a hanging chain joined at every step while it swings.
TEST_P(HingeChain, StaysJoinedWhileItSwings)
{
    const ChainCase& c = GetParam();
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody* previous = &scene.Add(MakeBox({0, 0, 0}, 0.2f, 0.2f, {.dynamic = false}));
    std::vector<const Corvath::CHingeConstraint*> hinges;
    for (int i = 0; i < c.links; ++i)
    {
        // Link i runs from x = i to i + 1 and is hinged at x = i, where it meets the link before
        // it; the first is hinged at the post's centre.
        CBody& link = scene.Add(MakeBox({static_cast<float>(i) + 0.5f, 0, 0}, 1.0f, 0.25f));
        hinges.push_back(&scene.Add(std::make_unique<Corvath::CHingeConstraint>(
            previous, &link, Vector3{static_cast<float>(i), 0, 0})));
        previous = &link;
    }
    // The widest gap over all steps and hinges is kept, so a joint that opens for one step and
    // closes again still fails the test.
    float widestGap = 0.0f;
    for (int step = 0; step < c.steps; ++step)
    {
        scene.StepTimes(1);
        for (const Corvath::CHingeConstraint* const hinge : hinges)
        {
            Vector3 onFirst;
            ASSERT_TRUE(hinge->GetWorldAnchor(onFirst));
            // The same anchor seen from the second body minus the anchor seen from the first; a
            // joint that holds perfectly gives a zero vector.
            const Vector3 gap = hinge->GetSecondBody()->ToWorld(hinge->GetSecondAnchor()) - onFirst;
            widestGap = std::max(widestGap, Corvath::Length(gap));
        }
    }
    EXPECT_LT(widestGap, c.widestGap);
    // The chain fell from level and hangs from the post, no longer than it is.
    EXPECT_LT(previous->GetPosition().y, -1.0f);
    // Stretched straight, the last link's centre is half a link short of the full length, 4.5 for
    // five links, so the limit of 5 leaves room for small gaps but not for a chain that has come
    // apart.
    EXPECT_LT(Corvath::Length(previous->GetPosition()), static_cast<float>(c.links));
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeChain,
                         testing::Values(ChainCase{"OfFiveLinks", 5, 300, 0.01f},
                                         ChainCase{"OfTwentyLinks", 20, 600, 0.05f}),
                         [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// A way to join two bodies, and whether that kind of joint lets them collide unless told
// otherwise.
struct JoinedCase
{
    const char* name;
    // Makes a joint between two overlapping boxes.
    std::unique_ptr<Corvath::IJoint> (*join)(CBody& first, CBody& second);
    bool collide;
};

void PrintTo(const JoinedCase& c, std::ostream* out)
{
    *out << c.name;
}

class JoinedBodies : public testing::TestWithParam<JoinedCase>
{
};

// A hinge pins its bodies where they overlap, so they must not push each other apart; joints that hold
// bodies at a distance leave them colliding like any two bodies.
TEST_P(JoinedBodies, CollideOnlyWhenTheirJointLetsThem)
{
    const JoinedCase& c = GetParam();
    Scene scene;
    // Moving, so that their island is searched for pairs every step.
    CBody& first = scene.Add(MakeBox({0, 0, 0}, 1, 1, {.velocity = {1, 0, 0}}));
    CBody& second = scene.Add(MakeBox({0.5f, 0, 0}, 1, 1, {.velocity = {1, 0, 0}}));
    std::unique_ptr<Corvath::IJoint> joint = c.join(first, second);
    // Read before the joint is handed over, since the move on the next line leaves this pointer
    // empty. From then on the joint is reached through the simulation's list.
    EXPECT_EQ(joint->GetBodiesCollide(), c.collide);
    scene.Add(std::move(joint));
    scene.StepTimes(1);
    EXPECT_EQ(scene.Simulation().GetContactMap().Count(), c.collide ? 1u : 0u);
    EXPECT_EQ(first.GetContacts().IsEmpty(), !c.collide);

    // The choice is the joint's: a hinge told to let its bodies collide pairs them too.
    if (!c.collide)
    {
        // The hinge has kept the boxes overlapping, so one more step with the flag set is enough
        // to find the pair.
        scene.Simulation().GetJoints()[0]->SetBodiesCollide(true);
        scene.StepTimes(1);
        EXPECT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinedBodies,
    testing::Values(
        JoinedCase{"ByAHinge",
                   [](CBody& a, CBody& b) -> std::unique_ptr<Corvath::IJoint> {
                       // The return type is spelled out in these lambdas because a deduced one
                       // would be a pointer to the concrete joint, and the lambda would no longer
                       // convert to the function pointer in the case.
                       return std::make_unique<Corvath::CHingeConstraint>(&a, &b, Vector3{0.25f, 0, 0});
                   },
                   false},
        JoinedCase{"ByASpring",
                   [](CBody& a, CBody& b) -> std::unique_ptr<Corvath::IJoint> {
                       return std::make_unique<Corvath::CSpringConstraint>(&a, &b, a.GetPosition(),
                                                                           b.GetPosition());
                   },
                   true},
        JoinedCase{"ByALeash",
                   [](CBody& a, CBody& b) -> std::unique_ptr<Corvath::IJoint> {
                       // With 5 allowed and the anchors 0.5 apart the leash is slack, so it does
                       // not affect whether the boxes meet.
                       return std::make_unique<Corvath::CLeashConstraint>(&a, &b, a.GetPosition(),
                                                                          b.GetPosition(), 5.0f);
                   },
                   true},
        JoinedCase{"ByAGravityBeam",
                   [](CBody& a, CBody& b) -> std::unique_ptr<Corvath::IJoint>
                   {
                       // The last two arguments, the maximum impulse and the gain, are zero, so
                       // the beam exists without pulling.
                       return std::make_unique<Corvath::CGravityBeamConstraint>(
                           &a, &b, a.GetPosition(), b.GetPosition(), 5.0f, 0.0f, 0.0f);
                   },
                   true}),
    [](const testing::TestParamInfo<JoinedCase>& info) { return info.param.name; });

TEST(HingeConstraint, MotorDrivesTheRelativeSpinWithinItsTorque)
{
    Scene scene;
    // A heavy post that the wheel passes through: the motor's reaction turns even a static body.
    CBody& post = scene.Add(MakeCircle({0, 0, 0}, 10.0f, {.dynamic = false}));
    // Category 0 and mask 0 match nothing, so the overlapping post and wheel make no contacts that
    // would disturb the spin.
    post.SetCollisionCategory(0);
    post.SetCollisionMask(0);
    CBody& wheel = scene.Add(MakeCircle({0, 0, 0}, 1.0f));
    auto& hinge = scene.Add(std::make_unique<Corvath::CHingeConstraint>(&post, &wheel, Vector3{0, 0, 0}));
    // The target is a relative spin of 5 with a torque limit of 60. One step of 1/60 can therefore
    // give an angular impulse of at most 60 / 60 = 1, which the wheel's inverse inertia turns into
    // spin.
    hinge.SetMotor(true, 5.0f, 1.0f, 60.0f);
    scene.Simulation().Step(kStep);
    // The first step is capped at the torque limit times the step.
    EXPECT_NEAR(wheel.GetAngularVelocity().z, 60.0f * kStep * wheel.GetInverseInertia(), 1e-5f);
    EXPECT_LT(post.GetAngularVelocity().z, 0.0f);
    scene.StepTimes(300);
    // The motor drives the difference between the two spins. The post turns the other way, so the
    // wheel's own spin settles below 5.
    EXPECT_NEAR(wheel.GetAngularVelocity().z - post.GetAngularVelocity().z, 5.0f, 1e-3f);
}

struct HingePathCase
{
    const char* name;
    int links;
    int steps;
};

void PrintTo(const HingePathCase& c, std::ostream* out)
{
    *out << c.name;
}

class HingeSolvedEitherWay : public testing::TestWithParam<HingePathCase>
{
};

// A chain of bars hanging from a post, each bar's motion and its hinge's impulse after the steps. With
// the motor on at no torque, the hinges take their own path over the bodies instead of the solver's rows.
std::vector<float> SwingChain(const HingePathCase& c, bool idleMotor)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody* previous = &scene.Add(MakeCircle({0, 0, 0}, 0.1f, {.dynamic = false}));
    std::vector<CBody*> links;
    std::vector<Corvath::CHingeConstraint*> hinges;
    for (int i = 0; i < c.links; ++i)
    {
        // Link 0 is centred on (0.5, 0) and link 1 on (1.5, 0.5), with hinges at (0, 0) and (1,
        // 0.5). The second hinge is thus 0.5 above the end of link 0, which gives its anchor an
        // arm in both directions.
        CBody& link =
            scene.Add(MakeBox({static_cast<float>(i) + 0.5f, 0.5f * static_cast<float>(i), 0}, 1.0f, 0.25f));
        hinges.push_back(&scene.Add(std::make_unique<Corvath::CHingeConstraint>(
            previous, &link, Vector3{static_cast<float>(i), 0.5f * static_cast<float>(i), 0})));
        // The zero torque limit means that an enabled motor adds no drive, so the flag changes the
        // path taken and not the expected motion.
        hinges.back()->SetMotor(idleMotor, 0.0f, 0.0f, 0.0f);
        links.push_back(&link);
        previous = &link;
    }
    scene.StepTimes(c.steps);
    std::vector<float> state;
    for (size_t i = 0; i < links.size(); ++i)
    {
        const Vector3& position = links[i]->GetPosition();
        const Vector3& velocity = links[i]->GetVelocity();
        const Vector3& impulse = hinges[i]->GetAccumulatedImpulse();
        // Eight values a link, in an order the failure message relies on: index 11 is value 3 of
        // link 1, the horizontal velocity of the second link.
        state.insert(state.end(), {position.x, position.y, links[i]->GetAngle(), velocity.x, velocity.y,
                                   links[i]->GetAngularVelocity().z, impulse.x, impulse.y});
    }
    return state;
}

// The solver's hinge rows and the hinge's own calls are the same joint: a swinging chain moves alike
// either way, and the impulse each hinge keeps for the next step is the same.
TEST_P(HingeSolvedEitherWay, SwingsTheSame)
{
    // Each call builds a scene of its own, so both runs start alike and differ in the motor flag
    // alone.
    const std::vector<float> rows = SwingChain(GetParam(), false);
    const std::vector<float> ownCalls = SwingChain(GetParam(), true);
    ASSERT_EQ(rows.size(), ownCalls.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_NEAR(rows[i], ownCalls[i], 2e-3f) << "value " << i % 8 << " of link " << i / 8;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeSolvedEitherWay,
                         testing::Values(HingePathCase{"OneBarAfterOneStep", 1, 1},
                                         HingePathCase{"OneBarSwinging", 1, 40},
                                         HingePathCase{"ThreeBarsSwinging", 3, 40}),
                         [](const testing::TestParamInfo<HingePathCase>& info) { return info.param.name; });

TEST(HingeConstraint, KeepsTheImpulseThatHoldsAHangingBody)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody& post = scene.Add(MakeCircle({0, 0, 0}, 0.1f, {.dynamic = false}));
    // Starts straight below the anchor, where gravity has no arm to swing it. The circles have
    // radii 0.25 and 0.1 and are 1 apart, so the hinge alone carries the weight.
    CBody& weight = scene.Add(MakeCircle({0, -1, 0}, 0.25f));
    weight.SetMass(2.0f);
    const auto& hinge =
        scene.Add(std::make_unique<Corvath::CHingeConstraint>(&post, &weight, Vector3{0, 0, 0}));
    scene.StepTimes(60);
    // The weight, the hinge's second body, hangs still below the post; each step the hinge gives it m g dt
    // upward.
    EXPECT_NEAR(weight.GetPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(weight.GetPosition().y, -1.0f, 1e-3f);
    // The mass of 2 under gravity of 10 needs 2 x 10 / 60 = 0.333 each step. The value is positive
    // because the kept impulse is the one the second body receives.
    EXPECT_NEAR(hinge.GetAccumulatedImpulse().y, 2.0f * 10.0f * kStep, 1e-3f);
    EXPECT_NEAR(hinge.GetAccumulatedImpulse().x, 0.0f, 1e-4f);
}

TEST(HingeConstraint, SetsAndAnswersItsWorldAnchorInTurnedBodies)
{
    Scene scene;
    CBody& first = scene.Add(MakeBox({1, 1, 0}, 1, 1));
    CBody& second = scene.Add(MakeBox({4, 1, 0}, 1, 1));
    first.SetAngle(std::numbers::pi_v<float> / 2, false);
    // Built on the origin, so SetWorldAnchor has to replace both stored anchors. The point (2, 3)
    // lies (1, 2) from the first body, and undoing that body's quarter turn gives (2, -1). The
    // second body stands unturned at (4, 1) and stores (-2, 2).
    Corvath::CHingeConstraint hinge(&first, &second, {0, 0, 0});
    hinge.SetWorldAnchor({2, 3, 0});
    EXPECT_NEAR(hinge.GetFirstAnchor().x, 2.0f, 1e-6f);
    EXPECT_NEAR(hinge.GetFirstAnchor().y, -1.0f, 1e-6f);
    EXPECT_NEAR(hinge.GetSecondAnchor().x, -2.0f, 1e-6f);
    Vector3 point;
    ASSERT_TRUE(hinge.GetWorldAnchor(point));
    EXPECT_NEAR(point.x, 2.0f, 1e-6f);
    EXPECT_NEAR(point.y, 3.0f, 1e-6f);
    // The world anchor is worked out from the first body, so without one there is no point to
    // answer and the call returns false.
    hinge.SetFirstBody(nullptr);
    EXPECT_FALSE(hinge.GetWorldAnchor(point));
}

TEST(Joints, WhoseBodyIsDeletedStayListedButAreNotSolved)
{
    Scene scene;
    CBody& post = scene.Add(MakeCircle({0, 0, 0}, 0.25f, {.dynamic = false}));
    PhysicsTest::BodyPtr ball = MakeCircle({3, 0, 0}, 0.5f);
    // Added to the simulation directly, so that the test and not the scene owns the ball and can
    // destroy it while the hinge still exists.
    scene.Simulation().AddBody(ball.get());
    auto& hinge = scene.Add(std::make_unique<Corvath::CHingeConstraint>(&post, ball.get(), Vector3{1, 0, 0}));
    scene.Simulation().Step(kStep);
    // The body leaves the simulation before it is destroyed, so that no later step works on freed
    // memory. The hinge's pointer must be null by then, and the steps that follow have to pass
    // over a joint with one body.
    scene.Simulation().RemoveBody(ball.get());
    ball.reset();
    EXPECT_EQ(hinge.GetSecondBody(), nullptr);
    scene.StepTimes(2);
    EXPECT_EQ(scene.Simulation().GetJoints().Count(), 1u);
}

struct SpringCase
{
    const char* name;
    float stretch;
    uint32_t iterations;
    float velocityChange;
};

void PrintTo(const SpringCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpringConstraint : public testing::TestWithParam<SpringCase>
{
};

// The impulse is stiffness times stretch, 3 x 2 = 6 pulling together or 3 x -1 = -3 pushing apart,
// and the step length is not a factor. Ten iterations give the same 6 as one, because the pull is
// applied once a step and not once an iteration.
TEST_P(SpringConstraint, PullsOncePerStepByStiffnessTimesStretch)
{
    const SpringCase& c = GetParam();
    Scene scene;
    scene.Simulation().SetIterations(c.iterations);
    const float restLength = 5.0f;
    const Vector3 left = {-10, 0, 0};
    // For a stretch of 2 this is -10 + 5 + 2 = -3, which puts the bodies 7 apart against a rest
    // length of 5.
    const Vector3 right = {-10 + restLength + c.stretch, 0, 0};
    CBody& first = AddUnitMass(scene, left);
    CBody& second = AddUnitMass(scene, right);
    auto& spring = scene.Add(std::make_unique<Corvath::CSpringConstraint>(&first, &second, left, right));
    spring.SetRestLength(restLength);
    spring.SetStiffness(3.0f);
    scene.Simulation().Step(kStep);
    EXPECT_NEAR(first.GetVelocity().x, c.velocityChange, 1e-5f);
    EXPECT_NEAR(second.GetVelocity().x, -c.velocityChange, 1e-5f);
    // Both anchors are at the bodies' centres, so the pull has no arm and must not cause any spin.
    EXPECT_NEAR(first.GetAngularVelocity().z, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpringConstraint,
                         testing::Values(SpringCase{"StretchedOneIteration", 2.0f, 1, 6.0f},
                                         SpringCase{"StretchedTenIterations", 2.0f, 10, 6.0f},
                                         SpringCase{"Compressed", -1.0f, 10, -3.0f},
                                         SpringCase{"AtRest", 0.0f, 10, 0.0f}),
                         [](const testing::TestParamInfo<SpringCase>& info) { return info.param.name; });

// Both anchors are the world origin, so the distance between them is zero and gives no direction
// to pull in. The exact comparison with 0 also fails on a NaN, which normalising a zero vector
// could produce.
TEST(SpringConstraintAnchors, OnOneSpotPullNowhere)
{
    Scene scene;
    CBody& first = AddUnitMass(scene, {-10, 0, 0});
    CBody& second = AddUnitMass(scene, {10, 0, 0});
    scene.Add(
        std::make_unique<Corvath::CSpringConstraint>(&first, &second, Vector3{0, 0, 0}, Vector3{0, 0, 0}));
    scene.Simulation().Step(kStep);
    EXPECT_EQ(first.GetVelocity().x, 0.0f);
    EXPECT_EQ(second.GetVelocity().x, 0.0f);
}

// Speeds are along x, where a positive separating speed carries the second body away from the
// first.
struct LeashCase
{
    const char* name;
    float separatingSpeed;
    float firstSpeedAfter;
    float secondSpeedAfter;
};

void PrintTo(const LeashCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeashConstraint : public testing::TestWithParam<LeashCase>
{
};

// A leash of 5 between bodies 4 apart, with dt 0.1: it bites only when the step would carry them past 5.
TEST_P(LeashConstraint, RemovesTheSeparatingSpeedOnlyOnceTaut)
{
    const LeashCase& c = GetParam();
    Scene scene;
    const Vector3 left = {-2, 0, 0};
    const Vector3 right = {2, 0, 0};
    CBody& first = AddUnitMass(scene, left);
    CBody& second = AddUnitMass(scene, right, {c.separatingSpeed, 0, 0});
    scene.Add(std::make_unique<Corvath::CLeashConstraint>(&first, &second, left, right, 5.0f));
    scene.Simulation().Step(0.1f);
    EXPECT_NEAR(first.GetVelocity().x, c.firstSpeedAfter, 1e-5f);
    EXPECT_NEAR(second.GetVelocity().x, c.secondSpeedAfter, 1e-5f);
}

// In a step of 0.1 a speed of 10 brings the distance to 4 + 1 = 5, exactly the length, and nothing
// changes. A speed of 11 would reach 5.1, so the whole separating speed is removed and not just
// the excess; equal masses share it as 11 / 2 = 5.5 each. At -30 the distance shrinks and the
// leash stays out of it.
INSTANTIATE_TEST_SUITE_P(Cases, LeashConstraint,
                         testing::Values(LeashCase{"ReachingTheLength", 10.0f, 0.0f, 10.0f},
                                         LeashCase{"PastTheLength", 11.0f, 5.5f, 5.5f},
                                         LeashCase{"Approaching", -30.0f, 0.0f, -30.0f}),
                         [](const testing::TestParamInfo<LeashCase>& info) { return info.param.name; });

struct BeamCase
{
    const char* name;
    float maximumImpulse;
    float distance;
    float speedAfter;
};

void PrintTo(const BeamCase& c, std::ostream* out)
{
    *out << c.name;
}

class GravityBeam : public testing::TestWithParam<BeamCase>
{
};

// Gain 2 on a held body of mass 10: the wanted impulse is 10 x 2 x distance, capped by the maximum and by
// a speed of 4000.
TEST_P(GravityBeam, DragsTheHeldBodyWithACappedImpulse)
{
    const BeamCase& c = GetParam();
    Scene scene;
    CBody& ship = scene.Add(MakeCircle({0, 0, 0}, 0.5f, {.dynamic = false}));
    CBody& held = scene.Add(MakeCircle({c.distance, 0, 0}, 0.5f));
    held.SetMass(10.0f);
    // Both anchors are body centres on the x axis, so the pull runs along x and the vertical speed
    // has to stay zero.
    const Vector3 tip = ship.GetPosition();
    const Vector3 grab = held.GetPosition();
    const auto& beam = scene.Add(std::make_unique<Corvath::CGravityBeamConstraint>(
        &ship, &held, tip, grab, c.distance, c.maximumImpulse, 2.0f));
    scene.Simulation().Step(kStep);
    // The tolerance grows with the expected speed, since a float near 4000 cannot be held to the
    // same absolute error as one near 0.1.
    EXPECT_NEAR(held.GetVelocity().x, -c.speedAfter, c.speedAfter * 1e-6f);
    EXPECT_NEAR(held.GetVelocity().y, 0.0f, 1e-6f);
    EXPECT_EQ(ship.GetVelocity().x, 0.0f);
    // After the step the beam still answers the point where it took hold, at x = distance.
    EXPECT_FLOAT_EQ(beam.GetSecondWorldAnchor().x, c.distance);
}

// The wanted impulse at distance 3 is 10 x 2 x 3 = 60. A maximum of 1 cuts it to 1 / 10 = 0.1 of
// speed, while a maximum of 100 lets it through as 60 / 10 = 6. At distance 3000 it is 60000,
// below the maximum of 1e7, but the speed of 6000 is held to 4000.
INSTANTIATE_TEST_SUITE_P(Cases, GravityBeam,
                         testing::Values(BeamCase{"CappedByTheMaximum", 1.0f, 3.0f, 0.1f},
                                         BeamCase{"WantedImpulseBelowTheMaximum", 100.0f, 3.0f, 6.0f},
                                         BeamCase{"CappedAtTheTopSpeed", 1e7f, 3000.0f, 4000.0f}),
                         [](const testing::TestParamInfo<BeamCase>& info) { return info.param.name; });

} // namespace
