#pragma once

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include "MemoryIoFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Real packs made by our own writer, with every structure the format has, for tests that damage them.
namespace SamplePacks
{

inline void Append(Corvath::FsPackCommon& pack, const char* path, const std::string& data)
{
    Corvath::IoFile* const file = pack.OpenFile(path, Corvath::FS_OPEN_CREATE);
    if (file != nullptr)
    {
        file->AddRef();
        Corvath::IoRequest::WriteSync(file, data.data(), static_cast<uint32_t>(data.size()), file->GetSize());
        file->Release();
    }
}

template <typename Build> std::string Make(Build build)
{
    const auto bytes = std::make_shared<std::string>();
    const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(MemoryIoFile::Create(bytes));
    if (auto pack = Corvath::FsOpenPack(file.Get(), false, true))
    {
        build(*pack);
    }
    return *bytes;
}

inline std::string Empty()
{
    return Make([](Corvath::FsPackCommon&) {});
}

// Inline files, files in runs, nested directories, and free runs and free ids left by deletions.
inline std::string Small()
{
    return Make(
        [](Corvath::FsPackCommon& pack)
        {
            Append(pack, "Campaign.xcam", std::string(120, 'c'));
            Append(pack, "Missions/One.xmap", std::string(3000, '1'));
            Append(pack, "Missions/two.xmap", std::string(9000, '2'));
            Append(pack, "Objects/set.pak", std::string(231, 's'));
            Append(pack, "deep/a/b/c.txt", "c");
            Append(pack, "gone.bin", std::string(2000, 'g'));
            Append(pack, "tail.bin", std::string(500, 't'));
            pack.Delete("gone.bin");
            pack.Rename("Missions/two.xmap", "Missions/Two.xmap.old");
        });
}

// A file of more than 46 runs, so with a continuation record, and a large file past 32 KB.
// Interleaved appends give each piece of "chained.bin" its own run: 32 of one block, then of four.
inline std::string Chained()
{
    return Make(
        [](Corvath::FsPackCommon& pack)
        {
            for (int i = 0; i < 50; ++i)
            {
                const size_t piece = i < 32 ? 1024 : 4096;
                Append(pack, "chained.bin", std::string(piece, static_cast<char>('a' + i % 26)));
                Append(pack, "between.bin", std::string(piece, 'b'));
            }
            Append(pack, "large.bin", std::string(40000, 'L'));
            pack.Delete("between.bin");
        });
}

inline std::vector<std::pair<std::string, std::string>> All()
{
    return {{"empty", Empty()}, {"small", Small()}, {"chained", Chained()}};
}

} // namespace SamplePacks
