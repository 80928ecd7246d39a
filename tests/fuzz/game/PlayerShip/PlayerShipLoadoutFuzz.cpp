// Any bytes as a player ship's saved loadout, read against an inventory of a hull with three sockets and
// three components. An accepted record must leave a hull of the inventory or none; every socket's
// component must be one of the inventory that is installed, never the hull.

#include "PlayerShip/PlayerShip.h"

#include "FuzzMemoryBound.h"
#include "PlayerShipDoubles.h"

#include "Network/NetPacket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "player_ship_loadout_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    CFakePilot pilot;
    pilot.Hold(MakeHull({126, 126, 126}));
    pilot.Hold(std::make_unique<CShieldComponent>(SComponentDesc{}));
    pilot.Hold(MakeTurret());
    SAbilityDesc dash;
    dash.m_Ability = kAbilityDash;
    pilot.Hold(MakeArtifact(dash));
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetPlayer(&pilot);

    Corvath::NetPacket reader(std::vector<uint8_t>(data, data + size));
    const bool loaded = ship->Load(reader);
    if (ship->GetHull() != nullptr && ship->GetHull() != pilot.GetInventoryComponent(0))
    {
        Fail("a hull from outside the inventory");
    }
    for (int32_t socket = 0; socket < ship->GetSocketCount(); ++socket)
    {
        const CComponent* const component = ship->GetSocketComponent(socket);
        if (component != nullptr && (pilot.GetInventoryIndex(component) < 1 || !component->IsInstalled()))
        {
            Fail("a socket holds what the inventory does not offer");
        }
    }
    if (loaded)
    {
        Corvath::NetPacket writer;
        if (!ship->Save(writer))
        {
            Fail("a loaded loadout could not be saved");
        }
    }
    return 0;
}
