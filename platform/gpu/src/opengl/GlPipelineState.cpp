/*
 * Translates the Direct3D render and sampler states held in a DeviceState into GL settings. Value
 * mappings come from GlTranslation, apart from the stencil operations mapped here, and the Apply
 * functions send their results through the GlStateShadow they are given, which drops calls that
 * would not change GL. SetDirect3DConventions calls GL directly, as the shadow keeps no entry for
 * its two settings. The culling choice relies on those conventions being in force.
 */
#include "GlPipelineState.h"

#include "GlTranslation.h"

namespace platform::gpu
{

namespace
{
using Capability = GlStateShadow::Capability;

// The names cross over: Direct3D's saturating operations are GL's plain GL_INCR and GL_DECR, and
// its plain ones are GL's _WRAP forms. At 255 in an 8-bit stencil buffer StencilOpIncrSat stays at
// 255, while StencilOpIncr goes to 0. Any value not listed leaves the stencil as it is.
GLenum GlStencilOperation(uint32_t operation)
{
    switch (operation)
    {
    case StencilOpZero:
        return GL_ZERO;
    case StencilOpReplace:
        return GL_REPLACE;
    case StencilOpIncrSat:
        return GL_INCR;
    case StencilOpDecrSat:
        return GL_DECR;
    case StencilOpInvert:
        return GL_INVERT;
    case StencilOpIncr:
        return GL_INCR_WRAP;
    case StencilOpDecr:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

void ApplyCulling(uint32_t cullMode, GlStateShadow& gl)
{
    // Front faces are clockwise on screen (SetDirect3DConventions), whichever way the framebuffer counts its
    // rows, as the clip control's origin turns GL's reckoning of faces with it. So Direct3D's default of
    // culling counter-clockwise faces culls GL's back faces.
    const bool culling = cullMode == CullClockwise || cullMode == CullCounterClockwise;
    gl.Enable(Capability::CullFace, culling);
    if (culling || gl.SetsAll())
    {
        // With culling off this runs only when the shadow sets everything; GL_BACK is then stored
        // but has no effect.
        gl.CullFace(cullMode == CullClockwise ? GL_FRONT : GL_BACK);
    }
}
} // namespace

void SetDirect3DConventions()
{
    glFrontFace(GL_CW);
    // GL would otherwise take flat-shaded values from the last vertex of a primitive.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

// States that matter only while their test is on are set only then, unless every state is to be set.
void ApplyRasterizerState(const DeviceState& state, const RowOrder& rows, GlStateShadow& gl)
{
    const Viewport& viewport = state.viewport;
    // The origin and the rows passed below come from the same RowOrder and must agree, or the
    // picture would be upside down or in the wrong part of the framebuffer.
    gl.ClipOrigin(rows.ClipOrigin());
    // In a window 600 rows high, a viewport with y 100 and height 200 starts at GL row 600 - 100 -
    // 200 = 300; where rows count from the top it stays at 100.
    gl.Viewport(static_cast<GLint>(viewport.x),
                rows.FirstRow(static_cast<int32_t>(viewport.y), static_cast<int32_t>(viewport.height)),
                static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    gl.DepthRange(viewport.minZ, viewport.maxZ);
    ApplyCulling(state.Get(RenderState::CullMode), gl);
    gl.PolygonMode(GlPolygonMode(state.Get(RenderState::FillMode)));

    const bool scissorTest = state.Get(RenderState::ScissorTestEnable) != 0;
    gl.Enable(Capability::ScissorTest, scissorTest);
    if (scissorTest || gl.SetsAll())
    {
        const Rect& scissor = state.scissorRect;
        // The rectangle holds edges while GL takes a corner and a size: left 10 and right 110 give
        // a width of 100. The top goes through FirstRow as the viewport's does, so both name the
        // same rows.
        gl.Scissor(scissor.left, rows.FirstRow(scissor.top, scissor.bottom - scissor.top),
                   scissor.right - scissor.left, scissor.bottom - scissor.top);
    }

    const uint32_t planes = state.Get(RenderState::ClipPlaneEnable);
    for (uint32_t plane = 0; plane < kMaxClipPlanes; ++plane)
    {
        // Clip distance capabilities are consecutive, so the plane's index is added to the first.
        // Every plane is visited, so that bits cleared since the last call switch theirs off: 0x5
        // leaves planes 0 and 2 on and the others off.
        gl.Enable(static_cast<Capability>(static_cast<uint32_t>(Capability::ClipDistance0) + plane),
                  (planes & (1u << plane)) != 0);
    }
}

void ApplyOutputState(const DeviceState& state, const bool callersPixelShader, GlStateShadow& gl)
{
    // Direct3D tests the alpha of every pixel shader's output; GL's own test does so for ours.
    const bool alphaTest = callersPixelShader && state.Get(RenderState::AlphaTestEnable) != 0;
    gl.Enable(Capability::AlphaTest, alphaTest);
    if (alphaTest || gl.SetsAll())
    {
        // Only the low eight bits of the reference count: 0x180 becomes 0x80, and 128 / 255 is
        // about 0.502.
        gl.AlphaFunc(GlCompareFunction(state.Get(RenderState::AlphaFunc)),
                     static_cast<float>(state.Get(RenderState::AlphaRef) & 0xFF) / 255.0f);
    }

    // Without the depth test GL neither tests nor writes depth, as Direct3D does without ZENABLE.
    const bool depthTest = state.Get(RenderState::ZEnable) != ZBufferOff;
    gl.Enable(Capability::DepthTest, depthTest);
    if (depthTest || gl.SetsAll())
    {
        gl.DepthFunc(GlCompareFunction(state.Get(RenderState::ZFunc)));
        gl.DepthMask(state.Get(RenderState::ZWriteEnable) != 0);
    }

    const bool stencilTest = state.Get(RenderState::StencilEnable) != 0;
    gl.Enable(Capability::StencilTest, stencilTest);
    if (stencilTest || gl.SetsAll())
    {
        gl.StencilFunc(GlCompareFunction(state.Get(RenderState::StencilFunc)),
                       static_cast<GLint>(state.Get(RenderState::StencilRef)),
                       state.Get(RenderState::StencilMask));
        // GL takes the operations in this order: stencil test failed, depth test failed, both
        // passed.
        gl.StencilOp(GlStencilOperation(state.Get(RenderState::StencilFail)),
                     GlStencilOperation(state.Get(RenderState::StencilZFail)),
                     GlStencilOperation(state.Get(RenderState::StencilPass)));
        // This mask limits which stencil bits are written; the one given to StencilFunc limits
        // which bits are compared.
        gl.StencilMask(state.Get(RenderState::StencilWriteMask));
    }

    const bool blending = state.Get(RenderState::AlphaBlendEnable) != 0;
    gl.Enable(Capability::Blend, blending);
    if (blending || gl.SetsAll())
    {
        // One pair of factors serves colour and alpha alike.
        gl.BlendFunc(GlBlendFactor(state.Get(RenderState::SrcBlend)),
                     GlBlendFactor(state.Get(RenderState::DestBlend)));
        gl.BlendEquation(GlBlendEquation(state.Get(RenderState::BlendOp)));
        gl.BlendColor(ColorToFloats(state.Get(RenderState::BlendFactor)));
    }

    const uint32_t channels = state.Get(RenderState::ColorWriteEnable);
    // The colour mask has no switch of its own and applies with blending off too, so it is passed
    // on each time.
    gl.ColorMask({(channels & ColorWriteRed) != 0, (channels & ColorWriteGreen) != 0,
                  (channels & ColorWriteBlue) != 0, (channels & ColorWriteAlpha) != 0});
    gl.Enable(Capability::Dither, state.Get(RenderState::DitherEnable) != 0);
}

// The shadow files these values by stage and not by sampler name, so a stage has to keep the same
// sampler object: a second one given equal values would be taken as already set.
void ApplySamplerState(GLuint sampler, const DeviceState& state, uint32_t stage, GlStateShadow& gl)
{
    const auto parameter = [&gl, sampler, stage](GLenum name, GLenum value)
    { gl.SamplerParameter(stage, sampler, name, static_cast<GLint>(value)); };
    parameter(GL_TEXTURE_WRAP_S, GlAddressMode(state.Get(stage, SamplerState::AddressU)));
    parameter(GL_TEXTURE_WRAP_T, GlAddressMode(state.Get(stage, SamplerState::AddressV)));
    parameter(GL_TEXTURE_WRAP_R, GlAddressMode(state.Get(stage, SamplerState::AddressW)));
    // GL's minifying filter also says how mip levels are chosen, so two Direct3D states merge into
    // one value here.
    parameter(GL_TEXTURE_MIN_FILTER, GlMinFilter(state.Get(stage, SamplerState::MinFilter),
                                                 state.Get(stage, SamplerState::MipFilter)));
    parameter(GL_TEXTURE_MAG_FILTER, GlMagFilter(state.Get(stage, SamplerState::MagFilter)));
    gl.SamplerBorderColor(stage, sampler, ColorToFloats(state.Get(stage, SamplerState::BorderColor)));
}

} // namespace platform::gpu
