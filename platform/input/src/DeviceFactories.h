#pragma once

#include "platform/input/Device.h"

#include <cstdint>
#include <memory>

namespace platform::input
{

std::unique_ptr<Device> OpenKeyboard();
std::unique_ptr<Device> OpenMouse();
// Null when no attached pad has this instance id.
std::unique_ptr<Device> OpenPad(int32_t instanceId);

} // namespace platform::input
