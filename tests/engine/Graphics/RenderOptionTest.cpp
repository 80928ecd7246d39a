/*
 * Exercises render options made by CreateRenderOption: starting values, indices, cloning,
 * comparison, copying, pooling and texture references. DefaultTable pairs an id with a predicate
 * for its default; tests create an option, run the predicate on it and let OptionPtr hand it back
 * to the pools. Because the pools are shared, a test that compares addresses relies on the fixture
 * having emptied them first. The texture tests add a fake texture whose reference count shows
 * whether an option has let go of it.
 */
#include "Graphics/RenderOption.h"
#include "Graphics/RenderOptionPool.h"

#include "RenderOptionFakeTexture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Corvath;

namespace
{
// Options from the factory are handed back to the pools when the test is done with them.
struct RecycledOption
{
    // unique_ptr does not call its deleter for a null pointer, so an id that makes no option
    // recycles nothing.
    void operator()(IRenderOption* option) const { RecycleRenderOption(option); }
};
using OptionPtr = std::unique_ptr<IRenderOption, RecycledOption>;
// Clones are the caller's own.
using ClonePtr = std::unique_ptr<IRenderOption>;

// Gives an empty pointer for an id outside the table, so callers that dereference the result
// without a check must pass a valid id.
OptionPtr Create(int32_t id)
{
    return OptionPtr(CreateRenderOption(id));
}

// The cast to a reference throws std::bad_cast on a mismatch, so an id mapped to the wrong class
// fails the test at once instead of reading another type's value.
template <typename Option> Option& As(IRenderOption& option)
{
    return dynamic_cast<Option&>(option);
}

// The pools outlive a test, so each test starts and ends with empty ones.
class RenderOptionTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeRenderOptionPools(); }
    // The locals of a test body are destroyed before this runs, so options that an OptionPtr has
    // just recycled are freed here as well.
    void TearDown() override { FreeRenderOptionPools(); }
};

// Expected record for the light option, compared as a whole with ==, so each field gets a value.
// The cone angles are in radians: theta is a quarter of pi (45 degrees) and phi half of pi (90
// degrees).
platform::gpu::Light DefaultLight()
{
    platform::gpu::Light light;
    light.type = platform::gpu::LightPoint;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.specular = {};
    light.ambient = {};
    light.position = {0.0f, 0.0f, 0.0f};
    light.direction = {0.0f, 0.0f, 1.0f};
    light.range = 1.0f;
    light.falloff = 1.0f;
    light.attenuation0 = 0.0f;
    light.attenuation1 = 1.0f;
    light.attenuation2 = 0.0f;
    light.theta = 3.14159265f / 4.0f;
    light.phi = 3.14159265f / 2.0f;
    return light;
}

// Expected record for the material colour option, also compared as a whole. The alpha is 1 in all
// four colours, even in the black specular and emissive ones.
platform::gpu::Material DefaultMaterialColor()
{
    platform::gpu::Material material;
    material.diffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    material.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    material.specular = {0.0f, 0.0f, 0.0f, 1.0f};
    material.emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    material.power = 0.0f;
    return material;
}

// One row of the default table: the id and whether an option holds that id's default.
struct DefaultCase
{
    int32_t id;
    // Takes a non-const reference because As casts to a non-const option type.
    std::function<bool(IRenderOption&)> holdsDefault;
};

// Builds a row from the option type alone, so the id and the type it is cast to cannot disagree.
// The expected value is captured by copy, since the predicate outlives this call. Option has to be
// named explicitly: it cannot be deduced from its nested ValueType.
template <typename Option> DefaultCase Holds(typename Option::ValueType expected)
{
    return {Option::kId,
            [expected](IRenderOption& option) { return As<Option>(option).GetValue() == expected; }};
}

// Rows stand in id order, row 0 for id 0 and so on, and a new option needs its row at the matching
// place. Lighting is a parameter because its value depends on how the option was obtained: true
// when newly created, false after SetDefault or a trip through the pool. The light, material
// colour and texture rows have their own predicates because they check a nested record or several
// properties instead of one value.
std::vector<DefaultCase> DefaultTable(bool lightingEnable)
{
    using platform::gpu::Plane;
    using platform::gpu::Rect;
    return {
        Holds<CROFillMode>(3),
        Holds<CROShadeMode>(2),
        Holds<CROCullMode>(3),
        Holds<CROClippingEnable>(true),
        Holds<CROClipPlaneEnable>(false),
        Holds<CROClipPlane>(Plane{0.0f, 0.0f, 0.0f, 0.0f}),
        Holds<CROScissorTestEnable>(false),
        Holds<CROScissorRect>(Rect{0, 0, 0, 0}),
        Holds<CROLightingEnable>(lightingEnable),
        Holds<CROAmbientLight>(0),
        Holds<CROLightEnable>(false),
        {CROLight::kId,
         [](IRenderOption& option) { return As<CROLight>(option).GetValue().m_Record == DefaultLight(); }},
        {CROMaterialColor::kId, [](IRenderOption& option)
         { return As<CROMaterialColor>(option).GetValue().m_Record == DefaultMaterialColor(); }},
        Holds<CROVertexColorEnable>(true),
        Holds<CRODiffuseMaterialSource>(2),
        Holds<CROSpecularMaterialSource>(3),
        Holds<CROAmbientMaterialSource>(1),
        Holds<CROEmissiveMaterialSource>(1),
        Holds<CROSpecularEnable>(false),
        {CROTexture::kId,
         [](IRenderOption& option)
         {
             // An empty texture option has no texture, no file name and does not count as loaded;
             // all three must hold.
             const auto& texture = As<CROTexture>(option);
             return texture.GetTexture() == nullptr && texture.GetFileName().empty() && !texture.IsLoaded();
         }},
        Holds<CROTextureColorOp>(4),
        Holds<CROTextureColorArg0>(64),
        Holds<CROTextureColorArg1>(32),
        Holds<CROTextureColorArg2>(32),
        Holds<CROTextureAlphaMode>(2),
        Holds<CROTextureAlphaArg0>(66),
        Holds<CROTextureAlphaArg1>(34),
        Holds<CROTextureAlphaArg2>(34),
        Holds<CROTextureConstant>(0),
        Holds<CROTextureAddressU>(1),
        Holds<CROTextureAddressV>(1),
        Holds<CROTextureAddressW>(1),
        Holds<CROTextureBorderColor>(0),
        Holds<CROTextureMinFilter>(1),
        Holds<CROTextureMagFilter>(1),
        Holds<CROTextureMipFilter>(0),
        Holds<CROVertexShader>(nullptr),
        Holds<CROPixelShader>(nullptr),
        Holds<CRODepthEnable>(true),
        Holds<CRODepthWriteEnable>(true),
        Holds<CRODepthFunction>(4),
        Holds<CROStencilEnable>(false),
        Holds<CROStencilFail>(1),
        Holds<CROStencilZFail>(1),
        Holds<CROStencilPass>(1),
        Holds<CROStencilReference>(0),
        Holds<CROStencilFunction>(8),
        Holds<CROStencilMask>(0xFFFFFFFF),
        Holds<CROStencilWriteMask>(0xFFFFFFFF),
        Holds<CROAlphaBlendEnable>(false),
        Holds<CROAlphaTestEnable>(false),
        Holds<CROAlphaReference>(0),
        Holds<CROAlphaFunction>(8),
        Holds<CROBlendOperation>(1),
        Holds<CROSrcBlend>(2),
        Holds<CRODestBlend>(1),
        Holds<CROTextureFactor>(0xFFFFFFFF),
        Holds<CROBlendConstant>(0xFFFFFFFF),
        Holds<CROColorWriteEnable>(true),
        Holds<CRODitherEnable>(false),
        Holds<CROFogEnable>(false),
        Holds<CROFogColor>(0),
        Holds<CROFogMode>(3),
        Holds<CROFogStart>(0.0f),
        Holds<CROFogEnd>(1.0f),
        Holds<CROFogDensity>(1.0f),
        Holds<CROPointSize>(1.0f),
        Holds<CROPointSizeMin>(1.0f),
        Holds<CROPointSizeMax>(64.0f),
        Holds<CROAntiAliasLineEnable>(false),
    };
}

// Ids whose options accept an index above 0: 4 and 5 for clip planes, 10 and 11 for lights, and 19
// (texture) to 35 (mip filter) for texture stages. The numbers follow the row order of
// DefaultTable and must move with it.
bool IsIndexedId(int32_t id)
{
    return id == 4 || id == 5 || id == 10 || id == 11 || (id >= 19 && id <= 35);
}
} // namespace

// Guards the table-driven tests: they visit just the ids that have a row, so a missing row would
// leave an id unchecked without any failure. The size is asserted first, then each row number must
// equal its id.
TEST_F(RenderOptionTest, TheDefaultTableCoversEveryIdInOrder)
{
    const std::vector<DefaultCase> table = DefaultTable(true);
    ASSERT_EQ(table.size(), static_cast<size_t>(RenderOptionId::kCount));
    for (size_t row = 0; row < table.size(); ++row)
    {
        EXPECT_EQ(table[row].id, static_cast<int32_t>(row));
    }
}

// The pools start empty and each id occurs once in the table, so no row receives an option
// recycled by an earlier row. Hence the table is asked for with lighting on.
TEST_F(RenderOptionTest, AFreshOptionHoldsItsIdsInitialValueAtIndexZero)
{
    for (const DefaultCase& row : DefaultTable(true))
    {
        SCOPED_TRACE("id " + std::to_string(row.id));
        const OptionPtr option = Create(row.id);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->GetId(), row.id);
        EXPECT_EQ(option->GetIndex(), 0);
        EXPECT_EQ(option->GetWord(), 0);
        EXPECT_TRUE(row.holdsDefault(*option));
    }
}

// Sends one option of each id through the pool and takes it out again. The table is asked for with
// lighting off, the value that recycling leaves behind.
TEST_F(RenderOptionTest, APooledOptionHoldsTheDefaultSoLightingIsOff)
{
    for (const DefaultCase& row : DefaultTable(false))
    {
        SCOPED_TRACE("id " + std::to_string(row.id));
        // Held as a raw pointer because the test recycles it by hand; an OptionPtr would recycle
        // it a second time.
        IRenderOption* const fresh = CreateRenderOption(row.id);
        fresh->SetWord(9);
        RecycleRenderOption(fresh);

        const OptionPtr pooled = Create(row.id);
        // The same address shows that the option came from the pool and was not newly made.
        EXPECT_EQ(pooled.get(), fresh);
        EXPECT_TRUE(row.holdsDefault(*pooled));
    }
}

// Shows the difference between creation and SetDefault on one object, without the pool in between.
TEST_F(RenderOptionTest, LightingEnableIsCreatedOnButDefaultsToOff)
{
    const OptionPtr option = Create(RenderOptionId::kLightingEnable);
    auto& lighting = As<CROLightingEnable>(*option);
    EXPECT_TRUE(lighting.GetValue());
    lighting.SetDefault();
    EXPECT_FALSE(lighting.GetValue());
}

TEST_F(RenderOptionTest, RecyclingResetsAChangedValue)
{
    IRenderOption* const option = CreateRenderOption(RenderOptionId::kCullMode);
    As<CROCullMode>(*option).SetValue(1);
    RecycleRenderOption(option);

    const OptionPtr again = Create(RenderOptionId::kCullMode);
    // Asserted before the value is read: a newly made option also holds 3, so the next check would
    // prove nothing about recycling if this were another object.
    ASSERT_EQ(again.get(), option);
    EXPECT_EQ(As<CROCullMode>(*again).GetValue(), 3);
}

// Each pool works as a stack. After first and then second are recycled, the next two requests give
// second and then first.
TEST_F(RenderOptionTest, ThePoolHandsBackTheLastRecycledOptionFirst)
{
    IRenderOption* const first = CreateRenderOption(RenderOptionId::kFogEnd);
    IRenderOption* const second = CreateRenderOption(RenderOptionId::kFogEnd);
    RecycleRenderOption(first);
    RecycleRenderOption(second);

    const OptionPtr a = Create(RenderOptionId::kFogEnd);
    const OptionPtr b = Create(RenderOptionId::kFogEnd);
    EXPECT_EQ(a.get(), second);
    EXPECT_EQ(b.get(), first);
}

// Valid ids run from 0 to 69. The list tries both sides of that range: -1 just below, 70 just
// above, and values far out in either direction.
TEST_F(RenderOptionTest, IdsOutsideTheTableMakeNoOption)
{
    for (const int32_t id : {-1, 70, 71, 1000, std::numeric_limits<int32_t>::min()})
    {
        EXPECT_EQ(CreateRenderOption(id), nullptr) << "id " << id;
    }
}

// Valid indices run from 0 to count - 1, and a refused SetIndex leaves the old index in place. For
// a clip plane with count 6, index 5 is accepted, 6 and -1 are refused, and the index is still 5
// at the end. With count 1 only index 0 passes.
TEST_F(RenderOptionTest, OnlyStagePlaneAndLightOptionsTakeAnIndexWithinTheirCount)
{
    struct IndexCase
    {
        int32_t id;
        int32_t count;
    };
    const IndexCase cases[] = {{RenderOptionId::kClipPlaneEnable, 6}, {RenderOptionId::kClipPlane, 6},
                               {RenderOptionId::kLightEnable, 8},     {RenderOptionId::kLight, 8},
                               {RenderOptionId::kTexture, 8},         {RenderOptionId::kTextureMipFilter, 8},
                               {RenderOptionId::kCullMode, 1},        {RenderOptionId::kVertexShader, 1},
                               {RenderOptionId::kTextureFactor, 1}};
    for (const IndexCase& row : cases)
    {
        SCOPED_TRACE("id " + std::to_string(row.id));
        const OptionPtr option = Create(row.id);
        EXPECT_EQ(RenderOptionIndexCount(row.id), row.count);
        EXPECT_TRUE(option->SetIndex(row.count - 1));
        EXPECT_FALSE(option->SetIndex(row.count));
        EXPECT_FALSE(option->SetIndex(-1));
        EXPECT_EQ(option->GetIndex(), row.count - 1);
    }
}

// Index 3 separates the two groups: it is below the counts 6 and 8 but above the single slot of
// the other options. Where SetIndex refuses it the option stays at 0, so its clone must be at 0
// too. The word 42 must not reach the clone, which starts at 0.
TEST_F(RenderOptionTest, CloneKeepsTheIndexExactlyForTheIndexedIdsAndDropsTheWord)
{
    for (int32_t id = 0; id < RenderOptionId::kCount; ++id)
    {
        SCOPED_TRACE("id " + std::to_string(id));
        const OptionPtr option = Create(id);
        EXPECT_EQ(option->SetIndex(3), IsIndexedId(id));
        option->SetWord(42);

        const ClonePtr clone(option->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), option.get());
        EXPECT_EQ(clone->GetId(), id);
        EXPECT_EQ(clone->GetIndex(), IsIndexedId(id) ? 3 : 0);
        EXPECT_EQ(clone->GetWord(), 0);
    }
}

TEST_F(RenderOptionTest, CloneCopiesTheValue)
{
    const OptionPtr plane = Create(RenderOptionId::kClipPlane);
    // Four different numbers, one of them negative, so that a swapped or dropped component shows.
    As<CROClipPlane>(*plane).SetValue({1.0f, -2.0f, 3.0f, 0.5f});
    const ClonePtr planeClone(plane->Clone());
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments.
    EXPECT_EQ(As<CROClipPlane>(*planeClone).GetValue(), (platform::gpu::Plane{1.0f, -2.0f, 3.0f, 0.5f}));
    EXPECT_TRUE(planeClone->Equals(*plane));

    const OptionPtr light = Create(RenderOptionId::kLight);
    CLight far;
    // Moved away from the default range of 1, so a clone that merely held the default would fail.
    far.m_Record.range = 25.0f;
    As<CROLight>(*light).SetValue(far);
    const ClonePtr lightClone(light->Clone());
    EXPECT_EQ(As<CROLight>(*lightClone).GetValue().m_Record.range, 25.0f);
}

// Equals is not reflexive for these two ids, so code cannot use it to find out that a light or
// material is unchanged. That is why the clone test above compares the light's range instead of
// calling Equals.
TEST_F(RenderOptionTest, LightAndMaterialColourNeverCompareEqualEvenWithThemselves)
{
    for (const int32_t id : {RenderOptionId::kLight, RenderOptionId::kMaterialColor})
    {
        SCOPED_TRACE("id " + std::to_string(id));
        const OptionPtr option = Create(id);
        const ClonePtr clone(option->Clone());
        EXPECT_FALSE(option->Equals(*clone));
        EXPECT_FALSE(option->Equals(*option));
    }
}

// Changes one thing at a time: first the id differs, then nothing, then the index, then the value.
TEST_F(RenderOptionTest, EqualsNeedsTheSameIdValueAndIndex)
{
    const OptionPtr arg1 = Create(RenderOptionId::kTextureColorArg1);
    const OptionPtr arg2 = Create(RenderOptionId::kTextureColorArg2);
    const OptionPtr other = Create(RenderOptionId::kTextureColorArg1);
    // Both arguments default to 32, yet they are different settings.
    EXPECT_FALSE(arg1->Equals(*arg2));
    EXPECT_TRUE(arg1->Equals(*other));

    ASSERT_TRUE(other->SetIndex(1));
    EXPECT_FALSE(arg1->Equals(*other));
    // Back to index 0, so that the last check differs in the value alone, 80 against 32.
    ASSERT_TRUE(other->SetIndex(0));

    As<CROTextureColorArg1>(*other).SetValue(80);
    EXPECT_FALSE(arg1->Equals(*other));
}

// Both ids default to 32, so the source is set to 80 and its word to 5; otherwise a copy that
// wrongly went through could not be told from no copy.
TEST_F(RenderOptionTest, CopyFromAnotherIdChangesNothing)
{
    const OptionPtr source = Create(RenderOptionId::kTextureColorArg1);
    As<CROTextureColorArg1>(*source).SetValue(80);
    source->SetWord(5);
    const OptionPtr target = Create(RenderOptionId::kTextureColorArg2);

    target->CopyFrom(*source);
    EXPECT_EQ(As<CROTextureColorArg2>(*target).GetValue(), 32);
    EXPECT_EQ(target->GetWord(), 0);
}

// CopyFrom treats index and word the opposite way from Clone: Clone keeps the index and drops the
// word, while CopyFrom takes the word and leaves the target at its own index, here 2 and not 4.
TEST_F(RenderOptionTest, CopyFromTheSameIdTakesValueAndWordButKeepsTheIndex)
{
    const OptionPtr source = Create(RenderOptionId::kTextureAddressU);
    As<CROTextureAddressU>(*source).SetValue(3);
    source->SetWord(5);
    ASSERT_TRUE(source->SetIndex(4));
    const OptionPtr target = Create(RenderOptionId::kTextureAddressU);
    ASSERT_TRUE(target->SetIndex(2));

    target->CopyFrom(*source);
    EXPECT_EQ(As<CROTextureAddressU>(*target).GetValue(), 3);
    EXPECT_EQ(target->GetWord(), 5);
    EXPECT_EQ(target->GetIndex(), 2);
}

// The test creates no graphics object, so Capture has nothing to read from. The value 7.5 differs
// from the default 0, which shows that Capture neither resets nor overwrites it.
TEST_F(RenderOptionTest, WithoutAGraphicsObjectCaptureKeepsTheValueAndApplyDoesNothing)
{
    const OptionPtr option = Create(RenderOptionId::kFogStart);
    As<CROFogStart>(*option).SetValue(7.5f);
    option->Capture();
    option->Apply();
    EXPECT_EQ(As<CROFogStart>(*option).GetValue(), 7.5f);
}

// Gives each test a fake texture with one reference owned by the fixture, so a count of 1 means
// that no option holds it.
class RenderOptionTextureTest : public RenderOptionTest
{
protected:
    void SetUp() override
    {
        RenderOptionTest::SetUp();
        m_Texture = new RenderOptionFakeTexture;
    }
    void TearDown() override
    {
        // Checked before the base class empties the pools: an option that went into a pool with
        // its texture still attached shows up here as a count above 1.
        EXPECT_EQ(m_Texture->RefCount(), 1u) << "the options hold on to the texture";
        m_Texture->Release();
        RenderOptionTest::TearDown();
    }

    CROTexture& TextureOption(const OptionPtr& option) { return As<CROTexture>(*option); }

    RenderOptionFakeTexture* m_Texture = nullptr;
};

// The option lives on the stack in an inner scope, so its destructor runs without the pool being
// involved. The count goes 1, 2, stays at 2 on the repeated call, and returns to 1.
TEST_F(RenderOptionTextureTest, SetTextureHoldsAReferenceUntilTheOptionGoes)
{
    {
        CROTexture option;
        option.SetTexture(m_Texture);
        EXPECT_EQ(m_Texture->RefCount(), 2u);
        EXPECT_TRUE(option.IsLoaded());
        // Setting the held texture again neither loses nor doubles the reference.
        option.SetTexture(m_Texture);
        EXPECT_EQ(m_Texture->RefCount(), 2u);
    }
    EXPECT_EQ(m_Texture->RefCount(), 1u);
}

// SetTexture adds a reference, whereas AdoptTexture takes over one that the caller already has.
// AddRef raises the count to 2, adopting leaves it there, and adopting null releases the held
// texture and brings it back to 1.
TEST_F(RenderOptionTextureTest, AdoptTextureKeepsTheCallersReference)
{
    CROTexture option;
    option.AdoptTexture(static_cast<ITexture*>(m_Texture->AddRef()));
    EXPECT_EQ(m_Texture->RefCount(), 2u);
    option.AdoptTexture(nullptr);
    EXPECT_EQ(m_Texture->RefCount(), 1u);
    EXPECT_FALSE(option.IsLoaded());
}

// The count tells who holds the texture: fixture 1, option 2, clone 3, copy 4. All the options let
// go when the locals are destroyed, which TearDown then confirms.
TEST_F(RenderOptionTextureTest, CloneAndCopyFromTakeReferencesOfTheirOwn)
{
    const OptionPtr option = Create(RenderOptionId::kTexture);
    TextureOption(option).SetTexture(m_Texture);
    TextureOption(option).SetFileName("art/stone.tga");
    ASSERT_TRUE(option->SetIndex(2));

    const ClonePtr clone(option->Clone());
    EXPECT_EQ(m_Texture->RefCount(), 3u);
    EXPECT_EQ(clone->GetIndex(), 2);
    EXPECT_EQ(As<CROTexture>(*clone).GetFileName(), "art/stone.tga");
    EXPECT_TRUE(clone->Equals(*option));

    const OptionPtr copy = Create(RenderOptionId::kTexture);
    // CopyFrom leaves the index alone, so copy stays at stage 0 while option is at stage 2; the
    // Equals check below depends on that.
    copy->CopyFrom(*option);
    EXPECT_EQ(m_Texture->RefCount(), 4u);
    EXPECT_EQ(TextureOption(copy).GetTexture(), m_Texture);
    EXPECT_EQ(TextureOption(copy).GetFileName(), "art/stone.tga");
    // Same texture, other stage.
    EXPECT_FALSE(copy->Equals(*option));

    // Copying onto itself keeps the one reference.
    copy->CopyFrom(*copy);
    EXPECT_EQ(m_Texture->RefCount(), 4u);
}

// Three ways to give up the texture, each starting from a held one and each bringing the count
// back to 1.
TEST_F(RenderOptionTextureTest, UnloadSetDefaultAndRecyclingReleaseTheTexture)
{
    const OptionPtr option = Create(RenderOptionId::kTexture);
    TextureOption(option).SetTexture(m_Texture);
    option->Unload();
    EXPECT_EQ(m_Texture->RefCount(), 1u);
    EXPECT_FALSE(option->IsLoaded());

    TextureOption(option).SetTexture(m_Texture);
    TextureOption(option).SetFileName("art/stone.tga");
    // Clears the file name as well as the texture.
    option->SetDefault();
    EXPECT_EQ(m_Texture->RefCount(), 1u);
    EXPECT_TRUE(TextureOption(option).GetFileName().empty());

    IRenderOption* const recycled = CreateRenderOption(RenderOptionId::kTexture);
    As<CROTexture>(*recycled).SetTexture(m_Texture);
    RecycleRenderOption(recycled);
    // The option is in the pool at this point, so the texture was released by recycling itself and
    // not by a later reuse or by freeing the pool.
    EXPECT_EQ(m_Texture->RefCount(), 1u);
}

// The file name points at nothing that could be loaded, so success can only come from the texture
// already held.
TEST_F(RenderOptionTextureTest, LoadWithATextureAlreadyHeldKeepsIt)
{
    CROTexture option;
    option.SetTexture(m_Texture);
    option.SetFileName("no such file.png");
    EXPECT_TRUE(option.Load());
    EXPECT_EQ(option.GetTexture(), m_Texture);
    option.Unload();
}

// The test sets up no texture manager, so Load must report failure. A file name alone does not
// make the option loaded.
TEST_F(RenderOptionTextureTest, LoadWithoutATextureManagerFails)
{
    CROTexture option;
    option.SetFileName("art/stone.tga");
    EXPECT_FALSE(option.Load());
    EXPECT_FALSE(option.IsLoaded());
}
