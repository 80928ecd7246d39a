/*
 * Builds bodies and small simulations for the physics tests. MakeCircle and MakeBox turn a few
 * numbers into a body with one shape, which the caller owns until it is moved into a Scene. A
 * Scene registers bodies and joints with its simulation while keeping ownership itself, and
 * StepTimes advances it with a check of the links after each step.
 */
#pragma once

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/ForceGenerator.h"
#include "Physics/Joint.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"
#include "Physics/VectorOperators.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PhysicsTest
{

using Corvath::CBody;
using Corvath::Vector3;

using BodyPtr = std::unique_ptr<CBody>;

// An aggregate, so tests can name just the options they change, as in {.velocity = v}.
struct BodyOptions
{
    bool dynamic = true;
    bool solid = true;
    Vector3 velocity = {};
    float restitution = 0.0f;
    float friction = 0.0f;
};

inline BodyPtr MakeCircle(const Vector3& position, float radius, const BodyOptions& options = {})
{
    // The body descriptor refers to this local by pointer, so it must stay in scope until Create
    // has returned.
    Corvath::SCircleShapeDesc circle;
    circle.m_Radius = radius;
    circle.m_Restitution = options.restitution;
    circle.m_Friction = options.friction;
    Corvath::SBodyDesc desc;
    desc.m_Dynamic = options.dynamic;
    desc.m_Solid = options.solid;
    desc.m_Position = position;
    desc.m_Velocity = options.velocity;
    desc.m_Shapes.Append(&circle);
    return BodyPtr(CBody::Create(desc));
}

inline BodyPtr MakeBox(const Vector3& position, float width, float height, const BodyOptions& options = {})
{
    Corvath::SBoxShapeDesc box;
    box.m_Width = width;
    box.m_Height = height;
    box.m_Restitution = options.restitution;
    box.m_Friction = options.friction;
    Corvath::SBodyDesc desc;
    desc.m_Dynamic = options.dynamic;
    desc.m_Solid = options.solid;
    desc.m_Position = position;
    desc.m_Velocity = options.velocity;
    desc.m_Shapes.Append(&box);
    return BodyPtr(CBody::Create(desc));
}

class Gravity final : public Corvath::IForceGenerator
{
public:
    explicit Gravity(float pull) : m_Pull(pull) {}

    void Apply(CBody& body, float dt) override
    {
        // Changes the velocity directly, so mass plays no part: a pull of 10 over 1/60 s takes
        // about 0.167 off the y velocity. A positive pull points down.
        body.SetVelocity(body.GetVelocity() + Vector3{0.0f, -m_Pull * dt, 0.0f});
    }

private:
    float m_Pull;
};

// A simulation with one grid space over [-50, 50] x [-50, 50] in cells of 2; it owns the bodies and
// joints added to it and takes everything apart in the order the engine asks for.
class Scene
{
public:
    Scene()
    {
        m_Simulation.AddCollisionSpace(new Corvath::CGridSpace(-50.0f, -50.0f, 100.0f, 100.0f, 50, 50));
    }

    ~Scene()
    {
        // Joints are taken out of the simulation first, then bodies, while both still exist.
        // Bodies are destroyed before the simulation is cleared and its spaces deleted.
        for (const std::unique_ptr<Corvath::IJoint>& joint : m_Joints)
        {
            m_Simulation.RemoveConstraint(joint.get());
        }
        for (const BodyPtr& body : m_Bodies)
        {
            m_Simulation.RemoveBody(body.get());
        }
        m_Bodies.clear();
        m_Simulation.Clear();
        m_Simulation.DeleteCollisionSpaces();
    }

    CBody& Add(BodyPtr body)
    {
        m_Simulation.AddBody(body.get());
        m_Bodies.push_back(std::move(body));
        // Stays valid when more bodies are added: the vector may move its pointers, but not the
        // bodies they point to.
        return *m_Bodies.back();
    }

    template <typename Joint> Joint& Add(std::unique_ptr<Joint> joint)
    {
        // Taken before the move below empties the parameter, and typed so that the caller keeps
        // the concrete joint type.
        Joint& added = *joint;
        m_Simulation.AddConstraint(joint.get());
        m_Joints.push_back(std::move(joint));
        return added;
    }

    // Every step leaves islands, pairs, contacts and bodies linked as they should be.
    void StepTimes(int steps, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < steps; ++i)
        {
            m_Simulation.Step(dt);
            const char* const fault = m_Simulation.FindBrokenLink();
            // ASSERT returns from this function only; the calling test goes on.
            ASSERT_EQ(fault, nullptr) << fault << " after step " << i;
        }
    }

    Corvath::CSimulation& Simulation() { return m_Simulation; }

private:
    Corvath::CSimulation m_Simulation;
    // Joints outlive the bodies: a dying body clears its joints' pointers to it.
    std::vector<std::unique_ptr<Corvath::IJoint>> m_Joints;
    std::vector<BodyPtr> m_Bodies;
};

} // namespace PhysicsTest
