#include "PackTool.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "File/SafeName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace PackTool
{

namespace
{

namespace fs = std::filesystem;
using Corvath::FsPackCommon;
using Corvath::IoDir;
using Corvath::IoFile;

constexpr uint32_t kPieceSize = 1u << 20;
// Damaged packs may list a directory inside itself; extraction stops at this depth.
constexpr int kMaxDepth = 64;

// Releases an engine file or directory handle at the end of a scope.
template <typename Handle> class Held
{
public:
    explicit Held(Handle* handle) : m_Handle(handle)
    {
        if (m_Handle != nullptr)
        {
            m_Handle->AddRef();
        }
    }
    ~Held()
    {
        if (m_Handle != nullptr)
        {
            m_Handle->Release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Handle* Get() const { return m_Handle; }
    Handle* operator->() const { return m_Handle; }
    explicit operator bool() const { return m_Handle != nullptr; }

private:
    Handle* const m_Handle;
};

std::unique_ptr<FsPackCommon> OpenPack(const std::string& path, bool writable, std::string& error)
{
    Corvath::FsMountTable plainFiles;
    auto pack = Corvath::FsOpenPackFile(plainFiles, path.c_str(), !writable, writable);
    if (pack == nullptr)
    {
        error = path;
        error += ": not a pack, or it cannot be opened";
    }
    return pack;
}

bool CopyIntoPack(FsPackCommon& pack, const std::string& innerPath, const fs::path& source,
                  std::string& error)
{
    std::ifstream in(source, std::ios::binary);
    const Held<IoFile> file(
        pack.OpenFile(innerPath.c_str(), Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_TRUNCATE));
    if (!in || !file)
    {
        error = "cannot copy ";
        error += source.string();
        error += " to ";
        error += innerPath;
        return false;
    }
    std::vector<char> piece(kPieceSize);
    uint64_t offset = 0;
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
    {
        const auto count = static_cast<uint32_t>(in.gcount());
        if (Corvath::IoRequest::WriteSync(file.Get(), piece.data(), count, offset) != count)
        {
            error = "the pack is full or cannot be written at ";
            error += innerPath;
            return false;
        }
        offset += count;
    }
    return true;
}

// The pack's separators are '/' and '\', so a name with a '\' cannot be stored as one name.
bool IsStorableName(const std::string& name)
{
    return !name.empty() && name.size() <= Corvath::kMaxLeafNameLength &&
           name.find('\\') == std::string::npos;
}

bool AddTree(FsPackCommon& pack, const fs::path& folder, std::string& error)
{
    std::vector<fs::path> entries;
    std::error_code walkError;
    for (fs::recursive_directory_iterator it(folder, walkError), end; !walkError && it != end;
         it.increment(walkError))
    {
        entries.push_back(it->path());
    }
    if (walkError)
    {
        error = folder.string();
        error += ": ";
        error += walkError.message();
        return false;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries)
    {
        const fs::path relative = entry.lexically_relative(folder);
        for (const fs::path& part : relative)
        {
            if (!IsStorableName(part.string()))
            {
                error = "cannot store the name ";
                error += part.string();
                return false;
            }
        }
        const std::string innerPath = relative.generic_string();
        if (fs::is_directory(entry))
        {
            IoDir* directory = nullptr;
            if (!pack.Open(innerPath.c_str(), Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_DIRECTORY, nullptr,
                           &directory))
            {
                error = "cannot create the directory ";
                error += innerPath;
                return false;
            }
            const Held<IoDir> created(directory);
        }
        else if (fs::is_regular_file(entry) && !CopyIntoPack(pack, innerPath, entry, error))
        {
            return false;
        }
    }
    return true;
}

struct Walk
{
    std::set<uint64_t> visited;
    bool complete = true;
    std::string error;

    void Fail(const std::string& what, const std::string& path)
    {
        complete = false;
        if (!error.empty())
        {
            error += "; ";
        }
        error += what;
        error += path;
    }
};

template <typename OnFile, typename OnDirectory>
void WalkPack(IoDir& directory, const std::string& path, int depth, Walk& walk, OnFile onFile,
              OnDirectory onDirectory)
{
    if (depth > kMaxDepth || !walk.visited.insert(directory.GetId()).second)
    {
        walk.Fail("the pack's directories loop at ", path);
        return;
    }
    std::vector<Corvath::FsDirEntry> entries;
    directory.List(entries, "*.*");
    for (const Corvath::FsDirEntry& entry : entries)
    {
        const std::string child = path.empty() ? entry.m_Name : path + "/" + entry.m_Name;
        if (!Corvath::IsSafeLeafName(entry.m_Name))
        {
            walk.Fail("skipped the unsafe name ", child);
            continue;
        }
        if ((entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) != 0)
        {
            const Held<IoDir> sub(directory.OpenDir(entry.m_Name.c_str(), 0));
            if (sub && onDirectory(child))
            {
                WalkPack(*sub.Get(), child, depth + 1, walk, onFile, onDirectory);
            }
            continue;
        }
        const Held<IoFile> file(directory.OpenFile(entry.m_Name.c_str(), 0));
        if (file)
        {
            onFile(child, *file.Get());
        }
    }
}

bool ExtractFile(IoFile& file, const fs::path& target)
{
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> piece(kPieceSize);
    const uint64_t size = file.GetSize();
    for (uint64_t offset = 0; out && offset < size;)
    {
        const uint32_t got = Corvath::IoRequest::ReadSync(&file, piece.data(), kPieceSize, offset);
        if (got == 0)
        {
            return false;
        }
        out.write(piece.data(), got);
        offset += got;
    }
    out.close();
    return static_cast<bool>(out);
}

bool DeleteTree(FsPackCommon& pack, const std::string& innerPath, int depth)
{
    const Held<IoDir> directory(pack.OpenDir(innerPath.c_str()));
    if (directory && depth <= kMaxDepth)
    {
        std::vector<Corvath::FsDirEntry> entries;
        directory->List(entries, "*.*");
        for (const Corvath::FsDirEntry& entry : entries)
        {
            DeleteTree(pack, innerPath + "/" + entry.m_Name, depth + 1);
        }
    }
    return pack.Delete(innerPath.c_str());
}

} // namespace

bool CreateFromFolder(const std::string& packPath, const std::string& folder, std::string& error)
{
    if (!fs::is_directory(folder))
    {
        error = folder;
        error += ": not a folder";
        return false;
    }
    const std::string building = packPath + ".new";
    std::error_code ignored;
    fs::remove(building, ignored);
    bool complete = false;
    if (auto pack = OpenPack(building, true, error))
    {
        complete = AddTree(*pack, folder, error);
    }
    if (!complete)
    {
        fs::remove(building, ignored);
        return false;
    }
    std::error_code renameError;
    fs::rename(building, packPath, renameError);
    if (renameError)
    {
        error = packPath;
        error += ": ";
        error += renameError.message();
        return false;
    }
    return true;
}

bool List(const std::string& packPath, std::vector<ListedFile>& files, std::string& error)
{
    const auto pack = OpenPack(packPath, false, error);
    const Held<IoDir> root(pack != nullptr ? pack->OpenDir("") : nullptr);
    if (!root)
    {
        return false;
    }
    Walk walk;
    WalkPack(
        *root.Get(), "", 0, walk,
        [&files](const std::string& path, IoFile& file) {
            files.push_back({path, file.GetSize()});
        },
        [](const std::string&) { return true; });
    error = walk.error;
    return walk.complete;
}

bool Extract(const std::string& packPath, const std::string& folder, std::string& error)
{
    const auto pack = OpenPack(packPath, false, error);
    const Held<IoDir> root(pack != nullptr ? pack->OpenDir("") : nullptr);
    if (!root)
    {
        return false;
    }
    const fs::path base(folder);
    std::error_code made;
    fs::create_directories(base, made);
    Walk walk;
    WalkPack(
        *root.Get(), "", 0, walk,
        [&](const std::string& path, IoFile& file)
        {
            if (!ExtractFile(file, base / path))
            {
                walk.Fail("cannot extract ", path);
            }
        },
        [&](const std::string& path)
        {
            std::error_code ignored;
            fs::create_directories(base / path, ignored);
            return fs::is_directory(base / path);
        });
    error = walk.error;
    return walk.complete;
}

bool Add(const std::string& packPath, const std::string& innerPath, const std::string& sourceFile,
         std::string& error)
{
    const auto pack = OpenPack(packPath, true, error);
    return pack != nullptr && CopyIntoPack(*pack, innerPath, sourceFile, error);
}

bool Delete(const std::string& packPath, const std::string& innerPath, std::string& error)
{
    const auto pack = OpenPack(packPath, true, error);
    if (pack == nullptr)
    {
        return false;
    }
    if (!DeleteTree(*pack, innerPath, 0))
    {
        error = innerPath;
        error += ": not in the pack";
        return false;
    }
    return true;
}

} // namespace PackTool
