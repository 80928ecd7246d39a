#pragma once

#include "Physics/Body.h"
#include "Physics/BoxShape.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/Shape.h"
#include "Toolbox/PtrArray.h"

#include <cstddef>
#include <cstdint>

namespace Corvath
{

// Asks for every cache line of the given bytes.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, size_t count)
{
    constexpr size_t kLine = 64;
    const char* const bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < count; offset += kLine)
    {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + count - 1);
}

// How many pairs ahead a walk over a contact map's pairs asks for each thing it reads: a walk that does less
// at each pair must ask further ahead. bodyLists asks for where each pair's contacts will be listed on its
// bodies, for a walk that makes contacts; 0 for a walk that does not.
struct PairLookAhead
{
    uint32_t pairs;
    uint32_t shapes;
    uint32_t links;
    uint32_t bodyLists;
};

// The narrow phase, and the lighter walk over its results.
constexpr PairLookAhead kNarrowPhaseLookAhead{16, 8, 4, 2};
constexpr PairLookAhead kResultsLookAhead{24, 12, 6, 0};

// The pairs of a contact map, their shapes, bodies and contacts lie anywhere in memory. A walk over the
// pairs asks, at each pair, for the pair some steps ahead, for the shapes of a nearer one, for what hangs
// off the shapes and the pair of a nearer one still, and for where the next pair's contacts will be listed
// on its bodies, each read from a line asked for before, so that all of it is in the cache when the walk
// gets there. Shapes and bodies are asked for whole: the narrow phase reads a shape's placement and world
// corners and a body's pose and lists, which lie in different lines. A box is the largest shape that keeps
// its world corners in itself; asking for as many bytes of a smaller shape costs a few idle lines.
[[gnu::always_inline]] inline void PrefetchPairsAhead(const PtrArray<ContactPair>& pairs, uint32_t index,
                                                      const PairLookAhead& ahead)
{
    const uint32_t count = pairs.Count();
    if (index + ahead.pairs < count)
    {
        PrefetchBytes(pairs[index + ahead.pairs], sizeof(ContactPair));
    }
    if (index + ahead.shapes < count)
    {
        const ContactPair& pair = *pairs[index + ahead.shapes];
        for (const IShape* const shape : {pair.m_FirstShape, pair.m_SecondShape})
        {
            if (shape != nullptr)
            {
                PrefetchBytes(shape, sizeof(CBoxShape));
            }
        }
        if (!pair.m_Contacts.IsEmpty())
        {
            __builtin_prefetch(pair.m_Contacts.begin());
        }
        __builtin_prefetch(pair.m_Previous.begin());
    }
    if (index + ahead.links < count)
    {
        const ContactPair& pair = *pairs[index + ahead.links];
        for (IShape* const shape : {pair.m_FirstShape, pair.m_SecondShape})
        {
            if (shape != nullptr)
            {
                __builtin_prefetch(shape->GetSpaces().begin());
                PrefetchBytes(shape->GetBody(), sizeof(CBody));
            }
        }
        for (const Contact* const contact : pair.m_Contacts)
        {
            PrefetchContact(contact);
        }
    }
    if (ahead.bodyLists != 0 && index + ahead.bodyLists < count)
    {
        const ContactPair& pair = *pairs[index + ahead.bodyLists];
        for (const IShape* const shape : {pair.m_FirstShape, pair.m_SecondShape})
        {
            if (shape != nullptr)
            {
                __builtin_prefetch(shape->GetBody()->GetContacts().end());
            }
        }
    }
}

} // namespace Corvath
