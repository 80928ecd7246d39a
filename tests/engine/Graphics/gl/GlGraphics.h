#pragma once

#include "OneModeGraphics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

// A graphics object on an OpenGL device in a hidden 64x64 window, the only mode of its one adapter.
class GlGraphics : public ::testing::Test
{
protected:
    static constexpr int32_t kSize = 64;

    // The display stays open until the process ends (see support/lsan.supp).
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void SetUp() override
    {
        m_Window =
            SDL_CreateWindow("graphics test", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        m_Graphics = MakeGraphics();
        ASSERT_NE(m_Graphics, nullptr);
    }

    // Another graphics object on the fixture's window; null when it cannot be made. The fixture's own must
    // be gone first, as one window has one device at a time.
    std::unique_ptr<Corvath::CDXGraphics> MakeGraphics()
    {
        return MakeWindowGraphics(m_Window, kSize, kSize);
    }

    void TearDown() override
    {
        m_Graphics.reset();
        if (m_Window != nullptr)
        {
            SDL_DestroyWindow(m_Window);
        }
    }

    Corvath::CDXGraphics& Graphics() { return *m_Graphics; }
    platform::gpu::Device& Device() { return *m_Graphics->GetDevice(); }

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
};
