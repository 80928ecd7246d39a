#pragma once

#include "Graphics/DisplayMode.h"
#include "platform/gpu/DisplayModes.h"

#include <functional>
#include <vector>

namespace Corvath
{

using DisplayModeLister = std::function<std::vector<platform::gpu::DisplayMode>(platform::gpu::Format)>;

// The modes of every listed format kind, kind by kind in order 0 to 6, each with its kind's number.
std::vector<DisplayMode> CollectDisplayModes(const DisplayModeLister& listModes);

} // namespace Corvath
