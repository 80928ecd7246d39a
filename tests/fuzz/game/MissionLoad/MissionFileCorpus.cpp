// Writes the seeds of the mission file fuzzers into the folder given: the smallest mission, a new mission
// and a mission with a region, a timer, a variable, an objective, an element and a camera path, each
// written by the mission itself.

#include "SeedFolder.h"

#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "System/GameTimer.h"

#include "MemoryIoFile.h"
#include "TestGame.h"

#include <memory>
#include <string>

namespace
{

std::string Written(CMission& mission)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    mission.WriteTo(*file);
    file->Close();
    return *bytes;
}

void Fill(CMission& mission)
{
    mission.SetName("Filled");
    auto& region = dynamic_cast<CGameRegion&>(*mission.CreateRegion());
    region.SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
    mission.CreateTimer()->m_Timer->SetName("Timer");
    mission.CreateVariable()->m_Name = "Variable";
    mission.CreateObjective()->m_Name = "Objective";
    SGameElement& element = *mission.CreateElement();
    element.m_Mapping = ELEMENT_MAPS_VARIABLE;
    element.m_LinkedId = 1;
    SCameraPath& path = *mission.CreateCameraPath();
    path.nodes.resize(2);
    path.nodes[0].travelRegionId = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    GameTesting::SGameFixture game;
    CMission smallest(game.Setup(), SMissionServices{});
    CMission made(game.Setup(), SMissionServices{});
    made.New();
    CMission filled(game.Setup(), SMissionServices{});
    Fill(filled);
    const bool written = WriteSeedFile(*folder / "smallest.xmap", Written(smallest)) &&
                         WriteSeedFile(*folder / "new.xmap", Written(made)) &&
                         WriteSeedFile(*folder / "filled.xmap", Written(filled));
    return written ? 0 : 1;
}
