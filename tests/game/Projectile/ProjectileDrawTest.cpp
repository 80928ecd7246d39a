// How the mission draws its projectiles: the quads of each weapon type, the batches they are drawn in, the
// shaders' constants and the glows of locked missiles and fireballs.

#include "Projectile/ProjectileDrawing.h"

#include "Core/Overlays/PostProcessing.h"

#include "DataSet.h"
#include "ProjectileDoubles.h"

#include "Graphics/Camera.h"
#include "Graphics/Shader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ProjectileTesting;

namespace
{

// The expected place and first texture coordinates of one quad corner; colour and the second
// coordinates are checked apart.
struct SCorner
{
    float x, y, z;
    float u0, v0;
};

// Corners come in a fixed order, seen along the quad's direction: back right, back left, front
// left, front right. A quad with the right points in another order fails.
void ExpectCorners(const ProjectileQuad& quad, const std::array<SCorner, 4>& corners, const char* what)
{
    for (size_t i = 0; i < corners.size(); ++i)
    {
        SCOPED_TRACE(::testing::Message() << what << ", corner " << i);
        EXPECT_NEAR(quad[i].x, corners[i].x, 1e-5f);
        EXPECT_NEAR(quad[i].y, corners[i].y, 1e-5f);
        EXPECT_NEAR(quad[i].z, corners[i].z, 1e-6f);
        EXPECT_FLOAT_EQ(quad[i].u0, corners[i].u0);
        EXPECT_FLOAT_EQ(quad[i].v0, corners[i].v0);
    }
}

TEST(ProjectileGeometryTest, EachWeaponTypeHasItsQuad)
{
    // The position is away from the origin, so a quad that ignored it would show.
    SProjectileDrawRecord bullet = RecordOf(kWeaponBullet, {10.0f, 5.0f, 0.0f});
    bullet.m_Size1 = 0.5f;
    bullet.m_PathVelocity = {3.0f, 0.0f, 0.0f};
    bullet.m_Age = 0.5f;
    // e = 1: two units to the back and the front, one to either side.
    ExpectCorners(BulletQuad(bullet, {}),
                  {{{8.0f, 4.0f, 0.0f, 0.0f, 1.0f},
                    {8.0f, 6.0f, 0.0f, 0.0f, 0.0f},
                    {12.0f, 6.0f, 0.0f, 1.0f, 0.0f},
                    {12.0f, 4.0f, 0.0f, 1.0f, 1.0f}}},
                  "a bullet seen from a camera moving with it sideways");
    // The camera's velocity is taken from the bullet's: (3, 0) less (3, -3) is (0, 3), so the quad
    // points up. Its back is then 1 below the centre instead of 2, and its right side 0.5 to the
    // +x side instead of 1.
    bullet.m_Age = 0.95f;
    const ProjectileQuad shrunk = BulletQuad(bullet, {3.0f, -3.0f, 0.0f});
    // The motion against the camera is straight up; at 0.95 of its life the bullet is half its size.
    EXPECT_NEAR(shrunk[0].y, 5.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(shrunk[0].x, 10.0f + 0.5f, 1e-5f);
    EXPECT_NEAR(shrunk[2].y, 5.0f + 1.0f, 1e-5f);
    EXPECT_EQ(shrunk[0].colour, 0xFFFFFFFFu);
    // An age past the life must still give a point. A size that went on falling would turn
    // negative and open the quad again.
    for (const float age : {1.0f, 1.2f})
    {
        bullet.m_Age = age;
        for (const SProjectileVertex& corner : BulletQuad(bullet, {}))
        {
            EXPECT_FLOAT_EQ(corner.x, 10.0f) << "at age " << age << " of a life of 1 the bullet is a point";
            EXPECT_FLOAT_EQ(corner.y, 5.0f) << "at age " << age << " of a life of 1 the bullet is a point";
        }
    }
    bullet.m_Age = 0.5f;
    // A zooming camera neither shortens the bullet nor, when it matches the bullet's motion across the view,
    // folds it to nothing: it keeps the quad of its motion, or else of its heading.
    ExpectCorners(BulletQuad(bullet, {0.0f, 0.0f, 40.0f}),
                  {{{8.0f, 4.0f, 0.0f, 0.0f, 1.0f},
                    {8.0f, 6.0f, 0.0f, 0.0f, 0.0f},
                    {12.0f, 6.0f, 0.0f, 1.0f, 0.0f},
                    {12.0f, 4.0f, 0.0f, 1.0f, 1.0f}}},
                  "a bullet seen from a camera zooming out");
    // The camera moves at 3 along x like the bullet, which leaves no motion across the view, so
    // the direction comes from m_Angle, a quarter turn. Pointing up from (10, 5), the back right
    // corner is at 10 + 1 and 5 - 2.
    bullet.m_Angle = 1.5707964f;
    ExpectCorners(BulletQuad(bullet, {3.0f, 0.0f, -25.0f}),
                  {{{11.0f, 3.0f, 0.0f, 0.0f, 1.0f},
                    {9.0f, 3.0f, 0.0f, 0.0f, 0.0f},
                    {9.0f, 7.0f, 0.0f, 1.0f, 0.0f},
                    {11.0f, 7.0f, 0.0f, 1.0f, 1.0f}}},
                  "a bullet keeping pace with a camera zooming in, heading up");

    SProjectileDrawRecord shock = RecordOf(kWeaponShock, {1.0f, 1.0f, 0.0f});
    // The anchor differs from the position on purpose: the corners below lie evenly about (2, 2),
    // not (1, 1).
    shock.m_Anchor = {2.0f, 2.0f, 0.0f};
    shock.m_Size1 = 4.0f;
    // The ring grows until half its life: 0.25 of 0.5 is half, so it reaches 4 * 0.5 = 2 from the
    // anchor, from 0 to 4 on both axes.
    shock.m_Age = 0.25f;
    shock.m_RandomPhase = 0.3f;
    shock.m_Colour = 0x80102030u;
    shock.m_ControlColour = 0xFF00FF00u;
    shock.m_Held = true;
    const ProjectileQuad growing = ShockQuad(shock);
    // A quarter into its life the ring has half its size, about its anchor, in front of the plane.
    ExpectCorners(growing,
                  {{{0.0f, 0.0f, 0.1f, -1.0f, 1.0f},
                    {0.0f, 4.0f, 0.1f, -1.0f, -1.0f},
                    {4.0f, 4.0f, 0.1f, 1.0f, -1.0f},
                    {4.0f, 0.0f, 0.1f, 1.0f, 1.0f}}},
                  "a shock a quarter into its life");
    EXPECT_EQ(growing[0].colour, 0xFF00FF00u) << "held: the control colour";
    EXPECT_FLOAT_EQ(growing[0].u1, 1.3f);
    EXPECT_FLOAT_EQ(growing[0].v1, 0.3f);
    // Growth has stopped by now, so the corner lies at 2 + 4 = 6.
    shock.m_Age = 0.75f;
    EXPECT_NEAR(ShockQuad(shock)[2].x, 6.0f, 1e-5f) << "past half its life it keeps its full size";

    SProjectileDrawRecord wave = RecordOf(kWeaponWaveRemnant);
    wave.m_Size1 = 1.0f;
    wave.m_Size2 = 3.0f;
    // The size runs from m_Size1 to m_Size2 over the life: 1 + (3 - 1) * 0.25 = 1.5.
    wave.m_Age = 0.25f;
    wave.m_Angle = 1.5707964f;
    wave.m_Colour = 0x11223344u;
    const ProjectileQuad remnant = WaveQuad(wave);
    // s = 1.5, turned a quarter: d is +y and p is -x; u follows d and v runs against p.
    ExpectCorners(remnant,
                  {{{1.5f, -1.5f, 0.0f, -1.0f, 1.0f},
                    {-1.5f, -1.5f, 0.0f, -1.0f, -1.0f},
                    {-1.5f, 1.5f, 0.0f, 1.0f, -1.0f},
                    {1.5f, 1.5f, 0.0f, 1.0f, 1.0f}}},
                  "a wave remnant");
    EXPECT_EQ(remnant[0].colour, 0x11223344u);
    EXPECT_FLOAT_EQ(remnant[0].u1, 0.25f);
    // For a life of 1 the remnant's value is 1 - 0.25. The same record as a live wave keeps 1, as
    // checked below.
    EXPECT_FLOAT_EQ(remnant[0].v1, 0.75f) << "a remnant fades with its age";
    wave.m_WeaponType = kWeaponWave;
    EXPECT_FLOAT_EQ(WaveQuad(wave)[0].v1, 1.0f);

    SProjectileDrawRecord nano = RecordOf(kWeaponNano);
    // The anchor's depth of 7 must not reach the quad, which gets a fixed z of 0.05. The colour
    // set below is ignored too, and the corners come out white.
    nano.m_Anchor = {0.0f, 0.0f, 7.0f};
    nano.m_Size1 = 2.0f;
    nano.m_Life = 4.0f;
    nano.m_RandomPhase = 0.5f;
    nano.m_Colour = 0x01020304u;
    const ProjectileQuad cloud = NanoQuad(nano);
    EXPECT_FLOAT_EQ(cloud[0].z, 0.05f);
    EXPECT_FLOAT_EQ(cloud[2].x, 2.0f);
    EXPECT_EQ(cloud[0].colour, 0xFFFFFFFFu);
    // The life of 4 and the phase of 0.5 add up to 4.5, as the shock's 1 and 0.3 make 1.3.
    EXPECT_FLOAT_EQ(cloud[0].u1, 4.5f);
    EXPECT_FLOAT_EQ(cloud[0].v1, 0.5f);
}

// Checks how a beam is cut into quads at the distances where it meets objects. Each object passed
// uses up 1 of the explosion life, and the beam ends at the one that uses up the last. With a life
// of 3 and hits at 2, 4, 6 and 8 it ends at 6, and the hit at 8 gets no quad. The half width falls
// by 0.1875 at each object, a quarter of the first 0.75. A beam with life left over runs on to its
// full length.
TEST(ProjectileGeometryTest, ALaserNarrowsAtEachObjectItPassesAndEndsWhenItsExplosionLifeIsUsedUp)
{
    struct SCase
    {
        const char* m_What;
        float m_ExplosionLife;
        std::vector<float> m_Hits;
        // Each quad's far end and half width.
        std::vector<std::array<float, 2>> m_Quads;
    };
    // Beam length 10, half width 0.75.
    const SCase cases[] = {
        {"nothing in the way", 1.0f, {}, {{10.0f, 0.75f}}},
        {"stopped by the first object", 1.0f, {4.0f, 6.0f}, {{4.0f, 0.75f}}},
        {"through two of three",
         3.0f,
         {2.0f, 4.0f, 6.0f, 8.0f},
         {{2.0f, 0.75f}, {4.0f, 0.5625f}, {6.0f, 0.375f}}},
        {"through all it meets", 3.0f, {2.0f}, {{2.0f, 0.75f}, {10.0f, 0.5625f}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        SProjectileDrawRecord laser = RecordOf(kWeaponLaser);
        laser.m_Size1 = 10.0f;
        laser.m_Size2 = 1.0f;
        // The beam starts at x = 1 while hit distances count from its start, so a far end of 4
        // lies at x = 5.
        laser.m_BeamStart = {1.0f, 0.0f, 0.0f};
        laser.m_BeamAngle = 0.0f;
        laser.m_ExplosionLife = c.m_ExplosionLife;
        laser.m_Age = 0.4f;
        laser.m_HitDistances = c.m_Hits;
        const std::vector<ProjectileQuad> quads = LaserQuads(laser, 0.0f);
        ASSERT_EQ(quads.size(), c.m_Quads.size());
        // Each quad must begin where the one before it ended, which leaves no gap or overlap along
        // the beam.
        float from = 0.0f;
        for (size_t i = 0; i < quads.size(); ++i)
        {
            const auto [to, halfWidth] = c.m_Quads[i];
            EXPECT_NEAR(quads[i][0].x, 1.0f + from, 1e-5f) << i;
            EXPECT_NEAR(quads[i][2].x, 1.0f + to, 1e-5f) << i;
            EXPECT_NEAR(quads[i][1].y - quads[i][0].y, 2.0f * halfWidth, 1e-5f) << i;
            // The texture runs from -1 to 1 over the full length of 10 and not over each quad. A
            // beam stopped at 4 ends at 2 * 4 / 10 - 1 = -0.2, so it is cut off there and not
            // squeezed.
            EXPECT_NEAR(quads[i][0].u0, 2.0f * from / 10.0f - 1.0f, 1e-5f) << i;
            EXPECT_NEAR(quads[i][2].u0, 2.0f * to / 10.0f - 1.0f, 1e-5f) << i;
            EXPECT_FLOAT_EQ(quads[i][0].v0, -1.0f);
            EXPECT_FLOAT_EQ(quads[i][1].v0, 1.0f);
            EXPECT_FLOAT_EQ(quads[i][0].u1, 0.4f);
            from = to;
        }
    }
}

// Draws whole frames through CProjectileDrawing and keeps what each test varies: the projectiles,
// the camera, the frame's settings and the glow. A test adds projectiles, calls Draw, then reads
// the copied batches, the recorded calls or the shader constants.
class ProjectileDrawTest : public CapturingGraphics
{
protected:
    void SetUp() override
    {
        // Must come before the first use of Graphics() below.
        CapturingGraphics::SetUp();
        DataSet::MountBuiltPack();
        m_Drawing = std::make_unique<CProjectileDrawing>(Graphics());
        m_Camera.m_Eye = {0.0f, 0.0f, -20.0f};
        m_Camera.m_Target = {0.0f, 0.0f, 0.0f};
        // The view is worked out from the eye and target, so it has to follow their change.
        m_Camera.UpdateView();
        m_Camera.SetDefaultPerspective();
        // The frame holds pointers to the camera and, once MakeGlowTargets has run, to the glow;
        // both live in this fixture as long as the frame does.
        m_Frame.m_Camera = &m_Camera;
        m_Frame.m_GameTime = 12.5f;
    }
    void TearDown() override
    {
        m_Drawing.reset();
        m_Glow.Release();
    }

    // The reference stays good while more projectiles are added, because the vector may move its
    // pointers but not the objects they own.
    CTestProjectile& Add(const SProjectileDrawRecord& record, std::vector<float> hits = {})
    {
        m_Projectiles.push_back(std::make_unique<CTestProjectile>(record, std::move(hits)));
        return *m_Projectiles.back();
    }

    void Draw()
    {
        std::vector<IDrawnProjectile*> list;
        for (const auto& projectile : m_Projectiles)
        {
            list.push_back(projectile.get());
        }
        // Forgets earlier calls and batches, those of the set-up included, so that the checks
        // after Draw see this frame alone.
        m_Recording->ClearCalls();
        m_Capturing->m_Batches.clear();
        ASSERT_TRUE(Graphics().BeginScene());
        m_Drawing->Draw(Graphics(), list, m_Frame);
        Graphics().EndScene();
        Graphics().Present();
    }

    // Render targets and glow shaders as the core has them.
    void MakeGlowTargets()
    {
        // A failed ASSERT leaves this method but not the calling test, which goes on with a frame
        // that has no glow.
        ASSERT_TRUE(m_Glow.CreateTargets(Graphics(), kWidth, kHeight));
        m_Glow.LoadShaders(Graphics());
        ASSERT_NE(m_Glow.GetGlowShader(), nullptr);
        m_Frame.m_Glow = &m_Glow;
    }

    // Reads back the value the pixel shader holds now, so it shows what the last draw set. The
    // index picks one component of a vector constant, such as green at 1 in a colour.
    static float ConstantOf(const Corvath::IShader& shader, const char* name, size_t index = 0)
    {
        const auto handle = shader.GetHandle();
        return handle->GetValues(handle->GetConstantByName(name))[index];
    }

    std::unique_ptr<CProjectileDrawing> m_Drawing;
    std::vector<std::unique_ptr<CTestProjectile>> m_Projectiles;
    Corvath::CCamera m_Camera;
    SProjectileFrame m_Frame;
    CPostProcessing m_Glow;
};

TEST_F(ProjectileDrawTest, TwoHundredAndFiftyBulletsGoOutInABatchOfTwelveHundredVerticesAndOneOfThreeHundred)
{
    // The explosion and the mine around the bullets must add no vertices. Each bullet's quad is
    // two triangles of six vertices, and the array takes 200 quads: 1200 vertices of 40 bytes make
    // 48000. The other 50 bullets give 300 vertices, 100 triangles and 12000 bytes.
    Add(RecordOf(kWeaponExplosion));
    for (int32_t i = 0; i < 250; ++i)
    {
        Add(RecordOf(kWeaponBullet, {static_cast<float>(i), 0.0f, 0.0f})).m_Record.m_PathVelocity = {
            1.0f, 0.0f, 0.0f};
    }
    Add(RecordOf(kWeaponProximity));
    Draw();
    EXPECT_EQ(CallsStarting("DrawPrimitiveUP"),
              (std::vector<std::string>{"DrawPrimitiveUP(TriangleList, 400, <48000 bytes>, 40) = Ok",
                                        "DrawPrimitiveUP(TriangleList, 100, <12000 bytes>, 40) = Ok"}));
    ASSERT_EQ(Batches().size(), 2u);
    // The last bullet lies at x = 249, and its size of 1 reaches 4 to the front, twice the 2 of a
    // bullet of size 0.5.
    EXPECT_NEAR(Batches()[1].back().x, 249.0f + 4.0f, 1e-4f)
        << "the last bullet's front ends the second batch";
    EXPECT_TRUE(CallsStarting("SetVertexShader(Shader").empty()) << "bullets have no shaders";
}

TEST_F(ProjectileDrawTest, ExplosionsAndProximityMinesAloneDrawNothing)
{
    Add(RecordOf(kWeaponExplosion));
    Add(RecordOf(kWeaponProximity));
    Draw();
    // The prefix also matches DrawPrimitiveUP, so neither kind of draw call may occur.
    EXPECT_TRUE(CallsStarting("DrawPrimitive").empty());
}

TEST_F(ProjectileDrawTest, HarmlessLasersLieBehindTheOthersAndALongBeamIsSplitWhereTheArrayFills)
{
    // Added first but drawn second: the harmless laser added after it must still open the batch.
    SProjectileDrawRecord harmful = RecordOf(kWeaponLaser);
    harmful.m_Strength = 5.0f;
    // Far above the 450 hits, so the beam outlasts them all and gets one more quad to its end, 451
    // in total.
    harmful.m_ExplosionLife = 1000.0f;
    std::vector<float> hits;
    for (int32_t i = 1; i <= 450; ++i)
    {
        hits.push_back(0.01f * static_cast<float>(i));
    }
    Add(harmful, hits);
    SProjectileDrawRecord harmless = RecordOf(kWeaponLaser);
    harmless.m_ExplosionLife = 1.0f;
    Add(harmless);
    Draw();
    // One quad of the harmless laser, then 451 of the other: 1 + 199, 200 and 52 quads.
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[0].size(), 1200u);
    EXPECT_EQ(Batches()[1].size(), 1200u);
    // The 52 quads left over have 6 vertices each, 312 in all.
    EXPECT_EQ(Batches()[2].size(), 312u);
    // The first six vertices are the harmless laser's quad, and vertex 6 begins the other beam.
    // The camera stands at z = -20 and looks towards +z, so 0.1 is farther away than 0.
    EXPECT_FLOAT_EQ(Batches()[0][0].z, 0.1f);
    EXPECT_FLOAT_EQ(Batches()[0][6].z, 0.0f);
}

TEST_F(ProjectileDrawTest, ALaserThatFitsAnEmptyArrayIsNotSplit)
{
    // The 150 shocks would leave room for 50 of the array's 200 quads. The laser needs 100, which
    // fits an empty array, so it must go out in one piece.
    for (int32_t i = 0; i < 150; ++i)
    {
        Add(RecordOf(kWeaponShock));
    }
    SProjectileDrawRecord laser = RecordOf(kWeaponLaser);
    laser.m_ExplosionLife = 100.0f;
    // Hits at the same distance still count one by one: 99 of them, with a life of 100, leave the
    // beam running and give 100 quads.
    Add(laser, std::vector<float>(99, 0.5f));
    Draw();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[0].size(), 900u) << "the shocks";
    EXPECT_EQ(Batches()[1].size(), 600u) << "the laser's 100 quads";
}

TEST_F(ProjectileDrawTest, EachShadedTypeSetsItsConstants)
{
    Add(RecordOf(kWeaponLaser));
    Add(RecordOf(kWeaponShock));
    Add(RecordOf(kWeaponWave));
    Add(RecordOf(kWeaponNano));
    Draw();
    EXPECT_EQ(Batches().size(), 4u);
    struct SConstant
    {
        int32_t m_Type;
        const char* m_Name;
        float m_Value;
    };
    const SConstant constants[] = {
        {kWeaponLaser, "xScale", 1.0f},     {kWeaponLaser, "yScale", 0.6f},
        {kWeaponLaser, "yFade", 0.6f},      {kWeaponLaser, "wobbleScale", 0.03f},
        {kWeaponLaser, "burnSpeed", 0.57f}, {kWeaponLaser, "randomnessRate", 0.24f},
        {kWeaponLaser, "time", 12.5f},      {kWeaponShock, "noisiness", 3.0f},
        {kWeaponShock, "intensity", 0.5f},  {kWeaponWave, "intensity", 1.4f},
        {kWeaponWave, "vertnoise", 1.0f},   {kWeaponWave, "radnoise", 1.0f},
        {kWeaponWave, "movenoise", 2.5f},   {kWeaponNano, "thickness", 10.0f},
    };
    // Shock and wave both have a constant named intensity, with values of 0.5 and 1.4. Both are
    // read after the whole frame, so with one shader shared between them the later value would
    // have replaced the earlier.
    for (const SConstant& constant : constants)
    {
        const Corvath::IPixelShader* const shader = m_Drawing->GetPixelShader(constant.m_Type);
        ASSERT_NE(shader, nullptr) << constant.m_Type;
        EXPECT_FLOAT_EQ(ConstantOf(*shader, constant.m_Name), constant.m_Value)
            << constant.m_Type << " " << constant.m_Name;
    }
    EXPECT_NE(m_Drawing->GetPixelShader(kWeaponShock), m_Drawing->GetPixelShader(kWeaponNano));
    EXPECT_EQ(CallsStarting("SetVertexShader(null)").size(), 4u) << "shaders are unset after each batch";
}

TEST_F(ProjectileDrawTest, LockedFireballsGlowInTheFirstTargetOnlyWhileTheClockRuns)
{
    MakeGlowTargets();
    SProjectileDrawRecord fireball = RecordOf(kWeaponFireball, {3.0f, 4.0f, 0.0f});
    fireball.m_Size1 = 2.0f;
    fireball.m_LockColour = 0xFF336699u;
    CTestProjectile& locked = Add(fireball);
    CTestProjectile& unlocked = Add(RecordOf(kWeaponFireball));

    // The paused frame comes first, because a frame with the clock running clears the colour and
    // would leave nothing to check.
    m_Frame.m_ClockRunning = false;
    Draw();
    EXPECT_TRUE(CallsStarting("DrawPrimitiveUP").empty());
    EXPECT_EQ(locked.m_Record.m_LockColour, 0xFF336699u) << "paused: the colour is kept";

    m_Frame.m_ClockRunning = true;
    Draw();
    // One fan for two fireballs, as the second has no lock colour. A fan of 16 triangles takes 18
    // vertices, which at 40 bytes make 720.
    EXPECT_EQ(CallsStarting("DrawPrimitiveUP"),
              std::vector<std::string>{"DrawPrimitiveUP(TriangleFan, 16, <720 bytes>, 40) = Ok"});
    EXPECT_EQ(CallsStarting("SetRenderTarget").size(), 2u) << "into the first target and back";
    EXPECT_EQ(locked.m_Record.m_LockColour, 0u);
    EXPECT_EQ(unlocked.m_Record.m_LockColour, 0u);
    const Corvath::IPixelShader& glow = *m_Glow.GetGlowShader();
    // The colour is split into red, green, blue and alpha, each divided by 255: 0x33 gives 0.2 and
    // the leading 0xFF gives an alpha of 1.
    EXPECT_FLOAT_EQ(ConstantOf(glow, "color", 0), 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(ConstantOf(glow, "color", 1), 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(ConstantOf(glow, "color", 2), 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(ConstantOf(glow, "color", 3), 1.0f);
}

TEST_F(ProjectileDrawTest, ALockedMissileGlowsOnceAndLosesItsLock)
{
    MakeGlowTargets();
    SProjectileDrawRecord missile = RecordOf(kWeaponMissile, {1.0f, 2.0f, 0.0f});
    missile.m_LockColour = 0xFFFF0000u;
    CTestProjectile& locked = Add(missile);
    m_Frame.m_ClockRunning = false;
    Draw();
    EXPECT_TRUE(CallsStarting("SetRenderTarget").empty());
    // The bracket in the prefix matters: it keeps DrawPrimitiveUP calls out of the count.
    EXPECT_EQ(CallsStarting("DrawPrimitive(TriangleList").size(), 1u) << "the model, without its glow";
    EXPECT_EQ(locked.m_Record.m_LockColour, 0xFFFF0000u);
    m_Frame.m_ClockRunning = true;
    // The lock survived the paused frame, so the same missile can glow now. The glow adds one more
    // draw of the model and a change of render target there and back.
    Draw();
    EXPECT_EQ(CallsStarting("SetRenderTarget").size(), 2u);
    EXPECT_EQ(CallsStarting("DrawPrimitive(TriangleList").size(), 2u) << "the model and its glow";
    // With the colour cleared, a later frame has no glow to draw unless the lock is set again.
    EXPECT_EQ(locked.m_Record.m_LockColour, 0u);
    EXPECT_FLOAT_EQ(ConstantOf(*m_Glow.GetGlowShader(), "color", 0), 1.0f);
}

} // namespace
