/*
 * Builds the controls of the trade, money and item choice screens and the popup shown while a
 * trade waits. The constructor makes them all once and keeps their pointers in members, so later
 * code changes looks and visibility instead of building again. Every button made through AddAction
 * reports to the one handler OnAction, which is told by the button's user integer which action and
 * which slot or column was pressed. Positions are in interface units from the centre of the
 * parent, with y growing upwards.
 */
#include "Menu/CampaignMenu/HubTrade.h"

#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"

namespace
{
constexpr float kWidth = CPlayerCampaignMenu::kWidth;
// Half the height, because the origin is the centre: the page runs from -kTop to kTop.
constexpr float kTop = CPlayerCampaignMenu::kHeight / 2.0f;
constexpr float kEdge = 0.25f;
constexpr float kSmallButton = 2.0f;
// The two group boxes at the bottom of TradeScreen, side by side.
constexpr float kGoodsHeight = 9.0f;
constexpr float kGoodsGap = 0.5f;
constexpr float kRowHeight = 1.25f;
// A step of 1.5 with rows 1.25 high leaves 0.25 between two rows.
constexpr float kRowStep = 1.5f;
// The money editor's columns.
constexpr float kColumnStep = 2.0f;
constexpr float kArrowSide = 1.5f;
} // namespace

CHubTrade::CHubTrade(CPlayerCampaignMenu& menu, CCampaignMenu& hub, const CMenuPageBuilder& builder)
    : m_Menu(menu), m_Hub(hub)
{
    BuildTradeScreen(builder);
    BuildMoneyScreen(builder);
    BuildChooseScreen(builder);
    BuildWaitPopup();
    // Comes last, when all the controls that show the offer have been made.
    ClearTradeOffer();
}

// Packs the action into the low bits and the index above them, so that one handler serves all
// buttons. Action values must stay below 1 << kActionShift, or they would run into the index.
// Buttons without an index use the same packing.
Corvath::IFrame* CHubTrade::AddAction(Corvath::IFrame* const button, const ETradeAction action,
                                      const size_t index)
{
    // The shift binds tighter than the or, so only the index is shifted: TRADE_SLOT with index 2
    // gives TRADE_SLOT | (2 << kActionShift).
    button->SetUserInt(action | static_cast<int32_t>(index) << kActionShift);
    button->AddHandler(Corvath::kButtonCode, 0, OnAction, this);
    return button;
}

// Places a small square button by its top right corner, fromEdge units left of the page's right
// edge. It serves any action of the top row, not only the back buttons.
Corvath::IFrame* CHubTrade::AddBack(const CMenuPageBuilder& builder, Corvath::IFrame* const screen,
                                    const ETradeAction action, const char* const image, const float fromEdge)
{
    Corvath::IFrame* const button =
        builder.AddPictureButton(screen, "", {image, "", "", "", ""}, kWidth / 2.0f - fromEdge, kTop - kEdge,
                                 kSmallButton, kSmallButton, Corvath::ANCHOR_NORTH_EAST);
    return AddAction(button, action);
}

void CHubTrade::BuildTradeScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_TRADE);
    builder.AddHeader(screen, "Data/Menus/Trade.png");
    m_TradeBack = AddBack(builder, screen, TRADE_BACK, "Data/Menus/button_cancel.png", kEdge);
    // A release of the secondary pointer button anywhere on the screen presses it.
    screen->SetUserPointer(m_TradeBack);
    const float width = kWidth - 1.0f;
    // The centre of a box 9 high whose lower edge lies kEdge above the bottom of the page.
    const float y = -kTop + kEdge + kGoodsHeight / 2.0f;
    Corvath::IFrame* const bottom =
        m_Menu.GetInterface().GetFactory()->CreateContainer(screen, 0.0f, y, width, kGoodsHeight);
    // The two groups and the gap fill the width exactly. A width of 20.5 gives groups 10 wide
    // centred at -5.25 and 5.25, which leaves -0.25 ... 0.25 free between them.
    const float groupWidth = (width - kGoodsGap) / 2.0f;
    const float groupX = (groupWidth + kGoodsGap) / 2.0f;
    Corvath::IFrame* const goods =
        m_Menu.GetInterface().GetFactory()->CreateContainer(bottom, -groupX, 0.0f, groupWidth, kGoodsHeight);
    Corvath::IFrame* const partners =
        m_Menu.GetInterface().GetFactory()->CreateContainer(bottom, groupX, 0.0f, groupWidth, kGoodsHeight);
    BuildGoods(builder, goods, groupWidth, kGoodsHeight);
    BuildPartners(builder, partners, groupWidth, kGoodsHeight);
}

void CHubTrade::BuildGoods(const CMenuPageBuilder& builder, Corvath::IFrame* const group, const float width,
                           const float height)
{
    builder.AddGroupBox(group, "Select Goods", 0.0f, 0.0f, width, height, Corvath::ANCHOR_CENTRE);
    const float buttonWidth = width / 4.0f;
    const float left = -width / 2.0f + 0.4f;
    const float labelX = left + buttonWidth + 0.3f;
    // The 0.7 is the 0.4 margin plus the 0.3 between button and label, so the label ends at the
    // right edge of the group.
    const float labelWidth = width * 0.75f - 0.7f;
    // For a height of 9 the money row lies at 2.75, and the item rows follow at 1.25, -0.25 and so
    // on downwards.
    float y = height / 2.0f - 1.75f;
    m_MoneyButton =
        AddAction(builder.AddButton(group, "Money", left + buttonWidth / 2.0f, y, buttonWidth, kRowHeight),
                  TRADE_MONEY);
    m_MoneyLabel = builder.AddText(group, MenuColours::kNormal, "0", labelX, y, labelWidth, kRowHeight,
                                   Corvath::ANCHOR_WEST);
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        y -= kRowStep;
        const std::string caption = "Item " + std::to_string(slot + 1);
        m_SlotButtons[slot] = AddAction(
            builder.AddButton(group, caption, left + buttonWidth / 2.0f, y, buttonWidth, kRowHeight),
            TRADE_SLOT, slot);
        // One row height narrower than the money label, to leave room for the square icon at the
        // right.
        m_SlotCaptions[slot] = builder.AddText(group, MenuColours::kNormal, "None", labelX, y,
                                               labelWidth - kRowHeight, kRowHeight, Corvath::ANCHOR_WEST);
        m_SlotIcons[slot] =
            builder.AddIcon(group, width / 2.0f - 0.4f - kRowHeight, y, kRowHeight, kRowHeight);
    }
}

void CHubTrade::BuildPartners(const CMenuPageBuilder& builder, Corvath::IFrame* const group,
                              const float width, const float height)
{
    builder.AddGroupBox(group, "Trade Goods with Player", 0.0f, 0.0f, width, height, Corvath::ANCHOR_CENTRE);
    const float cellWidth = (width - 2.0f) / 2.0f;
    const float cellHeight = (height - 2.5f) / 2.0f;
    for (size_t slot = 0; slot < kPartners; ++slot)
    {
        // Two columns and two rows, filled row by row: slots 0 and 1 on top, slots 2 and 3 below,
        // with even slots on the left. The layout has places for four partners, so a larger
        // kPartners would put further slots on top of the lower row.
        const float x = (slot % 2 == 0 ? -0.5f : 0.5f) * (cellWidth + 0.2f);
        const float y = -0.5f + (slot < 2 ? 0.5f : -0.5f) * (cellHeight + 0.2f);
        m_PartnerLabels[slot] =
            builder.AddText(group, MenuColours::kDisabled, "Slot " + std::to_string(slot + 1), x, y,
                            cellWidth - 0.6f, kRowHeight);
        m_PartnerLabels[slot]->SetHeightLimited(false);
        // Shares its centre with the label. It starts hidden, so that at first only the disabled
        // slot text is seen.
        m_PartnerButtons[slot] = AddAction(
            builder.AddButton(group, "", x, y, cellWidth - 0.4f, cellHeight - 0.4f), TRADE_PARTNER, slot);
        m_PartnerButtons[slot]->SetVisible(false);
    }
}

void CHubTrade::BuildMoneyScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_TRADE_MONEY);
    builder.AddHeader(screen, "Data/Menus/Scraps.png");
    m_MoneyBack = AddBack(builder, screen, TRADE_MONEY_BACK, "Data/Menus/button_cancel.png", kEdge);
    // Two edges and one button width from the right: the cancel button covers 0.25 ... 2.25 from
    // the page's edge and this one starts at 2.5, which keeps a gap of 0.25.
    m_MoneyOk =
        AddBack(builder, screen, TRADE_MONEY_OK, "Data/Menus/button_ok.png", 2.0f * kEdge + kSmallButton);
    screen->SetUserPointer(m_MoneyBack);
    for (size_t column = 0; column < kTradeMoneyColumns; ++column)
    {
        // Column 3 is centred on the screen and column 0 lies at -6, so the row is symmetrical for
        // seven columns. Another kTradeMoneyColumns needs another offset here.
        const float x = (static_cast<float>(column) - 3.0f) * kColumnStep;
        m_UpArrows[column] = AddAction(
            builder.AddPictureButton(screen, "",
                                     {"Data/Menus/arrow_up_normal.png", "Data/Menus/arrow_up_focus.png", "",
                                      "", "Data/Menus/arrow_up_focus.png"},
                                     x, -2.0f, kArrowSide, kArrowSide, Corvath::ANCHOR_CENTRE),
            TRADE_MONEY_UP, column);
        // The digit lies halfway between its arrows, 1.75 below the upper and 1.75 above the lower
        // one.
        m_MoneyDigits[column] =
            builder.AddText(screen, MenuColours::kNormal, "0", x, -3.75f, kColumnStep, 1.5f);
        m_DownArrows[column] = AddAction(
            builder.AddPictureButton(screen, "",
                                     {"Data/Menus/arrow_down_normal.png", "Data/Menus/arrow_down_focus.png",
                                      "", "", "Data/Menus/arrow_down_focus.png"},
                                     x, -5.5f, kArrowSide, kArrowSide, Corvath::ANCHOR_CENTRE),
            TRADE_MONEY_DOWN, column);
    }
}

void CHubTrade::BuildChooseScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_TRADE_CHOOSE);
    // One title picture per slot in the same header place. Exactly one should be visible at a
    // time, and the first slot's is the one to start with.
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        m_ChooseTitles[slot] =
            builder.AddHeader(screen, "Data/Menus/Item" + std::to_string(slot + 1) + ".png");
        m_ChooseTitles[slot]->SetVisible(slot == 0);
    }
    builder.AddText(screen, MenuColours::kActive, "Filter Applied", 0.0f, kTop - 3.0f, 10.0f, 1.0f)
        ->SetVisible(false);
    m_ChooseBack = AddBack(builder, screen, TRADE_CHOOSE_BACK, "Data/Menus/button_cancel.png", kEdge);
    m_ClearButton = AddBack(builder, screen, TRADE_CLEAR, "Data/Menus/button_clear_single.png",
                            2.0f * kEdge + kSmallButton);
    screen->SetUserPointer(m_ChooseBack);
    m_Menu.GetItemScreens().AddListHeader(builder, screen);
}

// Starts from the skin's popup description and changes only the text colour, the buttons and the
// input line. The popup gets no parent here, so it is not on any screen until it is added to one.
void CHubTrade::BuildWaitPopup()
{
    Corvath::SPopupDesc desc = m_Hub.GetSkin().Popup();
    desc.m_Text = MenuColours::kNormal;
    desc.SetButtonCount(1);
    desc.m_Buttons[0].m_Id = 1;
    // Colours are text prefixes, so the caption and its highlighted form each need their own full
    // string.
    desc.m_Buttons[0].m_Caption = std::string(MenuColours::kNormal) + "Cancel";
    desc.m_Buttons[0].m_HighlightCaption = std::string(MenuColours::kHighlighted) + "Cancel";
    desc.m_InputShown = 0;
    m_Popup = static_cast<Corvath::CPopup*>(
        m_Menu.GetInterface().GetFactory()->CreatePopup(&desc, nullptr, 0.0f, 15.0f, 3.0f));
    // The popup can be missing, and other uses of m_Popup have to allow for that, as OnHostAnswer
    // does.
    if (m_Popup != nullptr)
    {
        m_Popup->SetName("TradePopup");
        m_Popup->AddHandler(Corvath::kPopupCode, Corvath::POPUP_CLOSED, OnPopupClosed, this);
    }
}
