#pragma once

#include "FixedFunctionKey.h"

#include <string>

namespace platform::gpu
{

// The GLSL of Direct3D's vertex lighting, done in view space. The declarations go before main; the body
// goes inside it, after `worldPosition` is known, and sets qt_Diffuse and qt_Specular.
std::string LightingDeclarations(const FixedVertexKey& key);
std::string LightingBody(const FixedVertexKey& key);

} // namespace platform::gpu
