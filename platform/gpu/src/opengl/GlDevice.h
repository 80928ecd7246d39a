#pragma once

#include "GlBackBuffer.h"
#include "GlBoundResource.h"
#include "GlContext.h"
#include "GlFixedFunction.h"
#include "GlObject.h"
#include "GlPipelineState.h"
#include "GlStateShadow.h"
#include "GlVertexInput.h"

#include "DeviceCore.h"

#include <array>
#include <memory>
#include <optional>

namespace platform::gpu
{

// The OpenGL device. Render targets are drawn with their rows from the top, as Direct3D's run, so that they
// are sampled upright; the back buffer is the window's own framebuffer, rows from the bottom, where
// GlBackBuffer can have it, and otherwise a framebuffer of the device's that Present turns over into the
// window. The GL state is set from the device state before every clear and draw, as far as the parts of the
// device state it comes from changed since the GL state was last set from them, and then only where it
// differs from what GL holds (GlStateShadow); a draw after which no state, binding or resource contents
// changed goes to GL at once.
class GlDevice final : public DeviceCore
{
public:
    GlDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters,
             const DeviceLimits& limits);

    // Full screen or windowed as the parameters say, and the presentation interval.
    Result ApplyPresentation(const PresentParameters& parameters);

private:
    Result CompileShader(ShaderType type, std::string_view source, std::vector<ShaderConstant>& constants,
                         std::unique_ptr<GpuObject>& compiled, std::string* compileLog) override;
    Result ResizeBackBuffer(const PresentParameters& parameters) override;
    void ClearArea(const ClearRequest& request) override;
    void Draw(const DrawRequest& request) override;
    Result ShowFrame() override;
    Result ReadBackBuffer(Image& image) override;
    Result ReadFrontBuffer(Image& image) override;
    Result ReadRenderTarget(const Texture& target, Image& image) override;

    bool DrawsIntoBackBufferOnly() const;
    // A caller's pixel shader that reads gl_FragCoord needs rows from the top.
    bool ReadsPixelPositions() const;
    // The rest of the frame goes into the device's own back buffer.
    void MoveFrameToOwnBuffers();
    RowOrder BoundRowOrder() const;
    // allTargets false leaves targets 1 to 3 bound but not written.
    void BindTarget(bool allTargets);
    void AttachTargets(bool allTargets);
    // False when no program could be had for the draw.
    bool SetUpDraw(const DrawRequest& request);
    void ApplyPipelineState(bool callersPixelShader);
    void BindTextures();
    bool BindPrograms();
    bool BindVertexProgram();
    bool BindPixelProgram();
    bool BindFixedVertexProgram();
    bool BindFixedPixelProgram();
    // The GL state is forgotten when another context was current.
    void MakeContextCurrent();
    // Before every clear and draw: the context current, and the GL state forgotten when state filtering is
    // off.
    void BeginGlUse();
    // After GL state was set for something other than a draw: the next draw sets up what it needs.
    void ForgetPipelineState();
    // Every GL state and binding becomes unknown, to be set again when next needed.
    void ForgetGlState();

    // Declared first, so that the device's GL objects go before their context.
    const std::shared_ptr<GlContext> m_Context;
    std::optional<GlBackBuffer> m_BackBuffer;
    GlObject m_TargetFramebuffer;
    GlObject m_VertexArray;
    GlObject m_UserVertices;
    GlObject m_Pipeline;
    std::array<GlObject, kMaxTextureStages> m_Samplers;
    GlFixedFunction m_FixedFunction;
    GlVertexInput m_VertexInput;
    GlStateShadow m_Gl;

    // The stamps of the device state the GL state was last set from; empty where that is unknown.
    struct TargetSetting
    {
        uint64_t renderTargets = 0;
        bool allTargets = false;

        bool operator==(const TargetSetting&) const = default;
    };
    std::optional<TargetSetting> m_TargetSetFor;
    // The window's framebuffer is bound.
    bool m_WindowBound = false;
    std::optional<uint64_t> m_RasterizerSetFor;
    struct OutputSetting
    {
        uint64_t renderStates = 0;
        bool callersPixelShader = false;

        bool operator==(const OutputSetting&) const = default;
    };
    std::optional<OutputSetting> m_OutputSetFor;
    std::array<std::optional<uint64_t>, kMaxTextureStages> m_SamplersSetFor;
    // The generated programs for the keys of these stamps, null when the program did not build.
    std::optional<uint64_t> m_FixedVertexKeyFor;
    GlFixedVertexProgram* m_FixedVertexProgram = nullptr;
    std::optional<uint64_t> m_FixedPixelKeyFor;
    GlFixedPixelProgram* m_FixedPixelProgram = nullptr;
    // What the last draw was set up from; while none of it changes, GL still holds that draw's set-up.
    struct DrawSetting
    {
        uint64_t changeStamp = 0;
        uint64_t contentVersion = 0;
        bool indexed = false;

        bool operator==(const DrawSetting&) const = default;
    };
    std::optional<DrawSetting> m_DrawSetFor;
};

// What the driver can hold, within what Direct3D 9 hardware offered.
DeviceLimits QueryGlLimits();

} // namespace platform::gpu
