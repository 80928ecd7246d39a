#include "CountingAllocator.h"
#include "Physics/HingeConstraint.h"
#include "Physics/SpringConstraint.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::Vector3;
using PhysicsTest::MakeBox;
using PhysicsTest::MakeCircle;

TEST(StepAllocation, AWarmSimulationAllocatesNothing)
{
    PhysicsTest::Scene scene;
    PhysicsTest::Gravity gravity(10.0f);
    scene.Simulation().AddForceGenerator(&gravity);
    scene.Add(MakeBox({0, -1, 0}, 40, 2, {.dynamic = false}));
    // Walls keep whatever rolls off within the cells it has visited while warming up.
    scene.Add(MakeBox({-21, 5, 0}, 2, 10, {.dynamic = false}));
    scene.Add(MakeBox({21, 5, 0}, 2, 10, {.dynamic = false}));
    for (int i = 0; i < 5; ++i)
    {
        scene.Add(MakeBox({-6.0f + 0.05f * i, 0.5f + i * 1.0f, 0}, 1, 1, {.friction = 0.5f}));
        scene.Add(MakeCircle({4.0f + 0.1f * i, 1.0f + i * 1.2f, 0}, 0.5f, {.friction = 0.5f}));
    }
    Corvath::CBody& anchor = scene.Add(MakeCircle({10, 10, 0}, 0.2f, {.dynamic = false}));
    Corvath::CBody& bob = scene.Add(MakeBox({12, 10, 0}, 0.5f, 0.5f));
    scene.Add(std::make_unique<Corvath::CHingeConstraint>(&anchor, &bob, Vector3{10, 10, 0}));
    Corvath::CBody& weight = scene.Add(MakeCircle({-12, 8, 0}, 0.5f));
    Corvath::CSpringConstraint& spring = scene.Add(std::make_unique<Corvath::CSpringConstraint>(
        &anchor, &weight, Vector3{10, 10, 0}, Vector3{-12, 8, 0}));
    spring.SetRestLength(21.0f);
    spring.SetStiffness(0.05f);

    // Only shapes that come near each other are paired, so the pools are warm once the rolling circles
    // have come as near to everything as they ever will; half a minute of play is enough here.
    scene.StepTimes(1800);
    const long before = ThreadAllocationCount();
    scene.StepTimes(300);
    EXPECT_EQ(ThreadAllocationCount() - before, 0);
}

} // namespace
