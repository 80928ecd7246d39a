// The message console on OpenGL, compared with its golden picture: three lines over the tray, once they
// have scrolled into view, on a 1280 x 720 screen whose centred square the console fills.

#include "MessageConsole/MessageConsole.h"

#include "DataPictureTest.h"
#include "GameClockFixture.h"
#include "GoldenImage.h"

#include "File/FsMountTable.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

// Opens a real window at the console's size and keeps a game clock that moves only when a test
// steps it, so the scrolling reaches the same picture in each run.
class MessageConsoleGlTest : public DataPictureTest
{
protected:
    void SetUp() override { OpenWindow("message console", kWidth, kHeight); }

    void TearDown() override
    {
        // The window and its graphics are taken down before the mount table.
        DataPictureTest::TearDown();
        Corvath::FsMountTable::Global().Destroy();
    }

    // Moves the clocks only. The console is local to the test, which has to update it after each
    // step with the game clock's delta.
    void Step(const float seconds)
    {
        m_Source.Advance(seconds);
        m_SystemClock.Update();
        m_Clock.UpdateFixedStep();
    }

    GameClockTesting::SteadyTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    Corvath::CGameClock m_Clock{m_SystemClock};
};

} // namespace

TEST_F(MessageConsoleGlTest, ThreeLinesLookAsBefore)
{
    m_Clock.Sync(0);
    CMessageConsole console(m_Clock, m_SystemClock, kWidth, kHeight);
    console.AddLine("Objective complete: reach the gate", 10.0f);
    console.AddLine("<0xFFFFC040>Warning:<0xFFFFFFFF> shields low", 10.0f);
    console.AddLine("Player 2 has joined", 10.0f);
    // The front line is the newest and the last to reach 0, so all three are in view when the loop
    // ends. The limit of 300 steps is ten seconds.
    for (int i = 0; i < 300 && console.GetLines().front().m_Y < 0.0f; ++i)
    {
        Step(1.0f / 30.0f);
        console.Update(static_cast<float>(m_Clock.GetFrameDelta()));
    }
    ASSERT_EQ(console.GetLines().front().m_Y, 0.0f);
    // The oldest line must still be opaque, or the picture would catch it fading.
    ASSERT_EQ(console.GetLines().back().m_Alpha, 1.0f);

    ASSERT_TRUE(m_Graphics->BeginScene());
    m_Graphics->Clear(0xFF203040u);
    console.Render(*m_Graphics);
    ASSERT_TRUE(m_Graphics->EndScene());
    platform::gpu::Image image;
    // The picture is read before Present, since a swap may leave the back buffer's content
    // undefined.
    ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
    EXPECT_TRUE(m_Graphics->Present());
    EXPECT_EQ(GoldenImage::Compare("message-console", image), "");
}
