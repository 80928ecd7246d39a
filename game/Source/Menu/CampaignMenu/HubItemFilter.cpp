// The item lists' filter: its button and "Filter Applied" label on each list screen, and its dialog.

#include "Menu/CampaignMenu/HubFilterDialog.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/MainMenu/MenuColours.h"

#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x801, "Source/Menu/CampaignMenu/HubItemFilter"};

constexpr float kTop = CPlayerCampaignMenu::kHeight / 2.0f;
constexpr float kEdge = 0.25f;
constexpr float kButtonSide = 2.0f;
// Under the back button in the top-right corner.
constexpr float kButtonX = CPlayerCampaignMenu::kWidth / 2.0f - kEdge;
// The top edge lies 0.25 + 2.0 + 0.25 = 2.5 units below the screen's top, which leaves room for
// one button of the same size above it.
constexpr float kButtonY = kTop - 2.0f * kEdge - kButtonSide;
constexpr float kLabelY = kTop - 3.0f;
constexpr float kLabelWidth = 10.0f;

// A screen's place here is also its index in m_FilterLabels and m_FilterButtons.
constexpr std::array<EHubScreen, CHubItemScreens::kFilterScreens> kFilterScreenOrder{
    HUB_INVENTORY, HUB_SHOP_BUY, HUB_SHOP_SELL, HUB_TRADE_CHOOSE};
} // namespace

void CHubItemScreens::BuildFilterControls(const CMenuPageBuilder& builder)
{
    // The dialog keeps a reference to m_Filter and a callback holding this object, so it must not
    // outlive either.
    m_FilterDialog = std::make_unique<CHubFilterDialog>(builder, m_Filter, [this] { OnFilterChanged(); });
    for (size_t place = 0; place < kFilterScreens; ++place)
    {
        Corvath::CScreen* const screen = m_Menu.GetScreen(kFilterScreenOrder[place]);
        m_FilterLabels[place] =
            builder.AddText(screen, MenuColours::kActive, "Filter Applied", 0.0f, kLabelY, kLabelWidth, 1.0f);
        m_FilterLabels[place]->SetVisible(false);
        // Shown: without it nothing would open the dialog.
        m_FilterButtons[place] = AddAction(
            builder.AddPictureButton(screen, "", {"Data/Menus/button_filter.png", "", "", "", ""}, kButtonX,
                                     kButtonY, kButtonSide, kButtonSide, Corvath::ANCHOR_NORTH_EAST),
            ACTION_FILTER);
        screen->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnFilterScreenHidden, this);
    }
}

// The button was added straight to its screen, so its parent is the screen to open on. The button
// is also handed over as the control that gets the focus back.
void CHubItemScreens::OpenFilter(Corvath::IFrame& button)
{
    Corvath::IFrame* const screen = button.GetParent();
    if (screen != nullptr && Player() != nullptr)
    {
        m_FilterDialog->Open(*screen, &button);
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Slot %d opens the filter on the %s", m_Menu.GetSlot() + 1,
                           screen->GetName().c_str());
    }
}

bool CHubItemScreens::CloseFilterFirst()
{
    return m_FilterDialog->Close();
}

// Runs after the dialog has written the new state into m_Filter, and makes both lists again from
// it.
void CHubItemScreens::OnFilterChanged()
{
    // The rebuilds only ever set this flag, so it has to be cleared before them and read after
    // both.
    m_FilterApplied = false;
    // The rows' "-" buttons are left out while the inventory screen is the one shown.
    RebuildInventoryList(!m_Menu.IsScreenVisible(HUB_INVENTORY));
    RebuildShopList();
    UpdateFilterLabels();
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Slot %d changes the filter: %s", m_Menu.GetSlot() + 1,
                       m_FilterApplied ? "some items hidden" : "every item listed");
}

void CHubItemScreens::UpdateFilterLabels()
{
    // One flag serves all the labels: an item hidden in the shop's list alone also shows the label
    // on the inventory screen.
    for (Corvath::CStaticText* const label : m_FilterLabels)
    {
        label->SetVisible(m_FilterApplied);
    }
}

bool CHubItemScreens::OnFilterScreenHidden(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                           void* const user)
{
    // A dialog left open on a screen that went away would wait there for its return.
    auto* const screens = static_cast<CHubItemScreens*>(user);
    // The handler sits on every list screen, so a screen the dialog does not lie on must leave it
    // open.
    if (screens->m_FilterDialog->GetScreen() == sender)
    {
        screens->m_FilterDialog->Close();
    }
    return false;
}
