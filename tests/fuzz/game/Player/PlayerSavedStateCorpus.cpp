// Writes the seed states of the player saved-state fuzzer into the folder given, each saved by a player:
// no inventory; a fitted ship of hull, shield and turret with money; and an inventory of a component the
// fuzzer's campaign does not define.

#include "PlayerSavedStateRig.h"
#include "SeedFolder.h"

#include "Network/NetPacket.h"

#include <string>

namespace
{

std::string Saved(CPlayer& player)
{
    Corvath::NetPacket writer;
    player.Save(writer);
    const auto bytes = writer.GetBytes();
    return {bytes.begin(), bytes.end()};
}

std::string Fitted()
{
    SPlayerRig rig;
    DefineSavedStateComponents(rig.m_Campaign);
    for (const int32_t id : {1, 2, 3})
    {
        rig.m_Player->AddInventoryComponent(rig.m_Campaign.FindComponent(id)->Clone());
    }
    rig.m_Player->GetInventoryComponent(1)->SetMarkedForTrade(true);
    rig.m_Record.GetShip().SetHull(static_cast<CHullComponent*>(rig.m_Player->GetInventoryComponent(0)));
    rig.m_Player->AutoEquipShip();
    rig.m_Player->SetMoney(4321);
    return Saved(*rig.m_Player);
}

std::string Undefined()
{
    SPlayerRig rig;
    rig.m_Player->AddInventoryComponent(MakeDefined(77));
    rig.m_Player->AddInventoryComponent(MakeDefined(2));
    return Saved(*rig.m_Player);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    SPlayerRig empty;
    const bool written = WriteSeedFile(*folder / "empty.state", Saved(*empty.m_Player)) &&
                         WriteSeedFile(*folder / "fitted.state", Fitted()) &&
                         WriteSeedFile(*folder / "undefined.state", Undefined());
    return written ? 0 : 1;
}
