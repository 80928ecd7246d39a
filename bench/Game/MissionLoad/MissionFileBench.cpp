// Writing and reading a large mission file in memory: 5,000 triggers of one condition, 1,000 square
// regions and 10,000 variables.
//
// The peers measured in the same run write the same bytes through the same file in one block, and read
// them back in one block. Prints the time per write and per read of both and their ratios.

#include "File/FsFile.h"
#include "Mission/Mission.h"

#include "LargeMissionParts.h"
#include "MemoryIoFile.h"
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

constexpr int kTriggers = 5000;
constexpr int kRegions = 1000;
constexpr int kVariables = 10000;
const char* const kWrite = "MissionWrite";
const char* const kRead = "MissionRead";
const char* const kPlainWrite = "PlainWrite";
const char* const kPlainRead = "PlainRead";

// Used as the deleter of MemoryFile: the file is ended through Close rather than delete.
// unique_ptr skips the call for a null pointer, so no check is needed here.
struct CloseFile
{
    void operator()(Corvath::FsFile* file) const { file->Close(); }
};
using MemoryFile = std::unique_ptr<Corvath::FsFile, CloseFile>;

// Each call opens a new file over the shared string. Used as a temporary, the file is closed at
// the end of the full expression, so the next statement sees the bytes after Close.
MemoryFile Over(const std::shared_ptr<std::string>& bytes)
{
    return MemoryFile(new Corvath::FsFile(MemoryIoFile::Create(bytes)));
}

// game is declared before mission because mission is built from game.Setup(); destruction runs the
// other way round, so the mission goes first.
struct SLargeMission
{
    SLargeMission()
    {
        AddNumberedTriggers(mission, kTriggers);
        AddSquareRegions(mission, kRegions);
        for (int i = 0; i < kVariables; ++i)
        {
            // Names run from "Variable 0" to "Variable 9999", 10 to 13 characters each, or 128,890
            // characters in all.
            mission.CreateVariable()->m_Name = "Variable " + std::to_string(i);
        }
    }

    std::shared_ptr<std::string> Written()
    {
        auto bytes = std::make_shared<std::string>();
        mission.WriteTo(*Over(bytes));
        return bytes;
    }

    GameTesting::SGameFixture game;
    CMission mission{game.Setup(), SMissionServices{}};
};

// The mission is built once, outside the loop. The time covers a new empty string, opening the
// file, WriteTo and closing.
void WriteMission(benchmark::State& state)
{
    SLargeMission large;
    for (auto _ : state)
    {
        auto bytes = std::make_shared<std::string>();
        if (!large.mission.WriteTo(*Over(bytes)))
        {
            state.SkipWithError("the mission was not written");
            break;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
}

// Each pass reads into a fresh mission, so nothing from the previous read is left in it. Making
// and destroying that mission happen while the timer is paused; only opening, reading and closing
// are counted.
void ReadMission(benchmark::State& state)
{
    SLargeMission large;
    const std::shared_ptr<std::string> bytes = large.Written();
    GameTesting::SGameFixture game;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto mission = std::make_unique<CMission>(game.Setup(), SMissionServices{});
        state.ResumeTiming();
        if (!mission->ReadFrom(*Over(bytes)))
        {
            state.SkipWithError("the mission did not read");
            break;
        }
        state.PauseTiming();
        mission.reset();
        state.ResumeTiming();
    }
}

// Starts each pass from an empty string, as WriteMission does, so both pay for filling a new one.
// The length is passed as 32 bits, so the mission must stay below 4 GiB.
void WritePlain(benchmark::State& state)
{
    SLargeMission large;
    const std::shared_ptr<std::string> bytes = large.Written();
    for (auto _ : state)
    {
        auto copy = std::make_shared<std::string>();
        Over(copy)->Write(bytes->data(), static_cast<uint32_t>(bytes->size()));
        benchmark::DoNotOptimize(copy->data());
    }
}

void ReadPlain(benchmark::State& state)
{
    SLargeMission large;
    const std::shared_ptr<std::string> bytes = large.Written();
    // Sized once before the loop, which keeps the allocation out of the time.
    std::vector<char> buffer(bytes->size());
    for (auto _ : state)
    {
        Over(bytes)->Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}

void PrintRatios(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto write = times.find(kWrite);
    const auto read = times.find(kRead);
    const auto plainWrite = times.find(kPlainWrite);
    const auto plainRead = times.find(kPlainRead);
    // A command-line filter can leave some of the four out; then nothing is printed. The checks on
    // the plain times also keep the divisions below from dividing by zero.
    if (write == times.end() || read == times.end() || plainWrite == times.end() ||
        plainRead == times.end() || plainWrite->second.real <= 0 || plainRead->second.real <= 0)
    {
        return;
    }
    std::printf(
        "\n%d triggers, %d regions, %d variables: write %.3f ms, read %.3f ms; the same bytes plainly: "
        "write %.3f ms, read %.3f ms\n",
        kTriggers, kRegions, kVariables, write->second.real, read->second.real, plainWrite->second.real,
        plainRead->second.real);
    // Wall time is compared, not CPU time: 30 ms against 2 ms would print 15.0.
    std::printf("mission write / plain write: %.1f\nmission read / plain read: %.1f\n",
                write->second.real / plainWrite->second.real, read->second.real / plainRead->second.real);
}

} // namespace

// The names are the constants PrintRatios looks up. MinTime counts only unpaused time, so
// MissionRead runs for longer than its measured second.
BENCHMARK(WriteMission)->Name(kWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadMission)->Name(kRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WritePlain)->Name(kPlainWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadPlain)->Name(kPlainRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatios);
}
