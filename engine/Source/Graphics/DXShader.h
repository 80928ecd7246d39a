#pragma once

#include "Graphics/Shader.h"

#include "platform/gpu/Result.h"
#include "platform/gpu/Shader.h"

#include <memory>
#include <string>

namespace platform::gpu
{
class Device;
}

namespace Corvath
{

// A shader on the device layer, compiled from a GLSL source file when it is made. The vertex and the pixel
// shader differ only in their interface and in what the device compiles them as.
template <class Interface, platform::gpu::ShaderType kType> class TDXShader final : public Interface
{
public:
    // Null, silently, when the file cannot be read, the entry is not a plain identifier or the source does
    // not compile; the device is not touched unless there is a source to compile.
    static TDXShader* Create(platform::gpu::Device& device, const std::string& fileName,
                             const std::string& entry);

    bool SetMatrixConstant(uint32_t index, const platform::gpu::Matrix& value) override;
    bool SetMatrixConstantByName(const std::string& name, const platform::gpu::Matrix& value) override;
    bool SetVectorConstant(uint32_t index, const platform::gpu::Vector4& value) override;
    bool SetVectorConstantByName(const std::string& name, const platform::gpu::Vector4& value) override;
    bool SetFloatConstant(uint32_t index, float value) override;
    bool SetFloatConstantByName(const std::string& name, float value) override;
    std::shared_ptr<platform::gpu::Shader> GetHandle() const override { return m_Shader; }

    platform::gpu::Result GetLastResult() const { return m_LastResult; }

private:
    explicit TDXShader(std::shared_ptr<platform::gpu::Shader> shader);
    ~TDXShader() override;

    bool Keep(platform::gpu::Result result);

    const std::shared_ptr<platform::gpu::Shader> m_Shader;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
};

using CDXVertexShader = TDXShader<IVertexShader, platform::gpu::ShaderType::Vertex>;
using CDXPixelShader = TDXShader<IPixelShader, platform::gpu::ShaderType::Pixel>;

extern template class TDXShader<IVertexShader, platform::gpu::ShaderType::Vertex>;
extern template class TDXShader<IPixelShader, platform::gpu::ShaderType::Pixel>;

} // namespace Corvath
