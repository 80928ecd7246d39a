// The level graph: ids, mission slots, limits, connections and the control points of a path.

#include "Campaign/LevelMarkers.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Each test starts from a fresh campaign with no levels or paths, so the first level or path it
// creates has id 1. The campaign owns its records, and the tests hold plain pointers and
// references to them.
class CampaignGraphTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // A base class is constructed before the members and destroyed after them, so the fixture is
    // ready when MakeCampaign runs here and outlives the campaign.
    std::unique_ptr<CCampaign> m_Campaign = MakeCampaign();
};

// FindLevel looks up an id and GetLevel an index from 0. Four levels take ids 1 to 4; removing 3
// leaves a gap, so the next level gets 3, not 5, and stands at index 2. GetLevel(4) is null
// although id 4 exists, since the last index is 3.
TEST_F(CampaignGraphTest, ANewLevelTakesTheFirstFreeIdAndItsPlaceInOrder)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        ASSERT_NE(m_Campaign->CreateLevel(), nullptr);
    }
    m_Campaign->RemoveLevel(m_Campaign->FindLevel(3));
    SCampaignLevel* const made = m_Campaign->CreateLevel();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_Id, 3u);
    ASSERT_EQ(m_Campaign->GetLevelCount(), 4u);
    for (size_t index = 0; index < 4; ++index)
    {
        EXPECT_EQ(m_Campaign->GetLevel(index)->m_Id, index + 1) << "kept in id order";
    }
    EXPECT_EQ(m_Campaign->FindLevel(3), made);
    EXPECT_EQ(m_Campaign->FindLevel(9), nullptr);
    EXPECT_EQ(m_Campaign->GetLevel(4), nullptr);
}

// Inserting ids 5, 5 and 2 gives the order 2, 5, 5. The older of two equal ids stays in front, and
// it is the one FindPath returns.
TEST_F(CampaignGraphTest, AnInsertedRecordGoesAfterEqualIds)
{
    SCampaignPath* const first = m_Campaign->InsertPath(std::make_unique<SCampaignPath>(5));
    SCampaignPath* const second = m_Campaign->InsertPath(std::make_unique<SCampaignPath>(5));
    m_Campaign->InsertPath(std::make_unique<SCampaignPath>(2));
    // A null record is refused and adds nothing, which the count of three confirms.
    EXPECT_EQ(m_Campaign->InsertPath(nullptr), nullptr);
    ASSERT_EQ(m_Campaign->GetPathCount(), 3u);
    EXPECT_EQ(m_Campaign->GetPath(1), first);
    EXPECT_EQ(m_Campaign->GetPath(2), second);
    EXPECT_EQ(m_Campaign->FindPath(5), first);
    // Ids 2 and 5 are in use, so the lowest free one is 1.
    EXPECT_EQ(m_Campaign->CreatePath()->m_Id, 1u);
}

// Filling every id from 1 to the limit leaves a new record no room. Creation then returns null and
// the counts stay as they were, so callers must check the result.
TEST_F(CampaignGraphTest, TheLimitsRefuseOneMore)
{
    for (uint32_t id = 1; id <= CCampaign::kLevelLimit; ++id)
    {
        m_Campaign->InsertLevel(std::make_unique<SCampaignLevel>(id, nullptr));
    }
    for (uint32_t id = 1; id <= CCampaign::kPathLimit; ++id)
    {
        m_Campaign->InsertPath(std::make_unique<SCampaignPath>(id));
    }
    EXPECT_EQ(m_Campaign->CreateLevel(), nullptr) << "level 10001";
    EXPECT_EQ(m_Campaign->CreatePath(), nullptr) << "path 20001";
    EXPECT_EQ(m_Campaign->GetLevelCount(), CCampaign::kLevelLimit);
    EXPECT_EQ(m_Campaign->GetPathCount(), CCampaign::kPathLimit);
}

// Slots are numbered from 1 but GetMission takes an index from 0, so index 1 is slot 2. Removing
// that slot frees its number, and the next slot takes it instead of going to the end.
TEST_F(CampaignGraphTest, ANewSlotTakesTheFreeNumberBetween)
{
    SCampaignLevel& level = *m_Campaign->CreateLevel();
    level.AddMission();
    level.AddMission();
    level.AddMission();
    EXPECT_EQ(level.AddMission(), nullptr) << "a fourth slot";
    level.RemoveMission(level.GetMission(1));
    SCampaignLevelMission* const made = level.AddMission();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSlotNumber(), 2u);
    // A slot's id has the level's id above bit 16 and the slot number below: level 1, slot 2 gives
    // 65536 + 2 = 65538.
    EXPECT_EQ(made->m_Id, (1u << 16) | 2u);
    EXPECT_TRUE(made->m_Enabled);
    EXPECT_EQ(made->m_Mission, nullptr);
    EXPECT_EQ(level.GetMission(1), made) << "between slots 1 and 3";
    EXPECT_EQ(level.GetMission(2)->GetSlotNumber(), 3u);
}

// A connection is recorded at both ends: the path's end names the level, and the level's side
// names the path and which end it is. Making or breaking it from either object must update both
// records.
TEST_F(CampaignGraphTest, ConnectingTakesOnlyFreeEndsAndSides)
{
    SCampaignLevel& a = *m_Campaign->CreateLevel();
    SCampaignLevel& b = *m_Campaign->CreateLevel();
    SCampaignPath& path = *m_Campaign->CreatePath();
    SCampaignPath& other = *m_Campaign->CreatePath();
    ASSERT_TRUE(path.Connect(0, &a, 0));
    EXPECT_EQ(a.m_Sides[0].m_Path, &path);
    EXPECT_EQ(a.m_Sides[0].m_PathId, path.m_Id);
    EXPECT_EQ(path.m_Ends[0].m_LevelId, a.m_Id);
    // End 0 of this path is still free, so only the occupied side can be the reason for the
    // refusal. The next call is the reverse: side 2 of b is free and the end is taken.
    EXPECT_FALSE(other.Connect(0, &a, 0)) << "the side is taken";
    EXPECT_FALSE(path.Connect(0, &b, 2)) << "the end is taken";
    // Ends run from 0 to 1 and sides from 0 to 3, so 2 and 4 are the first values out of range.
    EXPECT_FALSE(path.Connect(2, &b, 2)) << "no such end";
    EXPECT_FALSE(path.Connect(1, &b, 4)) << "no such side";
    // The same kind of connection made from the level, where the arguments are side, path, end.
    ASSERT_TRUE(b.ConnectSide(2, &path, 1));
    EXPECT_EQ(path.m_Ends[1].m_Level, &b);
    EXPECT_EQ(b.m_Sides[2].m_End, 1u);
    // A null level disconnects the end and also clears the side that pointed back at it.
    ASSERT_TRUE(path.Connect(0, nullptr, 0));
    EXPECT_EQ(a.m_Sides[0].m_Path, nullptr) << "the side is free again";
    EXPECT_EQ(path.m_Ends[0].m_Level, nullptr);
    // With a null path the last argument does not choose the end: 0 is passed, yet end 1 is the
    // one released.
    ASSERT_TRUE(b.ConnectSide(2, nullptr, 0));
    EXPECT_EQ(path.m_Ends[1].m_Level, nullptr);
}

// Rebuild puts a connected end at its level's position and the handle beside it 2.5 units out in
// the direction of the side. Side 0 points along +x, so 10 becomes 12.5; side 3 points along -y,
// so 20 becomes 17.5. The line starts and finishes at the outer points.
TEST_F(CampaignGraphTest, AnEndFollowsItsLevelAndSide)
{
    SCampaignLevel& a = *m_Campaign->CreateLevel();
    a.SetPosition(10.0f, 4.0f);
    SCampaignLevel& b = *m_Campaign->CreateLevel();
    b.SetPosition(-3.0f, 20.0f);
    SCampaignPath& path = *m_Campaign->CreatePath();
    path.Connect(0, &a, 0);
    path.Connect(1, &b, 3);
    path.Rebuild(0.0);
    ASSERT_EQ(path.m_ControlPoints.size(), 4u);
    EXPECT_EQ(path.m_ControlPoints[0], (SMapPoint{10.0f, 4.0f}));
    EXPECT_EQ(path.m_ControlPoints[1], (SMapPoint{12.5f, 4.0f}));
    EXPECT_EQ(path.m_ControlPoints[2], (SMapPoint{-3.0f, 17.5f}));
    EXPECT_EQ(path.m_ControlPoints[3], (SMapPoint{-3.0f, 20.0f}));
    EXPECT_NEAR(path.m_Line.GetPoint(0.0f).m_X, 10.0f, 1e-5f);
    EXPECT_NEAR(path.m_Line.GetPoint(1.0f).m_Y, 20.0f, 1e-5f);
}

// Only the connected end is moved. End 0 sits at the level's default position (0, 0) with side 1
// pointing along +y, so its handle is (0, 2.5), while the points from index 2 on keep their
// values.
TEST_F(CampaignGraphTest, AFreePointBetweenTheHandlesStays)
{
    SCampaignLevel& a = *m_Campaign->CreateLevel();
    SCampaignPath& path = *m_Campaign->CreatePath();
    path.m_ControlPoints = {{0, 0}, {1, 1}, {7, 7}, {2, 2}, {3, 3}};
    path.Connect(0, &a, 1);
    path.Rebuild(0.0);
    EXPECT_EQ(path.m_ControlPoints[1], (SMapPoint{0.0f, 2.5f}));
    EXPECT_EQ(path.m_ControlPoints[2], (SMapPoint{7.0f, 7.0f}));
    EXPECT_EQ(path.m_ControlPoints[4], (SMapPoint{3.0f, 3.0f})) << "end 1 is loose";
}

// Fewer points than the ends and their handles need, as a file may hold, are made up to four.
TEST_F(CampaignGraphTest, APathWithTooFewPointsKeepsFour)
{
    struct SRow
    {
        const char* m_Name;
        std::vector<SMapPoint> m_Points;
    };
    const SRow rows[] = {
        {"none", {}},
        {"one", {{5, 5}}},
        {"two", {{5, 5}, {6, 6}}},
        {"three", {{5, 5}, {6, 6}, {8, 8}}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The levels are declared before the path, so the path is destroyed first, while the
        // levels its ends refer to still exist.
        SCampaignLevel a(1, nullptr);
        a.SetPosition(10.0f, 4.0f);
        SCampaignLevel b(2, nullptr);
        b.SetPosition(0.0f, -8.0f);
        SCampaignPath path(1);
        path.m_ControlPoints = row.m_Points;
        path.Connect(0, &a, 0);
        path.Connect(1, &b, 1);
        path.Rebuild(0.0);
        // The size is asserted first because the checks below index up to 3. With both ends
        // connected, all four points come from the levels, so each row gives the same result
        // whatever it began with.
        ASSERT_EQ(path.m_ControlPoints.size(), SCampaignPath::kLeastControlPoints);
        EXPECT_EQ(path.m_ControlPoints[0], (SMapPoint{10.0f, 4.0f}));
        EXPECT_EQ(path.m_ControlPoints[1], (SMapPoint{12.5f, 4.0f}));
        // Side 1 points along +y, so the handle is at -8 + 2.5 = -5.5.
        EXPECT_EQ(path.m_ControlPoints[2], (SMapPoint{0.0f, -5.5f}));
        EXPECT_EQ(path.m_ControlPoints[3], (SMapPoint{0.0f, -8.0f}));
    }
}

// SetState sets the colour at once, without a Rebuild. A state outside the known ones, here 7,
// gets the same colour as a hidden path.
TEST_F(CampaignGraphTest, ThePathsColourFollowsItsState)
{
    struct SRow
    {
        uint32_t m_State;
        uint32_t m_Colour;
    };
    const SRow rows[] = {
        {SCampaignPath::kEnabled, 0xA0FFFF00},
        {SCampaignPath::kDisabled, 0xA0404040},
        {SCampaignPath::kHidden, 0xA0FF0000},
        {7, 0xA0FF0000},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_State);
        SCampaignPath path(1);
        path.SetState(row.m_State);
        EXPECT_EQ(path.m_LineColour, row.m_Colour);
    }
}

// Objectives are numbered across the whole campaign, level after level: indices 0 and 1 belong to
// level 1, and 2 and 3 to level 2. Index 4 is past the end and gives null.
TEST_F(CampaignGraphTest, ObjectivesAreCountedLevelBySlot)
{
    SCampaignLevel& first = *m_Campaign->CreateLevel();
    SCampaignLevel& second = *m_Campaign->CreateLevel();
    for (SCampaignLevel* const level : {&first, &second})
    {
        SCampaignLevelMission& slot = *level->AddMission();
        for (uint32_t objective = 1; objective <= 2; ++objective)
        {
            auto summary = std::make_unique<SObjective>();
            // The id combines level, slot and objective: level 2, slot 1, objective 2 gives
            // 0x02010002. The lookup of 0x03010001 fails because there is no level 3.
            summary->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(level->m_Id, 1, objective));
            summary->m_Name = level->m_Name + std::to_string(level->m_Id) + "-" + std::to_string(objective);
            slot.m_Objectives.push_back(std::move(summary));
        }
    }
    EXPECT_EQ(m_Campaign->GetObjectiveCount(), 4);
    EXPECT_EQ(m_Campaign->GetObjective(2)->m_Name, "Level2-1");
    EXPECT_EQ(m_Campaign->GetObjective(4), nullptr);
    EXPECT_EQ(m_Campaign->FindObjective(0x02010002)->m_Name, "Level2-2");
    EXPECT_EQ(m_Campaign->FindObjectiveByName("Level1-2"), m_Campaign->GetObjective(1));
    EXPECT_EQ(m_Campaign->FindObjective(0x03010001), nullptr);
}

} // namespace
