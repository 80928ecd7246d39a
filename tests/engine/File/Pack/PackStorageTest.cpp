/*
 * Pins down where a pack puts its content and how it reuses space, by making changes through the
 * pack and reading the resulting bytes with PackImage. The tests aim at the limits of the format:
 * 230 inline bytes, 46 runs in a node, 4095 blocks in a run, 816 runs or 250 ids on a page and 32
 * extents. Many of them call StartFreeLists first so that their exact block and run counts are not
 * disturbed by new list pages.
 */
#include "PackFixture.h"

#include <algorithm>
#include <set>

namespace
{

using namespace Corvath;

// The same flag bit that PackImage tests before it reads content from the record itself.
constexpr uint32_t kInline = 0x200;

std::string Pattern(size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        // i * 7 alone repeats every 256 bytes, which would make all blocks alike. The slow term
        // sets them apart: byte 0 is seed and byte 1024 is seed + 4, so a swapped or repeated
        // block is noticed.
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    }
    return bytes;
}

class PackStorage : public PackTest
{
protected:
    // Appends in pieces, as a writer that streams a file does.
    void Append(const char* path, size_t bytes, char seed)
    {
        const HeldFile file(m_Pack->OpenFile(path, FS_OPEN_CREATE));
        ASSERT_TRUE(file);
        const std::string piece = Pattern(bytes, seed);
        // The current size is the offset, so each call adds to the end. Each piece starts the
        // pattern afresh.
        ASSERT_EQ(file.Write(piece, file->GetSize()), piece.size());
    }

    // A free-id page with spare ids and a free-run page exist from here on, so that later deletions and
    // closes take no blocks for pages. The one free block left is too small for anything the tests write.
    void StartFreeLists(int spareIds)
    {
        for (int i = 0; i < spareIds; ++i)
        {
            // One byte stays inline, so the spare files provide ids without taking blocks for
            // content.
            ASSERT_TRUE(WriteFile(Numbered("spare", i).c_str(), "x"));
        }
        // 300 bytes are too many for the inline area and take one block. end.bin is never deleted
        // here: it keeps the block of gap.bin away from the end of the pack, where freeing it
        // would lower the block count instead of leaving a free run.
        ASSERT_TRUE(WriteFile("gap.bin", Pattern(300, 'g')));
        ASSERT_TRUE(WriteFile("end.bin", Pattern(300, 'e')));
        for (int i = 0; i < spareIds; ++i)
        {
            ASSERT_TRUE(m_Pack->Delete(Numbered("spare", i).c_str()));
        }
        ASSERT_TRUE(m_Pack->Delete("gap.bin"));
        Reopen();
    }

    static std::set<std::pair<uint32_t, uint32_t>> AsSet(const std::vector<PackImage::Run>& runs)
    {
        // A pair compares both numbers, where Run's less-than looks at first alone, so a lookup
        // finds only a run of exactly that length.
        std::set<std::pair<uint32_t, uint32_t>> set;
        for (const PackImage::Run& run : runs)
        {
            set.emplace(run.first, run.count);
        }
        return set;
    }
};

TEST_F(PackStorage, SmallContentStaysInline)
{
    const std::string content = Pattern(100, 'a');
    const auto id = WriteFile("small.bin", content);
    ASSERT_TRUE(id);
    const HeldFile file(m_Pack->OpenFile("small.bin", 0));
    // 512 bytes are asked for but only 60 are left after offset 40; a read that starts at the end
    // gives nothing.
    EXPECT_EQ(file.Read(40, 512), content.substr(40));
    EXPECT_EQ(file.Read(100, 512), "");

    const PackImage image = Image();
    EXPECT_NE(image.Flags(*id) & kInline, 0u);
    EXPECT_EQ(image.Size(*id), 100u);
    EXPECT_EQ(image.Bytes().substr(image.RecordOffset(*id) + 24, 100), content);
}

TEST_F(PackStorage, AWritePastTheInlineAreaMovesTheContentToBlocks)
{
    const std::string content = Pattern(100, 'a');
    const auto id = WriteFile("grows.bin", content);
    ASSERT_TRUE(id);
    {
        const HeldFile file(m_Pack->OpenFile("grows.bin", 0));
        // Offset 230 is the first byte that no longer fits inline. The write leaves 130 bytes
        // between the old end at 100 and the new byte, and these must read as zeros.
        ASSERT_EQ(file.Write("!", 230), 1u);
        EXPECT_EQ(file->GetSize(), 231u);
    }
    const std::string expected = content + std::string(130, '\0') + "!";
    EXPECT_EQ(ReadFile("grows.bin"), expected);

    const PackImage image = Image();
    EXPECT_EQ(image.Flags(*id) & kInline, 0u);
    EXPECT_EQ(image.Size(*id), 231u);
    EXPECT_EQ(image.RunsOf(*id).size(), 1u);
    EXPECT_EQ(image.Content(*id), expected);
}

TEST_F(PackStorage, ALastRunAtTheEndOfThePackGrowsInPlaceUpTo4095Blocks)
{
    for (int piece = 0; piece < 64; ++piece)
    {
        Append("big.bin", 65536, static_cast<char>(piece));
    }
    // The appends made 64 * 65536 bytes, 4096 blocks. FS_OPEN_CREATE alone does not empty the
    // file, so this overwrites the runs they built and adds 10 bytes, which makes 4097 blocks: one
    // run of 4095 and a second right behind it.
    const auto id = WriteFile("big.bin", Pattern(4096 * 1024 + 10, 'q'), FS_OPEN_CREATE);
    ASSERT_TRUE(id);
    const PackImage image = Image();
    const std::vector<PackImage::Run> runs = image.RunsOf(*id);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].count, 4095u);
    EXPECT_EQ(runs[1].first, runs[0].first + 4095);
    EXPECT_EQ(image.Content(*id), Pattern(4096 * 1024 + 10, 'q'));
}

TEST_F(PackStorage, The47thRunGoesToAContinuationRecordAndDeletionFreesEverything)
{
    StartFreeLists(8);
    // Interleaved appends of 4 KB keep every run of "a" apart.
    for (int i = 0; i < 47; ++i)
    {
        Append("a.bin", 4096, 'a');
        Append("b.bin", 4096, 'b');
    }
    const uint32_t a = static_cast<uint32_t>(HeldFile(m_Pack->OpenFile("a.bin", 0))->GetId());
    const PackImage before = Image();
    std::vector<uint32_t> chain;
    const std::vector<PackImage::Run> runs = before.RunsOf(a, &chain);
    // A node record has 46 slots, so the last of the 47 runs is the first in the continuation
    // record.
    ASSERT_EQ(runs.size(), 47u);
    ASSERT_EQ(chain.size(), 1u);
    const uint32_t continuation = chain[0];
    EXPECT_EQ(before.Continuation(a), continuation);
    EXPECT_EQ(before.Flags(continuation) & 0xFF, 0x82u);
    EXPECT_EQ(before.RunAt(continuation, 0), runs[46]);
    EXPECT_EQ(before.RunAt(continuation, 1).count, 0u);
    EXPECT_EQ(ReadFile("a.bin"),
              []
              {
                  std::string all;
                  for (int i = 0; i < 47; ++i)
                  {
                      all += Pattern(4096, 'a');
                  }
                  return all;
              }());

    ASSERT_TRUE(m_Pack->Delete("a.bin"));
    const PackImage after = Image();
    EXPECT_EQ(after.Flags(a) & 0xFF, 0u);
    EXPECT_EQ(after.Flags(continuation) & 0xFF, 0u);
    const auto freeRuns = AsSet(after.FreeRuns());
    for (const PackImage::Run& run : runs)
    {
        // The blocks of "b" lie between these runs, so none of them can be joined with another.
        EXPECT_EQ(freeRuns.count({run.first, run.count}), 1u) << run.first;
    }
    // The one more is the block of gap.bin.
    EXPECT_EQ(freeRuns.size(), 47u + 1);
    const std::vector<uint32_t> topIds = after.FreeIdPages().front().second;
    ASSERT_GE(topIds.size(), 2u);
    // Returned ids go on the end of the top page. They are compared as a set because the order of
    // these two does not matter.
    EXPECT_EQ(std::set<uint32_t>(topIds.end() - 2, topIds.end()), (std::set<uint32_t>{a, continuation}));
    EXPECT_TRUE(after.Problems().empty());
}

TEST_F(PackStorage, ReleasingTheLastBlocksOfThePackLowersTheBlockCount)
{
    StartFreeLists(2);
    const uint32_t blocksBefore = Image().BlockCount();
    ASSERT_TRUE(WriteFile("tail.bin", Pattern(10000, 't')));
    // 10000 bytes need 10 blocks of 1024, as 9 hold only 9216. The free block of gap.bin cannot
    // take them, so the pack grows.
    EXPECT_EQ(Image().BlockCount(), blocksBefore + 10);
    ASSERT_TRUE(m_Pack->Delete("tail.bin"));
    const PackImage image = Image();
    EXPECT_EQ(image.BlockCount(), blocksBefore);
    // Only the block of gap.bin is listed: the blocks at the end left the pack and did not become
    // a free run.
    EXPECT_EQ(image.FreeRuns().size(), 1u);
}

TEST_F(PackStorage, TwoAdjacentRunsOfMostBlocksStayTwoFreeRuns)
{
    StartFreeLists(2);
    // 8190 blocks are two full runs of 4095. Joined, their count would not fit into 12 bits.
    ASSERT_TRUE(WriteFile("huge.bin", Pattern(8190 * 1024, 'h')));
    // Keeps the huge file away from the end, where its blocks would be cut off instead of listed.
    ASSERT_TRUE(WriteFile("after.bin", Pattern(2000, 'z')));
    ASSERT_TRUE(m_Pack->Delete("huge.bin"));
    const PackImage image = Image();
    const std::vector<PackImage::Run> freeRuns = image.FreeRuns();
    // The first is the block of gap.bin, which lies before the other two.
    ASSERT_EQ(freeRuns.size(), 3u);
    EXPECT_EQ(freeRuns[1].count, 4095u);
    EXPECT_EQ(freeRuns[2].count, 4095u);
    EXPECT_EQ(freeRuns[2].first, freeRuns[1].first + 4095);
}

TEST_F(PackStorage, The817thFreeRunTakesASecondPage)
{
    for (int i = 0; i < 1800; ++i)
    {
        // Each file takes one block, and the files kept in between stop the freed blocks from
        // joining.
        ASSERT_TRUE(WriteFile(Numbered("f", i).c_str(), Pattern(300, 'f')));
    }
    // Each deletion of every other one-block file adds at most one free run, so the count reaches 817
    // exactly.
    size_t runs = 0;
    for (int i = 0; i < 1800 && runs < 817; i += 2)
    {
        ASSERT_TRUE(m_Pack->Delete(Numbered("f", i).c_str()));
        // The count stays 0 for the first 800 deletions. From the 801st on, a new image is read
        // after each one.
        if (i >= 1600)
        {
            runs = Image().FreeRuns().size();
        }
    }
    const PackImage image = Image();
    ASSERT_EQ(image.FreeRuns().size(), 817u);
    const std::vector<uint32_t> pages = image.FreeRunPages();
    ASSERT_EQ(pages.size(), 2u);
    // 816 runs fill the 4096-byte page after its 16-byte head, so one is left for the second.
    EXPECT_EQ(image.FreeRunCountOnPage(pages[0]), 816u);
    EXPECT_EQ(image.FreeRunCountOnPage(pages[1]), 1u);
    EXPECT_TRUE(image.Problems().empty());
}

TEST_F(PackStorage, The251stReturnedIdStartsASecondFreeIdPage)
{
    std::vector<uint32_t> ids;
    for (int i = 0; i < 251; ++i)
    {
        ids.push_back(*WriteFile(Numbered("f", i).c_str(), "x"));
    }
    for (int i = 0; i < 251; ++i)
    {
        ASSERT_TRUE(m_Pack->Delete(Numbered("f", i).c_str()));
    }
    const PackImage full = Image();
    const auto pages = full.FreeIdPages();
    ASSERT_EQ(pages.size(), 2u);
    // A page holds 250 ids, so the last one returned sits alone on a new page at the top and the
    // other 250 fill the page below.
    EXPECT_EQ(pages[0].second, std::vector<uint32_t>{ids[250]});
    EXPECT_EQ(pages[1].second, std::vector<uint32_t>(ids.begin(), ids.end() - 1));
    const uint32_t topPage = pages[0].first;

    // The newest ids come back first; emptying the top page frees it.
    EXPECT_EQ(WriteFile("again0", "x"), ids[250]);
    // The top page is empty by now, so this id comes from the end of the page below and leaves 249
    // there.
    EXPECT_EQ(WriteFile("again1", "x"), ids[249]);
    const PackImage popped = Image();
    ASSERT_EQ(popped.FreeIdPages().size(), 1u);
    EXPECT_EQ(popped.FreeIdPage(), pages[1].first);
    EXPECT_EQ(popped.FreeIdPages()[0].second.size(), 249u);
    const auto freeRuns = AsSet(popped.FreeRuns());
    // The freed page becomes a free run of one block, or drops out of the pack if it was at the
    // end.
    EXPECT_TRUE(freeRuns.count({topPage, 1}) == 1 || topPage >= popped.BlockCount());
    EXPECT_TRUE(popped.Problems().empty());
}

TEST_F(PackStorage, A32ndExtentCompactsTheEntryTable)
{
    // A new pack holds ids 0 to 15; 510 files use them up to 511 after 31 growths of 16.
    for (int i = 0; i < 510; ++i)
    {
        ASSERT_TRUE(WriteFile(Numbered("f", i).c_str(), Numbered("file ", i)));
    }
    const PackImage full = Image();
    for (int k = 0; k < 32; ++k)
    {
        // All 32 places for extents are taken, 32 * 16 = 512 records, and no id is left.
        EXPECT_EQ(full.ExtentCount(k), 16u) << k;
    }
    ASSERT_TRUE(WriteFile("one more", "last"));
    const PackImage compacted = Image();
    // The old ids 0 to 511 now all fall into the first extent, and ids 544 to 559 into the second.
    EXPECT_EQ(compacted.ExtentCount(0), 544u);
    EXPECT_EQ(compacted.ExtentCount(1), 16u);
    EXPECT_EQ(compacted.ExtentCount(2), 0u);
    EXPECT_EQ(compacted.Total(), 560u);
    for (int i = 0; i < 510; ++i)
    {
        // The ids stayed while their records moved, so every file must still be found with its
        // content.
        ASSERT_EQ(ReadFile(Numbered("f", i).c_str()), Numbered("file ", i));
    }
    EXPECT_EQ(ReadFile("one more"), "last");
    EXPECT_TRUE(compacted.Problems().empty());
}

TEST_F(PackStorage, SpaceFreedBeforeAReopenIsReusedByBestFit)
{
    StartFreeLists(4);
    ASSERT_TRUE(WriteFile("three.bin", Pattern(3 * 1024, '3')));
    // The two kept files stop the freed blocks from joining each other or dropping off the end of
    // the pack.
    ASSERT_TRUE(WriteFile("keep1.bin", Pattern(2048, 'k')));
    const auto two = WriteFile("two.bin", Pattern(2 * 1024, '2'));
    ASSERT_TRUE(two);
    ASSERT_TRUE(WriteFile("keep2.bin", Pattern(2048, 'k')));
    const PackImage before = Image();
    const PackImage::Run twoRun = before.RunsOf(*two)[0];
    ASSERT_TRUE(m_Pack->Delete("three.bin"));
    ASSERT_TRUE(m_Pack->Delete("two.bin"));
    // From here on the pack can know the free blocks only from what it stored.
    Reopen();

    // 2038 bytes need 2 blocks. The hole of 3 would do as well, but the one that fits exactly must
    // be chosen, and the pack must not grow.
    const auto reused = WriteFile("new.bin", Pattern(2 * 1024 - 10, 'n'));
    ASSERT_TRUE(reused);
    const PackImage after = Image();
    EXPECT_EQ(after.RunsOf(*reused), std::vector<PackImage::Run>{twoRun});
    EXPECT_EQ(after.BlockCount(), before.BlockCount());
    EXPECT_TRUE(after.Problems().empty());
}

} // namespace
