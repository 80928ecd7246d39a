/*
 * Compiles callers' GLSL shaders and feeds them their constants. CompileGlShader wraps vertex
 * shaders with clip plane and pixel shift code, links the program and lists its uniforms as
 * ShaderConstants, with their GL locations in a parallel list. UploadShaderConstants later walks
 * both lists by the same index, so their order must stay as reflection made it. Names beginning
 * with qt_ belong to the device and are kept out of the callers' list.
 */
#include "GlUserShader.h"

#include "platform/gpu/DeviceState.h"

#include <optional>

namespace platform::gpu
{

namespace
{
// These names are written into the wrapped source and looked up again after linking, so both uses
// share one constant.
constexpr const char* kClipPlanes = "qt_ClipPlanes";
constexpr const char* kPixelShift = "qt_PixelShift";

// Types without a counterpart, such as samplers and integers, give no value, and ReflectConstants
// then leaves the uniform out.
std::optional<ConstantType> ConstantTypeOf(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
        return ConstantType::Float;
    case GL_FLOAT_VEC2:
        return ConstantType::Vector2;
    case GL_FLOAT_VEC3:
        return ConstantType::Vector3;
    case GL_FLOAT_VEC4:
        return ConstantType::Vector4;
    case GL_FLOAT_MAT4:
        return ConstantType::Matrix4;
    default:
        return std::nullopt;
    }
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log. Keeping at least one
    // character guarantees a zero for the search below, so an absent log becomes an empty string.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(log.find('\0'));
    return log;
}

// The uniforms that callers set, with their locations; block members and the device's own are left out.
void ReflectConstants(GLuint program, std::vector<ShaderConstant>& constants, std::vector<GLint>& locations)
{
    GLint count = 0;
    glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
    for (GLint index = 0; index < count; ++index)
    {
        // GL returns the values in this order, so the indices into values below depend on it: 0 is
        // the type, 1 the array size, 2 the block, 3 the location and 4 the name length.
        const GLenum properties[] = {GL_TYPE, GL_ARRAY_SIZE, GL_BLOCK_INDEX, GL_LOCATION, GL_NAME_LENGTH};
        GLint values[5] = {};
        glGetProgramResourceiv(program, GL_UNIFORM, static_cast<GLuint>(index), 5, properties, 5, nullptr,
                               values);
        const std::optional<ConstantType> type = ConstantTypeOf(static_cast<GLenum>(values[0]));
        std::string name(static_cast<size_t>(values[4]), '\0');
        glGetProgramResourceName(program, GL_UNIFORM, static_cast<GLuint>(index), values[4], nullptr,
                                 name.data());
        // GL reports an array by its first element, so "weights[0]" becomes "weights"; other names
        // are cut at their closing zero. The explicit length of 2 makes the zero part of the
        // searched set.
        name.resize(name.find_first_of("[\0", 0, 2));
        // A block index of -1 means that the uniform stands outside any block and so can be set by
        // location.
        if (!type || values[2] != -1 || name.starts_with("qt_"))
        {
            continue;
        }
        // Both lists grow together and only past the check above, which keeps a constant and its
        // location at the same index.
        constants.push_back({name, *type, static_cast<uint32_t>(values[1])});
        locations.push_back(values[3]);
    }
}
} // namespace

// Renames the caller's main to qt_UserMain and adds a main that calls it and then finishes the
// position. As the caller's code is a function of its own, an early return in it still reaches the
// added steps.
std::string WrapVertexShader(std::string_view source)
{
    size_t bodyStart = 0;
    size_t lineNumber = 1;
    // GLSL wants #version ahead of everything but comments and blank space, so the source is split
    // after that line and the additions go behind it. Without one they go at the very start.
    if (const size_t version = source.find("#version"); version != std::string_view::npos)
    {
        const size_t lineEnd = source.find('\n', version);
        bodyStart = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
        for (size_t position = 0; position < bodyStart; ++position)
        {
            lineNumber += source[position] == '\n' ? 1 : 0;
        }
    }
    std::string wrapped(source.substr(0, bodyStart));
    // A #version line that ends the source has no line break, and the next directive needs a line
    // of its own.
    if (!wrapped.empty() && wrapped.back() != '\n')
    {
        wrapped += "\n";
    }
    // Compiler messages keep the line numbers of the caller's source.
    wrapped += "#define main qt_UserMain\n#line ";
    wrapped += std::to_string(lineNumber);
    wrapped += "\n";
    wrapped += source.substr(bodyStart);
    // The rename must end before the added main, or that one would be renamed as well.
    wrapped += "\n#undef main\nuniform vec4 ";
    wrapped += kClipPlanes;
    wrapped += "[";
    wrapped += std::to_string(kMaxClipPlanes);
    wrapped += "];\nuniform vec2 ";
    wrapped += kPixelShift;
    wrapped += ";\nvoid main()\n{\n    qt_UserMain();\n";
    // All distances are written whichever planes are on; ApplyRasterizerState enables the ones
    // that clip. They are measured from the position in clip space, before the shift below.
    for (uint32_t plane = 0; plane < kMaxClipPlanes; ++plane)
    {
        const std::string index = std::to_string(plane);
        wrapped += "    gl_ClipDistance[";
        wrapped += index;
        wrapped += "] = dot(gl_Position, ";
        wrapped += kClipPlanes;
        wrapped += "[";
        wrapped += index;
        wrapped += "]);\n";
    }
    // GL divides the position by w afterwards, so the shift is multiplied by w to come out the
    // same at any depth: a shift of 0.01 at w 2 adds 0.02, which the division turns back into
    // 0.01.
    wrapped += "    gl_Position.xy += ";
    wrapped += kPixelShift;
    wrapped += " * gl_Position.w;\n}\n";
    return wrapped;
}

// On failure constants and compiled stay untouched, and the program is released with the local
// shader object. On success the constants are appended to the caller's list.
Result CompileGlShader(const std::shared_ptr<GlContext>& context, ShaderType type, std::string_view source,
                       std::vector<ShaderConstant>& constants, std::unique_ptr<GpuObject>& compiled,
                       std::string* compileLog)
{
    const bool vertex = type == ShaderType::Vertex;
    const std::string text = vertex ? WrapVertexShader(source) : std::string(source);
    auto shader = std::make_unique<GlUserShader>();
    // The text ends at its first zero character, as it is passed on without a length.
    shader->program =
        MakeGlShaderProgram(context, vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text.c_str());
    GLint linked = GL_FALSE;
    glGetProgramiv(shader->program.Name(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        if (compileLog != nullptr)
        {
            *compileLog = ProgramLog(shader->program.Name());
        }
        return Result::Fail;
    }
    ReflectConstants(shader->program.Name(), constants, shader->constantLocations);
    if (vertex)
    {
        // GL gives -1 for a uniform that the linker removed, and setting location -1 is silently
        // ignored.
        shader->clipPlanesLocation = glGetUniformLocation(shader->program.Name(), kClipPlanes);
        shader->pixelShiftLocation = glGetUniformLocation(shader->program.Name(), kPixelShift);
    }
    // A plain search of the text, so a mention in a comment or in unused code counts as well.
    shader->readsFragCoord = !vertex && source.find("gl_FragCoord") != std::string_view::npos;
    compiled = std::move(shader);
    return Result::Ok;
}

// Sends every constant when the shader's values version differs from the one last uploaded, and
// nothing when they match. The program is named in each call, so it need not be bound.
void UploadShaderConstants(const Shader& shader, GlUserShader& compiled)
{
    if (compiled.uploadedVersion == shader.GetValuesVersion())
    {
        return;
    }
    const GLuint program = compiled.program.Name();
    for (uint32_t index = 0; index < shader.GetConstantCount(); ++index)
    {
        const ConstantHandle handle = shader.GetConstant(index);
        const ShaderConstant& constant = *shader.GetConstantDesc(handle);
        // The shader's constants must be in the order that ReflectConstants listed them, as the
        // index alone ties a value to its location.
        const GLint location = compiled.constantLocations[index];
        const auto count = static_cast<GLsizei>(constant.arraySize);
        const float* const values = shader.GetValues(handle).data();
        switch (constant.type)
        {
        case ConstantType::Float:
            glProgramUniform1fv(program, location, count, values);
            break;
        case ConstantType::Vector2:
            glProgramUniform2fv(program, location, count, values);
            break;
        case ConstantType::Vector3:
            glProgramUniform3fv(program, location, count, values);
            break;
        case ConstantType::Vector4:
            glProgramUniform4fv(program, location, count, values);
            break;
        case ConstantType::Matrix4:
            // Row by row, as Direct3D lays matrices out; GLSL then reads `position * matrix`.
            glProgramUniformMatrix4fv(program, location, count, GL_TRUE, values);
            break;
        }
    }
    // Recorded only after the whole loop, since this version stands for all constants together.
    compiled.uploadedVersion = shader.GetValuesVersion();
}

// Planes that are off come back as all zeros, which give a clip distance of 0 and so cut nothing
// away. With ClipPlaneEnable at 0x5, planes 0 and 2 keep their values.
std::array<Plane, kMaxClipPlanes> SwitchedOnClipPlanes(const DeviceState& state)
{
    const uint32_t switchedOn = state.Get(RenderState::ClipPlaneEnable);
    std::array<Plane, kMaxClipPlanes> planes{};
    for (uint32_t plane = 0; plane < kMaxClipPlanes; ++plane)
    {
        if ((switchedOn & (1u << plane)) != 0)
        {
            planes[plane] = state.clipPlanes[plane];
        }
    }
    return planes;
}

} // namespace platform::gpu
