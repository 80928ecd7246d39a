/*
 * Drives a hinge through the base connector's helpers: an attachment records the object, picks the
 * body for the end and hands it to the constraint. Attaching end A also settles end B, so one call
 * is enough to place the hinge. Entering the world puts the anchor bodies in before the
 * constraint, and leaving takes them out after it.
 */
#include "Connector/BasicHingeConnector.h"

#include "Physics/Body.h"
#include "Physics/HingeConstraint.h"
#include "Physics/Simulation.h"

CBasicHingeConnector::CBasicHingeConnector() : CConnector(kTagBasicHingeConnector)
{
    // The base constructor has already made both anchor bodies, so the hinge has valid ends before
    // anything is attached.
    SetConstraint(
        std::make_unique<Corvath::CHingeConstraint>(GetAnchorBodyA(), GetAnchorBodyB(), Corvath::Vector3{}));
}

Corvath::Vector3 CBasicHingeConnector::GetLocalAnchorA()
{
    Unsupported(__LINE__, "GetLocalAnchorA");
}

void CBasicHingeConnector::AttachA(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, point));
    // With an object, this is its position and not the given point: an object at (4, 0) attached
    // at (1, 0) stores (4, 0), while end B's anchor goes to (1, 0).
    m_PointA = object != nullptr ? object->GetPosition() : point;
    FixEndB(point);
}

void CBasicHingeConnector::AttachALocal(IMatterObject*, const Corvath::Vector3&)
{
    Unsupported(__LINE__, "AttachALocal");
}

Corvath::Vector3 CBasicHingeConnector::GetLocalAnchorB()
{
    Unsupported(__LINE__, "GetLocalAnchorB");
}

void CBasicHingeConnector::AttachB(IMatterObject*, const Corvath::Vector3& point)
{
    // Point A stays unchanged, so both world anchors answer as before.
    FixEndB(point);
}

void CBasicHingeConnector::AttachBLocal(IMatterObject*, const Corvath::Vector3&)
{
    Unsupported(__LINE__, "AttachBLocal");
}

void CBasicHingeConnector::FixEndB(const Corvath::Vector3& point)
{
    HoldObjectB(nullptr);
    SetConstraintBodyB(EndBodyB(nullptr, point));
}

void CBasicHingeConnector::AddToWorld(Corvath::CSimulation& simulation)
{
    // The membership test lets this run again without listing a body twice.
    if (GetObjectA() == nullptr && !GetAnchorBodyA()->IsInSimulation())
    {
        simulation.AddBody(GetAnchorBodyA());
    }
    if (GetObjectB() == nullptr && !GetAnchorBodyB()->IsInSimulation())
    {
        simulation.AddBody(GetAnchorBodyB());
    }
    CConnector::AddToWorld(simulation);
}

void CBasicHingeConnector::RemoveFromWorld(Corvath::CSimulation& simulation)
{
    CConnector::RemoveFromWorld(simulation);
    for (Corvath::CBody* const anchor : {GetAnchorBodyB(), GetAnchorBodyA()})
    {
        // Tests membership rather than attached objects, because an anchor may have entered the
        // world before an object took its end.
        if (anchor->IsInSimulation())
        {
            simulation.RemoveBody(anchor);
        }
    }
}
