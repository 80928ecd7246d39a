/*
 * Builds and caches one separable GL program per fixed-function key and feeds the device state to
 * it as uniforms. A caller first gets the program for a key, which finds its uniform locations
 * once, and then hands it to the matching uniform setter before drawing. Each program carries the
 * stamps of the states it was last given, and a setter sends only the groups whose stamps differ.
 * Uniform values live in the GL program object, so these records are kept per program, and writing
 * by program name needs nothing bound.
 */
#include "GlFixedFunction.h"

#include "FixedFunctionShaders.h"
#include "GlTranslation.h"
#include "PixelCentre.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::gpu
{

namespace
{
// One query covers compiling too, since glCreateShaderProgramv leaves a program unlinked when its
// source does not compile. Starting from GL_FALSE makes a name of 0, for which GL writes no
// answer, count as failed.
bool IsLinked(const GlObject& program)
{
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

// Gives -1 for a uniform that is not active, even one that is declared but has no effect on the
// output.
GLint LocationOf(const GlObject& program, const char* name)
{
    return glGetUniformLocation(program.Name(), name);
}

void SetMatrix(GLuint program, GLint location, const Matrix& matrix)
{
    // Row by row: the generated code transforms with `position * matrix`, as Direct3D does.
    glProgramUniformMatrix4fv(program, location, 1, GL_TRUE, matrix.elements.data());
}

// first × second × third, summed in double precision so that it rounds no more than the three products the
// shader would form.
Matrix Concatenated(const Matrix& first, const Matrix& second, const Matrix& third)
{
    std::array<double, 16> firstTwo{};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            for (int inner = 0; inner < 4; ++inner)
            {
                // The product of two floats is exact in a double (at most 48 significant bits of
                // 53), so only the additions round. Row 1, column 2 lands in element 6.
                firstTwo[4 * static_cast<size_t>(row) + static_cast<size_t>(column)] +=
                    double{first.At(row, inner)} * double{second.At(inner, column)};
            }
        }
    }
    Matrix product;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            double sum = 0.0;
            for (int inner = 0; inner < 4; ++inner)
            {
                sum += firstTwo[4 * static_cast<size_t>(row) + static_cast<size_t>(inner)] *
                       double{third.At(inner, column)};
            }
            // The single rounding to float, after both multiplications are done.
            product.At(row, column) = static_cast<float>(sum);
        }
    }
    return product;
}

// Linear fog as (end - depth) × scale; fog that starts where it ends jumps from none to full there.
float LinearFogScale(float start, float end)
{
    // Start 10 and end 50 give 1/40 = 0.025, so depth 30 yields (50 - 30) × 0.025 = 0.5. With both
    // at 50 the scale is 1e30: hugely positive just before 50, hugely negative just beyond. An end
    // before the start keeps its negative scale.
    constexpr float kStep = 1e30f;
    const float span = end - start;
    return std::abs(span) > 1.0f / kStep ? 1.0f / span : kStep;
}

// True, and the program's record moved on, when the uniforms set from the stamped states are out of date.
bool Outdated(UploadedStamp& uploaded, uint64_t stamp)
{
    // An empty record equals no stamp, so a new program gets its uniforms on first use. The record
    // moves before the upload happens, so a caller that gets true must send the uniforms, or the
    // change is lost.
    if (uploaded == stamp)
    {
        return false;
    }
    uploaded = stamp;
    return true;
}

// The normals are moved by world and view together, the lights into view space by the view.
void SetLightingUniforms(GlFixedVertexProgram& program, const DeviceState& state, const StateStamps& stamps)
{
    const GLuint name = program.program.Name();
    const GlFixedLightingLocations& locations = program.lights;
    auto& uploaded = program.uploaded;
    // A group fed by two states goes by the later stamp: world at 5 and view at 8 give 8. This
    // notices a change to either only as long as a new stamp is higher than all those given before
    // it.
    if (Outdated(uploaded.normalMatrix, std::max(stamps.world, stamps.view)))
    {
        SetNormalMatrix(name, locations, state);
    }
    if (Outdated(uploaded.ambient, stamps.Of(RenderState::Ambient)))
    {
        SetGlobalAmbient(name, locations, state);
    }
    if (Outdated(uploaded.material, stamps.material))
    {
        SetMaterialColors(name, locations, state);
    }
    if (Outdated(uploaded.lightColors, stamps.lights))
    {
        SetLightColors(name, locations, state);
    }
    if (Outdated(uploaded.lightGeometry, std::max(stamps.lights, stamps.view)))
    {
        SetLightGeometry(name, locations, state);
    }
}

void SetFogUniforms(GLuint name, const GlFixedPixelProgram& program, const DeviceState& state)
{
    glProgramUniform4fv(name, program.fogColor, 1, ColorToFloats(state.Get(RenderState::FogColor)).data());
    const float end = state.GetFloat(RenderState::FogEnd);
    // Packed as end, scale, density. The scale needs both start and end, so a change to either has
    // to resend this vector.
    glProgramUniform3f(name, program.fogParameters, end,
                       LinearFogScale(state.GetFloat(RenderState::FogStart), end),
                       state.GetFloat(RenderState::FogDensity));
}
} // namespace

// The returned pointer stays good while the cache lives, because a std::map does not move its
// entries on insertion; GlDevice keeps it between draws. A failed build is not stored, so asking
// for that key again compiles again.
GlFixedVertexProgram* GlFixedFunction::VertexProgram(const FixedVertexKey& key)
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
    program.worldViewProjection = LocationOf(program.program, fixed_uniform::kWorldViewProjection);
    program.world = LocationOf(program.program, fixed_uniform::kWorld);
    program.view = LocationOf(program.program, fixed_uniform::kView);
    program.projection = LocationOf(program.program, fixed_uniform::kProjection);
    program.clipPlanes = LocationOf(program.program, fixed_uniform::kClipPlanes);
    program.viewport = LocationOf(program.program, fixed_uniform::kViewport);
    program.depthRange = LocationOf(program.program, fixed_uniform::kDepthRange);
    program.pixelShift = LocationOf(program.program, fixed_uniform::kPixelShift);
    // Kept with the program because the uniform setter is not given the key.
    program.lighting = key.lighting;
    if (key.lighting)
    {
        program.lights = LocateFixedLighting(program.program);
    }
    // The GL object moves into the map, and its stamps are still empty, so the first setter call
    // sends everything the program reads.
    return &m_VertexPrograms.emplace(key, std::move(program)).first->second;
}

// Same caching and pointer lifetime as VertexProgram. On failure the local object deletes the GL
// program as it goes out of scope.
GlFixedPixelProgram* GlFixedFunction::PixelProgram(const FixedPixelKey& key)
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
    program.fogColor = LocationOf(program.program, fixed_uniform::kFogColor);
    program.fogParameters = LocationOf(program.program, fixed_uniform::kFogParameters);
    program.alphaReference = LocationOf(program.program, fixed_uniform::kAlphaReference);
    return &m_PixelPrograms.emplace(key, std::move(program)).first->second;
}

// The upload reads straight on from the first plane's first float, so padding or another member in
// Plane would shift each later plane.
static_assert(sizeof(Plane) == 4 * sizeof(float), "clip planes are sent as one array of floats");

void SetFixedVertexUniforms(GlFixedVertexProgram& program, const DeviceState& state,
                            const StateStamps& stamps)
{
    const GLuint name = program.program.Name();
    auto& uploaded = program.uploaded;
    // The location is tested before the stamp, so a matrix the program does not read is neither
    // multiplied out nor recorded as sent.
    if (program.worldViewProjection != -1 &&
        Outdated(uploaded.worldViewProjection, std::max({stamps.world, stamps.view, stamps.projection})))
    {
        SetMatrix(name, program.worldViewProjection, Concatenated(state.world, state.view, state.projection));
    }
    if (program.world != -1 && Outdated(uploaded.world, stamps.world))
    {
        SetMatrix(name, program.world, state.world);
    }
    if (program.view != -1 && Outdated(uploaded.view, stamps.view))
    {
        SetMatrix(name, program.view, state.view);
    }
    if (program.projection != -1 && Outdated(uploaded.projection, stamps.projection))
    {
        SetMatrix(name, program.projection, state.projection);
    }
    if (program.clipPlanes != -1 && Outdated(uploaded.clipPlanes, stamps.clipPlanes))
    {
        glProgramUniform4fv(name, program.clipPlanes, static_cast<GLsizei>(kMaxClipPlanes),
                            &state.clipPlanes[0].a);
    }
    // Three uniforms share this stamp, since the depth range and the pixel shift also come from
    // the viewport. Their locations need no test: GL ignores a write to location -1.
    if (Outdated(uploaded.viewport, stamps.viewport))
    {
        const Viewport& viewport = state.viewport;
        glProgramUniform4f(name, program.viewport, static_cast<float>(viewport.x),
                           static_cast<float>(viewport.y), static_cast<float>(viewport.width),
                           static_cast<float>(viewport.height));
        glProgramUniform2f(name, program.depthRange, viewport.minZ, viewport.maxZ);
        glProgramUniform2fv(name, program.pixelShift, 1, PixelShift(viewport).data());
    }
    if (program.lighting)
    {
        SetLightingUniforms(program, state, stamps);
    }
}

// Locations go untested here; for a uniform the program lacks, the write to -1 does nothing and
// the stamp still moves on.
void SetFixedPixelUniforms(GlFixedPixelProgram& program, const DeviceState& state, const StateStamps& stamps)
{
    const GLuint name = program.program.Name();
    auto& uploaded = program.uploaded;
    if (Outdated(uploaded.textureFactor, stamps.Of(RenderState::TextureFactor)))
    {
        glProgramUniform4fv(name, program.textureFactor, 1,
                            ColorToFloats(state.Get(RenderState::TextureFactor)).data());
    }
    if (Outdated(uploaded.stageConstants, stamps.stageConstants))
    {
        // Four floats per stage, end to end: stage 1 fills elements 4 to 7. One stamp covers all
        // stages, so a change to one resends the whole array.
        std::array<float, std::size_t{4} * kMaxTextureStages> constants{};
        for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
        {
            const std::array<float, 4> color = ColorToFloats(state.Get(stage, TextureStageState::Constant));
            std::copy(color.begin(), color.end(), constants.begin() + std::ptrdiff_t{4} * stage);
        }
        glProgramUniform4fv(name, program.stageConstants, static_cast<GLsizei>(kMaxTextureStages),
                            constants.data());
    }
    // The newest of the four stamps stands for the group, so all states read by SetFogUniforms
    // must be listed here.
    const uint64_t fogStamp = stamps.Latest(
        {RenderState::FogColor, RenderState::FogStart, RenderState::FogEnd, RenderState::FogDensity});
    if (Outdated(uploaded.fog, fogStamp))
    {
        SetFogUniforms(name, program, state);
    }
    if (Outdated(uploaded.alphaReference, stamps.Of(RenderState::AlphaRef)))
    {
        // Only the low byte counts, and it is sent on the 0 to 255 scale: 0x180 becomes 128.0.
        glProgramUniform1f(name, program.alphaReference,
                           static_cast<float>(state.Get(RenderState::AlphaRef) & 0xFF));
    }
}

} // namespace platform::gpu
