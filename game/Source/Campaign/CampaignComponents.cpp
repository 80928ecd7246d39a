// The campaign's component definitions and the components every new player starts with.

#include "Campaign/Campaign.h"

#include "Component/Component.h"

#include <algorithm>
#include <limits>

CComponent* CCampaign::FindComponent(const uint32_t id) const
{
    for (const auto& component : m_Components)
    {
        // The signed id is compared as unsigned; with duplicate ids the first definition wins.
        if (static_cast<uint32_t>(component->GetDesc().m_Id) == id)
        {
            return component.get();
        }
    }
    return nullptr;
}

int32_t CCampaign::GetMaxMoney() const
{
    // Clamped while still unsigned: a shop maximum of 3000000000 gives 2147483647, where a direct
    // cast would turn negative.
    return static_cast<int32_t>(std::min<uint32_t>(
        m_Shop.m_MaximumMoney, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

CComponent* CCampaign::GetStartingComponent(const size_t index) const
{
    return index < m_StartingComponents.size() ? m_StartingComponents[index] : nullptr;
}

void CCampaign::AddStartingComponent(CComponent* const component)
{
    if (component == nullptr)
    {
        return;
    }
    const int32_t id = component->GetDesc().m_Id;
    // Stops at the first greater id, so a sorted list stays sorted and an equal id goes after
    // those there: adding 5 to 3, 5, 8 puts it before the 8.
    const auto place = std::find_if(m_StartingComponents.begin(), m_StartingComponents.end(),
                                    [id](const CComponent* other) { return other->GetDesc().m_Id > id; });
    m_StartingComponents.insert(place, component);
}

void CCampaign::RemoveStartingComponent(const CComponent* const component)
{
    // Matches the pointer, not the id, and takes out one entry at most; the definition itself is
    // not destroyed.
    const auto found = std::find(m_StartingComponents.begin(), m_StartingComponents.end(), component);
    if (found != m_StartingComponents.end())
    {
        m_StartingComponents.erase(found);
    }
}

void CCampaign::RefreshShopLists()
{
    if (m_Hub != nullptr)
    {
        m_Hub->RefreshShopLists();
    }
}
