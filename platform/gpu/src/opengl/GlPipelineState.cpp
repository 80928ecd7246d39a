#include "GlPipelineState.h"

#include "GlTranslation.h"

namespace platform::gpu
{

namespace
{
void Enable(GLenum capability, bool enabled)
{
    if (enabled)
    {
        glEnable(capability);
    }
    else
    {
        glDisable(capability);
    }
}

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

void ApplyCulling(uint32_t cullMode)
{
    // Front faces are clockwise on screen (SetDirect3DConventions), so Direct3D's default of culling
    // counter-clockwise faces culls GL's back faces.
    Enable(GL_CULL_FACE, cullMode == CullClockwise || cullMode == CullCounterClockwise);
    glCullFace(cullMode == CullClockwise ? GL_FRONT : GL_BACK);
}
} // namespace

void SetDirect3DConventions()
{
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

void ApplyRasterizerState(const DeviceState& state)
{
    const Viewport& viewport = state.viewport;
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glDepthRangef(viewport.minZ, viewport.maxZ);
    ApplyCulling(state.Get(RenderState::CullMode));
    glPolygonMode(GL_FRONT_AND_BACK, GlPolygonMode(state.Get(RenderState::FillMode)));

    Enable(GL_SCISSOR_TEST, state.Get(RenderState::ScissorTestEnable) != 0);
    const Rect& scissor = state.scissorRect;
    glScissor(scissor.left, scissor.top, scissor.right - scissor.left, scissor.bottom - scissor.top);

    const uint32_t planes = state.Get(RenderState::ClipPlaneEnable);
    for (uint32_t plane = 0; plane < kMaxClipPlanes; ++plane)
    {
        Enable(GL_CLIP_DISTANCE0 + plane, (planes & (1u << plane)) != 0);
    }
}

void ApplyOutputState(const DeviceState& state, const bool callersPixelShader)
{
    // Direct3D tests the alpha of every pixel shader's output; GL's own test does so for ours.
    const bool alphaTest = callersPixelShader && state.Get(RenderState::AlphaTestEnable) != 0;
    Enable(GL_ALPHA_TEST, alphaTest);
    glAlphaFunc(GlCompareFunction(state.Get(RenderState::AlphaFunc)),
                static_cast<float>(state.Get(RenderState::AlphaRef) & 0xFF) / 255.0f);

    Enable(GL_DEPTH_TEST, state.Get(RenderState::ZEnable) != ZBufferOff);
    glDepthFunc(GlCompareFunction(state.Get(RenderState::ZFunc)));
    glDepthMask(state.Get(RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);

    Enable(GL_STENCIL_TEST, state.Get(RenderState::StencilEnable) != 0);
    glStencilFunc(GlCompareFunction(state.Get(RenderState::StencilFunc)),
                  static_cast<GLint>(state.Get(RenderState::StencilRef)),
                  state.Get(RenderState::StencilMask));
    glStencilOp(GlStencilOperation(state.Get(RenderState::StencilFail)),
                GlStencilOperation(state.Get(RenderState::StencilZFail)),
                GlStencilOperation(state.Get(RenderState::StencilPass)));
    glStencilMask(state.Get(RenderState::StencilWriteMask));

    Enable(GL_BLEND, state.Get(RenderState::AlphaBlendEnable) != 0);
    glBlendFunc(GlBlendFactor(state.Get(RenderState::SrcBlend)),
                GlBlendFactor(state.Get(RenderState::DestBlend)));
    glBlendEquation(GlBlendEquation(state.Get(RenderState::BlendOp)));
    const std::array<float, 4> blendFactor = ColorToFloats(state.Get(RenderState::BlendFactor));
    glBlendColor(blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]);

    const uint32_t channels = state.Get(RenderState::ColorWriteEnable);
    glColorMask((channels & ColorWriteRed) != 0, (channels & ColorWriteGreen) != 0,
                (channels & ColorWriteBlue) != 0, (channels & ColorWriteAlpha) != 0);
    Enable(GL_DITHER, state.Get(RenderState::DitherEnable) != 0);
}

void ApplySamplerState(GLuint sampler, const DeviceState& state, uint32_t stage)
{
    const auto parameter = [sampler](GLenum name, GLenum value)
    { glSamplerParameteri(sampler, name, static_cast<GLint>(value)); };
    parameter(GL_TEXTURE_WRAP_S, GlAddressMode(state.Get(stage, SamplerState::AddressU)));
    parameter(GL_TEXTURE_WRAP_T, GlAddressMode(state.Get(stage, SamplerState::AddressV)));
    parameter(GL_TEXTURE_WRAP_R, GlAddressMode(state.Get(stage, SamplerState::AddressW)));
    parameter(GL_TEXTURE_MIN_FILTER, GlMinFilter(state.Get(stage, SamplerState::MinFilter),
                                                 state.Get(stage, SamplerState::MipFilter)));
    parameter(GL_TEXTURE_MAG_FILTER, GlMagFilter(state.Get(stage, SamplerState::MagFilter)));
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR,
                         ColorToFloats(state.Get(stage, SamplerState::BorderColor)).data());
}

} // namespace platform::gpu
