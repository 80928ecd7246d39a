#pragma once

#include "DeviceCore.h"

namespace platform::gpu
{

// A device without a display: it keeps every state and resource, clears its targets (so that read-backs
// show the clear colour) but draws nothing. Shaders are not compiled; their constants are read from the
// declarations in the source.
class HeadlessDevice final : public DeviceCore
{
public:
    static constexpr DeviceLimits kLimits{8192, 2048};

    explicit HeadlessDevice(const PresentParameters& parameters);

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

    Image& TargetImage();

    Image m_BackBuffer;
    Image m_FrontBuffer;
};

} // namespace platform::gpu
