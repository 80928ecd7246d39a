/*
 * Keeps the components a player owns in the campaign record's inventory, which holds each by
 * unique_ptr while the ship and callers work with raw pointers or indexes. Insertion places
 * components by ascending id, so an index is good only until the next insertion or removal. An
 * installed component is taken off the ship, and the ship rebuilt, before it leaves the list.
 * Without a record the inventory counts as empty and changes do nothing.
 */
#include "Component/Component.h"
#include "Player/Player.h"
#include "Player/PlayerCampaign.h"

#include <algorithm>

int32_t CPlayer::GetInventoryCount() const
{
    return m_Record != nullptr ? static_cast<int32_t>(m_Record->GetInventory().size()) : 0;
}

CComponent* CPlayer::GetInventoryComponent(const int32_t index) const
{
    // While LoadState has the ship read its loadout, an index means a place in the saved list, not
    // in the sorted inventory. With saved ids 7 and 3, index 0 must give component 7, although it
    // now sits at inventory index 1.
    if (m_ReadingLoadout)
    {
        return index >= 0 && static_cast<size_t>(index) < m_LoadedBySavedIndex.size()
                   ? m_LoadedBySavedIndex[static_cast<size_t>(index)]
                   : nullptr;
    }
    if (m_Record == nullptr || index < 0 || index >= GetInventoryCount())
    {
        return nullptr;
    }
    return m_Record->GetInventory()[static_cast<size_t>(index)].get();
}

int32_t CPlayer::FindInventoryComponent(const CComponent* const component) const
{
    if (m_Record == nullptr || component == nullptr)
    {
        return -1;
    }
    const auto& inventory = m_Record->GetInventory();
    const auto found = std::find_if(inventory.begin(), inventory.end(),
                                    [component](const auto& held) { return held.get() == component; });
    return found != inventory.end() ? static_cast<int32_t>(found - inventory.begin()) : -1;
}

void CPlayer::AddInventoryComponent(std::unique_ptr<CComponent> component)
{
    if (m_Record == nullptr || component == nullptr)
    {
        return;
    }
    auto& inventory = m_Record->GetInventory();
    const int32_t id = component->GetDesc().m_Id;
    // Stops at the first held id above the new one, so equal ids stay in order of arrival: a
    // second 5 added to 3, 5, 8 goes between 5 and 8.
    const auto place = std::find_if(inventory.begin(), inventory.end(),
                                    [id](const auto& held) { return held->GetDesc().m_Id > id; });
    inventory.insert(place, std::move(component));
}

std::unique_ptr<CComponent> CPlayer::RemoveInventoryComponent(CComponent* const component, const bool erase,
                                                              const bool destroy)
{
    const int32_t index = FindInventoryComponent(component);
    if (index < 0)
    {
        return nullptr;
    }
    // This has to precede the erase, because the ship holds only a raw pointer. With erase false
    // the component is merely taken off the ship and stays owned by the inventory.
    if (component->IsInstalled())
    {
        CPlayerShip& ship = *GetShip();
        if (component == ship.GetHull())
        {
            ship.SetHull(nullptr);
        }
        else
        {
            ship.RemoveComponent(component);
        }
        ship.RebuildFromComponents();
    }
    if (!erase)
    {
        return nullptr;
    }
    auto& inventory = m_Record->GetInventory();
    std::unique_ptr<CComponent> taken = std::move(inventory[static_cast<size_t>(index)]);
    inventory.erase(inventory.begin() + index);
    // With destroy the component dies here and the caller gets null; otherwise ownership passes to
    // the caller.
    if (destroy)
    {
        taken.reset();
    }
    return taken;
}

void CPlayer::ClearInventory()
{
    if (m_Record == nullptr)
    {
        return;
    }
    // The ship lets go of its hull and sockets first, so that it holds nothing deleted.
    CPlayerShip& ship = m_Record->GetShip();
    ship.ClearSockets();
    ship.SetHull(nullptr);
    ship.RebuildFromComponents();
    m_Record->GetInventory().clear();
}

void CPlayer::ClearShip()
{
    CPlayerShip* const ship = GetShip();
    if (ship == nullptr || ship->GetHull() == nullptr)
    {
        return;
    }
    // The hull is not taken off, and nothing leaves the inventory.
    ship->ClearSockets();
    ship->RebuildFromComponents();
}
