/*
 * Checks the three connectors that tie two ends together with a physics joint: a spring, a hinge
 * and a basic hinge. Each end is attached either to an object, whose body the joint then uses and
 * which the connector keeps alive by a reference, or to a fixed point, held by an anchor body of
 * the connector's own. The tests follow the anchors in world and local coordinates, the reference
 * counts, and what enters and leaves the simulation. The last test covers the calls that a
 * connector does not support and that end the program.
 */
#include "Connector/BasicHingeConnector.h"
#include "Connector/HingeConnector.h"
#include "Connector/SpringConnector.h"

#include "RecordingGraphics.h"
#include "TestMatterObject.h"

#include "Physics/Body.h"
#include "Physics/Joint.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Compares x and y and leaves z out; the tolerance absorbs the rounding from rotated anchors.
void ExpectPoint(const Corvath::Vector3& point, const float x, const float y)
{
    EXPECT_NEAR(point.x, x, 1e-5f);
    EXPECT_NEAR(point.y, y, 1e-5f);
}

template <typename Connector> ObjectHolder<Connector> Make()
{
    return ObjectHolder<Connector>(new Connector());
}

TEST(ConnectorTest, EachKindCarriesItsTypeTagAndStartsWithoutObjects)
{
    // Factories are listed instead of finished connectors, so that each one is created inside the
    // loop and owned there by its holder.
    const std::vector<std::pair<std::function<CConnector*()>, uint32_t>> kinds = {
        {[] { return new CSpringConnector(); }, kTagSpringConnector},
        {[] { return new CHingeConnector(); }, kTagHingeConnector},
        {[] { return new CBasicHingeConnector(); }, kTagBasicHingeConnector},
    };
    for (const auto& [make, tag] : kinds)
    {
        const ObjectHolder<CConnector> connector(make());
        EXPECT_EQ(connector->GetTypeTag(), tag);
        EXPECT_TRUE(connector->IsSupportObject());
        EXPECT_EQ(connector->GetObjectA(), nullptr);
        EXPECT_EQ(connector->GetObjectB(), nullptr);
        // Before anything is attached, the joint already links the connector's own two anchor
        // bodies, so it has a body at both ends from the start.
        EXPECT_EQ(connector->GetConstraint()->GetFirstBody(), connector->GetAnchorBodyA());
        EXPECT_EQ(connector->GetConstraint()->GetSecondBody(), connector->GetAnchorBodyB());
        EXPECT_FALSE(connector->GetAnchorBodyA()->IsDynamic());
        EXPECT_FALSE(connector->GetAnchorBodyA()->IsSolid());
        // With category and mask both 0 the anchor's shape matches no other shape, so an anchor
        // placed in the world does not collide with anything.
        EXPECT_EQ(connector->GetAnchorBodyB()->GetShapes()[0]->GetCategory(), 0u);
        EXPECT_EQ(connector->GetAnchorBodyB()->GetShapes()[0]->GetMask(), 0u);
        EXPECT_FLOAT_EQ(connector->GetScale(), 1.0f);
        EXPECT_FLOAT_EQ(connector->GetOrientation(), 0.0f);
        EXPECT_FALSE(connector->GetVelocity().has_value());
        EXPECT_EQ(connector->GetModel(), nullptr);
    }
}

TEST(ConnectorTest, AHingeEndAttachedToAnObjectIsAtTheObjectsPosition)
{
    const auto hinge = Make<CHingeConnector>();
    const auto ship = MakeTestObject({5, 2, 0});
    // The point given is (7, 2), but the anchor ends up at the object's position (5, 2): for a
    // hinge the point counts only when there is no object, as with end B below.
    hinge->AttachA(ship.get(), {7, 2, 0});
    ExpectPoint(hinge->GetWorldAnchorA(), 5, 2);
    EXPECT_EQ(hinge->GetObjectA(), ship.get());
    EXPECT_EQ(hinge->GetConstraint()->GetFirstBody(), ship->GetBody());

    hinge->AttachB(nullptr, {8, 1, 0});
    ExpectPoint(hinge->GetWorldAnchorB(), 8, 1);
    ExpectPoint(hinge->GetAnchorBodyB()->GetPosition(), 8, 1);
    EXPECT_EQ(hinge->GetConstraint()->GetSecondBody(), hinge->GetAnchorBodyB());
}

// End B of a basic hinge is always its own anchor body, so attaching either end just moves that
// anchor to the given point.
TEST(ConnectorTest, ABasicHingeAlwaysTiesEndAToAFixedAnchor)
{
    const auto hinge = Make<CBasicHingeConnector>();
    const auto object = MakeTestObject({2, 3, 0});
    const auto other = MakeTestObject({9, 9, 0});
    hinge->AttachA(object.get(), {1, 1, 0});
    ExpectPoint(hinge->GetAnchorBodyB()->GetPosition(), 1, 1);
    EXPECT_EQ(hinge->GetConstraint()->GetFirstBody(), object->GetBody());
    EXPECT_EQ(hinge->GetConstraint()->GetSecondBody(), hinge->GetAnchorBodyB());

    hinge->AttachB(other.get(), {4, 4, 0});
    ExpectPoint(hinge->GetAnchorBodyB()->GetPosition(), 4, 4);
    // The object passed for end B is used neither as a body nor as an attachment, and its
    // reference count of 1 below shows that it is not held.
    EXPECT_EQ(hinge->GetObjectB(), nullptr);
    EXPECT_EQ(hinge->GetConstraint()->GetSecondBody(), hinge->GetAnchorBodyB());
    // Both world anchors give the position of the object at end A, (2, 3), and not that of the
    // fixed anchor, which is at (4, 4).
    ExpectPoint(hinge->GetWorldAnchorB(), 2, 3);
    ExpectPoint(hinge->GetWorldAnchorA(), 2, 3);
    EXPECT_EQ(other->RefCount(), 1u);
}

TEST(ConnectorTest, ASpringKeepsEachAnchorInTheFrameOfItsBody)
{
    const auto spring = Make<CSpringConnector>();
    spring->AttachA(nullptr, {0, 0, 0});
    spring->AttachB(nullptr, {3, 0, 0});
    ExpectPoint(spring->GetWorldAnchorA(), 0, 0);
    ExpectPoint(spring->GetWorldAnchorB(), 3, 0);

    const auto object = MakeTestObject({2, 0, 0});
    spring->AttachB(object.get(), {3, 0, 0});
    // The world point is converted when attaching: (3, 0) seen from a body at (2, 0) is (1, 0). A
    // quarter turn makes that offset (0, 1), so the anchor moves to (2, 1) with the body.
    ExpectPoint(spring->GetLocalAnchorB(), 1, 0);
    object->SetOrientation(3.14159265f / 2, false);
    ExpectPoint(spring->GetWorldAnchorB(), 2, 1);

    // The local form skips the conversion. The offset (0, -1) turned by the same quarter is (1,
    // 0), which puts the anchor at (3, 0).
    spring->AttachALocal(object.get(), {0, -1, 0});
    ExpectPoint(spring->GetLocalAnchorA(), 0, -1);
    ExpectPoint(spring->GetWorldAnchorA(), 3, 0);
    // Without an object there is no frame to be local to: the point is taken as a world position,
    // the anchor body goes there and the local offset is 0.
    spring->AttachALocal(nullptr, {5, 5, 0});
    ExpectPoint(spring->GetLocalAnchorA(), 0, 0);
    ExpectPoint(spring->GetWorldAnchorA(), 5, 5);
}

// The two kinds differ here. The spring falls back on its own anchor body at the given point,
// while the hinge takes over the missing body, so its joint has none at that end and the world
// anchor reads (0, 0).
TEST(ConnectorTest, AnObjectWithoutABodyLeavesItsEndAtTheGivenPoint)
{
    const auto spring = Make<CSpringConnector>();
    const auto hinge = Make<CHingeConnector>();
    const auto bodiless = MakeTestObject({3, 3, 0});
    bodiless->DropBody();
    spring->AttachA(bodiless.get(), {2, 1, 0});
    spring->AttachB(bodiless.get(), {4, 1, 0});
    ExpectPoint(spring->GetWorldAnchorA(), 2, 1);
    ExpectPoint(spring->GetWorldAnchorB(), 4, 1);
    hinge->AttachA(bodiless.get(), {2, 1, 0});
    ExpectPoint(hinge->GetWorldAnchorA(), 0, 0);
    EXPECT_EQ(hinge->GetConstraint()->GetFirstBody(), nullptr);
}

// The test's own holder accounts for a count of 1 and an attached end adds one more. Attaching
// another object must release the old one, and destroying the connector must release both ends.
TEST(ConnectorTest, AnAttachedObjectIsHeldUntilTheEndIsReattachedOrTheConnectorGoes)
{
    auto spring = Make<CSpringConnector>();
    const auto first = MakeTestObject();
    const auto second = MakeTestObject();
    spring->AttachA(first.get(), {});
    EXPECT_EQ(first->RefCount(), 2u);
    spring->AttachA(second.get(), {});
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 2u);
    spring->AttachB(first.get(), {});
    spring.reset();
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 1u);
}

TEST(ConnectorTest, TheSimulationGetsTheConstraintAndOnlyTheBasicHingesFreeAnchors)
{
    // Declared first so that it is destroyed last, while the connectors and the object can still
    // take themselves out of it.
    Corvath::CSimulation simulation;
    const auto object = MakeTestObject({1, 0, 0});
    object->AddToWorld(simulation);

    const auto spring = Make<CSpringConnector>();
    spring->AttachA(object.get(), {1, 0, 0});
    spring->AttachB(nullptr, {4, 0, 0});
    spring->AddToWorld(simulation);
    // Adding twice must not register the joint twice; the count below stays at 1. The spring's
    // free end has an anchor body too, but that body is not put into the simulation.
    spring->AddToWorld(simulation);
    EXPECT_EQ(simulation.GetJoints().Count(), 1);
    EXPECT_EQ(simulation.GetStaticBodies().Count(), 0);

    auto hinge = Make<CBasicHingeConnector>();
    hinge->AttachA(object.get(), {0, 0, 0});
    hinge->SetAnchorPoint({0, 0, 0});
    hinge->AddToWorld(simulation);
    EXPECT_EQ(simulation.GetJoints().Count(), 2);
    EXPECT_EQ(simulation.GetStaticBodies().Count(), 1);
    EXPECT_TRUE(hinge->GetAnchorBodyB()->IsInSimulation());
    simulation.Step(1.0f / 30.0f);

    hinge->RemoveFromWorld(simulation);
    EXPECT_EQ(simulation.GetJoints().Count(), 1);
    EXPECT_EQ(simulation.GetStaticBodies().Count(), 0);

    hinge->AddToWorld(simulation);
    // The hinge is destroyed while still in the simulation, so its destructor must remove both the
    // joint and the anchor body. The step afterwards would run into anything left behind.
    hinge.reset();
    EXPECT_EQ(simulation.GetJoints().Count(), 1);
    EXPECT_EQ(simulation.GetStaticBodies().Count(), 0);
    simulation.Step(1.0f / 30.0f);

    spring->RemoveFromWorld(simulation);
    EXPECT_EQ(simulation.GetJoints().Count(), 0);
}

TEST(ConnectorTest, ReattachingInsideTheSimulationMovesTheConstraintToTheNewBody)
{
    Corvath::CSimulation simulation;
    const auto first = MakeTestObject({0, 0, 0});
    const auto second = MakeTestObject({3, 0, 0});
    first->AddToWorld(simulation);
    second->AddToWorld(simulation);
    const auto hinge = Make<CHingeConnector>();
    hinge->AttachA(first.get(), {});
    hinge->AttachB(second.get(), {});
    hinge->SetAnchorPoint({1.5f, 0, 0});
    hinge->AddToWorld(simulation);
    EXPECT_EQ(first->GetBody()->GetJoints().Count(), 1);

    // Reattaching while in the simulation must take the joint off the old body's list and keep it
    // on the other body's. The simulation's count stays at 1, so the joint is moved and not added
    // a second time.
    hinge->AttachA(nullptr, {-2, 0, 0});
    EXPECT_EQ(first->GetBody()->GetJoints().Count(), 0);
    EXPECT_EQ(second->GetBody()->GetJoints().Count(), 1);
    EXPECT_EQ(simulation.GetJoints().Count(), 1);
    simulation.Step(1.0f / 30.0f);
}

// Builds on the recording graphics because Draw() needs a graphics object. Googletest runs suites
// whose names end in DeathTest before the others.
class ConnectorDeathTest : public RecordingGraphics
{
protected:
    // A regular expression matched against the error output: the four backslashes reach it as two,
    // which stand for one in the path.
    static constexpr const char* kPanic = "Panic occurred at Source\\\\Connector:";
};

TEST_F(ConnectorDeathTest, PositionCopyDrawingAndHingeLocalAnchorsStopTheProgram)
{
    const std::vector<std::function<CConnector*()>> kinds = {
        [] { return new CSpringConnector(); },
        [] { return new CHingeConnector(); },
        [] { return new CBasicHingeConnector(); },
    };
    for (const auto& make : kinds)
    {
        const ObjectHolder<CConnector> connector(make());
        // EXPECT_DEATH runs its statement in a child process, so the connector here survives and
        // can be used for the next check.
        EXPECT_DEATH(connector->GetPosition(), kPanic);
        EXPECT_DEATH(connector->SetPosition(1, 2, 0, true), kPanic);
        EXPECT_DEATH(connector->Translate(1, 2, 0, true), kPanic);
        EXPECT_DEATH(connector->Clone(), kPanic);
        EXPECT_DEATH(connector->Draw(Graphics(), 0.1f, false), kPanic);
    }
    // Hinges have no local anchors, unlike the spring, so these calls are checked outside the loop
    // over all kinds.
    const auto hinge = Make<CHingeConnector>();
    EXPECT_DEATH(hinge->GetLocalAnchorA(), kPanic);
    EXPECT_DEATH(hinge->AttachBLocal(nullptr, {}), kPanic);
    const auto basic = Make<CBasicHingeConnector>();
    EXPECT_DEATH(basic->GetLocalAnchorB(), kPanic);
    EXPECT_DEATH(basic->AttachALocal(nullptr, {}), kPanic);
}

} // namespace
