#pragma once

#include <cstdint>
#include <string>

// The shop's arithmetic and its refusals, apart from the screens that show them.

// Money after a credit: summed in 64 bits, so that nothing wraps, then held at the maximum.
uint32_t CreditMoney(uint32_t money, uint32_t amount, uint32_t maximum);
// A counter after adding to it; it stops at 4294967295.
uint32_t AddToCounter(uint32_t counter, uint32_t amount);

// Why the shop refuses a trade; kNone lets it go through.
enum class EShopRefusal
{
    kNone,
    kInventoryFull,
    kNotEnoughFunds,
    kHullEquipped,
};
// A purchase needs room in the inventory first, then the money (compared unsigned).
EShopRefusal PurchaseRefusal(uint32_t inventoryCount, uint32_t inventorySize, uint32_t money, uint32_t cost);
// Only the installed hull cannot be sold.
EShopRefusal SaleRefusal(bool hull, bool installed);
// The notice the player reads; empty for kNone.
const char* RefusalNotice(EShopRefusal refusal);

// Costs and prices as the lists print them: unsigned decimal.
std::string FormatPrice(uint32_t price);
// "<count>/<size> Items" in the normal colour, the count part in the limit colour once the inventory is full.
std::string ItemCountText(uint32_t count, uint32_t size);
