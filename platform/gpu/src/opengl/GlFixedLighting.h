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
// The material, the ambient light and every light, the lights moved into view space.
void SetFixedLightingUniforms(GLuint program, const GlFixedLightingLocations& locations,
                              const DeviceState& state);

} // namespace platform::gpu
