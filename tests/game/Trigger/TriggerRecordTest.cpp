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
    CTriggerOption& comparison = trigger->GetCondition(0).GetOption(0);
    comparison.m_Set = true;
    comparison.m_Compare = kCompareGreaterOrEqual;
    trigger->GetCondition(0).GetOption(1).m_Constant = 30.0f;
    trigger->GetEffect(0).GetOption(0).m_String = "Hello";
    trigger->GetEffect(0).GetOption(1).m_LocY = 2.5f;

    const std::string bytes = Record(*trigger);
    auto read = NewTrigger();
    ASSERT_TRUE(Read(*read, bytes));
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

    const std::string longName = std::string(4, '\0') + std::string(256, 'n') + '\0' + bytes.substr(10);
    auto unterminated = NewTrigger();
    EXPECT_FALSE(Read(*unterminated, longName));

    // A condition count beyond the bytes ends at the end of the file, with the conditions read so far kept.
    auto counted = Part(1, 29);
    std::string overcounted = Record(*counted);
    overcounted[4 + 1 + 12] = 9;
    auto read = NewTrigger();
    EXPECT_FALSE(Read(*read, overcounted.substr(0, 4 + 1 + 16 + 4)));
    EXPECT_EQ(read->GetConditionCount(), 1u);
}

TEST_F(TriggerRecordTest, TypeIdsBelongToTheCatalogOfTheGamesKind)
{
    // Condition 17 exists only in a mission, effect 2 only in a campaign.
    auto regional = Part(17, 29);
    const std::string mission = Record(*regional);
    auto intoCampaign = NewTrigger();
    m_Game.world.m_Campaign = true;
    EXPECT_FALSE(Read(*intoCampaign, mission));

    auto campaignOnly = Part(1, 2);
    const std::string campaign = Record(*campaignOnly);
    auto campaignRead = NewTrigger();
    EXPECT_TRUE(Read(*campaignRead, campaign));
    m_Game.world.m_Campaign = false;
    auto missionRead = NewTrigger();
    EXPECT_FALSE(Read(*missionRead, campaign));
}

// The same records through the catalogs the game makes its parts with.
TEST_F(TriggerRecordTest, TheGamesCatalogsReadARecordOnlyIntoItsKindOfGame)
{
    CTriggerCatalogs catalogs(m_Game.world);
    const STriggerContext context{nullptr, &m_Game.world, &catalogs, &m_Game.reporter};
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
    ASSERT_TRUE(Read(readBack, pathState));
    EXPECT_NE(dynamic_cast<const CConditionCheckObjectiveComplete*>(&readBack.GetCondition(0)), nullptr);
    EXPECT_NE(dynamic_cast<const CEffectChangePathState*>(&readBack.GetEffect(0)), nullptr);
}

} // namespace
