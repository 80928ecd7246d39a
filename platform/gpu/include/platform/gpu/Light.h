#pragma once

#include "platform/gpu/Colors.h"
#include "platform/gpu/Vectors.h"

#include <cstdint>

namespace platform::gpu
{

enum LightType : uint32_t
{
    LightPoint = 1,
    LightSpot = 2,
    LightDirectional = 3,
};

// One fixed-function light, with the fields of Direct3D's light record. A light that is enabled without
// having been set is this default: a white directional light shining along +z.
struct Light
{
    LightType type = LightDirectional;
    ColorValue diffuse{1.0f, 1.0f, 1.0f, 0.0f};
    ColorValue specular{};
    ColorValue ambient{};
    Vector3 position{};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f; // inner cone angle of a spot light, radians
    float phi = 0.0f;   // outer cone angle

    bool operator==(const Light&) const = default;
};

} // namespace platform::gpu
