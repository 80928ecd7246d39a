/*
 * Writes triggers to memory and reads them back to pin down the record format and its limits. The
 * fixture makes triggers with one condition and one effect from the fake game's factory, and
 * Record and Read carry them to bytes and back. Damaged records are made by cutting or changing
 * good ones, or by RecordOfParts, which can claim more conditions than it holds. The last two
 * tests switch m_Campaign, since the kind of game decides which type ids a reader accepts.
 */
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCatalogs.h"

#include "Trigger/Conditions.h"
#include "Trigger/Effects.h"

#include "FakeTriggerGame.h"
#include "MemoryRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

std::string Record(const CTrigger& trigger)
{
    return WriteRecord([&](Corvath::FsFile& file) { trigger.Write(file); });
}

bool Read(CTrigger& trigger, const std::string& bytes)
{
    return ReadRecord(bytes, [&](Corvath::FsFile& file) { return trigger.Read(file); });
}

class TriggerRecordTest : public testing::Test
{
protected:
    std::unique_ptr<CTrigger> NewTrigger() const
    {
        return std::make_unique<CTrigger>(m_Game.set.GetContext());
    }

    // Makes a trigger with one condition and one effect. The factory returns raw pointers, and
    // wrapping them at once passes ownership on to the trigger. Types that exist in one kind of
    // game need m_Campaign to be right before this call.
    std::unique_ptr<CTrigger> Part(uint32_t conditionType, uint32_t effectType)
    {
        auto trigger = NewTrigger();
        trigger->AddCondition(
            std::unique_ptr<ICondition>(m_Game.factory.CreateCondition(conditionType, nullptr)));
        trigger->AddEffect(std::unique_ptr<IEffect>(m_Game.factory.CreateEffect(effectType, nullptr)));
        return trigger;
    }

    FakeTriggerGame m_Game;
};

TEST_F(TriggerRecordTest, ASmallTriggerMakesTheKnownRecordAndReadsBack)
{
    auto trigger = Part(1, 29);
    trigger->m_Id = 1;
    trigger->m_Name = "T";
    const std::string bytes = Record(*trigger);
    // The id comes first, then the name with its ending zero, then the three words 1, 0 and 0 for
    // the enabled and preserved flags and the target forces. The condition count and its type
    // follow, then the effect count and its type, 0x1D being 29. That makes 4 + 2 + 7 * 4 = 34
    // bytes.
    EXPECT_EQ(Hex(bytes), "01000000"
                          "5400"
                          "01000000"
                          "00000000"
                          "00000000"
                          "01000000"
                          "01000000"
                          "01000000"
                          "1D000000");
    EXPECT_EQ(bytes.size(), 34u);

    auto read = NewTrigger();
    ASSERT_TRUE(Read(*read, bytes));
    EXPECT_EQ(read->m_Id, 1);
    EXPECT_EQ(read->m_Name, "T");
    EXPECT_TRUE(read->m_Enabled);
    EXPECT_FALSE(read->m_Preserved);
    ASSERT_EQ(read->GetConditionCount(), 1u);
    EXPECT_EQ(read->GetCondition(0).GetType(), 1u);
    ASSERT_EQ(read->GetEffectCount(), 1u);
    EXPECT_EQ(read->GetEffect(0).GetTypeId(), 29u);
}

TEST_F(TriggerRecordTest, OptionsTravelInTheOrderOfTheirClass)
{
    auto trigger = Part(2, 120);
    trigger->m_Id = 7;
    trigger->m_Name = "Timed message";
    trigger->m_Preserved = true;
    trigger->m_TargetForces = 0x81;
    // Only this option is marked as set. The others keep m_Set false, and their values must still
    // survive the trip.
    CTriggerOption& comparison = trigger->GetCondition(0).GetOption(0);
    comparison.m_Set = true;
    comparison.m_Compare = kCompareGreaterOrEqual;
    trigger->GetCondition(0).GetOption(1).m_Constant = 30.0f;
    trigger->GetEffect(0).GetOption(0).m_String = "Hello";
    trigger->GetEffect(0).GetOption(1).m_LocY = 2.5f;

    const std::string bytes = Record(*trigger);
    auto read = NewTrigger();
    ASSERT_TRUE(Read(*read, bytes));
    // Comparing the rewritten record also covers what is not checked by name below, such as the
    // constant 30.
    EXPECT_EQ(Record(*read), bytes);
    EXPECT_TRUE(read->m_Preserved);
    EXPECT_EQ(read->m_TargetForces, 0x81u);
    EXPECT_EQ(read->GetCondition(0).GetOption(0).m_Compare, kCompareGreaterOrEqual);
    EXPECT_EQ(read->GetEffect(0).GetOption(0).m_String, "Hello");
    EXPECT_EQ(read->GetEffect(0).GetOption(1).m_LocY, 2.5f);
}

TEST_F(TriggerRecordTest, ANameKeepsAtMost255Bytes)
{
    auto trigger = NewTrigger();
    // The name is shortened when it is written: the reader refuses a name that has no end within
    // 256 bytes, as the next test shows.
    trigger->m_Name = std::string(300, 'n');
    auto read = NewTrigger();
    ASSERT_TRUE(Read(*read, Record(*trigger)));
    EXPECT_EQ(read->m_Name, std::string(255, 'n'));
}

TEST_F(TriggerRecordTest, EveryDefectFailsTheRead)
{
    auto trigger = Part(2, 120);
    trigger->m_Name = "whole";
    const std::string bytes = Record(*trigger);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        auto read = NewTrigger();
        EXPECT_FALSE(Read(*read, bytes.substr(0, cut))) << "cut at " << cut;
    }

    // The record starts with 4 bytes of id and 6 of "whole" with its zero, so substr(10) is
    // everything after the name. Putting a valid rest behind 256 letters leaves the name as the
    // one thing wrong.
    const std::string longName = std::string(4, '\0') + std::string(256, 'n') + '\0' + bytes.substr(10);
    auto unterminated = NewTrigger();
    EXPECT_FALSE(Read(*unterminated, longName));

    // A condition count beyond what the bytes left can hold is refused before any condition is made.
    auto counted = Part(1, 29);
    std::string overcounted = Record(*counted);
    // With an empty name the condition count lies after 4 bytes of id, 1 of name and 12 of flags
    // and forces, at offset 17. Changing its low byte turns a count of 1 into 9.
    overcounted[4 + 1 + 12] = 9;
    auto read = NewTrigger();
    // Keeps the count and a single type word. Nine conditions need at least 36 bytes and 4 are
    // left. The first condition could be read, so a count of zero afterwards shows that the check
    // came before it.
    EXPECT_FALSE(Read(*read, overcounted.substr(0, 4 + 1 + 16 + 4)));
    EXPECT_EQ(read->GetConditionCount(), 0u);
}

// A record of a trigger with the given counts of conditions and effects, each of a class without options
// ("Always" and 29), with as many parts present as `present` says.
std::string RecordOfParts(uint32_t conditions, uint32_t effects, uint32_t presentConditions)
{
    // Id 1, an empty name, the enabled word and two zero words make 4 + 1 + 4 + 8 = 17 bytes. The
    // length must be given because the literal is full of zeros.
    std::string bytes = std::string("\x01\0\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0", 17);
    const auto word = [&bytes](uint32_t value)
    {
        // Appends the word low byte first, as the record stores it: 29 becomes 1D 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<char>(value >> shift));
        }
    };
    // Writes the claimed count, which may differ from the number of conditions that follow.
    word(conditions);
    bytes.reserve(bytes.size() + size_t{presentConditions} * 4 + 4 + size_t{effects} * 4);
    for (uint32_t i = 0; i < presentConditions; ++i)
    {
        word(1);
    }
    word(effects);
    for (uint32_t i = 0; i < effects; ++i)
    {
        word(29);
    }
    return bytes;
}

struct PartCountCase
{
    const char* m_What;
    uint32_t m_Conditions;
    uint32_t m_Effects;
    uint32_t m_PresentConditions;
    bool m_Reads;
};

TEST_F(TriggerRecordTest, PartCountsAreHeldToWhatATriggerHoldsAndTheBytesLeft)
{
    constexpr auto kMostConditions = static_cast<uint32_t>(CTrigger::kMaxConditions);
    constexpr auto kMostEffects = static_cast<uint32_t>(CTrigger::kMaxEffects);
    // The cases with too many parts really contain them, so the bytes suffice and the limit alone
    // must refuse them: 4 << 20 conditions of 4 bytes are 16 MiB. The last case claims 0xFFFFFFFF
    // conditions and holds one.
    const PartCountCase cases[] = {
        {"as many parts as a trigger holds", kMostConditions, kMostEffects, kMostConditions, true},
        {"one condition more than a trigger holds", kMostConditions + 1, 1, kMostConditions + 1, false},
        {"one effect more than a trigger holds", 1, kMostEffects + 1, 1, false},
        {"16 MiB of four million Always conditions", 4u << 20, 0, 4u << 20, false},
        {"a count of four thousand million over one condition", 0xFFFFFFFF, 0, 1, false},
    };
    for (const PartCountCase& test : cases)
    {
        SCOPED_TRACE(test.m_What);
        auto read = NewTrigger();
        // A failed read can leave the trigger partly filled. With one effect too many, the single
        // condition has already been read and stays, which is why the expected condition count is
        // not zero there.
        EXPECT_EQ(Read(*read, RecordOfParts(test.m_Conditions, test.m_Effects, test.m_PresentConditions)),
                  test.m_Reads);
        // A count refused is refused before its parts are made.
        EXPECT_EQ(read->GetConditionCount(),
                  test.m_Conditions <= kMostConditions ? test.m_PresentConditions : 0);
        EXPECT_LE(read->GetEffectCount(), kMostEffects);
    }
}

TEST_F(TriggerRecordTest, TypeIdsBelongToTheCatalogOfTheGamesKind)
{
    // Condition 17 exists only in a mission, effect 2 only in a campaign.
    auto regional = Part(17, 29);
    const std::string mission = Record(*regional);
    auto intoCampaign = NewTrigger();
    // The flag changes after intoCampaign was made, so the kind of game has to be looked up during
    // the read and not when the trigger is constructed.
    m_Game.world.m_Campaign = true;
    EXPECT_FALSE(Read(*intoCampaign, mission));

    auto campaignOnly = Part(1, 2);
    const std::string campaign = Record(*campaignOnly);
    auto campaignRead = NewTrigger();
    EXPECT_TRUE(Read(*campaignRead, campaign));
    m_Game.world.m_Campaign = false;
    auto missionRead = NewTrigger();
    // Condition 1 can be read in a mission too, so it is effect 2 that makes this fail.
    EXPECT_FALSE(Read(*missionRead, campaign));
}

// The same records through the catalogs the game makes its parts with.
TEST_F(TriggerRecordTest, TheGamesCatalogsReadARecordOnlyIntoItsKindOfGame)
{
    CTriggerCatalogs catalogs(m_Game.world);
    const STriggerContext context{nullptr, &m_Game.world, &catalogs, &m_Game.reporter};
    // Leaves m_Campaign as it was last set, so the code below sets it again before it creates
    // parts from the catalogs.
    const auto readAs = [&](const bool campaign, const std::string& bytes)
    {
        m_Game.world.m_Campaign = campaign;
        CTrigger trigger(context);
        return Read(trigger, bytes);
    };

    auto success = Part(1, 29);
    success->m_Id = 1;
    success->m_Name = "T";
    const std::string known = Record(*success);
    ASSERT_EQ(known.size(), 34u);
    EXPECT_TRUE(readAs(false, known));
    EXPECT_FALSE(readAs(true, known)) << "a campaign has no effect 29";

    m_Game.world.m_Campaign = false;
    CTrigger regional(context);
    regional.AddCondition(std::unique_ptr<ICondition>(catalogs.CreateCondition(17, nullptr)));
    regional.AddEffect(std::unique_ptr<IEffect>(catalogs.CreateEffect(1, nullptr)));
    // Makes sure the condition was created and added; a record without it would not test condition
    // 17.
    ASSERT_EQ(regional.GetConditionCount(), 1u);
    const std::string atRegion = Record(regional);
    EXPECT_TRUE(readAs(false, atRegion));
    EXPECT_FALSE(readAs(true, atRegion)) << "a campaign has no condition 17";

    m_Game.world.m_Campaign = true;
    CTrigger path(context);
    path.AddCondition(std::unique_ptr<ICondition>(catalogs.CreateCondition(2, nullptr)));
    path.AddEffect(std::unique_ptr<IEffect>(catalogs.CreateEffect(2, nullptr)));
    const std::string pathState = Record(path);
    EXPECT_TRUE(readAs(true, pathState));
    CTrigger readBack(context);
    // The game is still a campaign after the last readAs. The casts below check that ids 2 and 2
    // became the campaign's classes, since the same number can stand for another class in a
    // mission: there, CConditionCheckObjectiveComplete has type 12.
    ASSERT_TRUE(Read(readBack, pathState));
    EXPECT_NE(dynamic_cast<const CConditionCheckObjectiveComplete*>(&readBack.GetCondition(0)), nullptr);
    EXPECT_NE(dynamic_cast<const CEffectChangePathState*>(&readBack.GetEffect(0)), nullptr);
}

} // namespace
