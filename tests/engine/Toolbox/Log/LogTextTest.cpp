/*
 * Tests the plain text log: its prefix, thresholds, indentation, copy to a file and use from a
 * second thread, followed by the name tables and the name of a run's log file. The text log and
 * the system object are shared by the whole process, so the fixture sets them up before each test
 * and resets them afterwards.
 */
#include "Toolbox/LogText.h"

#include "System/System.h"
#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/RandGen.h"
#include "Toolbox/RunLogFileName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace
{

using Corvath::LOG_CHANNEL_NETWORK;
using Corvath::LOG_CHANNEL_SYSTEM;
using Corvath::LOG_DEBUG;
using Corvath::LOG_WARN;
using Corvath::LogText;
using Corvath::TextLog;

// The text log as the application sets it up, on a system clock that reads 2.5 s.
class LogTextTest : public testing::Test
{
protected:
    LogTextTest()
    {
        Corvath::CSystem::Instance()->m_Clock.SetTime(2'500'000);
        text.m_Enabled = true;
        // One threshold per named channel; at 0 the levels used in these tests pass.
        text.m_Thresholds.assign(Corvath::kLogChannelNames.size(), 0);
    }
    ~LogTextTest() override
    {
        text.m_Enabled = false;
        text.m_Thresholds.clear();
        text.m_IndentDepth = 0;
        // Only forgets the file; the test that opened it closes it.
        text.m_File = nullptr;
        Corvath::CSystem::DeleteInstance();
    }

    // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
    static std::string Printed(void (*write)())
    {
        testing::internal::CaptureStdout();
        write();
        return testing::internal::GetCapturedStdout();
    }

    TextLog& text = TextLog::Instance();
};

TEST_F(LogTextTest, PrefixesEachLineWithTheTimeTheLevelAndTheChannel)
{
    EXPECT_EQ(Printed([] { LogText(LOG_CHANNEL_SYSTEM, LOG_WARN, "disk %s", "full"); }),
              "[2500000] [WARN] [SYSTEM]: disk full\n");
}

TEST_F(LogTextTest, WritesOnlyWhenEnabledAndAtTheChannelsThreshold)
{
    // The threshold is inclusive: DEBUG is dropped, WARN itself is printed.
    text.m_Thresholds[LOG_CHANNEL_NETWORK] = LOG_WARN;
    EXPECT_EQ(Printed([] { LogText(LOG_CHANNEL_NETWORK, LOG_DEBUG, "quiet"); }), "");
    EXPECT_EQ(Printed([] { LogText(LOG_CHANNEL_NETWORK, LOG_WARN, "loud"); }),
              "[2500000] [WARN] [NETWORK]: loud\n");
    EXPECT_EQ(Printed([] { LogText(11, LOG_WARN, "a channel without a threshold"); }), "");
    text.m_Enabled = false;
    EXPECT_EQ(Printed([] { LogText(LOG_CHANNEL_SYSTEM, LOG_WARN, "off"); }), "");
}

TEST_F(LogTextTest, IndentsFromDepthTwoAndCopiesEveryLineToTheTextFile)
{
    FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    text.m_File = file;
    // Depth 3 yields two tabs, one fewer than the depth.
    text.m_IndentDepth = 3;
    const std::string printed = Printed([] { LogText(LOG_CHANNEL_SYSTEM, LOG_WARN, "nested"); });
    EXPECT_EQ(printed, "\t\t[2500000] [WARN] [SYSTEM]: nested\n");

    std::string copied;
    // Besides going back to the start, this is required between writing and reading on the same
    // stream.
    std::rewind(file);
    for (int c = 0; (c = std::fgetc(file)) != EOF;)
    {
        copied += static_cast<char>(c);
    }
    // m_File still points to the closed file until the fixture's destructor clears it, so nothing
    // may be logged in between.
    std::fclose(file);
    EXPECT_EQ(copied, printed);
}

TEST_F(LogTextTest, AWorkerThreadLogsWhileTheMainThreadRunsTheClock)
{
    constexpr int kLines = 200;
    testing::internal::CaptureStdout();
    std::thread worker(
        []
        {
            for (int i = 0; i < kLines; ++i)
            {
                LogText(LOG_CHANNEL_SYSTEM, LOG_WARN, "from the worker");
            }
        });
    for (int i = 0; i < kLines; ++i)
    {
        Corvath::CSystem::Instance()->m_Clock.Update();
    }
    // Joining first ensures that all lines are written before the capture ends. Only the line
    // count is checked, since the time stamps depend on how the threads interleave.
    worker.join();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), kLines);
}

// A worker thread may write the first line of the run, before the application has made the system object.
TEST_F(LogTextTest, ALineWrittenBeforeTheSystemObjectExistsStampsZeroAndMakesNone)
{
    // The fixture's constructor has already made the system object, so it has to be removed again.
    Corvath::CSystem::DeleteInstance();
    // A known seed serves as the marker: it survives only if logging creates no system object.
    GlobalRandGen().SetSeed(1234);
    EXPECT_EQ(Printed([] { LogText(LOG_CHANNEL_SYSTEM, LOG_WARN, "early"); }),
              "[0] [WARN] [SYSTEM]: early\n");
    EXPECT_EQ(GlobalRandGen().GetSeed(), 1234u) << "making the system object would have reseeded it";
}

TEST(LogNames, NameEveryLevelAndChannelAndNothingElse)
{
    EXPECT_STREQ(Corvath::LogLevelName(Corvath::LOG_ERR), "ERR");
    EXPECT_STREQ(Corvath::LogChannelName(Corvath::LOG_CHANNEL_SCRIPT), "SCRIPT");
    // Values outside the tables, above or below, give "?" instead of a name.
    EXPECT_STREQ(Corvath::LogLevelName(6), "?");
    EXPECT_STREQ(Corvath::LogChannelName(-1), "?");
}

TEST(RunLogFileName, HoldsTheDateTheTimeAndTheProcess)
{
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so month 2 is printed as 03.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 1;
    EXPECT_EQ(Corvath::RunLogFileName(time, 4242), "Logs/2024-03-07, 09h05m01s.4242.klog");
}

} // namespace
