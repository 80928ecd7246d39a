/*
 * Applies one colour to a frame, or reads its normal colour, without the caller knowing the
 * control's type. Both functions probe the frame with dynamic_cast and stop at the first match.
 * They cover different sets: list elements can be read but are not tinted, while check boxes,
 * group boxes, dialogs and sliders are tinted but give no colour back.
 */
#include "Interface/Control/ControlTint.h"

#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Control/Slider.h"

namespace Corvath
{

void TintControl(IFrame& frame, const uint32_t colour)
{
    // The first matching type wins, so a class derived from another one in this chain would have
    // to be tested before its base. A frame that matches none is left unchanged.
    if (auto* const button = dynamic_cast<CTexturedButton*>(&frame))
    {
        button->SetColor(colour);
    }
    else if (auto* const box = dynamic_cast<CTexturedCheckBox*>(&frame))
    {
        box->SetTint(colour);
    }
    else if (auto* const group = dynamic_cast<CTexturedGroupBox*>(&frame))
    {
        group->SetTint(colour);
    }
    else if (auto* const dialog = dynamic_cast<CTexturedDialog*>(&frame))
    {
        dialog->SetTint(colour);
    }
    else if (auto* const slider = dynamic_cast<CTexturedSlider*>(&frame))
    {
        slider->SetColor(colour);
    }
    else if (auto* const arrow = dynamic_cast<CTexturedScrollbarButton*>(&frame))
    {
        arrow->SetColor(colour);
    }
    else if (auto* const thumb = dynamic_cast<CTexturedScrollbarThumb*>(&frame))
    {
        thumb->SetColor(colour);
    }
}

std::optional<uint32_t> NormalColourOf(const IFrame& frame)
{
    if (const auto* const button = dynamic_cast<const CTexturedButton*>(&frame))
    {
        return button->GetStateColour(0);
    }
    if (const auto* const arrow = dynamic_cast<const CTexturedScrollbarButton*>(&frame))
    {
        return arrow->GetStateColour(0);
    }
    if (const auto* const thumb = dynamic_cast<const CTexturedScrollbarThumb*>(&frame))
    {
        return thumb->GetBodyColour();
    }
    if (const auto* const element = dynamic_cast<const CTexturedListElement*>(&frame))
    {
        return element->GetStateColour(0);
    }
    // An empty result means the type has no colour to read here, which differs from a control
    // whose colour value is 0.
    return std::nullopt;
}

} // namespace Corvath
