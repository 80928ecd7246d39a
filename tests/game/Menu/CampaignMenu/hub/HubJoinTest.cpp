// Joining the hub with a controller, and what the hub says when a controller cannot join.

#include "HubRig.h"

namespace
{
using HubTesting::HubRig;

// Adds nothing to the rig; it gives these tests a suite name of their own.
class HubJoinTest : public HubRig
{
};

TEST_F(HubJoinTest, AsManyJoinPromptsShowAsPlayersMayStillJoin)
{
    // Ana holds slot 0, so the prompts fill the slots after her up to the limit: a limit of 2
    // leaves one prompt, 4 leaves three and 1 leaves none.
    struct SRow
    {
        const char* name;
        int32_t maxPlayers;
        std::array<bool, 4> prompts;
    };
    const SRow rows[] = {
        {"two players, one in", 2, {false, true, false, false}},
        {"four players, one in", 4, {false, true, true, true}},
        {"one player, one in", 1, {false, false, false, false}},
    };
    JoinAs(0, "Ana");
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const_cast<SCampaignHostSettings&>(m_Campaign->GetHostSettings()).m_MaxPlayers = row.maxPlayers;
        // The limit is changed behind the hub's back, so the join screens have to be refreshed by
        // hand.
        m_Hub->RefreshJoinScreens();
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(Menu(slot).IsScreenVisible(HUB_JOIN), row.prompts[static_cast<size_t>(slot)]) << slot;
        }
    }
    EXPECT_EQ(HubTesting::TextOf(Menu(1).GetJoinText()), "<0xFFAAAAAA>Press Start to Join");
}

TEST_F(HubJoinTest, StartOrFireJoinsTheFirstFreeSlotWithThatController)
{
    for (const uint32_t gesture : {kStart, kOk})
    {
        SCOPED_TRACE(gesture == kStart ? "Start" : "Fire");
        // Controllers 2 and 3 are used on purpose: they land in slots 0 and 1, which shows that
        // the slot follows the order of joining and not the controller's number.
        const size_t pad = gesture == kStart ? 2 : 3;
        Hold(pad, gesture, true);
        const int32_t slot = gesture == kStart ? 0 : 1;
        EXPECT_EQ(Menu(slot).GetPlayer(), nullptr) << "a press alone joins nobody";
        // Joining happens on release, so the press and the release are sent apart with a check
        // between them.
        Hold(pad, gesture, false);
        ASSERT_NE(PlayerIn(slot), nullptr);
        EXPECT_EQ(PlayerIn(slot)->GetGameController(), &m_Pads[pad]);
        EXPECT_TRUE(Menu(slot).IsScreenVisible(HUB_PROFILE));
        EXPECT_FALSE(m_Hub->CanJoin(static_cast<int32_t>(pad)));
        // The label counts controllers from one, so index 2 reads Control 3.
        EXPECT_EQ(HubTesting::TextOf(Menu(slot).GetControlLabel()),
                  "<0xFFAAAAAA>Control " + std::to_string(pad + 1));
    }
}

TEST_F(HubJoinTest, AnUnconfiguredControllerIsToldSoEachTimeAndMayTryAgain)
{
    m_Configured[1] = false;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        // Closing the notice first means that an open one afterwards can only come from this
        // attempt.
        m_Hub->CloseNotice();
        Tap(1, kStart);
        EXPECT_TRUE(m_Hub->IsNoticeOpen());
        EXPECT_EQ(m_Hub->GetNoticeText(), "This controller is not correctly configured!");
        EXPECT_TRUE(m_Hub->CanJoin(1));
        EXPECT_EQ(m_Campaign->GetPlayerCount(), 0);
    }
    m_Configured[1] = true;
    Tap(1, kStart);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 1);
}

TEST_F(HubJoinTest, AFullGameTellsTheControllerAndLetsItTryAgain)
{
    // With a limit of one, the first controller takes the only place and the second is refused,
    // yet it stays free to ask again.
    const_cast<SCampaignHostSettings&>(m_Campaign->GetHostSettings()).m_MaxPlayers = 1;
    Tap(0, kStart);
    Tap(1, kStart);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 1);
    EXPECT_EQ(m_Hub->GetNoticeText(), "There are no free Player Slots!");
    EXPECT_TRUE(m_Hub->CanJoin(1));
}

TEST_F(HubJoinTest, ARefusedRequestOfAClientLetsTheControllerJoinAgain)
{
    BecomeClient();
    Tap(2, kStart);
    // While the request is pending the controller may not send another. The refusal, addressed by
    // controller index, releases it.
    EXPECT_FALSE(m_Hub->CanJoin(2)) << "the request waits for the host's answer";
    EXPECT_NE(std::find(m_Fixture.m_Journal.begin(), m_Fixture.m_Journal.end(), "net request player"),
              m_Fixture.m_Journal.end());
    m_Hub->OnAddPlayerRefused(2);
    EXPECT_TRUE(m_Hub->CanJoin(2));
    EXPECT_EQ(m_Hub->GetNoticeText(), "There are no free Player Slots!");
}

// Counted from the second notice, the checks fall at 3 seconds, still open, and at 4 seconds,
// closed. By the first of them the first notice would be 6 seconds old, so a timer left over from
// it would already have closed the panel.
TEST_F(HubJoinTest, ANewerNoticeReplacesTheOpenOneAndRunsItsFullTime)
{
    m_Hub->ShowNotice("first");
    m_Fixture.SetFrameTime(3.0);
    m_Campaign->GetClock().Update();
    m_Hub->ShowNotice("second");
    m_Fixture.SetFrameTime(3.0);
    m_Campaign->GetClock().Update();
    EXPECT_TRUE(m_Hub->IsNoticeOpen());
    EXPECT_EQ(m_Hub->GetNoticeText(), "second");
    m_Fixture.SetFrameTime(1.0);
    m_Campaign->GetClock().Update();
    EXPECT_FALSE(m_Hub->IsNoticeOpen());
}

TEST_F(HubJoinTest, BackOnAFreeControllerReturnsToTheMainMenuOnlyWithNoPlayerIn)
{
    Hold(3, kBack, true);
    // Back acts on the press, unlike joining, which waits for the release.
    EXPECT_EQ(m_MainMenuReturns, 1);
    Hold(3, kBack, false);
    JoinAs(0, "Ana");
    // The counter is cleared after Ana has joined, so that only the second press of Back is
    // measured.
    m_MainMenuReturns = 0;
    Hold(3, kBack, true);
    EXPECT_EQ(m_MainMenuReturns, 0);
}

TEST_F(HubJoinTest, AKeyOutsideEverySchemeShowsTheSchemeNoticeUnlessTheLevelPanelIsOpen)
{
    const struct
    {
        const char* name;
        int32_t key;
        const char* notice;
    } rows[] = {
        {"bound for an unjoined controller", KeyOf(3, 5), ""},
        {"bound for nobody", 200, "This key is not part of a Controller Scheme"},
        {"a pad button beyond the keys", 1005, "This key is not part of a Controller Scheme"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Hub->CloseNotice();
        m_Keys.Set(row.key, 1.0f);
        Frame();
        // The key is let go for a frame, so that the next row starts with nothing held down.
        m_Keys.Set(row.key, 0.0f);
        Frame();
        // A closed notice is compared as empty text, which lets the first row expect silence: a
        // key bound to a controller that has not joined is still part of a scheme.
        EXPECT_EQ(m_Hub->IsNoticeOpen() ? m_Hub->GetNoticeText() : "", row.notice);
    }
}

TEST_F(HubJoinTest, NobodyJoinsWhileTheMenusAreLocked)
{
    m_Hub->SetInputLocked(true);
    Tap(0, kStart);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 0);
    EXPECT_TRUE(m_Hub->CanJoin(0)) << "the controller may join once the lock is gone";
    m_Hub->SetInputLocked(false);
    // The tap made under the lock has no later effect to rely on; joining takes a new press and
    // release once the menus are unlocked.
    Tap(0, kStart);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 1);
}
} // namespace
