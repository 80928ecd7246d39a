// The saved game as the writer makes it: the smallest game byte for byte, the player records, and a file
// that cannot hold it.

#include "SavedGameDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

class SavedGameWriterTest : public ::testing::Test, protected SSavedGameFixture
{
protected:
    // Made without New(), so it has no levels, paths, objectives, triggers or players; its saved
    // game is the smallest one.
    std::unique_ptr<CCampaign> m_Campaign = MakeCampaign();
};

// Reads a little-endian word. Each char is cast to uint8_t first, because a signed char of 0xFF
// would widen to 0xFFFFFFFF and set the higher bytes too. An offset past the end throws from at().
uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
    }
    return word;
}

// The offset table starts at byte 12, after the signature, the reserved word and the version.
std::vector<uint32_t> OffsetsOf(const std::string& bytes)
{
    std::vector<uint32_t> offsets;
    for (size_t slot = 0; slot < 8; ++slot)
    {
        offsets.push_back(WordAt(bytes, 12 + 4 * slot));
    }
    return offsets;
}

TEST_F(SavedGameWriterTest, TheSmallestGameIsTheByteTable)
{
    const std::string golden = SavedGameFile(SmallestSavedSections());
    // The header takes 44 bytes, the identity 31, the shop 28, the players 8 and the five empty
    // lists 4 each.
    ASSERT_EQ(golden.size(), 131u) << "the table itself";
    EXPECT_EQ(OffsetsOf(golden), (std::vector<uint32_t>{44, 75, 103, 111, 115, 119, 123, 127}));
    bool written = false;
    EXPECT_EQ(WrittenState(*m_Campaign, &written), golden);
    EXPECT_TRUE(written);
}

TEST_F(SavedGameWriterTest, APlayerWithATwoSocketHullAddsItsOffsetAndA52ByteRecord)
{
    m_Campaign->New();
    SCampaignPlayer& record = RecordHolding(*m_Campaign, KeyOf(1), {kTwoSocketHull, kEngine});
    record.m_Money = 700;
    auto* const hull = static_cast<CHullComponent*>(record.m_Inventory[0].get());
    ASSERT_TRUE(record.m_Ship->SetHull(hull));
    ASSERT_TRUE(record.m_Ship->InstallComponent(1, record.m_Inventory[1].get(), false));
    const std::string bytes = WrittenState(*m_Campaign);

    std::string expected;
    for (const uint8_t byte : KeyOf(1))
    {
        expected.push_back(static_cast<char>(byte));
    }
    // Money, two entries of id and used flag, hull index 0, an empty first socket and inventory
    // entry 1 in the second. With the 16-byte key that makes 16 + 9 * 4 = 52.
    for (const uint32_t word : {700u, 2u, 10u, 1u, 20u, 1u, 0u, 0xFFFFFFFFu, 1u})
    {
        PutU32(expected, word);
    }
    ASSERT_EQ(expected.size(), 52u);
    const std::vector<uint32_t> offsets = OffsetsOf(bytes);
    const uint32_t players = offsets[2];
    // Cursor level and count, one record offset, then the record.
    EXPECT_EQ(offsets[3] - players, 8u + 4u + 52u);
    EXPECT_EQ(WordAt(bytes, players + 4), 1u) << "one player";
    EXPECT_EQ(WordAt(bytes, players + 8), players + 12) << "its record after the table";
    EXPECT_EQ(bytes.substr(players + 12, 52), expected);
}

TEST_F(SavedGameWriterTest, NoPlayersIsTheCountAloneAndNoHullEndsTheRecord)
{
    const std::string none = WrittenState(*m_Campaign);
    EXPECT_EQ(OffsetsOf(none)[3] - OffsetsOf(none)[2], 8u) << "cursor level and count";
    m_Campaign->New();
    RecordHolding(*m_Campaign, KeyOf(1), {kShield});
    const std::string bytes = WrittenState(*m_Campaign);
    const std::vector<uint32_t> offsets = OffsetsOf(bytes);
    // After the count and the offset: key 16, money 4, entry count 4, one entry 8, hull index 4.
    EXPECT_EQ(offsets[3] - offsets[2], 8u + 4u + 16u + 4u + 4u + 8u + 4u);
    EXPECT_EQ(WordAt(bytes, offsets[3] - 4), 0xFFFFFFFFu) << "no hull, no socket words";
}

TEST_F(SavedGameWriterTest, AFileTooSmallForTheGameIsAFailedWrite)
{
    // No room at all, room for the header alone, and one byte less than the 131 needed.
    for (const size_t capacity : {size_t{0}, size_t{44}, size_t{130}})
    {
        SCOPED_TRACE(capacity);
        bool written = true;
        WrittenState(*m_Campaign, &written, capacity);
        EXPECT_FALSE(written);
    }
}

} // namespace
