#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CComponent;
class CPlayer;

// The exchange between two players' trade offers, apart from any screen: the hub's own menus and the
// host's decision for players of other computers make the same change.

// One player's side of a trade: up to four of the player's own components and an amount of money.
struct STradeOffer
{
    static constexpr size_t kSlots = 4;

    std::array<CComponent*, kSlots> m_Components{};
    uint32_t m_Money = 0;

    size_t CountFilled() const;
};

// What the exchange reads of the campaign.
struct STradeLimits
{
    uint32_t m_InventorySize = 0;
    uint32_t m_MaximumMoney = 0;
};

// Why an exchange is refused; kNone lets it go through.
enum class ETradeRefusal
{
    kNone,
    // An offer no longer holds: a component left its owner or became the installed hull, one component
    // sits in two slots, or an amount passes its owner's money.
    kOfferGone,
    // The partner (who picked first) would hold more than the inventory size.
    kPartnerOverloaded,
    // The player who picked last would.
    kPickerOverloaded,
};

// Checks the whole exchange, then moves both offers in one step or nothing. The picker chose last; the
// partner had picked the picker before. Moved components leave their giver's ship first, arrive unmarked
// and keep their used byte; both balances end at most at the maximum and never below zero.
ETradeRefusal ExchangeOffers(const STradeLimits& limits, CPlayer& picker, const STradeOffer& pickerOffer,
                             CPlayer& partner, const STradeOffer& partnerOffer);

// The text both players read: "Trade Successful", "<name> is Overloaded" or "Trade Failed".
std::string TradeNotice(ETradeRefusal refusal, const std::string& pickerName, const std::string& partnerName);

// Why one component may not go into a trade slot; kNone lets it.
enum class ETradeChoice
{
    kNone,
    kHullEquipped,
    kAlreadyMarked,
};
ETradeChoice JudgeTradeChoice(const CComponent& component);
// "This Hull is equipped!", "Item marked for Trade!"; empty for kNone.
const char* TradeChoiceNotice(ETradeChoice choice);

// The money editor's seven columns, 10^6 on the left down to 10^0. Up never passes the player's own
// money; down stops at 0.
inline constexpr size_t kTradeMoneyColumns = 7;
uint32_t StepTradeMoney(uint32_t edited, size_t column, bool up, uint32_t ownMoney);
