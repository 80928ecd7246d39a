/*
 * Builds the pyramid, falling circles and hinge chain on the Corvath engine, so that their steps
 * can be timed against the peer's. Each scene owns a World, which owns the bodies and hinges and
 * lends raw pointers to the simulation, so teardown order matters. The constructor places
 * everything; after that the caller alternates Step, which is timed, with Observe, which is not,
 * and reads Checks at the end. Sizes and positions must match the peer's scenes, or the ratio
 * compares different work.
 */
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
#include <memory>
#include <vector>

namespace PhysicsBench::Ours
{

namespace
{

using Corvath::CBody;
using Corvath::Vector3;

// Changes the velocity directly instead of adding a force, so the acceleration is the same
// whatever a body's mass.
class Gravity final : public Corvath::IForceGenerator
{
public:
    void Apply(CBody& body, float dt) override
    {
        body.SetVelocity(body.GetVelocity() + Vector3{0.0f, kGravity * dt, 0.0f});
    }
};

// A simulation with gravity and one grid space of cells of about 2 units, owning its bodies and joints.
class World
{
public:
    World(float left, float bottom, float width, float height)
    {
        m_Simulation.SetIterations(kVelocityIterations);
        m_Simulation.AddForceGenerator(&m_Gravity);
        // The cell counts are truncated to whole numbers: a width of 40 gives 20 columns, and 45
        // gives 22 slightly wider than 2. The space is allocated here and released by
        // DeleteCollisionSpaces in the destructor.
        m_Simulation.AddCollisionSpace(new Corvath::CGridSpace(left, bottom, width, height,
                                                               static_cast<uint32_t>(width / 2),
                                                               static_cast<uint32_t>(height / 2)));
    }

    // Takes the joints out while the bodies they link still exist, then takes out the bodies, and
    // only then destroys them, so the simulation never holds a pointer to a dead body.
    ~World()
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

    // Width and height are full sizes, and the density stays at the descriptor's default.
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

    // The point is a world position shared by both bodies, so they must already stand where the
    // joint should hold them.
    void AddHinge(CBody& first, CBody& second, const Vector3& point)
    {
        m_Joints.push_back(std::make_unique<Corvath::CHingeConstraint>(&first, &second, point));
        m_Simulation.AddConstraint(m_Joints.back().get());
    }

    void Step() { m_Simulation.Step(kStep); }

    const std::vector<std::unique_ptr<Corvath::CHingeConstraint>>& Joints() const { return m_Joints; }

private:
    CBody& Add(Corvath::SShapeDesc& shape, const Vector3& position, bool dynamic)
    {
        Corvath::SBodyDesc desc;
        desc.m_Dynamic = dynamic;
        desc.m_Position = position;
        // The descriptor holds the address of a shape on the caller's stack, so it must not be
        // kept beyond this call.
        desc.m_Shapes.Append(&shape);
        m_Bodies.emplace_back(CBody::Create(desc));
        m_Simulation.AddBody(m_Bodies.back().get());
        // The reference stays good as the vector grows, because only the owning pointers move, not
        // the bodies; the scenes rely on this.
        return *m_Bodies.back();
    }

    // Declared before the simulation that points to it, so it is destroyed after it.
    Gravity m_Gravity;
    Corvath::CSimulation m_Simulation;
    std::vector<std::unique_ptr<Corvath::CHingeConstraint>> m_Joints;
    std::vector<std::unique_ptr<CBody>> m_Bodies;
};

// Rows of boxes of side 1 on a static floor; each row is half a box in from the one below.
class Pyramid final : public IScene
{
public:
    // The base must be at least 1, as the last box placed becomes the top. A base of 20 gives a
    // world from -20 to 20 across and -4 to 26 up, with a floor 30 wide.
    explicit Pyramid(int base)
        : m_World(-static_cast<float>(base) / 2.0f - 10.0f, -4.0f, static_cast<float>(base) + 20.0f,
                  static_cast<float>(base) + 10.0f)
    {
        // Centred at -1 with a height of 2, so the floor's surface is at y 0.
        m_World.AddBox({0, -1, 0}, static_cast<float>(base) + 10.0f, 2, false);
        for (int row = 0; row < base; ++row)
        {
            const int count = base - row;
            for (int i = 0; i < count; ++i)
            {
                // Centres the row on x 0: with a base of 4, row 0 stands at -1.5, -0.5, 0.5 and
                // 1.5, and row 1 at -1, 0 and 1.
                const float x = -static_cast<float>(count - 1) / 2.0f + static_cast<float>(i);
                // Overwritten by every box, so it ends on the single box of the last row.
                m_Top = &m_World.AddBox({x, 0.5f + static_cast<float>(row), 0}, 1, 1, true);
            }
        }
        m_TopPlaced = m_Top->GetPosition().y;
    }

    void Step() override { m_World.Step(); }

    void Observe() override { m_TopWatch.Note(m_Top->GetPosition().y); }

    SceneChecks Checks() const override
    {
        SceneChecks checks;
        // The report prints the top box line only when this is not zero; here it is the base less
        // 0.5.
        checks.topPlaced = m_TopPlaced;
        checks.topEnded = m_Top->GetPosition().y;
        checks.topLowest = m_TopWatch.Lowest();
        checks.topHighest = m_TopWatch.Highest();
        return checks;
    }

private:
    World m_World;
    CBody* m_Top = nullptr;
    float m_TopPlaced = 0.0f;
    TopBoxWatch m_TopWatch;
};

// Circles of radius 0.5 dropped in a block of 40 columns into an open box 50 wide.
class FallingCircles final : public IScene
{
public:
    FallingCircles() : m_World(-30.0f, -4.0f, 60.0f, 90.0f)
    {
        m_World.AddBox({0, -1, 0}, 52, 2, false);
        // The walls' inner faces are at -25 and 25, and they rise from y 0 to 40.
        m_World.AddBox({-26, 20, 0}, 2, 40, false);
        m_World.AddBox({26, 20, 0}, 2, 40, false);
        for (int i = 0; i < kCircleCount; ++i)
        {
            const int row = i / 40;
            const int column = i % 40;
            // Spacing of 1.1 leaves a gap of 0.1 between circles, and odd rows shift by 0.05 so
            // that circles do not start exactly above one another. Circle 45 is row 1, column 5: x
            // -15.9, y 2.1.
            const float x = -21.45f + 1.1f * static_cast<float>(column) + 0.05f * static_cast<float>(row % 2);
            const float y = 1.0f + 1.1f * static_cast<float>(row);
            m_World.AddCircle({x, y, 0}, 0.5f);
        }
    }

    void Step() override { m_World.Step(); }

    SceneChecks Checks() const override { return {}; }

private:
    World m_World;
};

// Links of 1 x 0.25 joined end to end, the first hinged to a static post, starting level.
class HingeChain final : public IScene
{
public:
    HingeChain()
        : m_World(-110.0f, -110.0f, 220.0f, 120.0f), m_Post(&m_World.AddBox({0, 0, 0}, 0.2f, 0.2f, false))
    {
        CBody* previous = m_Post;
        for (int i = 0; i < kChainLinks; ++i)
        {
            // Link i covers x from i to i + 1 and is hinged at its left end: link 3 is centred at
            // 3.5 with its hinge at 3, where link 2 ends.
            CBody& link = m_World.AddBox({static_cast<float>(i) + 0.5f, 0, 0}, 1.0f, 0.25f, true);
            m_World.AddHinge(*previous, link, {static_cast<float>(i), 0, 0});
            previous = &link;
        }
        m_LastLink = previous;
    }

    void Step() override { m_World.Step(); }

    // Each joint keeps an anchor local to each body. Turned into world positions the two should
    // coincide, so their distance is the joint's error; the largest over all joints and steps is
    // kept.
    void Observe() override
    {
        for (const std::unique_ptr<Corvath::CHingeConstraint>& joint : m_World.Joints())
        {
            const Vector3 gap = joint->GetSecondBody()->ToWorld(joint->GetSecondAnchor()) -
                                joint->GetFirstBody()->ToWorld(joint->GetFirstAnchor());
            m_LargestJointGap = std::max(m_LargestJointGap, Corvath::Length(gap));
        }
    }

    SceneChecks Checks() const override
    {
        SceneChecks checks;
        checks.largestJointGap = m_LargestJointGap;
        // A straight chain of 10 links would give 9.5, since the last link is measured at its
        // centre.
        checks.lastLinkDistance = Corvath::Length(m_LastLink->GetPosition() - m_Post->GetPosition());
        return checks;
    }

private:
    // Must stay the first member, because m_Post is initialised by adding a box to it.
    World m_World;
    CBody* m_Post = nullptr;
    CBody* m_LastLink = nullptr;
    float m_LargestJointGap = 0.0f;
};

} // namespace

// The scene classes are local to this file, so callers reach them only through these functions.
std::unique_ptr<IScene> MakePyramid(int base)
{
    return std::make_unique<Pyramid>(base);
}

std::unique_ptr<IScene> MakeFallingCircles()
{
    return std::make_unique<FallingCircles>();
}

std::unique_ptr<IScene> MakeHingeChain()
{
    return std::make_unique<HingeChain>();
}

} // namespace PhysicsBench::Ours
