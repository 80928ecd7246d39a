#pragma once

#include "Gl.h"
#include "GlBoundResource.h"

#include "platform/gpu/DeviceState.h"
#include "platform/gpu/StateFiltering.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform::gpu
{

// The GL context state that a device sets, as GL holds it, so that each GL call is made only when it changes
// what GL holds. A value nobody knows (at first, and after Forget) is always sent. A device forgets when
// something other than these calls may have set GL state, and before every clear and draw while state
// filtering is off, so that then every state is set each time.
class GlStateShadow
{
public:
    enum class Capability : uint8_t
    {
        CullFace,
        ScissorTest,
        AlphaTest,
        DepthTest,
        StencilTest,
        Blend,
        Dither,
        ClipDistance0, // to ClipDistance0 + 5
        Count = ClipDistance0 + 6,
    };

    void Forget() { m_Held = {}; }
    // Forgets first when state filtering is off; answers whether it is on.
    bool BeginUse();
    // States that do not matter while their test is off can then wait: false while filtering.
    bool SetsAll() const { return !m_Filtering; }

    void Enable(Capability capability, bool enabled);
    // glClipControl's origin; depth always runs from 0 to 1.
    void ClipOrigin(GLenum origin);
    void CullFace(GLenum face);
    void PolygonMode(GLenum mode);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void DepthRange(float nearest, float farthest);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void AlphaFunc(GLenum function, float reference);
    void DepthFunc(GLenum function);
    void DepthMask(bool write);
    void StencilFunc(GLenum function, GLint reference, GLuint mask);
    void StencilOp(GLenum fail, GLenum depthFail, GLenum pass);
    void StencilMask(GLuint mask);
    void BlendFunc(GLenum source, GLenum destination);
    void BlendEquation(GLenum equation);
    void BlendColor(const std::array<float, 4>& color);
    void ColorMask(const std::array<bool, 4>& channels);
    void ClearColor(const std::array<float, 4>& color);
    void ClearDepth(float depth);
    void ClearStencil(GLint stencil);
    void BindDrawFramebuffer(GLuint framebuffer);
    // True when GL is known to hold no texture on the unit, which then needs no binding of nothing.
    bool HoldsNoTexture(GLuint unit) const
    {
        return m_Filtering && m_Held.textureUnits[unit] == GlBoundResource{};
    }
    // These two run for every draw.
    void BindTextureUnit(GLuint unit, const GlBoundResource& texture)
    {
        if (Changes(m_Held.textureUnits[unit], texture))
        {
            glBindTextureUnit(unit, texture.name);
        }
    }
    void UseProgramStages(GLuint pipeline, GLbitfield stage, const GlBoundResource& program)
    {
        if (Changes(stage == GL_VERTEX_SHADER_BIT ? m_Held.vertexStage : m_Held.fragmentStage, program))
        {
            glUseProgramStages(pipeline, stage, program.name);
        }
    }
    // Sampler objects are set as the context state is, one per texture stage.
    void SamplerParameter(GLuint stage, GLuint sampler, GLenum name, GLint value);
    void SamplerBorderColor(GLuint stage, GLuint sampler, const std::array<float, 4>& color);

private:
    static constexpr size_t kUnits = kMaxTextureStages;
    static constexpr size_t kSamplerParameters = 5; // wrap S, T, R, min and mag filter

    // True, holding the value from now on, when GL has to be sent it.
    template <typename Value> bool Changes(std::optional<Value>& held, const Value& value)
    {
        if (m_Filtering && held.has_value() && SameStateValue(*held, value))
        {
            return false;
        }
        held = value;
        return true;
    }

    struct Rectangle
    {
        GLint x, y;
        GLsizei width, height;
    };
    struct AlphaTest
    {
        GLenum function;
        float reference;
    };
    struct StencilTest
    {
        GLenum function;
        GLint reference;
        GLuint mask;
    };

    struct Held
    {
        std::array<std::optional<bool>, static_cast<size_t>(Capability::Count)> capabilities;
        std::optional<GLenum> clipOrigin;
        std::optional<GLenum> cullFace;
        std::optional<GLenum> polygonMode;
        std::optional<Rectangle> viewport;
        std::optional<std::array<float, 2>> depthRange;
        std::optional<Rectangle> scissor;
        std::optional<AlphaTest> alphaFunc;
        std::optional<GLenum> depthFunc;
        std::optional<bool> depthMask;
        std::optional<StencilTest> stencilFunc;
        std::optional<std::array<GLenum, 3>> stencilOp;
        std::optional<GLuint> stencilMask;
        std::optional<std::array<GLenum, 2>> blendFunc;
        std::optional<GLenum> blendEquation;
        std::optional<std::array<float, 4>> blendColor;
        std::optional<std::array<bool, 4>> colorMask;
        std::optional<std::array<float, 4>> clearColor;
        std::optional<float> clearDepth;
        std::optional<GLint> clearStencil;
        std::optional<GLuint> drawFramebuffer;
        std::array<std::optional<GlBoundResource>, kUnits> textureUnits;
        std::optional<GlBoundResource> vertexStage;
        std::optional<GlBoundResource> fragmentStage;
        std::array<std::array<std::optional<GLint>, kSamplerParameters>, kUnits> samplerParameters;
        std::array<std::optional<std::array<float, 4>>, kUnits> borderColors;
    };

    Held m_Held;
    bool m_Filtering = true;
};

} // namespace platform::gpu
