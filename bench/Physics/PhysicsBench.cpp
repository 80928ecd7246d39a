// Steps four scenes 500 times each at 1/60 s with 10 solver iterations on one thread, and prints the median
// and the longest time of a step. The pyramids also print where their top box ended, to show they stand.

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/ForceGenerator.h"
#include "Physics/HingeConstraint.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"
#include "Physics/VectorOperators.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::Vector3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 500;
constexpr float kFriction = 0.6f;

class Gravity final : public Corvath::IForceGenerator
{
public:
    void Apply(CBody& body, float dt) override
    {
        body.SetVelocity(body.GetVelocity() + Vector3{0.0f, -10.0f * dt, 0.0f});
    }
};

// A simulation with gravity and one grid space of cells of about 2 units, owning its bodies and joints.
class Scene
{
public:
    Scene(float left, float bottom, float width, float height)
    {
        m_Simulation.AddForceGenerator(&m_Gravity);
        m_Simulation.AddCollisionSpace(new Corvath::CGridSpace(left, bottom, width, height,
                                                               static_cast<uint32_t>(width / 2),
                                                               static_cast<uint32_t>(height / 2)));
    }

    ~Scene()
    {
        for (const std::unique_ptr<Corvath::IJoint>& joint : m_Joints)
        {
            m_Simulation.RemoveConstraint(joint.get());
        }
        for (const std::unique_ptr<CBody>& body : m_Bodies)
        {
            m_Simulation.RemoveBody(body.get());
        }
        m_Bodies.clear();
        m_Simulation.Clear();
        m_Simulation.DeleteCollisionSpaces();
    }

    CBody& AddBox(const Vector3& position, float width, float height, bool dynamic)
    {
        Corvath::SBoxShapeDesc box;
        box.m_Width = width;
        box.m_Height = height;
        box.m_Friction = kFriction;
        return Add(box, position, dynamic);
    }

    CBody& AddCircle(const Vector3& position, float radius)
    {
        Corvath::SCircleShapeDesc circle;
        circle.m_Radius = radius;
        circle.m_Friction = kFriction;
        return Add(circle, position, true);
    }

    void AddHinge(CBody& first, CBody& second, const Vector3& point)
    {
        m_Joints.push_back(std::make_unique<Corvath::CHingeConstraint>(&first, &second, point));
        m_Simulation.AddConstraint(m_Joints.back().get());
    }

    size_t BodyCount() const { return m_Bodies.size(); }
    Corvath::CSimulation& Simulation() { return m_Simulation; }

private:
    CBody& Add(Corvath::SShapeDesc& shape, const Vector3& position, bool dynamic)
    {
        Corvath::SBodyDesc desc;
        desc.m_Dynamic = dynamic;
        desc.m_Position = position;
        desc.m_Shapes.Append(&shape);
        m_Bodies.emplace_back(CBody::Create(desc));
        m_Simulation.AddBody(m_Bodies.back().get());
        return *m_Bodies.back();
    }

    Gravity m_Gravity;
    Corvath::CSimulation m_Simulation;
    std::vector<std::unique_ptr<Corvath::IJoint>> m_Joints;
    std::vector<std::unique_ptr<CBody>> m_Bodies;
};

struct Timing
{
    double medianMs;
    double maximumMs;
};

Timing RunSteps(Corvath::CSimulation& simulation)
{
    std::vector<double> stepMs;
    stepMs.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        simulation.Step(kStep);
        const auto end = std::chrono::steady_clock::now();
        stepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(stepMs.begin(), stepMs.end());
    return {stepMs[stepMs.size() / 2], stepMs.back()};
}

void Report(const std::string& name, size_t bodies, const Timing& timing, const std::string& check)
{
    std::printf("%-28s %6zu %10.3f %10.3f   %s\n", name.c_str(), bodies, timing.medianMs, timing.maximumMs,
                check.c_str());
}

// Rows of boxes of side 1 on a static floor; each row is half a box in from the one below.
void RunPyramid(int base)
{
    const float half = static_cast<float>(base) / 2.0f;
    Scene scene(-half - 10.0f, -4.0f, 2.0f * half + 20.0f, static_cast<float>(base) + 10.0f);
    scene.AddBox({0, -1, 0}, 2.0f * half + 10.0f, 2, false);
    CBody* top = nullptr;
    for (int row = 0; row < base; ++row)
    {
        const int count = base - row;
        for (int i = 0; i < count; ++i)
        {
            const float x = -static_cast<float>(count - 1) / 2.0f + static_cast<float>(i);
            top = &scene.AddBox({x, 0.5f + static_cast<float>(row), 0}, 1, 1, true);
        }
    }
    const float startHeight = top->GetPosition().y;
    const Timing timing = RunSteps(scene.Simulation());
    char check[96];
    std::snprintf(check, sizeof check, "top box at y %.3f (placed at %.3f)", top->GetPosition().y,
                  startHeight);
    Report("box pyramid, base " + std::to_string(base), scene.BodyCount() - 1, timing, check);
}

// Circles of radius 0.5 dropped in a block of 40 columns into an open box 50 wide.
void RunFallingCircles()
{
    Scene scene(-30.0f, -4.0f, 60.0f, 90.0f);
    scene.AddBox({0, -1, 0}, 52, 2, false);
    scene.AddBox({-26, 20, 0}, 2, 40, false);
    scene.AddBox({26, 20, 0}, 2, 40, false);
    for (int i = 0; i < 2000; ++i)
    {
        const float x =
            -21.45f + 1.1f * static_cast<float>(i % 40) + 0.05f * static_cast<float>((i / 40) % 2);
        const float y = 1.0f + 1.1f * static_cast<float>(i / 40);
        scene.AddCircle({x, y, 0}, 0.5f);
    }
    const Timing timing = RunSteps(scene.Simulation());
    Report("2000 circles into a box", scene.BodyCount() - 3, timing, "");
}

// Links of 1 x 0.25 joined end to end, the first hinged to a static post, starting level.
void RunHingeChain()
{
    Scene scene(-110.0f, -110.0f, 220.0f, 120.0f);
    CBody* previous = &scene.AddBox({0, 0, 0}, 0.2f, 0.2f, false);
    for (int i = 0; i < 100; ++i)
    {
        CBody& link = scene.AddBox({static_cast<float>(i) + 0.5f, 0, 0}, 1.0f, 0.25f, true);
        scene.AddHinge(*previous, link, {static_cast<float>(i), 0, 0});
        previous = &link;
    }
    const Timing timing = RunSteps(scene.Simulation());
    char check[64];
    std::snprintf(check, sizeof check, "last link at y %.3f", previous->GetPosition().y);
    Report("100-link hinge chain", scene.BodyCount() - 1, timing, check);
}

} // namespace

int main()
{
    std::printf("%d steps of %.4f s, %u iterations\n", kSteps, kStep, Corvath::CSimulation().GetIterations());
    std::printf("%-28s %6s %10s %10s\n", "scene", "bodies", "median ms", "max ms");
    RunPyramid(20);
    RunPyramid(100);
    RunFallingCircles();
    RunHingeChain();
    return 0;
}
