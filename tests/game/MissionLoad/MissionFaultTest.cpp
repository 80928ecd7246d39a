// Hostile mission files: damaged triggers, counts beyond the limits or the bytes left, region records that
// do not read, element indexes outside their tables.

#include "GameRegion/GameRegion.h"
#include "GoldenMission.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Builds the value from the highest byte down, so the bytes 48 00 00 00 give 0x48 or 72. The cast
// to an unsigned byte keeps a char of 0x80 or more from being sign-extended over the other bytes.
// The four bytes must lie inside the string, as the indexing is unchecked.
uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

// Overwrites four bytes in place, lowest first. The length stays the same, so every offset stored
// elsewhere in the file remains right and only the chosen word is damaged.
void PutWord(std::string& bytes, const size_t offset, const uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

// Three header words take 12 bytes and the table of section offsets follows, one word for each
// slot. Slot 1 is read at byte 16, which holds 81 in the golden file.
size_t SectionStart(const std::string& bytes, const uint32_t slot)
{
    return WordAt(bytes, 12 + 4 * size_t{slot});
}

class MissionFaultTest : public ::testing::Test, protected SMissionFileFixture
{
protected:
    // The name is part of the layout: with its NUL it takes the 7 bytes that the record size
    // further down counts on.
    static void AddSquare(CMission& mission)
    {
        auto& region = dynamic_cast<CGameRegion&>(*mission.CreateRegion());
        region.SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
        region.SetName("Square");
    }
};

TEST_F(MissionFaultTest, ADamagedTriggerIsKeptAsCorruptedWithoutPartsAndTheRestLoads)
{
    const auto mission = MakeFileMission();
    CTriggerSet& set = *mission->GetTriggerSet();
    for (const char* const name : {"Bad", "Good"})
    {
        CTrigger& trigger = *set.CreateTrigger();
        trigger.m_Name = name;
        trigger.AddCondition(
            std::unique_ptr<ICondition>(set.GetContext().factory->CreateCondition(1, mission.get())));
    }
    mission->SetBannerText(CMission::kBannerGo, "Go on");
    std::string bytes = WrittenBytes(*mission);
    const size_t section = SectionStart(bytes, 10);
    // The section starts with the trigger count, and the offsets of the records follow it, counted
    // from the start of the file. The word at 4 is therefore the offset of "Bad".
    const size_t record = WordAt(bytes, section + 4);
    // Id, "Bad", enabled, preserved, forces, condition count: then the first condition's type.
    PutWord(bytes, record + 24, 0xFFFFu);

    const auto read = MakeFileMission();
    // The file as a whole still reads: a condition type that cannot be made costs only the trigger
    // that holds it.
    ASSERT_TRUE(ReadBytes(*read, bytes));
    const CTriggerSet& readSet = *read->GetTriggerSet();
    ASSERT_EQ(readSet.GetTriggerCount(), 2u);
    EXPECT_EQ(readSet.GetTrigger(0)->m_Name, "Corrupted: Bad");
    EXPECT_EQ(readSet.GetTrigger(0)->GetConditionCount(), 0u);
    EXPECT_EQ(readSet.GetTrigger(0)->GetEffectCount(), 0u);
    EXPECT_EQ(readSet.GetTrigger(1)->m_Name, "Good");
    EXPECT_EQ(readSet.GetTrigger(1)->GetConditionCount(), 1u);
    // The banners lie in a section after the triggers, so this shows that reading went on past the
    // damage.
    EXPECT_EQ(read->GetBannerText(CMission::kBannerGo), "Go on");
}

TEST_F(MissionFaultTest, ListCountsBeyondTheLimitOrTheBytesLeftFailTheirSection)
{
    struct SCount
    {
        const char* m_Name;
        uint32_t m_Slot;
        uint32_t m_Count;
    };
    // The huge values aim at arithmetic: 0x40000000 entries of four bytes make 2^32, which wraps
    // to 0 in 32 bits, and 0xFFFFFFFF is -1 when taken as signed. A size check done in such types
    // would let them through.
    const SCount counts[] = {
        {"object sets", 2, 256},
        {"camera paths", 4, 10001},
        {"camera paths, huge", 4, 0xFFFFFFFF},
        {"objects", 6, 0x40000000},
        {"regions", 7, 10001},
        {"regions, huge", 7, 0xFFFFFFFF},
        {"timers", 8, 10001},
        {"variables", 9, 10001},
        {"variables, huge", 9, 0x7FFFFFFF},
        {"triggers", 10, 10001},
        {"objectives above eight", 11, 9},
        {"elements", 14, 10001},
    };
    for (const SCount& row : counts)
    {
        SCOPED_TRACE(row.m_Name);
        std::string bytes = GoldenMissionBytes();
        // Each of these sections begins with its count, which is 0 in the golden file, so one
        // changed word promises entries that the file does not hold.
        PutWord(bytes, SectionStart(bytes, row.m_Slot), row.m_Count);
        const auto read = MakeFileMission();
        EXPECT_FALSE(ReadBytes(*read, bytes));
        EXPECT_EQ(read->GetRegionCount(), 0);
        EXPECT_EQ(read->GetVariableCount(), 0);
        EXPECT_EQ(read->GetObjectiveCount(), 0);
        EXPECT_EQ(read->GetCameraPathCount(), 0);
    }
}

TEST_F(MissionFaultTest, TheFirstRegionRecordThatDoesNotReadEndsTheSection)
{
    const auto mission = MakeFileMission();
    AddSquare(*mission);
    AddSquare(*mission);
    std::string bytes = WrittenBytes(*mission);
    const size_t regions = SectionStart(bytes, 7);
    // Each record: id, "Square", colour, two flags, three floats, the point count, four points.
    const size_t recordBytes = 4 + 7 + 4 + 8 + 12 + 4 + 32;
    // Confirms the layout before the damage is placed: a count word, then two records of 71 bytes
    // each with no offset table between them.
    ASSERT_EQ(SectionStart(bytes, 8), regions + 4 + 2 * recordBytes);
    // Steps over the count and the whole first record, then 35 bytes into the second, to its point
    // count. The first record stays intact and is the one region kept.
    PutWord(bytes, regions + 4 + recordBytes + 4 + 7 + 4 + 8 + 12, CGameRegion::kMaxPoints + 1);
    const auto read = MakeFileMission();
    EXPECT_FALSE(ReadBytes(*read, bytes));
    EXPECT_EQ(read->GetRegionCount(), 1);
}

TEST_F(MissionFaultTest, ElementIndexesOutsideTheirTablesReadAsZero)
{
    const auto mission = MakeFileMission();
    SGameElement& element = *mission->CreateElement();
    // The writer stores these three values as they are, so the file really carries indexes outside
    // the tables and the reader is what has to catch them.
    element.m_Type = 3;
    element.m_Anchor = 9;
    element.m_Mapping = 4;
    SGameElement& fitting = *mission->CreateElement();
    fitting.m_Type = GAME_ELEMENT_BOX;
    fitting.m_Anchor = ELEMENT_ANCHOR_TOP_LEFT;
    fitting.m_Mapping = ELEMENT_MAPS_OBJECT;
    const std::string bytes = WrittenBytes(*mission);
    const auto read = MakeFileMission();
    // Has to exist before the read, whose message about the anchor it is to catch.
    EchoedLog log;
    ASSERT_TRUE(ReadBytes(*read, bytes));
    ASSERT_EQ(read->GetElementCount(), 2);
    EXPECT_EQ(read->GetElement(0)->m_Type, 0u);
    EXPECT_EQ(read->GetElement(0)->m_Anchor, 0u);
    EXPECT_EQ(read->GetElement(0)->m_Mapping, 0u);
    // The second element shows that values inside the tables come through unchanged, so the zeros
    // above are not given to every element.
    EXPECT_EQ(read->GetElement(1)->m_Type, static_cast<uint32_t>(GAME_ELEMENT_BOX));
    EXPECT_EQ(read->GetElement(1)->m_Anchor, static_cast<uint32_t>(ELEMENT_ANCHOR_TOP_LEFT));
    EXPECT_EQ(read->GetElement(1)->m_Mapping, static_cast<uint32_t>(ELEMENT_MAPS_OBJECT));
    EXPECT_TRUE(log.Contains("element anchor 9 is above 8"));
}

TEST_F(MissionFaultTest, AStringWithoutItsEndFailsItsSection)
{
    std::string bytes = GoldenMissionBytes();
    const size_t campaign = SectionStart(bytes, 1);
    // The campaign name runs on into the following sections without a NUL within 256 bytes.
    for (size_t i = campaign; i < campaign + 300; ++i)
    {
        // The run covers bytes 81 to 380, longer than the 256 a string may take. The offset table
        // and the info section lie before it, which is why the name "M" is still read below.
        bytes[i] = 'x';
    }
    const auto read = MakeFileMission();
    EXPECT_FALSE(ReadBytes(*read, bytes));
    EXPECT_EQ(read->GetName(), "M");
}

} // namespace
