/*
 * Decides whether a component may go into a socket, and puts a chosen hull on the player's ship.
 * FitComponent checks socket, kind and size in that order and returns the first failure; the ship
 * is touched only after all three pass.
 */
#include "Menu/CampaignMenu/HubFitting.h"

#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

EFitRefusal FitComponent(CPlayerShip& ship, const int32_t socket, CComponent* const component)
{
    const CHullComponent* const hull = ship.GetHull();
    if (hull == nullptr || socket < 0 || socket >= ship.GetSocketCount())
    {
        return EFitRefusal::kNoSocket;
    }
    // Null skips the kind and size checks, since emptying a socket has nothing to measure.
    if (component != nullptr)
    {
        // A hull goes on the ship, never into one of its sockets.
        const uint32_t takes = hull->GetSocketType(socket) & ~uint32_t{kComponentHull};
        // Kinds are bits, so one shared bit is enough for a socket that takes several kinds.
        if ((component->GetKind() & takes) == 0)
        {
            return EFitRefusal::kWrongKind;
        }
        if (hull->GetSocketSize(socket) < component->GetDesc().m_Size)
        {
            return EFitRefusal::kTooLarge;
        }
    }
    return ship.InstallComponent(socket, component, false) ? EFitRefusal::kNone : EFitRefusal::kElsewhere;
}

bool EquipHull(CPlayer& player, CComponent& hull)
{
    CPlayerShip* const ship = player.GetShip();
    auto* const chosen = dynamic_cast<CHullComponent*>(&hull);
    // Tested left to right, so SetHull runs only with a ship and a real hull.
    if (ship == nullptr || chosen == nullptr || !ship->SetHull(chosen))
    {
        return false;
    }
    player.AutoEquipShip();
    return true;
}

const char* FitRefusalNotice(const EFitRefusal refusal)
{
    switch (refusal)
    {
    case EFitRefusal::kTooLarge:
        return "Component is too large for this Socket";
    case EFitRefusal::kElsewhere:
        return "Component is equipped elsewhere";
    // A missing socket and a wrong kind also give an empty text, not only kNone.
    default:
        return "";
    }
}
