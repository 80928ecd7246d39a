/*
 * Drives the state that holds a mission through its life: taking the mission over, updating it
 * until it has finished, resizing, drawing and leaving. The fixture supplies missions and a clock
 * that Pass moves by hand, so each update sees a chosen span of time. CountingPeers stands in for
 * the session and counts its notices, and the drawing test records a frame's calls in a log.
 */
#include "MissionDoubles.h"
#include "MissionFrameLog.h"

#include "Core/MissionPeers.h"
#include "Core/States/MissionState.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MissionTesting;

namespace
{

// The session: counts the notices of this computer.
class CountingPeers : public IMissionPeers
{
public:
    void MissionLoaded() override { ++m_Loaded; }
    void LeaveMission() override { ++m_Left; }
    bool AreAllPlayersReady() override { return true; }
    bool IsHosting() const override { return true; }
    void SendStart() override {}

    int m_Loaded = 0;
    int m_Left = 0;
};

class MissionStateTest : public ::testing::Test, protected SMissionFixture
{
protected:
    // Updates a frame of 1/30 s at a time until the state is done; the number of updates, or -1.
    int UpdatesUntilDone(int limit)
    {
        // Time has to pass before each update, and 30 updates make one second. The count starts at
        // 1, so -1 cannot be mistaken for a result.
        for (int update = 1; update <= limit; ++update)
        {
            Pass(1.0 / 30.0);
            if (m_State.Update())
            {
                return update;
            }
        }
        return -1;
    }

    CountingPeers m_Peers;
    // Declared after m_Peers, to which it was given a reference, so it is destroyed first.
    CMissionState m_State{nullptr, m_Peers};
};

TEST_F(MissionStateTest, TheStateIsDoneWhenItsMissionHasFinished)
{
    m_State.SetMission(StartedMission());
    CMission& mission = *m_State.GetMission();
    EXPECT_EQ(UpdatesUntilDone(30), -1) << "a running mission keeps its state";
    mission.EndMission(CMission::kResultSuccess, false);
    EXPECT_GT(UpdatesUntilDone(200), 0);
    EXPECT_EQ(mission.GetMode(), CMission::EMode::Finished);
    EXPECT_TRUE(m_State.IsDone());
}

TEST_F(MissionStateTest, FinishingEndsTheMissionAsLeftAndTheStateIsDoneOnceItHasFinished)
{
    m_State.SetMission(StartedMission());
    CMission& mission = *m_State.GetMission();
    m_State.Finish();
    EXPECT_EQ(mission.GetMode(), CMission::EMode::Ending);
    EXPECT_EQ(mission.GetResult(), CMission::kResultQuit);
    EXPECT_FALSE(m_State.IsDone()) << "the mission still shows how it ended";
    // More than one update: the ending takes time, and 200 updates allow about 6.7 seconds.
    EXPECT_GT(UpdatesUntilDone(200), 1);
    EXPECT_EQ(mission.GetMode(), CMission::EMode::Finished);
}

TEST_F(MissionStateTest, LeavingDeletesTheMissionAndTellsTheSession)
{
    m_State.SetMission(StartedMission());
    m_State.Leave();
    EXPECT_EQ(m_State.GetMission(), nullptr);
    EXPECT_EQ(m_Peers.m_Left, 1);
    EXPECT_EQ(m_Peers.m_Loaded, 0);
}

TEST_F(MissionStateTest, ResizingGivesTheMissionTheWholeSize)
{
    m_State.SetMission(MakeMission());
    m_State.Resize(30, 40, 1280, 720);
    // The rectangle holds edges, not a size: 160 to 1120 is 960 wide, the 4:3 part of 1280 by 720,
    // centred. The offsets 30 and 40 do not enter it.
    const platform::gpu::Rect& viewport = m_State.GetMission()->GetCamera().Viewport();
    EXPECT_EQ(viewport, (platform::gpu::Rect{160, 0, 1120, 720}));
}

TEST_F(MissionStateTest, AStateWithoutAMissionIsLeftAtItsFirstUpdate)
{
    m_State.Resize(0, 0, 800, 600);
    EXPECT_TRUE(m_State.Update());
    m_State.Leave();
    EXPECT_EQ(m_Peers.m_Left, 1);
}

class MissionStateDrawTest : public MissionFrameLog, protected SMissionFixture
{
protected:
    CountingPeers m_Peers;
    CMissionState m_State{nullptr, m_Peers};
};

TEST_F(MissionStateDrawTest, TheStateDrawsItsMissionWithOneDrawingWhileTheMissionLasts)
{
    CallLog frame;
    DrawFrame(m_State, frame);
    EXPECT_TRUE(frame.empty()) << "no mission, nothing drawn";
    EXPECT_EQ(m_State.GetDrawer().GetDrawing(), nullptr);

    m_State.SetMission(StartedMission());
    PlaceCamera(*m_State.GetMission());
    DrawFrame(m_State, frame);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.front(), "light 0") << "the mission's frame begins with its light";
    EXPECT_FALSE(m_Logging->m_Projections.empty()) << "the mission set its camera";
    const CMissionDrawing* const drawing = m_State.GetDrawer().GetDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(&drawing->GetGraphics(), &Graphics());

    frame.clear();
    DrawFrame(m_State, frame);
    EXPECT_FALSE(frame.empty());
    // The same address shows that the drawing is kept from frame to frame rather than made anew.
    EXPECT_EQ(m_State.GetDrawer().GetDrawing(), drawing);

    // Leaving lets go of the drawing together with the mission, so a later frame stays empty.
    m_State.Leave();
    EXPECT_EQ(m_State.GetDrawer().GetDrawing(), nullptr);
    frame.clear();
    DrawFrame(m_State, frame);
    EXPECT_TRUE(frame.empty());
}

} // namespace
