/*
 * Checks the view of the game that scripts are given. The object under test finds the mission
 * through a callback: without one it gives fixed answers (time 0, no players, empty tiles,
 * hosting), with one it asks the mission.
 */
#include "Mission/MissionScriptGame.h"

#include "MissionDoubles.h"

#include <gtest/gtest.h>

namespace
{

using namespace MissionTesting;

class MissionScriptGameTest : public ::testing::Test, protected SMissionFixture
{
protected:
    CMission* m_Current = nullptr;
    // Hides the fixture's own m_Game in these tests. The callback reads m_Current at each call, so
    // assigning that pointer is enough to switch missions.
    CMissionScriptGame m_Game{[this] { return m_Current; }};
};

TEST_F(MissionScriptGameTest, WithoutAMissionTheScriptsSeeAnEmptyHostedGame)
{
    auto self = MakeTestObject();
    EXPECT_EQ(m_Game.GetMissionTime(), 0.0);
    EXPECT_EQ(m_Game.GetPlayer(0), nullptr);
    EXPECT_FALSE(m_Game.IsPlayerLive(0));
    EXPECT_EQ(m_Game.FindClosestObject(*self, true, false), nullptr);
    EXPECT_TRUE(m_Game.IsTileEmpty(3, 4));
    EXPECT_TRUE(m_Game.IsHost());
}

TEST_F(MissionScriptGameTest, TheCurrentMissionIsAskedAtEveryQuery)
{
    CRecordingPlayer& player = AddPlayer(1);
    auto mission = StartedMission();
    m_Current = mission.get();
    EXPECT_DOUBLE_EQ(m_Game.GetMissionTime(), mission->GetGameTime());
    EXPECT_EQ(m_Game.IsHost(), mission->IsHosting());
    // The recording player pilots its ship but is no character, so scripts cannot be handed it.
    EXPECT_EQ(m_Game.GetPlayer(1), nullptr);
    EXPECT_EQ(m_Game.GetPlayerOfShip(*player.GetShip()), nullptr);
    EXPECT_FALSE(m_Game.IsPlayerLive(0)) << "an empty slot";
    EXPECT_EQ(m_Game.IsPlayerLive(1), player.GetShip()->ShipLifeValue() > 0.0f);
    // The mission still exists here; only the callback's answer becomes null.
    m_Current = nullptr;
    EXPECT_EQ(m_Game.GetMissionTime(), 0.0) << "a mission that ended is not read";
}

} // namespace
