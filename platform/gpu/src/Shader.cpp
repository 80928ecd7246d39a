/*
 * Keeps a shader's source and the current float values of its constants, one value array for each
 * constant in the same order. A handle is the constant's index plus one, which leaves kNoConstant
 * free to mean a failed lookup. The setters all end in Write, which checks the handle and the kind
 * of constant before it stores floats and draws a new content version.
 */
#include "platform/gpu/Shader.h"

#include <algorithm>

namespace platform::gpu
{

uint32_t FloatCountOf(ConstantType type)
{
    switch (type)
    {
    case ConstantType::Float:
        return 1;
    case ConstantType::Vector2:
        return 2;
    case ConstantType::Vector3:
        return 3;
    case ConstantType::Vector4:
        return 4;
    case ConstantType::Matrix4:
        return 16;
    }
    return 0;
}

Shader::Shader(const void* owner, ShaderType type, std::string_view source,
               std::vector<ShaderConstant> constants)
    : Resource(owner), m_Type(type), m_Source(source), m_Constants(std::move(constants))
{
    // Values start at zero and take the type's float count times the array size: a Vector4 array
    // of 3 gets 12 floats.
    m_Values.reserve(m_Constants.size());
    for (const ShaderConstant& constant : m_Constants)
    {
        m_Values.emplace_back(size_t{FloatCountOf(constant.type)} * constant.arraySize, 0.0f);
    }
}

ConstantHandle Shader::GetConstant(uint32_t index) const
{
    return index < m_Constants.size() ? index + 1 : kNoConstant;
}

ConstantHandle Shader::GetConstantByName(std::string_view name) const
{
    // A leading dollar sign is dropped before the comparison, so "$tint" and "tint" find the same
    // constant.
    if (name.starts_with('$'))
    {
        name.remove_prefix(1);
    }
    const auto found = std::ranges::find_if(m_Constants, [name](const ShaderConstant& constant)
                                            { return constant.name == name; });
    return found == m_Constants.end() ? kNoConstant
                                      : static_cast<ConstantHandle>(found - m_Constants.begin()) + 1;
}

const ShaderConstant* Shader::GetConstantDesc(ConstantHandle handle) const
{
    return handle == kNoConstant || handle > m_Constants.size() ? nullptr : &m_Constants[handle - 1];
}

std::span<const float> Shader::GetValues(ConstantHandle handle) const
{
    return GetConstantDesc(handle) == nullptr ? std::span<const float>{}
                                              : std::span<const float>{m_Values[handle - 1]};
}

Result Shader::SetFloat(ConstantHandle handle, float value)
{
    return Write(handle, std::span<const float>(&value, 1), false);
}

Result Shader::SetVector(ConstantHandle handle, const Vector4& value)
{
    const float values[] = {value.x, value.y, value.z, value.w};
    const ShaderConstant* const constant = GetConstantDesc(handle);
    // A shorter vector takes just its leading components, so a Vector2 receives x and y. An
    // unknown handle gives a count of 0 and is then turned down by Write.
    const size_t count = constant == nullptr ? 0 : std::min<size_t>(4, FloatCountOf(constant->type));
    return Write(handle, std::span<const float>(values, count), false);
}

Result Shader::SetMatrix(ConstantHandle handle, const Matrix& value)
{
    return Write(handle, value.elements, true);
}

Result Shader::Write(ConstantHandle handle, std::span<const float> values, bool matrix)
{
    const ShaderConstant* const constant = GetConstantDesc(handle);
    // Matrix constants accept SetMatrix alone and the other types refuse it; a mismatch changes
    // neither the values nor the version.
    if (constant == nullptr || (constant->type == ConstantType::Matrix4) != matrix)
    {
        return Result::InvalidCall;
    }
    std::ranges::copy(values, m_Values[handle - 1].begin());
    m_ValuesVersion = NextContentVersion();
    return Result::Ok;
}

} // namespace platform::gpu
