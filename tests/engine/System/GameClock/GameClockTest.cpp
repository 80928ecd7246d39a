/*
 * Checks how the game clock turns the system clock's time into game time, by whole frames with
 * Update or in steps of at most a thirtieth of a second with UpdateFixedStep. The fixture's time
 * source moves only when a test advances it, so results can be compared exactly or within a tiny
 * tolerance. PassRealTime leaves time owed to the game clock, and RunFrame also consumes it. Sync
 * starts the clock, and its log lines are read back from standard error.
 */
#include "GameClockFixture.h"

#include "System/GameClock.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <string>

using namespace GameClockTesting;

namespace
{

// The longest advance that a single UpdateFixedStep makes.
constexpr double kFixedStep = 1.0 / 30.0;

// Echoes INFO records to standard error for the length of a test, so that log lines can be read back.
class EchoedInfoLog
{
public:
    // Must be alive while Sync runs, or the INFO lines would not reach the captured standard
    // error.
    EchoedInfoLog() { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_INFO); }
    ~EchoedInfoLog() { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL); }
};

} // namespace

using GameClockTest = GameClockFixture;

TEST_F(GameClockTest, GameTimeStandsStillUntilSync)
{
    Corvath::CGameTimer* const timer = clock.CreateTimer();
    timer->SetDuration(0.5);
    timer->Start();
    TimerEventLog events;
    RecordEventsOf(timer, events);

    RunFrame(1.0);
    PassRealTime(0.1);
    // Steps until no time is owed. The loop has to end even though the clock is not running.
    while (clock.UpdateFixedStep() > 0.0)
    {
    }
    EXPECT_EQ(clock.GetGameTime(), 0.0);
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_TRUE(events.empty());

    clock.Sync(0);
    RunFrame(1.0);
    EXPECT_EQ(clock.GetGameTime(), 1.0);
    // The timer was started before the sync at game time 0, so it is due at 0.5 and this
    // one-second frame passes it.
    EXPECT_EQ(events, (TimerEventLog{{timer, Corvath::TIMER_EVENT_EXPIRED}}));
}

TEST_F(GameClockTest, UpdateAdvancesByTheSystemFrameDeltaWhileRunning)
{
    clock.Sync(0);
    systemClock.m_TimeScale = 2.0;

    EXPECT_EQ(RunFrame(0.25), 0.5);
    EXPECT_EQ(clock.GetGameTime(), 0.5);

    clock.SetRunning(false);
    EXPECT_EQ(RunFrame(0.25), 0.5);
    EXPECT_EQ(clock.GetGameTime(), 0.5);
    // Time that passes while the clock is stopped is dropped, not saved up for when it runs again.
    EXPECT_EQ(clock.GetUnconsumedTime(), 0.0);
}

TEST_F(GameClockTest, FixedStepsCatchUpOwedTimeAThirtiethOfASecondAtATime)
{
    clock.Sync(0);
    RunFrame(1.0);
    const double start = clock.GetGameTime();
    PassRealTime(0.1);

    // The return value is the time still owed: 0.1 s is three steps, so two thirtieths remain
    // after the first, one after the second and none after the third.
    const double expectedLag[] = {2 * kFixedStep, kFixedStep, 0.0};
    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_NEAR(clock.UpdateFixedStep(), expectedLag[step], 1e-9);
        EXPECT_NEAR(clock.GetFrameDelta(), kFixedStep, 1e-9);
        EXPECT_NEAR(clock.GetGameTime(), start + (step + 1) * kFixedStep, 1e-9);
    }
    EXPECT_EQ(clock.GetUnconsumedTime(), 0.0);
}

TEST_F(GameClockTest, FixedStepsFollowRawTimeNotTheSystemClocksScale)
{
    clock.Sync(0);
    systemClock.m_TimeScale = 2.0;
    PassRealTime(0.02);

    // Less than a step is owed, so one call takes it all. Scaled by 2 it would be 0.04 s, more
    // than a step, and about 0.0067 s would remain.
    EXPECT_EQ(clock.UpdateFixedStep(), 0.0);

    EXPECT_NEAR(clock.GetFrameDelta(), 0.02, 1e-12);
    EXPECT_NEAR(clock.GetGameTime(), 0.02, 1e-12);
}

TEST_F(GameClockTest, FramesPerSecondCountsUpdatesAndOnlyTheCatchingUpFixedStep)
{
    for (int frame = 0; frame < 4; ++frame)
    {
        RunFrame(0.25);
    }
    EXPECT_EQ(clock.GetFramesPerSecond(), 4.0);

    // Two frames of 0.5 s, each caught up in fifteen steps: only the last step of each is a frame.
    for (int frame = 0; frame < 2; ++frame)
    {
        PassRealTime(0.5);
        while (clock.UpdateFixedStep() > 0.0)
        {
        }
    }
    // Counting all thirty steps of that second would give 30.
    EXPECT_EQ(clock.GetFramesPerSecond(), 2.0);
}

struct SyncCase
{
    double systemSeconds;
    uint64_t timestamp; // microseconds of system time at which the game time was 0
    // System time minus the timestamp, but not below 0: 10 s less 7.5 s gives 2.5. A timestamp of
    // 0 is a case of its own and starts at 0, not at 10.
    double gameTime;
    const char* syncedLine;
    // In the last case 5,000,000,000 microseconds less 2^32, which is 4,294,967,296, leaves the
    // 705,032,704 in the line.
    const char* initialLine;
};

class GameClockSyncTest : public GameClockFixture, public ::testing::WithParamInterface<SyncCase>
{
};

TEST_P(GameClockSyncTest, StartsFromTheTimestampAndLogsIt)
{
    const SyncCase& sync = GetParam();
    PassRealTime(sync.systemSeconds);
    const EchoedInfoLog echo;

    testing::internal::CaptureStderr();
    clock.Sync(sync.timestamp);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(clock.IsRunning());
    EXPECT_EQ(clock.GetGameTime(), sync.gameTime);
    EXPECT_NE(log.find(sync.syncedLine), std::string::npos) << log;
    EXPECT_NE(log.find(sync.initialLine), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Timestamps, GameClockSyncTest,
                         ::testing::Values(SyncCase{10.0, 0, 0.0, "Synced 10.000000", "Initial clock TS=0"},
                                           SyncCase{10.0, 7'500'000, 2.5, "Synced 10.000000",
                                                    "Initial clock: time=2.500000, timestamp=10000000"},
                                           // A host whose start lies ahead of the local clock gives game time
                                           // 0, not a negative one.
                                           SyncCase{10.0, 12'000'000, 0.0, "Synced 10.000000",
                                                    "Initial clock: time=0.000000, timestamp=10000000"},
                                           // The line shows the low 32 bits of the local microseconds.
                                           SyncCase{5000.0, 4'999'500'000, 0.5, "Synced 5000.000000",
                                                    "Initial clock: time=0.500000, timestamp=705032704"}));

TEST_F(GameClockTest, SyncReadsTheSystemClocksCorrectedTime)
{
    PassRealTime(10.0);
    systemClock.SetTime(100'000'000); // as the network clock does to follow a host

    clock.Sync(99'000'000);

    // 100 s less 99 s. The uncorrected 10 s would lie before the timestamp and give 0.
    EXPECT_EQ(clock.GetGameTime(), 1.0);
}

TEST_F(GameClockTest, SyncRestartsAGameTimeThatWasRunning)
{
    clock.Sync(0);
    RunFrame(3.0);

    // Three seconds of system time have passed, but a timestamp of 0 still means starting from 0.
    clock.Sync(0);

    EXPECT_EQ(clock.GetGameTime(), 0.0);
}
