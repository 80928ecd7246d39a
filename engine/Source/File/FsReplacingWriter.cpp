/*
 * Replaces a file in one step: new content goes to a neighbour with ".new" added to its name, and
 * a rename puts it in place once it is complete. Begin hands out that neighbour, Commit syncs,
 * closes and renames it, and Discard, also run by the destructor, drops it. m_File is set just
 * while a write is open, so it tells each of them whether there is work to do.
 */
#include "File/FsReplacingWriter.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
const LogSource kLog{0xA0A, "Source/File/fsapi"};
}

FsReplacingWriter::FsReplacingWriter(FsMountTable& table, std::string path)
    : m_Table(table), m_Path(std::move(path)), m_NewPath(m_Path + ".new")
{
}

FsReplacingWriter::~FsReplacingWriter()
{
    Discard();
}

FsFile* FsReplacingWriter::Begin()
{
    if (m_File == nullptr)
    {
        // A new file of our own: what is left of an earlier try, a link among them, goes first.
        m_Table.DeleteFile(m_NewPath.c_str());
        m_File = m_Table.OpenFileWithFlags(m_NewPath.c_str(),
                                           FS_OPEN_REPLACE | FS_OPEN_CREATE | FS_OPEN_WRITE | FS_OPEN_EXCL);
    }
    return m_File;
}

bool FsReplacingWriter::Commit()
{
    if (m_File == nullptr)
    {
        return false;
    }
    FsFile* const file = m_File;
    // Cleared first, so that the destructor's Discard does not close the file a second time.
    m_File = nullptr;
    const bool synced = file->Sync();
    // Close stands before the sync result so that the file is closed even when syncing failed.
    if (!file->Close() || !synced)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Failed to write '%s'; the old file is kept", m_Path.c_str());
        m_Table.DeleteFile(m_NewPath.c_str());
        return false;
    }
    if (!m_Table.RenameFile(m_NewPath.c_str(), m_Path.c_str()))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Failed to replace '%s'; the old file is kept", m_Path.c_str());
        m_Table.DeleteFile(m_NewPath.c_str());
        return false;
    }
    // The rename has already happened, so a failure here is only a warning and the caller still
    // gets true.
    if (!m_Table.SyncFolderOf(m_Path.c_str()))
    {
        Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                  "'%s' is replaced, but its folder could not be synced", m_Path.c_str());
    }
    return true;
}

void FsReplacingWriter::Discard()
{
    if (m_File != nullptr)
    {
        m_File->Close();
        m_File = nullptr;
        m_Table.DeleteFile(m_NewPath.c_str());
    }
}

} // namespace Corvath
