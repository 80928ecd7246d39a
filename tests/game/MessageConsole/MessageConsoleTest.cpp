/*
 * Checks how the message console times, scrolls, fades and drops its lines, without looking at
 * pixels. A test advances a time source by hand; the step passes through the system clock and the
 * game clock to the console, whose lines and tray height are then read back. Lines sit in one list
 * with the newest at the front until they have faded, then in a second list of leaving lines until
 * the tray has shrunk below them. Scrolling and shrinking both run at 2 units a second.
 */
#include "FontTestFile.h"
#include "GameClockFixture.h"
#include "RecordingGraphics.h"
#include "TempFolder.h"

#include "MessageConsole/MessageConsole.h"

#include "File/FsMountTable.h"
#include "Interface/Control/StaticText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

// A console on the recording device with the test font as the console's font, on a game clock that runs
// from 0 and that the test steps.
class MessageConsoleTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        // The font file has to be in the temporary folder, which is the working directory, before
        // the console is built.
        m_Files.WriteFile("Data/Fonts/lithos.xfnt", FontFileBytes(TestGlyphs()));
        m_Clock.Sync(0);
        m_Console = std::make_unique<CMessageConsole>(m_Clock, m_SystemClock, 1280, 720);
    }
    void TearDown() override
    {
        m_Console.reset();
        Corvath::FsMountTable::Global().Destroy();
    }

    // One step of the game clock and of the console.
    void Step(const float seconds = kStep)
    {
        // The change runs from source to system clock to game clock, and any other order would
        // leave the console a step behind. The console gets the game clock's own delta, not the
        // seconds passed in.
        m_Source.Advance(seconds);
        m_SystemClock.Update();
        m_Clock.UpdateFixedStep();
        m_Console->Update(static_cast<float>(m_Clock.GetFrameDelta()));
    }
    void StepFor(const float seconds)
    {
        // Time is rounded up to whole steps: 0.25 seconds takes 8 steps of 1/30. The small slack
        // keeps a rounding error in the sum from adding a 31st step to a full second.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += kStep)
        {
            Step();
        }
    }
    // The tops come in the order of the list, newest line first.
    std::vector<float> LineTops() const
    {
        std::vector<float> ys;
        for (const CMessageConsole::SLine& line : m_Console->GetLines())
        {
            ys.push_back(line.m_Y);
        }
        return ys;
    }
    float LineHeight() const { return m_Console->GetLines().front().m_Text->GetHeight(); }

    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    GameClockTesting::SteadyTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    Corvath::CGameClock m_Clock{m_SystemClock};
    std::unique_ptr<CMessageConsole> m_Console;
};

} // namespace

// The square's side is the screen's height and the rest is split evenly: at 1280 x 720, (1280 -
// 720) / 2 = 280 is the left edge and 280 + 720 = 1000 the right. The interface stays 32 units
// wide at either size.
TEST_F(MessageConsoleTest, ItsInterfaceIsTheCentredSquareOfTheScreen)
{
    const struct
    {
        int32_t width;
        int32_t height;
        platform::gpu::Rect viewport;
    } cases[] = {
        {1280, 720, {280, 0, 1000, 720}},
        {800, 600, {100, 0, 700, 600}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        const CMessageConsole console(m_Clock, m_SystemClock, c.width, c.height);
        EXPECT_EQ(console.GetInterface().GetCamera().Viewport(), c.viewport);
        EXPECT_EQ(console.GetInterface().GetScale(), 16.0f);
        EXPECT_FLOAT_EQ(console.GetInterface().GetWidth(), 32.0f);
        EXPECT_EQ(console.GetTrayHeight(), 0.0f);
    }
}

TEST_F(MessageConsoleTest, ALineWithoutAPositiveDurationStaysFiveSecondsOfGameTime)
{
    const struct
    {
        const char* name;
        float given;
        float stays;
    } cases[] = {{"none", 0.0f, 5.0f}, {"negative", -3.0f, 5.0f}, {"two seconds", 2.0f, 2.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The clock runs on from case to case, so each one measures from its own start.
        const double start = m_Clock.GetGameTime();
        m_Console->AddLine(c.name, c.given);
        ASSERT_EQ(m_Console->GetLines().size(), 1u);
        EXPECT_EQ(m_Console->GetLines().back().m_Duration, c.stays);
        // The loop ends within a step of the expiry, with the line still fully opaque all the way;
        // the two further steps carry it past the expiry, where the fade must have begun.
        while (m_Clock.GetGameTime() < start + c.stays - kStep)
        {
            Step();
            ASSERT_EQ(m_Console->GetLines().back().m_Alpha, 1.0f) << m_Clock.GetGameTime() - start;
        }
        StepFor(2.0f * kStep);
        EXPECT_LT(m_Console->GetLines().back().m_Alpha, 1.0f);
        StepFor(2.0f);
        ASSERT_TRUE(m_Console->GetLines().empty());
        StepFor(1.0f);
    }
}

TEST_F(MessageConsoleTest, ThreeLinesAddedInOneStepScrollUpTogetherUntilTheNewestReachesTheBottom)
{
    for (const char* text : {"first", "second", "third"})
    {
        m_Console->AddLine(text, 10.0f);
    }
    const float h = LineHeight();
    ASSERT_GT(h, 0.0f);
    // New lines start above the bottom edge at 0, stacked by height h: the newest is highest at
    // -3h and the first one added lowest at -h.
    EXPECT_EQ(LineTops(), (std::vector<float>{-3.0f * h, -2.0f * h, -h}));
    Step();
    // The clock's steps are whole microseconds.
    constexpr float kNear = 1e-4f;
    // At 2 units a second one step of 1/30 moves everything by about 0.067, and the tray grows by
    // as much.
    const float moved = 2.0f * kStep;
    const std::vector<float> tops = LineTops();
    EXPECT_NEAR(tops[0], -3.0f * h + moved, kNear);
    EXPECT_NEAR(tops[1], -2.0f * h + moved, kNear);
    EXPECT_NEAR(tops[2], -h + moved, kNear);
    EXPECT_NEAR(m_Console->GetTrayHeight(), moved, kNear);

    // 2 units a second: the newest line is at the bottom after 1.5 h seconds, and stays there.
    StepFor(1.5f * h + 0.5f);
    const std::vector<float> settled = LineTops();
    // This one is compared exactly, because the newest line must stop on 0 and not drift past it
    // during the spare half second.
    EXPECT_EQ(settled[0], 0.0f);
    EXPECT_NEAR(settled[1], h, kNear);
    EXPECT_NEAR(settled[2], 2.0f * h, kNear);
    EXPECT_NEAR(m_Console->GetTrayHeight(), 3.0f * h, kNear);
}

TEST_F(MessageConsoleTest, TheOldestLineFadesInHalfASecondAndLeavesAsTheTrayShrinksBelowIt)
{
    m_Console->AddLine("older", 1.0f);
    m_Console->AddLine("newer", 10.0f);
    const float h = LineHeight();
    StepFor(1.0f + kStep);
    const CMessageConsole::SLine& oldest = m_Console->GetLines().back();
    EXPECT_EQ(std::string(oldest.m_Text->GetText()), "older");
    StepFor(0.25f);
    // Half way through the fade alpha is about 0.5. It falls by 2 * kStep, about 0.067, in a step,
    // so the tolerance allows for two steps.
    EXPECT_NEAR(m_Console->GetLines().back().m_Alpha, 0.5f, 2.0f * kStep * 2.0f);
    EXPECT_NEAR(m_Console->GetLines().back().m_Text->GetAlpha(), m_Console->GetLines().back().m_Alpha, 1e-6f);
    StepFor(0.25f + 2.0f * kStep);
    ASSERT_EQ(m_Console->GetLines().size(), 1u);
    ASSERT_EQ(m_Console->GetLeavingLines().size(), 1u);
    EXPECT_EQ(m_Console->GetLeavingLines().front().m_Alpha, 0.0f);

    // The tray shrinks to the line left, and the faded one goes once the tray is below it.
    StepFor(0.5f * h + 2.0f * kStep);
    EXPECT_NEAR(m_Console->GetTrayHeight(), h, 1e-4f);
    EXPECT_TRUE(m_Console->GetLeavingLines().empty());
}

TEST_F(MessageConsoleTest, AStoppedClockFreezesExpiryAndScrolling)
{
    m_Console->AddLine("held", 0.5f);
    Step();
    const std::vector<float> before = LineTops();
    const float tray = m_Console->GetTrayHeight();
    m_Clock.SetRunning(false);
    for (int i = 0; i < 60; ++i)
    {
        Step();
        // The console is also updated directly with a full step, so it must look at the stopped
        // clock itself and not merely rely on being given a delta of zero.
        m_Console->Update(kStep);
    }
    EXPECT_EQ(LineTops(), before);
    EXPECT_EQ(m_Console->GetTrayHeight(), tray);
    EXPECT_EQ(m_Console->GetLines().back().m_Alpha, 1.0f);

    m_Clock.SetRunning(true);
    StepFor(0.5f + 2.0f * kStep);
    EXPECT_LT(m_Console->GetLines().back().m_Alpha, 1.0f);
}

TEST_F(MessageConsoleTest, ALineAfterAllOthersLeftGrowsTheTrayAgainFromNothing)
{
    m_Console->AddLine("gone", 0.2f);
    StepFor(3.0f);
    ASSERT_TRUE(m_Console->GetLines().empty());
    ASSERT_TRUE(m_Console->GetLeavingLines().empty());
    ASSERT_EQ(m_Console->GetTrayHeight(), 0.0f);
    // The tray has shrunk to 0, so the new line starts at -h again and both it and the tray move
    // one step's 0.067 units.
    m_Console->AddLine("back", 5.0f);
    Step();
    EXPECT_NEAR(m_Console->GetTrayHeight(), 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(m_Console->GetLines().front().m_Y, -LineHeight() + 2.0f * kStep, 1e-4f);
}

TEST_F(MessageConsoleTest, AtMostOneLineStartsLeavingPerStep)
{
    for (const char* text : {"a", "b", "c"})
    {
        m_Console->AddLine(text, 0.1f);
    }
    // After 0.2 seconds all three lines are past their 0.1, yet none has finished its half-second
    // fade, so all are still in the list.
    StepFor(0.2f);
    ASSERT_EQ(m_Console->GetLines().size(), 3u);
    // A long step would fade every expired line at once; only the oldest is looked at.
    for (size_t left = 1; left <= 3; ++left)
    {
        // A whole second is passed without stepping the clock, twice what a fade needs. The list
        // goes from 3 lines to 2, 1 and 0, one for each call.
        m_Console->Update(1.0f);
        EXPECT_EQ(m_Console->GetLines().size(), 3 - left);
        EXPECT_FALSE(m_Console->GetLeavingLines().empty());
    }
}

TEST_F(MessageConsoleTest, ALineOverTheLimitDeletesTheOldestAtOnceLeavingOnesFirst)
{
    m_Console->AddLine("leaving", 0.1f);
    StepFor(0.2f);
    m_Console->Update(1.0f);
    ASSERT_EQ(m_Console->GetLeavingLines().size(), 1u);
    // Counting from 1 adds one line fewer than kMaxLines, so together with the leaving line the
    // console is exactly full: the limit covers both lists.
    for (size_t i = 1; i < CMessageConsole::kMaxLines; ++i)
    {
        m_Console->AddLine("line " + std::to_string(i), 60.0f);
    }
    ASSERT_EQ(m_Console->GetLines().size() + m_Console->GetLeavingLines().size(), CMessageConsole::kMaxLines);

    // The line over the limit costs the leaving line its place, and the lines still shown all
    // stay.
    m_Console->AddLine("one more", 60.0f);
    EXPECT_TRUE(m_Console->GetLeavingLines().empty());
    EXPECT_EQ(m_Console->GetLines().size(), CMessageConsole::kMaxLines);
    for (int i = 0; i < 100; ++i)
    {
        m_Console->Show("flood", 60.0f);
        Step();
    }
    EXPECT_EQ(m_Console->GetLines().size(), CMessageConsole::kMaxLines);
    // The oldest line being a "flood" one proves that every earlier line has been pushed out.
    EXPECT_EQ(std::string(m_Console->GetLines().back().m_Text->GetText()), "flood");
}

TEST_F(MessageConsoleTest, TheMissionsShowIsAddLine)
{
    // The call goes through the interface, as a mission would make it; a duration of 0 becomes the
    // default there too.
    IMessageConsole& console = *m_Console;
    console.Show("shown", 0.0f);
    ASSERT_EQ(m_Console->GetLines().size(), 1u);
    EXPECT_EQ(std::string(m_Console->GetLines().front().m_Text->GetText()), "shown");
    EXPECT_EQ(m_Console->GetLines().front().m_Duration, CMessageConsole::kDefaultDuration);
}
