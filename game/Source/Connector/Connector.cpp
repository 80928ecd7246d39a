/*
 * Owns the constraint and the two anchor bodies of a connector and keeps them in step with the
 * simulation. A derived class sets the constraint in its constructor, then attaches its ends by
 * holding the object, choosing the end's body and passing it to the constraint. The remembered
 * simulation decides whether a change of body has to take the constraint out first, and what the
 * destructor must remove.
 */
#include "Connector/Connector.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Joint.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"
#include "Toolbox/Panic.h"

namespace
{
constexpr float kAnchorRadius = 0.1f;

// Not dynamic, so the body can hold an end in place. Category and mask are zero on purpose: with
// no bits set, no collision filter can match.
std::unique_ptr<Corvath::CBody> MakeAnchorBody()
{
    Corvath::SCircleShapeDesc circle;
    circle.m_Radius = kAnchorRadius;
    circle.m_Category = 0;
    Corvath::SBodyDesc desc;
    desc.m_Dynamic = false;
    desc.m_Solid = false;
    // The description is given the circle's address, so the circle has to live until Create has
    // run.
    desc.m_Shapes.Append(&circle);
    std::unique_ptr<Corvath::CBody> body(Corvath::CBody::Create(desc));
    body->SetCollisionCategory(0);
    body->SetCollisionMask(0);
    return body;
}

// Moves the connector's own anchor and returns the same body; ownership stays with the connector.
Corvath::CBody* PlacedAnchor(Corvath::CBody& anchor, const Corvath::Vector3& point)
{
    anchor.SetPosition(point, true);
    return &anchor;
}
} // namespace

CConnector::CConnector(const uint32_t typeTag)
    : ISupportObject(typeTag), m_AnchorBodyA(MakeAnchorBody()), m_AnchorBodyB(MakeAnchorBody())
{
}

CConnector::~CConnector()
{
    // Nothing that is deleted here may stay listed in the simulation.
    if (m_Simulation != nullptr)
    {
        // The constraint leaves before the bodies it joins. The simulation must still exist at
        // this point unless RemoveFromWorld has run.
        m_Simulation->RemoveConstraint(m_Constraint.get());
        for (Corvath::CBody* const anchor : {m_AnchorBodyA.get(), m_AnchorBodyB.get()})
        {
            if (anchor->IsInSimulation())
            {
                m_Simulation->RemoveBody(anchor);
            }
        }
    }
    // Deleted ahead of the other members, while the anchor bodies and held objects it may refer to
    // still exist.
    m_Constraint.reset();
}

void CConnector::Unsupported(const int line, const char* const operation)
{
    Corvath::Panic(line, "Source\\Connector", operation, "a connector has no position, copy or drawing");
}

IGameObject* CConnector::Clone() const
{
    Unsupported(__LINE__, "Clone");
}

Corvath::Vector3 CConnector::GetPosition() const
{
    Unsupported(__LINE__, "GetPosition");
}

void CConnector::SetPosition(float, float, float, bool)
{
    Unsupported(__LINE__, "SetPosition");
}

void CConnector::Translate(float, float, float, bool)
{
    Unsupported(__LINE__, "Translate");
}

void CConnector::Draw(Corvath::IGraphics&, float, bool)
{
    Unsupported(__LINE__, "Draw");
}

void CConnector::SetAnchorPoint(const Corvath::Vector3& point)
{
    // Needs a constraint to be set already, as do the methods below that add it or change its
    // bodies.
    m_Constraint->SetWorldAnchor(point);
}

void CConnector::AddToWorld(Corvath::CSimulation& simulation)
{
    // A second call with the same simulation must not list the constraint twice. Going to another
    // simulation takes a RemoveFromWorld first.
    if (m_Simulation == &simulation)
    {
        return;
    }
    simulation.AddConstraint(m_Constraint.get());
    m_Simulation = &simulation;
}

void CConnector::RemoveFromWorld(Corvath::CSimulation& simulation)
{
    simulation.RemoveConstraint(m_Constraint.get());
    // From here on, body changes go straight to the constraint and the destructor leaves the
    // simulation alone.
    m_Simulation = nullptr;
}

void CConnector::SetConstraintBodyA(Corvath::CBody* const body)
{
    if (m_Simulation != nullptr)
    {
        m_Simulation->RemoveConstraint(m_Constraint.get());
    }
    m_Constraint->SetFirstBody(body);
    if (m_Simulation != nullptr)
    {
        m_Simulation->AddConstraint(m_Constraint.get());
    }
}

void CConnector::SetConstraintBodyB(Corvath::CBody* const body)
{
    if (m_Simulation != nullptr)
    {
        m_Simulation->RemoveConstraint(m_Constraint.get());
    }
    m_Constraint->SetSecondBody(body);
    if (m_Simulation != nullptr)
    {
        m_Simulation->AddConstraint(m_Constraint.get());
    }
}

void CConnector::SetConstraint(std::unique_ptr<Corvath::IJoint> constraint)
{
    // Deletes any earlier constraint without taking it out of a simulation, so this belongs before
    // AddToWorld.
    m_Constraint = std::move(constraint);
}

void CConnector::HoldObjectA(IMatterObject* const object)
{
    // The counted reference keeps the object from being deleted while it is attached; null empties
    // the end.
    m_ObjectA = Corvath::CountedPtr<IMatterObject>::Share(object);
}

void CConnector::HoldObjectB(IMatterObject* const object)
{
    m_ObjectB = Corvath::CountedPtr<IMatterObject>::Share(object);
}

// With an object, the point is ignored and the anchor body stays where it was last placed.
Corvath::CBody* CConnector::EndBodyA(IMatterObject* const object, const Corvath::Vector3& point)
{
    return object != nullptr ? object->GetBody() : PlacedAnchor(*m_AnchorBodyA, point);
}

Corvath::CBody* CConnector::EndBodyB(IMatterObject* const object, const Corvath::Vector3& point)
{
    return object != nullptr ? object->GetBody() : PlacedAnchor(*m_AnchorBodyB, point);
}
