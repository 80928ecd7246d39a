/*
 * Checks how a pack's index takes in new keys, splits full nodes and treats deletions. Each file
 * holds its own path as content, so a key that leads to the wrong file is noticed. The tests build
 * a pack with a chosen journal capacity, change it through the pack object and then read the
 * result from an image of its bytes. For large trees, Walk collects the keys in order and
 * GrowAndCheck compares them with the files created and deleted.
 */
#include "PackV1Fixture.h"

#include <algorithm>

namespace
{

using namespace Corvath;

std::string PathOf(int number)
{
    return Numbered("/keys/file", number);
}

struct TreeWalk
{
    std::vector<FsPackV1Key> keys;
    std::vector<std::string> problems;
    // Depth of the last leaf met, with the root at 0; -1 until the first leaf.
    int leafDepth = -1;
};

// Every key of the tree under a node, in order; nodes that break the B-tree's rules are reported.
void Walk(const PackV1Image& image, uint32_t value, int depth, TreeWalk& walk)
{
    std::vector<FsPackV1Key>& keys = walk.keys;
    std::vector<std::string>& problems = walk.problems;
    const PackV1Image::Node node = image.NodeAt(value);
    // The children of a bad node are not followed, and the depth limit ends the recursion in an
    // index that loops.
    if (node.magic != 0xFEA1056A || node.count > 42 || depth > 8)
    {
        problems.push_back(Numbered("bad node at block ", value & 0x0FFFFFFF));
        return;
    }
    const bool leaf = node.children[0] == 0;
    if (leaf && walk.leafDepth != -1 && walk.leafDepth != depth)
    {
        problems.push_back(Numbered("leaves at different depths, one at block ", value & 0x0FFFFFFF));
    }
    walk.leafDepth = leaf ? depth : walk.leafDepth;
    // Child i comes before key i, and the round past the last key visits only the last child. This
    // is what puts the keys in order.
    for (uint32_t i = 0; i <= node.count; ++i)
    {
        if ((node.children[i] == 0) != leaf)
        {
            problems.push_back(Numbered("leaf and inner children mixed at block ", value & 0x0FFFFFFF));
        }
        if (!leaf)
        {
            Walk(image, node.children[i], depth + 1, walk);
        }
        if (i < node.count)
        {
            keys.push_back(node.keys[i]);
        }
    }
}

class PackV1Journal : public PackV1Test
{
protected:
    void Build(uint32_t capacity, int filesInRoot, std::vector<uint32_t> classes = {1024, 2048, 4096})
    {
        PackV1Builder builder(std::move(classes), capacity);
        for (int i = 0; i < filesInRoot; ++i)
        {
            builder.File(PathOf(i), PathOf(i));
        }
        OpenPack(builder.Build());
    }
    void Create(int number) { ASSERT_TRUE(WriteFile(PathOf(number).c_str(), PathOf(number))); }
    void GrowAndCheck(uint32_t capacity);
};

TEST_F(PackV1Journal, NewKeysCollectInTheJournalAndMergeOnTheAdditionThatFillsIt)
{
    // Three files and the listfile start in the root. Three more leave the journal one short of
    // its capacity of 4; the fourth empties it into the root, 4 + 4 = 8 keys.
    Build(4, 3);
    for (int i = 3; i < 6; ++i)
    {
        Create(i);
    }
    PackV1Image image = Image();
    EXPECT_EQ(image.JournalCount(), 3u);
    EXPECT_EQ(image.NodeAt(image.Root()).count, 4u) << "three files and the listfile";

    TextLogCapture log;
    Create(6);
    EXPECT_TRUE(log.Contains("FsPack: WOBAS " + Hex8(image.Root()) + " 1024 bytes @ 0"));
    image = Image();
    EXPECT_EQ(image.JournalCount(), 0u);
    EXPECT_EQ(image.NodeAt(image.Root()).count, 8u);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(image.IdOf(PathOf(i))) << i;
        EXPECT_EQ(ReadFile(PathOf(i).c_str()), PathOf(i));
    }
}

TEST_F(PackV1Journal, DeletingAJournalKeyMovesTheLastEntryIntoItsPlace)
{
    // Four keys stay below the capacity of 8, so no merge interferes. Deleting entry 1 of 0, 1, 2,
    // 3 leaves 0, 3, 2.
    Build(8, 0);
    for (int i = 0; i < 4; ++i)
    {
        Create(i);
    }
    ASSERT_TRUE(m_Pack->Delete(PathOf(1).c_str()));
    const PackV1Image image = Image();
    ASSERT_EQ(image.JournalCount(), 3u);
    EXPECT_EQ(image.JournalEntries()[1].first, *FsPackV1KeyOfPath(PathOf(3)));
    EXPECT_EQ(ReadFile(PathOf(1).c_str()), std::nullopt);
    for (const int kept : {0, 2, 3})
    {
        EXPECT_EQ(ReadFile(PathOf(kept).c_str()), PathOf(kept));
    }
}

TEST_F(PackV1Journal, AFortyThirdKeySplitsTheFullLeafUnderANewRoot)
{
    // With a capacity of 1 a new key merges at once. 41 files and the listfile fill the 42 places
    // of a node; the next key makes 43, split into 21, one in the new root, and 21.
    Build(1, 41);
    const uint32_t oldRoot = Image().Root();
    ASSERT_EQ(Image().NodeAt(oldRoot).count, 42u);
    Create(41);

    const PackV1Image image = Image();
    ASSERT_NE(image.Root(), oldRoot);
    const PackV1Image::Node root = image.NodeAt(image.Root());
    ASSERT_EQ(root.count, 1u);
    EXPECT_EQ(root.children[0], oldRoot) << "the old root keeps the first half";
    const PackV1Image::Node left = image.NodeAt(root.children[0]);
    const PackV1Image::Node right = image.NodeAt(root.children[1]);
    EXPECT_EQ(left.count, 21u);
    EXPECT_EQ(right.count, 21u);
    EXPECT_TRUE(left.keys.back() < root.keys[0] && root.keys[0] < right.keys.front());
    EXPECT_EQ(image.Usage(PACK_V1_USE_INDEX_NODE), 2048u) << "the new sibling and the new root";
    for (int i = 0; i < 42; ++i)
    {
        EXPECT_EQ(ReadFile(PathOf(i).c_str()), PathOf(i)) << i;
    }
}

// Creates 2000 files, deletes every third, and checks the tree on disk and every key.
void PackV1Journal::GrowAndCheck(uint32_t capacity)
{
    // A class of 64 KB holds the file table once its sixteen allocations of 2 KB are merged.
    Build(capacity, 0, {1024, 2048, 4096, 65536});
    for (int i = 0; i < 2000; ++i)
    {
        Create(i);
        // A failed ASSERT in Create returns only from Create, so the loop has to look for it.
        if (HasFatalFailure())
        {
            return;
        }
    }
    for (int i = 0; i < 2000; i += 3)
    {
        ASSERT_TRUE(m_Pack->Delete(PathOf(i).c_str()));
    }
    const PackV1Image image = Image();
    TreeWalk walk;
    Walk(image, image.Root(), 0, walk);
    EXPECT_EQ(walk.problems, std::vector<std::string>{});
    EXPECT_EQ(walk.leafDepth, 2) << "the root's own splits made a third level";
    EXPECT_TRUE(std::is_sorted(walk.keys.begin(), walk.keys.end()));
    EXPECT_EQ(std::adjacent_find(walk.keys.begin(), walk.keys.end()), walk.keys.end()) << "no key twice";
    EXPECT_EQ(walk.keys.size() + image.JournalCount(), 2001u) << "deleted keys stay in the tree with id 0";
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_EQ(image.IdOf(PathOf(i)).has_value(), i % 3 != 0) << i;
    }
    // Reads 80 of the paths through the pack as well; as 25 is no multiple of 3, the step meets
    // deleted and kept files.
    for (int i = 0; i < 2000; i += 25)
    {
        const std::optional<std::string> expected = i % 3 == 0 ? std::nullopt : std::optional(PathOf(i));
        EXPECT_EQ(ReadFile(PathOf(i).c_str()), expected) << i;
    }
}

TEST_F(PackV1Journal, ManyKeysGrowABalancedTreeInOrder)
{
    // 2000 keys merge five at a time, 400 merges that leave the journal empty.
    GrowAndCheck(5);
}

// Splits of inner nodes then move children that changed in the same merge and are not written yet.
TEST_F(PackV1Journal, OneLargeMergeBuildsTheSameTree)
{
    // The 1999th new file merges 1999 keys at once, and the last file's key stays in the journal.
    GrowAndCheck(1999);
}

} // namespace
