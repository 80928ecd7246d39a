// The new mission, saved and read back: its title, segment, layer, timers, camera path and six triggers.

#include "GoldenMission.h"
#include "Map/Map.h"
#include "System/GameTimer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Writes a new mission with one object and reads it with another, so what the tests see has passed
// through the bytes. The test framework makes a fresh fixture for each test, so the flags and the
// recorded sets start clean.
class MissionNewTest : public ::testing::Test, protected SMissionFileFixture
{
protected:
    // A new mission, written and read into a fresh one with object sets of its own.
    std::unique_ptr<CMission> SavedAndRead()
    {
        const auto made = MakeFileMission();
        // Kept in a member instead of asserted, because a fatal assertion cannot be used in a
        // function that returns a value. The tests check it themselves.
        m_Made = made->New();
        bool written = false;
        const std::string bytes = WrittenBytes(*made, &written);
        EXPECT_TRUE(written);
        SMissionServices services = Services();
        // Without a separate recorder, the sets loaded by New() would be mixed with those loaded
        // by the read, and the count of one in the first test would say nothing about the file.
        services.m_ObjectSets = &m_ReadSets;
        services.m_Tilesets = &m_Tilesets;
        auto read = std::make_unique<CMission>(m_Game.Setup(), services);
        m_Read = ReadBytes(*read, bytes);
        return read;
    }

    CRecordingObjectSets m_ReadSets;
    bool m_Made = false;
    // Tests assert this before they look into the returned mission, which comes back even when the
    // read failed.
    bool m_Read = false;
};

TEST_F(MissionNewTest, TheTitleSetSegmentLayerTimersAndPathSurviveASave)
{
    const auto mission = SavedAndRead();
    EXPECT_TRUE(m_Made);
    ASSERT_TRUE(m_Read);
    EXPECT_EQ(mission->GetName(), "Mission");
    EXPECT_EQ(mission->GetAuthor(), "Author");
    EXPECT_EQ(mission->GetDescription(), "Description");
    EXPECT_EQ(mission->GetInfo().m_Campaign, nullptr);
    EXPECT_EQ(mission->GetObjectiveCount(), 0);
    // Fatal, since the next line indexes the first entry. Just one set may be loaded by the read.
    ASSERT_EQ(m_ReadSets.m_Loaded.size(), 1u);
    EXPECT_EQ(m_ReadSets.m_Loaded[0].second, "Objects/Mendrel.pak");

    const CMap& map = *mission->GetMap();
    ASSERT_EQ(map.GetSegmentCount(), 1u);
    const CMapSegment& segment = *map.GetSegment(0);
    EXPECT_EQ(segment.GetName(), "Segment 1");
    EXPECT_EQ(segment.GetX(), -24);
    EXPECT_EQ(segment.GetY(), -12);
    EXPECT_EQ(segment.GetWidth(), 48u);
    EXPECT_EQ(segment.GetHeight(), 36u);
    ASSERT_EQ(map.GetLayerCount(), 1u);
    EXPECT_EQ(map.GetLayer(0)->GetName(), "Layer 1");
    EXPECT_EQ(map.GetLayer(0)->GetId(), 1u);
    EXPECT_TRUE(map.GetLayer(0)->IsPrimary());
    EXPECT_FLOAT_EQ(map.GetLayer(0)->GetValue(), 0.0f);

    ASSERT_EQ(mission->GetTimerCount(), 2);
    const char* const timers[] = {"Victory Timer", "Defeat Timer"};
    for (int32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(timers[i]);
        const SGameTimerEntry& entry = *mission->GetTimerAt(i);
        // Timer ids count from 1, so index 0 holds id 1. The triggers refer to timers by these
        // ids.
        EXPECT_EQ(entry.m_Id, i + 1);
        EXPECT_EQ(entry.m_Timer->GetName(), timers[i]);
        EXPECT_DOUBLE_EQ(entry.m_Timer->GetDuration(), 1.5);
    }

    ASSERT_EQ(mission->GetCameraPathCount(), 1);
    const SCameraPath& path = *mission->GetCameraPath(0);
    EXPECT_EQ(path.id, 1);
    EXPECT_EQ(path.name, "Level Camera");
    // Stops the test before the nodes are indexed. The second node differs from the first by 12 in
    // the second coordinate.
    ASSERT_EQ(path.nodes.size(), 2u);
    EXPECT_FLOAT_EQ(path.nodes[0].position[1], 0.0f);
    EXPECT_FLOAT_EQ(path.nodes[1].position[0], 0.0f);
    EXPECT_FLOAT_EQ(path.nodes[1].position[1], 12.0f);
    EXPECT_FLOAT_EQ(path.nodes[1].zoomMin, -24.0f);
    EXPECT_EQ(path.nodes[1].mode, SCameraSettings::kAuto);
}

TEST_F(MissionNewTest, TheSixTriggersPlayMusicRunTheCameraAndEndTheMission)
{
    // One row per trigger, in stored order. Condition and effect are the numeric types that the
    // trigger reports after the read.
    struct SExpected
    {
        const char* m_Name;
        uint32_t m_Condition;
        uint32_t m_Effect;
        bool m_Preserved;
    };
    const SExpected expected[] = {
        {"Music", 1, 104, true},   {"Camera", 1, 4, false},         {"Victory Timer", 11, 24, false},
        {"Victory", 3, 29, false}, {"Defeat Timer", 13, 24, false}, {"Defeat", 3, 30, false},
    };
    const auto mission = SavedAndRead();
    ASSERT_TRUE(m_Read);
    const CTriggerSet& set = *mission->GetTriggerSet();
    ASSERT_EQ(set.GetTriggerCount(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(expected[i].m_Name);
        const CTrigger& trigger = *set.GetTrigger(i);
        // The row number gives the expected id as well, so the order of the table matters: "Music"
        // is 1 and "Defeat" is 6.
        EXPECT_EQ(trigger.m_Id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(trigger.m_Name, expected[i].m_Name);
        EXPECT_EQ(trigger.m_Preserved, expected[i].m_Preserved);
        // Both counts are fatal checks because the lines below take element 0 of each list.
        ASSERT_EQ(trigger.GetConditionCount(), 1u);
        ASSERT_EQ(trigger.GetEffectCount(), 1u);
        EXPECT_EQ(trigger.GetCondition(0).GetType(), expected[i].m_Condition);
        EXPECT_EQ(trigger.GetEffect(0).GetTypeId(), expected[i].m_Effect);
    }
    const CTriggerOption& sound = set.GetTrigger(0)->GetEffect(0).GetOption(0);
    EXPECT_TRUE(sound.m_Set);
    EXPECT_EQ(sound.m_Id, 16876418u);
    // The camera trigger's option holds 1, the id of the path "Level Camera" that the first test
    // finds.
    EXPECT_EQ(set.GetTrigger(1)->GetEffect(0).GetOption(0).m_Id, 1u);
    EXPECT_EQ(set.GetTrigger(2)->GetCondition(0).GetOption(0).m_Id, 1u);
    // The effect of "Victory Timer" and the condition of "Victory" both hold 1, the id of the
    // first timer. The defeat pair, indices 4 and 5, holds 2 in the same way.
    EXPECT_EQ(set.GetTrigger(2)->GetEffect(0).GetOption(0).m_Id, 1u);
    EXPECT_EQ(set.GetTrigger(3)->GetCondition(0).GetOption(0).m_Id, 1u);
    const CTriggerOption& alive = set.GetTrigger(4)->GetCondition(0).GetOption(0);
    // Checked along with the switch because false alone would not tell an option given as false
    // from one never given.
    EXPECT_TRUE(alive.m_Set);
    EXPECT_FALSE(alive.m_Switch);
    EXPECT_EQ(set.GetTrigger(4)->GetEffect(0).GetOption(0).m_Id, 2u);
    EXPECT_EQ(set.GetTrigger(5)->GetCondition(0).GetOption(0).m_Id, 2u);
}

// Looks at the mission straight after New(), with no save between, so a failure here points at how
// the options are made and not at the writer or reader.
TEST_F(MissionNewTest, EveryOptionGivenIsSetWithItsConstantChoiceCleared)
{
    const auto mission = MakeFileMission();
    ASSERT_TRUE(mission->New());
    const CTriggerSet& set = *mission->GetTriggerSet();
    ASSERT_EQ(set.GetTriggerCount(), 6u);
    // These are addresses inside the mission's own triggers, so the mission has to stay alive and
    // unchanged through the loop.
    const CTriggerOption* const options[] = {
        &set.GetTrigger(0)->GetEffect(0).GetOption(0),
        &set.GetTrigger(2)->GetCondition(0).GetOption(0),
        &set.GetTrigger(4)->GetCondition(0).GetOption(0),
        &set.GetTrigger(5)->GetCondition(0).GetOption(0),
    };
    for (const CTriggerOption* const option : options)
    {
        EXPECT_TRUE(option->m_Set);
        EXPECT_FALSE(option->m_UseConstant);
    }
}

} // namespace
