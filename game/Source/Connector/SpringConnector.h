#pragma once

#include "Connector/Connector.h"

// Joins its two ends with a spring. Each end's anchor is kept in the frame of the body it is fixed to.
class CSpringConnector : public CConnector
{
public:
    CSpringConnector();

    Corvath::Vector3 GetWorldAnchorA() override;
    Corvath::Vector3 GetLocalAnchorA() override;
    // With an object, the world point becomes the anchor in the object's body; without one, the anchor
    // body is placed at the point and the anchor is its centre.
    void AttachA(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachALocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;
    Corvath::Vector3 GetWorldAnchorB() override;
    Corvath::Vector3 GetLocalAnchorB() override;
    void AttachB(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachBLocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;
};
