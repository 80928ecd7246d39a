#pragma once

#include "Graphics/Camera.h"

#include "platform/gpu/Device.h"

namespace Corvath
{

// The device side of making a camera current: its viewport (depth 0 to 1), view and projection. The first
// failing device call ends it and its result is returned.
platform::gpu::Result ApplyCameraToDevice(const CCamera& camera, platform::gpu::Device& device);

} // namespace Corvath
