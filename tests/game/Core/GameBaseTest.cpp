/*
 * Checks what a game offers before any object is in it: hostility between forces, force names, the
 * camera's viewport, the lights, and the values taken from its setup. Each test builds a CTestGame
 * from a fixture's setup, changes setup fields beforehand where it needs to, and reads the results
 * back. Forces appear in two forms, as indices counted from 0 and as masks in which bit n is the
 * force of index n, named "Force n+1" by default.
 */
#include "TestGame.h"

#include "Core/NetworkAuthority.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using GameTesting::CTestGame;
using GameTesting::SGameFixture;

struct SHostility
{
    uint32_t a;
    uint32_t b;
    bool hostile;
};

TEST(GameForces, MasksAreHostileWhenSomeForceOfOneIsHostileToSomeOfTheOther)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    // A pair is hostile if a force in the first mask is hostile to one in the second, and by
    // default a force is not hostile to itself. For 0x06 against 0x02, index 1 meets itself, but
    // index 2 is hostile to index 1, so the result is true.
    const SHostility cases[] = {
        {0x00, 0x00, true},   // every force against every force
        {0x04, 0x04, false},  // force 3 alone on both sides
        {0x04, 0x08, true},   // forces 3 and 4
        {0x80, 0x80, false},  // the players among themselves
        {0x80, 0x00, true},   // the players against everyone
        {0x06, 0x02, true},   // force 3 is hostile to force 2
        {0x104, 0x04, false}, // bits above the eight forces count for nothing
        {0x100, 0x04, true},  // a mask without any of the eight is all of them
    };
    for (const SHostility& c : cases)
    {
        EXPECT_EQ(game.AreForcesHostile(c.a, c.b), c.hostile) << std::hex << c.a << " " << c.b;
    }
}

TEST(GameForces, TheMatrixDecidesAndIsReadInItsOwnDirection)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    // Indices 2 and 3 are the mask bits 0x04 and 0x08. Only the direction from 2 to 3 changes, so
    // the reverse question below still answers true.
    game.SetForceHostile(2, 3, false);
    EXPECT_FALSE(game.AreForcesHostile(0x04, 0x08));
    EXPECT_TRUE(game.AreForcesHostile(0x08, 0x04));
    // Both ways to a hostile pair are closed: 2 to 3 was just cleared, and 3 to 3 is the force
    // itself. In the next check 0x18 adds index 4, to which both are still hostile.
    EXPECT_FALSE(game.AreForcesHostile(0x0C, 0x08));
    EXPECT_TRUE(game.AreForcesHostile(0x0C, 0x18));
    EXPECT_FALSE(game.IsForceHostile(2, 3));
    EXPECT_TRUE(game.IsForceHostile(3, 2));

    game.SetForceHostile(0, 1, false);
    // Indices outside 0 to 7 are ignored when written and read as not hostile, and the entry
    // cleared just above must stay cleared.
    game.SetForceHostile(8, 1, true);
    game.SetForceHostile(-1, 0, true);
    EXPECT_FALSE(game.IsForceHostile(0, 1));
    EXPECT_FALSE(game.IsForceHostile(8, 1));
    EXPECT_FALSE(game.IsForceHostile(0, -1));
}

TEST(GameForces, ForcesAreNamedUntilRenamed)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    EXPECT_EQ(game.GetForceName(0), "Force 1");
    EXPECT_EQ(game.GetForceName(6), "Force 7");
    // The last of the eight indices has a name of its own instead of a number. Indices outside the
    // range give an empty name, and renaming one has no effect.
    EXPECT_EQ(game.GetForceName(7), "Players");
    EXPECT_EQ(game.GetForceName(8), "");
    EXPECT_EQ(game.GetForceName(-1), "");

    game.SetForceName("Pirates", 1);
    game.SetForceName("Nobody", 8);
    EXPECT_EQ(game.GetForceName(1), "Pirates");
    EXPECT_EQ(game.GetForceName(8), "");
}

struct SViewportCase
{
    uint32_t width;
    uint32_t height;
    platform::gpu::Rect viewport;
};

TEST(GameCamera, ScreensWiderThanFourByThreeShowACentredFourByThreeArea)
{
    // A wide screen keeps its height and takes 4/3 of it as width: 1080 gives 1440, and half of
    // the remaining 480 is the left edge, 240, with the right edge at 1680. 1280x1024 is narrower
    // than 4:3 and is used whole.
    const SViewportCase cases[] = {
        {1920, 1080, {240, 0, 1680, 1080}}, {1280, 720, {160, 0, 1120, 720}},
        {1366, 768, {171, 0, 1195, 768}},   {1024, 768, {0, 0, 1024, 768}},
        {800, 600, {0, 0, 800, 600}},       {1280, 1024, {0, 0, 1280, 1024}},
    };
    for (const SViewportCase& c : cases)
    {
        SGameFixture fixture;
        SGameSetup setup = fixture.Setup();
        setup.m_ScreenWidth = c.width;
        setup.m_ScreenHeight = c.height;
        CTestGame game(setup);
        const platform::gpu::Rect& viewport = game.GetCamera().Viewport();
        EXPECT_EQ(viewport.left, c.viewport.left) << c.width << "x" << c.height;
        EXPECT_EQ(viewport.top, c.viewport.top) << c.width << "x" << c.height;
        EXPECT_EQ(viewport.right, c.viewport.right) << c.width << "x" << c.height;
        EXPECT_EQ(viewport.bottom, c.viewport.bottom) << c.width << "x" << c.height;
    }
}

TEST(GameLights, LightZeroIsTheDirectionalLight)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    // This is a reference into the game's own lights, so the specular check after the colour
    // change reads the new value. The setter has to change diffuse and specular together.
    const platform::gpu::Light& light = game.GetLights()[0].m_Record;
    EXPECT_EQ(light.type, platform::gpu::LightDirectional);
    EXPECT_EQ(light.diffuse, (platform::gpu::ColorValue{0.863f, 0.863f, 0.863f, 1.0f}));
    EXPECT_EQ(light.specular, light.diffuse);
    EXPECT_EQ(game.GetDirectionalLightPosition(), (platform::gpu::Vector3{1.0f, -1.0f, 1.0f}));
    EXPECT_EQ(game.GetLights()[1].m_Record, Corvath::CLight().m_Record);
    EXPECT_EQ(game.GetAmbientColour(), 0xFF323232u);

    game.SetDirectionalLightColor(0.25f, 0.5f, 0.75f, 1.0f);
    game.SetDirectionalLightPosition(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(game.GetDirectionalLightColor(), (platform::gpu::ColorValue{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(light.specular, (platform::gpu::ColorValue{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(game.GetDirectionalLightPosition(), (platform::gpu::Vector3{0.0f, 0.0f, 1.0f}));
}

class CFixedAuthority final : public INetworkAuthority
{
public:
    explicit CFixedAuthority(const bool authority) : m_Authority(authority) {}
    bool IsAuthority() const override { return m_Authority; }

private:
    bool m_Authority;
};

TEST(GameSetup, TheGameTakesTheConfiguredDifficultyAndAsksTheNetwork)
{
    SGameFixture fixture;
    SGameSetup setup = fixture.Setup();
    setup.m_Difficulty = 4;
    // With the fixture's setup as it comes, the game counts as the authority itself. Once a
    // network is set, its answer decides.
    const CTestGame alone(setup);
    EXPECT_EQ(alone.GetDifficulty(), 4);
    EXPECT_TRUE(alone.IsNetworkAuthority());
    EXPECT_TRUE(alone.IsPerspective());

    const CFixedAuthority client(false);
    setup.m_Network = &client;
    EXPECT_FALSE(CTestGame(setup).IsNetworkAuthority());
    const CFixedAuthority host(true);
    setup.m_Network = &host;
    EXPECT_TRUE(CTestGame(setup).IsNetworkAuthority());
}
} // namespace
