#pragma once

#include <cstdint>

namespace Corvath
{
class CModel;
class IGraphics;
} // namespace Corvath

// The pass that stands for every pass of the model.
inline constexpr int32_t kWholeModel = -1;

// The lock-on highlight: the model drawn a second time, at the current world transform, into the core's
// glow target in the lock colour, while the running mission's game clock runs. kWholeModel draws every pass.
// Nothing without a colour, a running mission or its glow target.
void DrawLockHighlight(Corvath::IGraphics& graphics, Corvath::CModel& model, uint32_t lockColour,
                       int32_t pass);
