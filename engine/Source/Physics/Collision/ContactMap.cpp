#include "Physics/Collision/ContactMap.h"

#include "Physics/Collision/ContactPair.h"
#include "Physics/Shape.h"

#include <algorithm>

namespace Corvath
{

namespace
{

constexpr uint32_t kSmallestTable = 256;

uint64_t AddressBits(const IShape* shape)
{
    // Shapes are at least 8-byte aligned: the low bits say nothing.
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(shape)) >> 3;
}

} // namespace

// The high bits of the products carry every bit of the addresses; the low ones only the low bits.
uint32_t ContactMap::SlotOf(const IShape* first, const IShape* second) const
{
    uint64_t hash = AddressBits(first) * 0x9E3779B97F4A7C15ull + AddressBits(second) * 0xC2B2AE3D27D4EB4Full;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    return static_cast<uint32_t>(hash >> 32) & (m_TableSize - 1);
}

ContactMap::Slot* ContactMap::FindSlot(const IShape* first, const IShape* second) const
{
    if (m_TableSize == 0)
    {
        return nullptr;
    }
    for (uint32_t slot = SlotOf(first, second); m_Table[slot].pair != nullptr;
         slot = (slot + 1) & (m_TableSize - 1))
    {
        if (m_Table[slot].first == first && m_Table[slot].second == second)
        {
            return &m_Table[slot];
        }
    }
    return nullptr;
}

ContactPair* ContactMap::Find(const IShape* first, const IShape* second) const
{
    const Slot* const slot = FindSlot(first, second);
    return slot != nullptr ? slot->pair : nullptr;
}

ContactPair* ContactMap::Meet(const IShape* first, const IShape* second, bool& firstMeeting)
{
    Slot* const slot = FindSlot(first, second);
    if (slot == nullptr)
    {
        return nullptr;
    }
    firstMeeting = slot->lastMet != m_SearchRound;
    if (firstMeeting)
    {
        // A pair kept by KeepMet is marked in the pair alone.
        firstMeeting = slot->pair->m_LastMet != m_SearchRound;
        slot->lastMet = m_SearchRound;
        slot->pair->m_LastMet = m_SearchRound;
    }
    return slot->pair;
}

void ContactMap::KeepMet(ContactPair& pair) const
{
    pair.m_LastMet = m_SearchRound;
}

void ContactMap::Insert(ContactPair* pair)
{
    pair->m_LastMet = m_SearchRound;
    if ((m_Pairs.Count() + 1) * 2 > m_TableSize)
    {
        GrowTable();
    }
    m_Pairs.Append(pair);
    PutInTable(pair);
}

void ContactMap::PutInTable(ContactPair* pair)
{
    uint32_t slot = SlotOf(pair->m_FirstShape, pair->m_SecondShape);
    while (m_Table[slot].pair != nullptr)
    {
        slot = (slot + 1) & (m_TableSize - 1);
    }
    m_Table[slot] = {pair->m_FirstShape, pair->m_SecondShape, pair, pair->m_LastMet};
}

// Empties the pair's slot and moves up every later slot of the same run that its probe would reach
// sooner, so that no look-up stops at the hole.
void ContactMap::TakeOutOfTable(const ContactPair* pair)
{
    const uint32_t mask = m_TableSize - 1;
    // A pair whose body left the simulation has lost a shape, and with it its home slot; it is still
    // found, further round the table.
    uint32_t hole = SlotOf(pair->m_FirstShape, pair->m_SecondShape);
    while (m_Table[hole].pair != pair)
    {
        hole = (hole + 1) & mask;
    }
    for (uint32_t slot = (hole + 1) & mask; m_Table[slot].pair != nullptr; slot = (slot + 1) & mask)
    {
        const uint32_t home = SlotOf(m_Table[slot].first, m_Table[slot].second);
        // The slot's entry may fill the hole when its home does not lie in the cyclic range (hole, slot].
        if (((slot - home) & mask) >= ((slot - hole) & mask))
        {
            m_Table[hole] = m_Table[slot];
            hole = slot;
        }
    }
    m_Table[hole] = Slot{};
}

void ContactMap::GrowTable()
{
    m_TableSize = std::max(kSmallestTable, m_TableSize * 2);
    m_Table = std::make_unique<Slot[]>(m_TableSize);
    for (ContactPair* const pair : m_Pairs)
    {
        PutInTable(pair);
    }
}

void ContactMap::Clear()
{
    m_Pairs.Clear();
    std::fill(m_Table.get(), m_Table.get() + m_TableSize, Slot{});
}

bool PairKeyLess(const ContactPair* a, const ContactPair* b)
{
    if (a->m_FirstShape != b->m_FirstShape)
    {
        return MadeBefore(*a->m_FirstShape, *b->m_FirstShape);
    }
    return MadeBefore(*a->m_SecondShape, *b->m_SecondShape);
}

} // namespace Corvath
