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
    if (!FreePairs().IsEmpty())
    {
        return FreePairs().PopLast();
    }
    ContactPair* const pair = new ContactPair();
    // The narrow phase makes at most two points a pair.
    pair->m_Contacts.Reserve(2);
    pair->m_Previous.Reserve(2);
    return pair;
}

void ReleasePair(ContactPair* pair)
{
    pair->m_InIsland = false;
    pair->m_LastMet = 0;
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
