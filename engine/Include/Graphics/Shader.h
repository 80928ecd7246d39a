#pragma once

#include "Graphics/Resource.h"

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Vectors.h"

#include <memory>
#include <string>

namespace Corvath
{

// What vertex and pixel shaders share: constants set by index or by name (a leading '$' is not part of the
// uniform's name). Each setter answers whether the constant took the value.
class IShader : public IResource
{
public:
    virtual bool SetMatrixConstant(uint32_t index, const platform::gpu::Matrix& value) = 0;
    virtual bool SetMatrixConstantByName(const std::string& name, const platform::gpu::Matrix& value) = 0;
    virtual bool SetVectorConstant(uint32_t index, const platform::gpu::Vector4& value) = 0;
    virtual bool SetVectorConstantByName(const std::string& name, const platform::gpu::Vector4& value) = 0;
    virtual bool SetFloatConstant(uint32_t index, float value) = 0;
    virtual bool SetFloatConstantByName(const std::string& name, float value) = 0;
    virtual std::shared_ptr<platform::gpu::Shader> GetHandle() const = 0;

protected:
    IShader() = default;
    ~IShader() override = default;
};

class IVertexShader : public IShader
{
protected:
    ~IVertexShader() override = default;
};

class IPixelShader : public IShader
{
protected:
    ~IPixelShader() override = default;
};

} // namespace Corvath
