/*
 * Follows game timers through starting, pausing, stopping, expiring and being destroyed, and
 * compares the events they raise with an expected log. A timer becomes due at the game time of its
 * start plus its duration, and it expires in the first clock update that goes past that moment.
 * The tests therefore choose frame lengths that land before, on or after the due time. Handlers
 * run newest first, so one added after MakeTimer runs before the recording handler, which decides
 * several of the expected orders.
 */
#include "GameClockFixture.h"

#include "System/GameClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GameClockTesting;
using Corvath::CGameTimer;
using Corvath::TIMER_EVENT_CLEARED;
using Corvath::TIMER_EVENT_EXPIRED;

namespace
{

// A synced clock at game time 0 whose timers report their events into one log.
class GameTimerTest : public GameClockFixture
{
protected:
    // Without the sync game time would stand still and no timer would expire.
    void SetUp() override { clock.Sync(0); }

    // The timer belongs to the clock and is returned stopped. Its expired and cleared events both
    // go to the shared log.
    CGameTimer* MakeTimer(double duration)
    {
        CGameTimer* const timer = clock.CreateTimer();
        timer->SetDuration(duration);
        RecordEventsOf(timer, events);
        return timer;
    }

    TimerEventLog events;
};

} // namespace

TEST_F(GameTimerTest, ExpiresInTheFirstUpdateWhoseGameTimeIsPastTheDueTime)
{
    for (int second = 0; second < 10; ++second)
    {
        // Moves game time to 10, so that the due time of 12 differs from the bare duration.
        RunFrame(1.0);
    }
    CGameTimer* const timer = MakeTimer(2.0);
    timer->Start();

    RunFrame(1.0);
    RunFrame(1.0);
    // Exactly on the due time is not yet past it; the extra millisecond below is what lets the
    // timer expire.
    ASSERT_EQ(clock.GetGameTime(), 12.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(timer->IsRunning());

    RunFrame(0.001);
    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}}));
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(timer->IsExpired());
    EXPECT_EQ(timer->GetRemaining(), 0.0);
}

TEST_F(GameTimerTest, TimersExpireByDueTimeAndThoseDueTogetherInReverseStartOrder)
{
    const std::vector<double> durations = {2.0, 1.0, 2.0, 1.0, 3.0};
    std::vector<CGameTimer*> timers;
    for (const double duration : durations)
    {
        timers.push_back(MakeTimer(duration));
        timers.back()->Start();
    }

    RunFrame(5.0);

    // One update passes all the due times. Timers 1 and 3 are due at 1 s and the later start goes
    // first, giving 3, 1; likewise 2, 0 at 2 s, and then 4.
    const TimerEventLog expected = {{timers[3], TIMER_EVENT_EXPIRED},
                                    {timers[1], TIMER_EVENT_EXPIRED},
                                    {timers[2], TIMER_EVENT_EXPIRED},
                                    {timers[0], TIMER_EVENT_EXPIRED},
                                    {timers[4], TIMER_EVENT_EXPIRED}};
    EXPECT_EQ(events, expected);
}

TEST_F(GameTimerTest, StartOnARunningTimerChangesNothing)
{
    CGameTimer* const timer = MakeTimer(2.0);
    timer->Start();
    RunFrame(1.0);

    timer->Start();
    // A fresh start would show 2.0 here and move the due time from 2 to 3, past the frame that
    // ends at 2.5.
    EXPECT_EQ(timer->GetRemaining(), 1.0);

    RunFrame(1.5);
    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, StopOnAnExpiredTimerClearsTheExpiryOnce)
{
    CGameTimer* const timer = MakeTimer(1.0);
    timer->Start();
    RunFrame(2.0);

    timer->Stop();
    // The first Stop has already cleared the expiry, so this one has nothing to report.
    timer->Stop();

    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}, {timer, TIMER_EVENT_CLEARED}}));
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FALSE(timer->IsExpired());
}

TEST_F(GameTimerTest, StopOnARunningTimerUnschedulesItAndResetsItsDueTime)
{
    RunFrame(5.0);
    CGameTimer* const timer = MakeTimer(10.0);
    timer->Start();

    timer->Stop();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetRemaining(), 0.0);

    // Game time reaches 25, well past the due time of 15 that the stopped timer had.
    RunFrame(20.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameTimerTest, StartAfterExpiryClearsTheExpiryAndRunsTheFullDurationAgain)
{
    CGameTimer* const timer = MakeTimer(1.0);
    timer->Start();
    RunFrame(1.5);

    timer->Start();

    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}, {timer, TIMER_EVENT_CLEARED}}));
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FALSE(timer->IsExpired());
    EXPECT_EQ(timer->GetRemaining(), 1.0);
}

TEST_F(GameTimerTest, AStartFromAClearedHandlerSchedulesTheTimerOnce)
{
    CGameTimer* const timer = MakeTimer(1.0);
    // The outer Start clears the expiry before it schedules, so this handler starts the timer
    // while that call is still under way.
    const Corvath::TimerHandler restart = [](CGameTimer* cleared, Corvath::SEvent, void*)
    {
        cleared->Start();
        return false;
    };
    timer->Start();
    RunFrame(1.5);
    timer->AddHandler(TIMER_EVENT_CLEARED, restart, nullptr);

    timer->Start();
    RunFrame(1.5);
    RunFrame(1.5);

    // Both starts fall at game time 1.5, so the timer is due at 2.5 and expires in the frame
    // ending at 3.0. Had it been scheduled twice, a second expiry would follow in the log.
    EXPECT_EQ(events,
              (TimerEventLog{
                  {timer, TIMER_EVENT_EXPIRED}, {timer, TIMER_EVENT_CLEARED}, {timer, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, PauseKeepsTheDueTimeAndALaterStartBeginsTheFullDuration)
{
    CGameTimer* const timer = MakeTimer(4.0);
    timer->Start();
    RunFrame(1.0);

    timer->Pause();
    RunFrame(1.0);
    EXPECT_FALSE(timer->IsRunning());
    // The due time stays at 4 while game time goes on to 2, so the remaining time shrinks even
    // during the pause.
    EXPECT_EQ(timer->GetRemaining(), 2.0);

    RunFrame(10.0);
    EXPECT_TRUE(events.empty());

    timer->Start();
    EXPECT_EQ(timer->GetRemaining(), 4.0);
    // The start at game time 12 makes the timer due at 16, and this frame ends at 16.5. No cleared
    // event comes first, because the paused timer had not expired.
    RunFrame(4.5);
    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, SetDurationStopsTheTimer)
{
    CGameTimer* const timer = MakeTimer(1.0);
    timer->Start();

    timer->SetDuration(3.0);
    // Passes the old due time of 1, which must no longer count.
    RunFrame(2.0);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(events.empty());

    timer->Start();
    RunFrame(2.0);
    EXPECT_TRUE(events.empty());
    // Started at game time 2 with the new duration, the timer is due at 5: still waiting at 4,
    // expired at 5.5.
    RunFrame(1.5);
    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, ClearExpiredRaisesTheClearedEventEvenWithoutAnExpiry)
{
    CGameTimer* const timer = MakeTimer(1.0);

    // Stop, by contrast, raises the event only when there is an expiry to clear.
    timer->ClearExpired();

    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_CLEARED}}));
}

TEST_F(GameTimerTest, AConsumingHandlerHidesTheExpiryFromOlderHandlers)
{
    CGameTimer* const timer = MakeTimer(1.0);
    const Corvath::TimerHandler consume = [](CGameTimer*, Corvath::SEvent, void* user)
    {
        ++*static_cast<int*>(user);
        return true;
    };
    int consumed = 0;
    // Added after the recording handlers, so it runs first and can keep the event from them.
    timer->AddHandler(TIMER_EVENT_EXPIRED, consume, &consumed);
    timer->Start();

    RunFrame(2.0);
    EXPECT_EQ(consumed, 1);
    EXPECT_TRUE(events.empty());

    timer->RemoveHandler(TIMER_EVENT_EXPIRED, consume);
    timer->Start();
    RunFrame(2.0);
    EXPECT_EQ(consumed, 1);
    // The first expiry is missing from the log but did happen, so the second Start clears it and
    // raises the cleared event before the new expiry.
    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_CLEARED}, {timer, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, ATimerRestartedByItsOwnHandlerRunsAgain)
{
    CGameTimer* const timer = MakeTimer(1.0);
    const Corvath::TimerHandler restart = [](CGameTimer* expired, Corvath::SEvent, void*)
    {
        expired->Start();
        return false;
    };
    timer->AddHandler(TIMER_EVENT_EXPIRED, restart, nullptr);
    timer->Start();

    // Expiries at game times 1.5 and 3.0, each restarting from the time it was seen. The restarting
    // handler is the newest, so the restart is logged before the expiry that caused it.
    for (int frame = 0; frame < 7; ++frame)
    {
        RunFrame(0.5);
    }

    EXPECT_EQ(events, (TimerEventLog{{timer, TIMER_EVENT_CLEARED},
                                     {timer, TIMER_EVENT_EXPIRED},
                                     {timer, TIMER_EVENT_CLEARED},
                                     {timer, TIMER_EVENT_EXPIRED}}));
    EXPECT_TRUE(timer->IsRunning());
    // Seven frames end at game time 3.5, and the restart at 3.0 set the due time to 4.0.
    EXPECT_EQ(timer->GetRemaining(), 0.5);
}

TEST_F(GameTimerTest, ATimerDestroyedByItsOwnHandlerLetsTheOthersExpire)
{
    CGameTimer* const survivor = MakeTimer(1.0);
    // Started before the doomed timer with the same duration, so it expires after it, in the same
    // update. The clock must get past the destroyed timer to reach this one.
    survivor->Start();
    CGameTimer* const doomed = clock.CreateTimer();
    doomed->SetDuration(1.0);
    const Corvath::TimerHandler destroy = [](CGameTimer* expired, Corvath::SEvent, void*)
    {
        expired->Destroy();
        // Ends the dispatch, so that no further handler is given the destroyed timer.
        return true;
    };
    doomed->AddHandler(TIMER_EVENT_EXPIRED, destroy, nullptr);
    doomed->Start();

    RunFrame(2.0);

    EXPECT_EQ(events, (TimerEventLog{{survivor, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, DestroyedTimersAreNoLongerScheduled)
{
    CGameTimer* const kept = MakeTimer(1.0);
    CGameTimer* const byClock = MakeTimer(1.0);
    CGameTimer* const byItself = MakeTimer(1.0);
    kept->Start();
    byClock->Start();
    byItself->Start();

    // Both ways of destroying a timer are used while it is still scheduled, with the kept timer
    // showing that the rest of the schedule is intact.
    clock.DestroyTimer(byClock);
    byItself->Destroy();
    RunFrame(2.0);

    EXPECT_EQ(events, (TimerEventLog{{kept, TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameTimerTest, DestroyTimerIgnoresNullAndTimersOfAnotherClock)
{
    // Shares the system clock with the fixture's clock but keeps its own game time and timers.
    Corvath::CGameClock otherClock{systemClock};
    otherClock.Sync(0);
    CGameTimer* const foreign = otherClock.CreateTimer();
    foreign->SetDuration(1.0);
    RecordEventsOf(foreign, events);
    foreign->Start();

    clock.DestroyTimer(nullptr);
    clock.DestroyTimer(foreign);
    PassRealTime(2.0);
    // Only the other clock is updated, so an expiry shows that the foreign timer is still alive
    // and scheduled there.
    otherClock.Update();

    EXPECT_EQ(events, (TimerEventLog{{foreign, TIMER_EVENT_EXPIRED}}));
}
