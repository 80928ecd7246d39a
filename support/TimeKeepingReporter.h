#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's times, so that a benchmark's main can print
// ratios between them once every benchmark has run.
class TimeKeepingReporter final : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double real = 0;
        double cpu = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            {
                continue;
            }
            m_Times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }

    // By benchmark name; a benchmark that did not run has no entry.
    const std::map<std::string, Times>& GetTimes() const { return m_Times; }

private:
    std::map<std::string, Times> m_Times;
};

// Runs the benchmarks selected on the command line with a TimeKeepingReporter and hands it to printRatios.
template <typename PrintRatios> int RunBenchmarksThenPrint(int argc, char** argv, PrintRatios printRatios)
{
    benchmark::Initialize(&argc, argv);
    TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.GetTimes());
    benchmark::Shutdown();
    return 0;
}
