// The message console on OpenGL, compared with its golden picture: three lines over the tray, once they
// have scrolled into view, on a 1280 x 720 screen whose centred square the console fills.

#include "MessageConsole/MessageConsole.h"

#include "DataSet.h"
#include "GameClockFixture.h"
#include "GoldenImage.h"
#include "gl/GlGraphics.h"

#include "File/FsMountTable.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

class MessageConsoleGlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void SetUp() override
    {
        m_Window =
            SDL_CreateWindow("message console", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        m_Graphics = MakeWindowGraphics(m_Window, kWidth, kHeight);
        ASSERT_NE(m_Graphics, nullptr);
        DataSet::MountBuiltPack();
    }

    void TearDown() override
    {
        m_Graphics.reset();
        Corvath::FsMountTable::Global().Destroy();
        if (m_Window != nullptr)
        {
            SDL_DestroyWindow(m_Window);
        }
    }

    void Step(const float seconds)
    {
        m_Source.Advance(seconds);
        m_SystemClock.Update();
        m_Clock.UpdateFixedStep();
    }

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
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
    for (int i = 0; i < 300 && console.GetLines().front().m_Y < 0.0f; ++i)
    {
        Step(1.0f / 30.0f);
        console.Update(static_cast<float>(m_Clock.GetFrameDelta()));
    }
    ASSERT_EQ(console.GetLines().front().m_Y, 0.0f);
    ASSERT_EQ(console.GetLines().back().m_Alpha, 1.0f);

    ASSERT_TRUE(m_Graphics->BeginScene());
    m_Graphics->Clear(0xFF203040u);
    console.Render(*m_Graphics);
    ASSERT_TRUE(m_Graphics->EndScene());
    platform::gpu::Image image;
    ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
    EXPECT_TRUE(m_Graphics->Present());
    EXPECT_EQ(GoldenImage::Compare("message-console", image), "");
}
