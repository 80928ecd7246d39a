/*
 * Turns a contact and its stored impulses into the record that collision events and bodies hand
 * out. Both ways of asking go through the same conversion, which joins the normal and tangent
 * impulses into one world vector.
 */
#include "Physics/ContactInfo.h"

#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/CollisionEvent.h"
#include "Physics/Contact.h"

#include <cmath>

namespace Corvath
{

namespace
{
// The friction direction the solver uses: the normal turned a quarter turn counter-clockwise.
Vector3 TangentOf(const Vector3& normal)
{
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    // A zero normal gives a zero tangent instead of a division by zero.
    if (length == 0.0f)
    {
        return {-normal.y, normal.x, 0.0f};
    }
    return {-normal.y / length, normal.x / length, 0.0f};
}

SContactInfo ReadContact(const Contact& contact)
{
    const float normalImpulse = contact.m_Constraint.GetNormalImpulse();
    const float tangentImpulse = contact.m_Constraint.GetTangentImpulse();
    const Vector3 tangent = TangentOf(contact.m_Normal);
    // With normal (0, 1) the tangent is (-1, 0), so impulses 10 and 3 give (-3, 10).
    return SContactInfo{
        contact.m_FirstBody,
        contact.m_SecondBody,
        contact.m_Point,
        {contact.m_Normal.x * normalImpulse + tangent.x * tangentImpulse,
         contact.m_Normal.y * normalImpulse + tangent.y * tangentImpulse, 0.0f},
    };
}
} // namespace

uint32_t CCollisionEvent::GetContactCount() const
{
    return m_Pair == nullptr ? 0 : m_Pair->m_Contacts.Count();
}

SContactInfo CCollisionEvent::GetContact(const uint32_t index) const
{
    // Needs a pair and an index below GetContactCount, which is 0 without a pair.
    return ReadContact(*m_Pair->m_Contacts[index]);
}

SContactInfo CBody::GetContactInfo(const uint32_t index) const
{
    return ReadContact(*m_Contacts[index]);
}

} // namespace Corvath
