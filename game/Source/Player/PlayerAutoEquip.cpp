/*
 * Refits a player's ship from the components in the record's inventory. AutoEquipShip empties the
 * sockets, lists the owned components apart from hulls and runs five passes over them, from the
 * narrowest choice to the widest. Each pass takes only components not yet installed, and later
 * passes fill only empty sockets, so the pass order decides who gets a contested component. The
 * passes share two bit masks, of kinds and of weapon types already fitted, which steer the later
 * ones toward variety before cost. The ship is rebuilt once, after the last pass.
 */
#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "Player/Player.h"
#include "Player/PlayerCampaign.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int32_t kNanoWeapon = 7;

// Weapon types 1 to 7 have a bit each; any other type none, so it never counts as fitted.
uint32_t WeaponBit(const CComponent& component)
{
    if (component.GetKind() != kComponentTurret)
    {
        return 0;
    }
    const int32_t type = static_cast<const CTurretComponent&>(component).GetWeaponType();
    return type >= 1 && type <= 7 ? 1u << (type - 1) : 0;
}

// The passes' working state over one ship and its inventory.
class CEquipper
{
public:
    // The ship must have a hull, as it is dereferenced here. The inventory is held by reference
    // and has to outlive this object, while the sorted list is a copy, so sorting leaves the
    // inventory's own order alone.
    CEquipper(CPlayerShip& ship, const std::vector<CComponent*>& inventory)
        : m_Ship(ship), m_Hull(*ship.GetHull()), m_Inventory(inventory), m_ByCost(inventory)
    {
        // Dearest first; equal costs keep their inventory order.
        std::stable_sort(m_ByCost.begin(), m_ByCost.end(),
                         [](const CComponent* a, const CComponent* b)
                         { return a->GetDesc().m_Cost > b->GetDesc().m_Cost; });
    }

    void SingleKinds();
    void FirstTurret();
    void OneNano();
    void TurretSockets();
    void Everything();

private:
    bool Fits(const CComponent& component, int32_t socket) const
    {
        // A socket's type is a mask of the kinds it takes, so one shared bit is enough. A
        // component may be smaller than its socket, never larger.
        return component.GetKind() != kComponentHull &&
               (component.GetKind() & m_Hull.GetSocketType(socket)) != 0 &&
               component.GetDesc().m_Size <= m_Hull.GetSocketSize(socket);
    }
    bool IsEmpty(int32_t socket) const { return m_Ship.GetSocketComponent(socket) == nullptr; }
    // The first-turret and Nano passes count the socket's whole type as fitted.
    bool Install(int32_t socket, CComponent* component, bool socketKinds = false)
    {
        // A refused component leaves both masks as they were, so it does not count as fitted.
        if (!m_Ship.InstallComponent(socket, component, false))
        {
            return false;
        }
        m_Kinds |= component->GetKind() | (socketKinds ? m_Hull.GetSocketType(socket) : 0u);
        m_Weapons |= WeaponBit(*component);
        return true;
    }
    template <typename Test> CComponent* FirstFree(Test test) const
    {
        // The list is sorted dearest first, so the first match is also the dearest one that passes
        // the test.
        const auto found =
            std::find_if(m_ByCost.begin(), m_ByCost.end(),
                         [&test](const CComponent* c) { return !c->IsInstalled() && test(*c); });
        return found != m_ByCost.end() ? *found : nullptr;
    }

    CPlayerShip& m_Ship;
    const CHullComponent& m_Hull;
    const std::vector<CComponent*>& m_Inventory;
    std::vector<CComponent*> m_ByCost;
    uint32_t m_Kinds = 0;
    uint32_t m_Weapons = 0;
};

void CEquipper::SingleKinds()
{
    for (int32_t socket = 0; socket < m_Ship.GetSocketCount(); ++socket)
    {
        const uint32_t type = m_Hull.GetSocketType(socket);
        // The type is compared whole, not by bit: a socket that also takes another kind is left
        // for the later passes.
        if (type != kComponentEngine && type != kComponentShield && type != kComponentBattery &&
            type != kComponentActiveArtifact && type != kComponentPassiveArtifact)
        {
            continue;
        }
        CComponent* best = nullptr;
        for (CComponent* const component : m_Inventory)
        {
            // The strict comparison lets the earlier of two equally dear components win.
            if (!component->IsInstalled() && component->GetKind() == type && Fits(*component, socket) &&
                (best == nullptr || component->GetDesc().m_Cost > best->GetDesc().m_Cost))
            {
                best = component;
            }
        }
        if (best != nullptr)
        {
            Install(socket, best);
        }
    }
}

void CEquipper::FirstTurret()
{
    int32_t socket = 0;
    while (socket < m_Ship.GetSocketCount() && (m_Hull.GetSocketType(socket) & kComponentTurret) == 0)
    {
        ++socket;
    }
    if (socket == m_Ship.GetSocketCount())
    {
        return;
    }
    CTurretComponent* best = nullptr;
    float bestDrain = 0.0f;
    for (CComponent* const component : m_Inventory)
    {
        if (component->IsInstalled() || component->GetKind() != kComponentTurret || !Fits(*component, socket))
        {
            continue;
        }
        auto* const turret = static_cast<CTurretComponent*>(component);
        const float drain = turret->GetShotDrain(1.0f, 1.0f);
        // The lowest drain per shot wins and cost only breaks ties: of drains 5, 5 and 8 at costs
        // 100, 300 and 900, the second turret is chosen.
        if (best == nullptr || drain < bestDrain ||
            (drain == bestDrain && turret->GetDesc().m_Cost > best->GetDesc().m_Cost))
        {
            best = turret;
            bestDrain = drain;
        }
    }
    if (best != nullptr && Install(socket, best, true))
    {
        m_Weapons = WeaponBit(*best);
    }
}

// Only free Nano turrets are candidates, so that the turret the first-turret pass fitted stays there.
void CEquipper::OneNano()
{
    for (CComponent* const component : m_ByCost)
    {
        if (component->IsInstalled() || component->GetKind() != kComponentTurret ||
            static_cast<const CTurretComponent*>(component)->GetWeaponType() != kNanoWeapon)
        {
            continue;
        }
        for (int32_t socket = 0; socket < m_Ship.GetSocketCount(); ++socket)
        {
            // When a socket refuses the turret, the search goes on with the next socket and then
            // the next Nano turret. The first success ends the pass.
            if (IsEmpty(socket) && Fits(*component, socket) && Install(socket, component, true))
            {
                return;
            }
        }
    }
}

void CEquipper::TurretSockets()
{
    for (int32_t socket = 0; socket < m_Ship.GetSocketCount(); ++socket)
    {
        if (m_Hull.GetSocketType(socket) != kComponentTurret || !IsEmpty(socket))
        {
            continue;
        }
        auto fits = [this, socket](const CComponent& c)
        { return c.GetKind() == kComponentTurret && Fits(c, socket); };
        // A new weapon type goes before a dearer repeat. With types 1 and 7 fitted the mask is
        // 0x41, so another type 1 (bit 0x01) is passed over for a cheaper type 3 (bit 0x04).
        CComponent* choice =
            FirstFree([&](const CComponent& c) { return fits(c) && (WeaponBit(c) & m_Weapons) == 0; });
        if (choice == nullptr)
        {
            // With no new type left, a repeated weapon is still better than an empty socket.
            choice = FirstFree(fits);
        }
        if (choice != nullptr)
        {
            Install(socket, choice);
        }
    }
}

// A socket filled with a new kind is not offered to a new weapon type as well: the later pick would take
// the socket and leave the first one's kind counted as fitted.
void CEquipper::Everything()
{
    for (int32_t socket = 0; socket < m_Ship.GetSocketCount(); ++socket)
    {
        if (!IsEmpty(socket))
        {
            continue;
        }
        auto fits = [this, socket](const CComponent& c) { return Fits(c, socket); };
        // Kinds counted only through a socket's type are passed over here too, even when no such
        // component is mounted. They can still be taken by the last choice, which looks at fit and
        // cost alone.
        CComponent* choice =
            FirstFree([&](const CComponent& c) { return fits(c) && (c.GetKind() & m_Kinds) == 0; });
        if (choice == nullptr && (m_Hull.GetSocketType(socket) & kComponentTurret) != 0)
        {
            choice = FirstFree(
                [&](const CComponent& c)
                { return c.GetKind() == kComponentTurret && fits(c) && (WeaponBit(c) & m_Weapons) == 0; });
        }
        if (choice == nullptr)
        {
            choice = FirstFree(fits);
        }
        if (choice != nullptr)
        {
            Install(socket, choice);
        }
    }
}

} // namespace

void CPlayer::AutoEquipShip()
{
    CPlayerShip* const ship = GetShip();
    if (ship == nullptr || ship->GetHull() == nullptr)
    {
        return;
    }
    // Comes before the passes because they skip whatever is still installed.
    ship->ClearSockets();
    std::vector<CComponent*> inventory;
    for (const auto& component : m_Record->GetInventory())
    {
        if (component.get() != ship->GetHull() && component->GetKind() != kComponentHull)
        {
            // These pointers are only borrowed, as the record keeps ownership of the components.
            inventory.push_back(component.get());
        }
    }
    CEquipper equipper(*ship, inventory);
    equipper.SingleKinds();
    equipper.FirstTurret();
    equipper.OneNano();
    equipper.TurretSockets();
    equipper.Everything();
    ship->RebuildFromComponents();
}
