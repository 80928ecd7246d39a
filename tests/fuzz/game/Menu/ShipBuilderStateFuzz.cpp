// Any bytes as the saved state of a ship builder, as a hub menu mirrored from a peer loads it. Whatever is
// read, the selection names a socket entry or the hull slot, the panels shown follow the open flag, and
// the ship keeps its hull and the components in its sockets.

#include "FuzzMemoryBound.h"
#include "ShipBuilderStateRig.h"

#include "Network/NetPacket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "ship_builder_state_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    static SShipBuilderStateRig rig;
    CShipBuilder& builder = *rig.m_Builder;
    builder.CloseSelection();
    Corvath::NetPacket packet(std::vector<uint8_t>(data, data + size));
    builder.Load(packet);
    const int32_t selected = builder.GetSelectedEntry();
    if (selected < -1 || selected >= static_cast<int32_t>(builder.GetSocketEntries().size()))
    {
        Fail("the selection is outside the socket entries");
    }
    if (builder.GetSelectionPanel()->IsVisible() != builder.IsSelectionOpen() ||
        builder.GetMainView()->IsVisible() == builder.IsSelectionOpen())
    {
        Fail("the panels shown do not follow the open flag");
    }
    const CPlayerShip& ship = *rig.m_Player.m_Player->GetShip();
    if (ship.GetSocketCount() != SShipBuilderStateRig::kSockets ||
        ship.GetSocketComponent(0) != rig.m_Shield || ship.GetSocketComponent(1) != nullptr ||
        ship.GetSocketComponent(2) != rig.m_Battery)
    {
        Fail("loading the builder's state changed the ship");
    }
    return 0;
}
