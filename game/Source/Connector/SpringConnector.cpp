/*
 * Creates a spring constraint between the connector's two anchor bodies and keeps no anchor of its
 * own: the getters read the constraint and the attach methods write to it. An attach call holds
 * the object, sets the end's body and then sets the anchor, in that order.
 */
#include "Connector/SpringConnector.h"

#include "Physics/Body.h"
#include "Physics/SpringConstraint.h"

CSpringConnector::CSpringConnector() : CConnector(kTagSpringConnector)
{
    SetConstraint(std::make_unique<Corvath::CSpringConstraint>(GetAnchorBodyA(), GetAnchorBodyB(),
                                                               Corvath::Vector3{}, Corvath::Vector3{}));
}

Corvath::Vector3 CSpringConnector::GetWorldAnchorA()
{
    // The anchor is stored in the body's frame, so the world position is worked out from the body
    // on every call.
    return GetConstraint()->GetFirstBody()->ToWorld(GetConstraint()->GetFirstAnchor());
}

Corvath::Vector3 CSpringConnector::GetLocalAnchorA()
{
    return GetConstraint()->GetFirstAnchor();
}

void CSpringConnector::AttachA(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, point));
    // The body must already be exchanged here, because the world point is converted into the frame
    // of the constraint's current first body.
    if (object != nullptr)
    {
        GetConstraint()->SetFirstWorldAnchor(point);
    }
    else
    {
        GetConstraint()->SetFirstAnchor({});
    }
}

void CSpringConnector::AttachALocal(IMatterObject* const object, const Corvath::Vector3& localPoint)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, localPoint));
    // Without an object, localPoint has gone to EndBodyA instead, and the anchor is zero.
    GetConstraint()->SetFirstAnchor(object != nullptr ? localPoint : Corvath::Vector3{});
}

Corvath::Vector3 CSpringConnector::GetWorldAnchorB()
{
    return GetConstraint()->GetSecondBody()->ToWorld(GetConstraint()->GetSecondAnchor());
}

Corvath::Vector3 CSpringConnector::GetLocalAnchorB()
{
    return GetConstraint()->GetSecondAnchor();
}

void CSpringConnector::AttachB(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectB(object);
    SetConstraintBodyB(EndBodyB(object, point));
    if (object != nullptr)
    {
        GetConstraint()->SetSecondWorldAnchor(point);
    }
    else
    {
        GetConstraint()->SetSecondAnchor({});
    }
}

void CSpringConnector::AttachBLocal(IMatterObject* const object, const Corvath::Vector3& localPoint)
{
    HoldObjectB(object);
    SetConstraintBodyB(EndBodyB(object, localPoint));
    GetConstraint()->SetSecondAnchor(object != nullptr ? localPoint : Corvath::Vector3{});
}
