// The cursor's travel along a path and the markers of a level.

#include "Campaign/LevelMarkers.h"
#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// One path between two levels, built by hand without a campaign. End 0 of the path is on side 0 of
// m_From and end 1 on side 2 of m_To, so a test picks the direction by the level the cursor stands
// on and the side it leaves by.
class CampaignCursorTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    void SetUp() override
    {
        m_From.SetPosition(0.0f, 0.0f);
        m_To.SetPosition(3.2f, 0.0f);
        // A straight line 3.2 long, its points evenly spaced.
        m_Path.m_ControlPoints = {{0.0f, 0.0f}, {3.2f / 3.0f, 0.0f}, {6.4f / 3.0f, 0.0f}, {3.2f, 0.0f}};
        // Called after the control points are set, as the line is built from them. Their even
        // spacing makes the progress along the path equal to x, which the tests rely on.
        m_Path.BuildLine();
        m_Path.m_State = SCampaignPath::kEnabled;
        m_Path.Connect(0, &m_From, 0);
        m_Path.Connect(1, &m_To, 2);
        m_Cursor.SetLevel(&m_From);
        m_Cursor.SnapToLevel();
    }

    SCampaignLevel m_From{1, nullptr};
    SCampaignLevel m_To{2, nullptr};
    SCampaignPath m_Path{1};
    CCampaignCursor m_Cursor;
};

// At 10 units a second a frame of 0.05 s moves 0.5. Six frames reach 3.0; the seventh would reach
// 3.5, past the end at 3.2, so the cursor stops exactly on m_To and its progress goes back to 0.
TEST_F(CampaignCursorTest, TheCursorArrivesInTheSeventhFrameOfAPath32Long)
{
    ASSERT_NEAR(m_Path.m_Line.GetLength(), 3.2f, 1e-4f);
    ASSERT_TRUE(m_Cursor.StartTravel(0));
    for (int32_t frame = 1; frame <= 6; ++frame)
    {
        m_Cursor.Advance(0.05f);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(m_Cursor.IsTravelling());
        EXPECT_NEAR(m_Cursor.GetProgress(), 0.5f * static_cast<float>(frame), 1e-5f);
        EXPECT_NEAR(m_Cursor.GetX(), 0.5f * static_cast<float>(frame), 1e-4f);
    }
    m_Cursor.Advance(0.05f);
    EXPECT_FALSE(m_Cursor.IsTravelling());
    EXPECT_EQ(m_Cursor.GetLevel(), &m_To);
    EXPECT_FLOAT_EQ(m_Cursor.GetX(), 3.2f);
    EXPECT_FLOAT_EQ(m_Cursor.GetProgress(), 0.0f);
}

// From m_To the distance counts from the far end: 0.1 s gives 1 unit and x 3.2 - 1 = 2.2.
// FinishTravel then puts the cursor on m_From at once, without the 0.22 s of travel that are left.
TEST_F(CampaignCursorTest, FromEndOneTheCursorTravelsBackward)
{
    m_Cursor.SetLevel(&m_To);
    ASSERT_TRUE(m_Cursor.StartTravel(2));
    EXPECT_FALSE(m_Cursor.IsForward());
    m_Cursor.Advance(0.1f);
    EXPECT_NEAR(m_Cursor.GetX(), 2.2f, 1e-4f);
    m_Cursor.FinishTravel();
    EXPECT_EQ(m_Cursor.GetLevel(), &m_From);
    EXPECT_FLOAT_EQ(m_Cursor.GetX(), 0.0f);
}

TEST_F(CampaignCursorTest, OnlyAnEnabledPathIsTravelled)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Side;
        uint32_t m_State;
    };
    // The first two rows leave the path enabled and ask for a side it is not on. The last two ask
    // for side 0, where it is, and change its state. This way each refusal has one cause.
    const SRow rows[] = {
        {"no path on the side", 1, SCampaignPath::kEnabled},
        {"a side that does not exist", 4, SCampaignPath::kEnabled},
        {"a disabled path", 0, SCampaignPath::kDisabled},
        {"a hidden path", 0, SCampaignPath::kHidden},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Path.m_State = row.m_State;
        EXPECT_FALSE(m_Cursor.StartTravel(row.m_Side));
        EXPECT_FALSE(m_Cursor.IsTravelling());
        EXPECT_EQ(m_Cursor.GetLevel(), &m_From);
    }
}

TEST_F(CampaignCursorTest, TheCursorIsAFocusOfWeightOne)
{
    m_Cursor.SetPosition(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(m_Cursor.IsFocusActive());
    EXPECT_FLOAT_EQ(m_Cursor.GetFocusWeight(), 1.0f);
    EXPECT_FLOAT_EQ(m_Cursor.GetFocusAngle(), 0.0f);
    EXPECT_FLOAT_EQ(m_Cursor.GetFocusPosition().z, 3.0f);
}

// m_Level and m_Path refer to objects made by the campaign, so m_Campaign has to be declared
// before them. The fixture is a base class and is therefore built before the campaign that uses
// its services, and destroyed after it.
class LevelMarkersTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    std::unique_ptr<CCampaign> m_Campaign = MakeCampaign();
    SCampaignLevel& m_Level = *m_Campaign->CreateLevel();
    SCampaignPath& m_Path = *m_Campaign->CreatePath();

    // In each pair the first value is active and the second complete.
    void AddObjectives(SCampaignLevelMission& slot,
                       std::initializer_list<std::pair<bool, bool>> activeComplete)
    {
        for (const auto& [active, complete] : activeComplete)
        {
            auto objective = std::make_unique<SObjective>();
            objective->m_Active = active;
            objective->m_Complete = complete;
            slot.m_Objectives.push_back(std::move(objective));
        }
    }

    // Packs the start colour into one number to compare with the colour constants: channel 3 in
    // the top byte, then 0, 1 and 2. Adding 0.5 rounds, as the cast cuts off the fraction: 0.5 x
    // 255 = 127.5 becomes 128.
    uint32_t InnerColour() const
    {
        const float* const colour = m_Level.m_Markers->GetInnerEmitter()->startTemplate.colour;
        const auto byte = [](const float channel) { return static_cast<uint32_t>(channel * 255.0f + 0.5f); };
        return byte(colour[3]) << 24 | byte(colour[0]) << 16 | byte(colour[1]) << 8 | byte(colour[2]);
    }
};

TEST_F(LevelMarkersTest, TheInnerMarkerShowsHowFarTheObjectivesAreDone)
{
    struct SRow
    {
        const char* m_Name;
        std::vector<std::pair<bool, bool>> m_Objectives;
        bool m_On;
        uint32_t m_Colour;
    };
    // Objectives that are not active do not count: the one in the first row does not spoil the
    // completeness, and the complete one in the last row does not turn the markers on.
    const SRow rows[] = {
        {"all complete",
         {{true, true}, {true, true}, {false, false}},
         true,
         CLevelMarkers::kAllCompleteColour},
        {"none complete", {{true, false}, {true, false}}, true, CLevelMarkers::kNoneCompleteColour},
        {"some complete", {{true, true}, {true, false}}, true, CLevelMarkers::kSomeCompleteColour},
        {"no active objective", {{false, true}, {false, false}}, false, CLevelMarkers::kNoneCompleteColour},
    };
    m_Path.m_State = SCampaignPath::kEnabled;
    m_Path.Connect(0, &m_Level, 1);
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Clears the mission of the row before, or its objectives would be counted along with the
        // new ones.
        while (m_Level.GetMissionCount() > 0)
        {
            m_Level.RemoveMission(m_Level.GetMission(0));
        }
        SCampaignLevelMission& slot = *m_Level.AddMission();
        for (const auto& objective : row.m_Objectives)
        {
            // One pair at a time, since a vector cannot be passed as an initializer_list; all of
            // them go into the same slot.
            AddObjectives(slot, {objective});
        }
        m_Level.RefreshMarkers();
        EXPECT_EQ(m_Level.m_Markers->IsOn(), row.m_On);
        EXPECT_EQ(m_Level.m_Markers->GetOuterEmitter()->active, row.m_On);
        EXPECT_EQ(InnerColour(), row.m_Colour);
        EXPECT_FLOAT_EQ(m_Level.m_Markers->GetInnerEmitter()->endTemplate.colour[3], 0.0f);
    }
}

TEST_F(LevelMarkersTest, ALevelWithoutAnEnabledPathShowsNoMarkers)
{
    // An active objective is enough to turn the markers on, so the state of the path alone decides
    // in this test.
    AddObjectives(*m_Level.AddMission(), {{true, false}});
    m_Path.Connect(0, &m_Level, 1);
    for (const uint32_t state : {SCampaignPath::kHidden, SCampaignPath::kDisabled})
    {
        SCOPED_TRACE(state);
        m_Path.m_State = state;
        // The state is written straight into the field, so the markers have to be refreshed before
        // they are checked.
        m_Level.RefreshMarkers();
        EXPECT_FALSE(m_Level.m_Markers->IsOn());
    }
    m_Path.m_State = SCampaignPath::kEnabled;
    m_Level.RefreshMarkers();
    EXPECT_TRUE(m_Level.m_Markers->IsOn());
}

TEST_F(LevelMarkersTest, ADisabledSlotsObjectivesDoNotCount)
{
    m_Path.m_State = SCampaignPath::kEnabled;
    m_Path.Connect(0, &m_Level, 1);
    SCampaignLevelMission& slot = *m_Level.AddMission();
    AddObjectives(slot, {{true, false}});
    // The objective stays active and the path enabled; with the slot enabled too, the markers
    // would be on.
    slot.m_Enabled = false;
    m_Level.RefreshMarkers();
    EXPECT_FALSE(m_Level.m_Markers->IsOn());
}

TEST_F(LevelMarkersTest, TheMarkersAreMadeAtTheLevelInTheirOwnGroup)
{
    const SParticleEmitter& outer = *m_Level.m_Markers->GetOuterEmitter();
    const SParticleEmitter& inner = *m_Level.m_Markers->GetInnerEmitter();
    // The emitters were fetched before the move, so the checks show that SetPosition moves the
    // existing ones.
    m_Level.SetPosition(4.0f, -2.0f);
    EXPECT_FLOAT_EQ(outer.position[0], 4.0f);
    EXPECT_FLOAT_EQ(inner.position[1], -2.0f);
    EXPECT_EQ(outer.geometry, 21);
    EXPECT_FLOAT_EQ(outer.particleLife, 1.25f);
    EXPECT_FLOAT_EQ(outer.endTemplate.size, 1.75f);
    EXPECT_EQ(inner.geometry, 0);
    EXPECT_FLOAT_EQ(inner.endTemplate.size, 3.5f);
    EXPECT_EQ(outer.group, inner.group);
    EXPECT_NE(outer.group, m_Campaign->GetParticleSet().m_SizeAndColourGroup);
    EXPECT_EQ(outer.type, m_Campaign->GetParticleSet().m_Additive);
    // No path is connected and no objective exists here, so the flag turns with SetState by
    // itself.
    m_Level.SetState(SCampaignLevel::kHidden);
    EXPECT_FALSE(outer.active);
    m_Level.SetState(SCampaignLevel::kVisible);
    EXPECT_TRUE(outer.active);
}

TEST_F(LevelMarkersTest, ALevelThatGoesTakesItsMarkerGroupAlong)
{
    CParticleGroup& parent = *m_Campaign->GetParticleSet().m_SizeAndColourGroup;
    // The test compares with this count because the parent already holds the group of m_Level.
    const int32_t children = parent.GetChildCount();
    m_Campaign->CreateLevel();
    EXPECT_EQ(parent.GetChildCount(), children + 1);
    m_Campaign->RemoveLevel(m_Campaign->GetLevel(1));
    EXPECT_EQ(parent.GetChildCount(), children);
    // Nothing is checked after this: the particle system has to get through an update without the
    // removed group.
    m_Campaign->GetParticleSet().m_System.Update(0.1f);
}

} // namespace
