// The cost of one Log2Write call with an int and a short string, above and below its file's threshold,
// next to fprintf of the same text to a file, and the ratio of each to fprintf.

#include "Toolbox/Log.h"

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

// Prints the usual table, then each call's cost in nanoseconds and its ratio to fprintf.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            m_Nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const
    {
        const auto fprintfTime = m_Nanoseconds.find(kFprintf);
        if (fprintfTime == m_Nanoseconds.end() || fprintfTime->second <= 0)
        {
            return;
        }
        for (const auto& [name, nanoseconds] : m_Nanoseconds)
        {
            std::printf("%-24s %8.1f ns a call, %5.2f x fprintf\n", name.c_str(), nanoseconds,
                        nanoseconds / fprintfTime->second);
        }
    }

private:
    std::map<std::string, double> m_Nanoseconds;
};

} // namespace

// Our own main replaces the one of benchmark_main, so that the ratios follow the table.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
