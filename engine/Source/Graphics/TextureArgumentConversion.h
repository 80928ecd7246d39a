#pragma once

#include <cstdint>

namespace Corvath
{

// The device's combiner argument for an engine argument code (see TextureArgument in RenderState.h).
// Alpha arguments carry no alpha replication: the code's replicate bit is dropped for them.
uint32_t DeviceColorArgument(int32_t code);
uint32_t DeviceAlphaArgument(int32_t code);

} // namespace Corvath
