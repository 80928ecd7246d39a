/*
 * Maps each value option class to its place in the render state, its device setter and its
 * default, all at compile time. Each specialisation of SOptionSetting inherits Read and Write from
 * one of four bases, chosen by whether the device holds the setting once, per index, per texture
 * stage or as one argument of a stage. TRenderOption calls them: Capture goes through Read, Apply
 * through Write, and SetDefault through Default. Read and Write share one signature across the
 * bases, so the caller passes an index even where it is ignored.
 */
#pragma once

#include "Graphics/Graphics.h"
#include "Graphics/RenderOption.h"
#include "Graphics/RenderState.h"

#include <cstddef>

namespace Corvath
{

// What ties each value option to the device: Default() (and Initial() where a new option differs), and from
// the base Read (the render-state field of the id and index) and Write (the device setter).
template <typename Option> struct SOptionSetting;

// A setting the device holds once.
template <auto Field, auto Setter> struct SDeviceSetting
{
    // Returns by value, so a captured value does not change when the render state does later. The
    // index is unnamed because there is only one field to read.
    static auto Read(const CRenderState& state, int32_t) { return state.*Field; }
    // Value is deduced from the option, and the setter is a member pointer fixed at compile time,
    // so a wrong pairing of option and setter fails to compile only when the types do not convert.
    template <typename Value> static void Write(IGraphics& graphics, int32_t, const Value& value)
    {
        (graphics.*Setter)(value);
    }
};

// A setting held per clip plane or per light.
template <auto Field, auto Setter> struct SIndexedSetting
{
    static auto Read(const CRenderState& state, int32_t index)
    {
        // There is no range check here. IRenderOption::SetIndex has already refused an index
        // outside the array.
        return (state.*Field)[static_cast<size_t>(index)];
    }
    // Unlike the single setting, the index goes to the setter as its first argument.
    template <typename Value> static void Write(IGraphics& graphics, int32_t index, const Value& value)
    {
        (graphics.*Setter)(index, value);
    }
};

// A setting held per texture stage.
template <auto Field, auto Setter> struct SStageSetting
{
    static auto Read(const CRenderState& state, int32_t stage)
    {
        // Here the array is m_Stages and Field is a member of one stage, whereas SIndexedSetting
        // has the array itself as its field.
        return state.m_Stages[static_cast<size_t>(stage)].*Field;
    }
    template <typename Value> static void Write(IGraphics& graphics, int32_t stage, const Value& value)
    {
        (graphics.*Setter)(stage, value);
    }
};

// One of the three colour or alpha arguments of a texture stage.
template <auto Arguments, size_t Argument, auto Setter> struct SStageArgumentSetting
{
    static int32_t Read(const CRenderState& state, int32_t stage)
    {
        // Two steps: the stage picks the argument array, then Argument, fixed at compile time,
        // picks the entry. For CROTextureColorArg2 at stage 1 this reads
        // m_Stages[1].m_ColorArgs[2].
        return (state.m_Stages[static_cast<size_t>(stage)].*Arguments)[Argument];
    }
    // The argument number is not passed on, since each argument has a setter of its own. Argument
    // and Setter must therefore name the same one, or Capture and Apply would work on different
    // settings.
    static void Write(IGraphics& graphics, int32_t stage, int32_t value) { (graphics.*Setter)(stage, value); }
};

// Typical of the settings below: after SetDefault the option holds 3, Apply calls SetFillMode(3),
// and Capture replaces the 3 with m_FillMode of the render state.
template <>
struct SOptionSetting<CROFillMode> : SDeviceSetting<&CRenderState::m_FillMode, &IGraphics::SetFillMode>
{
    static int32_t Default() { return 3; }
};
template <>
struct SOptionSetting<CROShadeMode> : SDeviceSetting<&CRenderState::m_ShadeMode, &IGraphics::SetShadeMode>
{
    static int32_t Default() { return 2; }
};
template <>
struct SOptionSetting<CROCullMode> : SDeviceSetting<&CRenderState::m_CullMode, &IGraphics::SetCullMode>
{
    static int32_t Default() { return 3; }
};
template <>
struct SOptionSetting<CROClippingEnable>
    : SDeviceSetting<&CRenderState::m_Clipping, &IGraphics::SetClippingEnable>
{
    // A default is a value to write, not an absence of one: applying a reset option turns clipping
    // on.
    static bool Default() { return true; }
};
// The index chooses the plane, and the same default serves all of them.
template <>
struct SOptionSetting<CROClipPlaneEnable>
    : SIndexedSetting<&CRenderState::m_ClipPlaneEnables, &IGraphics::SetClipPlaneEnable>
{
    static bool Default() { return false; }
};
template <>
struct SOptionSetting<CROClipPlane> : SIndexedSetting<&CRenderState::m_ClipPlanes, &IGraphics::SetClipPlane>
{
    // Separate from the enable option of the same plane, so resetting one leaves the other as it
    // was.
    static platform::gpu::Plane Default() { return platform::gpu::Plane{}; }
};
template <>
struct SOptionSetting<CROScissorTestEnable>
    : SDeviceSetting<&CRenderState::m_ScissorTest, &IGraphics::SetScissorTestEnable>
{
    static bool Default() { return false; }
};
// The rectangle and the test that uses it are two options; setting the rectangle does not switch
// the test on.
template <>
struct SOptionSetting<CROScissorRect>
    : SDeviceSetting<&CRenderState::m_ScissorRect, &IGraphics::SetScissorRect>
{
    static platform::gpu::Rect Default() { return platform::gpu::Rect{}; }
};
template <>
struct SOptionSetting<CROLightingEnable>
    : SDeviceSetting<&CRenderState::m_Lighting, &IGraphics::SetLightingEnable>
{
    // A new option lights; one reset by SetDefault (as every pooled one is) does not.
    static bool Initial() { return true; }
    // SetDefault uses this one, so a lighting option from the pool starts false while a new one
    // starts true.
    static bool Default() { return false; }
};
template <>
struct SOptionSetting<CROAmbientLight>
    : SDeviceSetting<&CRenderState::m_AmbientLight, &IGraphics::SetAmbientLight>
{
    static platform::gpu::Color Default() { return 0; }
};
template <>
struct SOptionSetting<CROLightEnable>
    : SIndexedSetting<&CRenderState::m_LightEnables, &IGraphics::SetLightEnable>
{
    static bool Default() { return false; }
};
// Captures and applies a whole CLight at once. Since lights never compare equal, Equals is false
// for this option even when nothing has changed.
template <> struct SOptionSetting<CROLight> : SIndexedSetting<&CRenderState::m_Lights, &IGraphics::SetLight>
{
    static CLight Default() { return CLight{}; }
};
template <>
struct SOptionSetting<CROMaterialColor>
    : SDeviceSetting<&CRenderState::m_MaterialColor, &IGraphics::SetMaterialColor>
{
    // Like a light, the material colour is one value, so its parts cannot be applied separately
    // through this option.
    static CMaterialColor Default() { return CMaterialColor{}; }
};
template <>
struct SOptionSetting<CROVertexColorEnable>
    : SDeviceSetting<&CRenderState::m_VertexColor, &IGraphics::SetVertexColorEnable>
{
    static bool Default() { return true; }
};
// The four material source settings share a type but not a default: 2 for diffuse, 3 for specular,
// 1 for ambient and emissive. Copying one to make another needs its number checked.
template <>
struct SOptionSetting<CRODiffuseMaterialSource>
    : SDeviceSetting<&CRenderState::m_DiffuseSource, &IGraphics::SetDiffuseMaterialSource>
{
    static int32_t Default() { return 2; }
};
template <>
struct SOptionSetting<CROSpecularMaterialSource>
    : SDeviceSetting<&CRenderState::m_SpecularSource, &IGraphics::SetSpecularMaterialSource>
{
    static int32_t Default() { return 3; }
};
template <>
struct SOptionSetting<CROAmbientMaterialSource>
    : SDeviceSetting<&CRenderState::m_AmbientSource, &IGraphics::SetAmbientMaterialSource>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROEmissiveMaterialSource>
    : SDeviceSetting<&CRenderState::m_EmissiveSource, &IGraphics::SetEmissiveMaterialSource>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROSpecularEnable>
    : SDeviceSetting<&CRenderState::m_SpecularEnable, &IGraphics::SetSpecularEnable>
{
    static bool Default() { return false; }
};
// Default takes no stage, so a reset option writes 4 whether it stands for stage 0 or a later one.
template <>
struct SOptionSetting<CROTextureColorOp>
    : SStageSetting<&CTextureStage::m_ColorOp, &IGraphics::SetTextureColorOp>
{
    static int32_t Default() { return 4; }
};
// Base argument 0 has to go with SetTextureColorArg0, and likewise for the next two. Argument 0
// also has its own default, 64 against 32 for the others.
template <>
struct SOptionSetting<CROTextureColorArg0>
    : SStageArgumentSetting<&CTextureStage::m_ColorArgs, 0, &IGraphics::SetTextureColorArg0>
{
    static int32_t Default() { return 64; }
};
template <>
struct SOptionSetting<CROTextureColorArg1>
    : SStageArgumentSetting<&CTextureStage::m_ColorArgs, 1, &IGraphics::SetTextureColorArg1>
{
    static int32_t Default() { return 32; }
};
template <>
struct SOptionSetting<CROTextureColorArg2>
    : SStageArgumentSetting<&CTextureStage::m_ColorArgs, 2, &IGraphics::SetTextureColorArg2>
{
    static int32_t Default() { return 32; }
};
// The option says mode where the stage field says op; both are the alpha counterpart of
// CROTextureColorOp, with default 2 instead of 4.
template <>
struct SOptionSetting<CROTextureAlphaMode>
    : SStageSetting<&CTextureStage::m_AlphaOp, &IGraphics::SetTextureAlphaMode>
{
    static int32_t Default() { return 2; }
};
// The alpha arguments live in m_AlphaArgs, apart from the colour ones. Their defaults are each 2
// higher than the colour argument of the same number: 66 against 64, and 34 against 32.
template <>
struct SOptionSetting<CROTextureAlphaArg0>
    : SStageArgumentSetting<&CTextureStage::m_AlphaArgs, 0, &IGraphics::SetTextureAlphaArg0>
{
    static int32_t Default() { return 66; }
};
template <>
struct SOptionSetting<CROTextureAlphaArg1>
    : SStageArgumentSetting<&CTextureStage::m_AlphaArgs, 1, &IGraphics::SetTextureAlphaArg1>
{
    static int32_t Default() { return 34; }
};
template <>
struct SOptionSetting<CROTextureAlphaArg2>
    : SStageArgumentSetting<&CTextureStage::m_AlphaArgs, 2, &IGraphics::SetTextureAlphaArg2>
{
    static int32_t Default() { return 34; }
};
// A colour kept per stage, in contrast to CROTextureFactor, which the device holds once.
template <>
struct SOptionSetting<CROTextureConstant>
    : SStageSetting<&CTextureStage::m_Constant, &IGraphics::SetTextureConstant>
{
    static platform::gpu::Color Default() { return 0; }
};
// The three address settings are independent options, so changing how a texture is addressed in
// two directions takes two of them.
template <>
struct SOptionSetting<CROTextureAddressU>
    : SStageSetting<&CTextureStage::m_AddressU, &IGraphics::SetTextureAddressU>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROTextureAddressV>
    : SStageSetting<&CTextureStage::m_AddressV, &IGraphics::SetTextureAddressV>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROTextureAddressW>
    : SStageSetting<&CTextureStage::m_AddressW, &IGraphics::SetTextureAddressW>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROTextureBorderColor>
    : SStageSetting<&CTextureStage::m_BorderColor, &IGraphics::SetTextureBorderColor>
{
    static platform::gpu::Color Default() { return 0; }
};
// The minifying and magnifying filters default to 1, the mip filter to 0.
template <>
struct SOptionSetting<CROTextureMinFilter>
    : SStageSetting<&CTextureStage::m_MinFilter, &IGraphics::SetTextureMinFilter>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROTextureMagFilter>
    : SStageSetting<&CTextureStage::m_MagFilter, &IGraphics::SetTextureMagFilter>
{
    static int32_t Default() { return 1; }
};
// The last id of the indexed texture range in RenderOptionIndexCount. A texture stage setting with
// an id beyond it would be limited to index 0.
template <>
struct SOptionSetting<CROTextureMipFilter>
    : SStageSetting<&CTextureStage::m_MipFilter, &IGraphics::SetTextureMipFilter>
{
    static int32_t Default() { return 0; }
};
template <>
struct SOptionSetting<CROVertexShader>
    : SDeviceSetting<&CRenderState::m_VertexShader, &IGraphics::SetVertexShader>
{
    // Null is the reset value, so applying a reset option passes null to the setter.
    static IVertexShader* Default() { return nullptr; }
};
template <>
struct SOptionSetting<CROPixelShader>
    : SDeviceSetting<&CRenderState::m_PixelShader, &IGraphics::SetPixelShader>
{
    static IPixelShader* Default() { return nullptr; }
};
template <>
struct SOptionSetting<CRODepthEnable>
    : SDeviceSetting<&CRenderState::m_DepthEnable, &IGraphics::SetDepthEnable>
{
    static bool Default() { return true; }
};
// Kept apart from CRODepthEnable, so a pass can switch depth writing alone.
template <>
struct SOptionSetting<CRODepthWriteEnable>
    : SDeviceSetting<&CRenderState::m_DepthWrite, &IGraphics::SetDepthWriteEnable>
{
    static bool Default() { return true; }
};
template <>
struct SOptionSetting<CRODepthFunction>
    : SDeviceSetting<&CRenderState::m_DepthFunction, &IGraphics::SetDepthFunction>
{
    static int32_t Default() { return 4; }
};
// Enabling, the three operations, the reference, the function and the two masks are eight separate
// options. Applying the enable option writes none of the others, which keep what the device last
// had.
template <>
struct SOptionSetting<CROStencilEnable>
    : SDeviceSetting<&CRenderState::m_StencilEnable, &IGraphics::SetStencilEnable>
{
    static bool Default() { return false; }
};
template <>
struct SOptionSetting<CROStencilFail>
    : SDeviceSetting<&CRenderState::m_StencilFail, &IGraphics::SetStencilFail>
{
    static int32_t Default() { return 1; }
};
// Fail, z-fail and pass have the same type and the same default of 1, so a mix-up between their
// fields or setters would compile and show only in drawing.
template <>
struct SOptionSetting<CROStencilZFail>
    : SDeviceSetting<&CRenderState::m_StencilZFail, &IGraphics::SetStencilZFail>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROStencilPass>
    : SDeviceSetting<&CRenderState::m_StencilPass, &IGraphics::SetStencilPass>
{
    static int32_t Default() { return 1; }
};
template <>
struct SOptionSetting<CROStencilReference>
    : SDeviceSetting<&CRenderState::m_StencilReference, &IGraphics::SetStencilReference>
{
    static int32_t Default() { return 0; }
};
template <>
struct SOptionSetting<CROStencilFunction>
    : SDeviceSetting<&CRenderState::m_StencilFunction, &IGraphics::SetStencilFunction>
{
    static int32_t Default() { return 8; }
};
// Unsigned, because the default sets all 32 bits and does not fit in an int32_t.
template <>
struct SOptionSetting<CROStencilMask>
    : SDeviceSetting<&CRenderState::m_StencilMask, &IGraphics::SetStencilMask>
{
    static uint32_t Default() { return 0xFFFFFFFF; }
};
template <>
struct SOptionSetting<CROStencilWriteMask>
    : SDeviceSetting<&CRenderState::m_StencilWriteMask, &IGraphics::SetStencilWriteMask>
{
    static uint32_t Default() { return 0xFFFFFFFF; }
};
template <>
struct SOptionSetting<CROAlphaBlendEnable>
    : SDeviceSetting<&CRenderState::m_AlphaBlend, &IGraphics::SetAlphaBlendEnable>
{
    static bool Default() { return false; }
};
template <>
struct SOptionSetting<CROAlphaTestEnable>
    : SDeviceSetting<&CRenderState::m_AlphaTest, &IGraphics::SetAlphaTestEnable>
{
    static bool Default() { return false; }
};
// A uint8_t holds 0 to 255; SetAlphaReference is given this type as it stands.
template <>
struct SOptionSetting<CROAlphaReference>
    : SDeviceSetting<&CRenderState::m_AlphaReference, &IGraphics::SetAlphaReference>
{
    static uint8_t Default() { return 0; }
};
// Equal to the default of the stencil function, 8, though the two are unrelated fields.
template <>
struct SOptionSetting<CROAlphaFunction>
    : SDeviceSetting<&CRenderState::m_AlphaFunction, &IGraphics::SetAlphaFunction>
{
    static int32_t Default() { return 8; }
};
template <>
struct SOptionSetting<CROBlendOperation>
    : SDeviceSetting<&CRenderState::m_BlendOperation, &IGraphics::SetBlendOperation>
{
    static int32_t Default() { return 1; }
};
// The source and destination factors differ by default, 2 and 1, and both count only as a pair
// with the blend operation.
template <>
struct SOptionSetting<CROSrcBlend> : SDeviceSetting<&CRenderState::m_SrcBlend, &IGraphics::SetSrcBlend>
{
    static int32_t Default() { return 2; }
};
template <>
struct SOptionSetting<CRODestBlend> : SDeviceSetting<&CRenderState::m_DestBlend, &IGraphics::SetDestBlend>
{
    static int32_t Default() { return 1; }
};
// This colour and the blend constant default to all bits set, while the other colours in this
// header default to 0.
template <>
struct SOptionSetting<CROTextureFactor>
    : SDeviceSetting<&CRenderState::m_TextureFactor, &IGraphics::SetTextureFactor>
{
    static platform::gpu::Color Default() { return 0xFFFFFFFF; }
};
template <>
struct SOptionSetting<CROBlendConstant>
    : SDeviceSetting<&CRenderState::m_BlendConstant, &IGraphics::SetBlendConstant>
{
    static platform::gpu::Color Default() { return 0xFFFFFFFF; }
};
template <>
struct SOptionSetting<CROColorWriteEnable>
    : SDeviceSetting<&CRenderState::m_ColorWrite, &IGraphics::SetColorWriteEnable>
{
    // A single bool covers the whole setting; the option cannot select separate channels.
    static bool Default() { return true; }
};
template <>
struct SOptionSetting<CRODitherEnable> : SDeviceSetting<&CRenderState::m_Dither, &IGraphics::SetDitherEnable>
{
    static bool Default() { return false; }
};
// Off by default, while the remaining fog options still carry usable numbers, such as a start of 0
// and an end of 1.
template <>
struct SOptionSetting<CROFogEnable> : SDeviceSetting<&CRenderState::m_Fog, &IGraphics::SetFogEnable>
{
    static bool Default() { return false; }
};
template <>
struct SOptionSetting<CROFogColor> : SDeviceSetting<&CRenderState::m_FogColor, &IGraphics::SetFogColor>
{
    static platform::gpu::Color Default() { return 0; }
};
template <>
struct SOptionSetting<CROFogMode> : SDeviceSetting<&CRenderState::m_FogMode, &IGraphics::SetFogMode>
{
    static int32_t Default() { return 3; }
};
template <>
struct SOptionSetting<CROFogStart> : SDeviceSetting<&CRenderState::m_FogStart, &IGraphics::SetFogStart>
{
    static float Default() { return 0.0f; }
};
template <> struct SOptionSetting<CROFogEnd> : SDeviceSetting<&CRenderState::m_FogEnd, &IGraphics::SetFogEnd>
{
    static float Default() { return 1.0f; }
};
template <>
struct SOptionSetting<CROFogDensity> : SDeviceSetting<&CRenderState::m_FogDensity, &IGraphics::SetFogDensity>
{
    static float Default() { return 1.0f; }
};
template <>
struct SOptionSetting<CROPointSize> : SDeviceSetting<&CRenderState::m_PointSize, &IGraphics::SetPointSize>
{
    static float Default() { return 1.0f; }
};
// With the maximum below, the defaults span 1 to 64, and the default point size of 1 lies on the
// lower bound.
template <>
struct SOptionSetting<CROPointSizeMin>
    : SDeviceSetting<&CRenderState::m_PointSizeMin, &IGraphics::SetPointSizeMin>
{
    static float Default() { return 1.0f; }
};
template <>
struct SOptionSetting<CROPointSizeMax>
    : SDeviceSetting<&CRenderState::m_PointSizeMax, &IGraphics::SetPointSizeMax>
{
    static float Default() { return 64.0f; }
};
// A new value option needs an entry like this one, an instantiation in RenderOptionValues.cpp and
// a place in the class list of the pool.
template <>
struct SOptionSetting<CROAntiAliasLineEnable>
    : SDeviceSetting<&CRenderState::m_AntiAliasLine, &IGraphics::SetAntiAliasLineEnable>
{
    static bool Default() { return false; }
};

} // namespace Corvath
