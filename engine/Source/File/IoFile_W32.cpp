/*
 * Reads and writes a regular file on disk through one descriptor, which is -1 while nothing is
 * open. Open turns the flags into a POSIX mode and keeps the descriptor only if it passes the
 * checks. Submit moves the bytes at the request's own offset, so no file position is shared
 * between requests, and completes the request before it returns.
 */
#include "File/IoFile_W32.h"

#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "File/PlainPath.h"
#include "Toolbox/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace Corvath
{

namespace
{

const LogSource kLog{0xA0A, "Source/File/fsapi_w32"};

int OpenMode(uint32_t flags)
{
    // Cutting a file is writing it, whatever access was asked for.
    const bool writes = (flags & (FS_OPEN_WRITE | FS_OPEN_APPEND | FS_OPEN_TRUNCATE | FS_OPEN_REPLACE)) != 0;
    // Writers get O_RDWR because the same descriptor also serves reads.
    int mode = (writes ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if ((flags & FS_OPEN_APPEND) != 0)
    {
        mode |= O_APPEND;
    }
    // FS_OPEN_REPLACE empties the file during the open itself. FS_OPEN_TRUNCATE gets no flag here;
    // Open cuts the file later, once it is known to be a regular one.
    if ((flags & FS_OPEN_REPLACE) != 0)
    {
        mode |= O_CREAT | O_TRUNC;
    }
    else if ((flags & FS_OPEN_CREATE) != 0)
    {
        mode |= O_CREAT;
    }
    // O_EXCL makes the open fail when the name exists, even as a link to nothing.
    if ((flags & FS_OPEN_EXCL) != 0)
    {
        mode |= O_CREAT | O_EXCL | O_NOFOLLOW;
    }
    return mode;
}

bool IsRegularFile(int descriptor)
{
    struct stat info;
    return fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

IoFile_W32* IoFile_W32::Create(const char* path, uint32_t flags)
{
    IoFile_W32* const file = new IoFile_W32();
    if (!file->Open(path, flags))
    {
        delete file;
        return nullptr;
    }
    return file;
}

IoFile_W32::~IoFile_W32()
{
    CloseDescriptor();
}

// Opened non-blocking so that a FIFO cannot stall the open; only regular files are kept,
// as Windows would not open a folder or a device here either.
bool IoFile_W32::Open(const char* path, uint32_t flags)
{
    CloseDescriptor();
    const std::string diskPath = ResolvePlainPath(path);
    m_Descriptor = open(diskPath.c_str(), OpenMode(flags) | O_NONBLOCK, 0666);
    if (m_Descriptor < 0)
    {
        return false;
    }
    // The order matters: nothing is cut before the file is known to be regular. Only O_NONBLOCK is
    // taken out of the flags, so O_APPEND stays in force.
    const bool usable = IsRegularFile(m_Descriptor) &&
                        fcntl(m_Descriptor, F_SETFL, fcntl(m_Descriptor, F_GETFL) & ~O_NONBLOCK) == 0 &&
                        ((flags & FS_OPEN_TRUNCATE) == 0 || ftruncate(m_Descriptor, 0) == 0);
    if (!usable)
    {
        CloseDescriptor();
    }
    return usable;
}

void IoFile_W32::CloseDescriptor()
{
    if (m_Descriptor >= 0)
    {
        close(m_Descriptor);
        m_Descriptor = -1;
    }
}

bool IoFile_W32::Submit(IoRequest* request)
{
    // Without a callback the event may be waited on. A signal left from earlier use would end that
    // wait too soon, and it must be cleared before Complete sets it below.
    if (request->m_Callback == nullptr)
    {
        request->ResetEvent();
    }
    // Keeps every offset in the loop within off_t. On this and the other false return Complete is
    // not called, so the request still belongs to the caller.
    if (request->m_Offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max() - request->m_Count))
    {
        request->m_Error = EINVAL;
        return false;
    }
    uint32_t done = 0;
    // One call may move less than asked. For 1000 bytes of which 600 arrive, the next round asks
    // for 400 at 600 further on. A count of 0 skips the loop and completes with 0 bytes.
    while (done < request->m_Count)
    {
        uint8_t* const at = request->m_Buffer + done;
        const size_t remaining = request->m_Count - done;
        const off_t offset = static_cast<off_t>(request->m_Offset + done);
        const ssize_t moved = request->m_IsRead ? pread(m_Descriptor, at, remaining, offset)
                                                : pwrite(m_Descriptor, at, remaining, offset);
        // A signal interrupted the call before anything moved, so the same piece is tried again.
        if (moved < 0 && errno == EINTR)
        {
            continue;
        }
        if (moved < 0)
        {
            const int error = errno;
            request->m_Error = static_cast<uint32_t>(error);
            Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Failed to %s file: %d",
                      request->m_IsRead ? "read" : "write", error);
            return false;
        }
        // A short read still succeeds: 60 bytes asked at offset 80 of a 100-byte file give 20.
        if (moved == 0)
        {
            break; // the end of the file
        }
        done += static_cast<uint32_t>(moved);
    }
    request->m_BytesTransferred = done;
    request->m_Error = 0;
    // Results must be stored before this call, and the request not touched after it: Complete may
    // run a callback that reads them, and may delete the request.
    request->Complete();
    return true;
}

uint64_t IoFile_W32::GetSize()
{
    struct stat info;
    // A failed query counts as size 0, just like an empty file.
    return fstat(m_Descriptor, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

void IoFile_W32::Flush()
{
    if (fsync(m_Descriptor) != 0)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Failed to flush file: %d", errno);
    }
}

// Unlike Flush, which only logs a failure, this reports it to the caller.
bool IoFile_W32::Sync()
{
    return fsync(m_Descriptor) == 0;
}

bool IoFile_W32::CheckCompletion(IoRequest*, uint32_t)
{
    // Submit has already dealt with errors, so there is nothing left to reject.
    return true;
}

} // namespace Corvath
