// Writes the seeds of ship_builder_state_fuzz: the builder's own saved states, closed and open, on the
// hull slot and on each socket, with either stat panel.

#include "SeedFolder.h"
#include "ShipBuilderStateRig.h"

#include "Network/NetPacket.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const auto folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 1;
    }
    SShipBuilderStateRig rig;
    CShipBuilder& builder = *rig.m_Builder;
    bool written = true;
    for (int32_t entry = -1; entry < SShipBuilderStateRig::kSockets; ++entry)
    {
        for (const bool open : {false, true})
        {
            builder.CloseSelection();
            builder.SelectSocket(entry, open);
            builder.ShowAdvanced(entry % 2 == 0);
            Corvath::NetPacket packet;
            builder.Save(packet);
            const auto bytes = packet.GetBytes();
            const std::string name =
                "entry" + std::to_string(entry + 1) + (open ? "_open" : "_closed") + ".bin";
            written =
                WriteSeedFile(*folder / name, std::vector<uint8_t>(bytes.begin(), bytes.end())) && written;
        }
    }
    return written ? 0 : 1;
}
