/*
 * Holds one index node in memory and converts it to and from its fixed-size image. A node with n
 * entries, sorted by key, has n + 1 children; m_Children keeps their stored numbers and m_Loaded,
 * slot for slot, the child nodes in memory. LowerBound finds where a key is or belongs, and Insert
 * puts an entry there with the child that follows it. MarkChanged passes a change up the parent
 * chain, so that each ancestor knows something below it has changed.
 */
#include "File/FsPackV1Node.h"

#include "File/FsPackV2Format.h"

#include <algorithm>
#include <cstring>

namespace Corvath
{

namespace
{

constexpr uint32_t kCount = 0;
constexpr uint32_t kMagic = 4;

// Each stored entry is a child, a key and an id, in that order. The child after the last of n
// entries therefore sits at ChildOffset(n), where another entry would begin.
uint32_t ChildOffset(size_t index)
{
    return kPackV1NodeEntries + kPackV1NodeEntrySize * static_cast<uint32_t>(index);
}

uint32_t KeyOffset(size_t index)
{
    return ChildOffset(index) + 4;
}

uint32_t IdOffset(size_t index)
{
    return KeyOffset(index) + kPackV1KeySize;
}

} // namespace

FsPackV1Node::FsPackV1Node(uint32_t block, FsPackV1Node* parent) : m_Block(block), m_Parent(parent)
{
}

bool FsPackV1Node::Decode(const uint8_t* bytes)
{
    const uint32_t count = LoadPackU32(bytes + kCount);
    const uint32_t magic = LoadPackU32(bytes + kMagic);
    // The oldest writer left the magic word 0.
    if (count > kPackV1NodeMaxKeys || (magic != kPackV1NodeMagic && magic != 0))
    {
        return false;
    }
    // The count was checked first because it sizes the vectors and bounds the reads. A failure
    // further down leaves the node partly filled, so it must not be used then.
    m_Entries.resize(count);
    m_Children.resize(count + 1);
    for (uint32_t i = 0; i < count; ++i)
    {
        m_Children[i] = LoadPackU32(bytes + ChildOffset(i));
        std::memcpy(m_Entries[i].m_Key.data(), bytes + KeyOffset(i), kPackV1KeySize);
        m_Entries[i].m_Id = LoadPackU32(bytes + IdOffset(i));
        // Keys have to rise strictly, so duplicates fail too; the binary search in LowerBound
        // depends on it.
        if (i > 0 && !(m_Entries[i - 1].m_Key < m_Entries[i].m_Key))
        {
            return false;
        }
    }
    m_Children[count] = LoadPackU32(bytes + ChildOffset(count));
    // Cleared before resizing, since resize alone would keep child nodes that belong to the
    // previous content.
    m_Loaded.clear();
    m_Loaded.resize(count + 1);
    return true;
}

void FsPackV1Node::Encode(uint8_t* bytes) const
{
    std::memset(bytes, 0, kPackV1NodeSize);
    StorePackU32(bytes + kCount, static_cast<uint32_t>(m_Entries.size()));
    // A node that was read with a magic word of 0 gets the real one when it is next written.
    StorePackU32(bytes + kMagic, kPackV1NodeMagic);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        StorePackU32(bytes + ChildOffset(i), m_Children[i]);
        std::memcpy(bytes + KeyOffset(i), m_Entries[i].m_Key.data(), kPackV1KeySize);
        StorePackU32(bytes + IdOffset(i), m_Entries[i].m_Id);
    }
    StorePackU32(bytes + ChildOffset(m_Entries.size()), m_Children[m_Entries.size()]);
}

// With keys 10, 20 and 30, looking for 20 gives 1, 25 gives 2 and 40 gives 3, which is one past
// the last entry but still a valid child index.
size_t FsPackV1Node::LowerBound(const FsPackV1Key& key) const
{
    const auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                                     [](const FsPackV1Entry& entry, const FsPackV1Key& wanted)
                                     { return entry.m_Key < wanted; });
    return static_cast<size_t>(at - m_Entries.begin());
}

bool FsPackV1Node::HoldsAt(size_t index, const FsPackV1Key& key) const
{
    return index < m_Entries.size() && m_Entries[index].m_Key == key;
}

// The child goes one slot after the entry: inserting B at 1 into entries A, C with children 0, 1,
// 2 gives A, B, C with children 0, 1, new, 2. The count is not limited here, so the caller keeps
// it within what Encode can store.
void FsPackV1Node::Insert(size_t index, const FsPackV1Entry& entry, uint32_t childAfter,
                          std::unique_ptr<FsPackV1Node> loadedAfter)
{
    const auto at = static_cast<std::ptrdiff_t>(index);
    m_Entries.insert(m_Entries.begin() + at, entry);
    m_Children.insert(m_Children.begin() + at + 1, childAfter);
    m_Loaded.insert(m_Loaded.begin() + at + 1, std::move(loadedAfter));
}

void FsPackV1Node::MarkChanged()
{
    m_Changed = true;
    // The walk stops at the first ancestor already flagged, as those above it were flagged along
    // with it. Flags must therefore not be cleared on an ancestor while a node below it keeps its
    // own.
    for (FsPackV1Node* ancestor = m_Parent; ancestor != nullptr && !ancestor->m_ChildrenChanged;
         ancestor = ancestor->m_Parent)
    {
        ancestor->m_ChildrenChanged = true;
    }
}

// Gives m_Loaded.size() when the child is not among the loaded ones.
size_t FsPackV1Node::PositionOf(const FsPackV1Node* child) const
{
    const auto at =
        std::find_if(m_Loaded.begin(), m_Loaded.end(),
                     [child](const std::unique_ptr<FsPackV1Node>& loaded) { return loaded.get() == child; });
    return static_cast<size_t>(at - m_Loaded.begin());
}

} // namespace Corvath
