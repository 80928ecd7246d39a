/*
 * Maps keys to ids through a journal of recent additions and a tree of nodes that are read from
 * the pack when first needed. AddKey appends to the journal, and once that is full MergeJournal
 * moves its entries into the tree; lookups and removals therefore try the journal first and the
 * tree second. An id of 0 marks a removed key in either place. Load comes before other calls,
 * since it fills the journal and sets the root. The entry points take m_Lock, and the helpers run
 * with it held. Tree changes stay in memory until WriteChanged passes them on.
 */
#include "File/FsPackV1Index.h"

#include "File/FsPackV1Blocks.h"
#include "File/FsPackV1Header.h"
#include "File/FsPackV2Format.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

#include <array>
#include <cstring>

namespace Corvath
{

namespace
{
// A split keeps the first half, moves the middle key up and the second half to a new node.
constexpr size_t kKeysLeftBySplit = kPackV1NodeMaxKeys / 2;
} // namespace

FsPackV1Index::FsPackV1Index(const FsPackV1Channel& channel, FsPackV1Header& header, FsPackV1Blocks& blocks)
    : m_Channel(channel), m_Header(header), m_Blocks(blocks)
{
}

FsPackV1Index::~FsPackV1Index() = default;

// The root comes second because LoadRoot may allocate and write a new node, which must not happen
// when the journal could not be read.
bool FsPackV1Index::Load()
{
    const platform::ScopedLock lock(m_Lock);
    return LoadJournal() && LoadRoot();
}

bool FsPackV1Index::LoadJournal()
{
    std::vector<uint8_t> bytes(size_t{m_Header.m_JournalCount} * kPackV1JournalEntrySize);
    if (!m_Channel.Read(FsPackV1Place{m_Header.m_Journal, 0}, bytes.data(),
                        static_cast<uint32_t>(bytes.size())))
    {
        m_Channel.ReportDamage("journal cannot be read", m_Header.m_Journal);
        return false;
    }
    // A position in m_Journal is also the position in the pack, from which WriteJournalEntry
    // derives its offset. Entries with id 0 therefore keep their place here and are merely left
    // out of the lookup map.
    m_Journal.resize(m_Header.m_JournalCount);
    for (size_t slot = 0; slot < m_Journal.size(); ++slot)
    {
        const uint8_t* const entry = bytes.data() + slot * kPackV1JournalEntrySize;
        std::memcpy(m_Journal[slot].m_Key.data(), entry, kPackV1KeySize);
        m_Journal[slot].m_Id = LoadPackU32(entry + kPackV1KeySize);
        if (m_Journal[slot].m_Id != 0)
        {
            m_JournalSlots.emplace(m_Journal[slot].m_Key, slot);
        }
    }
    return true;
}

bool FsPackV1Index::LoadRoot()
{
    if (m_Header.m_Root != 0)
    {
        std::array<uint8_t, kPackV1NodeSize> bytes{};
        m_Root = std::make_unique<FsPackV1Node>(m_Header.m_Root, nullptr);
        if (!m_Channel.Read(FsPackV1Place{m_Header.m_Root, 0}, bytes.data(), kPackV1NodeSize) ||
            !m_Root->Decode(bytes.data()))
        {
            m_Channel.ReportDamage("root node damaged", m_Header.m_Root);
            m_Root.reset();
            return false;
        }
        return true;
    }
    // A read-only pack without a tree is valid: m_Root stays null, and Search then finds nothing.
    if (m_Channel.IsReadOnly())
    {
        return true;
    }
    const uint32_t block = m_Blocks.Allocate(PACK_V1_USE_INDEX_NODE, kPackV1NodeSize, true);
    if (block == kPackV1NoBlock)
    {
        return false;
    }
    m_Root = std::make_unique<FsPackV1Node>(block, nullptr);
    std::array<uint8_t, kPackV1NodeSize> bytes{};
    m_Root->Encode(bytes.data());
    if (!m_Channel.Write(FsPackV1Place{block, 0}, bytes.data(), kPackV1NodeSize))
    {
        return false;
    }
    // The header takes over the new root after the node has been written, so it does not point to
    // a block without a valid node.
    m_Header.m_Root = block;
    m_Header.MarkChanged();
    return true;
}

std::optional<uint32_t> FsPackV1Index::FindKey(const FsPackV1Key& key)
{
    const platform::ScopedLock lock(m_Lock);
    if (const auto slot = m_JournalSlots.find(key); slot != m_JournalSlots.end())
    {
        return m_Journal[slot->second].m_Id;
    }
    const Position position = Search(key);
    // A removed key can still stand in the tree with id 0 and counts as absent.
    if (!position.m_Found || position.m_Node->m_Entries[position.m_Index].m_Id == 0)
    {
        return std::nullopt;
    }
    return position.m_Node->m_Entries[position.m_Index].m_Id;
}

void FsPackV1Index::AddKey(const FsPackV1Key& key, uint32_t id)
{
    const platform::ScopedLock lock(m_Lock);
    m_Journal.push_back(FsPackV1Entry{key, id});
    m_JournalSlots.insert_or_assign(key, m_Journal.size() - 1);
    // The entry is written before the count that covers it is raised.
    WriteJournalEntry(m_Journal.size() - 1);
    m_Header.m_JournalCount = static_cast<uint32_t>(m_Journal.size());
    m_Header.MarkChanged();
    // Merging as soon as the capacity is reached leaves a free slot for the next call. With a
    // capacity of 4, the fourth key moves all four into the tree and the count returns to 0.
    if (m_Journal.size() >= m_Header.m_JournalCapacity)
    {
        MergeJournal();
    }
}

// Returns the id that the key had, or nothing when it was absent. With journal entries A, B, C, D,
// removing B copies D to slot 1, rewrites that slot and lowers the count to 3.
std::optional<uint32_t> FsPackV1Index::RemoveKey(const FsPackV1Key& key)
{
    const platform::ScopedLock lock(m_Lock);
    if (const auto found = m_JournalSlots.find(key); found != m_JournalSlots.end())
    {
        const size_t slot = found->second;
        const size_t last = m_Journal.size() - 1;
        const uint32_t id = m_Journal[slot].m_Id;
        m_JournalSlots.erase(found);
        // The last entry fills the gap, so that the journal stays dense.
        if (slot != last)
        {
            m_Journal[slot] = m_Journal[last];
            // The map is adjusted only if it refers to the moved entry. An entry with id 0 has no
            // place in the map, and a key entered twice may be listed under another slot.
            if (const auto moved = m_JournalSlots.find(m_Journal[slot].m_Key);
                moved != m_JournalSlots.end() && moved->second == last)
            {
                moved->second = slot;
            }
            WriteJournalEntry(slot);
        }
        m_Journal.pop_back();
        m_Header.m_JournalCount = static_cast<uint32_t>(m_Journal.size());
        m_Header.MarkChanged();
        return id;
    }
    const Position position = Search(key);
    if (!position.m_Found || position.m_Node->m_Entries[position.m_Index].m_Id == 0)
    {
        return std::nullopt;
    }
    // The key stays in its node with id 0, because it still separates the children on its two
    // sides. The tree keeps its shape, and Insert can use the entry again.
    FsPackV1Entry& entry = position.m_Node->m_Entries[position.m_Index];
    const uint32_t id = entry.m_Id;
    entry.m_Id = 0;
    position.m_Node->MarkChanged();
    return id;
}

void FsPackV1Index::WriteChangedNodes()
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Root != nullptr)
    {
        WriteChanged(*m_Root, false);
    }
}

// Gives the place of the key or, if it is absent, the node without a child at that point, which is
// where Insert puts it. The node is null when there is no root, a child cannot be loaded or the
// descent exceeds the depth limit.
FsPackV1Index::Position FsPackV1Index::Search(const FsPackV1Key& key)
{
    FsPackV1Node* node = m_Root.get();
    for (uint32_t depth = 0; node != nullptr && depth < kPackV1MaxTreeDepth; ++depth)
    {
        const size_t index = node->LowerBound(key);
        if (node->HoldsAt(index, key))
        {
            return Position{node, index, true};
        }
        if (node->m_Children[index] == 0)
        {
            return Position{node, index, false};
        }
        node = Child(*node, index);
    }
    // A node is left here only when the depth limit ended the loop; a child that failed to load
    // was already reported by Child.
    if (node != nullptr)
    {
        m_Channel.ReportDamage("index deeper than any tree at node", node->m_Block);
    }
    return Position{};
}

// Walks the tree through Child, so the nodes it reaches stay loaded afterwards. A missing root
// counts as sound.
bool FsPackV1Index::CheckTree()
{
    const platform::ScopedLock lock(m_Lock);
    std::set<uint32_t> visited;
    return m_Root == nullptr || CheckBelow(*m_Root, 0, visited);
}

// A block met twice means a loop or a node shared by two parents. The depth limit also bounds the
// recursion.
bool FsPackV1Index::CheckBelow(FsPackV1Node& node, uint32_t depth, std::set<uint32_t>& visited)
{
    if (!visited.insert(node.m_Block).second || depth >= kPackV1MaxTreeDepth)
    {
        m_Channel.ReportDamage("index loops at node", node.m_Block);
        return false;
    }
    bool sound = true;
    for (size_t i = 0; i < node.m_Children.size(); ++i)
    {
        if (node.m_Children[i] == 0)
        {
            continue;
        }
        // Tested before loading, so that a node already visited is not read again as a second
        // object.
        if (visited.count(node.m_Children[i]) != 0)
        {
            m_Channel.ReportDamage("index loops at node", node.m_Children[i]);
            sound = false;
            continue;
        }
        FsPackV1Node* const child = Child(node, i);
        // The earlier result stands last, so that a fault in one child does not keep the following
        // ones from being checked and reported.
        sound = child != nullptr && CheckBelow(*child, depth + 1, visited) && sound;
    }
    return sound;
}

// The loaded child belongs to its parent node and points back to it. A failed load leaves the
// place empty, so a later call tries again.
FsPackV1Node* FsPackV1Index::Child(FsPackV1Node& node, size_t index)
{
    if (node.m_Loaded[index] != nullptr)
    {
        return node.m_Loaded[index].get();
    }
    const uint32_t block = node.m_Children[index];
    std::array<uint8_t, kPackV1NodeSize> bytes{};
    auto child = std::make_unique<FsPackV1Node>(block, &node);
    // The block value comes from a node in the pack, so it is checked against the header before it
    // is read.
    if (!m_Header.HoldsAllocation(block) ||
        !m_Channel.Read(FsPackV1Place{block, 0}, bytes.data(), kPackV1NodeSize) ||
        !child->Decode(bytes.data()))
    {
        m_Channel.ReportDamage("index node damaged", block);
        return nullptr;
    }
    node.m_Loaded[index] = std::move(child);
    return node.m_Loaded[index].get();
}

void FsPackV1Index::WriteJournalEntry(size_t slot)
{
    std::array<uint8_t, kPackV1JournalEntrySize> bytes{};
    std::memcpy(bytes.data(), m_Journal[slot].m_Key.data(), kPackV1KeySize);
    StorePackU32(bytes.data() + kPackV1KeySize, m_Journal[slot].m_Id);
    const auto offset = static_cast<uint32_t>(slot * kPackV1JournalEntrySize);
    m_Channel.Write(FsPackV1Place{m_Header.m_Journal, offset}, bytes.data(), kPackV1JournalEntrySize);
}

// The entries stay in the journal allocation; the count of 0 says that they are in the tree now.
void FsPackV1Index::MergeJournal()
{
    for (const FsPackV1Entry& entry : m_Journal)
    {
        if (entry.m_Id != 0 && !Insert(entry))
        {
            LogPackV1(LOG_ERR, "FsPack: a key of id %08X could not enter the index", entry.m_Id);
        }
    }
    // The map holds positions in the journal, so both have to be emptied together.
    m_Journal.clear();
    m_JournalSlots.clear();
    m_Header.m_JournalCount = 0;
    m_Header.MarkChanged();
    if (m_Root != nullptr)
    {
        WriteChanged(*m_Root, true);
    }
}

// Adds an entry to the tree, or gives a removed key its new id in place, which needs no new node.
// A key that already has an id in the tree keeps it.
bool FsPackV1Index::Insert(const FsPackV1Entry& entry)
{
    const Position position = Search(entry.m_Key);
    if (position.m_Node == nullptr)
    {
        return false;
    }
    FsPackV1Node& node = *position.m_Node;
    if (position.m_Found)
    {
        if (node.m_Entries[position.m_Index].m_Id == 0)
        {
            node.m_Entries[position.m_Index].m_Id = entry.m_Id;
            node.MarkChanged();
        }
        return true;
    }
    std::optional<std::vector<uint32_t>> reserved = ReserveNodes(node);
    if (!reserved)
    {
        return false;
    }
    // The child is 0 because Search ended at a place without one. The node may now hold one key
    // too many, which the loop below corrects, moving upwards for as long as a parent overflows in
    // turn.
    node.Insert(position.m_Index, entry, 0, nullptr);
    node.MarkChanged();
    for (FsPackV1Node* full = &node; full != nullptr && full->m_Entries.size() > kPackV1NodeMaxKeys;)
    {
        full = Split(*full, *reserved);
    }
    return true;
}

// Every split the insertion can cause gets its node before anything changes, so that a full pack leaves
// the tree as it was.
std::optional<std::vector<uint32_t>> FsPackV1Index::ReserveNodes(const FsPackV1Node& leaf)
{
    size_t needed = 0;
    // A full node passes a key up when it splits, so the walk goes on until a node has room. A
    // full root needs two blocks, one for the right half and one for the new root. A full leaf
    // below a full root thus needs 1 + 2 = 3, and a leaf with room needs none.
    for (const FsPackV1Node* node = &leaf; node != nullptr && node->m_Entries.size() >= kPackV1NodeMaxKeys;
         node = node->m_Parent)
    {
        needed += node->m_Parent == nullptr ? 2 : 1;
    }
    std::vector<uint32_t> reserved;
    while (reserved.size() < needed)
    {
        const uint32_t block = m_Blocks.Allocate(PACK_V1_USE_INDEX_NODE, kPackV1NodeSize, true);
        if (block == kPackV1NoBlock)
        {
            for (const uint32_t taken : reserved)
            {
                m_Blocks.Release(PACK_V1_USE_INDEX_NODE, taken);
            }
            return std::nullopt;
        }
        reserved.push_back(block);
    }
    return reserved;
}

// Returns the parent, which has gained the middle key.
FsPackV1Node* FsPackV1Index::Split(FsPackV1Node& node, std::vector<uint32_t>& reserved)
{
    // Copied before the node is cut down. If the maximum were 4, a node would arrive with 5 keys
    // and 6 children: two keys stay, the third moves up and two go right, with three children on
    // each side.
    const FsPackV1Entry middle = node.m_Entries[kKeysLeftBySplit];
    auto right = std::make_unique<FsPackV1Node>(reserved.back(), node.m_Parent);
    reserved.pop_back();
    const auto firstMoved = static_cast<std::ptrdiff_t>(kKeysLeftBySplit + 1);
    right->m_Entries.assign(node.m_Entries.begin() + firstMoved, node.m_Entries.end());
    right->m_Children.assign(node.m_Children.begin() + firstMoved, node.m_Children.end());
    right->m_Loaded.clear();
    // m_Loaded runs parallel to m_Children and is divided at the same point. Loaded children that
    // move need the new parent, since ReserveNodes and Split climb through m_Parent.
    for (auto child = node.m_Loaded.begin() + firstMoved; child != node.m_Loaded.end(); ++child)
    {
        if (*child != nullptr)
        {
            (*child)->m_Parent = right.get();
        }
        right->m_Loaded.push_back(std::move(*child));
    }
    node.m_Entries.resize(kKeysLeftBySplit);
    node.m_Children.resize(kKeysLeftBySplit + 1);
    node.m_Loaded.resize(kKeysLeftBySplit + 1);
    // Changed children may have moved to the new node, so both are walked at the write-back.
    right->m_ChildrenChanged = true;
    node.m_ChildrenChanged = true;

    // The tree grows at the top: a new root takes the middle key and both halves. The old root has
    // to be moved into m_Loaded before m_Root is replaced, or it would be destroyed together with
    // its children. The reference to it stays valid because only its owner changes.
    if (node.m_Parent == nullptr)
    {
        auto root = std::make_unique<FsPackV1Node>(reserved.back(), nullptr);
        reserved.pop_back();
        root->m_Entries = {middle};
        root->m_Children = {node.m_Block, right->m_Block};
        right->m_Parent = root.get();
        node.m_Parent = root.get();
        root->m_Loaded.clear();
        root->m_Loaded.push_back(std::move(m_Root));
        root->m_Loaded.push_back(std::move(right));
        m_Root = std::move(root);
        m_Header.m_Root = m_Root->m_Block;
        m_Header.MarkChanged();
        for (const std::unique_ptr<FsPackV1Node>& half : m_Root->m_Loaded)
        {
            half->MarkChanged();
        }
        m_Root->MarkChanged();
        return m_Root.get();
    }
    FsPackV1Node& parent = *node.m_Parent;
    // Kept because ownership of the right half passes to the parent in the next statement, while
    // the node is still needed afterwards.
    FsPackV1Node* const moved = right.get();
    parent.Insert(parent.PositionOf(&node), middle, moved->m_Block, std::move(right));
    node.MarkChanged();
    moved->MarkChanged();
    parent.MarkChanged();
    return &parent;
}

// Writes the node if it changed, then visits loaded children only where m_ChildrenChanged is set,
// so untouched branches are skipped. With later set, the bytes go to WriteLater instead of being
// written directly. m_Changed stays set when the write fails.
void FsPackV1Index::WriteChanged(FsPackV1Node& node, bool later)
{
    if (node.m_Changed)
    {
        std::array<uint8_t, kPackV1NodeSize> bytes{};
        node.Encode(bytes.data());
        node.m_Changed =
            later ? !m_Channel.WriteLater(node.m_Block, bytes.data(), kPackV1NodeSize)
                  : !m_Channel.Write(FsPackV1Place{node.m_Block, 0}, bytes.data(), kPackV1NodeSize);
    }
    if (node.m_ChildrenChanged)
    {
        node.m_ChildrenChanged = false;
        for (const std::unique_ptr<FsPackV1Node>& child : node.m_Loaded)
        {
            if (child != nullptr)
            {
                WriteChanged(*child, later);
            }
        }
    }
}

} // namespace Corvath
