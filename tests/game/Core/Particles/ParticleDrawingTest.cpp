/*
 * Checks what a particle system sends to the device when it draws: how triangles are split into
 * draws and which render state is set. The tests fill a system with particles of a type, draw it
 * once, then read the recorded calls or the graphics' render state.
 */
#include "Core/Particles/ParticleSystem.h"
#include "Core/Particles/ParticleType.h"

#include "RecordingGraphics.h"

#include <string>
#include <vector>

namespace
{

class ParticleDrawingTest : public RecordingGraphics
{
protected:
    // Each draw's triangle count and stride, in order.
    std::vector<std::pair<std::string, std::string>> Draws()
    {
        std::vector<std::pair<std::string, std::string>> draws;
        for (const platform::gpu::CallRecord& call : Calls())
        {
            if (call.function == "DrawPrimitiveUP")
            {
                draws.emplace_back(call.arguments[1], call.arguments[3]);
            }
        }
        return draws;
    }

    static void Fill(CParticleSystem& system, CParticleType& type, int32_t count, int32_t geometry)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // The last argument exempts the particle from the per-update limit. No update runs
            // between these creations, so that limit could otherwise cut the fill short.
            system.CreateParticle(&type, geometry, true);
        }
    }
};

TEST_F(ParticleDrawingTest, EachTypeIsDrawnInBatchesOfAtMost2000Triangles)
{
    CParticleSystem system;
    CParticleType& quads = *system.CreateType();
    quads.AddGeometry().SetQuad(1.0f, 1.0f);
    CParticleType& triangles = *system.CreateType();
    SParticleGeometry& single = triangles.AddGeometry();
    single.SetQuad(1.0f, 1.0f);
    // Keeping three of the quad's six vertices leaves a shape of one triangle.
    single.vertices.resize(3);
    CParticleType& unused = *system.CreateType();
    unused.AddGeometry().SetQuad(1.0f, 1.0f);

    Fill(system, quads, 2500, 0);
    Fill(system, triangles, 2001, 0);
    // Without a shape of that index these draw nothing.
    Fill(system, quads, 5, 3);
    system.Draw(Graphics());

    // 2500 quads are 5000 triangles, drawn as 2000, 2000 and 1000. The 2001 single triangles
    // follow as 2000 and 1, because a batch is not shared between types. The type without
    // particles adds no draw. The stride of 24 bytes is three position floats, a 32-bit colour and
    // two texture floats.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"2000", "24"}, {"2000", "24"}, {"1000", "24"}, {"2000", "24"}, {"1", "24"}};
    EXPECT_EQ(Draws(), expected);
}

TEST_F(ParticleDrawingTest, FifteenThousandQuadsTakeFifteenDraws)
{
    CParticleSystem system;
    CParticleType& type = *system.CreateType();
    type.AddGeometry().SetQuad(1.0f, 1.0f);
    Fill(system, type, 15000, 0);
    system.Draw(Graphics());
    const std::vector<std::pair<std::string, std::string>> draws = Draws();
    // 15000 quads make 30000 triangles, which fill exactly 15 batches of 2000, with no empty draw
    // at the end.
    ASSERT_EQ(draws.size(), 15u);
    for (const auto& draw : draws)
    {
        EXPECT_EQ(draw, (std::pair<std::string, std::string>{"2000", "24"}));
    }
}

TEST_F(ParticleDrawingTest, ATypeDrawsWithItsBlendingAndNoDepthWrites)
{
    CParticleSystem system;
    CParticleType& type = *system.CreateType();
    type.AddGeometry().SetQuad(1.0f, 1.0f);
    type.m_DestinationBlend = 2;
    Fill(system, type, 1, 0);
    system.Draw(Graphics());
    // The state is read after Draw has returned, so the settings are expected to remain in force
    // afterwards.
    const Corvath::CRenderState& state = Graphics().GetRenderState();
    EXPECT_TRUE(state.m_AlphaBlend);
    EXPECT_EQ(state.m_SrcBlend, 5);
    EXPECT_EQ(state.m_DestBlend, 2);
    EXPECT_FALSE(state.m_Lighting);
    EXPECT_TRUE(state.m_DepthEnable);
    EXPECT_FALSE(state.m_DepthWrite);
    EXPECT_EQ(state.m_CullMode, 1);
}

} // namespace
