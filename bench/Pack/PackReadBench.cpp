// Opens and reads the same 2000 files of mixed sizes from plain files and from a mounted pack, with warm
// caches, then prints how much longer the pack takes than the plain files.

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"

#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int kFileCount = 2000;
// Integer division of the file index by this picks the folder, so 2000 files fill folder0 to
// folder19 and file 1999 lands in folder19.
constexpr int kFilesPerFolder = 100;

// Mostly small definition files, some textures and meshes, a few large sounds.
size_t MixedSize(std::mt19937& random)
{
    // Kinds 0 to 5 give 20 to 230 bytes, 6 to 8 give 1024 to 21503, and 9 gives 51200 to 307199.
    // The largest size must stay within the buffer in ReadEveryFile.
    const uint32_t kind = random() % 10;
    if (kind < 6)
    {
        return 20 + random() % 211;
    }
    if (kind < 9)
    {
        return 1024 + random() % (20 * 1024);
    }
    return 50 * 1024 + random() % (250 * 1024);
}

class BenchData
{
public:
    // The first call builds all the files on disk, so it has to come before a timed loop; both
    // benchmarks make it during their setup.
    static BenchData& Get()
    {
        static BenchData data;
        return data;
    }
    ~BenchData() { fs::remove_all(m_Root); }

    const std::vector<std::string>& Paths() const { return m_Paths; }
    const std::string& Folder() const { return m_Folder; }
    Corvath::FsMountTable& PackTable() { return m_PackTable; }

private:
    // Writes each file twice with the same bytes, once to the plain folder and once into the pack,
    // then opens the finished pack again and mounts it as "Data". Leftovers of an earlier run are
    // removed first.
    BenchData() : m_Root(fs::temp_directory_path() / "corvath-pack-bench")
    {
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        m_Folder = (m_Root / "plain").string();
        const std::string packPath = (m_Root / "bench.pak").string();
        Corvath::FsMountTable plain;
        m_Pack = Corvath::FsOpenPackFile(plain, packPath.c_str(), false, true);
        // The fixed seed makes the sizes repeat from run to run, so results can be compared.
        std::mt19937 random(2000);
        // If the pack did not open, no path is recorded; ReadEveryFile then returns 0 and
        // PackFiles reports an error.
        for (int i = 0; m_Pack != nullptr && i < kFileCount; ++i)
        {
            std::string path = "folder";
            path += std::to_string(i / kFilesPerFolder);
            path += "/file";
            path += std::to_string(i);
            path += ".dat";
            // The content is one letter repeated, chosen by index: file 27 gives 27 % 26 = 1, a
            // run of 'b'.
            const std::string content(MixedSize(random), static_cast<char>('a' + i % 26));
            fs::create_directories(fs::path(m_Folder) / fs::path(path).parent_path());
            std::ofstream(fs::path(m_Folder) / path, std::ios::binary)
                .write(content.data(), static_cast<std::streamsize>(content.size()));
            if (Corvath::IoFile* const file = m_Pack->OpenFile(path.c_str(), Corvath::FS_OPEN_CREATE))
            {
                file->AddRef();
                Corvath::IoRequest::WriteSync(file, content.data(), static_cast<uint32_t>(content.size()), 0);
                file->Release();
            }
            // The path is recorded even when the pack could not create the file, so the check pass
            // in PackFiles finds the gap.
            m_Paths.push_back(path);
        }
        // The pack being written is destroyed before the same path is opened again for reading.
        m_Pack.reset();
        m_Pack = Corvath::FsOpenPackFile(plain, packPath.c_str(), true, false);
        if (m_Pack != nullptr)
        {
            m_PackTable.Mount("Data", m_Pack.get());
        }
    }

    fs::path m_Root;
    std::string m_Folder;
    std::vector<std::string> m_Paths;
    // Declared before the table that is given its raw pointer, so the table is destroyed first.
    std::unique_ptr<Corvath::FsPackCommon> m_Pack;
    Corvath::FsMountTable m_PackTable;
};

// Returns the bytes read, or 0 as soon as one file fails to open, which callers can use as a
// failure sign.
size_t ReadEveryFile(Corvath::FsMountTable& table, const std::string& prefix)
{
    // 307200 bytes, one more than the largest size MixedSize can return; the read below takes the
    // whole file in one go.
    std::vector<char> buffer(300 * 1024);
    size_t total = 0;
    for (const std::string& path : BenchData::Get().Paths())
    {
        Corvath::FsFile* const file = table.OpenFileWithFlags((prefix + path).c_str(), 0);
        if (file == nullptr)
        {
            return 0;
        }
        total += file->Read(buffer.data(), static_cast<uint32_t>(file->GetSize()));
        file->Close();
    }
    return total;
}

void PlainFiles(benchmark::State& state)
{
    Corvath::FsMountTable plain;
    const std::string prefix = BenchData::Get().Folder() + "/";
    // An untimed pass brings the files into the system's cache before measuring.
    ReadEveryFile(plain, prefix);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ReadEveryFile(plain, prefix));
    }
}

void PackFiles(benchmark::State& state)
{
    Corvath::FsMountTable& table = BenchData::Get().PackTable();
    // This pass warms the caches and also proves that every path opens from the pack.
    if (ReadEveryFile(table, "Data/") == 0)
    {
        state.SkipWithError("the pack does not hold the files");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ReadEveryFile(table, "Data/"));
    }
}

// PrintPackToPlainRatio looks the results up by these function names, so a rename has to be made
// there too.
BENCHMARK(PlainFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(PackFiles)->Unit(benchmark::kMillisecond);

void PrintPackToPlainRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto plain = times.find("PlainFiles");
    const auto pack = times.find("PackFiles");
    // Nothing is printed unless both results exist, for example when a filter ran only one. Times
    // of 12 and 8 would print 1.50.
    if (plain != times.end() && pack != times.end() && plain->second.real > 0 && pack->second.real > 0)
    {
        std::printf("Opening and reading %d files from the pack takes %.2f x the time from plain files\n",
                    kFileCount, pack->second.real / plain->second.real);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintPackToPlainRatio);
}
