// The version-1 pack as a mount: every path is keyed, and the listfile records the paths created.

#include "File/FsPackV1.h"

#include "File/FsPackV1Dir.h"
#include "File/FsPackV1File.h"
#include "File/OpenFlags.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{

// A null path gives no key, so callers refuse it with the same test as a path that cannot be
// keyed.
std::optional<FsPackV1Key> KeyOf(const char* path)
{
    return path == nullptr ? std::nullopt : FsPackV1KeyOfPath(path);
}

} // namespace

IoDir* FsPack::OpenDir(const char* path)
{
    IoDir* directory = nullptr;
    Open(path, 0, nullptr, &directory);
    return directory;
}

IoFile* FsPack::OpenFile(const char* path, uint32_t flags)
{
    IoFile* file = nullptr;
    Open(path, flags, &file, nullptr);
    return file;
}

bool FsPack::Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory)
{
    // Cleared before any check, so an early refusal leaves null behind. OpenDir and OpenFile
    // depend on this, as they ignore the returned bool and hand back the pointer.
    if (file != nullptr)
    {
        *file = nullptr;
    }
    if (directory != nullptr)
    {
        *directory = nullptr;
    }
    const std::optional<FsPackV1Key> key = KeyOf(path);
    if (!key)
    {
        return false;
    }
    // Held from the lookup to the creation, so that no other holder of the lock can add the same
    // key in between.
    const platform::ScopedLock lock(m_PackLock);
    if (const std::optional<uint32_t> id = m_Index->FindKey(*key))
    {
        // Checked before opening, so that a truncation asked for alongside never reaches the file.
        return (flags & FS_OPEN_REPLACE) == 0 && OpenId(*id, flags, file, directory);
    }
    const bool creating = (flags & (FS_OPEN_CREATE | FS_OPEN_REPLACE)) != 0;
    // Only files are created here, and only when the caller gave a pointer to receive the new
    // handle.
    if (!creating || (flags & FS_OPEN_DIRECTORY) != 0 || file == nullptr || IsReadOnly())
    {
        return false;
    }
    FsPackFile* const created = CreateNewFile(*key, flags);
    if (created == nullptr)
    {
        return false;
    }
    *file = created;
    // The path cannot be null at this point, because a null one would have had no key.
    AddToListFile(path);
    AddToParentDirectory(path, created->Id());
    return true;
}

bool FsPack::Delete(const char* path)
{
    const std::optional<FsPackV1Key> key = KeyOf(path);
    if (!key || IsReadOnly())
    {
        return false;
    }
    const platform::ScopedLock lock(m_PackLock);
    const std::optional<uint32_t> id = m_Index->FindKey(*key);
    if (!id || IsPackV1DirectoryId(*id))
    {
        return false;
    }
    // The key goes first, so the path stops resolving at once even if the file is still open.
    m_Index->RemoveKey(*key);
    // Taken while m_PackLock is already held; code that needs both locks has to keep this order or
    // risk a deadlock.
    const platform::ScopedLock openObjects(*m_OpenObjectLock);
    if (const auto open = m_OpenFiles.find(*id); open != m_OpenFiles.end())
    {
        // An open file is only marked, and its data is not released here while handles may still
        // use it.
        open->second->MarkDeleted();
        return true;
    }
    if (const std::optional<FsPackV1FileRecord> record = ReadFileRecord(*id))
    {
        ReleaseFileData(*id, *record);
    }
    return true;
}

// The listfile is the only record of names, so the new name is added; the old line is left, harmless.
bool FsPack::Rename(const char* from, const char* to)
{
    const std::optional<FsPackV1Key> fromKey = KeyOf(from);
    const std::optional<FsPackV1Key> toKey = KeyOf(to);
    if (!fromKey || !toKey || IsReadOnly())
    {
        return false;
    }
    const platform::ScopedLock lock(m_PackLock);
    const std::optional<uint32_t> id = m_Index->FindKey(*fromKey);
    // An existing target is refused rather than overwritten, which also refuses renaming a path to
    // itself.
    if (!id || m_Index->FindKey(*toKey))
    {
        return false;
    }
    // The id and the content stay as they are and only the key changes. The new key is added
    // before the old one goes, so the id keeps a key throughout.
    m_Index->AddKey(*toKey, *id);
    m_Index->RemoveKey(*fromKey);
    AddToListFile(to);
    return true;
}

void FsPack::AddToListFile(std::string_view path)
{
    if (m_ListFile == nullptr)
    {
        return;
    }
    std::string line = FsPackV1ListedName(path);
    LogPackV1(LOG_VERBOSE, "Adding path [%s] to the listfile", line.c_str());
    line += '\n';
    // Writing at the current size appends, and the newline goes out in the same call as the name.
    FsPackV1WriteFromPool(*m_ListFile, m_ListFile->GetSize(), line.data(),
                          static_cast<uint32_t>(line.size()));
}

// Directories on disk hold no names: the directory object, kept for the pack's life, learns this one.
void FsPack::AddToParentDirectory(std::string_view path, uint32_t id)
{
    const std::optional<FsPackV1Key> parentKey = FsPackV1KeyOfPath(FsPackV1ParentPath(path));
    const std::optional<uint32_t> parent = parentKey ? m_Index->FindKey(*parentKey) : std::nullopt;
    IoDir* directory = nullptr;
    // The id is tested first because the cast below takes the opened object for an FsPackDir.
    if (parent && IsPackV1DirectoryId(*parent) && OpenId(*parent, 0, nullptr, &directory))
    {
        static_cast<FsPackDir*>(directory)->AddName(FsPackV1LeafName(path), id);
    }
}

} // namespace Corvath
