#pragma once

#include "platform/gpu/Shader.h"

#include <string_view>
#include <vector>

namespace platform::gpu
{

// The constants that a GLSL source declares at its top level, in order of declaration, for devices that
// do not compile: uniforms of the constant types, outside uniform blocks, not named qt_*.
std::vector<ShaderConstant> ScanUniforms(std::string_view source);

} // namespace platform::gpu
