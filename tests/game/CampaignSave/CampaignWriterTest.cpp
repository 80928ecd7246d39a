// The campaign file as the writer makes it: the smallest campaign byte for byte, and a file that cannot
// hold it.

#include "CampaignBytes.h"
#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Compares what the campaign writes with a file put together by hand. SetUp gives a new campaign
// the texts and the directional light of that table, whose colour of four 1.0 values is stored as
// 0xFFFFFFFF; everything else has to match by default.
class CampaignWriterTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    void SetUp() override
    {
        m_Campaign->SetName("C");
        m_Campaign->SetAuthor("A");
        m_Campaign->SetDescription("D");
        m_Campaign->SetDirectionalLightColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_Campaign->SetDirectionalLightPosition(1.0f, 2.0f, 3.0f);
    }

    std::unique_ptr<CCampaign> m_Campaign = MakeCampaign();
};

uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        // The cast to uint8_t keeps a byte such as 0xFF from being sign-extended over the higher
        // bytes.
        word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
    }
    return word;
}

TEST_F(CampaignWriterTest, TheSmallestCampaignIsTheByteTable)
{
    const std::string golden = CampaignFile(SmallestSections());
    ASSERT_EQ(golden.size(), 275u) << "the table itself";
    // The first section starts at 12 + 14 * 4 = 68. The last entry, Components, is 195 and so
    // below the Settings' 199, because it comes earlier in the file.
    const std::vector<uint32_t> offsets = {68,  123, 127, 131, 135, 139, 143,
                                           179, 183, 187, 191, 199, 271, 195};
    for (size_t slot = 0; slot < offsets.size(); ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(WordAt(golden, 12 + 4 * slot), offsets[slot]);
    }
    bool written = false;
    const std::string bytes = WrittenCampaign(*m_Campaign, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(bytes, golden);
}

TEST_F(CampaignWriterTest, AFileTooSmallForTheCampaignIsAFailedWrite)
{
    // No room at all, room for the header alone, and one byte less than the 275 needed.
    for (const size_t capacity : {size_t{0}, size_t{68}, size_t{274}})
    {
        SCOPED_TRACE(capacity);
        bool written = true;
        WrittenCampaign(*m_Campaign, &written, capacity);
        EXPECT_FALSE(written);
    }
}

} // namespace
