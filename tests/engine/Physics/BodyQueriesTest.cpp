/*
 * Checks what can be asked of a body about its contacts, bounds and centre. The contact tests step
 * a small scene under gravity, with a handler on the moving body that keeps the contacts of the
 * latest event, and compare the summed impulses with simple mechanics. The bounds and centre tests
 * need no scene: they create a body from a description and compare the answers with values worked
 * out by hand. Gravity and handlers are registered by address, so the contact tests unregister
 * them before they go out of scope.
 */
#include "PhysicsScene.h"

#include "Physics/CollisionEvent.h"
#include "Physics/ContactInfo.h"
#include "Physics/EventHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using Corvath::CBody;
using Corvath::SContactInfo;
using Corvath::Vector3;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;
using PhysicsTest::Scene;

// What a game handler reads of each event: every contact of the last one.
class ContactReader final : public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    // Clearing first means the list holds one event's contacts and does not add up over steps,
    // which the per-step impulse check relies on.
    void OnEvent(const Corvath::CCollisionEvent& event) override
    {
        m_Contacts.clear();
        for (uint32_t i = 0; i < event.GetContactCount(); ++i)
        {
            m_Contacts.push_back(event.GetContact(i));
        }
        ++m_Events;
    }

    std::vector<SContactInfo> m_Contacts;
    int m_Events = 0;
};

// The impulse a contact put on the given body.
Vector3 ImpulseOn(const SContactInfo& contact, const CBody& body)
{
    // The stored impulse is the one on the second body, and the first gets its opposite: (0, 2) is
    // (0, 2) for the second and (0, -2) for the first. The body must be one of the two, since
    // anything that is not the second is treated as the first.
    return contact.m_SecondBody == &body ? contact.m_Impulse
                                         : Vector3{-contact.m_Impulse.x, -contact.m_Impulse.y, 0.0f};
}

// The floor's top is at 0.5 and the ball of radius 0.5 starts with its centre at 1.0, so it begins
// at rest, just touching at (0, 0.5).
TEST(ContactInfo, ARestingBallReadsItsWeightPerStepFromItsContacts)
{
    constexpr float kPull = 10.0f;
    constexpr float kStep = 1.0f / 60.0f;
    Scene scene;
    PhysicsTest::Gravity gravity(kPull);
    scene.Simulation().AddForceGenerator(&gravity);
    CBody& floor = scene.Add(MakeBox({0.0f, 0.0f, 0.0f}, 20.0f, 1.0f, {.dynamic = false}));
    CBody& ball = scene.Add(MakeCircle({0.0f, 1.0f, 0.0f}, 0.5f));
    ContactReader reader;
    ball.AddHandler(&reader);

    // Three simulated seconds let the contact settle before the last event is read.
    scene.StepTimes(180, kStep);
    // Taken out before the assertions, because a failed ASSERT leaves the test at once.
    scene.Simulation().RemoveForceGenerator(&gravity);

    ASSERT_GT(reader.m_Events, 0);
    ASSERT_FALSE(reader.m_Contacts.empty());
    float upward = 0.0f;
    for (const SContactInfo& contact : reader.m_Contacts)
    {
        // Either body may come first in the pair, which is why the sum below goes through
        // ImpulseOn.
        EXPECT_TRUE((contact.m_FirstBody == &ball && contact.m_SecondBody == &floor) ||
                    (contact.m_FirstBody == &floor && contact.m_SecondBody == &ball));
        EXPECT_NEAR(contact.m_Point.y, 0.5f, 0.05f);
        EXPECT_NEAR(contact.m_Point.x, 0.0f, 0.05f);
        upward += ImpulseOn(contact, ball).y;
    }
    // Holding the ball still takes mass * pull * step of impulse each step. For a mass of 1 that
    // is 10 / 60, about 0.167, and the 20% margin accepts roughly 0.133 to 0.2.
    const float weightPerStep = ball.GetMass() * kPull * kStep;
    EXPECT_NEAR(upward, weightPerStep, weightPerStep * 0.2f);

    ASSERT_GT(ball.GetContacts().Count(), 0u);
    const SContactInfo listed = ball.GetContactInfo(0);
    EXPECT_TRUE(listed.m_FirstBody == &ball || listed.m_SecondBody == &ball);
    EXPECT_NEAR(listed.m_Point.y, 0.5f, 0.05f);
    ball.RemoveHandler(&reader);
}

TEST(ContactInfo, FrictionShowsInTheImpulseOfASlidingBox)
{
    constexpr float kStep = 1.0f / 60.0f;
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Add(MakeBox({0.0f, 0.0f, 0.0f}, 40.0f, 1.0f, {.dynamic = false, .friction = 0.5f}));
    CBody& box = scene.Add(
        MakeBox({-10.0f, 1.0f, 0.0f}, 1.0f, 1.0f, {.velocity = {8.0f, 0.0f, 0.0f}, .friction = 0.5f}));
    ContactReader reader;
    box.AddHandler(&reader);

    // Ten steps are a sixth of a second, short enough for the box to be still sliding. Once it
    // stopped, friction would have no motion to oppose and the sign check would mean nothing.
    scene.StepTimes(10, kStep);
    scene.Simulation().RemoveForceGenerator(&gravity);

    ASSERT_FALSE(reader.m_Contacts.empty());
    ASSERT_GT(box.GetVelocity().x, 0.0f);
    float backward = 0.0f;
    for (const SContactInfo& contact : reader.m_Contacts)
    {
        backward += ImpulseOn(contact, box).x;
    }
    EXPECT_LT(backward, 0.0f);
    box.RemoveHandler(&reader);
}

TEST(BodyBounds, TheBoundsHoldEveryShape)
{
    Corvath::SCircleShapeDesc left;
    left.m_Offset = {-2.0f, 0.0f, 0.0f};
    Corvath::SCircleShapeDesc right;
    right.m_Offset = {3.0f, 1.0f, 0.0f};
    Corvath::SBodyDesc desc;
    desc.m_Position = {10.0f, 0.0f, 0.0f};
    desc.m_Shapes.Append(&left);
    desc.m_Shapes.Append(&right);
    const PhysicsTest::BodyPtr body(CBody::Create(desc));

    Vector3 min;
    Vector3 max;
    ASSERT_TRUE(body->GetBounds(min, max));
    // Both circles have the default radius of 1. The left one reaches down to 10 - 2 - 1 = 7 in x
    // and -1 in y, the right one up to 10 + 3 + 1 = 14 and 0 + 1 + 1 = 2.
    EXPECT_FLOAT_EQ(min.x, 7.0f);
    EXPECT_FLOAT_EQ(min.y, -1.0f);
    EXPECT_FLOAT_EQ(max.x, 14.0f);
    EXPECT_FLOAT_EQ(max.y, 2.0f);

    const PhysicsTest::BodyPtr empty(CBody::Create(Corvath::SBodyDesc{}));
    Vector3 untouched{5.0f, 5.0f, 5.0f};
    // A body without shapes has no bounds: the call returns false and leaves its output arguments
    // alone.
    EXPECT_FALSE(empty->GetBounds(untouched, untouched));
    EXPECT_EQ(untouched.x, 5.0f);
}
} // namespace

namespace
{
// The shape's offset (2, 0) is turned counterclockwise by the body's angle and added to the
// position (10, 1). A quarter turn makes it (0, 2), giving (10, 3), and a half turn makes it (-2,
// 0), giving (8, 1).
TEST(BodyCentre, TheCentreTurnsWithTheBody)
{
    struct SCentreCase
    {
        float angle;
        Corvath::Vector3 centre;
    };
    const SCentreCase cases[] = {
        {0.0f, {12.0f, 1.0f, 0.0f}},
        {std::numbers::pi_v<float> / 2.0f, {10.0f, 3.0f, 0.0f}},
        {std::numbers::pi_v<float>, {8.0f, 1.0f, 0.0f}},
    };
    for (const SCentreCase& c : cases)
    {
        Corvath::SCircleShapeDesc shape;
        shape.m_Offset = {2.0f, 0.0f, 0.0f};
        Corvath::SBodyDesc desc;
        desc.m_Position = {10.0f, 1.0f, 0.0f};
        desc.m_Angle = c.angle;
        desc.m_Shapes.Append(&shape);
        const PhysicsTest::BodyPtr body(CBody::Create(desc));
        const Corvath::Vector3 centre = body->GetWorldCentre();
        // A tolerance is needed because pi as a float is inexact, so the sine and cosine miss 0 by
        // a little.
        EXPECT_NEAR(centre.x, c.centre.x, 1e-5f) << c.angle;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-5f) << c.angle;
    }
}
} // namespace
