/*
 * Keeps one offer per player slot and holds the components' trade marks in step with it: Offer
 * unmarks what a slot held before it marks the new choice, and Clear unmarks the rest. Trade
 * passes both offers to ExchangeOffers as constants, so they stay in the book until Clear empties
 * them. The book holds plain pointers to components it does not own, so Offer and Clear look a
 * held component up in the player's inventory before touching it, and Forget drops one that is
 * leaving.
 */
#include "Network/CampaignHubTrades.h"

#include "Component/Component.h"
#include "Player/Player.h"
#include "Toolbox/Log.h"

#include <limits>
#include <utility>

namespace
{
const Corvath::LogSource kLog{0x6E1, "Source/Network/CampaignHubTrades"};

SNetHubDecision Refused(const CPlayer& player, const char* const why, const char* const text = "")
{
    // The line number is this helper's own for every caller, so the reason text is what tells
    // refusals apart in the log.
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "Trade offer of slot %d refused: %s", player.GetSlot(), why);
    return {false, text};
}
} // namespace

CCampaignHubTrades::CCampaignHubTrades(std::function<STradeLimits()> limits) : m_Limits(std::move(limits))
{
}

STradeOffer* CCampaignHubTrades::OfferOf(const CPlayer& player)
{
    // The sign is tested before the cast, as a negative slot would turn into a huge index.
    const int32_t slot = player.GetSlot();
    return slot >= 0 && slot < static_cast<int32_t>(m_Offers.size()) ? &m_Offers[static_cast<size_t>(slot)]
                                                                     : nullptr;
}

SNetHubDecision CCampaignHubTrades::Offer(CPlayer& player, const uint32_t offerSlot, const uint32_t value)
{
    STradeOffer* const offer = OfferOf(player);
    if (offer == nullptr || offerSlot > kMoneySlot)
    {
        return Refused(player, "no such slot");
    }
    if (offerSlot == kMoneySlot)
    {
        // The exchange checks the amount against the money the player then holds.
        offer->m_Money = value;
        return {true, ""};
    }
    // A reference to the book's entry, so the assignment further down changes the offer itself.
    CComponent*& held = offer->m_Components[offerSlot];
    // Values above 2147483647 do not become a negative index. kNoComponent is one of them: it
    // gives null here and passes the next test as a request to empty the slot.
    CComponent* const chosen = value <= uint32_t{std::numeric_limits<int32_t>::max()}
                                   ? player.GetInventoryComponent(static_cast<int32_t>(value))
                                   : nullptr;
    if (chosen == nullptr && value != kNoComponent)
    {
        return Refused(player, "no such inventory item");
    }
    // Sending the component the slot already holds skips the judgement; it is unmarked and marked
    // again below.
    if (chosen != nullptr && chosen != held)
    {
        const ETradeChoice choice = JudgeTradeChoice(*chosen);
        if (choice != ETradeChoice::kNone)
        {
            return Refused(player, "the component may not be offered", TradeChoiceNotice(choice));
        }
    }
    // Refusals have all returned by now, so a refused choice leaves the old component in place and
    // marked.
    if (held != nullptr && player.FindInventoryComponent(held) >= 0)
    {
        held->SetMarkedForTrade(false);
    }
    held = chosen;
    if (chosen != nullptr)
    {
        chosen->SetMarkedForTrade(true);
    }
    return {true, ""};
}

SNetHubDecision CCampaignHubTrades::Trade(CPlayer& pickedFirst, CPlayer& pickedLast)
{
    const STradeOffer* const first = OfferOf(pickedFirst);
    const STradeOffer* const last = OfferOf(pickedLast);
    // Equal pointers mean both players have the same slot, and an offer is not exchanged with
    // itself.
    if (first == nullptr || last == nullptr || first == last)
    {
        return {false, TradeNotice(ETradeRefusal::kOfferGone, "", "")};
    }
    // The last picker goes first here and in the notice's names; the two calls must keep the same
    // order.
    const ETradeRefusal refusal = ExchangeOffers(m_Limits(), pickedLast, *last, pickedFirst, *first);
    return {refusal == ETradeRefusal::kNone,
            TradeNotice(refusal, pickedLast.GetProfileName(), pickedFirst.GetProfileName())};
}

void CCampaignHubTrades::Clear(CPlayer& player)
{
    STradeOffer* const offer = OfferOf(player);
    if (offer == nullptr)
    {
        return;
    }
    for (CComponent* const component : offer->m_Components)
    {
        // A component that left the player since (traded away) is not touched.
        if (component != nullptr && player.FindInventoryComponent(component) >= 0)
        {
            component->SetMarkedForTrade(false);
        }
    }
    *offer = STradeOffer{};
}

void CCampaignHubTrades::Forget(const CComponent* const component)
{
    // Only addresses are compared, so the component is not read and its mark is not changed.
    for (STradeOffer& offer : m_Offers)
    {
        for (CComponent*& held : offer.m_Components)
        {
            if (held == component)
            {
                held = nullptr;
            }
        }
    }
}
