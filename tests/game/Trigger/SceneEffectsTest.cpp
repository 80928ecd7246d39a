/*
 * Executes light and backdrop effects and reads the outcome back from the object they act on. The
 * light tests use a bare test game: a component up to 1 is a fraction of the channel, a larger one
 * is a byte value, and both are held within the channel's range. The backdrop test needs a mission
 * whose services point at a list of backdrops, and it runs a fade and then a set on the same map,
 * so its steps depend on their order.
 */
#include "Trigger/Effects.h"

#include "Map/Map.h"
#include "Mission/Mission.h"

#include "EffectTestSupport.h"
#include "ListBackdropSource.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using EffectTesting::Constant;
using EffectTesting::MakeEffect;
using EffectTesting::Named;
using EffectTesting::ReadVariable;

std::unique_ptr<IEffect> LightEffect(uint32_t id, CGame& game, float r, float g, float b)
{
    return MakeEffect(id, &game, {Constant(r), Constant(g), Constant(b)});
}

// Comparing text instead of numbers makes a failed expectation print both colours in hex, so the
// wrong channel can be read off directly.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

TEST(LightEffects, TheAmbientColourTakesEachComponentOnItsScaleHeldWithinOneByte)
{
    struct SCase
    {
        const char* name;
        float r;
        float g;
        float b;
        // Alpha, red, green and blue from the top byte down, with alpha FF throughout. Fractions
        // are cut, not rounded: 0.5 * 255 = 127.5 gives 7F.
        uint32_t argb;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SCase cases[] = {
        {"bytes", 255.0f, 128.0f, 0.0f, 0xFFFF8000u},
        {"ones are white", 1.0f, 1.0f, 1.0f, 0xFFFFFFFFu},
        {"fractions", 0.5f, 0.25f, 0.0f, 0xFF7F3F00u},
        // Above 1 a component is a byte: 1.5 / 255 of the channel.
        {"1.5 is on the byte scale", 1.5f, 0.0f, 0.0f, 0xFF010000u},
        // Beyond the byte a channel stays full instead of wrapping round to 0 or 44.
        {"256 and 300 stay full", 256.0f, 300.0f, 0.0f, 0xFFFFFF00u},
        {"below 0 is dark", -1.0f, -300.0f, 0.0f, 0xFF000000u},
        {"not a number is dark", nan, 255.0f, nan, 0xFF00FF00u},
    };
    GameTesting::SGameFixture fixture;
    GameTesting::CTestGame game(fixture.Setup());
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LightEffect(91, game, c.r, c.g, c.b)->Execute(nullptr);
        EXPECT_EQ(Hex(game.GetAmbientColour()), Hex(c.argb));
    }
}

TEST(LightEffects, TheDirectionalLightTakesTheSameComponentsWithAlphaOne)
{
    GameTesting::SGameFixture fixture;
    GameTesting::CTestGame game(fixture.Setup());
    SVariable* const green = game.CreateVariable();
    // The option holds the variable's id, so the 51 reaches the effect through a lookup: 51 / 255
    // = 0.2.
    green->m_Value = 51.0f;
    MakeEffect(92, &game, {Constant(255.0f), ReadVariable(green->m_Id), Constant(300.0f)})->Execute(nullptr);
    const platform::gpu::ColorValue colour = game.GetDirectionalLightColor();
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.2f);
    EXPECT_FLOAT_EQ(colour.b, 1.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    // Kept so that the last expectation can show that the directional effect leaves the ambient
    // colour as it was.
    const uint32_t ambient = game.GetAmbientColour();
    LightEffect(92, game, 0.5f, -2.0f, 0.0f)->Execute(nullptr);
    EXPECT_FLOAT_EQ(game.GetDirectionalLightColor().r, 0.5f);
    EXPECT_FLOAT_EQ(game.GetDirectionalLightColor().g, 0.0f);
    EXPECT_EQ(game.GetAmbientColour(), ambient);
}

// A mission whose map knows the backdrop 3 "Nebula".
class BackdropEffectsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    std::unique_ptr<CMission> Make()
    {
        m_Backdrops.Add(3, "Nebula");
        SMissionServices services = Services();
        services.m_Backdrops = &m_Backdrops;
        return std::make_unique<CMission>(m_Game.Setup(), services);
    }

    ListBackdropSource m_Backdrops;
    // Make() runs as this initialiser and uses m_Backdrops, so m_Backdrops has to stay declared
    // above; it is then also destroyed after the mission that points to it.
    std::unique_ptr<CMission> m_Mission = Make();
};

TEST_F(BackdropEffectsTest, SetSwitchesAtOnceAndFadeFadesAKnownBackdropIn)
{
    CMap& map = *m_Mission->GetMap();
    // The id changes at once, while the new picture waits among the incoming ones with the fade at
    // 0.
    MakeEffect(131, m_Mission.get(), {Named(kOptionBackdrop, 3)})->Execute(nullptr);
    EXPECT_EQ(map.GetBackdropId(), 3);
    EXPECT_EQ(map.GetBackdropFade(), 0.0f);
    EXPECT_EQ(map.GetIncomingBackdrops().size(), 1u);

    // Setting the same id ends the fade begun above: the fade jumps to 1 and nothing stays
    // incoming.
    MakeEffect(130, m_Mission.get(), {Named(kOptionBackdrop, 3)})->Execute(nullptr);
    EXPECT_EQ(map.GetBackdropId(), 3);
    EXPECT_EQ(map.GetBackdropFade(), 1.0f);
    EXPECT_EQ(map.GetCurrentBackdrops().size(), 1u);
    EXPECT_TRUE(map.GetIncomingBackdrops().empty());

    // An id without a description only changes the id.
    MakeEffect(131, m_Mission.get(), {Named(kOptionBackdrop, 9)})->Execute(nullptr);
    EXPECT_EQ(map.GetBackdropId(), 9);
    EXPECT_EQ(map.GetBackdropFade(), 1.0f);
}

} // namespace
