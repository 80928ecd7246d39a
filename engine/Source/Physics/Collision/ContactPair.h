#pragma once

#include "Toolbox/PtrArray.h"

namespace Corvath
{

class IShape;
struct Contact;

// Two shapes whose bounds met, in address order, with the contacts the narrow phase found between them.
// Pairs come from a pool (PairPool.h).
struct ContactPair
{
    IShape* m_FirstShape = nullptr;
    IShape* m_SecondShape = nullptr;
    PtrArray<Contact> m_Contacts;
    // Set while the pair belongs to an island.
    bool m_InIsland = false;
};

// Records a contact of the pair: its pair and bodies are set, and it joins both bodies' contact lists and
// the pair's.
void AddContact(ContactPair& pair, Contact* contact);

} // namespace Corvath
