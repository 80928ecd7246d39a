// Any bytes as a mission file of any version, its objects made from a shelf of definitions. A refused file
// must not crash or allocate beyond a multiple of its size; an accepted one must keep the mission within its
// limits, and the mission must write a file that reads back with as many objects and writes the same bytes
// again outside the objects (whose floats a place in the physics may round).

#include "File/FsFile.h"
#include "FuzzMemoryBound.h"
#include "Mission/Mission.h"
#include "Mission/MissionFileFormat.h"

#include "FakeLoader.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"
#include "MemoryIoFile.h"
#include "MissionObjectShelf.h"
#include "TestGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "mission_file_fuzz: %s\n", what);
    std::abort();
}

bool ReadInto(CMission& mission, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = mission.ReadFrom(*file);
    file->Close();
    return read;
}

std::string Written(CMission& mission)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    const bool written = mission.WriteTo(*file);
    if (!file->Close() || !written)
    {
        Fail("a mission could not be written to memory");
    }
    return *bytes;
}

uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
    {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

// A written file without its Objects section.
std::string WithoutObjects(const std::string& bytes)
{
    const size_t start = WordAt(bytes, 12 + 4 * size_t{kSectionObjects});
    const size_t end = WordAt(bytes, 12 + 4 * size_t{kSectionRegions});
    return bytes.substr(0, start) + bytes.substr(end);
}

// What the copy writes once it has read the original's file, which must hold all of the original's objects.
std::string ReadBack(CMission& copy, const CMission& original, const std::string& written)
{
    if (!ReadInto(copy, written))
    {
        Fail("the mission's own file was refused");
    }
    if (copy.GetObjectCount() != original.GetObjectCount())
    {
        Fail("the objects did not read back");
    }
    return Written(copy);
}

struct SObjectServices
{
    SMissionServices Services()
    {
        SMissionServices services;
        services.m_Objects = &m_Shelf;
        return services;
    }

    FakeLoader m_Loader;
    Corvath::CMeshManager m_Meshes{m_Loader};
    Corvath::CMaterialManager m_Materials{m_Loader};
    MissionFileTesting::CDefinitionShelf m_Shelf;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameTesting::SGameFixture game;
    SObjectServices objects;
    CMission mission(game.Setup(), objects.Services());
    const FuzzMemoryBound memory(size);
    if (!ReadInto(mission, std::string(reinterpret_cast<const char*>(data), size)))
    {
        return 0;
    }
    if (mission.GetObjectiveCount() > static_cast<int32_t>(CMission::kObjectiveLimit) ||
        mission.GetCameraPathCount() > static_cast<int32_t>(CMission::kCameraPathLimit) ||
        mission.GetObjectCount() > static_cast<int32_t>(CGame::kObjectLimit))
    {
        Fail("more objectives, camera paths or objects than a mission holds");
    }
    for (int32_t i = 0; i < mission.GetElementCount(); ++i)
    {
        const SGameElement& element = *mission.GetElement(i);
        if (element.m_Type > GAME_ELEMENT_BOX || element.m_Anchor > ELEMENT_ANCHOR_TOP_LEFT ||
            element.m_Mapping > ELEMENT_MAPS_OBJECT)
        {
            Fail("an element index outside its table was kept");
        }
    }
    // Older versions keep triggers of equal ids, which the current version renumbers once: their file is
    // the same from its second reading on.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string written = Written(mission);
    CMission copy(game.Setup(), objects.Services());
    const std::string again = ReadBack(copy, mission, written);
    if (WordAt(input, 8) == kMissionVersion && WithoutObjects(again) != WithoutObjects(written))
    {
        Fail("the file did not read back the same");
    }
    CMission second(game.Setup(), objects.Services());
    if (WithoutObjects(ReadBack(second, copy, again)) != WithoutObjects(again))
    {
        Fail("the file did not read back the same the second time");
    }
    return 0;
}
