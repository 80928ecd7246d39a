// One save point of a campaign whose pack holds 200 MB: the saved game is written whole through the
// replacing writer (the pack's digest, the sections, the sync and the rename), for a new campaign with four
// players' records.
//
// The peer measured in the same run reads the pack's bytes plainly, in pieces of 1 MiB, as the digest
// must. Prints the time of each and their ratio.

#include "Campaign/Campaign.h"

#include "DiskCampaignEntry.h"
#include "TempFolder.h"
#include "TestGame.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr size_t kPackBytes = size_t{200} << 20;
constexpr size_t kPieceBytes = size_t{1} << 20;
const char* const kSavePoint = "SavePoint";
const char* const kPlainRead = "PlainPackRead";

// The pack on disk and the campaign saving beside it, in a folder of their own that is the working folder.
struct SSavingCampaign
{
    SSavingCampaign()
    {
        std::string piece(kPieceBytes, '\0');
        for (size_t i = 0; i < piece.size(); ++i)
        {
            piece[i] = static_cast<char>(i * 31 + 7);
        }
        std::FILE* const pack = std::fopen(folder.Path("Nova.game").c_str(), "wb");
        for (size_t written = 0; pack != nullptr && written < kPackBytes; written += piece.size())
        {
            std::fwrite(piece.data(), 1, piece.size(), pack);
        }
        if (pack != nullptr)
        {
            std::fclose(pack);
        }
        campaign.SetEntry(&entry);
        campaign.New();
        for (uint8_t player = 1; player <= 4; ++player)
        {
            campaign.FindOrCreatePlayerRecord(ProfileId{player});
        }
    }

    TempFolder folder;
    ScopedWorkingDirectory working{folder.Root()};
    CampaignTesting::CDiskCampaignEntry entry{folder.Path("Nova.game")};
    GameTesting::SGameFixture game;
    CCampaign campaign{game.Setup(), SCampaignServices{}};
};

SSavingCampaign& Saving()
{
    static SSavingCampaign saving;
    return saving;
}

void SavePoint(benchmark::State& state)
{
    CCampaign& campaign = Saving().campaign;
    for (auto _ : state)
    {
        if (!campaign.SaveState())
        {
            state.SkipWithError("the game was not saved");
            break;
        }
    }
}

void PlainPackRead(benchmark::State& state)
{
    const std::string path = Saving().folder.Path("Nova.game");
    std::vector<char> piece(kPieceBytes);
    for (auto _ : state)
    {
        const int file = open(path.c_str(), O_RDONLY);
        size_t total = 0;
        for (ssize_t got = 0; file >= 0 && (got = read(file, piece.data(), piece.size())) > 0;)
        {
            total += static_cast<size_t>(got);
            benchmark::DoNotOptimize(piece.data());
        }
        if (file >= 0)
        {
            close(file);
        }
        if (total != kPackBytes)
        {
            state.SkipWithError("the pack did not read whole");
            break;
        }
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto save = times.find(kSavePoint);
    const auto plain = times.find(kPlainRead);
    if (save == times.end() || plain == times.end() || plain->second.real <= 0)
    {
        return;
    }
    std::printf("\nsave point with a %zu MB pack: %.1f ms; the pack read plainly: %.1f ms\n",
                kPackBytes >> 20, save->second.real, plain->second.real);
    std::printf("save point / plain read: %.2f\n", save->second.real / plain->second.real);
}

} // namespace

BENCHMARK(SavePoint)->Name(kSavePoint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlainPackRead)->Name(kPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
