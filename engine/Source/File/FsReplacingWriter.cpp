#include "File/FsReplacingWriter.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "File/PlainPath.h"
#include "Toolbox/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    if (m_File == nullptr && RemoveStaleNewFile())
    {
        m_File = m_Table.OpenFileWithFlags(m_NewPath.c_str(), FS_OPEN_REPLACE | FS_OPEN_CREATE |
                                                                  FS_OPEN_WRITE | FS_OPEN_EXCLUSIVE);
    }
    return m_File;
}

// A mount keeps its own files, so whatever it holds under the name is a stale file of ours.
bool FsReplacingWriter::RemoveStaleNewFile() const
{
    const char* rest = m_NewPath.c_str();
    FsMount* mount = nullptr;
    if (m_Table.Resolve(rest, mount))
    {
        m_Table.DeleteFile(m_NewPath.c_str());
        return true;
    }
    const std::string disk = ResolvePlainPath(m_NewPath);
    struct stat info
    {
    };
    if (lstat(disk.c_str(), &info) != 0)
    {
        return errno == ENOENT;
    }
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && unlink(disk.c_str()) == 0)
    {
        return true;
    }
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
              "'%s' is in the way and is not a file of ours to remove; '%s' is not written",
              m_NewPath.c_str(), m_Path.c_str());
    return false;
}

bool FsReplacingWriter::Commit()
{
    if (m_File == nullptr)
    {
        return false;
    }
    FsFile* const file = m_File;
    m_File = nullptr;
    const bool synced = file->Sync();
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
