#pragma once

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

// A graphics object on an OpenGL device in the given window, whose one adapter has the one mode of the
// given size; null when it cannot be made.
inline std::unique_ptr<Corvath::CDXGraphics> MakeWindowGraphics(SDL_Window* const window,
                                                                const uint32_t width, const uint32_t height)
{
    Corvath::SGraphicsPlatform platform;
    platform.makeDevice = [window](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                                   std::unique_ptr<platform::gpu::Device>& device)
    { return platform::gpu::CreateOpenGlDevice(window, parameters, device); };
    platform.listAdapters = [width, height](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& adapters)
    {
        auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
        adapter->Initialize(0, "test window",
                            [width, height](const platform::gpu::Format format) {
                                return std::vector<platform::gpu::DisplayMode>{{width, height, 60, format}};
                            });
        adapters.push_back(std::move(adapter));
        return true;
    };
    auto graphics = std::make_unique<Corvath::CDXGraphics>(std::move(platform));
    if (!graphics->Initialize() || !graphics->CreateDevice(nullptr, 0, width, height, 1000, 60, false))
    {
        return nullptr;
    }
    return graphics;
}

// A graphics object on an OpenGL device in a hidden 64x64 window, the only mode of its one adapter.
class GlGraphics : public ::testing::Test
{
protected:
    static constexpr int32_t kSize = 64;

    // The display stays open until the process ends (see tests/support/lsan.supp).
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
