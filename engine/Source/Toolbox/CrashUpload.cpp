#include "Toolbox/CrashUpload.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/IoRequest.h"
#include "Network/NetIP4.h"
#include "Stream/AesStreamFile.h"
#include "Stream/SocketRawOutputFile.h"
#include "Stream/ZlibDeflateOutputFile.h"
#include "System/FourCC.h"
#include "Toolbox/CrashSendCheckFile.h"
#include "Toolbox/CrashUploadKeys.h"

#include "platform/crash/CrashFileNames.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace Corvath
{

namespace
{
// Set from a start until its thread has finished, so that the files are never sent twice at once.
std::atomic<bool> g_Uploading{false};

// A server that stops reading, or never answers, does not hold the upload thread for ever.
constexpr time_t kSocketTimeoutSeconds = 60;

// The crash files of one upload; the log and the information may be missing.
struct CrashFiles
{
    CrashFiles() = default;
    CrashFiles(const CrashFiles&) = delete;
    CrashFiles& operator=(const CrashFiles&) = delete;
    ~CrashFiles()
    {
        for (FsFile* const file : {dump, log, info})
        {
            if (file != nullptr)
            {
                file->Close();
            }
        }
    }

    FsFile* dump = nullptr;
    FsFile* log = nullptr;
    FsFile* info = nullptr;
};

FsFile* OpenForReading(const char* name)
{
    return FsMountTable::Global().OpenFile(name, false, false);
}

// Null when there is no dump to send.
std::unique_ptr<CrashFiles> OpenCrashFiles()
{
    auto files = std::make_unique<CrashFiles>();
    files->dump = OpenForReading(platform::kCrashDumpFileName);
    if (files->dump == nullptr)
    {
        return nullptr;
    }
    files->log = OpenForReading(platform::kCrashLogFileName);
    files->info = OpenForReading(platform::kCrashInfoFileName);
    return files;
}

// A chunk's size field has 32 bits.
bool FitsInChunk(FsFile* file)
{
    return file == nullptr || file->GetSize() <= std::numeric_limits<uint32_t>::max();
}

void DeleteCrashFiles()
{
    for (const char* name :
         {platform::kCrashDumpFileName, platform::kCrashLogFileName, platform::kCrashInfoFileName})
    {
        FsMountTable::Global().DeleteFile(name);
    }
}

// -1 when the address does not resolve or the server cannot be reached.
int ConnectCrashServer(const std::string& address)
{
    const std::unique_ptr<NetIP4> server = NetIP4::Create(address);
    if (server == nullptr)
    {
        return -1;
    }
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
    {
        return -1;
    }
    const timeval timeout{kSocketTimeoutSeconds, 0};
    if (setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ||
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
        connect(connection, server->SocketAddress(), server->SocketAddressLength()) != 0)
    {
        close(connection);
        return -1;
    }
    return connection;
}

bool SendWrappedKeys(IoFile* connection, const std::vector<uint8_t>& wrapped)
{
    const auto length = static_cast<uint32_t>(wrapped.size());
    const std::array<uint8_t, 4> lengthBytes{static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                             static_cast<uint8_t>(length >> 16),
                                             static_cast<uint8_t>(length >> 24)};
    return IoRequest::WriteSync(connection, lengthBytes.data(), 4, 0) == 4 &&
           IoRequest::WriteSync(connection, wrapped.data(), length, 0) == length;
}

bool WriteChunk(FsFile& out, uint32_t tag, FsFile& file)
{
    out.WriteUInt(tag);
    out.WriteUInt(static_cast<uint32_t>(file.GetSize()));
    return file.CopyTo(out);
}

// The chunks, deflated, then encrypted. Closing the buffered file finishes the deflate stream and sends
// the AES stream's last partial block; the connection stays open.
bool SendPayload(IoFile* connection, CrashUploadKeys& keys, const CrashFiles& files)
{
    auto* const encrypted =
        new AesStreamFile(connection, keys.Key(), keys.Iv(), keys.Key(), keys.Iv(), keys.TailMask());
    keys.Wipe();
    FsFile* const out = new FsFile(new ZlibDeflateOutputFile(encrypted));
    bool copied = WriteChunk(*out, MakeFourCC('d', 'u', 'm', 'p'), *files.dump);
    if (files.log != nullptr)
    {
        copied = WriteChunk(*out, MakeFourCC('k', 'l', 'o', 'g'), *files.log) && copied;
    }
    if (files.info != nullptr)
    {
        copied = WriteChunk(*out, MakeFourCC('i', 'n', 'f', 'o'), *files.info) && copied;
    }
    return out->Close() && copied;
}

// Any byte will do; its value means nothing.
bool ReceiveAcknowledgement(int connection)
{
    uint8_t byte = 0;
    ssize_t got = 0;
    do
    {
        got = recv(connection, &byte, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

bool SendCrashFiles(const CrashFiles& files, const CrashReportServer& server)
{
    if (!FitsInChunk(files.dump) || !FitsInChunk(files.log) || !FitsInChunk(files.info))
    {
        return false;
    }
    CrashUploadKeys keys;
    if (!keys.Generate())
    {
        return false;
    }
    const std::vector<uint8_t> wrapped = keys.WrapFor(server.publicKey);
    if (wrapped.empty())
    {
        return false;
    }
    const int socket = ConnectCrashServer(server.address);
    if (socket < 0)
    {
        return false;
    }
    // The socket stream is the socket's only closer. The check's own reference keeps it, and with it the
    // socket, past the stream chain until the acknowledgement has been read.
    auto* const connection = new CrashSendCheckFile(new SocketRawOutputFile(socket));
    connection->AddRef();
    const bool sent = SendWrappedKeys(connection, wrapped) && SendPayload(connection, keys, files);
    const bool acknowledged = sent && connection->AllSent() && ReceiveAcknowledgement(socket);
    connection->Release();
    return acknowledged;
}

bool FinishUpload(std::unique_ptr<CrashFiles> files, const CrashReportServer& server)
{
    const bool sent = SendCrashFiles(*files, server);
    files.reset();
    if (sent)
    {
        DeleteCrashFiles();
    }
    return sent;
}
} // namespace

bool StartCrashUpload(const CrashReportServer& server)
{
    if (g_Uploading.exchange(true))
    {
        return false;
    }
    std::unique_ptr<CrashFiles> files = OpenCrashFiles();
    if (files == nullptr)
    {
        g_Uploading = false;
        return false;
    }
    try
    {
        std::thread(
            [](std::unique_ptr<CrashFiles> sent, const CrashReportServer& to)
            {
                FinishUpload(std::move(sent), to);
                g_Uploading = false;
            },
            std::move(files), server)
            .detach();
    }
    catch (const std::system_error&)
    {
        g_Uploading = false;
        return false;
    }
    return true;
}

bool IsCrashUploadRunning()
{
    return g_Uploading;
}

bool UploadCrashFiles(const CrashReportServer& server)
{
    std::unique_ptr<CrashFiles> files = OpenCrashFiles();
    return files != nullptr && FinishUpload(std::move(files), server);
}

} // namespace Corvath
