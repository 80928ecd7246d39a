/*
 * Contacts circulate through one shared list: taking pops the most recently released one, or
 * allocates when the list is empty, and releasing resets the contact before appending it.
 */
#include "Physics/ContactPool.h"

#include "Physics/Contact.h"
#include "Toolbox/PtrArray.h"

namespace Corvath
{

namespace
{

// Never destroyed, so that a simulation torn down late still finds its pool.
PtrArray<Contact>& FreeContacts()
{
    static PtrArray<Contact>* const pool = new PtrArray<Contact>();
    return *pool;
}

} // namespace

Contact* TakeContact()
{
    return FreeContacts().IsEmpty() ? new Contact() : FreeContacts().PopLast();
}

void ReleaseContact(Contact* contact)
{
    // TakeContact resets nothing, so fields not cleared here, such as the point and normal, reach
    // the next user with their old values.
    contact->m_FirstBody = nullptr;
    contact->m_SecondBody = nullptr;
    contact->m_Island = nullptr;
    contact->m_Enforced = false;
    contact->m_Touching = true;
    contact->m_Restitution = 0.0f;
    contact->m_Friction = 0.0f;
    contact->m_Constraint.ClearImpulses();
    FreeContacts().Append(contact);
}

void FreeContactPool()
{
    for (Contact* const contact : FreeContacts())
    {
        delete contact;
    }
    FreeContacts().Free();
}

} // namespace Corvath
