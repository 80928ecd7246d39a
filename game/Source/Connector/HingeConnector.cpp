/*
 * Builds a hinge constraint between the connector's two anchor bodies and lets either end be
 * attached anew. An attach call holds the object, hands the constraint the body chosen by EndBodyA
 * or EndBodyB, and records a position for the world anchor getters.
 */
#include "Connector/HingeConnector.h"

#include "Physics/HingeConstraint.h"

CHingeConnector::CHingeConnector() : CConnector(kTagHingeConnector)
{
    SetConstraint(
        std::make_unique<Corvath::CHingeConstraint>(GetAnchorBodyA(), GetAnchorBodyB(), Corvath::Vector3{}));
}

Corvath::Vector3 CHingeConnector::GetLocalAnchorA()
{
    Unsupported(__LINE__, "GetLocalAnchorA");
}

void CHingeConnector::AttachA(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, point));
    // This is a stored copy, so GetWorldAnchorA does not follow an object that moves later.
    m_PointA = object != nullptr ? object->GetPosition() : point;
}

void CHingeConnector::AttachALocal(IMatterObject*, const Corvath::Vector3&)
{
    Unsupported(__LINE__, "AttachALocal");
}

Corvath::Vector3 CHingeConnector::GetLocalAnchorB()
{
    Unsupported(__LINE__, "GetLocalAnchorB");
}

void CHingeConnector::AttachB(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectB(object);
    SetConstraintBodyB(EndBodyB(object, point));
    m_PointB = object != nullptr ? object->GetPosition() : point;
}

void CHingeConnector::AttachBLocal(IMatterObject*, const Corvath::Vector3&)
{
    Unsupported(__LINE__, "AttachBLocal");
}
