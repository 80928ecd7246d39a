/*
 * Implements a rigid body: its placement and motion, the mass it derives from its shapes, and its
 * links to contacts, joints and islands. Create and Clone attach the shapes first and compute the
 * mass from them afterwards. Integrate and the placement methods only mark the shapes stale, and
 * UpdateShapes brings their world form up to date. A body that is not dynamic takes no velocity
 * from the setters, and placing it moves its previous placement along. Joint changes flag the
 * island of a dynamic body for a rebuild.
 */
#include "Physics/Body.h"

#include "Physics/BoxShape.h"
#include "Physics/CircleShape.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/ContactPool.h"
#include "Physics/Island.h"
#include "Physics/Joint.h"
#include "Physics/PlaneRotation.h"
#include "Physics/PolygonShape.h"
#include "Toolbox/Panic.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{

constexpr long double kTwoPi = 6.283185307179586476925286766559L;
constexpr float kMaxSpin = 62.831852f;
constexpr float kLargestAngle = 1e6f;

// Raised before use, so the first body gets 1; clones get a number of their own too.
uint32_t s_LastBodyId = 0;

// The type tag alone decides the cast, so it must match the real type of the description. An
// unknown tag gives null, and Create then leaves that shape out.
IShape* CreateShape(const SShapeDesc& desc)
{
    switch (desc.m_ShapeType)
    {
    case kCircleShape:
        return CCircleShape::Create(static_cast<const SCircleShapeDesc&>(desc));
    case kBoxShape:
        return CBoxShape::Create(static_cast<const SBoxShapeDesc&>(desc));
    case kPolygonShape:
        return CPolygonShape::Create(static_cast<const SPolygonShapeDesc&>(desc));
    default:
        return nullptr;
    }
}

} // namespace

CBody::CBody() : m_Id(++s_LastBodyId)
{
    // Most bodies touch a few others and sit in one island: small lists to begin with keep them near the
    // body in memory; a list that fills grows as any other.
    m_Contacts.Reserve(8);
    m_Islands.Reserve(2);
}

CBody* CBody::Create(const SBodyDesc& desc)
{
    CBody* const body = new CBody();
    body->m_Dynamic = desc.m_Dynamic;
    body->m_Solid = desc.m_Solid;
    body->m_Damping = desc.m_Damping;
    body->m_Position = body->m_PreviousPosition = desc.m_Position;
    body->m_Velocity = desc.m_Velocity;
    body->m_Angle = body->m_PreviousAngle = desc.m_Angle;
    body->m_AngularVelocity = desc.m_AngularVelocity;
    body->m_UserValue = desc.m_UserValue;
    if (!body->m_Dynamic)
    {
        body->m_Velocity = {};
        body->m_AngularVelocity = {};
    }
    for (const SShapeDesc* const shapeDesc : desc.m_Shapes)
    {
        if (shapeDesc != nullptr)
        {
            IShape* const shape = CreateShape(*shapeDesc);
            if (shape != nullptr)
            {
                body->AttachShape(shape);
            }
        }
    }
    body->ComputeMassProperties();
    return body;
}

// The copy has its own shapes but starts without contacts, joints or islands, and the user value
// is not carried over.
CBody* CBody::Clone() const
{
    CBody* const body = new CBody();
    body->m_Dynamic = m_Dynamic;
    body->m_Solid = m_Solid;
    body->m_Damping = m_Damping;
    body->m_Position = m_Position;
    body->m_Velocity = m_Velocity;
    body->m_Angle = m_Angle;
    body->m_AngularVelocity = m_AngularVelocity;
    body->m_Scale = m_Scale;
    for (const IShape* const shape : m_Shapes)
    {
        body->AttachShape(shape->Clone());
    }
    body->ComputeMassProperties();
    return body;
}

CBody::~CBody()
{
    for (Contact* const contact : m_Contacts)
    {
        ReleaseContact(contact);
    }
    // Joints are only told to forget the body, while the shapes belong to it and are deleted.
    for (IJoint* const joint : m_Joints)
    {
        joint->ForgetBody(this);
    }
    for (IShape* const shape : m_Shapes)
    {
        delete shape;
    }
}

void CBody::AttachShape(IShape* shape)
{
    // The shape needs its body first, as UpdateWorld takes no placement of its own. The mass is
    // left to the caller, who computes it once after the last shape.
    shape->SetBody(this);
    shape->UpdateWorld();
    m_Shapes.Append(shape);
}

float CBody::GetAngle()
{
    // Below this in magnitude, a float angle lies within a turn either way and is left as it is.
    constexpr float kWithinATurn = 6.28318f;
    if (std::fabs(m_Angle) < kWithinATurn)
    {
        return m_Angle;
    }
    // Past a million, neighbouring floats lie at least 0.0625 apart, too coarse for a useful
    // remainder, so the angle starts again at zero.
    if (std::fabs(m_Angle) > kLargestAngle)
    {
        m_Angle = 0.0f;
    }
    // Within one turn either way the reduction leaves the angle as it is: trunc gives 0 below zero too.
    const long double angle = m_Angle;
    if (angle <= -kTwoPi || angle >= kTwoPi)
    {
        // Removes whole turns and keeps the sign: 7.0 becomes about 0.717 and -7.0 about -0.717.
        // The result is stored, so the next call returns early.
        m_Angle = static_cast<float>(angle - std::trunc(angle / kTwoPi) * kTwoPi);
    }
    return m_Angle;
}

Vector3 CBody::ToWorld(const Vector3& anchor)
{
    return m_Position + PlaneRotation(GetAngle()).Apply(anchor);
}

Vector3 CBody::ToBodyFrame(const Vector3& point)
{
    // Undoes ToWorld in reverse order: the position comes off before the rotation.
    return PlaneRotation(GetAngle()).Undo(point - m_Position);
}

void CBody::SetPosition(const Vector3& position, bool force)
{
    if (IgnoresPlacement(force))
    {
        return;
    }
    m_Position = position;
    // The previous position follows, so placing such a body does not look like movement; a dynamic
    // body keeps the old one.
    if (!m_Dynamic)
    {
        m_PreviousPosition = position;
    }
    m_ShapesStale = true;
}

void CBody::SetAngle(float radians, bool force)
{
    if (IgnoresPlacement(force))
    {
        return;
    }
    m_Angle = radians;
    if (!m_Dynamic)
    {
        m_PreviousAngle = radians;
    }
    m_ShapesStale = true;
}

void CBody::TranslateXYZ(float dx, float dy, float dz, bool force)
{
    SetPosition(m_Position + Vector3{dx, dy, dz}, force);
}

void CBody::SetVelocity(const Vector3& velocity)
{
    if (m_Dynamic)
    {
        m_Velocity = velocity;
    }
}

void CBody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (m_Dynamic)
    {
        m_AngularVelocity = angularVelocity;
    }
}

void CBody::SetDynamic(bool dynamic)
{
    // Fixed while the body is simulated, because the kind decides how many islands it may be in.
    if (m_InSimulation)
    {
        return;
    }
    m_Dynamic = dynamic;
    if (!dynamic)
    {
        m_PreviousPosition = m_Position;
        m_PreviousAngle = m_Angle;
        m_Velocity = m_AngularVelocity = {};
    }
}

void CBody::SetMass(float mass)
{
    m_Mass = mass;
    float totalArea = 0.0f;
    for (const IShape* const shape : m_Shapes)
    {
        totalArea += shape->GetArea();
    }
    if (totalArea != 0.0f)
    {
        for (IShape* const shape : m_Shapes)
        {
            // Shares the mass out by area: 6 over areas 1 and 2 gives 2 and 4.
            // ComputeMassProperties then sums the shapes again, so without any area their old
            // masses stand and the value passed in has no effect.
            shape->SetMass(mass * shape->GetArea() / totalArea);
        }
    }
    ComputeMassProperties();
}

void CBody::SetScale(float scale)
{
    // A changed angle makes the body count as moved, so the spaces sort its shapes again next step.
    m_PreviousAngle -= 0.001f;
    // The argument is the new absolute scale, while shapes take a relative factor: going from 2 to
    // 3 scales them by 1.5. It must not be zero, since the next call divides by it.
    const float factor = scale / m_Scale;
    for (IShape* const shape : m_Shapes)
    {
        shape->Scale(factor);
    }
    UpdateShapes();
    ComputeMassProperties();
    m_Scale = scale;
}

void CBody::SetCollisionCategory(uint32_t bits)
{
    for (IShape* const shape : m_Shapes)
    {
        shape->SetCategory(bits);
    }
}

void CBody::SetCollisionMask(uint32_t bits)
{
    for (IShape* const shape : m_Shapes)
    {
        shape->SetMask(bits);
    }
}

void CBody::ComputeMassProperties()
{
    m_Mass = 0.0f;
    m_MassCentre = {};
    for (const IShape* const shape : m_Shapes)
    {
        m_Mass += shape->GetMass();
        m_MassCentre += shape->GetLocalOffset() * shape->GetMass();
    }
    // A body without mass keeps an inverse of zero, so impulses do not move it and nothing divides
    // by zero.
    m_InverseMass = 0.0f;
    if (m_Mass != 0.0f)
    {
        m_MassCentre = {m_MassCentre.x / m_Mass, m_MassCentre.y / m_Mass, m_MassCentre.z / m_Mass};
        m_InverseMass = 1.0f / m_Mass;
    }
    // Needs the finished centre, hence the second pass. Each shape adds its own inertia plus its
    // mass times the squared distance to the centre: two masses of 1 at x 0 and 2 have their
    // centre at 1 and add 1 each.
    m_Inertia = 0.0f;
    for (const IShape* const shape : m_Shapes)
    {
        m_Inertia +=
            LengthSquared(shape->GetLocalOffset() - m_MassCentre) * shape->GetMass() + shape->GetInertia();
    }
    m_InverseInertia = m_Inertia == 0.0f ? 0.0f : 1.0f / m_Inertia;
}

void CBody::Integrate(float dt)
{
    // Saved before the move, so that the previous and current placement span exactly this step.
    m_PreviousPosition = m_Position;
    m_PreviousAngle = m_Angle;
    m_Position += m_Velocity * dt;
    m_Angle += m_AngularVelocity.z * dt;
    // Damping acts after the move, so it shows in the next step.
    const float damping = m_Damping * dt;
    // A share of the speed is lost: damping 0.5 with a step of 0.1 leaves 95 percent.
    m_Velocity -= m_Velocity * damping;
    m_AngularVelocity -= m_AngularVelocity * damping;
    m_AngularVelocity.z = std::clamp(m_AngularVelocity.z, -kMaxSpin, kMaxSpin);
    m_ShapesStale = true;
}

void CBody::UpdateShapes()
{
    m_ShapesStale = false;
    for (IShape* const shape : m_Shapes)
    {
        shape->UpdateWorld();
    }
}

void CBody::ApplyPositionImpulse(const Vector3& impulse)
{
    if (IgnoresPlacement(false))
    {
        return;
    }
    m_Position += impulse * m_InverseMass;
    if (!m_Dynamic)
    {
        m_PreviousPosition = m_Position;
        m_PreviousAngle = m_Angle;
    }
    m_ShapesStale = true;
}

void CBody::ApplyPositionImpulse(const Vector3& impulse, const Vector3& arm)
{
    if (IgnoresPlacement(false))
    {
        return;
    }
    // Turned before the call below, which for a body that is not dynamic copies the angle into the
    // previous one and would otherwise miss this change. An arm of (2, 0) with an impulse of (0,
    // 3) turns by 6 times the inverse inertia.
    m_Angle += (arm.x * impulse.y - arm.y * impulse.x) * m_InverseInertia;
    ApplyPositionImpulse(impulse);
}

bool CBody::IsJoinedWithoutCollision(const CBody& other) const
{
    for (const IJoint* const joint : m_Joints)
    {
        const CBody* const partner =
            joint->GetFirstBody() == this ? joint->GetSecondBody() : joint->GetFirstBody();
        // One joint that forbids collision is enough, even if another between the same two bodies
        // allows it.
        if (partner == &other && !joint->GetBodiesCollide())
        {
            return true;
        }
    }
    return false;
}

void CBody::AddConstraint(IJoint* joint)
{
    m_Joints.Append(joint);
    MarkIslandForRebuild();
}

void CBody::RemoveConstraint(IJoint* joint)
{
    m_Joints.RemoveKeepingOrder(joint);
    MarkIslandForRebuild();
}

void CBody::MarkIslandForRebuild()
{
    // A dynamic body has one island at most, so the first entry is the one. Other bodies may be in
    // several and flag none.
    if (m_Dynamic && !m_Islands.IsEmpty())
    {
        m_Islands[0]->m_Rebuild = true;
    }
}

void CBody::AddIsland(Island* island)
{
    if (m_Dynamic && !m_Islands.IsEmpty())
    {
        Panic(767, "Source/Physics/Body", "m_Islands.IsEmpty()", "A dynamic body can be in one island only");
    }
    // A body that is not dynamic may join many islands, but is listed once in each.
    if (!m_Dynamic && m_Islands.Contains(island))
    {
        return;
    }
    m_Islands.Append(island);
}

void CBody::RemoveContactsOfIsland(const Island* island)
{
    uint32_t kept = 0;
    for (Contact* const contact : m_Contacts)
    {
        if (contact->m_Island != island)
        {
            // Packs the kept contacts to the front in their old order; kept never runs ahead of
            // the read position, so nothing unread is overwritten. The removed contacts are not
            // released here.
            m_Contacts[kept++] = contact;
        }
    }
    m_Contacts.Truncate(kept);
}

void CBody::NotifyCollision(CBody* other, ContactPair* pair)
{
    if (m_Notified.Contains(other))
    {
        return;
    }
    if (HasHandlers())
    {
        SendEvent(CCollisionEvent(this, other, pair));
    }
    // Recorded even without handlers, so one added later hears nothing of this pair until the
    // records are cleared.
    m_Notified.Append(other);
}

void CBody::ClearNotified()
{
    // The other bodies lie apart in memory: their records are asked for at once rather than one by one.
    for (const CBody* const other : m_Notified)
    {
        __builtin_prefetch(&other->m_Notified);
    }
    for (CBody* const other : m_Notified)
    {
        // The other side forgets this body as well, so a new touch is reported again by both.
        other->m_Notified.Remove(this);
    }
    m_Notified.Clear();
}

// Cuts the body out of its contacts without releasing them: the contact and its shape pair lose
// their pointers to it. With the list emptied, the destructor has no contact left to release.
void CBody::Detach()
{
    for (Contact* const contact : m_Contacts)
    {
        if (contact->m_FirstBody == this)
        {
            contact->m_FirstBody = nullptr;
        }
        if (contact->m_SecondBody == this)
        {
            contact->m_SecondBody = nullptr;
        }
        ContactPair& pair = *contact->m_Pair;
        if (pair.m_FirstShape != nullptr && pair.m_FirstShape->GetBody() == this)
        {
            pair.m_FirstShape = nullptr;
        }
        if (pair.m_SecondShape != nullptr && pair.m_SecondShape->GetBody() == this)
        {
            pair.m_SecondShape = nullptr;
        }
    }
    m_Contacts.Clear();
    ClearNotified();
}

} // namespace Corvath
