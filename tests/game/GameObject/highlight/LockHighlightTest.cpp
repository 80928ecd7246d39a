// The lock-on highlight of ships and items: drawn a second time into the core's glow target in the lock
// colour while the game clock runs, with the shipped models on a recording device.

#include "DataSet.h"
#include "ProjectileDoubles.h"
#include "ShipDoubles.h"

#include "Core/Overlays/PostProcessing.h"
#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "Ship/ShipDesc.h"

#include "Graphics/Shader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ProjectileTesting;

namespace
{

// A running mission whose clock can stand and whose glow target can be missing.
class CGlowingMission final : public CRecordingMission
{
public:
    bool IsGameClockRunning() const override { return m_ClockRunning; }
    const CPostProcessing* GetGlowTargets() const override { return m_Glow; }

    bool m_ClockRunning = true;
    // Null stands for a missing glow target; the fixture owns what this points to.
    const CPostProcessing* m_Glow = nullptr;
};

// Sets up the conditions for a highlight, a running clock and glow targets with their shader, and
// counts what one drawing sends to the recording device. Tests withdraw a condition through
// m_Mission.
class LockHighlightTest : public CapturingGraphics
{
protected:
    void SetUp() override
    {
        CapturingGraphics::SetUp();
        DataSet::MountBuiltPack();
        ASSERT_TRUE(m_Glow.CreateTargets(Graphics(), kWidth, kHeight));
        m_Glow.LoadShaders(Graphics());
        // GlowColour uses the shader without checking it, so a missing one stops the test here.
        ASSERT_NE(m_Glow.GetGlowShader(), nullptr);
        m_Mission.m_Glow = &m_Glow;
    }
    // Releases the targets before the fixture and the base that supplies Graphics() are destroyed.
    void TearDown() override { m_Glow.Release(); }

    // Draws the object once with the lock colour set; the draw calls and target switches it made.
    void DrawLocked(IGameObject& object, const uint32_t colour, size_t& draws, size_t& switches)
    {
        // Set for each drawing, because drawing clears it. The counts come back through
        // references, since ASSERT_TRUE needs a function returning void; if it fails, they keep
        // the caller's values.
        object.SetLockColor(colour);
        m_Recording->ClearCalls();
        ASSERT_TRUE(Graphics().BeginScene());
        object.Draw(Graphics(), 0.0f, false);
        Graphics().EndScene();
        Graphics().Present();
        draws = CallsStarting("DrawPrimitive(TriangleList").size();
        m_TexturesSet = CallsStarting("SetTexture(").size();
        switches = CallsStarting("SetRenderTarget").size();
        EXPECT_EQ(object.GetLockColor(), 0u) << "the colour is cleared by every drawing";
    }

    // Reads back one component of the colour constant held by the glow shader: 0 to 3 are red,
    // green, blue and alpha.
    float GlowColour(const size_t index) const
    {
        const auto handle = m_Glow.GetGlowShader()->GetHandle();
        return handle->GetValues(handle->GetConstantByName("color"))[index];
    }

    // Declared before m_Mission, which points at it and so is destroyed first.
    CPostProcessing m_Glow;
    CGlowingMission m_Mission;
    size_t m_TexturesSet = 0;
};

// Puts the shipped hull in place of the test description's own mesh and material, so that drawing
// goes through a real model.
std::unique_ptr<SShipDesc> ShippedShipDesc()
{
    auto desc = MakeShipDesc();
    desc->m_Mesh = "Data/Models/hull.xmsh";
    desc->m_Material = "Data/Models/hull.xmat";
    return desc;
}

TEST_F(LockHighlightTest, ALockedShipIsDrawnAgainIntoTheGlowTargetOnlyWhileTheClockRuns)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Colour;
        bool m_ClockRunning;
        bool m_GlowTargets;
        size_t m_Draws;
        size_t m_Switches;
    };
    // A locked ship costs one drawing in the scene and one in the glow target, with a switch there
    // and a switch back. Each later row takes away one condition and falls back to a single
    // drawing with no switch.
    const SRow rows[] = {
        {"locked", 0xFF336699u, true, true, 2, 2},
        {"paused", 0xFF336699u, false, true, 1, 0},
        {"not locked", 0, true, true, 1, 0},
        {"no glow target", 0xFF336699u, true, false, 1, 0},
    };
    const std::unique_ptr<CShip, ReleaseGameObject> ship(CShip::CreateShip(*ShippedShipDesc(), 0x01000001));
    ASSERT_NE(ship, nullptr);
    {
        size_t draws = 0;
        size_t switches = 0;
        DrawLocked(*ship, 0, draws, switches);
        // The device keeps its states: only a first drawing shows the material's texture being set.
        EXPECT_GT(m_TexturesSet, 0u) << "the ship draws with its material";
    }
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Mission.m_ClockRunning = row.m_ClockRunning;
        m_Mission.m_Glow = row.m_GlowTargets ? &m_Glow : nullptr;
        size_t rowDraws = 0;
        size_t rowSwitches = 0;
        DrawLocked(*ship, row.m_Colour, rowDraws, rowSwitches);
        EXPECT_EQ(rowDraws, row.m_Draws);
        EXPECT_EQ(rowSwitches, row.m_Switches) << "into the first target and back";
    }
    size_t draws = 0;
    size_t switches = 0;
    DrawLocked(*ship, 0xFF336699u, draws, switches);
    // 0xFF336699 holds alpha in its top byte, then red, green and blue: 0x33 is 51, and 51 / 255
    // gives 0.2; green gives 0.4 and blue 0.6.
    EXPECT_FLOAT_EQ(GlowColour(0), 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(GlowColour(1), 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(GlowColour(2), 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(GlowColour(3), 1.0f);
}

TEST_F(LockHighlightTest, ALockedItemIsDrawnAgainIntoTheGlowTarget)
{
    SItemDesc desc;
    desc.m_Mesh = "Data/Models/Items/material011.xmsh";
    desc.m_Material = "Data/Models/Items/material011.xmat";
    desc.m_AIFunction = kNoAIScript;
    desc.AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
    const std::unique_ptr<CItem, ReleaseGameObject> item(CItem::CreateFromDesc(0x01000002, desc));
    ASSERT_NE(item, nullptr);
    size_t draws = 0;
    size_t switches = 0;
    // The item's first drawing is already the locked one, so one call shows both the texture being
    // set and the highlight.
    DrawLocked(*item, 0xFFFF0000u, draws, switches);
    EXPECT_EQ(draws, 2u);
    EXPECT_EQ(switches, 2u);
    EXPECT_GT(m_TexturesSet, 0u) << "the item draws with its material";
    EXPECT_FLOAT_EQ(GlowColour(0), 1.0f);
}

} // namespace
