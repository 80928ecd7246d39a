/*
 * Checks how a version-1 pack lays out its data, by working through the engine's pack interface
 * and then decoding the pack's raw bytes with PackV1Image. The engine side and the decoded side
 * are compared: runs, continuation records, file ids, free lists and table allocations must match
 * what the operations should have left. Ids and runs needed for a comparison are noted before a
 * delete, because the path no longer leads to them afterwards. A new image is built after changes,
 * and several tests reopen the pack over the same bytes to prove that the result was stored.
 */
#include "PackV1Fixture.h"

#include "File/IoRequest.h"

#include <algorithm>
#include <set>

namespace
{

using namespace Corvath;

// The step of 7 is coprime to 61, so the bytes repeat only after 61 positions. Since 1024 % 61 is
// 48, neighbouring blocks of one pattern start at different points, and content read from the
// wrong block shows up. Values can pass 127, so the result is bytes rather than readable text.
std::string Pattern(size_t length, char seed)
{
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i)
    {
        // The remainder is taken before the seed is added: index 9 gives 63 % 61 = 2, so the byte
        // is seed + 2.
        text[i] = static_cast<char>(seed + i * 7 % 61);
    }
    return text;
}

class PackV1Runs : public PackV1Test
{
protected:
    PackV1Runs() { OpenPack(PackV1Builder({1024, 2048, 4096}).Build()); }
};

TEST_F(PackV1Runs, TheFifthRunStartsAContinuationRecordAndTheTwelfthASecondOne)
{
    // Each append is exactly one smallest block of 1024 bytes, so it adds one run. Appending 12
    // KiB in one write could take larger blocks and would not reach the twelfth run.
    std::string content;
    for (int run = 1; run <= 12; ++run)
    {
        const std::string piece = Pattern(1024, static_cast<char>('a' + run));
        ASSERT_TRUE(AppendFile("/runs.bin", piece)) << run;
        content += piece;
        if (run == 4 || run == 5)
        {
            const PackV1Image image = Image();
            const uint32_t id = *image.IdOf("/runs.bin");
            // Both sides are booleans: after run 4 there must be no continuation (0xFFFFFFFF), and
            // after run 5 there must be one. A single line thus checks the two sides of the limit.
            EXPECT_EQ(image.FirstContinuation(id) == 0xFFFFFFFF, run == 4) << run;
        }
    }
    const PackV1Image image = Image();
    const uint32_t id = *image.IdOf("/runs.bin");
    std::vector<uint32_t> chain;
    const std::vector<uint32_t> runs = image.RunsOf(id, &chain);
    ASSERT_EQ(runs.size(), 12u);
    ASSERT_EQ(chain.size(), 2u);
    // The twelve runs split as 4 + 7 + 1: indexes 0 to 3 lie in the file's own record, 4 to 10 in
    // the first continuation and 11 in the second. The checks below take the first and last slot
    // of these ranges.
    EXPECT_EQ(image.Block(id, 3), runs[3]);
    EXPECT_EQ(image.FirstContinuation(id), chain[0]);
    EXPECT_EQ(image.ContinuationBlock(chain[0], 0), runs[4]);
    EXPECT_EQ(image.ContinuationBlock(chain[0], 6), runs[10]);
    EXPECT_EQ(image.NextContinuation(chain[0]), chain[1]);
    EXPECT_EQ(image.ContinuationBlock(chain[1], 0), runs[11]);
    // The two empty markers differ: an unused run slot holds 0, while the end of the chain is
    // 0xFFFFFFFF.
    EXPECT_EQ(image.ContinuationBlock(chain[1], 1), 0u);
    EXPECT_EQ(image.NextContinuation(chain[1]), 0xFFFFFFFFu);
    for (const uint32_t run : runs)
    {
        EXPECT_EQ(image.SizeOf(run), 1024u);
    }
    EXPECT_EQ(image.Content(id), content);
    EXPECT_EQ(ReadFile("/runs.bin"), content);
}

TEST_F(PackV1Runs, ATransferAcrossRunsMovesEveryPieceInOneRequest)
{
    std::string content;
    for (int run = 0; run < 6; ++run)
    {
        const std::string piece = Pattern(1024, static_cast<char>('A' + run));
        ASSERT_TRUE(AppendFile("/spread.bin", piece));
        content += piece;
    }
    const HeldFile file(m_Pack->OpenFile("/spread.bin", 0));
    // Bytes 500 to 4499 touch five runs: 524 bytes from the first, three whole runs, then 404 from
    // the fifth.
    EXPECT_EQ(file.Read(500, 4000), content.substr(500, 4000));
    const std::string patch = Pattern(2500, '0');
    // Bytes 3000 to 5499 stay inside the 6144 already there, so no run is added: 72 bytes go to
    // the third run, two whole runs follow, and 380 go to the sixth.
    EXPECT_EQ(file.Write(patch, 3000), 2500u);
    content.replace(3000, 2500, patch);

    // Completion through a callback, as the buffered file's asynchronous reads use it.
    static uint32_t completedBytes = 0;
    // Static, so that the callback can reach the counters without a capture.
    static int completions = 0;
    // Statics outlive the test body, so a repeated run in one process would otherwise start from
    // the old count.
    completedBytes = 0;
    completions = 0;
    std::string buffer(5000, '\0');
    IoRequest* const request = IoRequest::Create(file.Get());
    request->m_Buffer = reinterpret_cast<uint8_t*>(buffer.data());
    request->m_Count = 5000;
    // Bytes 700 to 5699 touch all six runs (324 + 4 * 1024 + 580), yet the callback must come once
    // with the total and not once for each piece.
    request->m_Offset = 700;
    request->m_Callback = [](uint8_t*, uint32_t bytes, uint32_t, uint32_t, bool, void*, void*)
    {
        completedBytes = bytes;
        ++completions;
    };
    // With this mark the request is not deleted here, unlike in the tests without a callback. It
    // must not be touched after Submit, which is why the results leave through the statics.
    request->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    ASSERT_TRUE(file->Submit(request));
    // The count is checked without waiting, so the callback must have run by the time Submit
    // returns.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedBytes, 5000u);
    EXPECT_EQ(buffer, content.substr(700, 5000));

    EXPECT_EQ(ReadFile("/spread.bin"), content);
}

TEST_F(PackV1Runs, ReadsStopAtTheSizeAndFailAtOrPastIt)
{
    ASSERT_TRUE(WriteFile("/short.txt", "0123456789"));
    const HeldFile file(m_Pack->OpenFile("/short.txt", 0));
    // Only four bytes remain from offset 6, so a request for 100 succeeds with a short count.
    EXPECT_EQ(file.Read(6, 100), "6789");
    // The file has ten bytes, so offset 10 is the first one past the end, 11 lies beyond it and
    // 5000 is far out.
    for (const uint64_t offset : {10u, 11u, 5000u})
    {
        char byte = 0;
        IoRequest* const request = IoRequest::Create(file.Get());
        request->m_Buffer = reinterpret_cast<uint8_t*>(&byte);
        request->m_Count = 1;
        request->m_Offset = offset;
        // A start at or past the end is a failed request with its own error code, not a success
        // with zero bytes. A refused request still belongs to the caller, who reads m_Error and
        // then deletes it.
        EXPECT_FALSE(file->Submit(request)) << offset;
        EXPECT_EQ(request->m_Error, kPackV1EndOfFileError) << offset;
        delete request;
    }
}

TEST_F(PackV1Runs, AWritePastTheEndTakesRunsUpToItInLargeAllocations)
{
    {
        const HeldFile file(m_Pack->OpenFile("/gap.bin", FS_OPEN_CREATE));
        ASSERT_EQ(file.Write("tail", 10000), 4u);
        EXPECT_EQ(file->GetSize(), 10004u);
    }
    const PackV1Image image = Image();
    const std::vector<uint32_t> runs = image.RunsOf(*image.IdOf("/gap.bin"));
    std::vector<uint32_t> sizes;
    std::transform(runs.begin(), runs.end(), std::back_inserter(sizes),
                   [&](uint32_t run) { return image.SizeOf(run); });
    // Bytes up to 10004 are needed. Two blocks of 4096 cover 8192, and the remaining 1812 do not
    // fit in 1024, so the last run is 2048.
    EXPECT_EQ(sizes, (std::vector<uint32_t>{4096, 4096, 2048}));
    // Only the tail is compared here. What a gap reads as is checked in the test of the truncated
    // file.
    EXPECT_EQ(ReadFile("/gap.bin")->substr(10000), "tail");
}

TEST(PackV1ReadDamage, ARecordLongerThanItsRunsReadsNothingPastThem)
{
    std::string bytes = PackV1Builder().File("/a.txt", "abc").Build();
    const PackV1Image built(bytes);
    const uint64_t record = *built.RecordOffset(*built.IdOf("/a.txt"));
    // The record starts with the size, low byte first, so 0x00 0x10 reads as 0x1000. The higher
    // bytes are already zero because the real size is 3.
    bytes[record] = '\0';
    bytes[record + 1] = 0x10; // a size of 4096: the one run of 1024 bytes ends first
    const auto shared = std::make_shared<std::string>(bytes);
    // The capture has to exist before the failing read, or its message would be missed.
    TextLogCapture log;
    const auto pack = OpenPackV1Over(shared, true);
    ASSERT_NE(pack, nullptr);
    const HeldFile file(pack->OpenFile("/a.txt", 0));
    EXPECT_EQ(file.Read(0, 3), "abc");
    char byte = 0;
    IoRequest* const request = IoRequest::Create(file.Get());
    request->m_Buffer = reinterpret_cast<uint8_t*>(&byte);
    request->m_Count = 1;
    // Offset 2000 is below the claimed 4096, so it is not refused as end of file. It is past the
    // single run of 1024 bytes, so the search through the runs fails and gives the I/O error.
    request->m_Offset = 2000;
    EXPECT_FALSE(file->Submit(request));
    EXPECT_EQ(request->m_Error, kPackV1IoError);
    delete request;
    EXPECT_TRUE(log.Contains("[ERR] [SYSTEM]: Failed to find byte in recursed load"));
}

class PackV1Deletion : public PackV1Test
{
protected:
    // The 3000 bytes of the first file take three blocks of 1024, enough to tell a freed block
    // that becomes a page from those that are merely listed. The second file shows whether a
    // neighbour survives.
    PackV1Deletion()
    {
        OpenPack(PackV1Builder({1024, 2048, 4096})
                     .File("/gone.bin", Pattern(3000, 'g'))
                     .File("/kept.txt", "kept")
                     .Build());
    }
};

TEST_F(PackV1Deletion, DeletingFreesTheBlocksAndTheNextFileGetsTheIdBack)
{
    const PackV1Image before = Image();
    const uint32_t id = *before.IdOf("/gone.bin");
    const std::vector<uint32_t> runs = before.RunsOf(id);
    ASSERT_EQ(runs.size(), 3u);
    // The path is given in capitals to show that lookup ignores case. The second delete and the
    // open must then fail, since the entry is gone.
    ASSERT_TRUE(m_Pack->Delete("/GONE.BIN"));
    EXPECT_FALSE(m_Pack->Delete("/gone.bin"));
    EXPECT_EQ(m_Pack->OpenFile("/gone.bin", 0), nullptr);

    const PackV1Image deleted = Image();
    EXPECT_EQ(deleted.FreeFileIdList(), std::vector<uint32_t>{id});
    // The free-id page itself was taken from the freed blocks.
    ASSERT_EQ(deleted.Pages(deleted.FreeFileIds()).size(), 1u);
    // Of the three freed blocks one became the free-id page and two are on the free list, so the
    // list and the page together must give exactly the old runs. A block missing from this set
    // would be lost to the pack.
    std::set<uint32_t> accounted = deleted.FreeBlocks(0);
    accounted.insert(deleted.FreeFileIds());
    EXPECT_EQ(accounted, std::set<uint32_t>(runs.begin(), runs.end()));
    EXPECT_EQ(deleted.BlockCount(), before.BlockCount());

    TextLogCapture log;
    ASSERT_TRUE(WriteFile("/next.bin", Pattern(1000, 'n')));
    // The log line has to name the deleted file's id, and the image then confirms that the new
    // file has it and that the free-id list is empty again.
    EXPECT_TRUE(log.Contains("FsPack: AllocateNewFileDirID() returning old ID " + Hex8(id)));
    const PackV1Image reused = Image();
    EXPECT_EQ(reused.IdOf("/next.bin"), id);
    EXPECT_EQ(reused.FreeFileIdList(), std::vector<uint32_t>{});
    EXPECT_EQ(reused.BlockCount(), before.BlockCount()) << "the new content went into the freed blocks";
    EXPECT_EQ(ReadFile("/kept.txt"), "kept");
    EXPECT_EQ(ReadFile("/next.bin"), Pattern(1000, 'n'));
}

TEST_F(PackV1Deletion, AWritePastTheEndOfATruncatedFileReadsZerosInTheGap)
{
    {
        const HeldFile file(m_Pack->OpenFile("/gone.bin", FS_OPEN_TRUNCATE));
        ASSERT_EQ(file->GetSize(), 0u);
        // The old content was 3000 non-zero pattern bytes, so a block taken back without clearing
        // would show them somewhere in the first 2500 positions.
        ASSERT_EQ(file.Write("end", 2500), 3u);
    }
    EXPECT_EQ(ReadFile("/gone.bin"), std::string(2500, '\0') + "end");
}

TEST_F(PackV1Deletion, AFileDeletedWhileOpenKeepsItsBlocksUntilItsLastHandleCloses)
{
    // Noted while the path still exists, since the deleted file can no longer be looked up by
    // name.
    const uint32_t id = *Image().IdOf("/gone.bin");
    {
        const HeldFile open(m_Pack->OpenFile("/gone.bin", 0));
        ASSERT_TRUE(m_Pack->Delete("/gone.bin"));
        EXPECT_EQ(m_Pack->OpenFile("/gone.bin", 0), nullptr);
        TextLogCapture log;
        // This file needs three blocks, as many as the deleted one had, so it would take those
        // blocks if they had been freed too early.
        ASSERT_TRUE(WriteFile("/while.bin", Pattern(3000, 'w')));
        EXPECT_FALSE(log.Contains("returning old ID"));
        EXPECT_EQ(open.ReadAll(), Pattern(3000, 'g')) << "the new file took none of its blocks";
        // Writing through the handle still works after the delete, and here even extends the file
        // from 3000 to 3004 bytes.
        EXPECT_EQ(open.Write("more", 3000), 4u);
    }
    TextLogCapture log;
    // Closing the handle at the end of the block above gave the id back, so this next new file
    // must receive it.
    ASSERT_TRUE(WriteFile("/after.bin", "after"));
    EXPECT_TRUE(log.Contains("returning old ID " + Hex8(id)));
    EXPECT_EQ(ReadFile("/while.bin"), Pattern(3000, 'w'));
}

TEST_F(PackV1Deletion, APackClosedUnderAnOpenDeletedFileFreesItAndTheHandleFailsQuietly)
{
    const uint32_t id = *Image().IdOf("/gone.bin");
    IoFile* const open = m_Pack->OpenFile("/gone.bin", 0);
    ASSERT_NE(open, nullptr);
    // The reference is held by hand because the handle has to outlive the pack. The matching
    // Release comes last, after the pack is gone.
    open->AddRef();
    ASSERT_TRUE(m_Pack->Delete("/gone.bin"));
    m_Pack.reset();
    // The image is built straight from the shared bytes, which outlive the pack. The id must be
    // listed as free although a handle is still open.
    EXPECT_EQ(PackV1Image(*m_Bytes).FreeFileIdList(), std::vector<uint32_t>{id});
    char byte = 0;
    // The handle must notice that its pack is gone and return zero bytes.
    EXPECT_EQ(IoRequest::ReadSync(open, &byte, 1, 0), 0u);
    open->Release();
}

class PackV1Rename : public PackV1Test
{
protected:
    PackV1Rename() { OpenPack(PackV1Builder().File("/a.txt", "content of a").File("/b.txt", "b").Build()); }
};

TEST_F(PackV1Rename, ARenamedFileKeepsItsContentAndItsNewPathIsListed)
{
    // The source differs in case and the target uses backslashes, yet the file is found below with
    // forward slashes.
    ASSERT_TRUE(m_Pack->Rename("/A.TXT", "\\maps\\c.txt"));
    EXPECT_EQ(m_Pack->OpenFile("/a.txt", 0), nullptr);
    EXPECT_EQ(ReadFile("/maps/c.txt"), "content of a");
    const PackV1Image image = Image();
    // The list only gains lines: the old path stays, and the new one is added as it was spelled in
    // the call.
    EXPECT_EQ(image.ListFile(), "/a.txt\n/b.txt\n\\maps\\c.txt\n");
    EXPECT_EQ(ReadFile("/maps/c.txt"), "content of a");
}

TEST_F(PackV1Rename, RenamingOntoAnExistingPathOrFromAMissingOneFails)
{
    // The target exists in another case, which already counts as taken. The other two calls fail
    // on a missing source and on a target without a leading slash.
    EXPECT_FALSE(m_Pack->Rename("/a.txt", "/B.txt"));
    EXPECT_FALSE(m_Pack->Rename("/missing.txt", "/new.txt"));
    EXPECT_FALSE(m_Pack->Rename("/a.txt", "relative.txt"));
    EXPECT_EQ(ReadFile("/a.txt"), "content of a");
    EXPECT_EQ(ReadFile("/b.txt"), "b");
    EXPECT_EQ(Image().ListFile(), "/a.txt\n/b.txt\n");
}

TEST(PackV1IdTable, FileId64LiesAtTheStartOfTheSecondTableAllocation)
{
    // Ids 0 to 63 make 64 records of 32 bytes, which fill the first table allocation of 2048 bytes
    // exactly. The next id needs a second one.
    const auto bytes =
        std::make_shared<std::string>(PackV1Builder({1024, 2048, 4096}).LastFileId(63).Build());
    {
        const PackV1Image image(*bytes);
        ASSERT_EQ(image.SizeOf(image.FileTable(0)), 2048u) << "64 records";
        ASSERT_TRUE(PackV1Image::IsNone(image.FileTable(1)));
        const auto pack = OpenPackV1Over(bytes, false);
        ASSERT_NE(pack, nullptr);
        // The last record of the full allocation starts at 63 * 32 = 2016, and id 64 must not be
        // found before a file has been created for it.
        EXPECT_EQ(pack->AsPackV1()->LocateRecord(63, false)->FileOffset(),
                  PackV1Image::OffsetOf(image.FileTable(0)) + 63 * 32);
        EXPECT_FALSE(pack->AsPackV1()->LocateRecord(64, false));
        ASSERT_TRUE(HeldFile(pack->OpenFile("/sixty-four.txt", FS_OPEN_CREATE)).Write("64", 0) == 2);
    }
    const PackV1Image image(*bytes);
    EXPECT_EQ(image.IdOf("/sixty-four.txt"), 64u);
    EXPECT_EQ(image.SizeOf(image.FileTable(1)), 2048u);
    // 64 * 32 is 2048, just past the first allocation, so the record sits at offset 0 of the
    // second.
    EXPECT_EQ(image.RecordOffset(64), PackV1Image::OffsetOf(image.FileTable(1)));
    EXPECT_EQ(image.Usage(PACK_V1_USE_FILE_TABLE), 2048u);
    EXPECT_EQ(image.Content(64), "64");
}

TEST(PackV1IdTable, AFullTableIsMergedIntoOneAllocationThatKeepsEveryRecord)
{
    // 1024 records at 64 for each allocation fill all of the slots 0 to 15. Together they take 16
    // * 2048 = 32768 bytes, which is why the builder is given a block size of 32768: the merged
    // table fits in one block.
    const auto bytes = std::make_shared<std::string>(PackV1Builder({1024, 2048, 32768})
                                                         .File("/one.txt", "one")
                                                         .File("/two.txt", "two")
                                                         .LastFileId(1023)
                                                         .Build());
    const PackV1Image built(*bytes);
    ASSERT_FALSE(PackV1Image::IsNone(built.FileTable(15)));
    {
        const auto pack = OpenPackV1Over(bytes, false);
        ASSERT_NE(pack, nullptr);
        ASSERT_TRUE(HeldFile(pack->OpenFile("/new.txt", FS_OPEN_CREATE)).Write("new", 0) == 3);
    }
    const PackV1Image image(*bytes);
    // The merged table takes slot 0 and a new small allocation takes slot 1, so slot 2 onwards is
    // free for growth again. Id 1024 is the first record after the merged 32768 bytes.
    EXPECT_EQ(image.SizeOf(image.FileTable(0)), 32768u);
    EXPECT_EQ(image.SizeOf(image.FileTable(1)), 2048u);
    EXPECT_TRUE(PackV1Image::IsNone(image.FileTable(2)));
    EXPECT_EQ(image.IdOf("/new.txt"), 1024u);
    EXPECT_EQ(image.RecordOffset(1024), PackV1Image::OffsetOf(image.FileTable(1)));
    EXPECT_EQ(image.Content(*image.IdOf("/one.txt")), "one");
    EXPECT_EQ(image.Content(*image.IdOf("/two.txt")), "two");
    // Reopened from the stored bytes, so that the engine's own lookup is tested on the merged
    // table as well as the image's.
    const auto pack = OpenPackV1Over(bytes, true);
    EXPECT_EQ(HeldFile(pack->OpenFile("/two.txt", 0)).ReadAll(), "two");
    EXPECT_EQ(HeldFile(pack->OpenFile("/new.txt", 0)).ReadAll(), "new");
}

TEST(PackV1FreeBlocks, AFullPageIsFollowedByTheNextFreedBlockAsTheNewHead)
{
    const auto bytes = std::make_shared<std::string>(PackV1Builder({1024, 2048}).Build());
    {
        const auto pack = OpenPackV1Over(bytes, false);
        ASSERT_NE(pack, nullptr);
        // The length is a whole number of the largest blocks, so the file gets 252 runs of 2048
        // bytes, all belonging to free list 1.
        ASSERT_TRUE(HeldFile(pack->OpenFile("/big.bin", FS_OPEN_CREATE)).Write(Pattern(252 * 2048, 'b'), 0) ==
                    252 * 2048);
    }
    const std::vector<uint32_t> runs = PackV1Image(*bytes).RunsOf(*PackV1Image(*bytes).IdOf("/big.bin"));
    ASSERT_EQ(runs.size(), 252u);
    {
        const auto pack = OpenPackV1Over(bytes, false);
        ASSERT_TRUE(pack->Delete("/big.bin"));
    }
    const PackV1Image image(*bytes);
    const std::vector<PackV1Image::Page> pages = image.Pages(image.FreeListHead(1));
    ASSERT_EQ(pages.size(), 2u);
    // The runs are freed in order. Run 0 becomes the first page, runs 1 to 250 fill its 250
    // places, and run 251 finds it full and becomes the new head, linked to run 0.
    EXPECT_EQ(image.FreeListHead(1), runs[251]);
    EXPECT_EQ(pages[0].tag, 0x416B6C63u) << "blkB";
    EXPECT_EQ(pages[0].capacity, 250u);
    EXPECT_EQ(pages[0].items, std::vector<uint32_t>{});
    EXPECT_EQ(pages[0].next, runs[0]);
    EXPECT_EQ(pages[1].items, std::vector<uint32_t>(runs.begin() + 1, runs.begin() + 251));
    EXPECT_EQ(pages[1].next, 0u);
}

TEST(PackV1FreeBlocks, AnOldStyleListIsReplacedByAnEmptyOneAndItsItemsAreGivenUp)
{
    const auto bytes = std::make_shared<std::string>(PackV1Builder({1024, 2048, 4096})
                                                         .OldStyleFreeList(1)
                                                         .File("/gone.bin", Pattern(2048, 'g'), 1)
                                                         .Build());
    const PackV1Image built(*bytes);
    // The page's position is kept to show later that the new list is built in the same block, not
    // in another one.
    const uint32_t oldPage = built.FreeListHead(1);
    const uint32_t freed = built.RunsOf(*built.IdOf("/gone.bin")).at(0);
    {
        TextLogCapture log;
        const auto pack = OpenPackV1Over(bytes, false);
        ASSERT_NE(pack, nullptr);
        ASSERT_TRUE(pack->Delete("/gone.bin"));
        EXPECT_TRUE(log.Contains(
            "[ERR] [SYSTEM]: Old-style free list detected, discarding and replacing with new list"));
    }
    const PackV1Image image(*bytes);
    ASSERT_EQ(image.FreeListHead(1), oldPage);
    const PackV1Image::Page page = image.Pages(oldPage).at(0);
    EXPECT_EQ(page.tag, 0x416B6C63u);
    EXPECT_EQ(page.capacity, 500u);
    EXPECT_EQ(page.next, 0u);
    // The freed block is the only item, so nothing from the old list was carried over.
    EXPECT_EQ(page.items, std::vector<uint32_t>{freed});

    // The blocks the old list named are in use: new files never get them.
    {
        const auto pack = OpenPackV1Over(bytes, false);
        // Four files of one block each need more than the single block on the new list, so the
        // pack has to find space beyond it.
        for (int i = 0; i < 4; ++i)
        {
            const std::string path = Numbered("/new", i);
            ASSERT_TRUE(HeldFile(pack->OpenFile(path.c_str(), FS_OPEN_CREATE)).Write(Pattern(2048, 'n'), 0) ==
                        2048);
        }
    }
    const auto pack = OpenPackV1Over(bytes, true);
    ASSERT_NE(pack, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(HeldFile(pack->OpenFile(Numbered("/new", i).c_str(), 0)).ReadAll(), Pattern(2048, 'n'));
    }
}

} // namespace
