// The item screens in the menu's colour: every textured control on them (buttons, list rows, scroll bars'
// arrows and thumbs, group boxes, the filter dialog and its boxes) but the ship builder, which takes the
// colour through its own setter.

#include "Menu/CampaignMenu/HubFilterDialog.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Screen.h"

namespace
{
void TintTree(Corvath::IFrame& frame, const uint32_t colour, const Corvath::IFrame* const skipped)
{
    if (&frame == skipped)
    {
        return;
    }
    if (auto* const element = dynamic_cast<Corvath::CTexturedListElement*>(&frame))
    {
        element->SetColor(colour);
    }
    else
    {
        Corvath::TintControl(frame, colour);
    }
    for (size_t index = 0; index < frame.GetChildCount(); ++index)
    {
        if (Corvath::IFrame* const child = frame.GetChild(index))
        {
            TintTree(*child, colour, skipped);
        }
    }
}
} // namespace

void CHubItemScreens::Tint(const uint32_t colour)
{
    const Corvath::IFrame* const builder = m_Builder;
    for (const EHubScreen screen :
         {HUB_INVENTORY, HUB_ITEM_PROPERTY, HUB_SHOP, HUB_SHOP_BUY, HUB_SHOP_SELL, HUB_BUILD, HUB_BUILD_TEST})
    {
        if (Corvath::CScreen* const frame = m_Menu.GetScreen(screen))
        {
            TintTree(*frame, colour, builder);
        }
    }
    // Closed, the dialog hangs on no screen.
    if (m_FilterDialog != nullptr && m_FilterDialog->GetDialog() != nullptr)
    {
        TintTree(*m_FilterDialog->GetDialog(), colour, builder);
    }
}

void CHubItemScreens::TintNewControl(Corvath::IFrame& frame) const
{
    TintTree(frame, m_Menu.GetColour(), nullptr);
}
