/*
 * Feeds a mission the messages a host sends its clients, the end of the mission and the resume
 * after a pause, and checks what the receiver does with them. The fixture plays the client unless
 * a test turns m_Host on, since a host has to refuse both messages. The end message is handed over
 * as raw bytes and must be accepted whole or leave mode, objectives and sounds as they were.
 */
#include "MissionDoubles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MissionTesting;

namespace
{

// A client of a network game, with three objectives: active and open, active and open, active and done.
class MissionMessagesTest : public ::testing::Test, protected SMissionFixture
{
protected:
    void SetUp() override
    {
        m_Networked = true;
        m_Network.m_Host = false;
    }

    std::unique_ptr<CMission> RunningClientMission()
    {
        auto mission = StartedMission();
        mission->SetRunning();
        mission->CreateObjective();
        mission->CreateObjective();
        mission->CreateObjective()->m_Complete = true;
        return mission;
    }

    // Copies the completion flags in list order, so that one comparison covers all the objectives.
    static std::vector<bool> Completions(const CMission& mission)
    {
        std::vector<bool> complete;
        for (int32_t i = 0; i < mission.GetObjectiveCount(); ++i)
        {
            complete.push_back(mission.GetObjective(i)->m_Complete);
        }
        return complete;
    }
};

TEST_F(MissionMessagesTest, AClientEndsAsItsHostSaysAndTakesTheHostsCompletedObjectives)
{
    CRecordingPlayer& player = AddPlayer(0);
    const auto mission = RunningClientMission();
    // Switched off so that the last check can show that a 1 from the host makes an objective
    // active as well as complete.
    mission->GetObjective(0)->m_Active = false;

    // Failure at once; objective 1 done on the host, 2 and 3 not.
    const std::vector<uint8_t> message = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0};
    EXPECT_TRUE(mission->ReceiveExitMission(message));

    EXPECT_EQ(mission->GetMode(), CMission::EMode::Ending);
    EXPECT_EQ(mission->GetResult(), CMission::kResultFailure);
    EXPECT_EQ(m_Sounds.m_Played, std::vector<uint32_t>{6022});
    EXPECT_EQ(player.m_Lost, 1);
    EXPECT_TRUE(m_Network.m_Sent.empty());
    // The host's bytes replace the client's state in both directions: the third objective was
    // complete here, and its 0 opens it again.
    EXPECT_EQ(Completions(*mission), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(mission->GetObjective(0)->m_Active);
}

TEST_F(MissionMessagesTest, AnEndMessageOfAnotherFormOrToTheHostChangesNothing)
{
    struct SCase
    {
        const char* m_Name;
        bool m_ToHost;
        std::vector<uint8_t> m_Message;
    };
    // A valid message has 12 bytes (result, flag and count, four each) and then exactly as many
    // bytes as the count says. The row with nine objectives has the right length, 12 + 9, and
    // fails on the limit of eight alone. The row to the host is well formed with a count of 0, so
    // its receiver is the reason for the refusal.
    const SCase kCases[] = {
        {"empty", false, {}},
        {"short of the count", false, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a byte missing", false, {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1}},
        {"a byte over", false, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1}},
        {"a negative count", false, {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"more objectives than a mission holds", false, {1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0,
                                                         0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"to the host", true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Network.m_Host = c.m_ToHost;
        const auto mission = RunningClientMission();
        EXPECT_FALSE(mission->ReceiveExitMission(c.m_Message));
        EXPECT_EQ(mission->GetMode(), CMission::EMode::Running);
        EXPECT_EQ(Completions(*mission), (std::vector<bool>{false, false, true}));
        EXPECT_TRUE(m_Sounds.m_Played.empty());
        // The refusal did not allow the next end either.
        mission->EndMission(CMission::kResultSuccess, false);
        // A client still cannot end the mission by itself, which shows that a refused message
        // leaves no permission behind; the host needs none.
        EXPECT_EQ(mission->GetMode(), c.m_ToHost ? CMission::EMode::Ending : CMission::EMode::Running);
        m_Sounds.m_Played.clear();
    }
}

TEST_F(MissionMessagesTest, TheHostsResumeLetsTheClocksOfItsClientsRun)
{
    struct SCase
    {
        const char* m_Name;
        bool m_Host;
        bool m_StartPaused;
        // Whether the resume arrives before the first Update or after it.
        bool m_BeforeTheFirstFrame;
        bool m_Accepted;
        bool m_RunsAfter;
    };
    const SCase kCases[] = {
        {"a client paused at its start", false, true, false, true, true},
        {"a client told before its first frame", false, true, true, true, true},
        {"the host itself", true, true, false, false, false},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Network.m_Host = c.m_Host;
        const auto mission = MakeMission();
        PlaceCamera(*mission);
        mission->SetStartPaused(c.m_StartPaused);
        mission->Initialize();
        mission->Start();
        if (!c.m_BeforeTheFirstFrame)
        {
            mission->Update();
            ASSERT_FALSE(mission->GetClock().IsRunning());
        }
        EXPECT_EQ(mission->ReceiveUnpause(), c.m_Accepted);
        if (c.m_BeforeTheFirstFrame)
        {
            // The first Update would apply the paused start, so a resume that came earlier has to
            // be remembered until then or the client's clock would stay stopped.
            mission->Update();
        }
        EXPECT_EQ(mission->GetClock().IsRunning(), c.m_RunsAfter);
    }
}

} // namespace
