/*
 * Keeps one player's trade offer and pick, turns button presses into changes of them, and settles
 * a trade once two players have picked each other. Button events enter through OnAction. A partner
 * choice goes to OnPartnerChosen, which either leaves the decision to the host or calls OnTrade,
 * and EndTrade then cleans up both sides. The menus share no trade object: each reaches the others
 * through the hub and asks Picks. Editing the offer withdraws the picks waiting on it, so that
 * nobody receives goods other than those agreed to.
 */
#include "Menu/CampaignMenu/HubTrade.h"

#include "Campaign/Campaign.h"
#include "Component/Component.h"
#include "Component/TurretComponent.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"

#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <algorithm>

namespace
{
constexpr const char* kGoodsChanged = "Trade Goods Changed";
constexpr const char* kPlayerGone = "Player no longer exists!";

// A negative balance counts as 0; cast directly, it would wrap to a huge amount and lift the limit
// of the money editor.
uint32_t MoneyOf(const CPlayer& player)
{
    return static_cast<uint32_t>(std::max(player.GetMoney(), 0));
}

// The slot icon: the list icon of the component's kind, a turret's that of its weapon.
std::string SlotIconName(const CComponent& component)
{
    constexpr std::array<const char*, 7> kKinds{"hull",   "engine",    "shield",   "battery",
                                                "turret", "aartifact", "partifact"};
    constexpr std::array<const char*, 7> kWeapons{"bullet", "missile", "fireball", "laser",
                                                  "shock",  "wave",    "nano"};
    if (const auto* const turret = dynamic_cast<const CTurretComponent*>(&component))
    {
        // Weapon types count from 1, so type 1 takes "bullet" at index 0 and type 7 "nano". A type
        // outside 1 to 7 falls through to the general turret icon.
        const int32_t type = turret->GetWeaponType();
        if (type >= 1 && type <= static_cast<int32_t>(kWeapons.size()))
        {
            return std::string("Data/Menus/list_weapon_") + kWeapons[static_cast<size_t>(type - 1)] + ".png";
        }
    }
    // The clamp keeps the index inside the table: -1 gives "hull" and 9 gives "partifact".
    const int32_t kind = std::clamp(component.GetTypeIndex(), 0, static_cast<int32_t>(kKinds.size()) - 1);
    return std::string("Data/Menus/list_") + kKinds[static_cast<size_t>(kind)] + ".png";
}
} // namespace

// Null when the slot has no player or holds something other than a CPlayer, so callers test the
// result.
CPlayer* CHubTrade::Player() const
{
    return dynamic_cast<CPlayer*>(m_Menu.GetPlayer());
}

// Null for a slot out of range, including the -1 of "no pick", and for a slot without a player.
// The result can be this very object, which callers have to rule out themselves.
CHubTrade* CHubTrade::PartnerTrade(const int32_t slot) const
{
    if (slot < 0 || slot >= static_cast<int32_t>(kPartners) ||
        m_Hub.GetPlayerMenu(slot).GetPlayer() == nullptr)
    {
        return nullptr;
    }
    return &m_Hub.GetPlayerMenu(slot).GetTrade();
}

// The serial is compared besides the slot, so that a pick does not pass to another player who
// later takes the same slot under a new serial.
bool CHubTrade::Picks(const int32_t slot, const uint64_t serial) const
{
    return m_Partner == slot && m_PartnerSerial == serial;
}

std::string CHubTrade::ProfileName() const
{
    const SPlayerProfile* const profile = m_Menu.GetProfile();
    return profile != nullptr ? profile->m_Name : std::string();
}

void CHubTrade::OnTradeButton()
{
    RefreshPartnerButtons();
    m_Menu.ShowScreen(HUB_TRADE);
}

void CHubTrade::RefreshPartnerButtons()
{
    for (size_t slot = 0; slot < kPartners; ++slot)
    {
        const CPlayerCampaignMenu& other = m_Hub.GetPlayerMenu(static_cast<int32_t>(slot));
        // A profile counts only while the slot has a player; otherwise the label is shown in place
        // of the button.
        const SPlayerProfile* const profile = other.GetPlayer() != nullptr ? other.GetProfile() : nullptr;
        Corvath::IFrame& button = *m_PartnerButtons[slot];
        m_PartnerLabels[slot]->SetVisible(profile == nullptr);
        button.SetVisible(profile != nullptr);
        if (profile == nullptr)
        {
            continue;
        }
        // A player cannot trade with himself: the own button stays visible but is disabled and
        // greyed.
        const bool own = &other == &m_Menu;
        button.SetEnabled(!own);
        SetButtonCaptions(button, (own ? MenuColours::kDisabled : MenuColours::kNormal) + profile->m_Name,
                          MenuColours::kHighlighted + profile->m_Name);
    }
}

void CHubTrade::SetPartnerColour(const int32_t slot, const uint32_t colour)
{
    if (slot >= 0 && slot < static_cast<int32_t>(kPartners))
    {
        Corvath::TintControl(*m_PartnerButtons[static_cast<size_t>(slot)], colour);
    }
}

// Stores the pick first, then looks for the matching one. If slot 0 picks slot 2, it waits; when
// slot 2 then picks slot 0, the exchange runs here on slot 2's menu, with slot 0 as the partner.
void CHubTrade::OnPartnerChosen(const int32_t slot)
{
    CHubTrade* const partner = PartnerTrade(slot);
    if (partner == nullptr || partner == this)
    {
        return;
    }
    const CPlayerCampaignMenu& other = m_Hub.GetPlayerMenu(slot);
    m_Partner = slot;
    m_PartnerSerial = other.GetPlayerSerial();
    const SPlayerProfile* const profile = other.GetProfile();
    // The popup opens even if the trade can run at once; EndTrade takes it down again.
    OpenWaitPopup(profile != nullptr ? profile->m_Name : std::string());
    // For a trade the host decides, the local picks are not compared; the player waits for the
    // answer.
    if (DecidedByHost(slot))
    {
        AskHost(EHubTradeStep::kPick, static_cast<uint32_t>(slot));
        return;
    }
    if (partner->Picks(m_Menu.GetSlot(), m_Menu.GetPlayerSerial()))
    {
        OnTrade(*partner);
    }
}

void CHubTrade::OnTrade(CHubTrade& partner)
{
    CPlayer* const picker = Player();
    CPlayer* const other = partner.Player();
    // Starts as a refusal, so that a missing player or a withdrawn pick ends in "Trade Failed"
    // without touching either offer.
    ETradeRefusal refusal = ETradeRefusal::kOfferGone;
    // Both players must still be in their slots, as they were when they picked each other.
    const bool present = picker != nullptr && other != nullptr &&
                         Picks(partner.m_Menu.GetSlot(), partner.m_Menu.GetPlayerSerial()) &&
                         partner.Picks(m_Menu.GetSlot(), m_Menu.GetPlayerSerial());
    if (present)
    {
        CCampaign& campaign = m_Hub.GetCampaign();
        const STradeLimits limits{campaign.GetShop().m_InventorySize,
                                  static_cast<uint32_t>(std::max(campaign.GetMaxMoney(), 0))};
        refusal = ExchangeOffers(limits, *picker, m_Offer, *other, partner.m_Offer);
    }
    // Built once, so that both sides read the same names and the same result.
    const std::string notice = TradeNotice(refusal, ProfileName(), partner.ProfileName());
    EndTrade(notice);
    partner.EndTrade(notice);
}

void CHubTrade::EndTrade(const std::string& notice)
{
    // The pick is dropped directly and not through CloseWaitPopup, which could send the host a
    // cancel for a trade that is already over.
    m_Partner = -1;
    m_PartnerSerial = 0;
    // Read before ClearTradeOffer sets the amount to 0. That call reports the money itself when
    // there was some, so the branch below covers just the zero case.
    const bool offered = m_Offer.m_Money != 0;
    // After a successful exchange the given components are in the partner's inventory, so the
    // inventory test in there skips them. After a refusal they are still here and lose their mark.
    ClearTradeOffer();
    if (!offered)
    {
        // Each side's empty money slot once more, so that the host sends both players' new records to the
        // other computers even when this side offered nothing.
        TellHostMoney();
    }
    if (m_Popup != nullptr)
    {
        m_Popup->RemoveFromParent();
    }
    if (Player() != nullptr)
    {
        m_Menu.GetItemScreens().RebuildInventoryList(false);
        m_Menu.ShowPlayerMoney();
    }
    ShowNotice(notice);
}

void CHubTrade::ShowNotice(const std::string& text)
{
    // A notice still open is removed first, so that the new text replaces it.
    if (m_Menu.IsPopupOpen(HUB_POPUP_NOTICE))
    {
        m_Menu.GetPopup(HUB_POPUP_NOTICE)->RemoveFromParent();
    }
    m_Menu.OpenPopup(HUB_POPUP_NOTICE, HUB_TRADE, text, nullptr);
}

void CHubTrade::OpenWaitPopup(const std::string& partnerName)
{
    if (m_Popup == nullptr)
    {
        return;
    }
    m_Popup->SetText(MenuColours::kNormal + ("Waiting on\n" + partnerName));
    // A popup that already has a parent is on screen and just gets the new name; opening it again
    // is left out.
    if (m_Popup->GetParent() == nullptr)
    {
        Corvath::CPopup::Open(m_Menu.GetScreen(HUB_TRADE), m_Popup);
    }
}

bool CHubTrade::IsWaitPopupOpen() const
{
    return m_Popup != nullptr && m_Popup->GetParent() != nullptr;
}

void CHubTrade::CloseWaitPopup()
{
    if (m_Popup != nullptr)
    {
        m_Popup->RemoveFromParent();
    }
    // Asked while m_Partner still names the pick, so the two fields may be reset only after this.
    if (DecidedByHost(m_Partner))
    {
        AskHost(EHubTradeStep::kCancel, 0);
    }
    m_Partner = -1;
    m_PartnerSerial = 0;
}

// Looks through the slots for menus whose pick names this player, closes their wait and tells them
// why. This player's own pick stays. The editing methods call it before they change the offer.
void CHubTrade::NotifyTradeGoodsChanged()
{
    for (int32_t slot = 0; slot < static_cast<int32_t>(kPartners); ++slot)
    {
        CHubTrade* const waiter = PartnerTrade(slot);
        if (waiter != nullptr && waiter != this && waiter->Picks(m_Menu.GetSlot(), m_Menu.GetPlayerSerial()))
        {
            waiter->CloseWaitPopup();
            waiter->ShowNotice(kGoodsChanged);
        }
    }
}

void CHubTrade::ClearTradeOffer(const bool tellHost)
{
    const CPlayer* const player = Player();
    // The copy remembers which slots held something. The host is told about those alone, and after
    // slots, amount and places have all been reset.
    const STradeOffer before = m_Offer;
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        CComponent* const component = m_Offer.m_Components[slot];
        // A component that left the inventory since is not touched.
        if (component != nullptr && player != nullptr && player->FindInventoryComponent(component) >= 0)
        {
            component->SetMarkedForTrade(false);
        }
        m_Offer.m_Components[slot] = nullptr;
        SetSlotLook(slot);
    }
    m_Offer.m_Money = 0;
    m_EditedMoney = 0;
    m_MoneyLabel->SetString(std::string(MenuColours::kNormal) + "0");
    RememberPlaces();
    for (size_t slot = 0; tellHost && slot < STradeOffer::kSlots; ++slot)
    {
        if (before.m_Components[slot] != nullptr)
        {
            TellHost(slot);
        }
    }
    if (tellHost && before.m_Money != 0)
    {
        TellHostMoney();
    }
}

// Draws from m_Offer, so the slot must hold its new value before the call. Without a loader the
// icon is still shown or hidden but keeps its old texture.
void CHubTrade::SetSlotLook(const size_t slot)
{
    const CComponent* const component = m_Offer.m_Components[slot];
    m_SlotCaptions[slot]->SetString(
        MenuColours::kNormal + (component != nullptr ? component->GetDesc().m_Name : std::string("None")));
    m_SlotIcons[slot]->SetVisible(component != nullptr);
    if (component != nullptr && m_Hub.GetServices().m_Load)
    {
        m_SlotIcons[slot]->SetTexture(m_Hub.GetServices().m_Load(SlotIconName(*component)).Get());
    }
}

void CHubTrade::ChooseSlot(const size_t slot)
{
    // An index past the last slot is held at 3, because later methods index the offer with
    // m_SelectedSlot unchecked.
    m_SelectedSlot = std::min(slot, STradeOffer::kSlots - 1);
    for (size_t title = 0; title < STradeOffer::kSlots; ++title)
    {
        m_ChooseTitles[title]->SetVisible(title == m_SelectedSlot);
    }
    m_Menu.ShowScreen(HUB_TRADE_CHOOSE);
}

void CHubTrade::ChooseComponent(CComponent* const component)
{
    const CPlayer* const player = Player();
    if (component == nullptr || player == nullptr || player->FindInventoryComponent(component) < 0)
    {
        return;
    }
    // A marked component is refused even for the slot it already sits in; this keeps one component
    // from filling two slots.
    const ETradeChoice choice = JudgeTradeChoice(*component);
    if (choice != ETradeChoice::kNone)
    {
        m_Menu.OpenPopup(HUB_POPUP_NOTICE, HUB_TRADE_CHOOSE, TradeChoiceNotice(choice), nullptr);
        return;
    }
    NotifyTradeGoodsChanged();
    // A reference to the slot itself, so that the assignment below changes the offer.
    CComponent*& held = m_Offer.m_Components[m_SelectedSlot];
    // The component being replaced loses its mark, or it could not be chosen again. It is touched
    // only if the inventory still has it.
    if (held != nullptr && player->FindInventoryComponent(held) >= 0)
    {
        held->SetMarkedForTrade(false);
    }
    held = component;
    component->SetMarkedForTrade(true);
    RememberPlaces();
    TellHost(m_SelectedSlot);
    m_Menu.ShowScreen(HUB_TRADE);
    SetSlotLook(m_SelectedSlot);
}

void CHubTrade::ClearSlot()
{
    // Clearing an empty slot also withdraws the waiting picks and tells the host.
    NotifyTradeGoodsChanged();
    CComponent*& held = m_Offer.m_Components[m_SelectedSlot];
    const CPlayer* const player = Player();
    if (held != nullptr && player != nullptr && player->FindInventoryComponent(held) >= 0)
    {
        held->SetMarkedForTrade(false);
    }
    held = nullptr;
    RememberPlaces();
    TellHost(m_SelectedSlot);
    SetSlotLook(m_SelectedSlot);
    m_Menu.ShowScreen(HUB_TRADE);
}

void CHubTrade::ForgetComponent(const CComponent* const component)
{
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        // The null test matters because empty slots are null too. The component is compared by
        // address and not read, and its mark stays as it is.
        if (component != nullptr && m_Offer.m_Components[slot] == component)
        {
            NotifyTradeGoodsChanged();
            m_Offer.m_Components[slot] = nullptr;
            m_Places[slot] = -1;
            TellHost(slot);
            SetSlotLook(slot);
        }
    }
}

void CHubTrade::ShowTradeMoney()
{
    ShowMoneyDigits();
    m_Menu.ShowScreen(HUB_TRADE_MONEY);
}

void CHubTrade::ShowMoneyDigits()
{
    uint32_t rest = m_EditedMoney;
    // Fills the columns from the right: 1250 gives 0 for column 6, then 5, 2 and 1, and zeros in
    // columns 2 to 0. The test comes before the decrement, so column 0 is still handled.
    for (size_t column = kTradeMoneyColumns; column-- > 0;)
    {
        m_MoneyDigits[column]->SetString(MenuColours::kNormal + std::to_string(rest % 10));
        rest /= 10;
    }
}

void CHubTrade::StepTradeMoney(const size_t column, const bool up)
{
    const CPlayer* const player = Player();
    // The leading :: picks the free function, which the method of the same name would otherwise
    // hide. Without a player the limit is 0, so a step up gives 0.
    m_EditedMoney = ::StepTradeMoney(m_EditedMoney, column, up, player != nullptr ? MoneyOf(*player) : 0);
    ShowMoneyDigits();
}

void CHubTrade::CommitTradeMoney()
{
    NotifyTradeGoodsChanged();
    // Until here the edited amount is apart from the offer, so stepping the digits disturbs no
    // waiting partner. The exchange compares the amount with the balance of that moment.
    m_Offer.m_Money = m_EditedMoney;
    TellHostMoney();
    m_MoneyLabel->SetString(MenuColours::kNormal + std::to_string(m_Offer.m_Money));
    m_Menu.ShowScreen(HUB_TRADE);
}

void CHubTrade::CancelTradeMoney()
{
    // Drops the unsaved steps, so that the editor opens next time with the amount on offer.
    m_EditedMoney = m_Offer.m_Money;
    m_Menu.ShowScreen(HUB_TRADE);
}

void CHubTrade::OnTradeBack()
{
    // Withdraws the own pick first; the players waiting on this one are released at the end, once
    // the offer is empty.
    CloseWaitPopup();
    m_Menu.ShowScreen(HUB_MAIN);
    ClearTradeOffer();
    NotifyTradeGoodsChanged();
}

void CHubTrade::OnPlayerLeft(const int32_t slot)
{
    if (m_Partner != slot)
    {
        return;
    }
    // Must be read before CloseWaitPopup, which takes the popup down. The notice is for a player
    // who was still waiting.
    const bool waiting = IsWaitPopupOpen();
    CloseWaitPopup();
    if (waiting)
    {
        ShowNotice(kPlayerGone);
    }
}

// Unlike ClearTradeOffer, this leaves the marks alone and sends the host nothing.
void CHubTrade::Reset()
{
    if (m_Popup != nullptr)
    {
        m_Popup->RemoveFromParent();
    }
    m_Partner = -1;
    m_PartnerSerial = 0;
    // The components went with the player; nothing of them is touched.
    m_Offer = STradeOffer{};
    m_Places.fill(-1);
    m_EditedMoney = 0;
    // The slots are null by now, so SetSlotLook reads no component and just shows "None".
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        SetSlotLook(slot);
    }
    m_MoneyLabel->SetString(std::string(MenuColours::kNormal) + "0");
}

bool CHubTrade::OnAction(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const trade = static_cast<CHubTrade*>(user);
    const int32_t value = sender->GetUserInt();
    // The user value holds the action in its low 8 bits and the slot or column above them. For
    // TRADE_SLOT (3) on slot 2 it is 2 * 256 + 3 = 515: 515 >> 8 gives 2 and 515 & 255 gives 3.
    const auto index = static_cast<size_t>(value >> kActionShift);
    switch (value & ((1 << kActionShift) - 1))
    {
    case TRADE_BACK:
        trade->OnTradeBack();
        break;
    case TRADE_MONEY:
        trade->ShowTradeMoney();
        break;
    case TRADE_SLOT:
        trade->ChooseSlot(index);
        break;
    case TRADE_PARTNER:
        trade->OnPartnerChosen(static_cast<int32_t>(index));
        break;
    case TRADE_MONEY_UP:
    case TRADE_MONEY_DOWN:
        trade->StepTradeMoney(index, (value & ((1 << kActionShift) - 1)) == TRADE_MONEY_UP);
        break;
    case TRADE_MONEY_OK:
        trade->CommitTradeMoney();
        break;
    case TRADE_MONEY_BACK:
        trade->CancelTradeMoney();
        break;
    case TRADE_CHOOSE_BACK:
        trade->m_Menu.ShowScreen(HUB_TRADE);
        break;
    case TRADE_CLEAR:
        trade->ClearSlot();
        break;
    default:
        break;
    }
    return false;
}

// The popup's Cancel: the player stops waiting.
bool CHubTrade::OnPopupClosed(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Hiding the popup would not be enough: the pick must go too, or the partner's later choice
    // would still start the exchange.
    static_cast<CHubTrade*>(user)->CloseWaitPopup();
    return true;
}
