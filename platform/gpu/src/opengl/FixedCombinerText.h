#pragma once

#include "FixedFunctionKey.h"

#include <cstdint>
#include <string>

namespace platform::gpu
{

// The GLSL block of one texture stage of the colour combiner: it samples the stage's texture into
// `texel` (opaque white without a texture) and replaces `current` with the stage's result, clamped
// to 0..1 as Direct3D clamps between stages. It reads qt_Diffuse, qt_Specular, the texture factor and
// the stage constants.
std::string StageCombinerSource(const FixedStageKey& key, uint32_t stage);

} // namespace platform::gpu
