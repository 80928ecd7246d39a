#pragma once

#include "File/FsPackV1Format.h"
#include "File/FsPackV1Key.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{

// A key of the name index and the id it names; id 0 marks a deleted key.
struct FsPackV1Entry
{
    FsPackV1Key m_Key{};
    uint32_t m_Id = 0;
};

// A node of the name index's B-tree as loaded from its 1024-byte allocation: keys in ascending order, with a
// child before each key and one after the last. Children are loaded on demand and kept with their parent.
struct FsPackV1Node
{
    FsPackV1Node(uint32_t block, FsPackV1Node* parent);

    // False for bytes that are no node: another magic, too many keys, or keys out of order.
    bool Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;

    // The first key that is not below the given one.
    size_t LowerBound(const FsPackV1Key& key) const;
    bool HoldsAt(size_t index, const FsPackV1Key& key) const;
    // Puts the entry at the index, with the child that follows it.
    void Insert(size_t index, const FsPackV1Entry& entry, uint32_t childAfter,
                std::unique_ptr<FsPackV1Node> loadedAfter);
    // The node is written at the next write-back; its ancestors lead there.
    void MarkChanged();
    size_t PositionOf(const FsPackV1Node* child) const;

    const uint32_t m_Block;
    FsPackV1Node* m_Parent;
    std::vector<FsPackV1Entry> m_Entries;
    // One more than the entries; 0 where there is no child.
    std::vector<uint32_t> m_Children{0};
    std::vector<std::unique_ptr<FsPackV1Node>> m_Loaded = std::vector<std::unique_ptr<FsPackV1Node>>(1);
    bool m_Changed = false;
    bool m_ChildrenChanged = false;
};

} // namespace Corvath
