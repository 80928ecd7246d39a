#pragma once

#include "GlBackBuffer.h"
#include "GlContext.h"
#include "GlFixedFunction.h"
#include "GlObject.h"

#include "DeviceCore.h"

#include <array>
#include <memory>
#include <optional>

namespace platform::gpu
{

// The OpenGL device. Everything is drawn into framebuffers of its own whose rows run from the top, as
// Direct3D's do, so that render targets are sampled upright; Present turns the back buffer over into the
// window. The GL state is set from the device state before every clear and draw.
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
    // allTargets false leaves targets 1 to 3 bound but not written.
    void BindTarget(bool allTargets);
    void BindTextures();
    bool BindPrograms();
    bool BindVertexProgram();
    bool BindPixelProgram();

    // Declared first, so that the device's GL objects go before their context.
    const std::shared_ptr<GlContext> m_Context;
    std::optional<GlBackBuffer> m_BackBuffer;
    GlObject m_TargetFramebuffer;
    GlObject m_VertexArray;
    GlObject m_UserVertices;
    GlObject m_Pipeline;
    std::array<GlObject, kMaxTextureStages> m_Samplers;
    GlFixedFunction m_FixedFunction;
};

// What the driver can hold, within what Direct3D 9 hardware offered.
DeviceLimits QueryGlLimits();

} // namespace platform::gpu
