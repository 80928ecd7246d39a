#pragma once

#include "Connector/Connector.h"

// Pins end A to a fixed anchor: end B is always the anchor body, never an object, placed where the last
// attachment said. Both world anchors answer point A, where end A was attached.
class CBasicHingeConnector : public CConnector
{
public:
    CBasicHingeConnector();

    Corvath::Vector3 GetWorldAnchorA() override { return m_PointA; }
    Corvath::Vector3 GetLocalAnchorA() override;
    // Also fixes end B to the anchor body placed at the point.
    void AttachA(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachALocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;
    Corvath::Vector3 GetWorldAnchorB() override { return m_PointA; }
    Corvath::Vector3 GetLocalAnchorB() override;
    // Ignores the object: moves end B's anchor body to the point.
    void AttachB(IMatterObject* object, const Corvath::Vector3& point) override;
    void AttachBLocal(IMatterObject* object, const Corvath::Vector3& localPoint) override;

    // The anchor bodies of ends without an object enter the simulation with the constraint.
    void AddToWorld(Corvath::CSimulation& simulation) override;
    void RemoveFromWorld(Corvath::CSimulation& simulation) override;

private:
    void FixEndB(const Corvath::Vector3& point);

    Corvath::Vector3 m_PointA;
};
