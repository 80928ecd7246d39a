/*
 * Sends GL state calls only when they would change what GL holds. Each setter passes its value to
 * Changes, which compares it with the one in m_Held, records it and answers whether the GL call is
 * needed. The setters therefore depend on this object seeing every change to the state it tracks;
 * after any change made elsewhere, Forget has to run, or a needed call could be skipped. BeginUse
 * settles whether filtering applies to the calls that follow.
 */
#include "GlStateShadow.h"

namespace platform::gpu
{

namespace
{
// The named capabilities are matched one by one; the rest are taken to be clip distances.
GLenum GlCapability(GlStateShadow::Capability capability)
{
    using Capability = GlStateShadow::Capability;
    switch (capability)
    {
    case Capability::CullFace:
        return GL_CULL_FACE;
    case Capability::ScissorTest:
        return GL_SCISSOR_TEST;
    case Capability::AlphaTest:
        return GL_ALPHA_TEST;
    case Capability::DepthTest:
        return GL_DEPTH_TEST;
    case Capability::StencilTest:
        return GL_STENCIL_TEST;
    case Capability::Blend:
        return GL_BLEND;
    case Capability::Dither:
        return GL_DITHER;
    default:
        // The distance from ClipDistance0 carries over to GL's consecutive values: ClipDistance0 +
        // 2 gives GL_CLIP_DISTANCE0 + 2.
        return GL_CLIP_DISTANCE0 +
               (static_cast<GLenum>(capability) - static_cast<GLenum>(Capability::ClipDistance0));
    }
}

// Gives each sampler parameter its place in the kSamplerParameters entries kept for a stage. Any
// name not listed shares slot 4 with the magnifying filter, so a further parameter needs a slot of
// its own and a larger array.
size_t SamplerParameterSlot(GLenum name)
{
    switch (name)
    {
    case GL_TEXTURE_WRAP_S:
        return 0;
    case GL_TEXTURE_WRAP_T:
        return 1;
    case GL_TEXTURE_WRAP_R:
        return 2;
    case GL_TEXTURE_MIN_FILTER:
        return 3;
    default:
        return 4;
    }
}
} // namespace

// The setting is read once here and kept in m_Filtering, so Changes and SetsAll give consistent
// answers until the next call.
bool GlStateShadow::BeginUse()
{
    m_Filtering = IsStateFilteringOn();
    if (!m_Filtering)
    {
        // Values held from before are dropped, so nothing stale is left to compare with when
        // filtering comes back on.
        Forget();
    }
    return m_Filtering;
}

void GlStateShadow::Enable(Capability capability, bool enabled)
{
    // The capability's number is its index into the array, which is why the enumeration ends in
    // Count.
    if (Changes(m_Held.capabilities[static_cast<size_t>(capability)], enabled))
    {
        enabled ? glEnable(GlCapability(capability)) : glDisable(GlCapability(capability));
    }
}

void GlStateShadow::ClipOrigin(GLenum origin)
{
    if (Changes(m_Held.clipOrigin, origin))
    {
        // Both settings travel in one GL call, so the depth range is repeated with each change of
        // origin.
        glClipControl(origin, GL_ZERO_TO_ONE);
    }
}

void GlStateShadow::CullFace(GLenum face)
{
    if (Changes(m_Held.cullFace, face))
    {
        glCullFace(face);
    }
}

void GlStateShadow::PolygonMode(GLenum mode)
{
    if (Changes(m_Held.polygonMode, mode))
    {
        // Front and back faces share one mode; the core profile accepts no other target.
        glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
}

void GlStateShadow::Viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The four numbers are compared as one value, so a change in any of them sends them all.
    if (Changes(m_Held.viewport, {x, y, width, height}))
    {
        glViewport(x, y, width, height);
    }
}

void GlStateShadow::DepthRange(float nearest, float farthest)
{
    if (Changes(m_Held.depthRange, {nearest, farthest}))
    {
        glDepthRangef(nearest, farthest);
    }
}

void GlStateShadow::Scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (Changes(m_Held.scissor, {x, y, width, height}))
    {
        glScissor(x, y, width, height);
    }
}

void GlStateShadow::AlphaFunc(GLenum function, float reference)
{
    // Function and reference are one entry: the same function with a new reference still has to be
    // sent.
    if (Changes(m_Held.alphaFunc, {function, reference}))
    {
        glAlphaFunc(function, reference);
    }
}

void GlStateShadow::DepthFunc(GLenum function)
{
    if (Changes(m_Held.depthFunc, function))
    {
        glDepthFunc(function);
    }
}

void GlStateShadow::DepthMask(bool write)
{
    if (Changes(m_Held.depthMask, write))
    {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlStateShadow::StencilFunc(GLenum function, GLint reference, GLuint mask)
{
    // GL takes the three together, so they are held together; the mask here is for comparing and
    // is apart from the write mask in StencilMask.
    if (Changes(m_Held.stencilFunc, {function, reference, mask}))
    {
        glStencilFunc(function, reference, mask);
    }
}

void GlStateShadow::StencilOp(GLenum fail, GLenum depthFail, GLenum pass)
{
    if (Changes(m_Held.stencilOp, {fail, depthFail, pass}))
    {
        glStencilOp(fail, depthFail, pass);
    }
}

void GlStateShadow::StencilMask(GLuint mask)
{
    if (Changes(m_Held.stencilMask, mask))
    {
        glStencilMask(mask);
    }
}

void GlStateShadow::BlendFunc(GLenum source, GLenum destination)
{
    if (Changes(m_Held.blendFunc, {source, destination}))
    {
        glBlendFunc(source, destination);
    }
}

void GlStateShadow::BlendEquation(GLenum equation)
{
    if (Changes(m_Held.blendEquation, equation))
    {
        glBlendEquation(equation);
    }
}

void GlStateShadow::BlendColor(const std::array<float, 4>& color)
{
    if (Changes(m_Held.blendColor, color))
    {
        glBlendColor(color[0], color[1], color[2], color[3]);
    }
}

void GlStateShadow::ColorMask(const std::array<bool, 4>& channels)
{
    if (Changes(m_Held.colorMask, channels))
    {
        // The order is red, green, blue, alpha, as in the array that ApplyOutputState builds.
        glColorMask(channels[0], channels[1], channels[2], channels[3]);
    }
}

void GlStateShadow::ClearColor(const std::array<float, 4>& color)
{
    if (Changes(m_Held.clearColor, color))
    {
        // Clear values are held like any other state, so repeated clears to one colour send it
        // once while filtering.
        glClearColor(color[0], color[1], color[2], color[3]);
    }
}

void GlStateShadow::ClearDepth(float depth)
{
    if (Changes(m_Held.clearDepth, depth))
    {
        glClearDepth(depth);
    }
}

void GlStateShadow::ClearStencil(GLint stencil)
{
    if (Changes(m_Held.clearStencil, stencil))
    {
        glClearStencil(stencil);
    }
}

void GlStateShadow::BindDrawFramebuffer(GLuint framebuffer)
{
    // Only the draw binding is tracked and changed; the framebuffer bound for reading stays as it
    // is.
    if (Changes(m_Held.drawFramebuffer, framebuffer))
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
}

// The stage picks the held entry and the sampler names the GL object to change. The two must
// always be paired alike, as the entry does not record which sampler it describes. A stage of
// kUnits or more would index past the array.
void GlStateShadow::SamplerParameter(GLuint stage, GLuint sampler, GLenum name, GLint value)
{
    if (Changes(m_Held.samplerParameters[stage][SamplerParameterSlot(name)], value))
    {
        glSamplerParameteri(sampler, name, value);
    }
}

void GlStateShadow::SamplerBorderColor(GLuint stage, GLuint sampler, const std::array<float, 4>& color)
{
    // The border colour is four floats and does not fit the integer slots, so it has its own array
    // by stage.
    if (Changes(m_Held.borderColors[stage], color))
    {
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, color.data());
    }
}

} // namespace platform::gpu
