#include "Connector/SpringConnector.h"

#include "Physics/Body.h"
#include "Physics/SpringConstraint.h"

namespace
{
// An end attached to an object without a body has no frame: its anchor is taken as a world point.
Corvath::Vector3 InWorld(Corvath::CBody* const body, const Corvath::Vector3& anchor)
{
    return body != nullptr ? body->ToWorld(anchor) : anchor;
}
} // namespace

CSpringConnector::CSpringConnector() : CConnector(kTagSpringConnector)
{
    SetConstraint(std::make_unique<Corvath::CSpringConstraint>(GetAnchorBodyA(), GetAnchorBodyB(),
                                                               Corvath::Vector3{}, Corvath::Vector3{}));
}

Corvath::Vector3 CSpringConnector::GetWorldAnchorA()
{
    return InWorld(GetConstraint()->GetFirstBody(), GetConstraint()->GetFirstAnchor());
}

Corvath::Vector3 CSpringConnector::GetLocalAnchorA()
{
    return GetConstraint()->GetFirstAnchor();
}

void CSpringConnector::AttachA(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, point));
    if (object != nullptr && object->GetBody() != nullptr)
    {
        GetConstraint()->SetFirstWorldAnchor(point);
    }
    else
    {
        GetConstraint()->SetFirstAnchor(object != nullptr ? point : Corvath::Vector3{});
    }
}

void CSpringConnector::AttachALocal(IMatterObject* const object, const Corvath::Vector3& localPoint)
{
    HoldObjectA(object);
    SetConstraintBodyA(EndBodyA(object, localPoint));
    GetConstraint()->SetFirstAnchor(object != nullptr ? localPoint : Corvath::Vector3{});
}

Corvath::Vector3 CSpringConnector::GetWorldAnchorB()
{
    return InWorld(GetConstraint()->GetSecondBody(), GetConstraint()->GetSecondAnchor());
}

Corvath::Vector3 CSpringConnector::GetLocalAnchorB()
{
    return GetConstraint()->GetSecondAnchor();
}

void CSpringConnector::AttachB(IMatterObject* const object, const Corvath::Vector3& point)
{
    HoldObjectB(object);
    SetConstraintBodyB(EndBodyB(object, point));
    if (object != nullptr && object->GetBody() != nullptr)
    {
        GetConstraint()->SetSecondWorldAnchor(point);
    }
    else
    {
        GetConstraint()->SetSecondAnchor(object != nullptr ? point : Corvath::Vector3{});
    }
}

void CSpringConnector::AttachBLocal(IMatterObject* const object, const Corvath::Vector3& localPoint)
{
    HoldObjectB(object);
    SetConstraintBodyB(EndBodyB(object, localPoint));
    GetConstraint()->SetSecondAnchor(object != nullptr ? localPoint : Corvath::Vector3{});
}
