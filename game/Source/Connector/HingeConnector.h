#pragma once

#include "Connector/Connector.h"

// Pins its two ends together at the anchor point. Point A and point B remember where each end was
// attached: the object's position, or the given point for an end without an object.
class CHingeConnector : public CConnector
{
public:
    CHingeConnector();

    Corvath::Vector3 GetWorldAnchorA() override { return m_PointA; }
    Corvath::Vector3 GetLocalAnchorA() override;
    void AttachA(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachALocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;
    Corvath::Vector3 GetWorldAnchorB() override { return m_PointB; }
    Corvath::Vector3 GetLocalAnchorB() override;
    void AttachB(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachBLocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;

private:
    Corvath::Vector3 m_PointA;
    Corvath::Vector3 m_PointB;
};
