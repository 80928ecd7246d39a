// Shots' particles drawn by a running mission on OpenGL, compared with their golden picture: an explosion,
// a missile's trail, a fireball and a bullet's trail, a third of a second after they were fired.

#include "Projectile/ProjectileMaker.h"
#include "Projectile/Shot.h"

#include "GoldenImage.h"
#include "MissionPictureTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class ProjectileParticlesGlTest : public MissionPictureTest
{
protected:
    void SetUp() override { OpenWindow("projectile particles", kWidth, kHeight); }
};

// The angle is taken from the velocity, so a shot faces the way it flies; without velocity
// atan2(0, 0) makes it 0.
SShotSpec Shot(const int32_t type, const Corvath::Vector3& at, const Corvath::Vector3& velocity)
{
    SShotSpec spec;
    spec.m_WeaponType = type;
    spec.m_Position = at;
    spec.m_Velocity = velocity;
    spec.m_Angle = std::atan2(velocity.y, velocity.x);
    spec.m_Life = 3.0f;
    spec.m_Strength = 5.0f;
    spec.m_Size1 = 0.5f;
    spec.m_Size2 = 0.5f;
    spec.m_Colour1 = 0xFF40C0FFu;
    spec.m_MinVelocity = 0.0f;
    return spec;
}

TEST_F(ProjectileParticlesGlTest, AnExplosionTrailsAndAFireballLookAsBefore)
{
    // None of the specs below sets a formula, so the maker gets no solver. It is declared before
    // the mission that uses its address and therefore outlives it.
    CProjectileMaker shots(nullptr);
    SMissionServices withShots = Services();
    withShots.m_Shots = &shots;
    const auto mission = MakeMission(withShots);
    Run(*mission, kWidth, kHeight);

    // The blast stands still and gets its own life and size; the other three keep the helper's
    // values.
    SShotSpec blast = Shot(kWeaponExplosion, {-6.0f, 2.0f, 0.0f}, {});
    blast.m_Life = 1.0f;
    blast.m_Size1 = 1.5f;
    ASSERT_NE(mission->LaunchShot(blast), nullptr);
    ASSERT_NE(mission->LaunchShot(Shot(kWeaponMissile, {-2.0f, 3.0f, 0.0f}, {8.0f, 0.0f, 0.0f})), nullptr);
    ASSERT_NE(mission->LaunchShot(Shot(kWeaponFireball, {3.0f, -2.0f, 0.0f}, {2.0f, 0.0f, 0.0f})), nullptr);
    ASSERT_NE(mission->LaunchShot(Shot(kWeaponBullet, {-6.0f, -3.0f, 0.0f}, {12.0f, 0.0f, 0.0f})), nullptr);

    platform::gpu::Image image;
    // Ten steps of 1/30 s make the third of a second. Every frame is drawn, but only the last
    // picture is kept for the comparison.
    for (int32_t frame = 0; frame < 10; ++frame)
    {
        Pass(1.0 / 30.0);
        mission->Update();
        image = DrawFrame(*mission, 0xFF101830u);
    }
    // An empty string means the pictures match; otherwise the text appears in the failure message.
    EXPECT_EQ(GoldenImage::Compare("projectile-particles", image), "");
}

} // namespace
