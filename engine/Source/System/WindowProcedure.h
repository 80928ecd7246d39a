#pragma once

#include "platform/window/Message.h"

namespace Corvath
{

// The procedure of the "CORVATH" window class.
intptr_t RenderWindowProcedure(const platform::Message& message);

} // namespace Corvath
