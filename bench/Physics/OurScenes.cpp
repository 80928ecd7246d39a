#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/ForceGenerator.h"
#include "Physics/HingeConstraint.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"
#include "Physics/VectorOperators.h"
#include "Scenes.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace PhysicsBench::Ours
{

namespace
{

using Corvath::CBody;
using Corvath::Vector3;

class Gravity final : public Corvath::IForceGenerator
{
public:
    void Apply(CBody& body, float dt) override
    {
        body.SetVelocity(body.GetVelocity() + Vector3{0.0f, kGravity * dt, 0.0f});
    }
};

// A simulation with gravity and one grid space of cells of about 2 units, owning its bodies and joints.
class Scene
{
public:
    Scene(float left, float bottom, float width, float height)
    {
        m_Simulation.SetIterations(kVelocityIterations);
        m_Simulation.AddForceGenerator(&m_Gravity);
        m_Simulation.AddCollisionSpace(new Corvath::CGridSpace(left, bottom, width, height,
                                                               static_cast<uint32_t>(width / 2),
                                                               static_cast<uint32_t>(height / 2)));
    }

    ~Scene()
    {
        for (const std::unique_ptr<Corvath::CHingeConstraint>& joint : m_Joints)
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

    // Steps kSteps times; after each step, outside the time, the check sees the scene.
    template <typename Check> StepTimes Run(Check check)
    {
        std::vector<double> stepMs;
        stepMs.reserve(kSteps);
        for (int i = 0; i < kSteps; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            m_Simulation.Step(kStep);
            const auto end = std::chrono::steady_clock::now();
            stepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            check();
        }
        return Summarise(std::move(stepMs));
    }

    const std::vector<std::unique_ptr<Corvath::CHingeConstraint>>& Joints() const { return m_Joints; }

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
    std::vector<std::unique_ptr<Corvath::CHingeConstraint>> m_Joints;
    std::vector<std::unique_ptr<CBody>> m_Bodies;
};

} // namespace

// Rows of boxes of side 1 on a static floor; each row is half a box in from the one below.
SceneResult RunPyramid(int base)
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
    SceneResult result;
    result.topPlaced = top->GetPosition().y;
    result.times = scene.Run([] {});
    result.topEnded = top->GetPosition().y;
    return result;
}

// Circles of radius 0.5 dropped in a block of 40 columns into an open box 50 wide.
SceneResult RunFallingCircles()
{
    Scene scene(-30.0f, -4.0f, 60.0f, 90.0f);
    scene.AddBox({0, -1, 0}, 52, 2, false);
    scene.AddBox({-26, 20, 0}, 2, 40, false);
    scene.AddBox({26, 20, 0}, 2, 40, false);
    for (int i = 0; i < kCircleCount; ++i)
    {
        const float x =
            -21.45f + 1.1f * static_cast<float>(i % 40) + 0.05f * static_cast<float>((i / 40) % 2);
        const float y = 1.0f + 1.1f * static_cast<float>(i / 40);
        scene.AddCircle({x, y, 0}, 0.5f);
    }
    SceneResult result;
    result.times = scene.Run([] {});
    return result;
}

// Links of 1 x 0.25 joined end to end, the first hinged to a static post, starting level.
SceneResult RunHingeChain()
{
    Scene scene(-110.0f, -110.0f, 220.0f, 120.0f);
    CBody& post = scene.AddBox({0, 0, 0}, 0.2f, 0.2f, false);
    CBody* previous = &post;
    for (int i = 0; i < kChainLinks; ++i)
    {
        CBody& link = scene.AddBox({static_cast<float>(i) + 0.5f, 0, 0}, 1.0f, 0.25f, true);
        scene.AddHinge(*previous, link, {static_cast<float>(i), 0, 0});
        previous = &link;
    }
    SceneResult result;
    result.times = scene.Run(
        [&]
        {
            for (const std::unique_ptr<Corvath::CHingeConstraint>& joint : scene.Joints())
            {
                const Vector3 gap = joint->GetSecondBody()->ToWorld(joint->GetSecondAnchor()) -
                                    joint->GetFirstBody()->ToWorld(joint->GetFirstAnchor());
                result.largestJointGap = std::max(result.largestJointGap, Corvath::Length(gap));
            }
        });
    result.lastLinkDistance = Corvath::Length(previous->GetPosition() - post.GetPosition());
    return result;
}

} // namespace PhysicsBench::Ours
