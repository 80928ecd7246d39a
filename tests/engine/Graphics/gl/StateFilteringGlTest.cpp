// State filtering only leaves out what the device already holds, so turning it off must not change a single
// pixel. Each scene is drawn twice on a fresh graphics object, filtering on and off, and the pictures are
// compared. The scenes change many states between draws, so that a filter keeping a stale state shows.

#include "GlGraphics.h"

#include "Graphics/Camera.h"
#include "Graphics/Light.h"
#include "Graphics/MaterialColor.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/StateFiltering.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using Corvath::CDXGraphics;
using Corvath::IResource;
using Corvath::ITexture;
using platform::gpu::Color;
using platform::gpu::Image;
using platform::gpu::Rect;

// These are the plain numbers the setters take. A value has meaning only for its own setter: 3 is
// equal, replace, linear fog or clamp.
constexpr int32_t kTriangleStrip = 5;
constexpr int32_t kCullNone = 1;
constexpr int32_t kCullClockwise = 2;
constexpr int32_t kCompareEqual = 3;
constexpr int32_t kCompareLessEqual = 4;
constexpr int32_t kCompareGreater = 5;
constexpr int32_t kCompareAlways = 8;
constexpr int32_t kStencilKeep = 1;
constexpr int32_t kStencilReplace = 3;
constexpr int32_t kFogLinear = 3;
constexpr int32_t kAddressClamp = 3;
constexpr int32_t kAddressMirror = 2;

struct TexturedVertex
{
    float x, y, z;
    Color color;
    float u, v;
};

// What a scene draws with, on one graphics object: its vertex type and the resources it makes, released
// before the graphics object goes.
class SceneKit
{
public:
    // Holds the graphics object by reference, so the object has to outlive the kit.
    explicit SceneKit(CDXGraphics& graphics) : m_Graphics(graphics)
    {
        m_VertexType = graphics.GetVertexType(
            Corvath::SVertexDeclaration{{{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
                                         {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
                                         {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0}}});
        Keep(m_VertexType);
    }

    SceneKit(const SceneKit&) = delete;
    SceneKit& operator=(const SceneKit&) = delete;

    ~SceneKit()
    {
        // The option sets go first, as their texture options refer to textures released just
        // below.
        m_Sets.clear();
        for (IResource* const resource : m_Resources)
        {
            resource->Release();
        }
    }

    CDXGraphics& Graphics() { return m_Graphics; }

    // Lighting off, so that vertex colours arrive as they are, and identity view and projection over the
    // whole back buffer: positions are clip space.
    void UseClipSpace()
    {
        m_Graphics.SetLightingEnable(false);
        Corvath::CCamera clipSpace;
        clipSpace.SetViewport(Rect{0, 0, m_Graphics.GetWidth(), m_Graphics.GetHeight()});
        m_Graphics.SetCamera(clipSpace, false);
    }

    // A square in clip space at depth z, texture coordinates 0 to uvEnd across it.
    void Square(float left, float top, float right, float bottom, Color color, float z = 0.5f,
                float uvEnd = 1.0f)
    {
        // Set on each call, so a square does not depend on the vertex type bound before it. The
        // strip turns clockwise on screen, which matters for the cull modes: kCullClockwise drops
        // it.
        m_Graphics.SetVertexType(m_VertexType);
        const TexturedVertex strip[] = {{left, top, z, color, 0.0f, 0.0f},
                                        {right, top, z, color, uvEnd, 0.0f},
                                        {left, bottom, z, color, 0.0f, uvEnd},
                                        {right, bottom, z, color, uvEnd, uvEnd}};
        m_Graphics.DrawUserPrimitives(strip, kTriangleStrip, sizeof(TexturedVertex), 2);
    }

    // A 2×2 texture of four texels, or a render target when texels is empty.
    ITexture* Texture(const std::vector<Color>& texels)
    {
        // An empty list asks for a 32 by 32 render target; otherwise the list holds four texels,
        // left to right and top to bottom.
        ITexture* const texture = m_Graphics.CreateTexture(texels.empty() ? 32 : 2, texels.empty() ? 32 : 2,
                                                           1, texels.empty(), false);
        // The kit takes the reference, so callers use the pointer but do not release it.
        Keep(texture);
        if (texture == nullptr || texels.empty())
        {
            return texture;
        }
        const Corvath::SLockedRect* const locked = texture->Lock();
        if (locked != nullptr)
        {
            for (size_t texel = 0; texel < texels.size(); ++texel)
            {
                // Rows are m_Pitch bytes apart, which may be more than two texels, hence the byte
                // pointer. Texel 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
                auto* const row = static_cast<std::byte*>(locked->m_Bits) +
                                  static_cast<ptrdiff_t>(texel / 2) * locked->m_Pitch;
                reinterpret_cast<Color*>(row)[texel % 2] = texels[texel];
            }
            texture->Unlock();
        }
        return texture;
    }

    Corvath::CRenderOptionSet& OptionSet()
    {
        // Each set sits behind its own pointer, so the reference handed out stays valid when the
        // vector grows.
        m_Sets.push_back(std::make_unique<Corvath::CRenderOptionSet>());
        return *m_Sets.back();
    }

    bool IsReady() const { return m_Ready; }

private:
    // Takes over one reference; a null is noted in m_Ready and not stored, so the destructor can
    // release without checking.
    void Keep(IResource* resource)
    {
        if (resource == nullptr)
        {
            m_Ready = false;
            return;
        }
        m_Resources.push_back(resource);
    }

    CDXGraphics& m_Graphics;
    Corvath::IVertexType* m_VertexType = nullptr;
    std::vector<IResource*> m_Resources;
    std::vector<std::unique_ptr<Corvath::CRenderOptionSet>> m_Sets;
    bool m_Ready = true;
};

// Option cannot be deduced from the value, so callers name it; the value converts to that option's
// type. When the set gives no option, nothing is set.
template <typename Option>
void SetOption(Corvath::CRenderOptionSet& set, const typename Option::ValueType& value)
{
    if (Option* const option = set.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

// Three option sets that agree in most options, applied in turn to overlapping squares.
void InterleavedOptionSets(SceneKit& kit)
{
    const std::vector<Color> texels[] = {{0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000},
                                         {0x80008000, 0x80FFFFFF, 0x80FFFFFF, 0x80008000},
                                         {0xFF0000FF, 0xFF00FFFF, 0xFF00FFFF, 0xFF0000FF}};
    // The second differs from the first in blending and depth writing, the third from the first in
    // colour operation and culling. Few states change from one set to the next, which leaves a
    // filter much to skip.
    const struct
    {
        int32_t colorOp;
        int32_t cullMode;
        bool blending;
        bool depthWrite;
    } materials[] = {{platform::gpu::TextureOpModulate, kCullNone, false, true},
                     {platform::gpu::TextureOpModulate, kCullNone, true, false},
                     {platform::gpu::TextureOpSelectArg1, kCullClockwise, false, true}};
    std::vector<Corvath::CRenderOptionSet*> sets;
    for (size_t index = 0; index < std::size(materials); ++index)
    {
        Corvath::CRenderOptionSet& set = kit.OptionSet();
        if (auto* const option = set.GetOption<Corvath::CROTexture>(true))
        {
            option->SetTexture(kit.Texture(texels[index]));
        }
        SetOption<Corvath::CROTextureColorOp>(set, materials[index].colorOp);
        SetOption<Corvath::CROCullMode>(set, materials[index].cullMode);
        SetOption<Corvath::CROAlphaBlendEnable>(set, materials[index].blending);
        SetOption<Corvath::CROSrcBlend>(set, materials[index].blending ? platform::gpu::BlendSrcAlpha
                                                                       : platform::gpu::BlendOne);
        SetOption<Corvath::CRODestBlend>(set, materials[index].blending ? platform::gpu::BlendInvSrcAlpha
                                                                        : platform::gpu::BlendZero);
        SetOption<Corvath::CRODepthWriteEnable>(set, materials[index].depthWrite);
        sets.push_back(&set);
    }
    // The sets run 0, 1, 2, 0 and so on, three squares each. Left edges are 0.18 apart and squares
    // 0.5 wide, so neighbours overlap, and depth falls from 0.9 to 0.5 so that each lies in front
    // of the one before. The third set culls clockwise strips, so its squares stay out of the
    // picture, and a stale cull mode would add or remove squares.
    for (int32_t square = 0; square < 9; ++square)
    {
        sets[static_cast<size_t>(square) % sets.size()]->Apply();
        const float left = -0.9f + 0.18f * static_cast<float>(square);
        kit.Square(left, 0.8f, left + 0.5f, -0.8f, 0xFFC0C0C0, 0.9f - 0.05f * static_cast<float>(square));
    }
}

// Simple materials with and without texture and blending, and address modes set in between.
void SimpleMaterials(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    Corvath::COldMaterial textured;
    textured.m_Stages[0] = {kit.Texture({0xFFFF8000, 0xFF0080FF, 0xFF0080FF, 0xFFFF8000}), kAddressClamp,
                            platform::gpu::TextureOpModulate};
    textured.m_CullMode = kCullNone;
    Corvath::COldMaterial blended = textured;
    blended.m_AlphaBlending = true;
    blended.m_Diffuse = {1.0f, 1.0f, 1.0f, 0.5f};
    blended.m_DepthTest = false;
    Corvath::COldMaterial plain;
    plain.m_CullMode = kCullNone;
    // Each material appears twice, with a different predecessor, so states are switched in both
    // directions.
    const Corvath::COldMaterial* const order[] = {&textured, &blended, &plain, &blended, &textured, &plain};
    for (size_t index = 0; index < std::size(order); ++index)
    {
        graphics.SetOldMaterial(order[index], false);
        if (index == 3)
        {
            // Overrides the clamp that the material asked for, for square 3. The textured material
            // at index 4 asks for clamp again, and a filter that missed this call would leave
            // mirroring on.
            graphics.SetTextureAddressU(0, kAddressMirror);
        }
        const float top = 0.9f - 0.3f * static_cast<float>(index);
        // Coordinates up to 2.5 go past the texture's edge, which makes the address mode visible.
        kit.Square(-0.9f + 0.1f * static_cast<float>(index), top, 0.6f, top - 0.5f, 0xFF80FF80, 0.5f, 2.5f);
    }
}

// Setters after a simple material, given values other than those the material sent.
void SettersAfterASimpleMaterial(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    Corvath::COldMaterial blended;
    blended.m_Stages[0] = {kit.Texture({0x80FF0000, 0x8000FF00, 0x800000FF, 0x80FFFFFF}), kAddressClamp,
                           platform::gpu::TextureOpModulate};
    blended.m_AlphaBlending = true;
    blended.m_CullMode = kCullNone;
    kit.Square(-1.0f, 1.0f, 1.0f, -1.0f, 0xFF402010);
    graphics.SetOldMaterial(&blended, false);
    kit.Square(-0.9f, 0.9f, 0.1f, -0.1f, 0xFFFFFFFF);
    // With both factors one, the last square adds its colour to what is there; point filtering
    // shows as hard edges in the enlarged 2 by 2 texture.
    graphics.SetSrcBlend(platform::gpu::BlendOne);
    graphics.SetDestBlend(platform::gpu::BlendOne);
    graphics.SetTextureMagFilter(0, platform::gpu::FilterPoint);
    kit.Square(-0.1f, 0.1f, 0.9f, -0.9f, 0xFFFFFFFF);
}

// The scissor rectangle and the viewport move between draws and clears.
void ScissorAndViewport(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    graphics.SetScissorTestEnable(true);
    graphics.SetScissorRect(Rect{4, 4, 40, 30});
    kit.Square(-1.0f, 1.0f, 1.0f, -1.0f, 0xFF20A0FF);
    graphics.SetScissorRect(Rect{20, 10, 60, 50});
    // The clear obeys the scissor too and fills just columns 20 to 59, rows 10 to 49.
    graphics.Clear(0xFF404000);
    kit.Square(-0.5f, 0.5f, 0.5f, -0.5f, 0xFFFF2020);
    graphics.SetScissorTestEnable(false);
    graphics.SetViewport(Rect{8, 40, 40, 64});
    // Clip space now spans the viewport of 32 by 24 pixels, so this quarter covers columns 8 to 23
    // and rows 40 to 51.
    kit.Square(-1.0f, 1.0f, 0.0f, 0.0f, 0xFF00FF00);
    // Switched on without a new rectangle: {20, 10, 60, 50} still stands. The white square would
    // fill rows 52 to 63, below that rectangle, so white appears only if the rectangle was lost.
    graphics.SetScissorTestEnable(true);
    kit.Square(0.0f, 0.0f, 1.0f, -1.0f, 0xFFFFFFFF);
}

// Depth tests and stencil writes, then drawing only where the stencil holds its reference.
void DepthAndStencil(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    kit.Square(-0.8f, 0.8f, 0.2f, -0.2f, 0xFFFF0000, 0.4f);
    graphics.SetDepthFunction(kCompareGreater);
    // Greater passes at 0.6 where red left 0.4 and fails against the cleared depth of 1, so green
    // shows only inside the red square.
    kit.Square(-0.6f, 0.6f, 0.6f, -0.6f, 0xFF00FF00, 0.6f);
    graphics.SetDepthFunction(kCompareLessEqual);
    graphics.SetDepthEnable(false);
    graphics.SetStencilEnable(true);
    graphics.SetStencilFunction(kCompareAlways);
    graphics.SetStencilPass(kStencilReplace);
    graphics.SetStencilReference(1);
    graphics.SetColorWriteEnable(false);
    kit.Square(-0.2f, 0.9f, 0.9f, -0.9f, 0xFFFFFFFF);
    graphics.SetColorWriteEnable(true);
    graphics.SetStencilFunction(kCompareEqual);
    graphics.SetStencilPass(kStencilKeep);
    // Blue appears where the stencil was marked with 1: x from -0.2 to 0.9 within the rows of this
    // square.
    kit.Square(-1.0f, 0.5f, 1.0f, -0.5f, 0xFF0000FF);
    graphics.SetStencilEnable(false);
    graphics.SetDepthEnable(true);
    kit.Square(-1.0f, -0.6f, 1.0f, -1.0f, 0xFFFFFF00, 0.1f);
}

// Lighting from the ambient light and the material, linear fog over depth, and the alpha test, each
// changed between draws; -0 and 0 as fog start mean the same picture.
void LightingFogAndAlphaTest(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    graphics.SetLightingEnable(true);
    graphics.SetAmbientMaterialSource(1);
    Corvath::CMaterialColor material;
    material.m_Record.ambient = {1.0f, 0.5f, 0.25f, 1.0f};
    graphics.SetMaterialColor(material);
    graphics.SetAmbientLight(0xFF808080);
    kit.Square(-1.0f, 1.0f, 0.0f, 0.0f, 0xFFFFFFFF);
    graphics.SetAmbientLight(0xFFFFFFFF);
    kit.Square(0.0f, 1.0f, 1.0f, 0.0f, 0xFFFFFFFF);
    graphics.SetLightingEnable(false);
    graphics.SetFogEnable(true);
    graphics.SetFogMode(kFogLinear);
    graphics.SetFogColor(0xFF00FFFF);
    // -0 and 0 compare equal but differ in their bits, so a filter may skip or send the later
    // change; the picture must not depend on it.
    graphics.SetFogStart(-0.0f);
    graphics.SetFogEnd(1.0f);
    // Linear fog from 0 to 1 keeps (1 - 0.3) / (1 - 0) = 0.7 of the red at depth 0.3 and mixes in
    // the fog colour for the rest.
    kit.Square(-1.0f, 0.0f, 0.0f, -1.0f, 0xFFFF0000, 0.3f);
    graphics.SetFogStart(0.0f);
    graphics.SetFogEnd(0.5f);
    kit.Square(-0.5f, -0.2f, 0.0f, -0.8f, 0xFFFF0000, 0.7f);
    graphics.SetFogEnable(false);
    graphics.SetAlphaTestEnable(true);
    graphics.SetAlphaFunction(kCompareGreater);
    graphics.SetAlphaReference(0x80);
    // Alpha 0x40 is not greater than 0x80, so this square is dropped; 0xC0 passes. Once the
    // reference is 0x20, 0x40 passes as well.
    kit.Square(0.0f, 0.0f, 1.0f, -0.5f, 0x40FF00FF);
    kit.Square(0.0f, -0.5f, 1.0f, -1.0f, 0xC0FF00FF);
    graphics.SetAlphaReference(0x20);
    kit.Square(0.2f, -0.1f, 0.8f, -0.4f, 0x40FFFF00);
}

// A picture drawn into a texture, then shown on the back buffer, twice.
void RenderTargetAndBack(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    ITexture* const target = kit.Texture({});
    ASSERT_NE(target, nullptr);
    graphics.SetCullMode(kCullNone);
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        graphics.SetRenderTarget(0, target);
        // In the second pass the target is still bound as a texture from the first. It has to come
        // off before drawing, since GL leaves reading from the target being drawn to undefined.
        graphics.SetTexture(0, nullptr);
        graphics.Clear(pass == 0 ? 0xFF203040 : 0xFF402030);
        kit.Square(-0.5f, 0.5f, 0.5f, -0.5f, pass == 0 ? 0xFFFF8000 : 0xFF00FF80);
        graphics.SetRenderTarget(0, nullptr);
        graphics.SetTexture(0, target);
        const float left = pass == 0 ? -1.0f : 0.0f;
        kit.Square(left, 1.0f, left + 1.0f, 0.0f, 0xFFFFFFFF);
    }
    graphics.SetTexture(0, nullptr);
    kit.Square(-1.0f, 0.0f, 1.0f, -1.0f, 0xFF8080FF);
}

// States set before a Present are still in force after it.
void AcrossAPresent(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    graphics.SetScissorTestEnable(true);
    graphics.SetScissorRect(Rect{0, 0, 48, 48});
    graphics.SetAlphaBlendEnable(true);
    graphics.SetSrcBlend(platform::gpu::BlendSrcAlpha);
    graphics.SetDestBlend(platform::gpu::BlendInvSrcAlpha);
    kit.Square(-1.0f, 1.0f, 1.0f, -1.0f, 0x80FF0000);
    graphics.EndScene();
    graphics.Present();
    graphics.BeginScene();
    // No state is set again after the Present, so blending and the 48 by 48 scissor have to come
    // from before it.
    kit.Square(-0.5f, 0.5f, 1.0f, -1.0f, 0x8000FF00);
    kit.Square(-1.0f, 1.0f, 0.0f, 0.0f, 0x80FF0000);
    graphics.SetScissorTestEnable(false);
    kit.Square(0.25f, -0.25f, 1.0f, -1.0f, 0xC00000FF);
}

// A reset returns the record and the device to their defaults, GL's buffers are made anew, and what is set
// afterwards must reach GL even where it equals what GL held before.
void AroundAReset(SceneKit& kit)
{
    CDXGraphics& graphics = kit.Graphics();
    graphics.SetScissorTestEnable(true);
    graphics.SetScissorRect(Rect{8, 8, 56, 56});
    // Off until the reset: if it stayed off, the green square at 0.3 would write no depth and the
    // blue one at 0.6 would cover it.
    graphics.SetDepthWriteEnable(false);
    graphics.SetCullMode(kCullNone);
    graphics.SetStencilEnable(true);
    graphics.SetStencilWriteMask(1);
    kit.Square(-1.0f, 1.0f, 1.0f, -1.0f, 0xFFFF0000);
    graphics.EndScene();
    graphics.Present();
    ASSERT_TRUE(graphics.ResetDevice());
    ASSERT_TRUE(graphics.BeginScene());
    // The reset dropped the lighting switch and camera that Draw had set.
    kit.UseClipSpace();
    graphics.SetCullMode(kCullNone);
    kit.Square(-1.0f, 1.0f, 0.5f, -0.5f, 0xFF00FF00, 0.3f);
    graphics.SetScissorTestEnable(true);
    // Same rectangle as before the reset: a filter that still remembered it would skip the call
    // and leave the new defaults in force.
    graphics.SetScissorRect(Rect{8, 8, 56, 56});
    kit.Square(-0.5f, 0.5f, 1.0f, -1.0f, 0xFF0000FF, 0.6f);
    // Only bit 0 of the reference 3 is written, so the stencil then holds 1, not 3.
    graphics.SetScissorTestEnable(false);
    graphics.SetStencilEnable(true);
    graphics.SetStencilFunction(kCompareAlways);
    graphics.SetStencilPass(kStencilReplace);
    graphics.SetStencilReference(3);
    graphics.SetStencilWriteMask(1);
    graphics.SetColorWriteEnable(false);
    kit.Square(-1.0f, 1.0f, 0.0f, -1.0f, 0xFFFFFFFF, 0.1f);
    graphics.SetColorWriteEnable(true);
    graphics.SetStencilFunction(kCompareEqual);
    graphics.SetStencilPass(kStencilKeep);
    // The stencil holds 1 in the left half and 0 elsewhere, neither equal to 3, so no yellow
    // appears. Had the write mask been lost, the left half would hold 3 and turn yellow.
    kit.Square(-1.0f, 1.0f, 1.0f, -1.0f, 0xFFFFFF00, 0.1f);
    graphics.SetStencilReference(1);
    kit.Square(-1.0f, 0.2f, 1.0f, -0.2f, 0xFFFF00FF, 0.1f);
}

// The name goes into failure messages only, so it may contain spaces.
struct SFilteringScene
{
    const char* name;
    std::function<void(SceneKit&)> draw;
};

class StateFilteringGlTest : public GlGraphics
{
protected:
    void TearDown() override
    {
        // The switch is global and Draw may leave it off, so later tests get it back on.
        platform::gpu::SetStateFiltering(true);
        GlGraphics::TearDown();
    }

    // The back buffer after the scene, drawn on a graphics object of its own in clip space.
    Image Draw(const SFilteringScene& scene, bool filtering)
    {
        // The old graphics object goes before the switch changes, and the new one is made after
        // it, so no object lives through both settings.
        m_Graphics.reset();
        platform::gpu::SetStateFiltering(filtering);
        m_Graphics = MakeGraphics();
        Image image;
        if (m_Graphics == nullptr)
        {
            ADD_FAILURE() << "no graphics object";
            return image;
        }
        {
            // The block ends the kit, and with it the scene's resources, while the graphics object
            // still exists.
            SceneKit kit(Graphics());
            EXPECT_TRUE(kit.IsReady()) << scene.name;
            EXPECT_TRUE(Graphics().BeginScene());
            kit.UseClipSpace();
            scene.draw(kit);
            Graphics().EndScene();
            EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        }
        return image;
    }
};

size_t DistinctColours(const Image& image)
{
    return std::set<Color>(image.pixels.begin(), image.pixels.end()).size();
}

TEST_F(StateFilteringGlTest, ScenesLookTheSameWithFilteringOnAndOff)
{
    const std::vector<SFilteringScene> scenes = {
        {"interleaved option sets", InterleavedOptionSets},
        {"simple materials", SimpleMaterials},
        {"setters after a simple material", SettersAfterASimpleMaterial},
        {"scissor and viewport", ScissorAndViewport},
        {"depth and stencil", DepthAndStencil},
        {"lighting, fog and alpha test", LightingFogAndAlphaTest},
        {"render target and back", RenderTargetAndBack},
        {"across a present", AcrossAPresent},
        {"around a reset", AroundAReset},
    };
    for (const SFilteringScene& scene : scenes)
    {
        const Image filtered = Draw(scene, true);
        const Image unfiltered = Draw(scene, false);
        // Two blank pictures would also match; three colours prove that something was drawn.
        EXPECT_GE(DistinctColours(filtered), 3u) << scene.name << " drew too little to compare";
        ASSERT_EQ(filtered.pixels.size(), unfiltered.pixels.size()) << scene.name;
        size_t differing = 0;
        for (size_t pixel = 0; pixel < filtered.pixels.size(); ++pixel)
        {
            differing += filtered.pixels[pixel] != unfiltered.pixels[pixel] ? 1 : 0;
        }
        // A count keeps the failure message to one number; comparing the vectors would print
        // pixels.
        EXPECT_EQ(differing, 0u) << scene.name;
    }
}

} // namespace
