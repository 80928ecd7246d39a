// Reads one 64 MiB file through FsFile in 4-byte and 64 KiB pieces and with a plain read loop,
// then prints how much longer each FsFile way takes than the plain loop.

#include "File/FsFile.h"
#include "File/FsMountTable.h"

#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

// Each benchmark iteration opens the same temporary file, reads it to its end, sums the bytes and
// closes it. The two ways of 4 bytes and the one of 64 KiB share one template and differ only in
// the callable that fetches a piece. The first use of the path writes the file, and later uses
// only return the path. After the run the measured times go to a function that divides each by the
// plain loop's, and main then removes the file.
constexpr size_t kFileSize = 64u << 20;
constexpr uint32_t kLargePiece = 64u << 10;
// The ratios find the plain loop's time by this text, so it must equal the name BENCHMARK takes
// from the function PlainReadLoop.
const char* const kPlainLoop = "PlainReadLoop";

const std::string& BenchFilePath()
{
    static const std::string path = []
    {
        std::string made = (std::filesystem::temp_directory_path() / "corvath-read-bench.bin").string();
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
        {
            block[i] = static_cast<char>(i * 131);
        }
        FILE* const file = std::fopen(made.c_str(), "wb");
        // 64 blocks of 1 MiB make up the size exactly; a file size that is no multiple of the
        // block would be overshot by the last write.
        for (size_t written = 0; file != nullptr && written < kFileSize; written += block.size())
        {
            std::fwrite(block.data(), 1, block.size(), file);
        }
        if (file != nullptr)
        {
            std::fclose(file);
        }
        return made;
    }();
    return path;
}

void PlainReadLoop(benchmark::State& state)
{
    std::vector<char> piece(kLargePiece);
    for (auto _ : state)
    {
        const int descriptor = open(BenchFilePath().c_str(), O_RDONLY);
        size_t total = 0;
        // Read returns 0 at the end of the file and -1 on an error, and both end the loop.
        for (ssize_t got = 0; (got = read(descriptor, piece.data(), piece.size())) > 0;)
        {
            total += static_cast<size_t>(got);
        }
        close(descriptor);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// The callable returns the number of bytes it got, and 0 ends the pass.
template <typename ReadPiece> void ReadThroughFsFile(benchmark::State& state, ReadPiece readPiece)
{
    for (auto _ : state)
    {
        Corvath::FsFile* const file = Corvath::FsOpenFile(BenchFilePath().c_str(), 0);
        if (file == nullptr)
        {
            state.SkipWithError("cannot open the bench file");
            return;
        }
        size_t total = 0;
        // With 4-byte pieces this makes 16,777,216 calls that bring data, then one that returns 0.
        while (const uint32_t got = readPiece(*file))
        {
            total += got;
        }
        file->Close();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void FsFileRead4Bytes(benchmark::State& state)
{
    ReadThroughFsFile(state,
                      [](Corvath::FsFile& file)
                      {
                          char piece[4];
                          return file.Read(piece, sizeof piece);
                      });
}

void FsFileReadUInt(benchmark::State& state)
{
    ReadThroughFsFile(state,
                      [](Corvath::FsFile& file)
                      {
                          uint32_t value = 0;
                          // The success flag becomes a byte count, as the shared loop expects.
                          return file.ReadUInt(value) ? 4u : 0u;
                      });
}

void FsFileRead64KiB(benchmark::State& state)
{
    std::vector<char> piece(kLargePiece);
    ReadThroughFsFile(state,
                      [&piece](Corvath::FsFile& file) { return file.Read(piece.data(), kLargePiece); });
}

BENCHMARK(PlainReadLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(FsFileRead4Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(FsFileReadUInt)->Unit(benchmark::kMillisecond);
BENCHMARK(FsFileRead64KiB)->Unit(benchmark::kMillisecond);

void PrintRatiosToThePlainLoop(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto plain = times.find(kPlainLoop);
    // Without a positive time for the plain loop, as when a filter leaves it out, there is nothing
    // to divide by.
    if (plain == times.end() || plain->second.real <= 0)
    {
        return;
    }
    for (const auto& [name, time] : times)
    {
        if (name != kPlainLoop)
        {
            // For example, 30 ms against 10 ms prints 3.00.
            std::printf("%-20s %6.2f x the plain read loop\n", name.c_str(), time.real / plain->second.real);
        }
    }
}

} // namespace

// Our own main replaces the one of benchmark_main, so that the ratios follow the table.
int main(int argc, char** argv)
{
    const int result = RunBenchmarksThenPrint(argc, argv, PrintRatiosToThePlainLoop);
    // This follows the run because the benchmarks read the file.
    std::filesystem::remove(BenchFilePath());
    return result;
}
