// The peer engine builds the same scenes through its public interface: the same sizes, densities of 1,
// friction 0.6 and gravity, 10 velocity iterations, sleeping off.

#include "Scenes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace PhysicsBench::Peer
{

namespace
{

// The b2World owns every body and joint created through it and frees them with itself, so the
// pointers handed out are borrowed and no teardown code is needed.
class World
{
public:
    // Continuous collision is off: our engine has none, so the peer would otherwise do more work per step.
    World() : m_World(b2Vec2(0.0f, kGravity))
    {
        // Resting bodies would otherwise drop out of the solver, and a settled scene would cost
        // less per step.
        m_World.SetAllowSleeping(false);
        m_World.SetContinuousPhysics(false);
    }

    b2Body* AddBox(const b2Vec2& position, float width, float height, bool dynamic)
    {
        b2PolygonShape box;
        // SetAsBox takes half sizes: the floor of 52 by 2 is passed as 26 and 1.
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
        // Initialize turns the world point into an anchor local to each body from their current
        // positions, so both must be placed first.
        def.Initialize(first, second, point);
        return static_cast<b2RevoluteJoint*>(m_World.CreateJoint(&def));
    }

    // Box2D corrects positions in a pass of its own with its own iteration count, which the
    // Corvath Step call has no argument for.
    void Step() { m_World.Step(kStep, kVelocityIterations, kPeerPositionIterations); }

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
        // CreateFixture copies the shape, so the caller's local shape may go out of scope. It also
        // works out the mass from the density; static bodies keep a mass of zero.
        body->CreateFixture(&fixture);
        return body;
    }

    b2World m_World;
};

// Placement follows the Corvath pyramid number for number; change both together, or the two
// engines no longer solve the same scene.
class Pyramid final : public IScene
{
public:
    explicit Pyramid(int base)
    {
        m_World.AddBox({0, -1}, static_cast<float>(base) + 10.0f, 2, false);
        for (int row = 0; row < base; ++row)
        {
            const int count = base - row;
            for (int i = 0; i < count; ++i)
            {
                // With a base of 3, row 0 stands at -1, 0 and 1, and row 1 at -0.5 and 0.5.
                const float x = -static_cast<float>(count - 1) / 2.0f + static_cast<float>(i);
                // The last assignment is the lone box of the highest row, so the base must be at
                // least 1.
                m_Top = m_World.AddBox({x, 0.5f + static_cast<float>(row)}, 1, 1, true);
            }
        }
        m_TopPlaced = m_Top->GetPosition().y;
    }

    void Step() override { m_World.Step(); }

    // Called after each timed step, so reading the height does not count towards the step time.
    void Observe() override { m_TopWatch.Note(m_Top->GetPosition().y); }

    SceneChecks Checks() const override
    {
        SceneChecks checks;
        checks.topPlaced = m_TopPlaced;
        checks.topEnded = m_Top->GetPosition().y;
        checks.topLowest = m_TopWatch.Lowest();
        checks.topHighest = m_TopWatch.Highest();
        return checks;
    }

private:
    World m_World;
    b2Body* m_Top = nullptr;
    float m_TopPlaced = 0.0f;
    TopBoxWatch m_TopWatch;
};

class FallingCircles final : public IScene
{
public:
    FallingCircles()
    {
        m_World.AddBox({0, -1}, 52, 2, false);
        // Centred 26 out and 2 wide, so the space between the walls runs from -25 to 25.
        m_World.AddBox({-26, 20}, 2, 40, false);
        m_World.AddBox({26, 20}, 2, 40, false);
        for (int i = 0; i < kCircleCount; ++i)
        {
            const int row = i / 40;
            const int column = i % 40;
            // Columns run from -21.45 to 21.45 in even rows. Circle 83 is row 2, column 3: x
            // -18.15, y 3.2.
            const float x = -21.45f + 1.1f * static_cast<float>(column) + 0.05f * static_cast<float>(row % 2);
            const float y = 1.0f + 1.1f * static_cast<float>(row);
            m_World.AddCircle({x, y}, 0.5f);
        }
    }

    void Step() override { m_World.Step(); }

    SceneChecks Checks() const override { return {}; }

private:
    World m_World;
};

class HingeChain final : public IScene
{
public:
    // The post is static and holds the chain's left end; each link is then hinged to the body
    // before it.
    HingeChain() : m_Post(m_World.AddBox({0, 0}, 0.2f, 0.2f, false))
    {
        b2Body* previous = m_Post;
        for (int i = 0; i < kChainLinks; ++i)
        {
            b2Body* const link = m_World.AddBox({static_cast<float>(i) + 0.5f, 0}, 1.0f, 0.25f, true);
            // The hinge sits at the link's left end, x = i, which is also the right end of the
            // link before; the first one is at the post's centre.
            m_Joints.push_back(m_World.AddHinge(previous, link, {static_cast<float>(i), 0}));
            previous = link;
        }
        m_LastLink = previous;
    }

    void Step() override { m_World.Step(); }

    void Observe() override
    {
        for (const b2RevoluteJoint* const joint : m_Joints)
        {
            // Box2D returns both anchors in world coordinates, so their difference is how far the
            // joint has come apart. The maximum is kept over the whole run.
            m_LargestJointGap =
                std::max(m_LargestJointGap, (joint->GetAnchorB() - joint->GetAnchorA()).Length());
        }
    }

    SceneChecks Checks() const override
    {
        SceneChecks checks;
        checks.largestJointGap = m_LargestJointGap;
        // Measured between centres, as in the Corvath chain; a value other than zero also makes
        // the report print the chain's line.
        checks.lastLinkDistance = (m_LastLink->GetPosition() - m_Post->GetPosition()).Length();
        return checks;
    }

private:
    // Comes first because m_Post is created from it; the pointers below are borrowed and end with
    // it.
    World m_World;
    b2Body* m_Post = nullptr;
    b2Body* m_LastLink = nullptr;
    std::vector<b2RevoluteJoint*> m_Joints;
    float m_LargestJointGap = 0.0f;
};

} // namespace

// The names match those in the Ours namespace, so the benchmark can pass either engine's maker to
// the same template.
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

} // namespace PhysicsBench::Peer
