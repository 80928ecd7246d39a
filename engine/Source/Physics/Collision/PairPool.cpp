#include "Physics/Collision/PairPool.h"

#include "Physics/Collision/ContactPair.h"
#include "Physics/ContactPool.h"

namespace Corvath
{

namespace
{

// Never destroyed, so that a simulation torn down late still finds its pool.
PtrArray<ContactPair>& FreePairs()
{
    static PtrArray<ContactPair>* const pool = new PtrArray<ContactPair>();
    return *pool;
}

} // namespace

ContactPair* TakePair()
{
    return FreePairs().IsEmpty() ? new ContactPair() : FreePairs().PopLast();
}

void ReleasePair(ContactPair* pair)
{
    pair->m_InIsland = false;
    pair->m_FirstShape = nullptr;
    pair->m_SecondShape = nullptr;
    for (Contact* const contact : pair->m_Contacts)
    {
        ReleaseContact(contact);
    }
    pair->m_Contacts.Clear();
    FreePairs().Append(pair);
}

void FreePairPool()
{
    for (ContactPair* const pair : FreePairs())
    {
        delete pair;
    }
    FreePairs().Free();
}

} // namespace Corvath
