// A scan of the catalogue over 200 campaign packs of 20 missions each, every campaign requiring matching
// saved games and holding one: each pack's summary, mission listing and mission summaries, its digest, and
// the saved game's identity.
//
// The peer measured in the same run reads every pack and saved game file once plainly. Prints the time of
// each and their ratio.

#include "MapManager/MapManager.h"

#include "Campaign/Campaign.h"
#include "Mission/Mission.h"

#include "TempFolder.h"
#include "TestGame.h"
#include "TimeKeepingReporter.h"

#include "File/FsFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Sets up one temporary folder of campaign packs and saved games, and times two ways of going
// through it. The folder is built on the first call of Catalogue() and kept until the program
// ends, so both benchmarks work on the same files. CatalogueScan lets a map manager scan the
// working directory and checks what it listed, while PlainFilesRead goes through the file paths
// noted when the folder was made. The times of both reach PrintRatio after the run, found by the
// names they are registered under.
constexpr int kCampaigns = 200;
constexpr int kMissions = 20;
const char* const kScan = "CatalogueScan";
const char* const kPlainRead = "PlainFilesRead";

bool WriteInner(const std::string& pack, const std::string& inner,
                const std::function<bool(Corvath::FsFile&)>& write)
{
    // The conditions stop at the first failure: nothing is written when the inner file did not
    // open, and Close() is reached only after a successful write. The result of Close() counts
    // too, so a pack that could not be finished is reported as not made.
    CMapPackFile file;
    Corvath::FsFile* const opened = file.Open(pack, inner, true, true);
    return opened != nullptr && write(*opened) && file.Close();
}

// One pack made by the game's writers, copied to every campaign, with one saved game of it in each save
// folder.
struct SCatalogueFolder
{
    SCatalogueFolder()
    {
        std::filesystem::create_directories("Campaigns");
        campaign.New();
        campaign.SetRequireMatchingSave(true);
        mission.New();
        const std::string first = "Campaigns/C000.game";
        made = WriteInner(first, "/Campaign.xcam",
                          [&](Corvath::FsFile& file) { return campaign.WriteTo(file); });
        // Every mission goes into the same first pack, as M0 to M19. The loop ends at the first
        // failed write and leaves made false, which also skips the saving and the copying below.
        for (int i = 0; made && i < kMissions; ++i)
        {
            made = WriteInner(first, "/Missions/M" + std::to_string(i) + ".xmap",
                              [&](Corvath::FsFile& file) { return mission.WriteTo(file); });
        }
        CCampaignCatalogueEntry entry(CMapManager::kUserFolder, "C000.game");
        campaign.SetEntry(&entry);
        made = made && campaign.SaveState();
        // The entry is a local of this constructor while the campaign is a member that outlives
        // it, so the pointer is taken back before the entry goes out of scope.
        campaign.SetEntry(nullptr);
        for (int i = 1; made && i < kCampaigns; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "C%03d.game", i);
            const std::string folder = std::string("Save/Campaigns/Custom/") + name;
            std::filesystem::create_directories(folder);
            // The copying calls throw on failure instead of clearing made. Saved games lie in a
            // folder named after their pack, so the save of C000.game is copied to C001.game and
            // so on up to C199.game.
            std::filesystem::copy_file(first, std::string("Campaigns/") + name);
            std::filesystem::copy_file("Save/Campaigns/Custom/C000.game/QuarnTessel.save",
                                       folder + "/QuarnTessel.save");
        }
        // Listed after all copying, so that the peer reads the packs and the saved games alike.
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Root()))
        {
            if (file.is_regular_file())
            {
                files.push_back(file.path().string());
            }
        }
    }

    // The order matters: the folder must exist before it becomes the working directory, and both
    // must be there before the constructor's body uses relative paths. Members end in reverse
    // order, the folder last.
    TempFolder folder;
    ScopedWorkingDirectory working{folder.Root()};
    GameTesting::SGameFixture game;
    CCampaign campaign{game.Setup(), SCampaignServices{}};
    CMission mission{game.Setup(), SMissionServices{}};
    bool made = false;
    std::vector<std::string> files;
};

SCatalogueFolder& Catalogue()
{
    static SCatalogueFolder catalogue;
    return catalogue;
}

void CatalogueScan(benchmark::State& state)
{
    // This first call builds the folder before the timed loop starts.
    if (!Catalogue().made)
    {
        state.SkipWithError("the campaigns were not made");
        return;
    }
    CMapManager manager{SMapManagerSetup{}};
    for (auto _ : state)
    {
        manager.Scan();
        // The count is compared first, so the last campaign is asked for only when the list is
        // known to hold it.
        if (manager.GetUserCount() != kCampaigns ||
            manager.GetUserCampaign(kCampaigns - 1)->GetSaveCount() != 1 ||
            manager.GetUserCampaign(0)->GetMissionCount() != kMissions)
        {
            state.SkipWithError("the scan did not list every campaign, mission and saved game");
            break;
        }
    }
}

void PlainFilesRead(benchmark::State& state)
{
    std::vector<char> piece(size_t{1} << 16);
    for (auto _ : state)
    {
        size_t total = 0;
        for (const std::string& path : Catalogue().files)
        {
            const int file = open(path.c_str(), O_RDONLY);
            // Reads up to 65536 bytes at a time until read() gives 0 at the end or -1 on an error.
            // With full reads, a file of 150000 bytes takes pieces of 65536, 65536 and 18928. A
            // file that did not open is passed over.
            for (ssize_t got = 0; file >= 0 && (got = read(file, piece.data(), piece.size())) > 0;)
            {
                total += static_cast<size_t>(got);
                benchmark::DoNotOptimize(piece.data());
            }
            if (file >= 0)
            {
                close(file);
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto scan = times.find(kScan);
    const auto plain = times.find(kPlainRead);
    // Either entry is absent when its benchmark was left out of the run, and the ratio needs a
    // divisor above zero.
    if (scan == times.end() || plain == times.end() || plain->second.real <= 0)
    {
        return;
    }
    std::printf("\nscan of %d campaigns of %d missions with matching saves: %.1f ms; the files read plainly: "
                "%.1f ms\n",
                kCampaigns, kMissions, scan->second.real, plain->second.real);
    std::printf("scan / plain read: %.2f\n", scan->second.real / plain->second.real);
}

} // namespace

// Both run exactly five passes, so neither time rests on a different number of repetitions.
BENCHMARK(CatalogueScan)->Name(kScan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlainFilesRead)->Name(kPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
