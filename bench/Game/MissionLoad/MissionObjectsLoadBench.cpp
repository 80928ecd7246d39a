// Loading a mission with the most objects a game holds: 2,000 ships of three turrets each, with 5,000
// triggers of one condition and 1,000 square regions, through its catalogue entry over memory.
//
// The peer measured in the same run reads the same bytes through the same kind of file in one block. Prints
// the time per load and per plain read and their ratio.

#include "Core/MapEntry.h"
#include "File/FsFile.h"
#include "Mission/Mission.h"

#include "FakeLoader.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"
#include "LargeMissionParts.h"
#include "MemoryIoFile.h"
#include "MissionObjectShelf.h"
#include "TestGame.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Also the object count LoadMission expects after each load, so a change here carries through to
// the check and the printed line.
constexpr int kShips = 2000;
constexpr int kTriggers = 5000;
constexpr int kRegions = 1000;
const char* const kLoad = "MissionLoad";
const char* const kPlainRead = "PlainRead";

// The mission file's entry over bytes in memory.
class CMemoryEntry final : public IMapEntry
{
public:
    // Shares ownership of the string, so the bytes live as long as the entry even when the caller
    // keeps no pointer.
    explicit CMemoryEntry(std::shared_ptr<std::string> bytes) : m_Bytes(std::move(bytes)) {}
    std::string GetInnerPath() const override { return "/Missions/Large.xmap"; }
    // One file at a time: a second Open before Close gets null. The access mode is ignored, and
    // each Open after a Close makes a new file over the same bytes.
    Corvath::FsFile* Open(EAccess) override
    {
        if (m_File != nullptr)
        {
            return nullptr;
        }
        m_File = new Corvath::FsFile(MemoryIoFile::Create(m_Bytes));
        return m_File;
    }
    bool Close() override
    {
        // Closing with no file open returns false. The pointer is cleared even when the file's own
        // Close fails, so the entry can be opened again.
        const bool closed = m_File != nullptr && m_File->Close();
        m_File = nullptr;
        return closed;
    }
    // Nothing is copied; reporting success lets a caller that asks for a backup carry on.
    bool Backup() override { return true; }

private:
    std::shared_ptr<std::string> m_Bytes;
    Corvath::FsFile* m_File = nullptr;
};

// The loader comes first because both managers are built from it, and it is destroyed after them.
// Services hands out the address of shelf, so the world has to outlive every mission made with it.
struct SObjectWorld
{
    SMissionServices Services()
    {
        SMissionServices services;
        services.m_Objects = &shelf;
        return services;
    }

    FakeLoader loader;
    Corvath::CMeshManager meshes{loader};
    Corvath::CMaterialManager materials{loader};
    MissionFileTesting::CDefinitionShelf shelf;
    GameTesting::SGameFixture game;
};

// The bytes of the large mission, written by the mission itself.
std::shared_ptr<std::string> LargeMissionBytes(SObjectWorld& world)
{
    CMission mission(world.game.Setup(), world.Services());
    for (int i = 0; i < kShips; ++i)
    {
        IGameObject* const ship = mission.CreateObject(MissionFileTesting::CDefinitionShelf::kShip, 0);
        if (ship != nullptr)
        {
            // Rows of 50, spaced 4 apart: ship 123 stands at x = 23 * 4 = 92, y = 2 * 4 = 8. The
            // 2,000 ships fill 40 rows.
            ship->SetPosition(static_cast<float>(i % 50) * 4.0f, static_cast<float>(i / 50) * 4.0f, 0.0f,
                              true);
        }
    }
    AddNumberedTriggers(mission, kTriggers);
    AddSquareRegions(mission, kRegions);
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    mission.WriteTo(*file);
    // Closed by hand before the bytes are returned; the mission itself is dropped on return and
    // only its bytes remain.
    file->Close();
    return bytes;
}

// The bytes are made once and every pass loads them into a new mission through the same entry.
// That needs Load to leave the entry closed, since Open gives null while a file is still open.
// Building the mission and destroying it are not timed.
void LoadMission(benchmark::State& state)
{
    SObjectWorld world;
    CMemoryEntry entry(LargeMissionBytes(world));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto mission = std::make_unique<CMission>(world.game.Setup(), world.Services());
        mission->SetEntry(&entry);
        state.ResumeTiming();
        // The count catches a load that reports success with ships missing, and also a ship that
        // could not be created when the bytes were written. Turrets are not expected in the count.
        if (!mission->Load(false) || mission->GetObjectCount() != kShips)
        {
            state.SkipWithError("the mission did not load whole");
            break;
        }
        state.PauseTiming();
        mission.reset();
        state.ResumeTiming();
    }
}

void ReadPlain(benchmark::State& state)
{
    SObjectWorld world;
    CMemoryEntry entry(LargeMissionBytes(world));
    std::vector<char> buffer;
    for (auto _ : state)
    {
        Corvath::FsFile& file = *entry.Open(IMapEntry::EAccess::Read);
        // The size is known only once the file is open. Only the first pass allocates; later ones
        // find the buffer already at that size.
        buffer.resize(file.GetSize());
        file.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
        // Needed in each pass: without it the next Open would return null.
        entry.Close();
        benchmark::DoNotOptimize(buffer.data());
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto load = times.find(kLoad);
    const auto plain = times.find(kPlainRead);
    // Prints nothing unless both benchmarks ran and the plain time can serve as a divisor.
    if (load == times.end() || plain == times.end() || plain->second.real <= 0)
    {
        return;
    }
    std::printf("\n%d ships of three turrets, %d triggers, %d regions: load %.3f ms; the same bytes plainly: "
                "read %.3f ms\nmission load / plain read: %.1f\n",
                kShips, kTriggers, kRegions, load->second.real, plain->second.real,
                load->second.real / plain->second.real);
}

} // namespace

// Paused time does not count towards MinTime, so this one takes longer than a second to run.
BENCHMARK(LoadMission)->Name(kLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadPlain)->Name(kPlainRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
