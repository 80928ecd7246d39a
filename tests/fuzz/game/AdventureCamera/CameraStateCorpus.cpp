// Writes the seed records of the camera state fuzzer into the folder given: a camera in point mode, one
// travelling the three-node path 1 and one that has finished the one-node path 2.

#include "SeedFolder.h"

#include "AdventureCamera/AdventureCamera.h"

#include "Network/NetPacket.h"

#include <cstdint>
#include <vector>

namespace
{

std::vector<uint8_t> Record(const CAdventureCamera& camera)
{
    Corvath::NetPacket packet;
    camera.WriteState(packet);
    return {packet.GetBytes().begin(), packet.GetBytes().end()};
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    SCameraPath travelled;
    travelled.id = 1;
    travelled.nodes.resize(3);
    travelled.nodes[1].position[1] = 12.0f;
    travelled.nodes[2].position[1] = 24.0f;
    SCameraPath single;
    single.id = 2;
    single.nodes.resize(1);

    const CAdventureCamera still;
    CAdventureCamera moving;
    moving.FollowPath(&travelled, true, true);
    for (int step = 0; step < 40; ++step)
    {
        moving.Update(0.25f);
    }
    CAdventureCamera finished;
    finished.FollowPath(&single, true, true);
    finished.Update(0.1f);

    const bool written = WriteSeedFile(*folder / "point.camera", Record(still)) &&
                         WriteSeedFile(*folder / "moving.camera", Record(moving)) &&
                         WriteSeedFile(*folder / "finished.camera", Record(finished));
    return written ? 0 : 1;
}
