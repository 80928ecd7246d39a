/*
 * Draws the same scenes once in a hidden window and once in a shown one, and requires identical
 * pixels from both, in the back buffer before presenting and in the front buffer afterwards. A
 * scene is a name with a callable, so one routine can open the device, run the scene and collect
 * both images. The scenes concentrate on state that depends on the direction of the rows:
 * viewport, scissor, winding, screen positions, shared depth and gl_FragCoord. A separate test
 * fixes the absolute orientation, which comparing two equally flipped images could not.
 */
#include "GlDeviceFixture.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace platform::gpu;

// The colour depends on the row alone: pixel centres 0.5 to 15.5 come out yellow and the rest
// cyan. If gl_FragCoord.y ran the other way in one path, the yellow band would land at the
// opposite end.
constexpr const char* kRowShader = R"(#version 450
layout(location = 0) out vec4 color;
void main()
{
    color = gl_FragCoord.y < 16.0 ? vec4(1.0, 1.0, 0.0, 1.0) : vec4(0.0, 1.0, 1.0, 1.0);
}
)";

// What a frame left: the back buffer before Present, and the front buffer while the next frame is drawn.
struct ShownFrame
{
    bool drawnIntoWindow = false;
    Image back;
    Image front;
};

// A frame drawn into a shown window goes straight into the window's framebuffer, whose rows run the other
// way; drawn into a hidden one it goes through the device's own buffers. Both must give the same pixels.
class GlWindowFrameTest : public GlDeviceFixture
{
protected:
    struct Scene
    {
        const char* name;
        // Returns void because gtest's ASSERT macros leave the enclosing function with a plain
        // return. That ends the scene only; DrawFrame still goes on to read the buffers.
        std::function<void()> draw;
    };

    // The order of steps matters. The back buffer is read before Present, and the front buffer
    // only after a blue Clear has touched the next frame, so a path that handed back the frame
    // under way would return blue instead of the scene.
    ShownFrame DrawFrame(uint32_t windowFlags, const Scene& scene)
    {
        Open(windowFlags);
        ShownFrame frame;
        // Zero is OpenGL's name for the default framebuffer, so -1 keeps a query that wrote
        // nothing from passing for it. The query comes before the scene runs, because a scene may
        // switch render targets.
        GLint framebuffer = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        frame.drawnIntoWindow = framebuffer == 0;
        scene.draw();
        frame.back = BackBuffer();
        EXPECT_EQ(Device().EndScene(), Result::Ok);
        EXPECT_EQ(Device().Present(), Result::Ok);
        EXPECT_EQ(Device().Clear(ClearTarget, kBlue, 1.0f, 0), Result::Ok);
        EXPECT_EQ(Device().GetFrontBufferData(frame.front), Result::Ok);
        return frame;
    }

    void SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
    {
        ASSERT_EQ(Device().SetViewport({x, y, width, height, 0.0f, 1.0f}), Result::Ok);
    }

    void SetScissor(const Rect& rect)
    {
        ASSERT_EQ(Device().SetRenderState(RenderState::ScissorTestEnable, 1), Result::Ok);
        ASSERT_EQ(Device().SetScissorRect(rect), Result::Ok);
    }

    void DepthTest(uint32_t on)
    {
        ASSERT_EQ(Device().SetRenderState(RenderState::ZEnable, on), Result::Ok);
        ASSERT_EQ(Device().SetRenderState(RenderState::ZWriteEnable, on), Result::Ok);
    }
};

TEST_F(GlWindowFrameTest, AFrameInTheWindowHasThePixelsOfOneThroughTheOwnBuffers)
{
    const std::vector<Scene> scenes = {
        {"ViewportAndScissor",
         [this]
         {
             // Rows 4 to 27 lie wholly in the upper half of the buffer, so a viewport offset
             // counted from the wrong edge moves the square visibly.
             SetViewport(8, 4, 40, 24);
             DrawSquare(-1.0f, 1.0f, 0.0f, 0.0f, kRed);
             SetScissor({20, 30, 60, 40});
             // The scissor test stays on for this Clear and for the white square after it, so the
             // rectangle has to land on the same rows for both kinds of drawing.
             ASSERT_EQ(Device().Clear(ClearTarget, kGreen, 1.0f, 0), Result::Ok);
             SetViewport(0, 0, kSize, kSize);
             DrawSquare(0.5f, 0.25f, 1.0f, -1.0f, kWhite);
         }},
        {"Culling",
         [this]
         {
             ASSERT_EQ(Device().SetRenderState(RenderState::CullMode, CullCounterClockwise), Result::Ok);
             // With y pointing up, the red triangle runs clockwise and the green one
             // counter-clockwise. Turning the rows over reverses the winding, so a path that did
             // so without adjusting the culling would keep the wrong triangle.
             const ColoredVertex triangles[] = {{-0.9f, -0.5f, 0.5f, kRed},  {-0.5f, 0.5f, 0.5f, kRed},
                                                {-0.1f, -0.5f, 0.5f, kRed},  {0.1f, -0.5f, 0.5f, kGreen},
                                                {0.9f, -0.5f, 0.5f, kGreen}, {0.5f, 0.5f, 0.5f, kGreen}};
             Draw(PrimitiveType::TriangleList, triangles);
         }},
        {"ScreenPositions",
         [this]
         {
             const ScreenVertex strip[] = {{3.0f, 5.0f, 0.5f, 1.0f, kRed},
                                           {30.0f, 5.0f, 0.5f, 1.0f, kRed},
                                           {3.0f, 20.0f, 0.5f, 1.0f, kGreen},
                                           {30.0f, 20.0f, 0.5f, 1.0f, kGreen}};
             Draw(PrimitiveType::TriangleStrip, strip);
         }},
        {"DepthSharedWithATarget",
         [this]
         {
             DepthTest(1);
             // This puts depth 0.2 in the left half. The target's full square at 0.5 then fails on
             // the left and passes on the right, and the last square at 0.1 is nearer than both.
             DrawSquare(-1.0f, 1.0f, 0.0f, -1.0f, kRed, 0.2f);
             const std::shared_ptr<Texture> target = MakeRenderTarget(kSize);
             ASSERT_EQ(Device().SetRenderTarget(0, target), Result::Ok);
             // Only the colour is cleared. Clearing depth too would wipe out the 0.2 and let green
             // cover the left half.
             ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
             DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen, 0.5f);
             ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
             const Image drawn = TargetPixels(*target);
             EXPECT_EQ(drawn.At(10, 10), kBlack) << "behind the back buffer's nearer square";
             EXPECT_EQ(drawn.At(50, 10), kGreen);
             DrawSquare(-0.5f, 0.5f, 0.5f, -0.5f, kWhite, 0.1f);
         }},
        {"PixelPositionsInAShader",
         [this]
         {
             std::shared_ptr<Shader> shader;
             ASSERT_EQ(Device().CreateShader(ShaderType::Pixel, kRowShader, shader, nullptr), Result::Ok);
             DrawSquare(-1.0f, 1.0f, 0.0f, 0.0f, kRed);
             ASSERT_EQ(Device().SetPixelShader(shader), Result::Ok);
             // Plain squares are drawn before and after this one, so orientation state left behind
             // by switching the shader in or out would show in the comparison.
             DrawSquare(0.0f, 1.0f, 1.0f, -1.0f, kWhite);
             ASSERT_EQ(Device().SetPixelShader(nullptr), Result::Ok);
             DrawSquare(-1.0f, 0.0f, 0.0f, -1.0f, kGreen);
         }},
    };
    for (const Scene& scene : scenes)
    {
        const ShownFrame own = DrawFrame(SDL_WINDOW_HIDDEN, scene);
        const ShownFrame window = DrawFrame(SDL_WINDOW_SHOWN, scene);
        // Without these two checks the comparison could pass with both frames having taken the
        // same path.
        EXPECT_FALSE(own.drawnIntoWindow) << scene.name;
        EXPECT_TRUE(window.drawnIntoWindow) << scene.name;
        EXPECT_EQ(window.back.pixels, own.back.pixels) << scene.name;
        EXPECT_EQ(window.front.pixels, own.front.pixels) << scene.name;
        // Two blank frames would compare equal as well, so at least one pixel must differ from
        // black.
        EXPECT_NE(std::count(own.back.pixels.begin(), own.back.pixels.end(), kBlack),
                  static_cast<ptrdiff_t>(own.back.pixels.size()))
            << scene.name << " draws something";
    }
}

// What is drawn where shows that the rows were not turned over, whichever buffers took the frame.
TEST_F(GlWindowFrameTest, TheTopOfClipSpaceIsTheFirstRowInTheWindow)
{
    Open(SDL_WINDOW_SHOWN);
    // Clip-space y from 1.0 down to 0.5 is the top quarter, which holds row 2 but not row 60.
    DrawSquare(-1.0f, 1.0f, 1.0f, 0.5f, kRed);
    const Image back = BackBuffer();
    EXPECT_EQ(back.At(5, 2), kRed);
    EXPECT_EQ(back.At(5, 60), kBlack);
}

} // namespace
