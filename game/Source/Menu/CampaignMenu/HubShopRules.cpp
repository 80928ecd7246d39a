/*
 * Works out the shop's sums, refusals and texts from the values passed in, keeping no state, so
 * that the screens and the host's decisions reach the same answers.
 */
#include "Menu/CampaignMenu/HubShopRules.h"

#include "Menu/MainMenu/MenuColours.h"

#include <algorithm>
#include <cstdio>
#include <limits>

// With 900 held, 300 credited and a maximum of 1000 the result is 1000. Money already above the
// maximum is brought down to it too, even by a credit of 0.
uint32_t CreditMoney(const uint32_t money, const uint32_t amount, const uint32_t maximum)
{
    const uint64_t sum = uint64_t{money} + amount;
    return static_cast<uint32_t>(std::min<uint64_t>(sum, maximum));
}

uint32_t AddToCounter(const uint32_t counter, const uint32_t amount)
{
    const uint64_t sum = uint64_t{counter} + amount;
    return static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
}

// With 10 of 10 places taken the answer is kInventoryFull even if the money is short as well. With
// 9 of 10 taken, 50 held covers a cost of 50.
EShopRefusal PurchaseRefusal(const uint32_t inventoryCount, const uint32_t inventorySize,
                             const uint32_t money, const uint32_t cost)
{
    if (inventoryCount >= inventorySize)
    {
        return EShopRefusal::kInventoryFull;
    }
    return money < cost ? EShopRefusal::kNotEnoughFunds : EShopRefusal::kNone;
}

EShopRefusal SaleRefusal(const bool hull, const bool installed)
{
    return hull && installed ? EShopRefusal::kHullEquipped : EShopRefusal::kNone;
}

const char* RefusalNotice(const EShopRefusal refusal)
{
    switch (refusal)
    {
    case EShopRefusal::kInventoryFull:
        return "Inventory is full!";
    case EShopRefusal::kNotEnoughFunds:
        return "Not enough funds!";
    case EShopRefusal::kHullEquipped:
        return "This Hull is equipped!";
    case EShopRefusal::kNone:
        break;
    }
    return "";
}

std::string FormatPrice(const uint32_t price)
{
    // The largest value, 4294967295, needs ten digits and the terminator, so 16 bytes hold any
    // price.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", price);
    return text;
}

std::string ItemCountText(const uint32_t count, const uint32_t size)
{
    // At 12 of 12 the whole "12/12 " takes the limit colour; the second colour code turns the text
    // back before "Items".
    const char* const colour = count >= size ? MenuColours::kLimit : MenuColours::kNormal;
    return colour + FormatPrice(count) + "/" + FormatPrice(size) + " " + MenuColours::kNormal + "Items";
}
