#pragma once

#include <cstdint>

namespace Corvath
{

// Sub-codes of 'bttn'.
enum EButtonEvent : uint32_t
{
    BUTTON_CLICKED = 0,
    BUTTON_TRIGGERED = 1,
};

// A second click sub-code of 'pntr' that check boxes and radio buttons answer as they answer a click; the
// interface does not raise it.
constexpr uint32_t kPointerClickedAlternative = 6;

} // namespace Corvath
