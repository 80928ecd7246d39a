/*
 * Lets callers open, list and forget the names that were added to an open pack directory. The
 * names map to pack ids in m_Names, and OpenFile, OpenDir and Open all go through OpenChild, which
 * looks the id up and passes it to the pack. One lock guards both the names and the pack pointer.
 * After Detach opening fails, but the names can still be listed and deleted.
 */
#include "File/FsPackV1Dir.h"

#include "File/FsPackV1.h"
#include "File/OpenFlags.h"

#include <cstring>

namespace Corvath
{

FsPackDir::FsPackDir(FsPack& pack) : m_Pack(&pack)
{
}

IoFile* FsPackDir::OpenFile(const char* name, uint32_t flags)
{
    IoFile* file = nullptr;
    OpenChild(name, flags, &file, nullptr);
    return file;
}

IoDir* FsPackDir::OpenDir(const char* name, uint32_t flags)
{
    IoDir* directory = nullptr;
    OpenChild(name, flags, nullptr, &directory);
    return directory;
}

bool FsPackDir::Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory)
{
    return OpenChild(name, flags, file, directory);
}

bool FsPackDir::Delete(const char* name)
{
    const platform::ScopedLock lock(m_Lock);
    // Returns false for a null name and for one the directory does not hold.
    return name != nullptr && m_Names.erase(name) != 0;
}

bool FsPackDir::Rename(const char*, IoDir*, const char*)
{
    return false;
}

bool FsPackDir::List(std::vector<FsDirEntry>& entries, const char*)
{
    const platform::ScopedLock lock(m_Lock);
    for (const auto& [name, id] : m_Names)
    {
        FsDirEntry entry;
        entry.m_Name = name;
        if (IsPackV1DirectoryId(id))
        {
            entry.m_Kind = FS_ENTRY_DIRECTORY;
        }
        else if (m_Pack != nullptr)
        {
            // Without a pack there is no size to ask for, so a file is then listed with the
            // entry's default size.
            entry.m_Size = m_Pack->SizeOfFile(id);
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

bool FsPackDir::OpenChild(const char* name, uint32_t flags, IoFile** file, IoDir** directory)
{
    if (file != nullptr)
    {
        *file = nullptr;
    }
    if (directory != nullptr)
    {
        *directory = nullptr;
    }
    // Held throughout, so that the pack cannot close and detach this directory halfway.
    const platform::ScopedLock lock(m_Lock);
    if (m_Pack == nullptr || name == nullptr)
    {
        return false;
    }
    // "/" matches, but "/a" does not and is looked up with its slash.
    const bool itself = name[0] == '\0' || ((name[0] == '/' || name[0] == '\\') && name[1] == '\0');
    if (itself)
    {
        const bool replacing = (flags & FS_OPEN_REPLACE) != 0 && (flags & FS_OPEN_CREATE) == 0;
        if (replacing || directory == nullptr)
        {
            return false;
        }
        *directory = this;
        return true;
    }
    const auto found = m_Names.find(name);
    return found != m_Names.end() && m_Pack->OpenId(found->second, flags, file, directory);
}

void FsPackDir::AddName(std::string_view name, uint32_t id)
{
    const platform::ScopedLock lock(m_Lock);
    // Adding a name the map already holds replaces its id but keeps the spelling first stored.
    m_Names.insert_or_assign(std::string(name), id);
}

void FsPackDir::Detach()
{
    // Waits for an open in progress, which uses m_Pack under the same lock.
    const platform::ScopedLock lock(m_Lock);
    m_Pack = nullptr;
}

} // namespace Corvath
