#pragma once

#include "platform/window/Message.h"

#include <string>

namespace platform
{

// A window class names the procedure that handles its windows' messages.
// False when the name is already registered.
bool RegisterWindowClass(const std::u16string& name, WindowProcedure procedure);
// False when the name is unknown or a window of the class still exists.
bool UnregisterWindowClass(const std::u16string& name);

} // namespace platform
