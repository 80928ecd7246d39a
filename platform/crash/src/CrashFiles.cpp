#include "CrashFiles.h"

#include "CrashDumpFile.h"

#include "CrashInfo.h"
#include "platform/crash/CrashFileNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace platform
{

namespace
{

constexpr const char kNewSuffix[] = ".new";

void SayOnStandardError(std::initializer_list<const char*> pieces)
{
    for (const char* piece : pieces)
    {
        const size_t length = std::strlen(piece);
        for (size_t done = 0; done < length;)
        {
            const ssize_t written = write(STDERR_FILENO, piece + done, length - done);
            if (written <= 0 && errno != EINTR)
            {
                return;
            }
            done += written > 0 ? static_cast<size_t>(written) : 0;
        }
    }
}

// A crash file is written under a new name and renamed over the earlier crash's file only once it is
// complete, so that a full disk leaves the earlier file whole. The new file is made afresh, readable by the
// player only (it holds the program's memory layout and its log), and never through a symbolic link.
class CrashFile
{
public:
    explicit CrashFile(const char* name) : m_Name(name)
    {
        const size_t length = std::strlen(name);
        if (length + sizeof kNewSuffix > sizeof m_NewName)
        {
            m_Error = ENAMETOOLONG;
            return;
        }
        std::memcpy(m_NewName, name, length);
        std::memcpy(m_NewName + length, kNewSuffix, sizeof kNewSuffix);
        unlink(m_NewName);
        m_Descriptor = open(m_NewName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        m_Error = m_Descriptor < 0 ? errno : 0;
    }
    ~CrashFile()
    {
        if (m_Descriptor >= 0)
        {
            Abandon();
        }
    }
    CrashFile(const CrashFile&) = delete;
    CrashFile& operator=(const CrashFile&) = delete;

    bool IsOpen() const { return m_Descriptor >= 0; }
    int Descriptor() const { return m_Descriptor; }

    // Closes the new file once everything was written and reached the disk; false, with the new file gone
    // and standard error saying why, otherwise. The error is taken at once, before any other call can
    // change errno.
    bool Complete(bool written)
    {
        if (!written)
        {
            m_Error = errno != 0 ? errno : EIO;
        }
        else if (fsync(m_Descriptor) != 0)
        {
            m_Error = errno;
        }
        const int descriptor = m_Descriptor;
        m_Descriptor = -1;
        if (close(descriptor) != 0 && m_Error == 0)
        {
            m_Error = errno;
        }
        if (m_Error != 0)
        {
            unlink(m_NewName);
            ReportFailure();
        }
        return m_Error == 0;
    }

    // Puts the completed file over the earlier crash's; false, with the new file gone, when it cannot be.
    bool PutInPlace()
    {
        if (rename(m_NewName, m_Name) != 0)
        {
            m_Error = errno;
            unlink(m_NewName);
            ReportFailure();
            return false;
        }
        return true;
    }

    // Takes away the file of this name, this crash's or an earlier one's, so that no crash's files are
    // mixed with another's.
    void Withdraw() const { unlink(m_Name); }

    // Drops the new file, closed or not: used when this crash's files are not kept.
    void Abandon()
    {
        if (m_Descriptor >= 0)
        {
            close(m_Descriptor);
            m_Descriptor = -1;
        }
        unlink(m_NewName);
    }

    void ReportFailure() const
    {
        SayOnStandardError(
            {"The crash file ", m_Name, " could not be written: ", strerrordesc_np(m_Error), "\n"});
    }

private:
    const char* const m_Name;
    char m_NewName[64] = {};
    int m_Descriptor = -1;
    int m_Error = 0;
};

} // namespace

namespace
{
// The dump and the log go in place together or not at all; a failed rename takes back what went before it.
bool PutDumpAndLogInPlace(CrashFile& dump, CrashFile& log)
{
    if (!dump.PutInPlace())
    {
        log.Abandon();
        return false;
    }
    if (!log.PutInPlace())
    {
        dump.Withdraw();
        return false;
    }
    return true;
}
} // namespace

void WriteCrashFiles(const FaultRecord& fault, const CrashFileSources& sources)
{
    CrashFile dump(kCrashDumpFileName);
    CrashFile log(kCrashLogFileName);
    CrashFile info(kCrashInfoFileName);
    if (!dump.IsOpen() || !log.IsOpen())
    {
        for (const CrashFile* file : {&dump, &log, &info})
        {
            if (!file->IsOpen())
            {
                file->ReportFailure();
            }
        }
        return;
    }
    errno = 0;
    const bool dumpWritten = dump.Complete(WriteCrashDump(dump.Descriptor(), fault, sources.crashThreadId));
    errno = 0;
    const bool logWritten = log.Complete(sources.writeLog == nullptr || sources.writeLog(log.Descriptor()));
    bool infoWritten = false;
    if (info.IsOpen())
    {
        errno = 0;
        infoWritten = info.Complete(WriteCrashInfo(info.Descriptor(), sources.localOffsetSeconds));
    }
    else
    {
        info.ReportFailure();
    }
    // Without its dump and its log a crash cannot be told, and what was written of it stays out, so that
    // the earlier crash's files stay whole and together.
    if (!dumpWritten || !logWritten)
    {
        dump.Abandon();
        log.Abandon();
        info.Abandon();
        SayOnStandardError(
            {"The files of this crash are not kept; an earlier crash's files stay as they were\n"});
        return;
    }
    if (!PutDumpAndLogInPlace(dump, log))
    {
        info.Abandon();
        return;
    }
    // The information is this crash's or none: an earlier crash's beside this dump would mislead.
    if (!infoWritten || !info.PutInPlace())
    {
        info.Withdraw();
    }
}

} // namespace platform
