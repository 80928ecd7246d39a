/*
 * Compiles a shader from a source file and sets its constants by index or by name. Create does all
 * the work that can fail before it constructs the object, so an existing shader has a compiled
 * device shader for its whole life. The setters look the constant up on the device shader, set it
 * and pass the result through Keep.
 */
#include "Graphics/DXShader.h"

#include "Graphics/Graphics.h"
#include "Graphics/ShaderSource.h"

#include "platform/gpu/Device.h"

#include <optional>

namespace Corvath
{

template <class Interface, platform::gpu::ShaderType kType>
TDXShader<Interface, kType>* TDXShader<Interface, kType>::Create(platform::gpu::Device& device,
                                                                 const std::string& fileName,
                                                                 const std::string& entry)
{
    std::optional<std::string> source = ReadShaderSource(fileName);
    if (!source)
    {
        return nullptr;
    }
    // Gives no source when the entry is not a plain identifier, so the compile below is not
    // reached with such a name.
    source = WithEntryFunction(std::move(*source), entry);
    if (!source)
    {
        return nullptr;
    }
    std::shared_ptr<platform::gpu::Shader> shader;
    // Success without a shader object counts as a failure too: the setters dereference m_Shader
    // without a check.
    if (platform::gpu::Failed(device.CreateShader(kType, *source, shader, nullptr)) || shader == nullptr)
    {
        return nullptr;
    }
    return new TDXShader(std::move(shader));
}

template <class Interface, platform::gpu::ShaderType kType>
TDXShader<Interface, kType>::TDXShader(std::shared_ptr<platform::gpu::Shader> shader)
    : m_Shader(std::move(shader))
{
}

template <class Interface, platform::gpu::ShaderType kType> TDXShader<Interface, kType>::~TDXShader()
{
    IGraphics::ForgetDeletedResource(this);
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetMatrixConstant(const uint32_t index, const platform::gpu::Matrix& value)
{
    // The constant is looked up again on each call and no handle is stored; the by-name setters do
    // the same with the name.
    return Keep(m_Shader->SetMatrix(m_Shader->GetConstant(index), value));
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetMatrixConstantByName(const std::string& name,
                                                          const platform::gpu::Matrix& value)
{
    return Keep(m_Shader->SetMatrix(m_Shader->GetConstantByName(name), value));
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetVectorConstant(const uint32_t index, const platform::gpu::Vector4& value)
{
    return Keep(m_Shader->SetVector(m_Shader->GetConstant(index), value));
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetVectorConstantByName(const std::string& name,
                                                          const platform::gpu::Vector4& value)
{
    return Keep(m_Shader->SetVector(m_Shader->GetConstantByName(name), value));
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetFloatConstant(const uint32_t index, const float value)
{
    return Keep(m_Shader->SetFloat(m_Shader->GetConstant(index), value));
}

template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::SetFloatConstantByName(const std::string& name, const float value)
{
    return Keep(m_Shader->SetFloat(m_Shader->GetConstantByName(name), value));
}

// Turns a device result into the setters' bool. Each call overwrites the last result, so
// GetLastResult speaks only for the latest setter.
template <class Interface, platform::gpu::ShaderType kType>
bool TDXShader<Interface, kType>::Keep(const platform::gpu::Result result)
{
    m_LastResult = result;
    return platform::gpu::Succeeded(result);
}

// The member definitions are in this file and the header declares both instantiations extern, so
// these two lines supply the code for every user. Another interface or shader type needs its own
// line here.
template class TDXShader<IVertexShader, platform::gpu::ShaderType::Vertex>;
template class TDXShader<IPixelShader, platform::gpu::ShaderType::Pixel>;

} // namespace Corvath
