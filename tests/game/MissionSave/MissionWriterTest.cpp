// The mission file writer: the bytes of the smallest mission, checked writes, and what it keeps out of the
// file (carriage returns of name and author, description bytes past 16384).

#include "GoldenMission.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Reads four bytes as a little-endian number. The loop starts at the highest byte, offset + 3, and
// shifts it up as each lower one comes in, so the bytes 19 00 00 00 in hex give 25. The caller
// must leave four bytes from offset on.
uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        // Without the cast a byte of 0x80 or more would be sign-extended where char is signed, and
        // would set the higher bits of the word.
        value = value << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

class MissionWriterTest : public ::testing::Test, protected SMissionFileFixture
{
};

TEST_F(MissionWriterTest, TheSmallestMissionIsTheGoldenBytes)
{
    const auto mission = MakeFileMission();
    m_Sets.m_Loaded.clear();
    MakeGoldenMission(*mission);
    bool written = false;
    const std::string bytes = WrittenBytes(*mission, &written);
    EXPECT_TRUE(written);
    const std::string golden = GoldenMissionBytes();
    ASSERT_EQ(golden.size(), kGoldenSize);
    // With both sizes asserted first, the loop below stays inside both strings and can name the
    // first byte that differs.
    ASSERT_EQ(bytes.size(), kGoldenSize);
    for (size_t i = 0; i < kGoldenSize; ++i)
    {
        ASSERT_EQ(bytes[i], golden[i]) << "byte " << i;
    }
    EXPECT_EQ(bytes.substr(0, 4), "XM01");
    EXPECT_EQ(WordAt(bytes, 4), 0u);
    EXPECT_EQ(WordAt(bytes, 8), 25u);
}

TEST_F(MissionWriterTest, EachSectionStartsWhereTheTableSays)
{
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    const std::string bytes = WrittenBytes(*mission);
    ASSERT_EQ(bytes.size(), kGoldenSize);
    for (size_t slot = 0; slot < kGoldenOffsets.size(); ++slot)
    {
        SCOPED_TRACE(slot);
        // The table begins at byte 12 and takes four bytes a slot, so slot 1 is the word at 16.
        EXPECT_EQ(WordAt(bytes, 12 + 4 * slot), kGoldenOffsets[slot]);
    }
    // The campaign section of a mission of its own names no campaign.
    EXPECT_EQ(bytes.substr(kGoldenOffsets[1], 16), std::string("NewMap.Creation") + '\0');
}

TEST_F(MissionWriterTest, AWriteThatFallsShortIsReportedAtEveryCut)
{
    struct SCut
    {
        const char* m_Name;
        size_t m_Capacity;
    };
    const SCut cuts[] = {{"in the header", 40}, {"in the forces", 300}, {"in the last section", 648}};
    for (const SCut& cut : cuts)
    {
        SCOPED_TRACE(cut.m_Name);
        const auto mission = MakeFileMission();
        MakeGoldenMission(*mission);
        // Starts as true, so that the expectation holds only if the call itself reports the
        // failure.
        bool written = true;
        WrittenBytes(*mission, &written, cut.m_Capacity);
        EXPECT_FALSE(written);
    }
}

TEST_F(MissionWriterTest, CarriageReturnsLeaveNameAndAuthorButStayInTheDescription)
{
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    mission->SetName("Dark\r Side\r");
    mission->SetAuthor("\rAnn");
    mission->SetDescription("One\r\nTwo");
    const std::string bytes = WrittenBytes(*mission);
    EXPECT_EQ(mission->GetName(), "Dark Side");
    EXPECT_EQ(mission->GetAuthor(), "Ann");
    // The length is passed because the literal has a NUL in its middle. Name and author take 10 +
    // 4 bytes from 72, so the description's length word is at 86 and its text at 90.
    EXPECT_EQ(bytes.substr(72, 14), std::string("Dark Side\0Ann\0", 14));
    EXPECT_EQ(WordAt(bytes, 86), 8u);
    EXPECT_EQ(bytes.substr(90, 9), std::string("One\r\nTwo\0", 9));
}

TEST_F(MissionWriterTest, ADescriptionOf20000BytesIsWrittenAs16384AndANul)
{
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    mission->SetDescription(std::string(20000, 'd'));
    const std::string bytes = WrittenBytes(*mission);
    const size_t lengthAt = 72 + 4; // after "M\0A\0"
    EXPECT_EQ(WordAt(bytes, lengthAt), 16384u);
    EXPECT_EQ(bytes.substr(lengthAt + 4, 16384), std::string(16384, 'd'));
    EXPECT_EQ(bytes[lengthAt + 4 + 16384], '\0');
    // Slot 1 of the table moves with the description: 76 + 4 + 16384 + 1 = 16465, right behind the
    // NUL, which the length word does not count.
    EXPECT_EQ(WordAt(bytes, 16), static_cast<uint32_t>(lengthAt + 4 + 16384 + 1));
}

} // namespace
