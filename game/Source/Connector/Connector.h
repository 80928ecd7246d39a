#pragma once

#include "GameObject/MatterObject.h"
#include "GameObject/SupportObject.h"

#include "Toolbox/CountedPtr.h"

#include <memory>

namespace Corvath
{
class CBody;
class IJoint;
} // namespace Corvath

// Joins two world objects, or an object and a fixed point, with a physics constraint. Each end has an
// anchor body of its own (a small static circle that collides with nothing) to which the end is fixed
// while no object is attached there. A connector has no place, motion or look of its own: asking for its
// position, a copy or a drawing is a programming error that stops the program.
class CConnector : public ISupportObject
{
public:
    ~CConnector() override;

    IGameObject* Clone() const override;
    Corvath::Vector3 GetPosition() const override;
    void SetPosition(float x, float y, float z, bool force) override;
    void Translate(float dx, float dy, float dz, bool force) override;
    float GetOrientation() const override { return 0.0f; }
    void SetOrientation(float, bool) override {}
    void Rotate(float, bool) override {}
    std::optional<Corvath::Vector3> GetVelocity() const override { return std::nullopt; }
    void SetVelocity(float, float, float) override {}
    std::optional<Corvath::Vector3> GetAngularVelocity() const override { return std::nullopt; }
    void SetAngularVelocity(float) override {}
    float GetScale() const override { return 1.0f; }
    void SetScale(float) override {}
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics& graphics, float dt, bool force) override;

    virtual Corvath::Vector3 GetWorldAnchorA() = 0;
    virtual Corvath::Vector3 GetLocalAnchorA() = 0;
    // Attaches the object (or, for none, the anchor body placed at the point) to end A.
    virtual void AttachA(IMatterObject* object, const Corvath::Vector3& point) = 0;
    virtual void AttachALocal(IMatterObject* object, const Corvath::Vector3& localPoint) = 0;
    virtual Corvath::Vector3 GetWorldAnchorB() = 0;
    virtual Corvath::Vector3 GetLocalAnchorB() = 0;
    virtual void AttachB(IMatterObject* object, const Corvath::Vector3& point) = 0;
    virtual void AttachBLocal(IMatterObject* object, const Corvath::Vector3& localPoint) = 0;

    // Adds or removes only the constraint.
    void AddToWorld(Corvath::CSimulation& simulation) override;
    void RemoveFromWorld(Corvath::CSimulation& simulation) override;

    // The joint point of the hinges, set once both ends are attached.
    void SetAnchorPoint(const Corvath::Vector3& point);

    Corvath::CBody* GetAnchorBodyA() const { return m_AnchorBodyA.get(); }
    Corvath::CBody* GetAnchorBodyB() const { return m_AnchorBodyB.get(); }
    IMatterObject* GetObjectA() const { return m_ObjectA.Get(); }
    IMatterObject* GetObjectB() const { return m_ObjectB.Get(); }
    Corvath::IJoint* GetConstraint() const { return m_Constraint.get(); }

protected:
    explicit CConnector(uint32_t typeTag);

    // Made by each kind's constructor, between the two anchor bodies.
    void SetConstraint(std::unique_ptr<Corvath::IJoint> constraint);
    // Holds a reference on the new object of the end and lets go of the previous one.
    void HoldObjectA(IMatterObject* object);
    void HoldObjectB(IMatterObject* object);
    // The body of the end: the object's when there is one, else the anchor body placed at the point.
    Corvath::CBody* EndBodyA(IMatterObject* object, const Corvath::Vector3& point);
    Corvath::CBody* EndBodyB(IMatterObject* object, const Corvath::Vector3& point);
    // Makes the body the constraint's first or second one; a constraint inside a simulation is taken out
    // and put back around the change, so that the bodies' joint lists stay right.
    void SetConstraintBodyA(Corvath::CBody* body);
    void SetConstraintBodyB(Corvath::CBody* body);
    // The simulation the connector was added to, or null.
    Corvath::CSimulation* GetSimulation() const { return m_Simulation; }
    void SetSimulation(Corvath::CSimulation* simulation) { m_Simulation = simulation; }
    [[noreturn]] static void Unsupported(int line, const char* operation);

private:
    Corvath::CSimulation* m_Simulation = nullptr;
    std::unique_ptr<Corvath::CBody> m_AnchorBodyA;
    std::unique_ptr<Corvath::CBody> m_AnchorBodyB;
    Corvath::CountedPtr<IMatterObject> m_ObjectA;
    Corvath::CountedPtr<IMatterObject> m_ObjectB;
    std::unique_ptr<Corvath::IJoint> m_Constraint;
};
