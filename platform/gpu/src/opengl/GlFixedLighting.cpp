/*
 * Finds the lighting uniforms of a generated vertex program and fills them from the device state.
 * The locations are looked up once after linking and then passed to each setter. The setters are
 * split by the states they read, so that a caller can skip a group whose states did not change.
 * Light values go out as arrays of four-float vectors, one per light slot, with positions and
 * directions already in view space. Locations are not tested, as GL ignores writes to -1.
 */
#include "GlFixedLighting.h"

#include "FixedFunctionShaders.h"
#include "FixedLightSpace.h"
#include "GlTranslation.h"

#include <algorithm>
#include <cmath>

namespace platform::gpu
{

namespace
{
using LightVectors = std::array<float, std::size_t{4} * kMaxLights>;

GLint LocationOf(const GlObject& program, const char* name)
{
    return glGetUniformLocation(program.Name(), name);
}

void SetColor(GLuint program, GLint location, const ColorValue& color)
{
    glProgramUniform4f(program, location, color.r, color.g, color.b, color.a);
}

// Light 1 fills elements 4 to 7; the light index must stay below kMaxLights.
void Put(LightVectors& vectors, uint32_t light, std::array<float, 4> values)
{
    std::copy(values.begin(), values.end(), vectors.begin() + std::ptrdiff_t{4} * light);
}

std::array<float, 4> Floats(const ColorValue& color)
{
    return {color.r, color.g, color.b, color.a};
}

// The fourth float is mere filling, for positions too, so a position sent this way is not a
// homogeneous point with w = 1.
std::array<float, 4> Floats(const Vector3& vector)
{
    return {vector.x, vector.y, vector.z, 0.0f};
}

// The cone's half-angle cosines; the curve between them is the falloff power.
std::array<float, 4> Cone(const Light& light)
{
    // Theta and phi are full angles in radians, hence the halving. A theta of 60 degrees and a phi
    // of 90 give about 0.866 and 0.707: the narrower cone has the larger cosine.
    return {std::cos(light.theta / 2.0f), std::cos(light.phi / 2.0f), light.falloff, 0.0f};
}

} // namespace

GlFixedLightingLocations LocateFixedLighting(const GlObject& program)
{
    // The values are matched to the struct's fields by position alone. All are GLint, so a swapped
    // pair would still compile and send states to the wrong uniforms; keep both orders the same.
    return {LocationOf(program, fixed_uniform::kNormalMatrix),
            LocationOf(program, fixed_uniform::kGlobalAmbient),
            LocationOf(program, fixed_uniform::kMaterialDiffuse),
            LocationOf(program, fixed_uniform::kMaterialAmbient),
            LocationOf(program, fixed_uniform::kMaterialSpecular),
            LocationOf(program, fixed_uniform::kMaterialEmissive),
            LocationOf(program, fixed_uniform::kMaterialPower),
            LocationOf(program, fixed_uniform::kLightDiffuse),
            LocationOf(program, fixed_uniform::kLightSpecular),
            LocationOf(program, fixed_uniform::kLightAmbient),
            LocationOf(program, fixed_uniform::kLightPosition),
            LocationOf(program, fixed_uniform::kLightDirection),
            LocationOf(program, fixed_uniform::kLightAttenuation),
            LocationOf(program, fixed_uniform::kLightCone)};
}

void SetNormalMatrix(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state)
{
    // GL_TRUE makes GL read the nine floats row by row.
    glProgramUniformMatrix3fv(program, locations.normalMatrix, 1, GL_TRUE,
                              NormalMatrix(state.world, state.view).data());
}

void SetGlobalAmbient(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state)
{
    glProgramUniform4fv(program, locations.globalAmbient, 1,
                        ColorToFloats(state.Get(RenderState::Ambient)).data());
}

void SetMaterialColors(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state)
{
    const Material& material = state.material;
    SetColor(program, locations.materialDiffuse, material.diffuse);
    SetColor(program, locations.materialAmbient, material.ambient);
    SetColor(program, locations.materialSpecular, material.specular);
    SetColor(program, locations.materialEmissive, material.emissive);
    glProgramUniform1f(program, locations.materialPower, material.power);
}

void SetLightColors(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state)
{
    LightVectors diffuse{};
    LightVectors specular{};
    LightVectors ambient{};
    // All slots are sent, with no look at whether a light is in use.
    for (uint32_t index = 0; index < kMaxLights; ++index)
    {
        const Light& light = state.lights[index];
        Put(diffuse, index, Floats(light.diffuse));
        Put(specular, index, Floats(light.specular));
        Put(ambient, index, Floats(light.ambient));
    }
    const auto count = static_cast<GLsizei>(kMaxLights);
    glProgramUniform4fv(program, locations.lightDiffuse, count, diffuse.data());
    glProgramUniform4fv(program, locations.lightSpecular, count, specular.data());
    glProgramUniform4fv(program, locations.lightAmbient, count, ambient.data());
}

void SetLightGeometry(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state)
{
    LightVectors positions{};
    LightVectors directions{};
    LightVectors attenuations{};
    LightVectors cones{};
    for (uint32_t index = 0; index < kMaxLights; ++index)
    {
        const Light& light = state.lights[index];
        // The view is applied here, so a camera move alone requires this group again, while the
        // colours can stay.
        Put(positions, index, Floats(TransformPoint(light.position, state.view)));
        Put(directions, index, Floats(TransformDirection(light.direction, state.view)));
        // The range travels as the fourth float beside the three attenuation factors.
        Put(attenuations, index, {light.attenuation0, light.attenuation1, light.attenuation2, light.range});
        Put(cones, index, Cone(light));
    }
    const auto count = static_cast<GLsizei>(kMaxLights);
    glProgramUniform4fv(program, locations.lightPosition, count, positions.data());
    glProgramUniform4fv(program, locations.lightDirection, count, directions.data());
    glProgramUniform4fv(program, locations.lightAttenuation, count, attenuations.data());
    glProgramUniform4fv(program, locations.lightCone, count, cones.data());
}

} // namespace platform::gpu
