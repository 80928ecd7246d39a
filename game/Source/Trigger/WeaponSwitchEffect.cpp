/*
 * Puts a trigger's weapon into a turret of a player's ship. Execute first finds the player behind
 * the target, then turns the slot value into a whole number and that number into a hull socket,
 * and returns early when a check fails. Only after those checks is the definition cloned, handed
 * to the inventory and installed, so a refused call creates nothing.
 */
#include "Trigger/WeaponSwitchEffect.h"

#include "Campaign/Campaign.h"
#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "GameObject/GameObject.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{

// The socket of the ship that is the slot-th (from 0) of those taking turrets; -1 when there is none.
int32_t TurretSocket(const CPlayerShip& ship, const int32_t slot)
{
    const CHullComponent* const hull = ship.GetHull();
    int32_t counted = 0;
    for (int32_t socket = 0; hull != nullptr && socket < ship.GetSocketCount(); ++socket)
    {
        const SSocketDesc* const desc = hull->GetSocket(socket);
        if (desc == nullptr || (desc->m_Type & kComponentTurret) == 0)
        {
            continue;
        }
        // The count goes up for each turret socket passed, match or not. With sockets turret,
        // other, turret, slot 1 passes socket 0 at count 0, skips socket 1 and returns 2. A
        // negative slot never matches.
        if (counted++ == slot)
        {
            return socket;
        }
    }
    return -1;
}

// The player flying the target, when the target is a player ship with a player who keeps a record.
CPlayer* PlayerOf(IGameObject* const target, CPlayerShip*& ship)
{
    ship =
        target != nullptr && target->GetTypeTag() == kTagShip ? dynamic_cast<CPlayerShip*>(target) : nullptr;
    CPlayer* const player = ship != nullptr ? dynamic_cast<CPlayer*>(ship->GetPlayer()) : nullptr;
    return player != nullptr && player->GetCampaignRecord() != nullptr ? player : nullptr;
}

bool InventoryFull(const CGame* const game, const CPlayer& player)
{
    CCampaign* const campaign = FindCampaign(game);
    return campaign != nullptr &&
           static_cast<uint32_t>(player.GetInventoryCount()) >= campaign->GetShop().m_InventorySize;
}

} // namespace

std::optional<int32_t> WeaponSlotNumber(const float value)
{
    if (std::isnan(value))
    {
        return std::nullopt;
    }
    // Adding in double keeps the float just below 0.5 from being rounded up to 1. Here 2.5 gives 3
    // and -1.5 gives -1. The range checks precede the cast because converting an out-of-range
    // double to int32_t is undefined.
    const double rounded = std::trunc(static_cast<double>(value) + 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

CEffectSwitchPlayerWeapon::CEffectSwitchPlayerWeapon()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionComponent, kOptionObject},
                       "Replace Weapon at Slot {} with {} for {}")
{
}

void CEffectSwitchPlayerWeapon::Execute(IGameObject* const target)
{
    const CComponent* const definition = GetResolved(1).component;
    CPlayerShip* ship = nullptr;
    CPlayer* const player = PlayerOf(target, ship);
    if (definition == nullptr || m_Options[2].m_Id != kCurrentObjectId || player == nullptr)
    {
        return;
    }
    const std::optional<int32_t> slot = WeaponSlotNumber(ValueOfOption(0));
    const int32_t socket = slot.has_value() ? TurretSocket(*ship, *slot) : -1;
    const CComponent* const held = ship->GetSocketComponent(socket);
    if ((held != nullptr && held->GetDesc().m_Id == definition->GetDesc().m_Id) ||
        InventoryFull(m_Game, *player))
    {
        return;
    }
    std::unique_ptr<CComponent> made = definition->Clone();
    // The raw pointer is taken before the move, because the unique_ptr is given away while the
    // install below still needs the component.
    CComponent* const component = made.get();
    player->AddInventoryComponent(std::move(made));
    if (socket >= 0 && ship->InstallComponent(socket, component, false))
    {
        // A socket of 0 or more proves that slot holds a value; slot 0 passes 1 here.
        player->GetDockRing().SetIcons(*slot + 1, *component);
    }
}
