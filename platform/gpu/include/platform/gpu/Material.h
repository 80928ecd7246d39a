#pragma once

#include "platform/gpu/Colors.h"

namespace platform::gpu
{

// The fixed-function material; all zero until set.
struct Material
{
    ColorValue diffuse{};
    ColorValue ambient{};
    ColorValue specular{};
    ColorValue emissive{};
    float power = 0.0f;

    bool operator==(const Material&) const = default;
};

} // namespace platform::gpu
