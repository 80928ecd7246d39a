/*
 * Drives SystemClock with a hand-moved time source and checks the frame delta, the two running
 * times and the queue of timed events. A test advances the fake counter and tick count, calls
 * Update() and reads the clock's fields. Advancing both by the same amount is plain passing time;
 * different amounts create the disagreement that the clock logs and works off in small steps. The
 * queue holds references to its events, so tests leave an event unreferenced before it goes out of
 * scope.
 */
#include "System/SystemClock.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A counter in microseconds and a tick count in milliseconds that the test moves by hand.
class FakeTimeSource final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return m_Counter; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return m_Ticks; }

    void Advance(double counterMs, double tickMs)
    {
        // Both casts cut off fractions: Advance(300.0, 200.0) adds 300,000 to the counter and 200
        // to the ticks. tickMs must not be negative, because the tick count is unsigned.
        m_Counter += static_cast<int64_t>(counterMs * 1000.0);
        m_Ticks += static_cast<uint32_t>(tickMs);
    }
    void AdvanceBoth(double ms) { Advance(ms, ms); }
    void SetCounter(int64_t microseconds) { m_Counter = microseconds; }

private:
    // The two begin at unrelated values, 5 s and 70 s, so the clock has to compare how far they
    // have moved, not their readings.
    int64_t m_Counter = 5'000'000;
    uint32_t m_Ticks = 70'000;
};

class RecordingEvent final : public Corvath::CoreTimeEvent
{
public:
    int32_t Fire(uint32_t reserved, int32_t argument) override
    {
        EXPECT_EQ(reserved, 0u);
        // Recorded before onFire runs, so size() already counts this call when it is compared with
        // stopAfter. With stopAfter at 3 the third call returns 1, which ends a repeating event;
        // the default -1 matches no count.
        arguments.push_back(argument);
        if (onFire)
        {
            onFire();
        }
        return static_cast<int32_t>(arguments.size()) == stopAfter ? 1 : 0;
    }

    std::vector<int32_t> arguments;
    int stopAfter = -1;
    std::function<void()> onFire;
};

int CountWarnings(const std::string& log)
{
    int count = 0;
    // Searching again from at + 1 steps past the match just counted, and npos ends the loop.
    for (size_t at = log.find("Elapsed time does not match!"); at != std::string::npos;
         at = log.find("Elapsed time does not match!", at + 1))
    {
        ++count;
    }
    return count;
}

double AppliedCorrection(const Corvath::SystemClock& clock)
{
    // Corrections go into m_Time but not into m_Elapsed, so the difference is their sum so far. It
    // loses that meaning after SetTime(), which moves m_Time alone.
    return clock.m_Time - clock.m_Elapsed;
}

class SystemClockTest : public ::testing::Test
{
protected:
    // The clock's warnings are read back from standard error, where the log also prints them as text.
    SystemClockTest() { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_WARN); }
    // The log is one shared instance, so the level is set back for the tests that follow.
    ~SystemClockTest() override { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL); }

    // Declared before clock, because clock is constructed from it.
    FakeTimeSource source;
    Corvath::SystemClock clock{source};
};

} // namespace

struct DisagreementCase
{
    // Positive when the counter has moved further than the tick count.
    double counterAheadMs;
    const char* warning; // null: no warning expected
    // Corrections in seconds expected from the first and the second Update().
    double firstStep;
    double secondStep;
};

TEST_F(SystemClockTest, CorrectsADisagreementOutsideTheWindowInSmallSteps)
{
    // In the first row the counter moves 300 ms and the ticks 200 ms. The first frame is 0.3 -
    // 0.01 = 0.29 s, the second 0.016 - 0.01 = 0.006 s, and the correction ends at -0.02 s. The
    // last two rows lie inside the tolerated window and bring neither a warning nor a step.
    const DisagreementCase cases[] = {
        {100.0, "Elapsed time does not match! (delta is 100.0 ms)", -0.01, -0.01},
        {-100.0, "Elapsed time does not match! (delta is -100.0 ms)", 0.01, 0.01},
        {60.0, nullptr, 0.0, 0.0},
        {-50.0, nullptr, 0.0, 0.0},
    };
    for (const DisagreementCase& c : cases)
    {
        SCOPED_TRACE(c.counterAheadMs);
        // Each row gets a clock of its own, since corrections and the wait for the next check
        // would carry over.
        FakeTimeSource fake;
        Corvath::SystemClock subject(fake);

        fake.Advance(200.0 + c.counterAheadMs, 200.0);
        testing::internal::CaptureStderr();
        subject.Update();
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.warning)
        {
            EXPECT_EQ(CountWarnings(log), 1);
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        }
        else
        {
            EXPECT_EQ(CountWarnings(log), 0) << log;
        }
        EXPECT_NEAR(AppliedCorrection(subject), c.firstStep, 1e-9);
        EXPECT_NEAR(subject.m_FrameDelta, (200.0 + c.counterAheadMs) / 1000.0 + c.firstStep, 1e-9);

        fake.AdvanceBoth(16.0);
        subject.Update();
        EXPECT_NEAR(AppliedCorrection(subject), c.firstStep + c.secondStep, 1e-9);
        EXPECT_NEAR(subject.m_FrameDelta, 0.016 + c.secondStep, 1e-9);

        fake.AdvanceBoth(16.0);
        subject.Update();
        EXPECT_NEAR(AppliedCorrection(subject), c.firstStep + c.secondStep, 1e-9)
            << "nothing more is pending";
    }
}

TEST_F(SystemClockTest, ALastingDisagreementIsCheckedAgainOnlyEverySixthUpdate)
{
    // The counter is 100 ms ahead. Update 1 warns, updates 2 to 6 stay silent although a gap
    // remains, and update 7 checks again.
    source.Advance(200.0, 100.0);
    testing::internal::CaptureStderr();
    clock.Update();
    for (int update = 2; update <= 6; ++update)
    {
        source.AdvanceBoth(16.0);
        clock.Update();
    }
    EXPECT_EQ(CountWarnings(testing::internal::GetCapturedStderr()), 1);

    // The tick offset has moved 20 ms toward the counter, so 80 ms are left.
    source.AdvanceBoth(16.0);
    testing::internal::CaptureStderr();
    clock.Update();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("(delta is 80.0 ms)"), std::string::npos) << log;
}

TEST_F(SystemClockTest, ABackwardStepIsNeverLongerThanTheFrame)
{
    source.Advance(104.0, 4.0); // the counter is 100 ms ahead of the tick count
    testing::internal::CaptureStderr();
    clock.Update();
    const double firstFrame = clock.m_FrameDelta;

    // Within the five updates before the next check, 4 ms frames take 4 ms steps.
    for (int update = 0; update < 5; ++update)
    {
        source.AdvanceBoth(4.0);
        clock.Update();
        EXPECT_GE(clock.m_FrameDelta, 0.0);
    }
    EXPECT_EQ(CountWarnings(testing::internal::GetCapturedStderr()), 1);
    // 104 ms less a 10 ms step. The other 10 ms follow as 4, 4 and 2 ms, giving frames of 0, 0 and
    // 2 ms, and then two full frames of 4 ms.
    EXPECT_NEAR(firstFrame, 0.104 - 0.01, 1e-9);
    EXPECT_NEAR(AppliedCorrection(clock), -0.02, 1e-9) << "the whole correction is applied in the end";
}

TEST_F(SystemClockTest, ACounterThatRunsBackwardsChangesAndFiresNothing)
{
    RecordingEvent event;
    // A negative time is a delay, so this is due at 0.5 s elapsed. The tick jump of 1000 ms below
    // would reach it if the ticks were used in place of the counter.
    clock.AddTimeEvent(&event, false, 1, -0.5);
    source.AdvanceBoth(100.0);
    clock.Update();
    const double frameDelta = clock.m_FrameDelta, time = clock.m_Time, elapsed = clock.m_Elapsed;

    source.SetCounter(source.Counter() - 1); // the tick count moves on, the counter goes back
    source.Advance(0.0, 1000.0);
    clock.Update();

    EXPECT_EQ(clock.m_FrameDelta, frameDelta);
    EXPECT_EQ(clock.m_Time, time);
    EXPECT_EQ(clock.m_Elapsed, elapsed);
    EXPECT_TRUE(event.arguments.empty());
    // The event is a local that dies before the clock, so the queue's reference has to go first.
    clock.RemoveTimeEvent(&event, 1);
}

TEST_F(SystemClockTest, FixedFrameDeltaAndTimeScaleShapeOnlyTheFrameDelta)
{
    clock.m_FixedFrameDelta = 0.05;
    source.AdvanceBoth(200.0);
    clock.Update();
    // The fixed delta replaces the measured 0.2 s in the frame delta; the two running times still
    // take the measured value.
    EXPECT_DOUBLE_EQ(clock.m_FrameDelta, 0.05);
    EXPECT_NEAR(clock.m_Elapsed, 0.2, 1e-9);
    EXPECT_NEAR(clock.m_Time, 0.2, 1e-9);

    // Zero turns the fixed delta off, which lets the scale show: 0.03 s times 2 is 0.06 s, while
    // elapsed grows by just 0.03 s.
    clock.m_FixedFrameDelta = 0.0;
    clock.m_TimeScale = 2.0;
    source.AdvanceBoth(30.0);
    clock.Update();
    EXPECT_NEAR(clock.m_FrameDelta, 0.06, 1e-9);
    EXPECT_NEAR(clock.m_Elapsed, 0.23, 1e-9);
}

TEST_F(SystemClockTest, SetTimeMovesTheTimeButNotElapsedOrDueTimes)
{
    RecordingEvent event;
    // A positive time is a point on the elapsed scale, here 5 s, and not a delay.
    clock.AddTimeEvent(&event, false, 3, 5.0);
    source.AdvanceBoth(3000.0);
    clock.Update();

    clock.SetTime(0);
    EXPECT_NEAR(clock.m_Time, 0.0, 1e-9);
    EXPECT_NEAR(clock.m_Elapsed, 3.0, 1e-9);

    source.AdvanceBoth(1000.0);
    clock.Update();
    EXPECT_NEAR(clock.m_Time, 1.0, 1e-9);
    EXPECT_TRUE(event.arguments.empty()) << "due times stay on the elapsed scale";

    // Elapsed reaches 5 s with this step, while m_Time stands at 2 s.
    source.AdvanceBoth(1000.0);
    clock.Update();
    EXPECT_EQ(event.arguments, std::vector<int32_t>{3});
    EXPECT_EQ(event.GetRefCount(), 0);
}

TEST_F(SystemClockTest, ARepeatingDelayFiresEveryPeriodUntilItReturnsOne)
{
    RecordingEvent event;
    event.stopAfter = 3;
    clock.AddTimeEvent(&event, true, 7, -2.0);
    EXPECT_EQ(event.GetRefCount(), 1);

    // Elapsed runs 1.9, 2.0, 3.9, 4.0, 6.0, 8.0 and 13.0 s. The event fires at 2, 4 and 6 s; the
    // third call returns 1, so 8 and 13 s add nothing.
    const struct
    {
        double advanceMs;
        size_t firedSoFar;
    } steps[] = {{1900, 0}, {100, 1}, {1900, 1}, {100, 2}, {2000, 3}, {2000, 3}, {5000, 3}};
    for (const auto& step : steps)
    {
        source.AdvanceBoth(step.advanceMs);
        clock.Update();
        EXPECT_EQ(event.arguments.size(), step.firedSoFar) << "at elapsed " << clock.m_Elapsed;
    }
    EXPECT_EQ(event.arguments, (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(event.GetRefCount(), 0) << "returning 1 drops the queue's reference";
}

TEST_F(SystemClockTest, AnAbsoluteTimeRepeatsWithTheDistanceFromNow)
{
    source.AdvanceBoth(1000.0);
    clock.Update();
    RecordingEvent event;
    clock.AddTimeEvent(&event, true, 0, 3.0); // due at 3 s, then every 2 s

    // Elapsed runs 2.999, 3.0, 4.999 and 5.0 s, so each 1 ms step is the one that makes the event
    // due.
    for (const double advanceMs : {1999.0, 1.0, 1999.0, 1.0})
    {
        source.AdvanceBoth(advanceMs);
        clock.Update();
    }
    EXPECT_EQ(event.arguments.size(), 2u);
    clock.RemoveTimeEvent(&event, 0);
    EXPECT_EQ(event.GetRefCount(), 0);
}

TEST_F(SystemClockTest, RemoveDropsOneReferencePerMatchingEntry)
{
    RecordingEvent event;
    clock.AddTimeEvent(&event, false, 1, -1.0);
    clock.AddTimeEvent(&event, true, 1, -1.0);
    clock.AddTimeEvent(&event, false, 2, -1.0);
    EXPECT_EQ(event.GetRefCount(), 3);

    // Entries match by event and argument, so both with argument 1 go, repeating or not, and the
    // one with argument 2 stays.
    clock.RemoveTimeEvent(&event, 1);
    EXPECT_EQ(event.GetRefCount(), 1);

    source.AdvanceBoth(1000.0);
    clock.Update();
    EXPECT_EQ(event.arguments, std::vector<int32_t>{2});
    EXPECT_EQ(event.GetRefCount(), 0);
}

TEST_F(SystemClockTest, ARepeatingEventWithoutAPeriodFiresOnceAndCannotSpin)
{
    RecordingEvent zeroPeriod;
    // Its distance from now is 0, which leaves no period to repeat by, so the queue drops it after
    // one firing.
    clock.AddTimeEvent(&zeroPeriod, true, 0, 0.0);

    // Re-adding itself with no delay from inside Fire waits for the next update.
    RecordingEvent selfAdding;
    selfAdding.onFire = [&] { clock.AddTimeEvent(&selfAdding, false, 9, 0.0); };
    clock.AddTimeEvent(&selfAdding, false, 9, 0.0);

    source.AdvanceBoth(16.0);
    clock.Update();
    EXPECT_EQ(zeroPeriod.arguments.size(), 1u);
    EXPECT_EQ(zeroPeriod.GetRefCount(), 0);
    EXPECT_EQ(selfAdding.arguments.size(), 1u);

    source.AdvanceBoth(16.0);
    clock.Update();
    EXPECT_EQ(zeroPeriod.arguments.size(), 1u);
    EXPECT_EQ(selfAdding.arguments.size(), 2u);

    // The second firing queued the event once more, and that entry has to go before selfAdding is
    // destroyed.
    selfAdding.onFire = nullptr;
    clock.RemoveTimeEvent(&selfAdding, 9);
    EXPECT_EQ(selfAdding.GetRefCount(), 0);
}

TEST(CoreTimeEventDeathTest, DestroyingAnEventThatIsStillReferencedPanics)
{
    // The block runs in a child process, so the panic ends that process and not the test program.
    // AddRef() leaves the count at 1 when the event goes out of scope.
    EXPECT_DEATH(
        {
            RecordingEvent event;
            event.AddRef();
        },
        "Panic occurred at Include/System/SystemClock:174");
}
