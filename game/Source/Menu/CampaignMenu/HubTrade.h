#pragma once

#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/HubTradeDeals.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvath
{
class CPopup;
class CStaticImage;
class CStaticText;
struct SEvent;
} // namespace Corvath

class CCampaignMenu;
class CComponent;
class CMenuPageBuilder;
class CPlayer;
class CPlayerCampaignMenu;

// The trade screens of one hub player menu: TradeScreen with the offer (four component slots and an amount
// of money) and the four partner buttons, TradeMoneyScreen to edit the amount, TradeChooseScreen with the
// inventory list, and the "TradePopup" shown while the player waits on the partner. Two players who pick
// each other exchange their offers on the second pick; a player changing the offer withdraws every
// agreement that waits on it, and every way out of the wait (the popup's Cancel, a secondary release, the
// screen's back button) withdraws the player's own pick.
class CHubTrade
{
public:
    static constexpr size_t kPartners = 4;

    CHubTrade(CPlayerCampaignMenu& menu, CCampaignMenu& hub, const CMenuPageBuilder& builder);
    CHubTrade(const CHubTrade&) = delete;
    CHubTrade& operator=(const CHubTrade&) = delete;

    // The main screen's Trade button: the partner buttons as the slots stand, then TradeScreen.
    void OnTradeButton();
    void RefreshPartnerButtons();
    // The partner button of the slot; the exchange runs at once when that player has picked this one.
    void OnPartnerChosen(int32_t slot);
    // Run on the menu whose player chose last, with the partner's trade.
    void OnTrade(CHubTrade& partner);
    // Every agreement that waits on this menu's player is withdrawn ("Trade Goods Changed").
    void NotifyTradeGoodsChanged();
    // Empties the slots (their components unmarked) and both amounts; the host hears of it unless it made
    // the change itself.
    void ClearTradeOffer(bool tellHost = true);
    // Slot button n (0-3) opens TradeChooseScreen for it.
    void ChooseSlot(size_t slot);
    // A row's "-" or the property screen's action in trade mode: the component into the selected slot.
    void ChooseComponent(CComponent* component);
    // The clear button empties the selected slot.
    void ClearSlot();
    void ShowTradeMoney();
    void StepTradeMoney(size_t column, bool up);
    void CommitTradeMoney();
    void CancelTradeMoney();
    // The TradeScreen's back button: MainScreen, the offer cleared and the own pick withdrawn.
    void OnTradeBack();
    // The "TradePopup" closed in any way: the own pick is withdrawn.
    void CloseWaitPopup();
    bool IsWaitPopupOpen() const;
    // The player of the slot left the hub: no pick names it any longer; a player who waited on it reads
    // "Player no longer exists!".
    void OnPlayerLeft(int32_t slot);
    // The slot's player leaves this menu: nothing of the offer or the pick stays.
    void Reset();
    // A component leaves the inventory (sold): it leaves the offer too.
    void ForgetComponent(const CComponent* component);
    // The partner button of the slot in that player's colour.
    void SetPartnerColour(int32_t slot, uint32_t colour);
    // The host's answer to this player's pick (or to the partner's, which ends this one's too): a wait, the
    // exchange or its refusal, or a withdrawal ("Trade Goods Changed", "Player no longer exists!").
    void OnHostAnswer(bool waiting, const std::string& text);
    // The host's copy of the inventory replaced this computer's: the offer finds its components again
    // among the marked ones, in the order they had.
    void OnInventoryReloaded();

    const STradeOffer& GetOffer() const { return m_Offer; }
    uint32_t GetEditedMoney() const { return m_EditedMoney; }
    // The slot this menu's player picked, -1 for none.
    int32_t GetPartner() const { return m_Partner; }
    Corvath::IFrame* GetMoneyButton() const { return m_MoneyButton; }
    Corvath::CStaticText* GetMoneyLabel() const { return m_MoneyLabel; }
    Corvath::IFrame* GetSlotButton(size_t slot) const { return m_SlotButtons.at(slot); }
    Corvath::CStaticText* GetSlotCaption(size_t slot) const { return m_SlotCaptions.at(slot); }
    Corvath::CStaticImage* GetSlotIcon(size_t slot) const { return m_SlotIcons.at(slot); }
    Corvath::IFrame* GetPartnerButton(size_t slot) const { return m_PartnerButtons.at(slot); }
    Corvath::CStaticText* GetPartnerLabel(size_t slot) const { return m_PartnerLabels.at(slot); }
    Corvath::IFrame* GetTradeBack() const { return m_TradeBack; }
    Corvath::IFrame* GetMoneyOk() const { return m_MoneyOk; }
    Corvath::IFrame* GetMoneyBack() const { return m_MoneyBack; }
    Corvath::IFrame* GetUpArrow(size_t column) const { return m_UpArrows.at(column); }
    Corvath::IFrame* GetDownArrow(size_t column) const { return m_DownArrows.at(column); }
    Corvath::CStaticText* GetDigit(size_t column) const { return m_MoneyDigits.at(column); }
    Corvath::IFrame* GetChooseBack() const { return m_ChooseBack; }
    Corvath::IFrame* GetClearButton() const { return m_ClearButton; }
    Corvath::IFrame* GetChooseTitle(size_t slot) const { return m_ChooseTitles.at(slot); }
    Corvath::CPopup* GetWaitPopup() const { return m_Popup; }

private:
    // What a button of these screens does, kept as its user value; the slot or column in the bits above.
    enum ETradeAction : int32_t
    {
        TRADE_BACK = 1,
        TRADE_MONEY,
        TRADE_SLOT,
        TRADE_PARTNER,
        TRADE_MONEY_UP,
        TRADE_MONEY_DOWN,
        TRADE_MONEY_OK,
        TRADE_MONEY_BACK,
        TRADE_CHOOSE_BACK,
        TRADE_CLEAR,
    };
    static constexpr int32_t kActionShift = 8;

    // Construction (HubTradeScreens.cpp).
    void BuildTradeScreen(const CMenuPageBuilder& builder);
    void BuildGoods(const CMenuPageBuilder& builder, Corvath::IFrame* group, float width, float height);
    void BuildPartners(const CMenuPageBuilder& builder, Corvath::IFrame* group, float width, float height);
    void BuildMoneyScreen(const CMenuPageBuilder& builder);
    void BuildChooseScreen(const CMenuPageBuilder& builder);
    void BuildWaitPopup();
    Corvath::IFrame* AddAction(Corvath::IFrame* button, ETradeAction action, size_t index = 0);
    Corvath::IFrame* AddBack(const CMenuPageBuilder& builder, Corvath::IFrame* screen, ETradeAction action,
                             const char* image, float fromEdge);

    CPlayer* Player() const;
    CHubTrade* PartnerTrade(int32_t slot) const;
    // The slot's player is the one this menu picked.
    bool Picks(int32_t slot, uint64_t serial) const;
    std::string ProfileName() const;
    void ShowMoneyDigits();
    void SetSlotLook(size_t slot);
    void ShowNotice(const std::string& text);
    void OpenWaitPopup(const std::string& partnerName);
    // The exchange is over for this side: no pick, the offer cleared, the popup closed, the text shown.
    void EndTrade(const std::string& notice);
    // In a networked game the host keeps a copy of every offer; a trade with a player of another computer
    // or one played on a client is decided there (HubTradeRemote.cpp).
    bool IsNetworked() const;
    bool DecidedByHost(int32_t partner) const;
    void TellHost(size_t offerSlot) const;
    void TellHostMoney() const;
    void AskHost(EHubTradeStep step, uint32_t item) const;
    void RememberPlaces();
    static bool OnAction(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPopupClosed(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    CPlayerCampaignMenu& m_Menu;
    CCampaignMenu& m_Hub;
    STradeOffer m_Offer;
    // Each slot's inventory index when last known, so that the offer survives a reload of the inventory.
    std::array<int32_t, STradeOffer::kSlots> m_Places{-1, -1, -1, -1};
    uint32_t m_EditedMoney = 0;
    size_t m_SelectedSlot = 0;
    // The player this menu's player picked, by slot and by the slot's player serial.
    int32_t m_Partner = -1;
    uint64_t m_PartnerSerial = 0;

    Corvath::IFrame* m_TradeBack = nullptr;
    Corvath::IFrame* m_MoneyButton = nullptr;
    Corvath::CStaticText* m_MoneyLabel = nullptr;
    std::array<Corvath::IFrame*, STradeOffer::kSlots> m_SlotButtons{};
    std::array<Corvath::CStaticText*, STradeOffer::kSlots> m_SlotCaptions{};
    std::array<Corvath::CStaticImage*, STradeOffer::kSlots> m_SlotIcons{};
    std::array<Corvath::IFrame*, kPartners> m_PartnerButtons{};
    std::array<Corvath::CStaticText*, kPartners> m_PartnerLabels{};
    Corvath::IFrame* m_MoneyOk = nullptr;
    Corvath::IFrame* m_MoneyBack = nullptr;
    std::array<Corvath::IFrame*, kTradeMoneyColumns> m_UpArrows{};
    std::array<Corvath::IFrame*, kTradeMoneyColumns> m_DownArrows{};
    std::array<Corvath::CStaticText*, kTradeMoneyColumns> m_MoneyDigits{};
    Corvath::IFrame* m_ChooseBack = nullptr;
    Corvath::IFrame* m_ClearButton = nullptr;
    std::array<Corvath::IFrame*, STradeOffer::kSlots> m_ChooseTitles{};
    Corvath::CPopup* m_Popup = nullptr;
};
