#pragma once

#include "Toolbox/PtrArray.h"

namespace Corvath
{

class IShape;
struct Contact;

// Two shapes whose bounds met, in the order they were made (MadeBefore), with the contacts the narrow phase
// found between them. A pair lives for as long as the bounds of its shapes meet; each step the narrow phase
// runs on it again and its contacts are kept where they continue a touch of the last step. Pairs come from a
// pool (PairPool.h).
struct ContactPair
{
    IShape* m_FirstShape = nullptr;
    IShape* m_SecondShape = nullptr;
    PtrArray<Contact> m_Contacts;
    // The last step's contacts while the narrow phase runs again, for the new points to continue.
    PtrArray<Contact> m_Previous;
    // Set while the pair belongs to an island.
    bool m_InIsland = false;
    // The search round of the contact map in which the pair search last met the pair; a pair outside
    // islands that the search of a step did not meet is let go.
    uint32_t m_LastMet = 0;
};

// Records a contact of the pair: its pair and bodies are set, and it joins both bodies' contact lists and
// the pair's.
void AddContact(ContactPair& pair, Contact* contact);

} // namespace Corvath
