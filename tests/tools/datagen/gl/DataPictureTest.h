#pragma once

#include "DataSet.h"
#include "OneModeGraphics.h"

#include "platform/gpu/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

// A test that draws the built data set on OpenGL: a hidden window of the size it opens, a graphics object
// whose one mode is that size, and the data pack the build made mounted at "Data". The display stays open
// until the process ends (see support/lsan.supp).
class DataPictureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    // A failure fails the test; the caller checks HasFatalFailure() when it goes on.
    void OpenWindow(const char* title, const int32_t width, const int32_t height)
    {
        m_Window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        m_Graphics = MakeWindowGraphics(m_Window, width, height);
        ASSERT_NE(m_Graphics, nullptr);
        DataSet::MountBuiltPack();
    }

    // One frame: render draws between the scene's begin and end; returns the back buffer as it was
    // presented. A step that fails fails the test.
    platform::gpu::Image CaptureFrame(const std::function<void()>& render)
    {
        EXPECT_TRUE(m_Graphics->BeginScene());
        render();
        EXPECT_TRUE(m_Graphics->EndScene());
        platform::gpu::Image image;
        EXPECT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(m_Graphics->Present());
        return image;
    }

    // What the interface draws goes over what is there by its alpha, as in the game's menus.
    void BlendByAlpha()
    {
        constexpr int32_t kBlendSourceAlpha = 5;
        constexpr int32_t kBlendInverseSourceAlpha = 6;
        m_Graphics->SetAlphaBlendEnable(true);
        m_Graphics->SetSrcBlend(kBlendSourceAlpha);
        m_Graphics->SetDestBlend(kBlendInverseSourceAlpha);
    }

    void TearDown() override
    {
        m_Graphics.reset();
        if (m_Window != nullptr)
        {
            SDL_DestroyWindow(m_Window);
        }
    }

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
};
