/*
 * Decodes a version-1 pack from its own copy of the bytes and checks that it is consistent. The
 * accessors read fixed header offsets; many of the values there are block references, which
 * OffsetOf and SizeOf turn into a place and a length. On these rest the readers of file records,
 * index nodes, the journal and free-list pages. FindKey and Content lead from a key to a file's
 * bytes, while Problems claims blocks owner by owner to find overlaps and leaks.
 */
#pragma once

#include "File/FsPackV1Key.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Reads the structures of a version-1 pack straight from its bytes, the way another program would, so that
// tests see what is on disk rather than what the pack object believes.
class PackV1Image
{
public:
    // Child i leads to the keys below keys[i] and the last child to those above the last key, so
    // children holds one entry more than keys; ids runs parallel to keys.
    struct Node
    {
        // The count as stored, even above 42, so that a caller can recognise a bad node; the
        // vectors stop at 42 keys.
        uint32_t count = 0;
        uint32_t magic = 0;
        std::vector<uint32_t> children;
        std::vector<Corvath::FsPackV1Key> keys;
        std::vector<uint32_t> ids;
    };
    struct Page
    {
        uint32_t block = 0;
        uint32_t tag = 0;
        uint32_t capacity = 0;
        uint32_t next = 0;
        std::vector<uint32_t> items;
    };

    explicit PackV1Image(std::string bytes) : m_Bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_Bytes; }
    // Builds a little-endian value from the highest byte down: bytes 01 02 00 00 give 0x0201,
    // which is 513. Bytes past the end count as zero.
    uint32_t U32(uint64_t offset) const
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
        {
            value = value << 8 | Byte(offset + i);
        }
        return value;
    }
    uint64_t U64(uint64_t offset) const { return U32(offset) | uint64_t{U32(offset + 4)} << 32; }

    uint32_t Reserved() const { return U32(12); }
    uint32_t BlockCount() const { return U32(16); }
    // The header holds eight bytes per size class from offset 24 on: the allocation size, then the
    // head of the free list. Sixteen such entries end at 152, where the directory table begins.
    uint32_t ClassSize(uint32_t sizeClass) const { return U32(24 + 8 * sizeClass); }
    uint32_t FreeListHead(uint32_t sizeClass) const { return U32(28 + 8 * sizeClass); }
    uint32_t DirectoryTable(uint32_t slot) const { return U32(152 + 4 * slot); }
    uint32_t FileTable(uint32_t slot) const { return U32(216 + 4 * slot); }
    uint32_t Root() const { return U32(280); }
    uint32_t Journal() const { return U32(284); }
    uint32_t JournalCapacity() const { return U32(288); }
    uint32_t JournalCount() const { return U32(292); }
    uint32_t FileIdCounter() const { return U32(296); }
    uint32_t FreeFileIds() const { return U32(304); }
    uint64_t Usage(uint32_t use) const { return U64(312 + 8 * use); }

    // The low 28 bits of a reference are a block number in units of 1024 bytes, the top four bits
    // the size class. Thus 0x10000003 lies at offset 3072 and is as long as class 1 says.
    static uint64_t OffsetOf(uint32_t value) { return uint64_t{value & 0x0FFFFFFF} * 1024; }
    uint32_t SizeOf(uint32_t value) const { return ClassSize(value >> 28); }
    // Block 0 is the header, so a reference to it can mean none. 0xFFFFFFFF needs its own test
    // because its low 28 bits are not zero.
    static bool IsNone(uint32_t value) { return value == 0xFFFFFFFF || (value & 0x0FFFFFFF) == 0; }

    // Where the record of a file id lies, or none when no table allocation covers it.
    std::optional<uint64_t> RecordOffset(uint32_t id) const
    {
        // The lowest id that the current slot covers. With two tables of 2048 bytes, 64 records
        // each, id 70 skips the first slot and lands 6 * 32 = 192 bytes into the second.
        uint32_t first = 0;
        for (uint32_t slot = 0; slot < 16 && !IsNone(FileTable(slot)); ++slot)
        {
            const uint32_t count = SizeOf(FileTable(slot)) / 32;
            if (id >= first && id - first < count)
            {
                return OffsetOf(FileTable(slot)) + uint64_t{id - first} * 32;
            }
            first += count;
        }
        return std::nullopt;
    }
    // The record accessors need an id that the file table covers, as they dereference the result
    // of RecordOffset. A first record is 32 bytes: the size in eight, flags, four block references
    // and the first continuation id.
    uint64_t Size(uint32_t id) const { return U64(*RecordOffset(id)); }
    uint32_t Flags(uint32_t id) const { return U32(*RecordOffset(id) + 8); }
    uint32_t Block(uint32_t id, uint32_t slot) const { return U32(*RecordOffset(id) + 12 + 4 * slot); }
    uint32_t FirstContinuation(uint32_t id) const { return U32(*RecordOffset(id) + 28); }
    // A continuation record uses its 32 bytes differently: the id of the next record, then seven
    // block references.
    uint32_t NextContinuation(uint32_t id) const { return U32(*RecordOffset(id)); }
    uint32_t ContinuationBlock(uint32_t id, uint32_t position) const
    {
        return U32(*RecordOffset(id) + 4 + 4 * position);
    }

    // Every data allocation of a file in content order; the continuation records met go to chain.
    std::vector<uint32_t> RunsOf(uint32_t id, std::vector<uint32_t>* chain = nullptr) const
    {
        std::vector<uint32_t> runs;
        for (uint32_t slot = 0; slot < 4; ++slot)
        {
            // An empty slot ends the file, so continuation records are looked at only when all
            // four direct slots are filled.
            if (IsNone(Block(id, slot)))
            {
                return runs;
            }
            runs.push_back(Block(id, slot));
        }
        // Ids already visited; a chain that leads back to itself ends at the first repeat.
        std::set<uint32_t> seen;
        for (uint32_t next = FirstContinuation(id); next != 0xFFFFFFFF && seen.insert(next).second;
             next = NextContinuation(next))
        {
            if (chain != nullptr)
            {
                chain->push_back(next);
            }
            for (uint32_t position = 0; position < 7; ++position)
            {
                if (IsNone(ContinuationBlock(next, position)))
                {
                    return runs;
                }
                runs.push_back(ContinuationBlock(next, position));
            }
        }
        return runs;
    }
    std::string Content(uint32_t id) const
    {
        std::string content;
        for (const uint32_t run : RunsOf(id))
        {
            content += m_Bytes.substr(OffsetOf(run), SizeOf(run));
        }
        // The tail past the file's size is cut: 3000 bytes in a 4096-byte allocation lose 1096.
        // Taking the smaller value keeps a size beyond the allocations from padding the result.
        content.resize(std::min<uint64_t>(content.size(), Size(id)), '\0');
        return content;
    }

    Node NodeAt(uint32_t value) const
    {
        // After a 12-byte head come groups of child, 16-byte key and id, 24 bytes each, and one
        // last child. With 42 keys that makes 12 + 42 * 24 + 4 = 1024 bytes, hence the bound.
        const uint64_t at = OffsetOf(value);
        Node node;
        node.count = U32(at);
        node.magic = U32(at + 4);
        for (uint32_t i = 0; i < node.count && i < 42; ++i)
        {
            node.children.push_back(U32(at + 12 + 24 * i));
            node.keys.push_back(KeyAt(at + 16 + 24 * i));
            node.ids.push_back(U32(at + 32 + 24 * i));
        }
        node.children.push_back(U32(at + 12 + 24 * std::min<uint32_t>(node.count, 42)));
        return node;
    }
    std::vector<std::pair<Corvath::FsPackV1Key, uint32_t>> JournalEntries() const
    {
        std::vector<std::pair<Corvath::FsPackV1Key, uint32_t>> entries;
        for (uint32_t i = 0; i < JournalCount(); ++i)
        {
            const uint64_t at = OffsetOf(Journal()) + 20 * i;
            entries.emplace_back(KeyAt(at), U32(at + 16));
        }
        return entries;
    }

    // The id a key names: the journal first, then the tree; none for a missing or deleted key.
    std::optional<uint32_t> FindKey(const Corvath::FsPackV1Key& key) const
    {
        for (const auto& [stored, id] : JournalEntries())
        {
            // An entry with id 0 does not settle the search, which then goes on into the tree.
            if (stored == key && id != 0)
            {
                return id;
            }
        }
        uint32_t value = Root();
        // Value 0 ends the search below a leaf, and the depth bound ends it in an index that
        // loops.
        for (int depth = 0; value != 0 && depth < 16; ++depth)
        {
            const Node node = NodeAt(value);
            size_t i = 0;
            // Stops at the first key not below the wanted one. If that key differs, child i covers
            // the gap just before it; past the last key, i is the last child.
            while (i < node.keys.size() && node.keys[i] < key)
            {
                ++i;
            }
            if (i < node.keys.size() && node.keys[i] == key)
            {
                return node.ids[i] != 0 ? std::optional<uint32_t>(node.ids[i]) : std::nullopt;
            }
            value = node.children[i];
        }
        return std::nullopt;
    }
    std::optional<uint32_t> IdOf(const std::string& path) const
    {
        const std::optional<Corvath::FsPackV1Key> key = Corvath::FsPackV1KeyOfPath(path);
        return key ? FindKey(*key) : std::nullopt;
    }
    std::string ListFile() const
    {
        const std::optional<uint32_t> id = FindKey(Corvath::FsPackV1ListFileKey());
        return id ? Content(*id) : std::string();
    }

    // The pages of a free list from its head, newest first.
    std::vector<Page> Pages(uint32_t head) const
    {
        std::vector<Page> pages;
        // The reference to the next page is at byte 8. The limit of 1000 pages ends a list that
        // loops.
        for (uint32_t value = head; !IsNone(value) && pages.size() < 1000; value = U32(OffsetOf(value) + 8))
        {
            const uint64_t at = OffsetOf(value);
            Page page{value, U32(at), U32(at + 4), U32(at + 8), {}};
            for (uint32_t i = 0; i < U32(at + 12) && i < page.capacity; ++i)
            {
                page.items.push_back(U32(at + 16 + 4 * i));
            }
            pages.push_back(page);
        }
        return pages;
    }
    // The free blocks of a class: the items of its pages and the pages themselves.
    std::set<uint32_t> FreeBlocks(uint32_t sizeClass) const
    {
        std::set<uint32_t> blocks;
        // A page's own block is free too, so it goes in with its items. A failed insert means the
        // block was met before, which also ends a looping list.
        for (uint32_t value = FreeListHead(sizeClass); !IsNone(value) && blocks.insert(value).second;
             value = U32(OffsetOf(value) + 8))
        {
            const std::vector<Page> pages = Pages(value);
            for (const uint32_t item : pages.front().items)
            {
                blocks.insert(item);
            }
        }
        return blocks;
    }
    std::vector<uint32_t> FreeFileIdList() const
    {
        std::vector<uint32_t> ids;
        for (const Page& page : Pages(FreeFileIds()))
        {
            ids.insert(ids.end(), page.items.begin(), page.items.end());
        }
        return ids;
    }

    // The ids of every file the index names, with their continuation records.
    std::set<uint32_t> LiveFileIds() const
    {
        // The result holds first records only; Problems gathers the continuation records through
        // the chain of RunsOf.
        std::set<uint32_t> ids;
        std::vector<uint32_t> nodes{Root()};
        // The list grows while it is walked, hence the index instead of an iterator. The bound
        // stops the walk when links form a loop.
        for (size_t n = 0; n < nodes.size() && n < 10000; ++n)
        {
            if (nodes[n] == 0)
            {
                continue;
            }
            const Node node = NodeAt(nodes[n]);
            nodes.insert(nodes.end(), node.children.begin(), node.children.end());
            for (const uint32_t id : node.ids)
            {
                if (id != 0)
                {
                    ids.insert(id);
                }
            }
        }
        for (const auto& [key, id] : JournalEntries())
        {
            ids.insert(id);
        }
        std::set<uint32_t> files;
        for (const uint32_t id : ids)
        {
            if ((id & 0x80000000) == 0)
            {
                files.insert(id);
            }
        }
        return files;
    }

    // Every block below the block count must belong to exactly one owner: the header, a table, an index
    // node, the journal, a free list or a file that the index names; and no free id may be in use. The
    // problems found, empty when the pack holds together.
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        std::vector<std::string> owner(BlockCount());
        // Marks the blocks of an allocation as owned, but stops at the first one that is taken or
        // out of range, so one bad reference gives one message. Reference 0x10000005 in a class of
        // 2048 bytes claims blocks 5 and 6.
        const auto claim = [&](uint32_t value, const std::string& who)
        {
            const uint64_t first = value & 0x0FFFFFFF;
            const uint64_t end = value == 0 ? 1 : first + SizeOf(value) / 1024;
            for (uint64_t block = first; block < end; ++block)
            {
                if (block >= owner.size())
                {
                    problems.push_back(who + " reaches past the block count");
                    return;
                }
                if (!owner[block].empty())
                {
                    problems.push_back(who + " overlaps " + owner[block] + " at block " +
                                       std::to_string(block));
                    return;
                }
                owner[block] = who;
            }
        };
        claim(0, "header");
        for (uint32_t slot = 0; slot < 16; ++slot)
        {
            if (!IsNone(FileTable(slot)))
            {
                claim(FileTable(slot), "file table " + std::to_string(slot));
            }
            if (!IsNone(DirectoryTable(slot)))
            {
                claim(DirectoryTable(slot), "directory table " + std::to_string(slot));
            }
        }
        claim(Journal(), "journal");
        std::vector<uint32_t> nodes{Root()};
        for (size_t n = 0; n < nodes.size() && n < 10000; ++n)
        {
            // Zero means no child here, while claim would take it for the header. A node reached
            // twice is claimed twice and so reported.
            if (nodes[n] != 0)
            {
                claim(nodes[n], "index node");
                const Node node = NodeAt(nodes[n]);
                nodes.insert(nodes.end(), node.children.begin(), node.children.end());
            }
        }
        for (uint32_t sizeClass = 0; sizeClass < U32(20); ++sizeClass)
        {
            for (const uint32_t block : FreeBlocks(sizeClass))
            {
                claim(block, "free block of class " + std::to_string(sizeClass));
            }
        }
        for (const Page& page : Pages(FreeFileIds()))
        {
            claim(page.block, "free-id page");
        }
        std::set<uint32_t> inUse;
        for (const uint32_t id : LiveFileIds())
        {
            inUse.insert(id);
            std::vector<uint32_t> chain;
            for (const uint32_t run : RunsOf(id, &chain))
            {
                claim(run, "file " + std::to_string(id));
            }
            // Continuation records use up ids just as first records do, so a free id must not name
            // one either.
            inUse.insert(chain.begin(), chain.end());
        }
        for (const uint32_t id : FreeFileIdList())
        {
            if (inUse.count(id) != 0)
            {
                problems.push_back("free id " + std::to_string(id) + " is in use");
            }
        }
        // Has to follow the claims, when a block without an owner is a leak. One message is
        // enough, as a long leaked range would repeat it block by block.
        for (uint32_t block = 0; block < owner.size(); ++block)
        {
            if (owner[block].empty())
            {
                problems.push_back("block " + std::to_string(block) + " belongs to nothing");
                break;
            }
        }
        return problems;
    }

private:
    uint32_t Byte(uint64_t offset) const
    {
        return offset < m_Bytes.size() ? static_cast<uint8_t>(m_Bytes[offset]) : 0;
    }
    Corvath::FsPackV1Key KeyAt(uint64_t offset) const
    {
        Corvath::FsPackV1Key key{};
        for (size_t i = 0; i < key.size(); ++i)
        {
            key[i] = static_cast<uint8_t>(Byte(offset + i));
        }
        return key;
    }

    std::string m_Bytes;
};
