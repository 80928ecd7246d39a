/*
 * Serves an open directory by handing names to the path functions with its own node as the
 * starting point. Operations on names first ask whether the node is still valid and fail if it is
 * not. The constructor's AddHandle is matched by the RemoveHandle of the destructor.
 */
#include "File/FsPackV2IoDir.h"

#include "File/FsPackV2.h"
#include "File/FsPackV2Dir.h"
#include "File/FsPackV2Record.h"
#include "File/FsPackV2Walk.h"
#include "FsPackV2Pattern.h"

namespace Corvath
{

FsPackV2IoDir::FsPackV2IoDir(FsPackV2Dir& node) : m_Node(node)
{
    m_Node.AddHandle();
}

FsPackV2IoDir::~FsPackV2IoDir()
{
    m_Node.RemoveHandle();
}

IoFile* FsPackV2IoDir::OpenFile(const char* name, uint32_t flags)
{
    IoFile* file = nullptr;
    // Without a place for a directory, a path that leads to one fails and the result stays null.
    Open(name, flags, &file, nullptr);
    return file;
}

IoDir* FsPackV2IoDir::OpenDir(const char* name, uint32_t flags)
{
    IoDir* directory = nullptr;
    // Without a place for a file, a leaf that has to be created becomes a directory.
    Open(name, flags, nullptr, &directory);
    return directory;
}

bool FsPackV2IoDir::Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory)
{
    if (m_Node.IsValid())
    {
        return FsPackV2OpenPath(m_Node, name, flags, file, directory);
    }
    // The path function is not reached here, so the outputs are cleared as it would have cleared
    // them.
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

bool FsPackV2IoDir::Delete(const char* name)
{
    return m_Node.IsValid() && FsPackV2DeletePath(m_Node, name);
}

bool FsPackV2IoDir::Rename(const char* oldName, IoDir* other, const char* newName)
{
    // Both names may still contain directories, so an entry can move between directories reached
    // from this one.
    return m_Node.IsValid() && other == this && FsPackV2RenamePath(m_Node, oldName, newName);
}

bool FsPackV2IoDir::List(std::vector<FsDirEntry>& entries, const char* pattern)
{
    const std::unique_ptr<FsPackV2Pattern> expression =
        m_Node.IsValid() ? FsPackV2Pattern::Compile(pattern) : nullptr;
    if (expression == nullptr)
    {
        // The result tells whether the vector holds anything, including entries the caller had in
        // it before the call.
        return !entries.empty();
    }
    FsPackV2& pack = m_Node.Pack();
    for (const auto& [name, id] : m_Node.ReadWholeListing())
    {
        if (!expression->Matches(name))
        {
            continue;
        }
        FsPackV2Record* const record = pack.LoadRecord(id);
        // The parent must match too, which catches a record listed in a directory it does not
        // belong to. Such a child is reported and left out, and the listing goes on.
        if (record == nullptr || !record->IsNode() || record->Parent() != m_Node.Id())
        {
            pack.ReportDamage("listed child is no file or directory of its own, entry", id);
        }
        else
        {
            const uint32_t kind = (record->IsDirectory() ? FS_ENTRY_DIRECTORY : FS_ENTRY_FILE) |
                                  (record->IsReadOnly() ? FS_ENTRY_READ_ONLY : 0u);
            entries.push_back({kind, record->Size(), name});
        }
        // A loaded record is released on both branches, also when it was reported as damaged.
        if (record != nullptr)
        {
            pack.ReleaseRecord(record);
        }
    }
    return !entries.empty();
}

uint64_t FsPackV2IoDir::GetId()
{
    return m_Node.Id();
}

} // namespace Corvath
