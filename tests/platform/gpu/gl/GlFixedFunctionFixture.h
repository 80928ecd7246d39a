#pragma once

#include "GlDeviceFixture.h"

#include <cstdlib>
#include <cstring>

// A vertex with every part the fixed-function pipeline reads; a draw declares only the parts it names.
struct FullVertex
{
    float x = 0.0f, y = 0.0f, z = 0.5f;
    float nx = 0.0f, ny = 0.0f, nz = -1.0f; // facing the viewer
    platform::gpu::Color diffuse = kWhite;
    platform::gpu::Color specular = kBlack;
    float u = 0.0f, v = 0.0f;
};

enum VertexParts : uint32_t
{
    kPositionOnly = 0,
    kWithNormal = 1,
    kWithDiffuse = 2,
    kWithSpecular = 4,
    kWithTexCoord = 8,
};

// Red, green and blue each within `tolerance` of the expected colour; alpha is not compared, since
// the back buffer has none.
inline ::testing::AssertionResult RgbNear(platform::gpu::Color actual, platform::gpu::Color expected,
                                          int tolerance = 1)
{
    using namespace platform::gpu;
    const auto near = [tolerance](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) <= tolerance; };
    if (near(RedOf(actual), RedOf(expected)) && near(GreenOf(actual), GreenOf(expected)) &&
        near(BlueOf(actual), BlueOf(expected)))
    {
        return ::testing::AssertionSuccess();
    }
    char text[64];
    std::snprintf(text, sizeof text, "%06X is not within %d of %06X", actual & 0xFFFFFF, tolerance,
                  expected & 0xFFFFFF);
    return ::testing::AssertionFailure() << text;
}

// GlDeviceFixture with draws of a square over the whole screen from one vertex's parts, and textures of
// one texel.
class GlFixedFunctionFixture : public GlDeviceFixture
{
protected:
    void SetStage(uint32_t stage, platform::gpu::TextureStageState state, uint32_t value)
    {
        ASSERT_EQ(Device().SetTextureStageState(stage, state, value), platform::gpu::Result::Ok);
    }

    void SetState(platform::gpu::RenderState state, uint32_t value)
    {
        ASSERT_EQ(Device().SetRenderState(state, value), platform::gpu::Result::Ok);
    }

    void SetFloatState(platform::gpu::RenderState state, float value)
    {
        SetState(state, platform::gpu::FloatBits(value));
    }

    void BindTexel(uint32_t stage, platform::gpu::Color texel)
    {
        using namespace platform::gpu;
        std::shared_ptr<Texture> texture;
        ASSERT_EQ(Device().CreateTexture(1, 1, 1, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(0, locked), Result::Ok);
        std::memcpy(locked.bits, &texel, sizeof texel);
        ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
        ASSERT_EQ(Device().SetTexture(stage, texture), Result::Ok);
    }

    // A clockwise square from (-extent, extent) to (extent, -extent) at the vertex's z, so that the
    // default culling keeps it; every corner has the vertex's other parts.
    void DrawSquare(const FullVertex& look, uint32_t parts, float extent = 1.0f)
    {
        using namespace platform::gpu;
        std::vector<VertexElement> elements{{0, 0, DeclFloat3, VertexUsagePosition, 0}};
        if ((parts & kWithNormal) != 0)
        {
            elements.push_back({0, 12, DeclFloat3, VertexUsageNormal, 0});
        }
        if ((parts & kWithDiffuse) != 0)
        {
            elements.push_back({0, 24, DeclColor, VertexUsageColor, 0});
        }
        if ((parts & kWithSpecular) != 0)
        {
            elements.push_back({0, 28, DeclColor, VertexUsageColor, 1});
        }
        if ((parts & kWithTexCoord) != 0)
        {
            elements.push_back({0, 32, DeclFloat2, VertexUsageTexCoord, 0});
        }
        std::shared_ptr<VertexDeclaration> declaration;
        ASSERT_EQ(Device().CreateVertexDeclaration(elements, declaration), Result::Ok);
        ASSERT_EQ(Device().SetVertexDeclaration(declaration), Result::Ok);
        FullVertex strip[4] = {look, look, look, look};
        const float corners[4][2] = {
            {-extent, extent}, {extent, extent}, {-extent, -extent}, {extent, -extent}};
        for (int corner = 0; corner < 4; ++corner)
        {
            strip[corner].x = corners[corner][0];
            strip[corner].y = corners[corner][1];
        }
        ASSERT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip, sizeof(FullVertex)),
                  Result::Ok);
    }

    platform::gpu::Color Centre() { return BackBuffer().At(kSize / 2, kSize / 2); }
};
