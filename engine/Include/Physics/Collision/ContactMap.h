#pragma once

#include "Toolbox/PtrArray.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class IShape;
struct ContactPair;

// The pairs of a simulation, found by their two shapes. A hash table over the pairs' shape addresses
// answers the look-ups of the pair search; Pairs() lists them in the order they came. Once grown it
// allocates nothing.
class ContactMap
{
public:
    ContactMap() = default;
    ContactMap(const ContactMap&) = delete;
    ContactMap& operator=(const ContactMap&) = delete;

    // first and second in the order they were made, as a pair holds them; null when there is no such pair.
    ContactPair* Find(const IShape* first, const IShape* second) const;
    // The pair must not be in the map yet. It counts as met in the current search round.
    void Insert(ContactPair* pair);

    // Each step's pair search is a new round, in which the search meets the pairs that live on.
    void BeginSearchRound() { ++m_SearchRound; }
    uint32_t GetSearchRound() const { return m_SearchRound; }
    // Find for the pair search: the pair, marked as met in this round, and whether this is the round's
    // first meeting with it. Null when there is no such pair.
    ContactPair* Meet(const IShape* first, const IShape* second, bool& firstMeeting);
    // Marks a pair of the map as met in this round without looking it up.
    void KeepMet(ContactPair& pair) const;
    void Clear();
    // Takes out every pair for which drop(pair) is true, keeping the order of the rest, and hands each
    // one taken out to release(pair).
    template <typename Drop, typename Release> void RemoveWhere(Drop drop, Release release)
    {
        uint32_t kept = 0;
        for (ContactPair* const pair : m_Pairs)
        {
            if (drop(*pair))
            {
                TakeOutOfTable(pair);
                release(pair);
            }
            else
            {
                m_Pairs[kept++] = pair;
            }
        }
        m_Pairs.Truncate(kept);
    }

    const PtrArray<ContactPair>& Pairs() const { return m_Pairs; }
    uint32_t Count() const { return m_Pairs.Count(); }

private:
    uint32_t SlotOf(const IShape* first, const IShape* second) const;
    void PutInTable(ContactPair* pair);
    void TakeOutOfTable(const ContactPair* pair);
    void GrowTable();

    // A slot keeps its pair's key and the round it was last met in, so that a probe, and a pair met
    // again within a round, read no pair.
    struct Slot
    {
        const IShape* first = nullptr;
        const IShape* second = nullptr;
        ContactPair* pair = nullptr;
        uint32_t lastMet = 0;
    };

    Slot* FindSlot(const IShape* first, const IShape* second) const;

    PtrArray<ContactPair> m_Pairs;
    // Open addressing with linear probing; a power-of-two size at most half full.
    std::unique_ptr<Slot[]> m_Table;
    uint32_t m_TableSize = 0;
    uint32_t m_SearchRound = 1;
};

// The order of a contact map's keys: by when the first shape was made, then the second.
bool PairKeyLess(const ContactPair* a, const ContactPair* b);

} // namespace Corvath
