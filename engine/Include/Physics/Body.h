#pragma once

#include "Math/Vector3.h"
#include "Physics/BodyDesc.h"
#include "Physics/CollisionEvent.h"
#include "Physics/ContactInfo.h"
#include "Physics/EventHandler.h"
#include "Physics/Shape.h"
#include "Physics/VectorOperators.h"
#include "Toolbox/PtrArray.h"

#include <cstdint>

namespace Corvath
{

struct Contact;
struct Island;
class IJoint;

// A rigid body of the 2D physics. Motion is in the x/y plane; z is carried along, and in angular
// quantities z is the spin. The position is the body's reference point: shapes, lever arms and anchors are
// measured from it. The body owns its shapes and raises a collision event per other body per step.
class CBody : public COldEventGenerator<CCollisionEvent>
{
public:
    // The body of a description; shapes whose type is unknown or that cannot be made are left out.
    static CBody* Create(const SBodyDesc& desc);
    // Same flags, state, scale and shapes; not the user value or the previous state.
    CBody* Clone() const;

    CBody(const CBody&) = delete;
    CBody& operator=(const CBody&) = delete;
    // The owner takes the body out of its simulation first.
    ~CBody() override;

    uint32_t GetId() const { return m_Id; }
    void* GetUserValue() const { return m_UserValue; }
    void SetUserValue(void* value) { m_UserValue = value; }
    bool IsInSimulation() const { return m_InSimulation; }
    void SetInSimulation(bool inSimulation) { m_InSimulation = inSimulation; }
    bool IsDynamic() const { return m_Dynamic; }
    bool IsSolid() const { return m_Solid; }
    // Contacts with a body that is not solid are reported but not resolved.
    void SetSolid(bool solid) { m_Solid = solid; }
    float GetDamping() const { return m_Damping; }

    float GetMass() const { return m_Mass; }
    float GetInverseMass() const { return m_InverseMass; }
    float GetInertia() const { return m_Inertia; }
    float GetInverseInertia() const { return m_InverseInertia; }
    // The solver's view: a static body does not yield.
    float GetSolverInverseMass() const { return m_Dynamic ? m_InverseMass : 0.0f; }
    float GetSolverInverseInertia() const { return m_Dynamic ? m_InverseInertia : 0.0f; }
    // In the body frame; it serves only the inertia.
    const Vector3& GetMassCentre() const { return m_MassCentre; }
    float GetScale() const { return m_Scale; }

    const Vector3& GetPosition() const { return m_Position; }
    const Vector3& GetVelocity() const { return m_Velocity; }
    const Vector3& GetAngularVelocity() const { return m_AngularVelocity; }
    // Wraps the stored angle first: beyond 1e6 in magnitude it becomes 0, below 0 or from 2 pi on it is
    // reduced by whole turns toward zero. A negative angle above -2 pi stays as it is.
    float GetAngle();
    const Vector3& GetPreviousPosition() const { return m_PreviousPosition; }
    float GetPreviousAngle() const { return m_PreviousAngle; }
    // An anchor in the body frame placed in the world: position + R(angle) anchor.
    Vector3 ToWorld(const Vector3& anchor);
    // A world point in the body frame: R(-angle) (point - position).
    Vector3 ToBodyFrame(const Vector3& point);
    // The position's x or y or the angle differs from its value before the last integration.
    bool HasMoved() const
    {
        return m_Position.x != m_PreviousPosition.x || m_Position.y != m_PreviousPosition.y ||
               m_Angle != m_PreviousAngle;
    }
    // The shapes' world data must be refreshed before it is used.
    bool AreShapesStale() const { return m_ShapesStale; }

    // A static body inside a simulation ignores these unless forced; a static body takes the new value as
    // its previous one too, so that it does not count as moved.
    void SetPosition(const Vector3& position, bool force);
    void SetPositionXYZ(float x, float y, float z, bool force) { SetPosition({x, y, z}, force); }
    void SetAngle(float radians, bool force);
    void TranslateXYZ(float dx, float dy, float dz, bool force);
    void Translate(const Vector3& delta) { TranslateXYZ(delta.x, delta.y, delta.z, false); }

    // Dynamic bodies only.
    void SetVelocity(const Vector3& velocity);
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Only outside a simulation. A body made static keeps its place and stops.
    void SetDynamic(bool dynamic);
    // Shares the mass over the shapes by their areas.
    void SetMass(float mass);
    // Scales every shape by scale / current scale; the scale must not be 0.
    void SetScale(float scale);
    void SetCollisionCategory(uint32_t bits);
    void SetCollisionMask(uint32_t bits);

    const PtrArray<IShape>& GetShapes() const { return m_Shapes; }
    const PtrArray<Contact>& GetContacts() const { return m_Contacts; }
    // The contacts of the last step as the game reads them; the index must be below GetContacts().Count().
    SContactInfo GetContactInfo(uint32_t index) const;
    // The mass centre in the world: position + R(angle) mass centre.
    Vector3 GetWorldCentre() { return ToWorld(m_MassCentre); }
    // The union of the shapes' world bounds as of their last refresh; false, and both corners untouched,
    // for a body without shapes.
    bool GetBounds(Vector3& min, Vector3& max) const;
    const PtrArray<IJoint>& GetJoints() const { return m_Joints; }
    const PtrArray<Island>& GetIslands() const { return m_Islands; }
    // A joint between the two bodies keeps them from colliding with each other.
    bool IsJoinedWithoutCollision(const CBody& other) const;

    // Used by the simulation step.
    void Integrate(float dt);
    void UpdateShapes();
    void ComputeMassProperties();
    // The contacts' position correction: moves the position by impulse / mass, without turning the body.
    void ApplyPositionImpulse(const Vector3& impulse);
    // The same for a push at a lever arm from the position (in world orientation): it also turns the body.
    void ApplyPositionImpulse(const Vector3& impulse, const Vector3& arm);
    // Velocity change of an impulse whose lever arm from the position is given; dynamic bodies only.
    void ApplyImpulse(const Vector3& impulse, const Vector3& arm)
    {
        if (m_Dynamic)
        {
            m_Velocity += impulse * m_InverseMass;
            m_AngularVelocity += Cross(arm, impulse) * m_InverseInertia;
        }
    }
    // The island solver's results, stored as they are, for any body.
    void StoreMotion(const Vector3& velocity, const Vector3& angularVelocity)
    {
        m_Velocity = velocity;
        m_AngularVelocity = angularVelocity;
    }
    // The position correction's result for a dynamic body; the shapes become stale.
    void StorePlace(const Vector3& position, float angle)
    {
        m_Position = position;
        m_Angle = angle;
        m_ShapesStale = true;
    }
    // Where the island solver keeps the body in its arrays during a step.
    uint32_t GetSolverIndex() const { return m_SolverIndex; }
    void SetSolverIndex(uint32_t index) { m_SolverIndex = index; }
    // Asks for its island, contact and notification lists to be brought into the cache, ahead of a walk
    // over them.
    void PrefetchLinks() const
    {
        __builtin_prefetch(&m_Islands);
        __builtin_prefetch(&m_Contacts);
        __builtin_prefetch(&m_Notified);
    }
    // Changes the spin of any body, static ones included.
    void AddSpin(float spin) { m_AngularVelocity.z += spin; }
    void AddConstraint(IJoint* joint);
    void RemoveConstraint(IJoint* joint);
    void AddIsland(Island* island);
    void RemoveIsland(Island* island) { m_Islands.Remove(island); }
    void AddContact(Contact* contact) { m_Contacts.Append(contact); }
    void ClearContacts() { m_Contacts.Clear(); }
    // Keeps, in order, the contacts of the other islands (static bodies).
    void RemoveContactsOfIsland(const Island* island);
    // Forgets the bodies it heard of since the step began, and they forget it: the record is kept on both
    // sides, so that a body leaving the world leaves no pointer to itself behind.
    void ClearNotified();
    // Calls the handlers about another body unless they heard of it since the step began; a body without
    // handlers records the other all the same.
    void NotifyCollision(CBody* other, ContactPair* pair);
    // Lets go of the step's contacts and of the bodies notified about, when leaving a simulation.
    void Detach();

private:
    CBody();

    bool IgnoresPlacement(bool force) const { return !m_Dynamic && m_InSimulation && !force; }
    void AttachShape(IShape* shape);
    void MarkIslandForRebuild();

    const uint32_t m_Id;
    void* m_UserValue = nullptr;
    bool m_InSimulation = false;
    bool m_Dynamic = true;
    bool m_Solid = true;
    bool m_ShapesStale = false;
    float m_Damping = 0.0f;
    float m_Mass = 0.0f;
    float m_InverseMass = 0.0f;
    float m_Inertia = 0.0f;
    float m_InverseInertia = 0.0f;
    Vector3 m_MassCentre;
    float m_Scale = 1.0f;
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Angle = 0.0f;
    Vector3 m_AngularVelocity;
    Vector3 m_PreviousPosition;
    float m_PreviousAngle = 0.0f;
    PtrArray<IShape> m_Shapes;
    PtrArray<Island> m_Islands;
    PtrArray<Contact> m_Contacts;
    PtrArray<IJoint> m_Joints;
    PtrArray<CBody> m_Notified;
    uint32_t m_SolverIndex = 0;
};

} // namespace Corvath
