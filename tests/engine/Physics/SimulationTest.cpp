/*
 * Drives a physics simulation through whole steps and checks its bookkeeping: which islands bodies
 * fall into and when those sleep, which shape pairs the contact map keeps or drops, and what
 * remains after bodies, joints and forces are taken out. Each test fills its own Scene, steps it
 * and reads the outcome back from the bodies and the simulation. Nothing falls unless a test
 * registers a Gravity, so a body without velocity stays put. Tests that delete a body midway own
 * it through a BodyPtr and must call RemoveBody before the body goes.
 */
#include "CollisionLog.h"
#include "Physics/Collision/ContactMap.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/HingeConstraint.h"
#include "Physics/Island.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{

using Corvath::CBody;
using Corvath::IShape;
using Corvath::Island;
using Corvath::Vector3;
using PhysicsTest::CollisionLog;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;
using PhysicsTest::Scene;

// StepTimes called without a length has to use this same step, since expected positions such as 10
// + 2 * kStep after StepTimes(2) are worked out from it.
constexpr float kStep = 1.0f / 60.0f;

// The circles stand 20 apart and never meet, so each has an island to itself. A resting body still
// gets an island; it is only marked asleep.
TEST(SimulationIslands, ARestingBodyKeepsItsIslandAsleepAndAMovingOneDoesNot)
{
    Scene scene;
    CBody& resting = scene.Add(MakeCircle({-10, 0, 0}, 0.5f));
    CBody& moving = scene.Add(MakeCircle({10, 0, 0}, 0.5f, {.velocity = {1, 0, 0}}));
    scene.StepTimes(2);
    ASSERT_EQ(resting.GetIslands().Count(), 1u);
    ASSERT_EQ(moving.GetIslands().Count(), 1u);
    EXPECT_TRUE(resting.GetIslands()[0]->m_Asleep);
    EXPECT_FALSE(moving.GetIslands()[0]->m_Asleep);
    EXPECT_EQ(resting.GetIslands()[0]->m_Bodies.Count(), 1u);
    EXPECT_FLOAT_EQ(moving.GetPosition().x, 10.0f + 2 * kStep);
}

TEST(SimulationIslands, ASleepingIslandKeepsItsPairsWithoutANewNarrowPhase)
{
    Scene scene;
    // The box's bottom lies at 0.495 - 0.5 = -0.005 and the floor's top at 0: an overlap too
    // shallow to be corrected, so the box has a contact and still rests.
    CBody& box = scene.Add(MakeBox({0, 0.495f, 0}, 1, 1));
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    scene.Simulation().Step(kStep);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    Corvath::ContactPair& pair = *scene.Simulation().GetContactMap().Pairs()[0];
    ASSERT_FALSE(pair.m_Contacts.IsEmpty());
    // A narrow phase run again would write the real depth over this mark.
    pair.m_Contacts[0]->m_Depth = 42.0f;
    scene.StepTimes(3);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    EXPECT_EQ(scene.Simulation().GetContactMap().Pairs()[0]->m_Contacts[0]->m_Depth, 42.0f);
    EXPECT_TRUE(box.GetIslands()[0]->m_Asleep);

    // Moving the box wakes it: its island goes and the pair is found anew.
    box.SetVelocity({0.5f, 0, 0});
    // Two steps at speed 0.5 slide the box by only 1/60, so it is still over the floor and exactly
    // one pair must come back.
    scene.StepTimes(2);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    EXPECT_NE(scene.Simulation().GetContactMap().Pairs()[0]->m_Contacts[0]->m_Depth, 42.0f);
}

// Both circles overlap the same floor by 0.005. If a static body linked what touches it, all three
// would share one island; instead the floor is listed in both, hence its count of 2.
TEST(SimulationIslands, StaticBodiesJoinIslandsButDoNotConnectThem)
{
    Scene scene;
    CBody& floor = scene.Add(MakeBox({0, -1, 0}, 20, 2, {.dynamic = false}));
    CBody& left = scene.Add(MakeCircle({-5, 0.495f, 0}, 0.5f));
    CBody& right = scene.Add(MakeCircle({5, 0.495f, 0}, 0.5f));
    scene.Simulation().Step(kStep);
    ASSERT_EQ(scene.Simulation().GetIslands().Count(), 2u);
    EXPECT_NE(left.GetIslands()[0], right.GetIslands()[0]);
    EXPECT_EQ(floor.GetIslands().Count(), 2u);
}

TEST(SimulationIslands, JointsConnectTheirBodies)
{
    Scene scene;
    CBody& first = scene.Add(MakeCircle({-5, 0, 0}, 0.5f, {.velocity = {1, 0, 0}}));
    CBody& second = scene.Add(MakeCircle({5, 0, 0}, 0.5f));
    // Ten units apart, the circles have no contact, so the joint alone must bring the moving and
    // the resting one into one island.
    scene.Add(std::make_unique<Corvath::CHingeConstraint>(&first, &second, Vector3{0, 0, 0}));
    scene.Simulation().Step(kStep);
    ASSERT_EQ(scene.Simulation().GetIslands().Count(), 1u);
    EXPECT_EQ(scene.Simulation().GetIslands()[0]->m_Joints.Count(), 1u);
}

// The boxes overlap by 1.5 along x, so a search would find them at once; the empty map shows that
// two static bodies are not paired.
TEST(SimulationStaticPairs, AreNeverSearched)
{
    Scene scene;
    scene.Add(MakeBox({0, 0, 0}, 2, 2, {.dynamic = false}));
    scene.Add(MakeBox({0.5f, 0, 0}, 2, 2, {.dynamic = false}));
    scene.StepTimes(2);
    EXPECT_EQ(scene.Simulation().GetContactMap().Count(), 0u);
    EXPECT_TRUE(scene.Simulation().GetIslands().IsEmpty());
}

TEST(SimulationBroadPhase, FollowsBodiesIntoAndOutOfTheSpace)
{
    Scene scene;
    // At speed 60 the ball covers one unit per step: from 49 to 52 in three steps, then back
    // again. The test relies on the scene's space ending short of 51.5, the ball's left edge at
    // 52.
    CBody& ball = scene.Add(MakeCircle({49, 0, 0}, 0.5f, {.velocity = {60, 0, 0}}));
    IShape& shape = *ball.GetShapes()[0];
    ASSERT_EQ(shape.GetSpaces().Count(), 1u);
    scene.StepTimes(3);
    EXPECT_TRUE(shape.GetSpaces().IsEmpty());
    ball.SetVelocity({-60, 0, 0});
    scene.StepTimes(3);
    EXPECT_EQ(shape.GetSpaces().Count(), 1u);
}

TEST(SimulationRemoval, TakesTheBodyOutOfListsSpacesAndContacts)
{
    Scene scene;
    CollisionLog log;
    CBody& floor = scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    PhysicsTest::BodyPtr ball = MakeCircle({0, 0.495f, 0}, 0.5f);
    scene.Simulation().AddBody(ball.get());
    floor.AddHandler(&log);
    scene.Simulation().Step(kStep);
    ASSERT_EQ(log.Count(floor, *ball), 1);

    scene.Simulation().RemoveBody(ball.get());
    EXPECT_FALSE(ball->IsInSimulation());
    EXPECT_TRUE(ball->GetContacts().IsEmpty());
    EXPECT_TRUE(ball->GetIslands().IsEmpty());
    EXPECT_TRUE(ball->GetShapes()[0]->GetSpaces().IsEmpty());
    EXPECT_TRUE(scene.Simulation().GetDynamicBodies().IsEmpty());
    // Once the ball is deleted, a pointer to it left in the simulation would be followed by the
    // next steps. The log must still hold just the record of the first step.
    ball.reset();
    scene.StepTimes(2);
    EXPECT_EQ(log.Records().size(), 1u);
    EXPECT_TRUE(floor.GetContacts().IsEmpty());
}

// Whether any pair of the map still names one of the body's shapes (by address only: the body may be gone).
bool AnyPairNames(const Corvath::ContactMap& map, const CBody& body)
{
    // Compares addresses and reads nothing through a pair's shape pointers. The body's own shape
    // list is read, so this has to be called before the body is deleted. Its shape may stand on
    // either side of a pair.
    for (const Corvath::ContactPair* const pair : map.Pairs())
    {
        for (const IShape* const shape : body.GetShapes())
        {
            if (pair->m_FirstShape == shape || pair->m_SecondShape == shape)
            {
                return true;
            }
        }
    }
    return false;
}

// A pair is kept while the shapes' reaches meet, with or without a contact; a body that leaves takes its
// shapes out of every pair, so that no step after it looks at them once the body is deleted.
TEST(SimulationRemoval, NoPairNamesARemovedBodysShapesWhetherOrNotItTouched)
{
    // With the floor's top at 0, a ball of radius 0.5 at height 0.495 reaches 0.005 into it, while
    // one at 0.52 hovers 0.02 above. The second has a pair without a contact, which a removal that
    // went by contacts alone would leave behind.
    const struct
    {
        const char* m_Name;
        float m_Height;
        bool m_Touching;
    } cases[] = {
        {"resting on the floor", 0.495f, true},
        {"just above the floor, the reaches meeting", 0.52f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Scene scene;
        scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
        PhysicsTest::BodyPtr ball = MakeCircle({0, c.m_Height, 0}, 0.5f);
        scene.Simulation().AddBody(ball.get());
        scene.Simulation().Step(kStep);
        ASSERT_TRUE(AnyPairNames(scene.Simulation().GetContactMap(), *ball)) << "the pair is there";
        ASSERT_EQ(ball->GetContacts().IsEmpty(), !c.m_Touching);

        scene.Simulation().RemoveBody(ball.get());
        EXPECT_FALSE(AnyPairNames(scene.Simulation().GetContactMap(), *ball));
        ball.reset();
        scene.StepTimes(2);
    }
}

// The floor heard of the ball, the ball of nothing (it has no handlers); the ball is gone before the floor
// leaves. Sanitizer builds see any look at the deleted ball.
TEST(SimulationRemoval, ABodyThatHeardOfARemovedOneLeavesWithoutTouchingIt)
{
    Scene scene;
    CollisionLog log;
    PhysicsTest::BodyPtr floor = MakeBox({0, -1, 0}, 10, 2, {.dynamic = false});
    PhysicsTest::BodyPtr ball = MakeCircle({0, 0.495f, 0}, 0.5f);
    scene.Simulation().AddBody(floor.get());
    scene.Simulation().AddBody(ball.get());
    floor->AddHandler(&log);
    scene.Simulation().Step(kStep);
    ASSERT_EQ(log.Count(*floor, *ball), 1);

    // No step runs between the two removals, so anything the floor still held about the deleted
    // ball would be met by the floor's own removal.
    scene.Simulation().RemoveBody(ball.get());
    ball.reset();
    scene.Simulation().RemoveBody(floor.get());
    EXPECT_FALSE(floor->IsInSimulation());

    scene.Simulation().AddBody(floor.get());
    CBody& next = scene.Add(MakeCircle({0, 0.495f, 0}, 0.5f));
    log.Clear(); // the new ball may lie where the old one did
    scene.Simulation().Step(kStep);
    EXPECT_EQ(log.Count(*floor, next), 1);
    // Locals are destroyed in reverse order, so the floor goes before the scene and has to leave
    // the simulation first.
    scene.Simulation().RemoveBody(floor.get());
}

struct PartingCase
{
    const char* name;
    bool otherDynamic;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const PartingCase& c)
{
    return out << c.name;
}

class SimulationPairs : public testing::TestWithParam<PartingCase>
{
};

// A pair lives on from step to step while the bounds meet, and goes once they have parted.
TEST_P(SimulationPairs, AreLetGoOnceTheBoundsPart)
{
    Scene scene;
    CBody& other = scene.Add(MakeCircle({0, 0, 0}, 0.5f, {.dynamic = GetParam().otherDynamic}));
    // Centres 0.99 apart with radii adding up to 1 overlap by 0.01. One step at speed 3 moves this
    // circle 0.05, and the pair is still there; thirty more take it about 1.5 further, well clear
    // of the other's bounds.
    scene.Add(MakeCircle({0.99f, 0, 0}, 0.5f, {.velocity = {3, 0, 0}}));
    scene.StepTimes(1);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    const Corvath::ContactPair* const pair = scene.Simulation().GetContactMap().Pairs()[0];
    EXPECT_EQ(pair->m_Contacts.Count(), 1u);
    scene.StepTimes(30);
    EXPECT_EQ(scene.Simulation().GetContactMap().Count(), 0u);
    EXPECT_TRUE(other.GetContacts().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulationPairs,
                         testing::Values(PartingCase{"FromAStaticBody", false},
                                         PartingCase{"FromADynamicBody", true}),
                         [](const testing::TestParamInfo<PartingCase>& info) { return info.param.name; });

// The two bodies' bounds met for steps before they touched: the pair they had all along gains a contact,
// and the resting island of the one touched joins the moving body's.
TEST(SimulationIslands, ATouchByAKnownPairWakesTheRestingIsland)
{
    Scene scene;
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    CBody& box = scene.Add(MakeBox({0, 0.495f, 0}, 1, 1));
    // The ball's centre is 0.57 from the box's corner at (0.5, 0.995), a gap of 0.07, yet its
    // bounds reach left to 0.4 and down to 0.9 and so overlap the box's. It nears by 0.005 per
    // axis and step and touches at about the tenth: no contact after 4 steps, one after 24.
    CBody& ball = scene.Add(MakeCircle({0.9f, 1.4f, 0}, 0.5f, {.velocity = {-0.3f, -0.3f, 0}}));
    scene.StepTimes(4);
    ASSERT_EQ(box.GetIslands().Count(), 1u);
    ASSERT_TRUE(box.GetIslands()[0]->m_Asleep);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 2u);
    ASSERT_TRUE(ball.GetContacts().IsEmpty());

    scene.StepTimes(20);
    ASSERT_FALSE(ball.GetContacts().IsEmpty());
    ASSERT_EQ(ball.GetIslands().Count(), 1u);
    ASSERT_EQ(box.GetIslands().Count(), 1u);
    EXPECT_EQ(ball.GetIslands()[0], box.GetIslands()[0]);
}

TEST(SimulationRemoval, ABodyAddedAgainFindsItsPairsAfresh)
{
    Scene scene;
    CBody& floor = scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    CBody& ball = scene.Add(MakeCircle({0, 0.495f, 0}, 0.5f, {.velocity = {1, 0, 0}}));
    scene.StepTimes(2);
    // No step gets the chance to tidy up between these calls, so they alone must let go of the old
    // pair and contact; a leftover would spoil the counts below.
    scene.Simulation().RemoveBody(&ball);
    scene.Simulation().AddBody(&ball);
    scene.StepTimes(2);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), 1u);
    const Corvath::ContactPair& pair = *scene.Simulation().GetContactMap().Pairs()[0];
    ASSERT_EQ(pair.m_Contacts.Count(), 1u);
    // Either body may be named first in a contact, so the check takes the one that is not the
    // ball.
    EXPECT_EQ(pair.m_Contacts[0]->m_FirstBody == &ball ? pair.m_Contacts[0]->m_SecondBody
                                                       : pair.m_Contacts[0]->m_FirstBody,
              &floor);
    EXPECT_EQ(ball.GetContacts().Count(), 1u);
}

TEST(SimulationClear, LeavesAStepNothingToChange)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Add(MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    CBody& ball = scene.Add(MakeCircle({0, 0.495f, 0}, 0.5f, {.velocity = {1, 0, 0}}));
    CBody& faller = scene.Add(MakeCircle({3, 5, 0}, 0.5f));
    scene.StepTimes(5);
    scene.Simulation().Clear();
    // Copied after Clear and compared exactly: the ball was sliding and the other falling, so any
    // step that still moved them would show.
    const Vector3 ballAt = ball.GetPosition();
    const Vector3 fallerAt = faller.GetPosition();
    const Vector3 fallerVelocity = faller.GetVelocity();
    scene.StepTimes(3);
    EXPECT_EQ(ball.GetPosition().x, ballAt.x);
    EXPECT_EQ(faller.GetPosition().y, fallerAt.y);
    EXPECT_EQ(faller.GetVelocity().y, fallerVelocity.y);
    EXPECT_TRUE(ball.GetContacts().IsEmpty());
    EXPECT_TRUE(scene.Simulation().GetIslands().IsEmpty());
}

// Two circles drifting side by side, overlapping within the allowance, so that neither pushes the other
// nor leaves its reach for many steps: neither searches for pairs again unless asked to.
struct QuietPairCase
{
    const char* name;
    // Runs before the first step, so that the first search for pairs already follows its rule; the
    // change below comes between steps.
    std::function<void(Scene&, CBody&, CBody&)> before;
    size_t pairsBefore;
    std::function<void(Scene&, CBody&, CBody&)> change;
    size_t pairsAfter;
};

std::ostream& operator<<(std::ostream& out, const QuietPairCase& c)
{
    return out << c.name;
}

class QuietShapes : public testing::TestWithParam<QuietPairCase>
{
};

// Category and mask get the same bits: 0 matches nobody, while 1 must match the default filter of
// the other circle.
void SetFilter(CBody& body, uint32_t bits)
{
    body.SetCollisionCategory(bits);
    body.SetCollisionMask(bits);
}

// Fills the slot of a case that needs no preparation; an empty std::function would throw when
// called.
void Nothing(Scene&, CBody&, CBody&)
{
}

// Counts the pairs after two steps, applies the change, and counts again after two more. Both
// circles drift at the same velocity, so the overlap of 0.005 stays as it is and only the change
// can alter the count.
TEST_P(QuietShapes, PairAndPartAsTheirRulesChange)
{
    const QuietPairCase& c = GetParam();
    Scene scene;
    CBody& first = scene.Add(MakeCircle({0, 0, 0}, 0.5f, {.velocity = {0.1f, 0, 0}}));
    CBody& second = scene.Add(MakeCircle({0.995f, 0, 0}, 0.5f, {.velocity = {0.1f, 0, 0}}));
    c.before(scene, first, second);
    scene.StepTimes(2);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), c.pairsBefore);
    c.change(scene, first, second);
    scene.StepTimes(2);
    ASSERT_EQ(scene.Simulation().GetContactMap().Count(), c.pairsAfter);
    if (c.pairsAfter != 0)
    {
        EXPECT_EQ(scene.Simulation().GetContactMap().Pairs()[0]->m_Contacts.Count(), 1u);
    }
}

// A hinge keeps its two bodies from colliding until SetBodiesCollide(true), so adding one drops
// their pair.
Corvath::CHingeConstraint& AddHinge(Scene& scene, CBody& first, CBody& second)
{
    return scene.Add(std::make_unique<Corvath::CHingeConstraint>(&first, &second, Vector3{0.5f, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietShapes,
    testing::Values(
        QuietPairCase{"FiltersThatMissEachOther", Nothing, 1,
                      [](Scene&, CBody& first, CBody&) { SetFilter(first, 0); }, 0},
        QuietPairCase{"FiltersThatMeetAgain", [](Scene&, CBody& first, CBody&) { SetFilter(first, 0); }, 0,
                      [](Scene&, CBody& first, CBody&) { SetFilter(first, 1); }, 1},
        QuietPairCase{"HingeAdded", Nothing, 1,
                      [](Scene& scene, CBody& first, CBody& second) { AddHinge(scene, first, second); }, 0},
        QuietPairCase{"HingeRemoved",
                      [](Scene& scene, CBody& first, CBody& second) { AddHinge(scene, first, second); }, 0,
                      [](Scene& scene, CBody& first, CBody&)
                      { scene.Simulation().RemoveConstraint(first.GetJoints()[0]); },
                      1},
        QuietPairCase{"HingeLetsThemCollide",
                      [](Scene& scene, CBody& first, CBody& second) { AddHinge(scene, first, second); }, 0,
                      [](Scene&, CBody& first, CBody&) { first.GetJoints()[0]->SetBodiesCollide(true); }, 1},
        QuietPairCase{
            "StaticShapeAddedBeside", [](Scene&, CBody&, CBody& second) { SetFilter(second, 0); }, 0,
            [](Scene& scene, CBody& first, CBody&) {
                // Placed from the first circle's present position, as that has drifted since the
                // start. The overlap is 0.005 again, and moving off at 0.1 uses up only 0.0033 of
                // it in two steps. The second circle keeps its filter of 0 and adds no pair.
                scene.Add(MakeCircle(first.GetPosition() - Vector3{0.995f, 0, 0}, 0.5f, {.dynamic = false}));
            },
            1}),
    [](const testing::TestParamInfo<QuietPairCase>& info) { return info.param.name; });

TEST(SimulationForces, ApplyToDynamicBodiesEveryStep)
{
    Scene scene;
    PhysicsTest::Gravity gravity(6.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody& faller = scene.Add(MakeCircle({0, 10, 0}, 0.5f));
    CBody& post = scene.Add(MakeCircle({5, 10, 0}, 0.5f, {.dynamic = false}));
    scene.StepTimes(3, 0.5f);
    // Each half-second step takes 6 * 0.5 = 3 off the velocity: -3, -6, -9. The position moves by
    // the new velocity, 10 - 1.5 - 3 - 4.5 = 1; moving it by the old one would end at 5.5.
    EXPECT_FLOAT_EQ(faller.GetVelocity().y, -9.0f);
    EXPECT_FLOAT_EQ(faller.GetPosition().y, 10.0f - 0.5f * (3 + 6 + 9));
    EXPECT_FLOAT_EQ(post.GetPosition().y, 10.0f);
    scene.Simulation().RemoveForceGenerator(&gravity);
    scene.StepTimes(1, 0.5f);
    EXPECT_FLOAT_EQ(faller.GetVelocity().y, -9.0f);
}

} // namespace
