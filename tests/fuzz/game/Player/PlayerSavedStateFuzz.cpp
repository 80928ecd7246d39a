// Any bytes as a player's saved state, read against a campaign that defines a hull, a shield and a
// turret. An accepted state holds at most the inventory limit, in definition-id order, of components the
// campaign defines; the ship's hull is one of them or none; and the state saves into bytes that another
// player reads back into the same bytes.

#include "FuzzMemoryBound.h"
#include "PlayerSavedStateRig.h"

#include "Network/NetPacket.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "player_saved_state_fuzz: %s\n", what);
    std::abort();
}

std::vector<uint8_t> Saved(CPlayer& player)
{
    Corvath::NetPacket writer;
    if (!player.Save(writer))
    {
        Fail("a loaded state could not be saved");
    }
    const auto bytes = writer.GetBytes();
    return {bytes.begin(), bytes.end()};
}

void CheckInventory(const SPlayerRig& rig)
{
    const CPlayer& player = *rig.m_Player;
    if (player.GetInventoryCount() > CPlayer::kMaxInventory)
    {
        Fail("more components than the limit");
    }
    int32_t previous = INT32_MIN;
    for (int32_t i = 0; i < player.GetInventoryCount(); ++i)
    {
        const int32_t id = player.GetInventoryComponent(i)->GetDesc().m_Id;
        if (id < previous || rig.m_Campaign.FindComponent(id) == nullptr)
        {
            Fail("a component out of order or not of the campaign");
        }
        previous = id;
    }
    const CHullComponent* const hull = rig.m_Record.GetShip().GetHull();
    if (hull != nullptr && player.FindInventoryComponent(hull) < 0)
    {
        Fail("a hull from outside the inventory");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    SPlayerRig rig;
    DefineSavedStateComponents(rig.m_Campaign);
    Corvath::NetPacket reader(std::vector<uint8_t>(data, data + size));
    if (!rig.m_Player->Load(reader))
    {
        return 0;
    }
    CheckInventory(rig);
    const std::vector<uint8_t> first = Saved(*rig.m_Player);
    SPlayerRig again;
    DefineSavedStateComponents(again.m_Campaign);
    Corvath::NetPacket rereader(first);
    if (!again.m_Player->Load(rereader) || Saved(*again.m_Player) != first)
    {
        Fail("a saved state does not read back into the same bytes");
    }
    return 0;
}
