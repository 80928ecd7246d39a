/*
 * Decodes the on-disk layout of a pack from a copy of its bytes and checks that the parts agree.
 * The header gives the block size, the extents and the heads of the free lists. An id leads
 * through the extents to a 256-byte record, the record gives inline content or runs of blocks, and
 * a directory's content gives the ids of its children. Problems builds on these readers: it gives
 * blocks an owner and walks the tree from entry 0. No call changes the object, so they may come in
 * any order.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A text and a number, built with += because g++ 12 warns falsely about a literal + a string when optimising.
inline std::string Numbered(const char* text, uint64_t number)
{
    std::string joined = text;
    joined += std::to_string(number);
    return joined;
}

// Reads the structures of a version-2 pack straight from its bytes, the way another program would,
// so that tests see what is really on disk rather than what the pack object believes.
class PackImage
{
public:
    struct Run
    {
        uint32_t first = 0;
        uint32_t count = 0;
        bool operator==(const Run&) const = default;
        // Orders by first alone, while == compares both fields: two runs with the same start and
        // different counts are neither less nor equal.
        bool operator<(const Run& other) const { return first < other.first; }
    };

    // The image is a snapshot. Changes made to the pack afterwards need a new image.
    explicit PackImage(std::string bytes) : m_Bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_Bytes; }
    // Little-endian whatever the host: the highest byte is taken first and shifted up. The bytes
    // 01 02 00 00 give 0x0201, which is 513.
    uint32_t U32(uint64_t offset) const
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
        {
            value = value << 8 | Byte(offset + i);
        }
        return value;
    }
    uint64_t U64(uint64_t offset) const { return U32(offset) | static_cast<uint64_t>(U32(offset + 4)) << 32; }

    uint32_t Version() const { return U32(8); }
    uint32_t Shift() const { return U32(12); }
    uint32_t BlockSize() const { return 1u << Shift(); }
    // The 32 pairs of first block and record count fill bytes 16 to 271, right up to the total at
    // 272.
    uint32_t ExtentFirst(int k) const { return U32(16 + 8 * k); }
    uint32_t ExtentCount(int k) const { return U32(20 + 8 * k); }
    uint32_t Total() const { return U32(272); }
    uint32_t FreeIdPage() const { return U32(276); }
    uint32_t NextUnusedId() const { return U32(280); }
    uint32_t BlockCount() const { return U32(284); }

    // Ids run on from one extent to the next. With two extents of 16 records, id 20 is record 4 of
    // the second, 1024 bytes past its start. An id beyond the last extent gives UINT64_MAX.
    uint64_t RecordOffset(uint32_t id) const
    {
        uint32_t base = 0;
        for (int k = 0; k < 32; ++k)
        {
            if (id < base + ExtentCount(k))
            {
                return (static_cast<uint64_t>(ExtentFirst(k)) << Shift()) +
                       static_cast<uint64_t>(id - base) * 256;
            }
            base += ExtentCount(k);
        }
        return UINT64_MAX;
    }
    uint32_t Flags(uint32_t id) const { return U32(RecordOffset(id)); }
    uint32_t Continuation(uint32_t id) const { return U32(RecordOffset(id) + 4); }
    uint64_t Size(uint32_t id) const { return U64(RecordOffset(id) + 8); }
    uint32_t Parent(uint32_t id) const { return U32(RecordOffset(id) + 16); }
    // The mask leaves out 0x40, the directory bit, so 0x81 and 0xC1 both pass. A continuation
    // record, 0x82, does not.
    bool IsInUseNode(uint32_t id) const { return (Flags(id) & 0xBF) == 0x81; }

    // Five bytes hold a 28-bit first block and a 12-bit count, whose low four bits are the top of
    // the fourth byte. 05 00 00 F0 FF gives first 5 and count 15 + 4080 = 4095, the largest
    // possible. Unlike U32, this throws when the bytes run out.
    static Run DecodeRun(const std::string& bytes, uint64_t at)
    {
        const auto byte = [&](uint64_t i)
        { return static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + i))); };
        const uint32_t word = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        return {word & 0x0FFFFFFF, word >> 28 | byte(4) << 4};
    }
    // Slots 0..45 of a node record at offset 24, 0..48 of a continuation record at offset 11.
    Run RunAt(uint32_t id, uint32_t slot) const
    {
        // Both layouts stay within 256 bytes: 24 + 46 * 5 = 254 and 11 + 49 * 5 = 256.
        const bool continuation = (Flags(id) & 0x3F) == 2;
        return DecodeRun(m_Bytes, RecordOffset(id) + (continuation ? 11 : 24) + 5 * slot);
    }
    // Every run of a node, through its continuation records; the ids of those records go to chain.
    std::vector<Run> RunsOf(uint32_t id, std::vector<uint32_t>* chain = nullptr) const
    {
        std::vector<Run> runs;
        // An inline node keeps content where the slots would be, so decoding them would give
        // meaningless runs.
        if ((Flags(id) & 0x200) != 0)
        {
            return runs;
        }
        // The step limit ends the walk even if damaged records link back to each other, as a chain
        // cannot have more records than the table.
        for (uint32_t record = id, steps = 0; record != 0xFFFFFFFF && steps < Total(); ++steps)
        {
            const uint32_t slots = record == id ? 46 : 49;
            for (uint32_t slot = 0; slot < slots; ++slot)
            {
                const Run run = RunAt(record, slot);
                // The first empty slot ends the whole list, not just this record. The next record
                // is followed only when every slot here is taken.
                if (run.count == 0)
                {
                    return runs;
                }
                runs.push_back(run);
            }
            record = Continuation(record);
            if (chain != nullptr && record != 0xFFFFFFFF)
            {
                chain->push_back(record);
            }
        }
        return runs;
    }
    std::string Content(uint32_t id) const
    {
        const uint64_t size = Size(id);
        if ((Flags(id) & 0x200) != 0)
        {
            return m_Bytes.substr(RecordOffset(id) + 24, size);
        }
        std::string content;
        for (const Run& run : RunsOf(id))
        {
            content += m_Bytes.substr(static_cast<uint64_t>(run.first) << Shift(),
                                      static_cast<uint64_t>(run.count) << Shift());
        }
        // Runs cover whole blocks, so the tail of the last one is cut off: 231 bytes in one
        // 1024-byte block lose 793. Runs too short for the size are not padded, so the loss shows
        // as shorter content.
        content.resize(std::min<uint64_t>(content.size(), size));
        return content;
    }
    // Child records of a directory, in stored order.
    std::vector<std::pair<uint32_t, std::string>> Children(uint32_t id) const
    {
        const std::string listing = Content(id);
        std::vector<std::pair<uint32_t, std::string>> children;
        for (size_t at = 0; at + 5 <= listing.size();)
        {
            // An entry is a four-byte id, a length byte and the name, so "y.txt" takes 10 bytes.
            // Wrapping the listing in an image reuses the little-endian reader.
            const uint32_t child = PackImage(listing).U32(at);
            const size_t length = static_cast<uint8_t>(listing[at + 4]);
            children.emplace_back(child, listing.substr(at + 5, length));
            at += 5 + length;
        }
        return children;
    }

    std::vector<uint32_t> FreeRunPages() const
    {
        std::vector<uint32_t> pages;
        // The count at 516 and the page numbers from 520 are read only when the word at 512 is not
        // zero.
        if (U32(512) != 0)
        {
            for (uint32_t i = 0; i < U32(516); ++i)
            {
                pages.push_back(U32(520 + 4 * i));
            }
        }
        return pages;
    }
    uint32_t FreeRunCountOnPage(uint32_t page) const { return U32(static_cast<uint64_t>(page) << Shift()); }
    std::vector<Run> FreeRuns() const
    {
        std::vector<Run> runs;
        for (const uint32_t page : FreeRunPages())
        {
            const uint64_t at = static_cast<uint64_t>(page) << Shift();
            // The count opens the page and the runs start at byte 16, so a 4096-byte page has room
            // for (4096 - 16) / 5 = 816.
            for (uint32_t r = 0; r < U32(at); ++r)
            {
                runs.push_back(DecodeRun(m_Bytes, at + 16 + 5 * r));
            }
        }
        return runs;
    }
    // The pages of the free-id stack, top first, each with its ids bottom first.
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> FreeIdPages() const
    {
        std::vector<std::pair<uint32_t, std::vector<uint32_t>>> pages;
        // The first word of a page names the next one down and zero ends the list. The cap of 1000
        // pages stops a list that loops.
        for (uint32_t page = FreeIdPage(); page != 0 && pages.size() < 1000;
             page = U32(static_cast<uint64_t>(page) << Shift()))
        {
            const uint64_t at = static_cast<uint64_t>(page) << Shift();
            std::vector<uint32_t> ids;
            // With the ids starting at byte 24, a 1024-byte page holds (1024 - 24) / 4 = 250.
            for (uint32_t i = 0; i < U32(at + 4); ++i)
            {
                ids.push_back(U32(at + 24 + 4 * i));
            }
            pages.emplace_back(page, ids);
        }
        return pages;
    }

    // Every block below the block count must belong to exactly one owner: the header, an extent, a page, a
    // node's runs or the free runs; every node in use must be reachable from the root; every listed free id
    // must name a free record. The problems found, empty when the pack holds together.
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        // An empty string marks a block nobody has claimed, so each claimant must pass a name that
        // is not empty.
        std::vector<std::string> owner(BlockCount());
        // Stops at the first bad block, so a long overlap gives one message instead of one per
        // block. The sum is 64-bit so that a damaged first and count cannot wrap round.
        const auto claim = [&](uint32_t first, uint32_t count, const std::string& who)
        {
            for (uint64_t b = first; b < static_cast<uint64_t>(first) + count; ++b)
            {
                if (b >= owner.size())
                {
                    problems.push_back(who + " reaches past the block count");
                    return;
                }
                if (!owner[b].empty())
                {
                    problems.push_back(who + " overlaps " + owner[b] + Numbered(" at block ", b));
                    return;
                }
                owner[b] = who;
            }
        };
        // Rounds up to whole blocks: with 1024-byte blocks, 16 records of 256 bytes take 4 and
        // 1025 bytes take 2.
        const auto blocksFor = [&](uint64_t bytes)
        { return static_cast<uint32_t>((bytes + BlockSize() - 1) >> Shift()); };
        claim(0, blocksFor(1024), "header");
        for (int k = 0; k < 32 && ExtentCount(k) != 0; ++k)
        {
            claim(ExtentFirst(k), blocksFor(ExtentCount(k) * 256ull), Numbered("extent ", k));
        }
        for (const uint32_t page : FreeRunPages())
        {
            claim(page, blocksFor(4096), "free-run page");
        }
        std::set<uint32_t> freeIds;
        for (const auto& [page, ids] : FreeIdPages())
        {
            claim(page, blocksFor(1024), "free-id page");
            for (const uint32_t id : ids)
            {
                // The insert runs only for an id whose record is free, and fails when an earlier
                // page or slot listed the same id.
                if ((Flags(id) & 0xC0) != 0 || !freeIds.insert(id).second)
                {
                    problems.push_back(Numbered("free id ", id) + " is in use or listed twice");
                }
            }
        }
        for (const Run& run : FreeRuns())
        {
            claim(run.first, run.count, "free run");
        }
        std::set<uint32_t> reachable;
        std::vector<uint32_t> pending{0};
        while (!pending.empty())
        {
            const uint32_t directory = pending.back();
            pending.pop_back();
            // An entry met again is reported but not expanded, so a directory that contains itself
            // cannot keep the walk going.
            if (!reachable.insert(directory).second)
            {
                problems.push_back(Numbered("entry ", directory) + " is reached twice");
                continue;
            }
            if ((Flags(directory) & 0x40) == 0)
            {
                continue;
            }
            for (const auto& [child, name] : Children(directory))
            {
                if (Parent(child) != directory)
                {
                    problems.push_back(name + " does not name its parent");
                }
                pending.push_back(child);
            }
        }
        for (uint32_t id = 0; id < NextUnusedId(); ++id)
        {
            if (!IsInUseNode(id))
            {
                continue;
            }
            // Id 1 may be in use without a directory naming it. Its runs are still claimed below.
            if (id != 1 && reachable.count(id) == 0)
            {
                problems.push_back(Numbered("entry ", id) + " is in use but lost");
            }
            std::vector<uint32_t> chain;
            for (const Run& run : RunsOf(id, &chain))
            {
                claim(run.first, run.count, Numbered("entry ", id));
            }
            // The inline area is that of the 46 slots, 46 * 5 = 230 bytes.
            if ((Flags(id) & 0x200) != 0 && Size(id) > 230)
            {
                problems.push_back(Numbered("inline entry ", id) + " is too long");
            }
        }
        for (uint32_t b = 0; b < owner.size(); ++b)
        {
            if (owner[b].empty())
            {
                // One unowned block is enough to fail, and stopping here keeps a large leak from
                // flooding the output.
                problems.push_back(Numbered("block ", b) + " belongs to nothing");
                break;
            }
        }
        return problems;
    }

private:
    uint32_t Byte(uint64_t offset) const
    {
        // Zero past the end lets the integer readers work on a short file. The cast keeps bytes
        // from 0x80 up from being sign-extended where char is signed.
        return offset < m_Bytes.size() ? static_cast<uint8_t>(m_Bytes[offset]) : 0;
    }

    std::string m_Bytes;
};
