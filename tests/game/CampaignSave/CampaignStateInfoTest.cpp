// The saved game's summary that the catalogue lists it by: every version the game reads, and nothing else.

#include "CampaignSave/CampaignStateInfo.h"

#include "SavedGameBytes.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Reads a summary from a saved game held in memory and closes the file whether or not the read
// succeeds. The tests feed it files built from SectionsOf, whose identity section matches the
// version, and then check the filled summary or, for damaged and unknown files, that the read
// fails and leaves the name empty.
bool ReadInfo(const std::string& bytes, SCampaignStateInfo& info)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = ReadCampaignStateInfo(*file, info);
    file->Close();
    return read;
}

// The identity of the version: the digest only from version 4 on.
SavedGameSections SectionsOf(const uint32_t version)
{
    SavedGameSections sections = SmallestSavedSections("Autumn");
    sections[0].resize(sections[0].size() - 20);
    // "Autumn" and its terminator take bytes 0 to 6, so byte 7 is the low byte of the difficulty.
    sections[0][7] = 4;
    if (version >= 4)
    {
        sections[0].append(20, '\x11');
    }
    return sections;
}

TEST(CampaignStateInfoTest, VersionsTwoToFiveGiveNameDifficultyAndTheirDigest)
{
    for (const uint32_t version : {2u, 3u, 4u, 5u})
    {
        SCOPED_TRACE(version);
        SCampaignStateInfo info;
        // Filled beforehand, so that the zeros expected before version 4 must come from the
        // reader.
        info.m_Digest.fill(0x77);
        ASSERT_TRUE(ReadInfo(SavedGameFile(SectionsOf(version), version), info));
        EXPECT_EQ(info.m_GameName, "Autumn");
        EXPECT_EQ(info.m_Difficulty, 4u);
        EXPECT_EQ(info.m_Digest[0], version >= 4 ? 0x11 : 0) << "zero before version 4";
    }
}

TEST(CampaignStateInfoTest, WhatTheGameDoesNotReadIsNotListed)
{
    const std::string good = SavedGameFile(SectionsOf(5));
    const struct
    {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"version 0", SavedGameFile(SectionsOf(5), 0)},
        {"version 1", SavedGameFile(SectionsOf(5), 1)},
        {"version 6", SavedGameFile(SectionsOf(5), 6)},
        {"a second word of 1", SavedGameFile(SectionsOf(5), 5, 1)},
        {"another magic", "XP01" + good.substr(4)},
        {"no first offset", good.substr(0, 12)},
        {"a digest cut short", good.substr(0, 44 + 7 + 4 + 19)},
        {"a first offset past the end", good.substr(0, 12) + std::string("\xFF\xFF\0\0", 4)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SCampaignStateInfo info;
        EXPECT_FALSE(ReadInfo(row.bytes, info));
        // Holds for the cut digest too, although the name before it is complete.
        EXPECT_TRUE(info.m_GameName.empty());
    }
}

} // namespace
