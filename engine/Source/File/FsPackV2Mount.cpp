// The version-2 pack as a mount: paths from its root, as the mount table leaves them after the prefix.

#include "File/FsPackV2.h"
#include "File/FsPackV2Dir.h"
#include "File/FsPackV2Walk.h"
#include "FsPackV2Log.h"

#include <string_view>

namespace Corvath
{

namespace
{

// Turns "//maps/a.xmap" into "maps/a.xmap". A separator left in front would give the walk an empty
// first component, which it refuses. The view points into the caller's string.
std::string_view WithoutLeadingSeparators(const char* path)
{
    std::string_view rest = path;
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\'))
    {
        rest.remove_prefix(1);
    }
    return rest;
}

} // namespace

IoDir* FsPackV2::OpenDir(const char* path)
{
    IoDir* directory = nullptr;
    // With no flags set nothing is created; only an existing directory opens.
    Open(path, 0, nullptr, &directory);
    return directory;
}

IoFile* FsPackV2::OpenFile(const char* path, uint32_t flags)
{
    IoFile* file = nullptr;
    Open(path, flags, &file, nullptr);
    return file;
}

bool FsPackV2::Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory)
{
    // Logged before the root is tested, so failed opens appear as well.
    LogOpenByPath(path, flags);
    // Without a root there is no node to walk from, so the outputs are cleared here.
    if (m_Root == nullptr)
    {
        if (file != nullptr)
        {
            *file = nullptr;
        }
        if (directory != nullptr)
        {
            *directory = nullptr;
        }
        return false;
    }
    return FsPackV2OpenPath(*m_Root, WithoutLeadingSeparators(path), flags, file, directory);
}

bool FsPackV2::Delete(const char* path)
{
    return m_Root != nullptr && FsPackV2DeletePath(*m_Root, WithoutLeadingSeparators(path));
}

bool FsPackV2::Rename(const char* from, const char* to)
{
    // Both paths start at the root, so a rename may also move an entry to another directory.
    return m_Root != nullptr &&
           FsPackV2RenamePath(*m_Root, WithoutLeadingSeparators(from), WithoutLeadingSeparators(to));
}

} // namespace Corvath
