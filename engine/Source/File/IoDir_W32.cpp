/*
 * Serves a directory on disk through POSIX calls while keeping Windows habits such as names
 * without case. Names given to the open, delete, rename and list calls pass through PathOf, which
 * appends them to m_Path and lets ResolvePlainPath find the spelling on disk. m_Path therefore has
 * to end in '/', which the constructor ensures.
 */
#include "File/IoDir_W32.h"

#include "File/FolderNames.h"
#include "File/IgnoreCase.h"
#include "File/IoFile_W32.h"
#include "File/PlainPath.h"
#include "File/Wildcard.h"
#include "Toolbox/Panic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace Corvath
{

namespace
{

FsDirEntry EntryOf(std::string name, const struct stat& info)
{
    const bool isDirectory = S_ISDIR(info.st_mode);
    // Read-only means that no write bit is set for anyone: 0444 is, 0644 is not. Whether this
    // process may write is not asked.
    const bool readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    FsDirEntry entry;
    entry.m_Kind = (isDirectory ? FS_ENTRY_DIRECTORY : FS_ENTRY_FILE) | (readOnly ? FS_ENTRY_READ_ONLY : 0u);
    entry.m_Size = isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
    entry.m_Name = std::move(name);
    return entry;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        return true;
    }
    // A file system without the flag: check by hand.
    struct stat info;
    // errno is tested first, because the stat call after it may change it. Any error but EINVAL,
    // such as an existing target, is final.
    return errno == EINVAL && stat(to.c_str(), &info) != 0 && std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

IoDir_W32::IoDir_W32(std::string_view path) : m_Path(ResolvePlainPath(path.empty() ? "." : path))
{
    if (m_Path.back() != '/')
    {
        m_Path += '/';
    }
    struct stat info;
    if (stat(m_Path.c_str(), &info) != 0)
    {
        mkdir(m_Path.c_str(), 0777);
    }
}

std::string IoDir_W32::PathOf(std::string_view name) const
{
    return ResolvePlainPath(m_Path + std::string(name));
}

IoFile* IoDir_W32::OpenFile(const char* name, uint32_t flags)
{
    IoFile* file = nullptr;
    Open(name, flags, &file, nullptr);
    return file;
}

IoDir* IoDir_W32::OpenDir(const char* name, uint32_t flags)
{
    IoDir* directory = nullptr;
    Open(name, flags, nullptr, &directory);
    return directory;
}

// A name that does not exist becomes a new directory when a directory is wanted, else a file.
bool IoDir_W32::Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory)
{
    const std::string path = PathOf(name);
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    // With both outs given, a missing name or a folder ends here, and an existing file goes on to
    // the file branch.
    if (directory != nullptr && (!exists || S_ISDIR(info.st_mode)))
    {
        *directory = new IoDir_W32(path);
        return true;
    }
    // OpenDir on the name of an existing file arrives here, so that case panics instead of
    // returning null.
    if (file == nullptr)
    {
        Panic(__LINE__, "Source/File/IoDir_W32", "file != nullptr", "a file name was opened as a directory");
    }
    *file = IoFile_W32::Create(path.c_str(), flags);
    return *file != nullptr;
}

bool IoDir_W32::Delete(const char* name)
{
    // unlink does not remove directories, so a folder's name gives false.
    return unlink(PathOf(name).c_str()) == 0;
}

bool IoDir_W32::Rename(const char* oldName, IoDir* other, const char* newName)
{
    // A null or another kind of directory fails the cast. The new name is resolved too, so
    // renaming "a.txt" to "A.TXT" finds "a.txt" itself and fails as existing.
    const auto* const target = dynamic_cast<const IoDir_W32*>(other);
    return target != nullptr && RenameWithoutReplacing(PathOf(oldName), target->PathOf(newName));
}

// Names come sorted without regard to case, as Windows listed them, so menus built from a listing
// show the same order on every machine.
bool IoDir_W32::List(std::vector<FsDirEntry>& entries, const char* pattern)
{
    const std::string_view wanted = pattern;
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0: the folder is then
    // this directory. "maps\*.map" gives 5, so the folder part is "maps\" and the pattern "*.map".
    // The folder keeps its trailing separator, which the join with each name below relies on.
    const size_t leafStart = wanted.find_last_of("/\\") + 1;
    const std::string folder = PathOf(wanted.substr(0, leafStart));
    const std::string_view leafPattern = wanted.substr(leafStart);

    std::vector<FsDirEntry> found;
    for (std::string& name : ReadFolderNames(folder))
    {
        struct stat info;
        // An entry that stat cannot reach, such as a link to nothing, is left out.
        if (MatchesWildcard(leafPattern, name) && stat((folder + name).c_str(), &info) == 0)
        {
            found.push_back(EntryOf(std::move(name), info));
        }
    }
    std::sort(found.begin(), found.end(),
              [](const FsDirEntry& a, const FsDirEntry& b)
              { return LessIgnoringCase()(a.m_Name, b.m_Name); });
    // Earlier contents of entries stay in front, unsorted with these, and the result speaks for
    // this listing alone.
    entries.insert(entries.end(), found.begin(), found.end());
    return !found.empty();
}

} // namespace Corvath
