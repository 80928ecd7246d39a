#pragma once

#include "platform/window/Message.h"

#include <string>

namespace platform
{

// Null when no class of that name is registered.
WindowProcedure FindWindowClassProcedure(const std::u16string& className);

} // namespace platform
