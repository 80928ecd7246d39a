#include "Menu/CampaignMenu/HubMoney.h"

#include <algorithm>

namespace
{
constexpr const char* kBelowLimit = "<0xFFAAAAAA>";
constexpr const char* kAtLimit = "<0xFFAAAA00>";
} // namespace

std::array<std::string, kMoneyDigits> MoneyDigitTexts(const uint32_t amount, const uint32_t maximum)
{
    // Ten million or more would lose its leading digits; it shows as the most the digits hold.
    uint32_t shown = std::min(amount, kMoneyShown);
    const char* const colour = amount >= maximum ? kAtLimit : kBelowLimit;
    std::array<std::string, kMoneyDigits> texts;
    for (size_t digit = kMoneyDigits; digit-- > 0;)
    {
        texts[digit] = std::string(colour) + static_cast<char>('0' + shown % 10);
        shown /= 10;
    }
    return texts;
}
