// The cost of one Log2Write call with an int and a short string, above and below its file's threshold,
// next to fprintf of the same text to a file, and the ratio of each to fprintf.

#include "Toolbox/Log.h"

#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

const Corvath::LogSource kLog{0x0FE, "bench/Log/LogWriteBench"};
const char* const kFprintf = "FprintfToFile";

void Log2WriteAboveThreshold(benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "frame %d of %s",
                           ++frame, "bench");
    }
}

void Log2WriteBelowThreshold(benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state)
    {
        Corvath::Log2Write(Corvath::LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "frame %d of %s",
                           ++frame, "bench");
    }
}

void FprintfToFile(benchmark::State& state)
{
    FILE* const file = std::tmpfile();
    if (file == nullptr)
    {
        state.SkipWithError("cannot open a temporary file");
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        std::fprintf(file, "frame %d of %s\n", ++frame, "bench");
    }
    std::fclose(file);
}

BENCHMARK(FprintfToFile);
BENCHMARK(Log2WriteAboveThreshold);
BENCHMARK(Log2WriteBelowThreshold);

// Each call's cost in nanoseconds and its ratio to fprintf.
void PrintCostsAndRatiosToFprintf(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto fprintfTime = times.find(kFprintf);
    if (fprintfTime == times.end() || fprintfTime->second.cpu <= 0)
    {
        return;
    }
    for (const auto& [name, time] : times)
    {
        std::printf("%-24s %8.1f ns a call, %5.2f x fprintf\n", name.c_str(), time.cpu,
                    time.cpu / fprintfTime->second.cpu);
    }
}

} // namespace

// Our own main replaces the one of benchmark_main, so that the ratios follow the table.
int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintCostsAndRatiosToFprintf);
}
