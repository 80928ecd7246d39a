// The backdrops the game ships, read from the data pack the build made, and how one is drawn.

#include "Core/Core.h"
#include "Map/Backdrop.h"
#include "Map/BackdropFile.h"
#include "Map/Map.h"

#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/Material.h"
#include "Graphics/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

class BackdropDataTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        // The description list and the models it names are read from this pack, so it has to be
        // mounted before a test body loads anything.
        DataSet::MountBuiltPack();
    }

    // The recorded calls whose text holds the part.
    size_t CountCalls(const std::string& part)
    {
        // The part may stand anywhere in the text of a call, so a short part can match several
        // kinds of call. The tests pass nearly whole calls, values included, to count exactly one
        // state change.
        return static_cast<size_t>(
            std::count_if(Calls().begin(), Calls().end(),
                          [&](const auto& call) { return call.ToString().find(part) != std::string::npos; }));
    }
};

TEST_F(BackdropDataTest, TheShippedBackdropsLoadWithTheirModels)
{
    struct Shipped
    {
        uint32_t m_Id;
        const char* m_Name;
        const char* m_Mesh;
        const char* m_Material;
    };
    const Shipped expected[] = {
        {1, "Starfield", "Data/Models/sphere.xmsh", "Data/Backdrops/stars.xmat"},
        {2, "Dusk", "Data/Models/sphere.xmsh", "Data/Backdrops/dusk.xmat"},
    };
    SkyBoxDescList descriptions;
    ASSERT_TRUE(CBackdropFile().Load(descriptions));
    // The loop below indexes both lists, so a different length has to end the test here.
    ASSERT_EQ(descriptions.size(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index)
    {
        const SSkyBoxDesc& got = *descriptions[index];
        EXPECT_EQ(got.m_Id, expected[index].m_Id);
        EXPECT_EQ(got.m_Name, expected[index].m_Name);
        EXPECT_EQ(got.m_Mesh, expected[index].m_Mesh);
        EXPECT_EQ(got.m_Material, expected[index].m_Material);
        // Building the backdrop resolves the paths of the description. A path that leads to
        // nothing in the pack shows up as a null mesh or material.
        const CBackdrop backdrop(got, 1000.0f);
        EXPECT_NE(backdrop.GetModel().GetMesh(), nullptr) << got.m_Name;
        EXPECT_NE(backdrop.GetModel().GetMaterial(), nullptr) << got.m_Name;
    }
}

TEST_F(BackdropDataTest, TheCoreFindsTheFirstBackdropOfAnId)
{
    // The core is one shared instance, so each test that loads backdrops into it shuts it down at
    // its end and leaves no list behind for the next.
    CCore* const core = CCore::Instance();
    ASSERT_TRUE(core->LoadBackdrops());
    ASSERT_EQ(core->GetSkyBoxDescCount(), 2u);
    ASSERT_NE(core->FindBackdrop(2), nullptr);
    // Ids and indexes differ: the ids start at 1 and the indexes at 0, so id 2 is the description
    // at index 1.
    EXPECT_EQ(core->FindBackdrop(2), core->GetSkyBoxDesc(1));
    EXPECT_EQ(core->FindBackdrop(3), nullptr);
    // With two descriptions, index 2 is the first one past the end and gives null.
    EXPECT_EQ(core->GetSkyBoxDesc(2), nullptr);
    core->Shutdown();
}

TEST_F(BackdropDataTest, TheCoreKeepsASkyModelOfEachBackdropThatMapsShare)
{
    CCore* const core = CCore::Instance();
    ASSERT_TRUE(core->LoadBackdrops());
    for (size_t index = 0; index < core->GetSkyBoxDescCount(); ++index)
    {
        const CBackdrop* const kept = core->GetBackdropObject(index);
        ASSERT_NE(kept, nullptr) << index;
        EXPECT_FLOAT_EQ(kept->GetScale(), CMap::kBackdropScale);
        // A second backdrop made from the same description stands in for the one a map makes.
        // Comparing pointers below, not contents, proves that both use one loaded mesh and one
        // material.
        const CBackdrop mapsOwn(*core->GetSkyBoxDesc(index), 1000.0f);
        ASSERT_NE(kept->GetModel().GetMesh(), nullptr) << index;
        EXPECT_EQ(kept->GetModel().GetMesh(), mapsOwn.GetModel().GetMesh()) << index;
        EXPECT_EQ(kept->GetModel().GetMaterial(), mapsOwn.GetModel().GetMaterial()) << index;
    }
    EXPECT_EQ(core->GetBackdropObject(core->GetSkyBoxDescCount()), nullptr);
    core->Shutdown();
}

TEST_F(BackdropDataTest, APartFadeBlendsTheTextureAlphaAndAFullOneDoesNot)
{
    // How many matching calls one draw must record at a given fade. At 1 no blending call may
    // appear. At 0.5 the texture factor carries the fade in its top byte: 0.5 * 255 = 127.5, cut
    // to 127, which is 0x7F over white.
    struct Case
    {
        float m_Fade;
        size_t m_Factor127;
        size_t m_Blending;
        size_t m_AlphaFromFactor;
    };
    const Case cases[] = {{1.0f, 0, 0, 0}, {0.5f, 1, 1, 1}};
    SkyBoxDescList descriptions;
    ASSERT_TRUE(CBackdropFile().Load(descriptions));
    for (const Case& test : cases)
    {
        const CBackdrop backdrop(*descriptions[0], 1000.0f);
        // Address modes reach the device only where it holds others: start each draw from wrapping.
        for (const auto address :
             {platform::gpu::SamplerState::AddressU, platform::gpu::SamplerState::AddressV,
              platform::gpu::SamplerState::AddressW})
        {
            Device().SetSamplerState(0, address, platform::gpu::AddressWrap);
        }
        // The calls are cleared only after the address modes are reset, so that the resets are not
        // counted as part of the draw.
        Device().ClearCalls();
        DrawBackdrop(Graphics(), backdrop, test.m_Fade);
        EXPECT_EQ(CountCalls("SetRenderState(TextureFactor, 0x7FFFFFFF)"), test.m_Factor127) << test.m_Fade;
        EXPECT_EQ(CountCalls("SetRenderState(AlphaBlendEnable, 1)"), test.m_Blending) << test.m_Fade;
        EXPECT_EQ(CountCalls("SetTextureStageState(0, AlphaArg2, 3)"), test.m_AlphaFromFactor) << test.m_Fade;
        // The world matrix is the scale the backdrop was built with, 1000 on all three axes,
        // without rotation or offset.
        EXPECT_EQ(CountCalls("SetTransform(World, [1000 0 0 0; 0 1000 0 0; 0 0 1000 0; 0 0 0 1])"), 1u);
        if (&test == &cases[0])
        {
            // Later draws find culling off already, and the device is told of changes only.
            EXPECT_EQ(CountCalls("SetRenderState(CullMode, 1)"), 1u);
        }
        // Each address mode was set to wrapping before the draw, so the change to another mode is
        // recorded exactly once per axis.
        EXPECT_EQ(CountCalls("SetSamplerState(0, AddressU, 3)"), 1u);
        EXPECT_EQ(CountCalls("SetSamplerState(0, AddressV, 3)"), 1u);
        EXPECT_EQ(CountCalls("SetSamplerState(0, AddressW, 3)"), 1u);
        EXPECT_EQ(CountCalls("DrawPrimitive(TriangleList"), 1u);
        // The world matrix is the one from before.
        EXPECT_EQ(Calls().back().ToString().rfind("SetTransform(World, [1 0 0 0;", 0), 0u) << test.m_Fade;
    }
}

} // namespace
