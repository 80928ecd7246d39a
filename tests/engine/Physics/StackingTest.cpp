#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::Vector3;
using PhysicsTest::BodyOptions;
using PhysicsTest::MakeBox;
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
};

void PrintTo(const StackCase& c, std::ostream* out)
{
    *out << c.name;
}

class Stack : public testing::TestWithParam<StackCase>
{
};

// Contacts of a moving group are made afresh every step, so nothing is warm-started: the solver must hold
// the boxes up within one step's iterations, with the position correction working off what sinks in.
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
        EXPECT_NEAR(at.y, placed[i].y, 0.15f) << "box " << i;
        EXPECT_NEAR(at.x, placed[i].x, 0.3f) << "box " << i;
        EXPECT_LT(std::fabs(angle), 0.05f) << "box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Stack,
                         testing::Values(StackCase{"ColumnOfFive", 5, false, 10, 300},
                                         StackCase{"PyramidOfFive", 5, true, 10, 300},
                                         StackCase{"PyramidOfEightWithThirtyIterations", 8, true, 30, 200}),
                         [](const testing::TestParamInfo<StackCase>& info) { return info.param.name; });

} // namespace
