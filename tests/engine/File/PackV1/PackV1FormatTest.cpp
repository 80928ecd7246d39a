/*
 * Checks the version-1 header and index node on their own, without opening a pack. Layout tests
 * build a value or a node and compare it with numbers worked out by hand. Damage tests start from
 * good bytes, overwrite one 32-bit field per table row and expect the decoder or FindDamage to
 * give the verdict in that row.
 */
#include "File/FsPackV1Header.h"
#include "File/FsPackV1Node.h"
#include "File/FsPackV2Format.h"

#include "PackV1Builder.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace Corvath;

void Decode(FsPackV1Header& header, const std::string& bytes)
{
    // No length is passed, so the string must hold a whole header. The builder's output does, as
    // it starts with a full block of 1024 bytes.
    header.Decode(reinterpret_cast<const uint8_t*>(bytes.data()));
}

void PutU32(std::string& bytes, size_t offset, uint32_t value)
{
    // Lowest byte first: 0x400 is stored as 00 04 00 00.
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

TEST(PackV1FormatTest, ABlockValueNamesItsClassSizeAtItsBlockNumber)
{
    FsPackV1Header header;
    Decode(header, PackV1Builder({1024, 2048, 4096}).Build());
    // Set by hand so that the limits below do not depend on how many blocks the builder used.
    header.m_BlockCount = 100;
    // The class sits in the top four bits and the block number in the rest: 2 << 28 | 16. Block 16
    // starts at 16 * 1024 = 16384.
    const uint32_t value = MakePackV1BlockValue(2, 16);
    EXPECT_EQ(value, 0x20000010u);
    EXPECT_EQ(header.ClassSize(value), 4096u);
    EXPECT_EQ(FsPackV1Header::OffsetOf(value), 16384u);
    EXPECT_TRUE(header.HoldsAllocation(value));
    EXPECT_FALSE(header.HoldsAllocation(MakePackV1BlockValue(3, 16))) << "no class 3";
    EXPECT_FALSE(header.HoldsAllocation(MakePackV1BlockValue(2, 97))) << "ends past the block count";
    // A class-2 allocation covers four blocks, so 96 ends exactly at the count of 100, while 97
    // would end at 101.
    EXPECT_TRUE(header.HoldsAllocation(MakePackV1BlockValue(2, 96)));
    // The last value names class 2 but block 0, which is where the header lies, so it counts as no
    // block too.
    for (const uint32_t none : {0u, 0xFFFFFFFFu, 0x20000000u})
    {
        EXPECT_TRUE(IsPackV1NoBlock(none)) << none;
        EXPECT_FALSE(header.HoldsAllocation(none)) << none;
    }
    EXPECT_EQ(header.ClassFor(1), 0u);
    EXPECT_EQ(header.ClassFor(2048), 1u);
    EXPECT_EQ(header.ClassFor(2049), 2u);
    EXPECT_EQ(header.ClassFor(100000), 2u) << "the largest class, and the caller asks again for the rest";
}

TEST(PackV1FormatTest, ANodeOfFortyTwoKeysHasItsLastChildPointerAtOffset1020)
{
    FsPackV1Node node(MakePackV1BlockValue(0, 5), nullptr);
    for (uint32_t i = 0; i < kPackV1NodeMaxKeys; ++i)
    {
        FsPackV1Entry entry;
        // First bytes rise from 0 to 41, because Decode accepts only keys in strictly rising
        // order.
        entry.m_Key[0] = static_cast<uint8_t>(i);
        entry.m_Id = 100 + i;
        node.Insert(i, entry, 0, nullptr);
    }
    // A node has one child more than it has keys, here 43. The first pointer is at offset 12 and
    // the last at 12 + 24 * 42 = 1020, the final word of the node.
    node.m_Children.front() = 0x11111111;
    node.m_Children.back() = 0x0000ABCD;
    std::array<uint8_t, kPackV1NodeSize> bytes{};
    node.Encode(bytes.data());
    EXPECT_EQ(LoadPackU32(bytes.data()), 42u);
    EXPECT_EQ(LoadPackU32(bytes.data() + 4), kPackV1NodeMagic);
    EXPECT_EQ(LoadPackU32(bytes.data() + 12), 0x11111111u);
    EXPECT_EQ(bytes[16 + 24 * 41], 41) << "key 41";
    EXPECT_EQ(LoadPackU32(bytes.data() + 32 + 24 * 41), 141u) << "id of key 41";
    EXPECT_EQ(LoadPackU32(bytes.data() + 1020), 0x0000ABCDu);

    FsPackV1Node decoded(node.m_Block, nullptr);
    ASSERT_TRUE(decoded.Decode(bytes.data()));
    EXPECT_EQ(decoded.m_Children.back(), 0x0000ABCDu);
    EXPECT_EQ(decoded.m_Entries.size(), 42u);
}

struct NodeDamage
{
    const char* what;
    size_t offset;
    uint32_t value;
    bool accepted;
};

TEST(PackV1FormatTest, NodesWithTooManyKeysAnotherMagicOrKeysOutOfOrderAreNoNodes)
{
    FsPackV1Node node(MakePackV1BlockValue(0, 5), nullptr);
    for (uint32_t i = 0; i < 3; ++i)
    {
        FsPackV1Entry entry;
        entry.m_Key[0] = static_cast<uint8_t>(10 * (i + 1));
        node.Insert(i, entry, 0, nullptr);
    }
    std::array<uint8_t, kPackV1NodeSize> good{};
    node.Encode(good.data());
    // The first row rewrites the count with its own value and must pass, which shows that the
    // refusals come from the damage. Offset 40 is the start of the second key: the word 5 makes
    // its first byte 5, below the first key's 10, and the word 10 makes both keys equal.
    const NodeDamage cases[] = {
        {"as written", 0, 3, true},
        {"the oldest writer's magic 0", 4, 0, true},
        {"another magic", 4, 0xFEA1056B, false},
        {"43 keys", 0, 43, false},
        {"a count that wraps", 0, 0xFFFFFFFF, false},
        {"second key below the first", 16 + 24, 0x05, false},
        {"second key equal to the first", 16 + 24, 10, false},
    };
    for (const NodeDamage& damage : cases)
    {
        std::array<uint8_t, kPackV1NodeSize> bytes = good;
        StorePackU32(bytes.data() + damage.offset, damage.value);
        FsPackV1Node decoded(node.m_Block, nullptr);
        EXPECT_EQ(decoded.Decode(bytes.data()), damage.accepted) << damage.what;
    }
}

struct HeaderDamage
{
    const char* what;
    size_t offset;
    uint32_t value;
    const char* found;
};

TEST(PackV1FormatTest, HeadersThatDoNotHoldTogetherAreFound)
{
    const std::string good =
        PackV1Builder({1024, 2048, 4096}, 8).File("/a.txt", std::string(5000, 'a')).Build();
    FsPackV1Header parsed;
    Decode(parsed, good);
    // The undamaged header has to pass, or the rows below would prove nothing about their own
    // field.
    ASSERT_EQ(parsed.FindDamage(good.size()), nullptr);
    // Several values sit just past a limit. A journal entry takes 20 bytes, so 1024 bytes hold 51
    // and a capacity of 52 is refused. The file table is one class-1 allocation of 2048 / 32 = 64
    // records, so 63 is the last id it can hold. A journal count of 8 equals the capacity given to
    // the builder, and a full journal is refused as well.
    const HeaderDamage cases[] = {
        {"no classes", 20, 0, "number of size classes out of range"},
        {"17 classes", 20, 17, "number of size classes out of range"},
        {"classes out of order", 24 + 8, 1024, "size classes out of order"},
        {"a class not a block multiple", 24 + 16, 4000, "size classes out of order"},
        {"a class beyond the limit", 24 + 16, 128u << 20, "size classes out of order"},
        {"block count 0", 16, 0, "block count out of range"},
        {"block count past 2^28", 16, (1u << 28) + 1, "block count out of range"},
        {"block count far past the file", 16, parsed.m_BlockCount + 100, "block count out of range"},
        {"file table past the blocks", 216, MakePackV1BlockValue(1, parsed.m_BlockCount),
         "id table out of place"},
        {"file table of a missing class", 216, MakePackV1BlockValue(5, 1), "id table out of place"},
        {"directory table past the blocks", 152, 0x1FFFFFFF, "id table out of place"},
        {"root past the blocks", 280, parsed.m_BlockCount, "root node out of place"},
        {"no journal", 284, 0, "journal out of place"},
        {"journal capacity 0", 288, 0, "journal out of place"},
        {"journal capacity beyond its allocation", 288, 1024 / 20 + 1, "journal out of place"},
        {"journal count at its capacity", 292, 8, "journal count beyond its capacity"},
        {"file-id counter past the table", 296, 64, "file-id counter beyond the file table"},
        {"file-id counter in the directory ids", 296, 0x80000000, "file-id counter beyond the file table"},
    };
    for (const HeaderDamage& damage : cases)
    {
        std::string bytes = good;
        PutU32(bytes, damage.offset, damage.value);
        FsPackV1Header header;
        Decode(header, bytes);
        const char* const found = header.FindDamage(bytes.size());
        // EXPECT_STREQ accepts null, so damage that goes unnoticed fails the row with its name
        // instead of crashing the test.
        EXPECT_STREQ(found, damage.found) << damage.what;
    }
}

} // namespace
