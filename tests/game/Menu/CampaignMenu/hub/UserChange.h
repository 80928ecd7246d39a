#pragma once

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Slider.h"
#include "Interface/ControlCodes.h"

#include <cstdint>

namespace HubTesting
{
// A change the player made: the step set, then the event as the control's input raises it.
inline void UserMoves(Corvath::CSlider& slider, const uint32_t step)
{
    slider.SetStep(step);
    uint8_t byUser = 1;
    slider.FireEvent(Corvath::kSliderCode, Corvath::kSliderChanged, &byUser);
}
inline void UserToggles(Corvath::CCheckBox& box)
{
    box.SetState(box.GetState() == 1 ? 0 : 1);
    uint8_t byUser = 1;
    box.FireEvent(Corvath::kCheckBoxCode, 0, &byUser);
}
} // namespace HubTesting
