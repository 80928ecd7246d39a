/*
 * Sets and reads a button's captions by reaching into its child labels by position.
 */
#include "Menu/CampaignMenu/HubCaptions.h"

#include "Interface/Control/StaticText.h"
#include "Interface/Frame.h"

namespace
{
// A button makes its normal label first and its highlighted one second, before any other child.
constexpr size_t kNormalLabel = 0;
constexpr size_t kHighlightLabel = 1;

Corvath::CStaticText* Label(const Corvath::IFrame& button, const size_t index)
{
    // Null when the child is missing or is not a static text, so callers must check.
    return index < button.GetChildCount() ? dynamic_cast<Corvath::CStaticText*>(button.GetChild(index))
                                          : nullptr;
}
} // namespace

void SetButtonCaptions(Corvath::IFrame& button, const std::string& normal, const std::string& highlighted)
{
    // SetText comes first and the highlighted label is overwritten after it; without a second
    // label only SetText takes effect.
    button.SetText(normal);
    if (Corvath::CStaticText* const label = Label(button, kHighlightLabel))
    {
        label->SetString(highlighted);
    }
}

std::string ButtonCaption(const Corvath::IFrame& button)
{
    const Corvath::CStaticText* const label = Label(button, kNormalLabel);
    return label != nullptr ? label->GetText() : std::string();
}
