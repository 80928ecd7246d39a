/*
 * Sends each write to the socket inside the submitting call, looping until the whole buffer has
 * gone or a send fails. On success the request is completed before Submit returns; on failure
 * Submit returns false without completing it, so the submitter still has to dispose of it.
 * Shutdown ends the traffic but keeps the descriptor, which only the destructor closes.
 */
#include "Stream/SocketRawOutputFile.h"

#include "File/IoRequest.h"

#include "platform/kernel/Time.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Corvath
{

namespace
{
constexpr uint32_t kLargestPiece = 4096;
constexpr uint32_t kCloseDelayMs = 20;
} // namespace

SocketRawOutputFile::SocketRawOutputFile(int socket) : StreamFile(nullptr), m_Socket(socket)
{
}

SocketRawOutputFile::~SocketRawOutputFile()
{
    Shutdown();
    platform::Sleep(kCloseDelayMs);
    close(m_Socket);
}

void SocketRawOutputFile::Shutdown()
{
    shutdown(m_Socket, SHUT_RDWR);
}

bool SocketRawOutputFile::Submit(IoRequest* request)
{
    if (request->m_IsRead)
    {
        return false;
    }
    uint32_t sent = 0;
    while (sent < request->m_Count)
    {
        // The last piece is the remainder: 10000 bytes go as 4096, 4096 and 1808 when each send
        // takes its whole piece.
        const uint32_t piece = std::min(kLargestPiece, request->m_Count - sent);
        // No SIGPIPE: a viewer that went away is a failed send, not the end of the process.
        const ssize_t moved = send(m_Socket, request->m_Buffer + sent, piece, MSG_NOSIGNAL);
        if (moved < 0 && errno == EINTR)
        {
            continue;
        }
        if (moved <= 0)
        {
            request->m_Error = moved < 0 ? static_cast<uint32_t>(errno) : 0;
            return false;
        }
        sent += static_cast<uint32_t>(moved);
    }
    request->m_BytesTransferred = sent;
    request->m_Error = 0;
    request->Complete();
    return true;
}

} // namespace Corvath
