/*
 * Cross-checks the links between islands, contact pairs, contacts, joints and bodies, most of
 * which are stored at both ends and so can fall out of step. FindBrokenLink goes through the
 * islands first, then the pairs of the contact map, then the dynamic and the static bodies,
 * handing each item to a helper. The first mismatch ends the search and comes back as a string
 * literal, which the caller must not free; null means that no mismatch was found. The checks only
 * read.
 */
#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/Island.h"
#include "Physics/Joint.h"
#include "Physics/Simulation.h"

namespace Corvath
{

namespace
{

const char* CheckIsland(const Island& island, const ContactMap& map)
{
    for (CBody* const body : island.m_Bodies)
    {
        // A body keeps a list of islands, not a single pointer, so membership is tested. Only
        // dynamic bodies are held to one island, in CheckDynamicBody.
        if (!body->GetIslands().Contains(&island))
        {
            return "a body of an island does not name the island";
        }
    }
    for (const Contact* const contact : island.m_Contacts)
    {
        if (contact->m_Island != &island)
        {
            return "a contact of an island names another island";
        }
        // The null test has to come first: both this condition and the map lookup below go through
        // m_Pair.
        if (contact->m_Pair == nullptr || !contact->m_Pair->m_InIsland)
        {
            return "a contact of an island belongs to a pair outside islands";
        }
        // Comparing addresses also catches a different pair stored in the map under the same two
        // shapes.
        if (map.Find(contact->m_Pair->m_FirstShape, contact->m_Pair->m_SecondShape) != contact->m_Pair)
        {
            return "a contact of an island belongs to a pair missing from the map";
        }
    }
    for (const ContactPair* const pair : island.m_Pairs)
    {
        if (!pair->m_InIsland)
        {
            return "a pair of an island is not marked as in an island";
        }
    }
    for (const IJoint* const joint : island.m_Joints)
    {
        if (joint->GetIsland() != &island)
        {
            return "a joint of an island names another island";
        }
    }
    return nullptr;
}

const char* CheckPair(const ContactPair& pair, const ContactMap& map)
{
    // A pair that lost a body to RemoveBody waits, without its shape, for the next step to let it go.
    const bool whole = pair.m_FirstShape != nullptr && pair.m_SecondShape != nullptr;
    // The reverse of the lookup in CheckIsland: here the pair comes from the map's own list, and
    // its shapes must lead back to it.
    if (whole && map.Find(pair.m_FirstShape, pair.m_SecondShape) != &pair)
    {
        return "a pair of the map is not found by its shapes";
    }
    for (const Contact* const contact : pair.m_Contacts)
    {
        if (contact->m_Pair != &pair)
        {
            return "a contact of a pair names another pair";
        }
        // A lost shape gives a null body, so a contact of such a pair must hold null on that same
        // side. Sides count: a contact with the right two bodies swapped is a fault.
        const CBody* const first = pair.m_FirstShape != nullptr ? pair.m_FirstShape->GetBody() : nullptr;
        const CBody* const second = pair.m_SecondShape != nullptr ? pair.m_SecondShape->GetBody() : nullptr;
        if (contact->m_FirstBody != first || contact->m_SecondBody != second)
        {
            return "a contact's bodies are not its pair's";
        }
    }
    return nullptr;
}

const char* CheckDynamicBody(const CBody& body, const PtrArray<Island>& islands)
{
    if (!body.IsDynamic() || !body.IsInSimulation())
    {
        return "the dynamic list holds a static body or one outside the simulation";
    }
    if (body.GetIslands().Count() > 1)
    {
        return "a dynamic body is in more than one island";
    }
    // The count check above leaves at most one entry, so the first is the whole answer. Null
    // stands for a body in no island.
    const Island* const island = body.GetIslands().IsEmpty() ? nullptr : body.GetIslands()[0];
    if (island != nullptr && !islands.Contains(island))
    {
        return "a dynamic body names an island that is not listed";
    }
    for (const Contact* const contact : body.GetContacts())
    {
        if (contact->m_FirstBody != &body && contact->m_SecondBody != &body)
        {
            return "a body lists a contact of other bodies";
        }
        // Covers a body in no island as well: island is then null, and a contact of that body that
        // still names an island is reported.
        if (contact->m_Island != island)
        {
            return "a dynamic body's contact is in another island";
        }
    }
    return nullptr;
}

} // namespace

const char* CSimulation::FindBrokenLink() const
{
    for (const Island* const island : m_Islands)
    {
        if (const char* const fault = CheckIsland(*island, m_ContactMap))
        {
            return fault;
        }
    }
    for (const ContactPair* const pair : m_ContactMap.Pairs())
    {
        if (const char* const fault = CheckPair(*pair, m_ContactMap))
        {
            return fault;
        }
    }
    for (const CBody* const body : m_DynamicBodies)
    {
        if (const char* const fault = CheckDynamicBody(*body, m_Islands))
        {
            return fault;
        }
    }
    for (const CBody* const body : m_StaticBodies)
    {
        // Static bodies are checked for kind and presence only; their islands and contacts are not
        // limited here.
        if (body->IsDynamic() || !body->IsInSimulation())
        {
            return "the static list holds a dynamic body or one outside the simulation";
        }
    }
    return nullptr;
}

} // namespace Corvath
