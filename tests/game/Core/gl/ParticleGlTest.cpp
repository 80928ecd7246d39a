/*
 * Runs one particle explosion with a fixed random seed, draws it once into a small back buffer and
 * checks the pixels. The fixture mounts the data pack before the test body asks the texture
 * manager for the particle atlas. The test then builds the particle set on that atlas, sets up a
 * burst emitter, steps the system by hand and passes it to the fixture's drawing helper. The
 * returned image is compared with a golden picture and then measured by colour.
 */
#include "DataSet.h"
#include "GoldenImage.h"
#include "gl/GlGraphics.h"

#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"

#include "Graphics/Camera.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

using platform::gpu::Image;
using platform::gpu::Matrix;

// The play plane seen from above: 20 units across the 64-pixel back buffer, depth flattened to the middle
// of the depth range.
class ParticleGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        DataSet::MountBuiltPack();
    }

    // Reads the back buffer after the scene has ended but before Present, while the finished frame
    // is still there to copy.
    Image DrawFrame(CParticleSystem& system)
    {
        EXPECT_TRUE(Graphics().BeginScene());
        Corvath::CCamera clipSpace;
        clipSpace.SetViewport(platform::gpu::Rect{0, 0, kSize, kSize});
        Graphics().SetCamera(clipSpace, false);
        Matrix plane = Matrix::Identity();
        // A scale of 0.1 takes x and y from -10..10 to clip space's -1..1; a spark at x = 5 lands
        // at 0.5, three quarters of the way across.
        plane.At(0, 0) = 0.1f;
        plane.At(1, 1) = 0.1f;
        plane.At(2, 2) = 0.0f;
        plane.At(3, 2) = 0.5f;
        Graphics().SetWorldMatrix(plane);
        system.Draw(Graphics());
        EXPECT_TRUE(Graphics().EndScene());
        Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        return image;
    }
};

TEST_F(ParticleGlTest, AnExplosionDrawsAPurpleBurstOfSparks)
{
    Corvath::ITexture* const atlas =
        Corvath::CTextureManager::Instance()->GetTexture(CGameParticleSet::kTextureName, false);
    ASSERT_NE(atlas, nullptr);
    CGameParticleSet set(atlas);
    atlas->Release();
    // The seed is set before the first update, so the random draws repeat from run to run and the
    // golden picture can match.
    set.m_System.GetRandom().SetSeed(1234);
    set.m_RandomGeometry.m_Geometries = {0, 3, 4, 11};

    CParticleEmitterCommand_Explosion blast;
    blast.m_SpeedMinimum = 4.0f;
    blast.m_SpeedMaximum = 12.0f;
    SParticleEmitter& emitter = *set.m_System.CreateEmitter();
    emitter.type = set.m_Additive;
    emitter.group = set.m_FadeAndSizeGroup;
    emitter.burst = true;
    emitter.maximumCount = 120;
    emitter.budgetExempt = true;
    emitter.particleLife = 1.5f;
    emitter.startTemplate.size = 1.5f;
    emitter.endTemplate.size = 0.5f;
    emitter.AddCommand(&blast);
    emitter.AddCommand(&set.m_ExplosionColour);
    emitter.AddCommand(&set.m_RandomGeometry);

    // A step of no time releases the whole burst, so all 120 particles are counted before any has
    // aged.
    set.m_System.Update(0.0f);
    ASSERT_EQ(set.m_System.GetLiveCount(), 120);
    // Twelve steps of 1/30 make 0.4, well short of the particle life of 1.5.
    for (int frame = 0; frame < 12; ++frame)
    {
        set.m_System.Update(1.0f / 30.0f);
    }
    const Image frame = DrawFrame(set.m_System);
    ASSERT_EQ(frame.width, static_cast<uint32_t>(kSize));
    EXPECT_EQ(GoldenImage::Compare("particle-explosion", frame), "");

    // What the golden picture holds: light where the sparks fly, purple (red and blue over green), and
    // the corners, beyond their reach, dark.
    uint32_t lit = 0;
    uint32_t purple = 0;
    for (uint32_t y = 0; y < frame.height; ++y)
    {
        for (uint32_t x = 0; x < frame.width; ++x)
        {
            const platform::gpu::Color pixel = frame.At(x, y);
            const uint32_t red = platform::gpu::RedOf(pixel);
            const uint32_t green = platform::gpu::GreenOf(pixel);
            const uint32_t blue = platform::gpu::BlueOf(pixel);
            if (red + green + blue > 60)
            {
                ++lit;
                purple += red > green && blue > green ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 100u);
    // Integer form of more than nine tenths: with 200 lit pixels, 181 purple ones pass and 180
    // fail.
    EXPECT_GT(purple * 10, lit * 9) << "nearly every lit pixel is purple";
    EXPECT_LT(platform::gpu::RedOf(frame.At(0, 0)) + platform::gpu::BlueOf(frame.At(0, 0)), 10u);
}

} // namespace
