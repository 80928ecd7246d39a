#pragma once

#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

namespace Corvath
{

// True for the parameter of a 'ctrl' event of the confirm action.
inline bool IsConfirmEvent(const void* parameter)
{
    return parameter != nullptr &&
           static_cast<const SControllerEvent*>(parameter)->m_Action == ACTION_CONFIRM;
}

// True for the parameter of a 'pntr' event of the primary button.
inline bool IsPrimaryButtonEvent(const void* parameter)
{
    return parameter != nullptr && static_cast<const SPointerEvent*>(parameter)->m_Button == 0;
}

} // namespace Corvath
