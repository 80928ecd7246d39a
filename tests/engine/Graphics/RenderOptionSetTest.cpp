/*
 * Tests how render options are created, pooled, applied to the device state and read back. A set
 * finds or creates options by id, Apply pushes their values through the graphics object, and
 * destroying the set resets the options into shared pools for the next CreateRenderOption. The
 * checks compare pointers to prove reuse, reference counts to prove texture ownership, and
 * recorded calls or render state to prove what reached the device. All but the last test need the
 * graphics object of the fixture.
 */
#include "Graphics/RenderOptionSet.h"
#include "Graphics/RenderOptionPool.h"
#include "Graphics/Texture.h"

#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Corvath;

namespace
{
// The pools outlive a test, so each test starts and ends with empty ones.
class RenderOptionSetTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        FreeRenderOptionPools();
        RecordingGraphics::SetUp();
    }
    // Runs while m_Graphics is still alive, since the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { FreeRenderOptionPools(); }
};

// What a textured control of the interface holds: texture and factor, modulated colour and alpha, no culling.
void BuildControlSet(CRenderOptionSet& set, ITexture* texture)
{
    // The option takes a reference of its own, so the caller keeps the one it had and must still
    // release it.
    set.GetOption<CROTexture>(true)->SetTexture(texture);
    set.GetOption<CROTextureFactor>(true)->SetValue(0x80FFFFFF);
    set.GetOption<CROTextureColorArg0>(true)->SetValue(TextureArgument::kTexture);
    set.GetOption<CROTextureColorArg1>(true)->SetValue(TextureArgument::kTextureFactor);
    set.GetOption<CROTextureColorOp>(true)->SetValue(4);
    set.GetOption<CROTextureAlphaArg0>(true)->SetValue(TextureArgument::kTexture |
                                                       TextureArgument::kAlphaReplicate);
    set.GetOption<CROTextureAlphaArg1>(true)->SetValue(TextureArgument::kTextureFactor);
    set.GetOption<CROTextureAlphaMode>(true)->SetValue(4);
    set.GetOption<CROCullMode>(true)->SetValue(1);
}

// An option with a value other than the device's reset value, applied and then read back by a fresh one.
struct CaptureCase
{
    const char* name;
    std::function<IRenderOption*()> make;
};

// Builds a table row that only describes an option. The lambda holds copies of value and index and
// creates the option when the row is run, so building the table takes nothing from the pools. The
// cast relies on CreateRenderOption returning an Option for Option::kId.
template <typename Option>
CaptureCase Changed(const char* name, typename Option::ValueType value, int32_t index = 0)
{
    return {name, [value, index]
            {
                IRenderOption* const option = CreateRenderOption(Option::kId);
                static_cast<Option*>(option)->SetValue(value);
                option->SetIndex(index);
                return option;
            }};
}
// A file in the temporary directory for the length of a test.
class ScratchFile
{
public:
    // Binary mode keeps the bytes free of line-ending translation. The stream closes at the end of
    // the constructor body, so the contents are written out before a test opens the path.
    ScratchFile(const std::string& name, const std::string& contents)
        : m_Path(std::filesystem::temp_directory_path() / name)
    {
        std::ofstream out(m_Path, std::ios::binary);
        out << contents;
    }
    // A copy would remove the same file a second time, and while the other object still needs it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::filesystem::remove(m_Path); }

    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

// Appends the low byte first: 70 with size 4 becomes 46 00 00 00 in hex. The size must not exceed
// 4, as a shift by 32 or more is undefined for a 32-bit value.
void AppendLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
    {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// A 32-bit BMP file of two by two pixels.
std::string TwoByTwoBitmap()
{
    // Four pixels of 4 bytes each. A row is 8 bytes, already a multiple of four, so the format
    // asks for no row padding.
    constexpr uint32_t kPixelBytes = 16;
    // File header plus info header, 54 bytes, which is also the offset of the pixels; the whole
    // file is 54 + 16 = 70 bytes.
    constexpr uint32_t kHeaderBytes = 14 + 40;
    std::string bytes = "BM";
    AppendLittleEndian(bytes, kHeaderBytes + kPixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, kHeaderBytes, 4);
    AppendLittleEndian(bytes, 40, 4); // info header size
    AppendLittleEndian(bytes, 2, 4);  // width
    AppendLittleEndian(bytes, 2, 4);  // height
    AppendLittleEndian(bytes, 1, 2);  // planes
    AppendLittleEndian(bytes, 32, 2); // bits per pixel
    AppendLittleEndian(bytes, 0, 4);  // uncompressed
    AppendLittleEndian(bytes, kPixelBytes, 4);
    AppendLittleEndian(bytes, 2835, 4);
    AppendLittleEndian(bytes, 2835, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 0, 4);
    for (uint32_t pixel = 0; pixel < 4; ++pixel)
    {
        // Lands in the file as 99 66 33 FF, the blue, green, red order that BMP uses, with the top
        // byte last.
        AppendLittleEndian(bytes, 0xFF336699, 4);
    }
    return bytes;
}
} // namespace

TEST_F(RenderOptionSetTest, GetOptionCreatesOnceAndThenFindsIt)
{
    CRenderOptionSet set;
    IRenderOption* const made = set.GetOption(RenderOptionId::kCullMode, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetId(), RenderOptionId::kCullMode);
    EXPECT_EQ(set.GetOption(RenderOptionId::kCullMode, true), made);
    EXPECT_EQ(set.GetOption(RenderOptionId::kCullMode, false), made);
    EXPECT_EQ(set.GetOption<CROCullMode>(false), made);
    EXPECT_EQ(set.GetOptions().size(), 1u);
}

TEST_F(RenderOptionSetTest, GetOptionFindsOnlyTheOptionOfIndexZero)
{
    CRenderOptionSet set;
    CROTexture* const stage2 = set.GetOption<CROTexture>(true);
    // GetOption takes no index and creates at zero, so an option for another stage is created
    // first and moved afterwards. From then on the lookup no longer matches it, and the set can
    // hold two options of one id.
    ASSERT_TRUE(stage2->SetIndex(2));

    EXPECT_EQ(set.GetOption(RenderOptionId::kTexture, false), nullptr);
    IRenderOption* const stage0 = set.GetOption(RenderOptionId::kTexture, true);
    ASSERT_NE(stage0, nullptr);
    EXPECT_NE(stage0, stage2);
    EXPECT_EQ(stage0->GetIndex(), 0);
    EXPECT_EQ(set.GetOptions().size(), 2u);
}

TEST_F(RenderOptionSetTest, GetOptionWithoutCreateLeavesThePoolsAlone)
{
    IRenderOption* pooled = nullptr;
    {
        CRenderOptionSet dropped;
        // Leaving the scope destroys the set and sends this option back to its pool. The pointer
        // is kept only to compare addresses later.
        pooled = dropped.GetOption(RenderOptionId::kLightingEnable, true);
    }

    CRenderOptionSet set;
    EXPECT_EQ(set.GetOption(RenderOptionId::kLightingEnable, false), nullptr);
    EXPECT_TRUE(set.GetOptions().empty());

    // The pooled option is still the next one out, reset to off.
    auto* const next = static_cast<CROLightingEnable*>(CreateRenderOption(RenderOptionId::kLightingEnable));
    EXPECT_EQ(next, pooled);
    EXPECT_FALSE(next->GetValue());
    // This option was drawn straight from the pool and belongs to no set, so the test has to
    // return it itself.
    RecycleRenderOption(next);
}

TEST_F(RenderOptionSetTest, IdsOutsideTheTableAreNeitherFoundNorCreated)
{
    CRenderOptionSet set;
    // One id above the range and one below it, so both bounds of the lookup are exercised even
    // with creation allowed.
    EXPECT_EQ(set.GetOption(70, true), nullptr);
    EXPECT_EQ(set.GetOption(-1, true), nullptr);
    EXPECT_TRUE(set.GetOptions().empty());
}

TEST_F(RenderOptionSetTest, DestroyingTheSetResetsItsOptionsIntoThePools)
{
    ITexture* const texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(texture, nullptr);
    IRenderOption* cull = nullptr;
    {
        CRenderOptionSet set;
        BuildControlSet(set, texture);
        cull = set.GetOption(RenderOptionId::kCullMode, false);
        // One reference from CreateTexture and one held by the texture option; destroying the set
        // brings the count back to 1.
        EXPECT_EQ(texture->RefCount(), 2u);
    }
    EXPECT_EQ(texture->RefCount(), 1u);

    CRenderOptionSet again;
    CROCullMode* const reused = again.GetOption<CROCullMode>(true);
    EXPECT_EQ(reused, cull);
    // BuildControlSet stored 1 in this same object, so reading 3 shows that recycling reset the
    // value and did not merely store the object.
    EXPECT_EQ(reused->GetValue(), 3);
    EXPECT_EQ(again.GetOption<CROTexture>(true)->GetTexture(), nullptr);
    texture->Release();
}

TEST_F(RenderOptionSetTest, ApplyingTheSameSetTwiceReachesTheDeviceOnlyOnce)
{
    ITexture* const texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(texture, nullptr);
    {
        CRenderOptionSet set;
        BuildControlSet(set, texture);

        set.Apply();
        EXPECT_FALSE(Calls().empty()) << "the set differs from a reset device";
        // Clears the calls of the first pass, so the check below sees only what the second one
        // sends.
        Device().ClearCalls();

        set.Apply();
        EXPECT_TRUE(Calls().empty()) << Device().GetCallText();
    }
    texture->Release();
}

TEST_F(RenderOptionSetTest, ApplySetsEveryOptionInListOrder)
{
    CRenderOptionSet set;
    set.GetOption<CROCullMode>(true)->SetValue(1);
    // GetOption would return the cull option already in the set, so a second one of the same id
    // has to be created directly and added. Applied in list order, 1 is overwritten by 2; the fog
    // value shows that the pass goes on past the duplicate.
    auto* const later = static_cast<CROCullMode*>(CreateRenderOption(RenderOptionId::kCullMode));
    later->SetValue(2);
    set.Add(later);
    set.GetOption<CROFogEnd>(true)->SetValue(40.0f);

    set.Apply();
    EXPECT_EQ(Graphics().GetRenderState().m_CullMode, 2);
    EXPECT_EQ(Graphics().GetRenderState().m_FogEnd, 40.0f);
}

TEST_F(RenderOptionSetTest, AStageOptionAppliesToItsOwnStage)
{
    const CRenderState& state = Graphics().GetRenderState();
    // Copied before Apply, because state is a reference and shows the new values afterwards.
    const int32_t stage0Before = state.m_Stages[0].m_ColorArgs[1];
    CRenderOptionSet set;
    CROTextureColorArg1* const arg = set.GetOption<CROTextureColorArg1>(true);
    arg->SetValue(TextureArgument::kTextureFactor);
    ASSERT_TRUE(arg->SetIndex(2));

    set.Apply();
    EXPECT_EQ(state.m_Stages[2].m_ColorArgs[1], TextureArgument::kTextureFactor);
    EXPECT_EQ(state.m_Stages[0].m_ColorArgs[1], stage0Before);
}

TEST_F(RenderOptionSetTest, CaptureReadsWhatTheDeviceLastSet)
{
    // Each row makes a round trip. For the cull mode, the applied option holds 1 and the fresh one
    // its default 3, so they differ until Capture reads 1 back. A row with a default value would
    // pass even if Capture did nothing, hence the check before it.
    const std::vector<CaptureCase> cases = {
        Changed<CROCullMode>("cull mode", 1),
        Changed<CROClippingEnable>("clipping", false),
        Changed<CROClipPlane>("clip plane 3", {1.0f, 2.0f, 3.0f, 4.0f}, 3),
        Changed<CROScissorRect>("scissor rectangle", {1, 2, 30, 40}),
        Changed<CROLightEnable>("light 5", true, 5),
        Changed<CROAmbientLight>("ambient light", 0xFF203040),
        Changed<CROTextureColorArg1>("stage 2 colour argument 1", TextureArgument::kTextureFactor, 2),
        Changed<CROTextureAlphaArg2>("stage 7 alpha argument 2", TextureArgument::kDiffuse, 7),
        Changed<CROTextureBorderColor>("stage 7 border", 0xFF00FF00, 7),
        Changed<CROTextureMipFilter>("stage 1 mip filter", 2, 1),
        Changed<CRODepthFunction>("depth function", 2),
        Changed<CROStencilWriteMask>("stencil write mask", 0x0F),
        Changed<CROAlphaReference>("alpha reference", 128),
        Changed<CROBlendConstant>("blend constant", 0x11223344),
        Changed<CROFogEnd>("fog end", 10.0f),
        Changed<CROPointSizeMax>("point size maximum", 32.0f),
    };
    for (const CaptureCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        IRenderOption* const applied = row.make();
        applied->Apply();

        IRenderOption* const captured = CreateRenderOption(applied->GetId());
        // The index selects the stage, plane or light that is read, so it must be set before
        // Capture.
        captured->SetIndex(applied->GetIndex());
        EXPECT_FALSE(captured->Equals(*applied)) << "the case must differ from the option's default";
        captured->Capture();
        EXPECT_TRUE(captured->Equals(*applied));
        RecycleRenderOption(captured);
        RecycleRenderOption(applied);
    }
}

TEST_F(RenderOptionSetTest, CaptureReadsALightOfItsIndex)
{
    CROLight applied;
    CLight light;
    // The changed range is the marker that has to survive the trip through light slot 3.
    light.m_Record.range = 12.0f;
    applied.SetValue(light);
    ASSERT_TRUE(applied.SetIndex(3));
    applied.Apply();

    CROLight captured;
    ASSERT_TRUE(captured.SetIndex(3));
    captured.Capture();
    EXPECT_EQ(captured.GetValue().m_Record.range, 12.0f);
}

TEST_F(RenderOptionSetTest, ACapturedTextureIsReferenced)
{
    ITexture* const texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(texture, nullptr);
    {
        CROTexture applied;
        // Hands over the reference from CreateTexture instead of adding one, which is why this
        // test has no Release call. The count of 2 further down is this reference plus the one
        // Capture takes.
        applied.AdoptTexture(texture);
        ASSERT_TRUE(applied.SetIndex(1));
        applied.Apply();

        CROTexture captured;
        ASSERT_TRUE(captured.SetIndex(1));
        captured.Capture();
        EXPECT_EQ(captured.GetTexture(), texture);
        EXPECT_EQ(texture->RefCount(), 2u);
        // Unbinds stage 1 while both options still hold the texture, before their destructors drop
        // the references.
        Graphics().SetTexture(1, nullptr);
    }
}

TEST_F(RenderOptionSetTest, LoadingATextureThatIsNoReadableImageFails)
{
    const ScratchFile garbage("render-option-garbage.png", "\x89PNG but not really an image");
    // Covers a missing file, an existing file that starts like a PNG but cannot be decoded, and an
    // empty name. In each case the option must stay unloaded and without a texture.
    for (const std::string& name : {std::string("no/such/image.png"), garbage.Path(), std::string()})
    {
        SCOPED_TRACE(name);
        CROTexture option;
        option.SetFileName(name);
        EXPECT_FALSE(option.Load());
        EXPECT_FALSE(option.IsLoaded());
        EXPECT_EQ(option.GetTexture(), nullptr);
    }
}

TEST_F(RenderOptionSetTest, LoadingAReadableImageHoldsTheManagersTexture)
{
    // Declared before the options, so the file is removed only after they are destroyed.
    const ScratchFile image("render-option-image.bmp", TwoByTwoBitmap());
    CROTexture first;
    first.SetFileName(image.Path());
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.GetTexture()->GetWidth(), 2);

    // The manager caches by name, so a second option shares the texture.
    CROTexture second;
    second.SetFileName(image.Path());
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.GetTexture(), first.GetTexture());
}

TEST(RenderOptionSetWithoutGraphicsTest, GetOptionCreatesNothingWithoutAGraphicsObject)
{
    // Uses no fixture, so no graphics object is made here. The instance is shared by the whole
    // process, and this also stops the test if an earlier one left its object behind.
    ASSERT_EQ(IGraphics::Instance(), nullptr);
    CRenderOptionSet set;
    EXPECT_EQ(set.GetOption(RenderOptionId::kCullMode, true), nullptr);
    EXPECT_TRUE(set.GetOptions().empty());
}
