// Loading the largest segment a map section may hold: 300 x 300 solid cells of one tile, read from memory
// into a map with a simulation, as a mission file's map is.
//
// The peer measured in the same run reads the same section's bytes through the same file: its header
// fields, then every tile code as a word into a plain array.
// Prints the time per load of both and their ratio, and the memory a loaded map holds beside the bytes of
// its section.

#include "File/FsFile.h"
#include "Map/Map.h"
#include "Map/Tileset.h"
#include "Map/TilesetSource.h"
#include "Physics/Simulation.h"

#include "MemoryIoFile.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kSide = CMapSegment::kMaxSide;
const char* const kLoad = "MapSectionLoad";
const char* const kBytes = "MapSectionBytes";
const char* const kTileset = "Data/Tilesets/bench.xtst";

// One tileset of one tile, read from text: no graphics, so its model has neither mesh nor material.
class BenchTilesetSource : public ITilesetSource
{
public:
    BenchTilesetSource()
    {
        m_Tileset->LoadText(kTileset, "<tileset>\n <tile>\n  id = 1\n  mesh = a\n  material = b\n </tile>\n"
                                      "</tileset>\n");
    }

    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        return fileName == kTileset ? m_Tileset : Corvath::CountedPtr<CTileset>();
    }

private:
    Corvath::CountedPtr<CTileset> m_Tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
};

void WriteWord(std::string& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<char>(word >> shift));
    }
}

// The section after its backdrop settings: one tileset, the backdrop id, one segment of tile 1 in every
// cell at depth 0, no layers.
std::shared_ptr<std::string> SolidSection()
{
    auto bytes = std::make_shared<std::string>();
    WriteWord(*bytes, 1);
    bytes->append(kTileset);
    bytes->push_back('\0');
    WriteWord(*bytes, 1);
    WriteWord(*bytes, 1);
    WriteWord(*bytes, 1);
    bytes->append("solid", 6);
    WriteWord(*bytes, 0);
    WriteWord(*bytes, 0);
    WriteWord(*bytes, 0);
    WriteWord(*bytes, kSide);
    WriteWord(*bytes, kSide);
    for (uint32_t cell = 0; cell < kSide * kSide; ++cell)
    {
        WriteWord(*bytes, 1);
    }
    WriteWord(*bytes, 0);
    return bytes;
}

// Deletes its collision spaces at the end, as a game does; made before the map whose tiles it holds.
struct GameSimulation : Corvath::CSimulation
{
    GameSimulation() = default;
    GameSimulation(const GameSimulation&) = delete;
    GameSimulation& operator=(const GameSimulation&) = delete;
    ~GameSimulation() { DeleteCollisionSpaces(); }
};

struct CloseFile
{
    void operator()(Corvath::FsFile* file) const { file->Close(); }
};
using MemoryFile = std::unique_ptr<Corvath::FsFile, CloseFile>;

MemoryFile Over(const std::shared_ptr<std::string>& bytes)
{
    return MemoryFile(new Corvath::FsFile(MemoryIoFile::Create(bytes)));
}

// The bytes the heap hands out at the moment, from the arenas and from separate mappings.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What the last load left in the heap, and the size of its section.
size_t g_HeldBytes = 0;
size_t g_SectionBytes = 0;

void LoadSection(benchmark::State& state)
{
    const std::shared_ptr<std::string> section = SolidSection();
    BenchTilesetSource tilesets;
    for (auto _ : state)
    {
        const size_t before = HeapInUse();
        auto simulation = std::make_unique<GameSimulation>();
        auto map = std::make_unique<CMap>(tilesets);
        if (!map->ReadFrom(Over(section).get(), simulation.get()))
        {
            state.SkipWithError("the section did not read");
            break;
        }
        state.PauseTiming();
        g_HeldBytes = HeapInUse() - before;
        // The map goes before the simulation that holds its tiles' bodies, outside the timed part.
        map.reset();
        simulation.reset();
        state.ResumeTiming();
    }
    g_SectionBytes = section->size();
}

void ReadSectionBytes(benchmark::State& state)
{
    const std::shared_ptr<std::string> section = SolidSection();
    std::vector<int32_t> codes(size_t{kSide} * kSide);
    for (auto _ : state)
    {
        const MemoryFile file = Over(section);
        uint32_t word = 0;
        char name[257];
        file->ReadUInt(word);
        file->ReadString(name, sizeof(name));
        for (int field = 0; field < 3; ++field)
        {
            file->ReadUInt(word);
        }
        file->ReadString(name, sizeof(name));
        for (int field = 0; field < 5; ++field)
        {
            file->ReadUInt(word);
        }
        for (int32_t& code : codes)
        {
            file->ReadInt(code);
        }
        benchmark::DoNotOptimize(codes.data());
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto load = times.find(kLoad);
    const auto bytes = times.find(kBytes);
    if (load == times.end() || bytes == times.end() || bytes->second.real <= 0)
    {
        return;
    }
    std::printf("\nOne segment of %u x %u solid tiles, time per load: map %.3f ms, its bytes alone %.3f ms\n",
                kSide, kSide, load->second.real, bytes->second.real);
    std::printf("map / bytes: %.2f\n", load->second.real / bytes->second.real);
    const double megabytes = static_cast<double>(g_HeldBytes) / (1 << 20);
    std::printf(
        "memory of the loaded map %.1f MB for a section of %.2f MB: %.0f bytes per byte, %.0f per tile "
        "(the read budgets %llu per cell and tile)\n",
        megabytes, static_cast<double>(g_SectionBytes) / (1 << 20),
        static_cast<double>(g_HeldBytes) / static_cast<double>(g_SectionBytes),
        static_cast<double>(g_HeldBytes) / (double{kSide} * kSide),
        static_cast<unsigned long long>(CMapSegment::kCellBytes + CMapSegment::kTileBytes));
}

} // namespace

BENCHMARK(LoadSection)->Name(kLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadSectionBytes)->Name(kBytes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
