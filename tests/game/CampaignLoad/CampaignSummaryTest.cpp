// The campaign summary the catalogue lists: the description in the form of the file's version and the
// mission list.

#include "CampaignLoad/CampaignSummary.h"

#include "CampaignBytes.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Title, author, description, then the flag when asked, then the difficulties when asked.
std::string InfoBytes(const bool withFlag, const bool withDifficulties)
{
    std::string bytes;
    for (const char* text : {"T", "Au", "De"})
    {
        PutText(bytes, text);
    }
    // The flag and the difficulties are optional apart, as version 5 has difficulties but no flag.
    // The caller must choose the form that fits the version it writes, or the texts that follow
    // would be read from the wrong place.
    if (withFlag)
    {
        PutU32(bytes, 1);
    }
    if (withDifficulties)
    {
        // This first word is the difficulty mask that the test expects back: 5 has bits 0 and 2
        // set.
        PutU32(bytes, 5);
        PutU32(bytes, 4);
        for (const char* text : {"a", "b", "c", "d", "e"})
        {
            PutText(bytes, text);
        }
    }
    return bytes;
}

bool ReadSummary(const std::string& bytes, SCampaignInfo& info)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    // The result is kept until the file has been closed, so a refused file is closed just like one
    // that was read.
    const bool read = ReadCampaignSummary(*file, info);
    file->Close();
    return read;
}

TEST(CampaignSummaryTest, TheDescriptionIsReadInTheFormOfItsVersion)
{
    // Version 13 is accepted here and read like version 6, although the full reader refuses it.
    const struct
    {
        const char* m_Name;
        uint32_t m_Version;
        bool m_Flag;
        bool m_Difficulties;
    } rows[] = {
        {"version 12", 12, true, true},
        {"version 13 in the version-6 form", 13, true, true},
        {"version 6", 6, true, true},
        {"version 5 without the flag", 5, false, true},
        {"version 4 without difficulties", 4, false, false},
        {"version 1 of ten offsets", 1, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CampaignSections sections = SmallestSections();
        sections[0] = InfoBytes(row.m_Flag, row.m_Difficulties);
        // Emptied first so that the section holds just the count and the two names.
        sections[1].clear();
        PutU32(sections[1], 2);
        PutText(sections[1], "/Missions/a.xmap");
        PutText(sections[1], "Invalid.Mission");
        SCampaignInfo info;
        ASSERT_TRUE(ReadSummary(CampaignFile(sections, row.m_Version), info));
        EXPECT_EQ(info.m_Title, "T");
        EXPECT_EQ(info.m_Author, "Au");
        EXPECT_EQ(info.m_Description, "De");
        // A version without the flag must leave it false, which is also why the rows can use one
        // value for both what is written and what is expected.
        EXPECT_EQ(info.m_RequireMatchingSave, row.m_Flag);
        // Without stored difficulties all five are on, 31 being the five low bits, and the names
        // fall back to the defaults.
        EXPECT_EQ(info.m_DifficultyMask, row.m_Difficulties ? 5u : 31u);
        EXPECT_EQ(info.m_DifficultyNames[4], row.m_Difficulties ? "e" : "Very Hard");
        // The second entry is not a path, yet it is listed unchanged and in its place.
        EXPECT_EQ(info.m_Missions, (std::vector<std::string>{"/Missions/a.xmap", "Invalid.Mission"}));
    }
}

TEST(CampaignSummaryTest, AForeignOrDamagedFileIsRefused)
{
    std::string foreign = CampaignFile(SmallestSections());
    // Changes the third byte of the magic, making XC01 into XCM1 and leaving the rest of the file
    // good.
    foreign[2] = 'M';
    std::string manyMissions;
    // The count has no names behind it, so it must be checked against the bytes left before it is
    // used.
    PutU32(manyMissions, 100000);
    CampaignSections tooMany = SmallestSections();
    tooMany[1] = manyMissions;
    // The short table keeps 16 bytes: the twelve of the header and a single offset, where version
    // 12 needs 14 offsets.
    const struct
    {
        const char* m_Name;
        std::string m_Bytes;
    } rows[] = {
        {"another magic", foreign},
        {"a second word of 1", CampaignFile(SmallestSections(), 12, 1)},
        {"a short table", CampaignFile(SmallestSections()).substr(0, 16)},
        {"a mission count beyond the bytes left", CampaignFile(tooMany)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        SCampaignInfo info;
        EXPECT_FALSE(ReadSummary(row.m_Bytes, info));
    }
}

} // namespace
