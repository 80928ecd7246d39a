// Any bytes as a map section (its backdrop settings, then the tilesets, segments and layers), read into a
// map with a simulation. A section that reads must write out the same bytes again after it is read back.

#include "FuzzMemoryBound.h"
#include "FuzzTilesetSource.h"
#include "MemoryIoFile.h"

#include "File/FsFile.h"
#include "Map/Map.h"
#include "Physics/Simulation.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "map_section_fuzz: %s\n", what);
    std::abort();
}

// The map's own budget for what a section may take, smaller than the game's so that large inputs are
// refused by it well within what the fuzzer lets a run take.
constexpr uint64_t kMapMemoryBudget = uint64_t{64} << 20;
// Each four-byte tile code may cost a tile's and a cell's bytes, twice: the section read back is read
// while the first map lives.
constexpr size_t kHeapPerInputByte =
    2 * (CMapSegment::kCellBytes + CMapSegment::kTileBytes) / sizeof(int32_t);

bool ReadSection(CMap& map, const std::string& bytes, Corvath::CSimulation& simulation)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = map.ReadBackdropSettings(*file) && map.ReadFrom(file, &simulation, kMapMemoryBudget);
    file->Close();
    return read;
}

std::string WriteSection(const CMap& map)
{
    const auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    map.WriteBackdropSettings(*file);
    map.WriteTo(file);
    file->Close();
    return *bytes;
}

// Deletes its collision spaces at the end, as a game does; declared before the maps whose tiles it holds.
struct GameSimulation : Corvath::CSimulation
{
    GameSimulation() = default;
    GameSimulation(const GameSimulation&) = delete;
    GameSimulation& operator=(const GameSimulation&) = delete;
    ~GameSimulation() { DeleteCollisionSpaces(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size, kHeapPerInputByte);
    FuzzTilesetSource tilesets;
    GameSimulation simulation;
    CMap map(tilesets);
    if (!ReadSection(map, std::string(reinterpret_cast<const char*>(data), size), simulation))
    {
        if (map.GetSegmentCount() != 0 || map.GetLayerCount() != 0 || !map.GetTilesets().empty() ||
            simulation.GetStaticBodies().Count() != 0)
        {
            Fail("a refused section left contents in the map");
        }
        return 0;
    }
    if (map.GetSegmentCount() > CMap::kMaxSegments || map.GetLayerCount() > CMap::kMaxLayers)
    {
        Fail("more segments or layers than a map holds");
    }

    const std::string written = WriteSection(map);
    GameSimulation again;
    CMap copy(tilesets);
    if (!ReadSection(copy, written, again))
    {
        Fail("a written section does not read");
    }
    if (WriteSection(copy) != written)
    {
        Fail("a section read back writes other bytes");
    }
    if (again.GetStaticBodies().Count() != simulation.GetStaticBodies().Count())
    {
        Fail("a section read back has other solid tiles");
    }
    return 0;
}
