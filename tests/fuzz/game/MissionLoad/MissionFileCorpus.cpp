// Writes the seeds of the mission file fuzzers into the folder given: the smallest mission, a new mission
// and a mission with a region, a timer, a variable, an objective, an element and a camera path, each
// written by the mission itself; and a mission of every version from 1 to 25 with a ship, a door, an item
// and a connector of each kind, written as that version laid it out.

#include "SeedFolder.h"

#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "System/GameTimer.h"

#include "MemoryIoFile.h"
#include "MissionObjectShelf.h"
#include "MissionVersionWriter.h"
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

// A ship with one turret of one cannon, a door, an item, and a spring, a hinge and a basic hinge between
// them.
std::vector<MissionFileTesting::SRecordValues> SeedObjects()
{
    using MissionFileTesting::CDefinitionShelf;
    MissionFileTesting::SRecordValues ship;
    ship.m_Tag = kTagShip;
    ship.m_Definition = CDefinitionShelf::kShip;
    ship.m_Id = 0x10000001;
    ship.m_Turrets = {{8, 1, {MissionFileTesting::SCannonRecord()}}};
    MissionFileTesting::SRecordValues door = ship;
    door.m_Definition = CDefinitionShelf::kDoor;
    door.m_Id = 0x10000002;
    door.m_Door = true;
    door.m_Turrets.clear();
    door.m_Place = {0.0f, 3.0f, 0.0f};
    MissionFileTesting::SRecordValues item;
    item.m_Definition = CDefinitionShelf::kItem;
    item.m_Id = 0x10000003;
    item.m_Place = {3.0f, 0.0f, 0.0f};
    item.m_Life = 10.0f;
    std::vector<MissionFileTesting::SRecordValues> objects = {ship, door, item};
    uint32_t id = 0x10000004;
    for (const uint32_t tag : {kTagSpringConnector, kTagHingeConnector, kTagBasicHingeConnector})
    {
        MissionFileTesting::SRecordValues connector;
        connector.m_Tag = tag;
        connector.m_Id = id++;
        connector.m_First = ship.m_Id;
        connector.m_Second = tag == kTagSpringConnector ? item.m_Id : door.m_Id;
        connector.m_SecondAnchor = {0.0f, 3.0f, 0.0f};
        connector.m_WorldAnchor = {0.0f, 1.5f, 0.0f};
        objects.push_back(connector);
    }
    return objects;
}

bool WriteVersionSeeds(const std::filesystem::path& folder)
{
    MissionFileTesting::SVersionedMission mission;
    mission.m_Objects = SeedObjects();
    for (uint32_t version = 1; version <= 25; ++version)
    {
        const std::string bytes = MissionFileTesting::CVersionWriter(version, mission).Bytes();
        if (!WriteSeedFile(folder / ("version" + std::to_string(version) + ".xmap"), bytes))
        {
            return false;
        }
    }
    return true;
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
                         WriteSeedFile(*folder / "filled.xmap", Written(filled)) &&
                         WriteVersionSeeds(*folder);
    return written ? 0 : 1;
}
