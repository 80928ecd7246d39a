// The peer engine builds the same scenes through its public interface: the same sizes, densities of 1,
// friction 0.6 and gravity, 10 velocity iterations, sleeping off.

#include "Scenes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace PhysicsBench::Peer
{

namespace
{

class Scene
{
public:
    Scene() : m_World(b2Vec2(0.0f, kGravity)) { m_World.SetAllowSleeping(false); }

    b2Body* AddBox(const b2Vec2& position, float width, float height, bool dynamic)
    {
        b2PolygonShape box;
        box.SetAsBox(width / 2.0f, height / 2.0f);
        return Add(box, position, dynamic);
    }

    b2Body* AddCircle(const b2Vec2& position, float radius)
    {
        b2CircleShape circle;
        circle.m_radius = radius;
        return Add(circle, position, true);
    }

    b2RevoluteJoint* AddHinge(b2Body* first, b2Body* second, const b2Vec2& point)
    {
        b2RevoluteJointDef def;
        def.Initialize(first, second, point);
        return static_cast<b2RevoluteJoint*>(m_World.CreateJoint(&def));
    }

    template <typename Check> StepTimes Run(Check check)
    {
        std::vector<double> stepMs;
        stepMs.reserve(kSteps);
        for (int i = 0; i < kSteps; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            m_World.Step(kStep, kVelocityIterations, kPeerPositionIterations);
            const auto end = std::chrono::steady_clock::now();
            stepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            check();
        }
        return Summarise(std::move(stepMs));
    }

private:
    b2Body* Add(const b2Shape& shape, const b2Vec2& position, bool dynamic)
    {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = position;
        b2Body* const body = m_World.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = kFriction;
        body->CreateFixture(&fixture);
        return body;
    }

    b2World m_World;
};

} // namespace

SceneResult RunPyramid(int base)
{
    const float half = static_cast<float>(base) / 2.0f;
    Scene scene;
    scene.AddBox({0, -1}, 2.0f * half + 10.0f, 2, false);
    b2Body* top = nullptr;
    for (int row = 0; row < base; ++row)
    {
        const int count = base - row;
        for (int i = 0; i < count; ++i)
        {
            const float x = -static_cast<float>(count - 1) / 2.0f + static_cast<float>(i);
            top = scene.AddBox({x, 0.5f + static_cast<float>(row)}, 1, 1, true);
        }
    }
    SceneResult result;
    result.topPlaced = top->GetPosition().y;
    result.times = scene.Run([] {});
    result.topEnded = top->GetPosition().y;
    return result;
}

SceneResult RunFallingCircles()
{
    Scene scene;
    scene.AddBox({0, -1}, 52, 2, false);
    scene.AddBox({-26, 20}, 2, 40, false);
    scene.AddBox({26, 20}, 2, 40, false);
    for (int i = 0; i < kCircleCount; ++i)
    {
        const float x =
            -21.45f + 1.1f * static_cast<float>(i % 40) + 0.05f * static_cast<float>((i / 40) % 2);
        const float y = 1.0f + 1.1f * static_cast<float>(i / 40);
        scene.AddCircle({x, y}, 0.5f);
    }
    SceneResult result;
    result.times = scene.Run([] {});
    return result;
}

SceneResult RunHingeChain()
{
    Scene scene;
    b2Body* const post = scene.AddBox({0, 0}, 0.2f, 0.2f, false);
    b2Body* previous = post;
    std::vector<b2RevoluteJoint*> joints;
    for (int i = 0; i < kChainLinks; ++i)
    {
        b2Body* const link = scene.AddBox({static_cast<float>(i) + 0.5f, 0}, 1.0f, 0.25f, true);
        joints.push_back(scene.AddHinge(previous, link, {static_cast<float>(i), 0}));
        previous = link;
    }
    SceneResult result;
    result.times = scene.Run(
        [&]
        {
            for (const b2RevoluteJoint* const joint : joints)
            {
                result.largestJointGap =
                    std::max(result.largestJointGap, (joint->GetAnchorB() - joint->GetAnchorA()).Length());
            }
        });
    result.lastLinkDistance = (previous->GetPosition() - post->GetPosition()).Length();
    return result;
}

} // namespace PhysicsBench::Peer
