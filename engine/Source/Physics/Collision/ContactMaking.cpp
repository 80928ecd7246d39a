#include "ContactMaking.h"

#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/ContactPool.h"
#include "Physics/ContactWarmStart.h"
#include "Physics/PlaneRotation.h"

#include <utility>

namespace Corvath
{

Vector3 OffsetInBody(CBody& body, const Vector3& worldOffset)
{
    return PlaneRotation(body.GetAngle()).Undo(worldOffset);
}

namespace
{

// Fills the contact, or a fresh one from the pool when there is none, and records it with the pair.
void RecordContact(ContactPair& pair, Contact* continued, const ContactPoint& point)
{
    Contact* const contact = continued != nullptr ? continued : TakeContact();
    contact->m_Point = point.m_Point;
    contact->m_Normal = point.m_Normal;
    contact->m_Depth = point.m_Depth;
    contact->m_FirstAnchor = point.m_FirstAnchor;
    contact->m_SecondAnchor = point.m_SecondAnchor;
    contact->m_Touching = point.m_Touching;
    contact->m_FirstRim = point.m_FirstRim;
    contact->m_SecondRim = point.m_SecondRim;
    AddContact(pair, contact);
}

} // namespace

void AddContactPoint(ContactPair& pair, const ContactPoint& point)
{
    RecordContact(pair, TakeContinuedContact(pair.m_Previous, point.m_Point, point.m_Normal), point);
}

void AddSoleContactPoint(ContactPair& pair, const ContactPoint& point)
{
    RecordContact(pair, TakeContinuedSoleContact(pair.m_Previous, point.m_Normal), point);
}

// The contacts set aside in the last renewal were all taken again or released, so the two lists only
// trade places. The new points look at the old contacts once the shapes' geometry is worked out: they are
// asked into the cache meanwhile.
void SetContactsAside(ContactPair& pair)
{
    std::swap(pair.m_Previous, pair.m_Contacts);
    for (const Contact* const contact : pair.m_Previous)
    {
        PrefetchContact(contact);
    }
}

void ReleaseDiscontinuedContacts(ContactPair& pair)
{
    for (Contact* const contact : pair.m_Previous)
    {
        ReleaseContact(contact);
    }
    pair.m_Previous.Clear();
}

} // namespace Corvath
