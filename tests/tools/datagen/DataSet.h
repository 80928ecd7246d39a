#pragma once

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "Network/Sha1.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The data set as the build made it: the folder the generators wrote and the pack made from it.
namespace DataSet
{

inline const std::filesystem::path kBuiltFolder = QT_DATA_STAGE;
inline const std::filesystem::path kBuiltPack = QT_DATA_PACK;

// The files below a folder, '/' separated and relative to it, in name order.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files.push_back(entry.path().lexically_relative(folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string ReadPlainFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string Sha1Of(const std::string& bytes)
{
    Corvath::Sha1Context context;
    Corvath::Sha1Input(context, bytes.data(), bytes.size());
    uint8_t digest[Corvath::kSha1DigestSize];
    Corvath::Sha1Result(context, digest);
    return {reinterpret_cast<const char*>(digest), sizeof digest};
}

// Runs the generator on the data sources into a new folder; false when it fails.
inline bool Generate(const std::filesystem::path& folder)
{
    const std::string command =
        std::string("'") + QTDATAGEN_PATH + "' '" + QT_DATA_SOURCE + "' '" + folder.string() + "'";
    return std::system(command.c_str()) == 0;
}

// Mounts the built pack at "Data" in the process's mount table, once; the pack stays open until the end.
inline void MountBuiltPack()
{
    static const std::unique_ptr<Corvath::FsPackCommon> pack = []
    {
        std::unique_ptr<Corvath::FsPackCommon> opened =
            Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), kBuiltPack.c_str(), true, false);
        if (opened != nullptr)
        {
            Corvath::FsMountTable::Global().Mount("Data", opened.get());
        }
        return opened;
    }();
}

// The game path of a file of the data set.
inline std::string GamePath(const std::string& file)
{
    return "Data/" + file;
}

inline bool HasExtension(const std::string& file, const char* extension)
{
    return std::filesystem::path(file).extension() == extension;
}

} // namespace DataSet
