/*
 * Checks that a campaign state drives the campaign it owns and the session it refers to in the
 * right order. Campaign and session write into one shared journal, so a single comparison proves
 * the order of calls across both. The fixture's state has no core; one test uses the real core
 * instance to see what leaving does to its current campaign.
 */
#include "RecordingGame.h"

#include "Campaign/CampaignSession.h"
#include "Core/Core.h"
#include "Core/States/CampaignState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Journal = std::vector<std::string>;

class RecordingSession : public ICampaignSession
{
public:
    explicit RecordingSession(Journal& journal) : m_Journal(journal) {}

    bool IsHosting() const override { return m_Hosting; }
    void StopHosting() override { m_Journal.push_back("stop hosting"); }
    void Disconnect() override { m_Journal.push_back("disconnect"); }

    // Decides which call ends the session when the state is left: StopHosting for a host,
    // Disconnect for a joined player.
    bool m_Hosting = true;

private:
    Journal& m_Journal;
};

class CampaignStateTest : public ::testing::Test
{
protected:
    // The reference is taken before the campaign moves into the state, so a test can still steer
    // it. It dangles once the state deletes the campaign, as Leave does.
    GameTesting::RecordingGame& GiveCampaign()
    {
        auto campaign = std::make_unique<GameTesting::RecordingGame>(m_Game.Setup(), m_Journal, "campaign");
        GameTesting::RecordingGame& held = *campaign;
        m_State.SetCampaign(std::move(campaign));
        return held;
    }

    GameTesting::SGameFixture m_Game;
    // Declared before the session and the state, which are therefore destroyed first: a campaign
    // still held by the state can write its deletion here.
    Journal m_Journal;
    RecordingSession m_Session{m_Journal};
    CCampaignState m_State{nullptr, m_Session};
};

TEST_F(CampaignStateTest, TheStatePlaysItsCampaignUntilTheCampaignReportsItsEnd)
{
    GameTesting::RecordingGame& campaign = GiveCampaign();
    EXPECT_FALSE(m_State.Update());
    EXPECT_FALSE(m_State.IsDone());
    campaign.m_Ended = true;
    // The campaign is updated once more before its end is noticed, hence the two entries in the
    // journal.
    EXPECT_TRUE(m_State.Update());
    EXPECT_TRUE(m_State.IsDone());
    EXPECT_EQ(m_Journal, (Journal{"campaign update", "campaign update"}));
}

TEST_F(CampaignStateTest, AMissionAboveSavesTheCampaignAndReturningStartsItAgainAtItsSize)
{
    GiveCampaign();
    m_State.Pause();
    m_State.Resume();
    // The position 10, 20 does not reach the campaign, which is resized at 0, 0 with only the
    // width and height taken over.
    m_State.Resize(10, 20, 1024, 768);
    EXPECT_EQ(m_Journal, (Journal{"campaign save state", "campaign start", "campaign resize 0 0 1024 768"}));
}

TEST_F(CampaignStateTest, LeavingEndsTheSessionThenSavesAndDeletesTheCampaign)
{
    // One state serves both passes, so this also shows that a left state can take a new campaign.
    for (const bool hosting : {true, false})
    {
        SCOPED_TRACE(hosting ? "hosting" : "joined");
        m_Journal.clear();
        m_Session.m_Hosting = hosting;
        GiveCampaign();
        m_State.Leave();
        EXPECT_EQ(m_Journal, (Journal{hosting ? "stop hosting" : "disconnect", "campaign save state",
                                      "campaign deleted"}));
        EXPECT_EQ(m_State.GetCampaign(), nullptr);
    }
}

TEST(CampaignStateCoreTest, ALeftCampaignIsNoLongerTheCoresCurrentCampaign)
{
    CCore* const core = CCore::Instance();
    GameTesting::SGameFixture game;
    Journal journal;
    RecordingSession session(journal);
    for (const bool current : {true, false})
    {
        SCOPED_TRACE(current ? "the current campaign" : "another campaign current");
        GameTesting::CTestGame other(game.Setup());
        CCampaignState state(core, session);
        state.SetCampaign(std::make_unique<GameTesting::RecordingGame>(game.Setup(), journal, "campaign"));
        core->SetCurrentCampaign(current ? state.GetCampaign() : &other);
        state.Leave();
        // Leaving clears the core's pointer only if it names the campaign being left; another
        // current campaign must stay.
        EXPECT_EQ(core->GetCurrentCampaign(), current ? nullptr : &other);
        // The core outlives this pass, and without this it would keep pointing at a destroyed
        // game.
        core->SetCurrentCampaign(nullptr);
    }
    core->Shutdown();
}

TEST_F(CampaignStateTest, WithoutACampaignTheStateTouchesNoSessionAndIsLeftAtItsFirstUpdate)
{
    m_State.Pause();
    m_State.Resume();
    m_State.Resize(0, 0, 800, 600);
    // The session reports itself as hosting, yet without a campaign it is not told to stop.
    m_State.Leave();
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_TRUE(m_State.Update());
}

TEST_F(CampaignStateTest, AFinishedCampaignStateIsDoneBeforeItsNextUpdate)
{
    GiveCampaign();
    m_State.Finish();
    EXPECT_TRUE(m_State.IsDone());
    EXPECT_EQ(m_State.Kind(), CORE_STATE_CAMPAIGN);
}

} // namespace
