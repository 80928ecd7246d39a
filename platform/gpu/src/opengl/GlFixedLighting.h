#pragma once

#include "GlObject.h"

#include "platform/gpu/DeviceState.h"

namespace platform::gpu
{

// Where a generated vertex program takes the lighting states; -1 for those it does not read.
struct GlFixedLightingLocations
{
    GLint normalMatrix = -1;
    GLint globalAmbient = -1;
    GLint materialDiffuse = -1;
    GLint materialAmbient = -1;
    GLint materialSpecular = -1;
    GLint materialEmissive = -1;
    GLint materialPower = -1;
    GLint lightDiffuse = -1;
    GLint lightSpecular = -1;
    GLint lightAmbient = -1;
    GLint lightPosition = -1;
    GLint lightDirection = -1;
    GLint lightAttenuation = -1;
    GLint lightCone = -1;
};

GlFixedLightingLocations LocateFixedLighting(const GlObject& program);

// The lighting uniforms in groups, each set from its own states:
// world and view,
void SetNormalMatrix(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state);
// the ambient render state,
void SetGlobalAmbient(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state);
// the material,
void SetMaterialColors(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state);
// the lights,
void SetLightColors(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state);
// the lights and the view, which moves them into view space.
void SetLightGeometry(GLuint program, const GlFixedLightingLocations& locations, const DeviceState& state);

} // namespace platform::gpu
