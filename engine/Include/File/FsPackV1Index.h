#pragma once

#include "File/FsPackV1Channel.h"
#include "File/FsPackV1Key.h"
#include "File/FsPackV1Node.h"

#include "platform/kernel/CriticalSection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Corvath
{

class FsPackV1Blocks;
class FsPackV1Header;

// The name index of a version-1 pack: a B-tree from keys to ids, and a journal in front of it. A new key
// costs one write to the journal; a full journal is merged into the tree in one pass. A node that cannot be
// read or is damaged ends a search as missing.
class FsPackV1Index
{
public:
    FsPackV1Index(const FsPackV1Channel& channel, FsPackV1Header& header, FsPackV1Blocks& blocks);
    ~FsPackV1Index();
    FsPackV1Index(const FsPackV1Index&) = delete;
    FsPackV1Index& operator=(const FsPackV1Index&) = delete;

    // Reads the journal and the root; a writable pack without a root gets an empty one. False, with a
    // logged error, when either cannot be read.
    bool Load();

    std::optional<uint32_t> FindKey(const FsPackV1Key& key);
    // The key must be missing.
    void AddKey(const FsPackV1Key& key, uint32_t id);
    // The id the key named, or none when it was missing.
    std::optional<uint32_t> RemoveKey(const FsPackV1Key& key);
    // Reads every node of the tree, changing nothing; false, with the damage reported, when a node cannot
    // be read, is damaged, or is reached twice (a loop).
    bool CheckTree();
    // Writes every node changed since the last write-back and waits for the writes.
    void WriteChangedNodes();

private:
    // Where a key is or would go; no node when the search met damage.
    struct Position
    {
        FsPackV1Node* m_Node = nullptr;
        size_t m_Index = 0;
        bool m_Found = false;
    };

    bool LoadJournal();
    bool LoadRoot();
    Position Search(const FsPackV1Key& key);
    FsPackV1Node* Child(FsPackV1Node& node, size_t index);
    bool CheckBelow(FsPackV1Node& node, uint32_t depth, std::set<uint32_t>& visited);
    void WriteJournalEntry(size_t slot);
    void MergeJournal();
    bool Insert(const FsPackV1Entry& entry);
    std::optional<std::vector<uint32_t>> ReserveNodes(const FsPackV1Node& leaf);
    FsPackV1Node* Split(FsPackV1Node& node, std::vector<uint32_t>& reserved);
    void WriteChanged(FsPackV1Node& node, bool later);

    const FsPackV1Channel& m_Channel;
    FsPackV1Header& m_Header;
    FsPackV1Blocks& m_Blocks;
    platform::CriticalSection m_Lock;
    // In the order of the journal allocation; the map finds a key's slot.
    std::vector<FsPackV1Entry> m_Journal;
    std::map<FsPackV1Key, size_t> m_JournalSlots;
    // Null for a read-only pack that has no root yet.
    std::unique_ptr<FsPackV1Node> m_Root;
};

} // namespace Corvath
