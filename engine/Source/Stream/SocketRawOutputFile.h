#pragma once

#include "Stream/StreamFile.h"

namespace Corvath
{

// Sends what is written to a connected TCP socket, which the stream owns from then on.
class SocketRawOutputFile final : public StreamFile
{
public:
    explicit SocketRawOutputFile(int socket);
    // Shuts the socket down in both directions, gives the peer 20 ms, then closes it.
    ~SocketRawOutputFile() override;

    // Reads are refused. A write is sent in pieces of at most 4096 bytes and completes once all are sent;
    // a send error refuses it.
    bool Submit(IoRequest* request) override;
    // From any thread: every send, running or later, fails from now on.
    void Shutdown();

private:
    const int m_Socket;
};

} // namespace Corvath
