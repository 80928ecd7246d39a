#pragma once

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include "MemoryIoFile.h"
#include "PackV1Builder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Version-1 packs with every structure the format has, for tests that damage them and for fuzzing seeds.
namespace PackV1Samples
{

inline std::string Text(size_t length, char seed)
{
    std::string text(length, seed);
    for (size_t i = 0; i < length; ++i)
    {
        text[i] = static_cast<char>(seed + i % 23);
    }
    return text;
}

// A file of eleven runs, so with a full continuation record, a key in the journal, a directory.
inline std::string Small()
{
    return PackV1Builder({1024, 2048, 4096}, 8)
        .Directory("/maps")
        .File("/maps/a.xmap", Text(11000, 'a'))
        .File("/Campaign.xcam", Text(300, 'c'), 1)
        .File("/journal.txt", "in the journal", 0, true)
        .Build();
}

// A version-1 pack changed by the engine: a tree of two levels, free blocks, free ids, renamed files.
inline std::string Grown()
{
    const auto bytes = std::make_shared<std::string>(PackV1Builder({1024, 2048, 4096}, 4).Build());
    const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(MemoryIoFile::Create(bytes));
    if (auto pack = Corvath::FsOpenPack(file.Get(), false, false))
    {
        for (int i = 0; i < 60; ++i)
        {
            std::string path = "/grown/file";
            path += std::to_string(i);
            const std::string content =
                Text(static_cast<size_t>(100 + 700 * (i % 9)), static_cast<char>('A' + i % 20));
            if (Corvath::IoFile* const created = pack->OpenFile(path.c_str(), Corvath::FS_OPEN_CREATE))
            {
                created->AddRef();
                Corvath::IoRequest::WriteSync(created, content.data(), static_cast<uint32_t>(content.size()),
                                              0);
                created->Release();
            }
        }
        for (int i = 0; i < 60; i += 7)
        {
            std::string path = "/grown/file";
            path += std::to_string(i);
            pack->Delete(path.c_str());
        }
        pack->Rename("/grown/file1", "/grown/renamed");
    }
    return *bytes;
}

// A free-block list left by the old writer, whose head page has the tag word 0.
inline std::string OldStyle()
{
    return PackV1Builder({1024, 2048, 4096}, 8).OldStyleFreeList(0).File("/old.txt", Text(2500, 'o')).Build();
}

inline std::vector<std::pair<std::string, std::string>> All()
{
    return {{"small", Small()}, {"grown", Grown()}, {"oldstyle", OldStyle()}};
}

} // namespace PackV1Samples
