/*
 * Ties a contact to its pair and enters it in the lists of both bodies and the pair.
 */
#include "Physics/Collision/ContactPair.h"

#include "Physics/Body.h"
#include "Physics/Contact.h"

namespace Corvath
{

void AddContact(ContactPair& pair, Contact* contact)
{
    contact->m_Pair = &pair;
    // Both shapes must be attached to a body here, since the lists are reached through these
    // pointers.
    contact->m_FirstBody = pair.m_FirstShape->GetBody();
    contact->m_SecondBody = pair.m_SecondShape->GetBody();
    contact->m_FirstBody->AddContact(contact);
    contact->m_SecondBody->AddContact(contact);
    pair.m_Contacts.Append(contact);
}

} // namespace Corvath
