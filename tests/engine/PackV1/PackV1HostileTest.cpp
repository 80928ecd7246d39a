/*
 * Runs version 1 packs through the same kind of damage: cuts, single overwritten fields, a looping
 * index and random mutation. An image helper parses an intact sample to find the offsets of
 * records, nodes and blocks, and the tests then patch a copy at those places. Damage in the header
 * or root node must make the open fail with the bytes untouched. Damage deeper inside must still
 * let the pack open, with the fault reported in the log while it is worked out.
 */
#include "PackV1Fixture.h"
#include "PackV1Samples.h"
#include "PackV1Workout.h"

#include "ByteMutation.h"

#include <random>

namespace
{

using namespace Corvath;

// The log and the unchanged flag span both passes, while opened is set by the writable one alone.
struct Opened
{
    bool opened = false;
    bool unchanged = false;
    std::string log;
};

// Opens a copy of the bytes writable, works the pack out, closes it, then does the same read-only.
// The in-memory file refuses to grow far, so a damaged pack cannot make it allocate without bound.
Opened OpenAndWorkOut(const std::string& damaged)
{
    Opened result;
    // Declared ahead of both opens so that it collects the messages of either, and read before it
    // goes out of scope.
    TextLogCapture log;
    const auto bytes = std::make_shared<std::string>(damaged);
    const MemoryFileOptions bounded{true, damaged.size() + (1 << 20), false};
    if (auto pack = OpenPackV1Over(bytes, false, bounded))
    {
        result.opened = true;
        PackV1Workout(*pack).Run(true);
    }
    // Tried whether or not the writable open succeeded. The pack of the first pass has been closed
    // at the end of its if block, so the two do not overlap.
    if (auto pack = OpenPackV1Over(bytes, true, bounded))
    {
        PackV1Workout(*pack).Run(false);
    }
    result.unchanged = *bytes == damaged;
    result.log = log.Text();
    return result;
}

// Overwrites four bytes in place, lowest byte first: 0x70000002 becomes 02 00 00 70. The string
// keeps its length and the index is not checked, so offset + 3 must lie inside it.
void PutU32(std::string& bytes, uint64_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

TEST(HostilePacksV1, TheSamplesThemselvesOpenAndWorkOutCleanly)
{
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        SCOPED_TRACE(name);
        const Opened result = OpenAndWorkOut(bytes);
        EXPECT_TRUE(result.opened);
        // Only the word "damaged" is ruled out, so other messages may appear for an intact sample.
        EXPECT_EQ(result.log.find("damaged"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, TruncatedCopiesNeverBreakTheReader)
{
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        // Lengths run 0, 1, 2, 3, 4, 5, 7, 9, 11, 14 and onward in growing steps, stopping short
        // of the whole sample.
        for (size_t length = 0; length < bytes.size(); length += 1 + length / 5)
        {
            SCOPED_TRACE(name + " cut to " + std::to_string(length));
            const Opened result = OpenAndWorkOut(bytes.substr(0, length));
            // A cut copy may still open, and then it is enough that both workouts finish.
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
            }
        }
    }
}

// One overwrite: the 32-bit value is put at the absolute byte offset, and what names the case in a
// failure message.
struct FieldDamage
{
    const char* what;
    uint64_t offset;
    uint32_t value;
};

TEST(HostilePacksV1, ImpossibleCountsAndLinksInTheHeaderAreRefusedWithALoggedError)
{
    const std::string small = PackV1Samples::Small();
    const PackV1Image image(small);
    // Fixed offsets lie in the header, the others come from the root's block. The root case uses
    // the block count itself rather than a larger number, so a bounds check that let equality
    // through would fail the test.
    const FieldDamage cases[] = {
        {"17 size classes", 20, 17},
        {"a class of 3 bytes", 24, 3},
        {"block count past the file", 16, image.BlockCount() + 100},
        {"file table on a missing class", 216, 0x70000002},
        {"root node past the blocks", 280, image.BlockCount()},
        {"journal count past its capacity", 292, 9},
        {"journal capacity past its allocation", 288, 52},
        {"root node with 43 keys", PackV1Image::OffsetOf(image.Root()), 43},
        {"root node of another kind", PackV1Image::OffsetOf(image.Root()) + 4, 0x12345678},
    };
    for (const FieldDamage& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        // Every case starts from a fresh copy, so each refusal is due to one field alone.
        std::string damaged = small;
        PutU32(damaged, damage.offset, damage.value);
        const Opened result = OpenAndWorkOut(damaged);
        EXPECT_FALSE(result.opened);
        EXPECT_TRUE(result.unchanged);
        EXPECT_NE(result.log.find("[ERR] [SYSTEM]: FsPack: damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, DamagedStructuresInsideAreLoggedAndReadAsFarAsTheyHoldTogether)
{
    const std::string small = PackV1Samples::Small();
    const PackV1Image image(small);
    // The sample must contain this path, and the file must have a continuation record, because the
    // lookups are dereferenced directly.
    const uint32_t chained = *image.IdOf("/maps/a.xmap");
    const uint64_t record = *image.RecordOffset(chained);
    const uint32_t continuation = image.FirstContinuation(chained);
    const uint64_t continuationRecord = *image.RecordOffset(continuation);
    const uint64_t listPage = PackV1Image::OffsetOf(image.Block(chained, 0));
    // The cases show two layouts. A file's record has its size at 0 and its continuation link at
    // 28, while a continuation record starts with its own link and has a run from byte 4.
    const FieldDamage cases[] = {
        {"continuation naming itself", continuationRecord, continuation},
        {"continuation naming the file", record + 28, chained},
        {"continuation past the table", record + 28, 0x7FFFFFF0},
        {"a run on a missing class", record + 12 + 4, 0x70000003},
        {"a run past the blocks", continuationRecord + 4, 0x0FFFFFF0},
        {"a size far past the runs", record, 0x7FFFFFFF},
        {"free-block list head past the blocks", 28, 0x0FFFFFF0},
        {"free-block list head on another class", 28, image.Block(*image.IdOf("/Campaign.xcam"), 0)},
        {"free-block page with a foreign tag", listPage, 0x41414141},
        {"free-id list head past the blocks", 304, 0x0FFFFFF0},
    };
    for (const FieldDamage& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        std::string damaged = small;
        PutU32(damaged, damage.offset, damage.value);
        // This case needs two writes. With the tag alone changed, the block would still be plain
        // file content that no free list leads to.
        if (damage.offset == listPage)
        {
            // The first run of a.xmap poses as the head page of the class-0 free list.
            PutU32(damaged, 28, image.Block(chained, 0));
        }
        const Opened result = OpenAndWorkOut(damaged);
        EXPECT_TRUE(result.opened);
        EXPECT_NE(result.log.find("FsPack: damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, LoopsInTheIndexEndAtTheDepthBound)
{
    // A tree of two levels whose first leaf names the root as its child: every descent through it loops.
    const std::string grown = PackV1Samples::Grown();
    const PackV1Image image(grown);
    const PackV1Image::Node root = image.NodeAt(image.Root());
    // The loop below needs a root that really has a child, or it would patch the wrong block.
    ASSERT_GT(root.count, 0u);
    ASSERT_NE(root.children[0], 0u);
    std::string damaged = grown;
    const uint64_t leaf = PackV1Image::OffsetOf(root.children[0]);
    // The bound is inclusive because a node with n keys has n + 1 child links. They sit 24 bytes
    // apart from byte 12, so a leaf with two keys is patched at 12, 36 and 60.
    for (uint32_t i = 0; i <= image.NodeAt(root.children[0]).count; ++i)
    {
        PutU32(damaged, leaf + 12 + 24 * i, image.Root());
    }
    const Opened result = OpenAndWorkOut(damaged);
    // The header and root are intact, so the open succeeds and the loop is met only on descending
    // past the root.
    EXPECT_TRUE(result.opened);
    EXPECT_NE(result.log.find("index deeper than any tree"), std::string::npos) << result.log;
}

TEST(HostilePacksV1, RandomlyMutatedCopiesNeverBreakTheReader)
{
    // The seed is fixed and the generator is shared by all samples, so a round can be repeated
    // only by running those before it too.
    std::mt19937 random(4711);
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        for (int round = 0; round < 150; ++round)
        {
            const std::string damaged = TestSupport::MutateMostlyTheFront(bytes, random);
            SCOPED_TRACE(name + " round " + std::to_string(round));
            const Opened result = OpenAndWorkOut(damaged);
            if (!result.opened)
            {
                // Unlike the header cases, a refusal here is not required to leave a message.
                EXPECT_TRUE(result.unchanged);
            }
        }
    }
}

} // namespace
