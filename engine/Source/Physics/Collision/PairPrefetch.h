#pragma once

#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/Shape.h"
#include "Toolbox/PtrArray.h"

#include <cstdint>

namespace Corvath
{

// The pairs of a contact map, their shapes, bodies and contacts lie anywhere in memory. A walk over the
// pairs asks, at each pair, for the pair some steps ahead, for the shapes of a nearer one, and for what
// hangs off the shapes and the pair of a nearer one still, each read from a line asked for before, so that
// all of it is in the cache when the walk gets there.
[[gnu::always_inline]] inline void PrefetchPairsAhead(const PtrArray<ContactPair>& pairs, uint32_t index)
{
    constexpr uint32_t kPairsAhead = 8;
    constexpr uint32_t kShapesAhead = 4;
    constexpr uint32_t kLinksAhead = 2;
    const uint32_t count = pairs.Count();
    if (index + kPairsAhead < count)
    {
        __builtin_prefetch(pairs[index + kPairsAhead]);
    }
    if (index + kShapesAhead < count)
    {
        const ContactPair& pair = *pairs[index + kShapesAhead];
        for (const IShape* const shape : {pair.m_FirstShape, pair.m_SecondShape})
        {
            if (shape != nullptr)
            {
                __builtin_prefetch(shape);
            }
        }
        if (!pair.m_Contacts.IsEmpty())
        {
            __builtin_prefetch(pair.m_Contacts.begin());
        }
    }
    if (index + kLinksAhead < count)
    {
        const ContactPair& pair = *pairs[index + kLinksAhead];
        for (IShape* const shape : {pair.m_FirstShape, pair.m_SecondShape})
        {
            if (shape != nullptr)
            {
                __builtin_prefetch(shape->GetSpaces().begin());
                __builtin_prefetch(shape->GetBody());
            }
        }
        for (const Contact* const contact : pair.m_Contacts)
        {
            PrefetchContact(contact);
        }
    }
}

} // namespace Corvath
