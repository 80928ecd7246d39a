/*
 * Checks the field values of a default-constructed COldMaterial in three groups: colour sources
 * and colours, switches and modes for drawing, and the texture stages. Each test builds its own
 * const material and reads the public fields directly, with no device or fixture. A deliberate
 * change of a default therefore has to be repeated in the expected values here.
 */
#include "Graphics/OldMaterial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace
{

using Corvath::COldMaterial;
using platform::gpu::ColorValue;

constexpr ColorValue kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The fourth component is zero too, so this is not the counterpart of kWhite with only the colour
// removed.
constexpr ColorValue kBlack{0.0f, 0.0f, 0.0f, 0.0f};

TEST(OldMaterialTest, FreshMaterialTakesItsColoursFromTheVertexDiffuse)
{
    const COldMaterial material;
    EXPECT_EQ(material.m_AmbientSource, 1);
    EXPECT_EQ(material.m_DiffuseSource, 2);
    EXPECT_EQ(material.m_EmissiveSource, 1);
    EXPECT_EQ(material.m_SpecularSource, 0);
    EXPECT_EQ(material.m_Ambient, kWhite);
    EXPECT_EQ(material.m_Diffuse, kWhite);
    EXPECT_EQ(material.m_Emissive, kBlack);
    EXPECT_EQ(material.m_Specular, kBlack);
    EXPECT_EQ(material.m_Power, 0.0f);
}

TEST(OldMaterialTest, FreshMaterialDrawsUnlitSolidAndDepthTested)
{
    const COldMaterial material;
    EXPECT_FALSE(material.m_AlphaBlending);
    EXPECT_FALSE(material.m_Lighting);
    EXPECT_FALSE(material.m_SetAmbientLight);
    EXPECT_EQ(material.m_AmbientLight, 0xFFFFFFFFu);
    EXPECT_TRUE(material.m_DepthTest);
    EXPECT_TRUE(material.m_DepthWrite);
    EXPECT_EQ(material.m_FillMode, 3);
    EXPECT_EQ(material.m_ShadeMode, 2);
    EXPECT_EQ(material.m_CullMode, 3);
}

TEST(OldMaterialTest, OnlyTheFirstStageModulatesAtFirst)
{
    struct StageCase
    {
        int stage;
        int32_t colorOperation;
    };
    static constexpr StageCase kCases[] = {{0, 4}, {1, 1}, {2, 1}, {3, 1}};
    // Ties the table to the number of stages, so an added stage without a row stops the build
    // instead of going untested.
    static_assert(std::size(kCases) == COldMaterial::kStageCount);

    const COldMaterial material;
    for (const StageCase& expected : kCases)
    {
        SCOPED_TRACE(expected.stage);
        const Corvath::SOldMaterialStage& stage = material.m_Stages[expected.stage];
        EXPECT_EQ(stage.m_Texture, nullptr);
        EXPECT_EQ(stage.m_AddressMode, 3);
        EXPECT_EQ(stage.m_ColorOperation, expected.colorOperation);
    }
}

} // namespace
