#pragma once

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>

struct ColoredVertex
{
    float x, y, z;
    platform::gpu::Color color;
};

struct TexturedVertex
{
    float x, y, z;
    platform::gpu::Color color;
    float u, v;
};

// Already on screen: x and y in pixels, z, and 1/w.
struct ScreenVertex
{
    float x, y, z, rhw;
    platform::gpu::Color color;
};

inline constexpr platform::gpu::Color kBlack = 0xFF000000;
inline constexpr platform::gpu::Color kRed = 0xFFFF0000;
inline constexpr platform::gpu::Color kGreen = 0xFF00FF00;
inline constexpr platform::gpu::Color kBlue = 0xFF0000FF;
inline constexpr platform::gpu::Color kWhite = 0xFFFFFFFF;

// Names a test of a colour parameter by its hexadecimal value.
inline std::string ColorName(const ::testing::TestParamInfo<platform::gpu::Color>& info)
{
    char name[16];
    std::snprintf(name, sizeof name, "%08X", info.param);
    return name;
}

// An OpenGL device on a hidden 64×64 window, cleared to black, inside a scene, with lighting off so that
// vertex colours arrive as they are.
class GlDeviceFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t kSize = 64;

    static platform::gpu::PresentParameters Parameters(uint32_t size = kSize)
    {
        return {.backBufferWidth = size, .backBufferHeight = size};
    }

    // The display stays open until the process ends: closing it unloads the GL driver, whose
    // process-lifetime allocations the leak checker could then no longer attribute (lsan.supp).
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void SetUp() override { Open(SDL_WINDOW_HIDDEN); }

    // A new window of these SDL flags (beside SDL_WINDOW_OPENGL) with a new device; the window's depth and
    // stencil are those the device draws with, so that a shown window can take its frames.
    void Open(uint32_t windowFlags)
    {
        using platform::gpu::Result;
        TearDown();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        m_Window = SDL_CreateWindow("gpu test", 0, 0, kSize, kSize, windowFlags | SDL_WINDOW_OPENGL);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        ASSERT_EQ(platform::gpu::CreateOpenGlDevice(m_Window, Parameters(), m_Device), Result::Ok)
            << SDL_GetError();
        ASSERT_EQ(Device().SetRenderState(platform::gpu::RenderState::Lighting, 0), Result::Ok);
        ASSERT_EQ(Device().Clear(platform::gpu::ClearTarget | platform::gpu::ClearZBuffer |
                                     platform::gpu::ClearStencil,
                                 kBlack, 1.0f, 0),
                  Result::Ok);
        ASSERT_EQ(Device().BeginScene(), Result::Ok);
    }

    void TearDown() override
    {
        m_Device.reset();
        if (m_Window != nullptr)
        {
            SDL_DestroyWindow(m_Window);
            m_Window = nullptr;
        }
    }

    platform::gpu::Device& Device() { return *m_Device; }

    void UseDeclaration(std::initializer_list<platform::gpu::VertexElement> elements)
    {
        std::shared_ptr<platform::gpu::VertexDeclaration> declaration;
        ASSERT_EQ(Device().CreateVertexDeclaration({elements.begin(), elements.size()}, declaration),
                  platform::gpu::Result::Ok);
        ASSERT_EQ(Device().SetVertexDeclaration(declaration), platform::gpu::Result::Ok);
    }

    template <typename Vertex> void Draw(platform::gpu::PrimitiveType type, std::span<const Vertex> vertices)
    {
        using namespace platform::gpu;
        if constexpr (std::is_same_v<Vertex, ColoredVertex>)
        {
            UseDeclaration(
                {{0, 0, DeclFloat3, VertexUsagePosition, 0}, {0, 12, DeclColor, VertexUsageColor, 0}});
        }
        else if constexpr (std::is_same_v<Vertex, TexturedVertex>)
        {
            UseDeclaration({{0, 0, DeclFloat3, VertexUsagePosition, 0},
                            {0, 12, DeclColor, VertexUsageColor, 0},
                            {0, 16, DeclFloat2, VertexUsageTexCoord, 0}});
        }
        else
        {
            UseDeclaration(
                {{0, 0, DeclFloat4, VertexUsagePositionT, 0}, {0, 16, DeclColor, VertexUsageColor, 0}});
        }
        const uint32_t count = static_cast<uint32_t>(vertices.size());
        const uint32_t primitives = type == PrimitiveType::TriangleList ? count / 3 : count - 2;
        ASSERT_EQ(Device().DrawPrimitiveUP(type, primitives, vertices.data(), sizeof(Vertex)), Result::Ok);
    }

    template <typename Vertex, size_t count>
    void Draw(platform::gpu::PrimitiveType type, const Vertex (&vertices)[count])
    {
        Draw(type, std::span<const Vertex>(vertices, count));
    }

    // A square of the colour from (left, top) to (right, bottom) in clip space (y up), at depth z.
    void DrawSquare(float left, float top, float right, float bottom, platform::gpu::Color color,
                    float z = 0.5f)
    {
        const ColoredVertex strip[] = {{left, top, z, color},
                                       {right, top, z, color},
                                       {left, bottom, z, color},
                                       {right, bottom, z, color}};
        Draw(platform::gpu::PrimitiveType::TriangleStrip, strip);
    }

    platform::gpu::Image BackBuffer()
    {
        platform::gpu::Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        return image;
    }

    platform::gpu::Image TargetPixels(const platform::gpu::Texture& target)
    {
        platform::gpu::Image image;
        EXPECT_EQ(Device().GetRenderTargetData(target, image), platform::gpu::Result::Ok);
        return image;
    }

    std::shared_ptr<platform::gpu::Texture>
    MakeRenderTarget(uint32_t size, platform::gpu::Format format = platform::gpu::Format::A8R8G8B8)
    {
        std::shared_ptr<platform::gpu::Texture> target;
        EXPECT_EQ(Device().CreateTexture(size, size, 1, platform::gpu::UsageRenderTarget, format, target),
                  platform::gpu::Result::Ok);
        return target;
    }

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<platform::gpu::Device> m_Device;
};
