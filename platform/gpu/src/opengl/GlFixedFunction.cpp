#include "GlFixedFunction.h"

#include "FixedFunctionShaders.h"
#include "GlTranslation.h"
#include "PixelCentre.h"

#include <string>

namespace platform::gpu
{

namespace
{
bool IsLinked(const GlObject& program)
{
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

GLint LocationOf(const GlObject& program, const char* name)
{
    return glGetUniformLocation(program.Name(), name);
}

void SetMatrix(GLuint program, GLint location, const Matrix& matrix)
{
    // Row by row: the generated code transforms with `position * matrix`, as Direct3D does.
    glProgramUniformMatrix4fv(program, location, 1, GL_TRUE, matrix.elements.data());
}
} // namespace

const GlFixedVertexProgram* GlFixedFunction::VertexProgram(const FixedVertexKey& key)
{
    if (const auto found = m_VertexPrograms.find(key); found != m_VertexPrograms.end())
    {
        return &found->second;
    }
    GlFixedVertexProgram program;
    program.program = MakeGlShaderProgram(m_Context, GL_VERTEX_SHADER, FixedVertexShaderSource(key).c_str());
    if (!IsLinked(program.program))
    {
        return nullptr;
    }
    program.world = LocationOf(program.program, fixed_uniform::kWorld);
    program.view = LocationOf(program.program, fixed_uniform::kView);
    program.projection = LocationOf(program.program, fixed_uniform::kProjection);
    program.clipPlanes = LocationOf(program.program, fixed_uniform::kClipPlanes);
    program.viewport = LocationOf(program.program, fixed_uniform::kViewport);
    program.depthRange = LocationOf(program.program, fixed_uniform::kDepthRange);
    program.pixelShift = LocationOf(program.program, fixed_uniform::kPixelShift);
    return &m_VertexPrograms.emplace(key, std::move(program)).first->second;
}

const GlFixedPixelProgram* GlFixedFunction::PixelProgram(const FixedPixelKey& key)
{
    if (const auto found = m_PixelPrograms.find(key); found != m_PixelPrograms.end())
    {
        return &found->second;
    }
    GlFixedPixelProgram program;
    program.program = MakeGlShaderProgram(m_Context, GL_FRAGMENT_SHADER, FixedPixelShaderSource(key).c_str());
    if (!IsLinked(program.program))
    {
        return nullptr;
    }
    program.textureFactor = LocationOf(program.program, fixed_uniform::kTextureFactor);
    program.stageConstants = LocationOf(program.program, fixed_uniform::kStageConstants);
    return &m_PixelPrograms.emplace(key, std::move(program)).first->second;
}

static_assert(sizeof(Plane) == 4 * sizeof(float), "clip planes are sent as one array of floats");

void SetFixedVertexUniforms(const GlFixedVertexProgram& program, const DeviceState& state)
{
    const GLuint name = program.program.Name();
    SetMatrix(name, program.world, state.world);
    SetMatrix(name, program.view, state.view);
    SetMatrix(name, program.projection, state.projection);
    glProgramUniform4fv(name, program.clipPlanes, static_cast<GLsizei>(kMaxClipPlanes),
                        &state.clipPlanes[0].a);
    const Viewport& viewport = state.viewport;
    glProgramUniform4f(name, program.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                       static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    glProgramUniform2f(name, program.depthRange, viewport.minZ, viewport.maxZ);
    glProgramUniform2fv(name, program.pixelShift, 1, PixelShift(viewport).data());
}

void SetFixedPixelUniforms(const GlFixedPixelProgram& program, const DeviceState& state)
{
    const GLuint name = program.program.Name();
    glProgramUniform4fv(name, program.textureFactor, 1,
                        ColorToFloats(state.Get(RenderState::TextureFactor)).data());
    std::array<float, 4 * kMaxTextureStages> constants{};
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        const std::array<float, 4> color = ColorToFloats(state.Get(stage, TextureStageState::Constant));
        std::copy(color.begin(), color.end(), constants.begin() + 4 * stage);
    }
    glProgramUniform4fv(name, program.stageConstants, static_cast<GLsizei>(kMaxTextureStages),
                        constants.data());
}

} // namespace platform::gpu
