#pragma once

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Resource.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/Vectors.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gpu
{

enum class ShaderType
{
    Vertex,
    Pixel,
};

enum class ConstantType
{
    Float,
    Vector2,
    Vector3,
    Vector4,
    Matrix4,
};

uint32_t FloatCountOf(ConstantType type);

// A uniform of the shader's source that the caller can set: float, vec2, vec3, vec4 or mat4, or an array
// of one of them. Samplers are not constants: they name their stage with layout(binding = stage).
struct ShaderConstant
{
    std::string name;
    ConstantType type = ConstantType::Float;
    uint32_t arraySize = 1;

    bool operator==(const ShaderConstant&) const = default;
};

// Names a constant of one shader; 0 names none.
using ConstantHandle = uint32_t;
constexpr ConstantHandle kNoConstant = 0;

// A vertex or pixel shader compiled from GLSL source, with its table of constants. The shader keeps the
// values set through the table; they reach the graphics card when the shader draws.
class Shader : public Resource
{
public:
    Shader(const void* owner, ShaderType type, std::string_view source,
           std::vector<ShaderConstant> constants);

    ShaderType GetType() const { return m_Type; }
    const std::string& GetSource() const { return m_Source; }

    uint32_t GetConstantCount() const { return static_cast<uint32_t>(m_Constants.size()); }
    ConstantHandle GetConstant(uint32_t index) const;
    // A leading '$' marks a top-level name and is not part of it: "$time" finds the uniform "time".
    ConstantHandle GetConstantByName(std::string_view name) const;
    const ShaderConstant* GetConstantDesc(ConstantHandle handle) const;

    // Each sets the start of the constant (its first element for an array). A float or vector is taken
    // by every float type, as far as the constant has components; a matrix only by a mat4.
    Result SetFloat(ConstantHandle handle, float value);
    Result SetVector(ConstantHandle handle, const Vector4& value);
    // In Direct3D's row-vector layout; the GLSL side reads it as `position * matrix`.
    Result SetMatrix(ConstantHandle handle, const Matrix& value);

    // The constant's values, a matrix row by row; all zero until set.
    std::span<const float> GetValues(ConstantHandle handle) const;
    // Changes whenever a value is set.
    uint64_t GetValuesVersion() const { return m_ValuesVersion; }

private:
    Result Write(ConstantHandle handle, std::span<const float> values, bool matrix);

    const ShaderType m_Type;
    const std::string m_Source;
    const std::vector<ShaderConstant> m_Constants;
    std::vector<std::vector<float>> m_Values;
    uint64_t m_ValuesVersion = 0;
};

} // namespace platform::gpu
