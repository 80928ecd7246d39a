#include "Physics/Contact.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::kAllowedPenetration;
using Corvath::Vector3;
using PhysicsTest::BodyOptions;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;
using PhysicsTest::Scene;

constexpr float kPi = 3.14159265f;

struct StackCase
{
    const char* name;
    // Rows of unit boxes; a column keeps the base count in every row, a pyramid loses one per row.
    int base;
    bool pyramid;
    uint32_t iterations;
    int steps;
    // How far each box may end from where it was placed.
    float tolerance;
};

void PrintTo(const StackCase& c, std::ostream* out)
{
    *out << c.name;
}

class Stack : public testing::TestWithParam<StackCase>
{
};

// Contacts of a moving group are made afresh every step and take the impulses of the same touch in the
// last step, so the iterations of a step only refine the impulses that held the boxes up before. Faces
// placed against each other hold from the first step: no row falls onto the one below.
TEST_P(Stack, OfBoxesStaysWhereItWasPlaced)
{
    const StackCase& c = GetParam();
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Simulation().SetIterations(c.iterations);
    BodyOptions floor;
    floor.dynamic = false;
    floor.friction = 0.6f;
    scene.Add(MakeBox({0.0f, -1.0f, 0.0f}, 40.0f, 2.0f, floor));
    BodyOptions box;
    box.friction = 0.6f;
    std::vector<CBody*> boxes;
    std::vector<Vector3> placed;
    for (int row = 0; row < c.base; ++row)
    {
        const int count = c.pyramid ? c.base - row : 1;
        for (int i = 0; i < count; ++i)
        {
            const Vector3 at{-static_cast<float>(count - 1) / 2.0f + static_cast<float>(i),
                             0.5f + static_cast<float>(row), 0.0f};
            boxes.push_back(&scene.Add(MakeBox(at, 1.0f, 1.0f, box)));
            placed.push_back(at);
        }
    }

    scene.StepTimes(c.steps);

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const Vector3& at = boxes[i]->GetPosition();
        float angle = boxes[i]->GetAngle();
        if (angle > kPi)
        {
            angle -= 2.0f * kPi;
        }
        EXPECT_NEAR(at.y, placed[i].y, c.tolerance) << "box " << i;
        EXPECT_NEAR(at.x, placed[i].x, c.tolerance) << "box " << i;
        EXPECT_LT(std::fabs(angle), 0.05f) << "box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Stack,
                         testing::Values(StackCase{"ColumnOfFive", 5, false, 10, 300, 0.05f},
                                         StackCase{"PyramidOfFive", 5, true, 10, 300, 0.05f},
                                         StackCase{"PyramidOfEightWithThirtyIterations", 8, true, 30, 200,
                                                   0.05f},
                                         StackCase{"PyramidOfTen", 10, true, 10, 600, 0.05f}),
                         [](const testing::TestParamInfo<StackCase>& info) { return info.param.name; });

} // namespace

namespace
{

// A box at rest on the floor is held up by the same impulse every step, its weight over the step, because
// each step's contacts start from the last step's; it stays where it is, sunk in no deeper than the
// allowed penetration.
TEST(RestingContact, KeepsItsImpulseFromStepToStepAndItsDepthAtTheAllowance)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Add(MakeBox({0.0f, -1.0f, 0.0f}, 40.0f, 2.0f, {.dynamic = false, .friction = 0.6f}));
    CBody& box = scene.Add(MakeBox({0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, {.friction = 0.6f}));
    constexpr float kStep = 1.0f / 60.0f;
    scene.StepTimes(60, kStep);
    const float restingHeight = box.GetPosition().y;
    EXPECT_GE(restingHeight, 0.5f - kAllowedPenetration);
    EXPECT_LE(restingHeight, 0.5f + 1e-3f);
    for (int step = 0; step < 60; ++step)
    {
        scene.StepTimes(1, kStep);
        ASSERT_EQ(box.GetContacts().Count(), 2u);
        float impulse = 0.0f;
        for (const Corvath::Contact* const contact : box.GetContacts())
        {
            impulse += contact->m_Constraint.GetNormalImpulse();
            EXPECT_NEAR(contact->m_Depth, restingHeight - 0.5f, 1e-4f) << "step " << step;
        }
        EXPECT_NEAR(impulse, box.GetMass() * 10.0f * kStep, 0.02f * box.GetMass() * 10.0f * kStep)
            << "step " << step;
        EXPECT_NEAR(box.GetPosition().y, restingHeight, 1e-5f) << "step " << step;
    }

    // Without velocity iterations only the carried impulses act, and they alone still hold the box.
    scene.Simulation().SetIterations(0);
    scene.StepTimes(30, kStep);
    EXPECT_NEAR(box.GetPosition().y, restingHeight, 1e-4f);
    EXPECT_NEAR(box.GetVelocity().y, 0.0f, 1e-3f);
}

// A box pressed into the floor is pushed out until it is sunk in by the allowed penetration, and no further:
// from there on its contacts touch (an overlap is a negative depth), and nothing moves it.
TEST(RestingContact, PressedInIsWorkedOutToTheAllowance)
{
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Add(MakeBox({0.0f, -1.0f, 0.0f}, 40.0f, 2.0f, {.dynamic = false, .friction = 0.6f}));
    CBody& box = scene.Add(MakeBox({0.0f, 0.45f, 0.0f}, 1.0f, 1.0f, {.friction = 0.6f}));
    scene.StepTimes(60);
    EXPECT_NEAR(box.GetPosition().y, 0.5f - kAllowedPenetration, 2e-4f);
    for (const Corvath::Contact* const contact : box.GetContacts())
    {
        EXPECT_TRUE(contact->m_Touching);
        EXPECT_NEAR(contact->m_Depth, -kAllowedPenetration, 2e-4f);
    }
    const float rested = box.GetPosition().y;
    scene.StepTimes(60);
    EXPECT_NEAR(box.GetPosition().y, rested, 1e-5f);
}

struct SlideCase
{
    const char* name;
    // Makes the static support and the ball on it, sliding along it at 6 per second.
    std::function<CBody&(Scene&)> make;
    // The ball's distance from the support's surface.
    std::function<float(const CBody&)> clearance;
};

void PrintTo(const SlideCase& c, std::ostream* out)
{
    *out << c.name;
}

class SlidingBall : public testing::TestWithParam<SlideCase>
{
};

constexpr float kBigRadius = 100.0f;

// A ball has no corners or faces to tell one touch from another: its one contact with a support goes on
// while it slides a long way within a step, and the impulse it carries alone keeps holding the ball up.
TEST_P(SlidingBall, IsHeldByTheImpulseItsContactCarries)
{
    const SlideCase& c = GetParam();
    Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    const CBody& ball = c.make(scene);
    scene.StepTimes(30);
    const float settled = c.clearance(ball);
    EXPECT_NEAR(settled, 0.0f, kAllowedPenetration + 1e-3f);
    scene.Simulation().SetIterations(0);
    scene.StepTimes(30);
    EXPECT_NEAR(c.clearance(ball), settled, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlidingBall,
    testing::Values(
        SlideCase{"OnAFloor",
                  [](Scene& scene) -> CBody&
                  {
                      scene.Add(MakeBox({0, -1, 0}, 90, 2, {.dynamic = false}));
                      return scene.Add(MakeCircle({-40, 0.5f, 0}, 0.5f, {.velocity = {6, 0, 0}}));
                  },
                  [](const CBody& ball) { return ball.GetPosition().y - 0.5f; }},
        SlideCase{
            "OverABigBall",
            [](Scene& scene) -> CBody&
            {
                scene.Add(MakeCircle({0, -kBigRadius, 0}, kBigRadius, {.dynamic = false}));
                return scene.Add(MakeCircle({-3, 0.5f - 0.045f, 0}, 0.5f, {.velocity = {6, 0, 0}}));
            },
            [](const CBody& ball) {
                return Corvath::Length(ball.GetPosition() - Vector3{0, -kBigRadius, 0}) - kBigRadius - 0.5f;
            }}),
    [](const testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

} // namespace
