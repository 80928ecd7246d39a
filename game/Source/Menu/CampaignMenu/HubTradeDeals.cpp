/*
 * Checks and carries out a trade between two players, and holds the rules for filling an offer:
 * which component may be chosen and how the amount steps. ExchangeOffers first tests both offers,
 * then both inventory sizes, and works out both new balances before it moves anything, so a
 * refusal leaves both players unchanged. It does not clear the offers; afterwards they still point
 * at components that have changed owner, and the caller has to empty them. TradeNotice and
 * TradeChoiceNotice turn the results into the texts shown to players.
 */
#include "Menu/CampaignMenu/HubTradeDeals.h"

#include "Component/Component.h"
#include "Player/Player.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <memory>

namespace
{
const Corvath::LogSource kLog{0x6E0, "Source/Menu/CampaignMenu/HubTradeDeals"};

// A negative balance counts as 0, so a player in debt can offer no money: an amount of 1 is
// already refused.
uint32_t MoneyOf(const CPlayer& player)
{
    return static_cast<uint32_t>(std::max(player.GetMoney(), 0));
}

// A hull that is not installed may be traded like other components.
bool IsInstalledHull(const CComponent& component)
{
    return component.GetKind() == kComponentHull && component.IsInstalled();
}

// Each offered component is its owner's, not the installed hull and in one slot only; the amount is at
// most the owner's money.
bool OfferHolds(const CPlayer& owner, const STradeOffer& offer, const STradeOffer& other)
{
    if (offer.m_Money > MoneyOf(owner))
    {
        return false;
    }
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        const CComponent* const component = offer.m_Components[slot];
        if (component == nullptr)
        {
            continue;
        }
        // Comparing with the later slots is enough, since earlier slots were already compared with
        // this one. For the last slot the range is empty.
        const auto* const rest = offer.m_Components.begin() + slot + 1;
        // The inventory test comes first: a pointer the owner no longer holds ends the check
        // before IsInstalledHull reads through it.
        if (owner.FindInventoryComponent(component) < 0 || IsInstalledHull(*component) ||
            std::find(rest, offer.m_Components.end(), component) != offer.m_Components.end() ||
            std::find(other.m_Components.begin(), other.m_Components.end(), component) !=
                other.m_Components.end())
        {
            return false;
        }
    }
    return true;
}

// Counts the net change. With a size of 20 and 20 held, receiving 2 for 2 fits, while receiving 2
// for 1 makes 21 and is refused. Signed 64-bit values keep the subtraction from wrapping.
bool Overloads(const CPlayer& receiver, const size_t received, const size_t given, const uint32_t size)
{
    const int64_t after =
        int64_t{receiver.GetInventoryCount()} + static_cast<int64_t>(received) - static_cast<int64_t>(given);
    return after > int64_t{size};
}

void MoveComponents(CPlayer& giver, const STradeOffer& offer, CPlayer& receiver)
{
    for (CComponent* const component : offer.m_Components)
    {
        if (component == nullptr)
        {
            continue;
        }
        // Ownership passes through this pointer from giver to receiver. If the giver returns
        // nothing, the slot is skipped.
        std::unique_ptr<CComponent> moved = giver.RemoveInventoryComponent(component, true, false);
        if (moved != nullptr)
        {
            // The mark belongs to the giver's offer; left on, it would stop the new owner from
            // offering the component.
            moved->SetMarkedForTrade(false);
            receiver.AddInventoryComponent(std::move(moved));
        }
    }
}

// Both amounts are covered, so neither balance goes below zero; the sum is taken in 64 bits and held at
// the maximum.
int32_t BalanceAfter(const uint32_t money, const uint32_t received, const uint32_t given, const uint32_t most)
{
    const int64_t after = int64_t{money} + received - given;
    // With 500 held, 300 received and 200 given the result is 600, or 550 if that is the maximum;
    // the excess is lost. INT32_MAX bounds it too, because the limit is unsigned and the balance
    // is not.
    return static_cast<int32_t>(std::clamp<int64_t>(after, 0, std::min<int64_t>(most, INT32_MAX)));
}
} // namespace

size_t STradeOffer::CountFilled() const
{
    return static_cast<size_t>(std::count_if(m_Components.begin(), m_Components.end(),
                                             [](const CComponent* component)
                                             { return component != nullptr; }));
}

ETradeRefusal ExchangeOffers(const STradeLimits& limits, CPlayer& picker, const STradeOffer& pickerOffer,
                             CPlayer& partner, const STradeOffer& partnerOffer)
{
    if (!OfferHolds(picker, pickerOffer, partnerOffer) || !OfferHolds(partner, partnerOffer, pickerOffer))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Trade of slots %d and %d refused: an offer no longer holds", picker.GetSlot(),
                           partner.GetSlot());
        return ETradeRefusal::kOfferGone;
    }
    const size_t fromPicker = pickerOffer.CountFilled();
    const size_t fromPartner = partnerOffer.CountFilled();
    // The partner is tested first, so if both would be overloaded the notice names the partner.
    if (Overloads(partner, fromPicker, fromPartner, limits.m_InventorySize))
    {
        return ETradeRefusal::kPartnerOverloaded;
    }
    if (Overloads(picker, fromPartner, fromPicker, limits.m_InventorySize))
    {
        return ETradeRefusal::kPickerOverloaded;
    }
    // Both balances are taken before either is set. A picker with 1000 offering 300 to a partner
    // with 50 who offers no money gives 700 and 350.
    const int32_t pickerMoney =
        BalanceAfter(MoneyOf(picker), partnerOffer.m_Money, pickerOffer.m_Money, limits.m_MaximumMoney);
    const int32_t partnerMoney =
        BalanceAfter(MoneyOf(partner), pickerOffer.m_Money, partnerOffer.m_Money, limits.m_MaximumMoney);
    // Between the two moves the picker may hold more than the inventory size, since the check
    // above looked at the net count. No component moves back, because OfferHolds refuses one that
    // is in both offers.
    MoveComponents(partner, partnerOffer, picker);
    MoveComponents(picker, pickerOffer, partner);
    picker.SetMoney(pickerMoney);
    partner.SetMoney(partnerMoney);
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Slot %d gave %u components and %u, slot %d gave %u components and %u",
                       picker.GetSlot(), static_cast<uint32_t>(fromPicker), pickerOffer.m_Money,
                       partner.GetSlot(), static_cast<uint32_t>(fromPartner), partnerOffer.m_Money);
    return ETradeRefusal::kNone;
}

std::string TradeNotice(const ETradeRefusal refusal, const std::string& pickerName,
                        const std::string& partnerName)
{
    switch (refusal)
    {
    case ETradeRefusal::kNone:
        return "Trade Successful";
    case ETradeRefusal::kPartnerOverloaded:
        return partnerName + " is Overloaded";
    case ETradeRefusal::kPickerOverloaded:
        return pickerName + " is Overloaded";
    // Covers kOfferGone, which names neither player.
    default:
        return "Trade Failed";
    }
}

ETradeChoice JudgeTradeChoice(const CComponent& component)
{
    // Tested before the mark, so an installed hull that is also marked is reported as equipped.
    if (IsInstalledHull(component))
    {
        return ETradeChoice::kHullEquipped;
    }
    return component.IsMarkedForTrade() ? ETradeChoice::kAlreadyMarked : ETradeChoice::kNone;
}

const char* TradeChoiceNotice(const ETradeChoice choice)
{
    switch (choice)
    {
    case ETradeChoice::kHullEquipped:
        return "This Hull is equipped!";
    case ETradeChoice::kAlreadyMarked:
        return "Item marked for Trade!";
    default:
        return "";
    }
}

uint32_t StepTradeMoney(const uint32_t edited, const size_t column, const bool up, const uint32_t ownMoney)
{
    if (column >= kTradeMoneyColumns)
    {
        return edited;
    }
    // Ten to the power of the columns to the right: column 6 steps by 1, column 4 by 100 and
    // column 0 by 1000000.
    uint32_t step = 1;
    for (size_t power = column + 1; power < kTradeMoneyColumns; ++power)
    {
        step *= 10;
    }
    if (up)
    {
        // With 950 edited and 1000 owned, a step of 100 stops at 1000. An edited amount above the
        // player's money also comes down to it. The 64-bit sum cannot wrap.
        return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{edited} + step, ownMoney));
    }
    // Compared before subtracting, so 50 less a step of 100 gives 0 and does not wrap.
    return edited > step ? edited - step : 0;
}
