#include "Component/Component.h"

#include <algorithm>
#include <cmath>

uint32_t CComponent::GetSellPrice(const float fraction) const
{
    const uint32_t cost = GetCost();
    if (!m_Used)
    {
        return cost;
    }
    // A fraction the file got wrong must not pay more than the cost nor wrap below 0.
    const long double kept =
        std::isnan(fraction) ? 0.0L : std::clamp(static_cast<long double>(fraction), 0.0L, 1.0L);
    const long double price = std::floor(static_cast<long double>(cost) * kept + 0.5L);
    return static_cast<uint32_t>(std::min(price, static_cast<long double>(cost)));
}
