#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

// Two connected TCP sockets on the loopback address, on a port the system picks.
class LoopbackPair
{
public:
    LoopbackPair()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            throw std::runtime_error("cannot listen on the loopback address");
        }
        m_Local = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(m_Local, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        {
            throw std::runtime_error("cannot connect on the loopback address");
        }
        m_Peer = accept(listener, nullptr, nullptr);
        close(listener);
    }
    ~LoopbackPair()
    {
        CloseIfOpen(m_Local);
        CloseIfOpen(m_Peer);
    }
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    // The local end, which the caller owns from now on.
    int TakeLocal()
    {
        const int local = m_Local;
        m_Local = -1;
        return local;
    }
    void ClosePeer() { CloseIfOpen(m_Peer); }

    // Everything until the local end closes; gives up after 10 s without data.
    std::string ReadPeerToEnd() { return ReadPeer(std::string::npos); }

    // Up to count bytes, fewer when the local end closes first or 10 s pass without data.
    std::string ReadPeer(size_t count)
    {
        std::string bytes;
        char piece[4096];
        pollfd waiting{m_Peer, POLLIN, 0};
        while (bytes.size() < count && poll(&waiting, 1, 10'000) > 0)
        {
            const size_t wanted = std::min(sizeof piece, count - bytes.size());
            const ssize_t got = recv(m_Peer, piece, wanted, 0);
            if (got <= 0)
            {
                break;
            }
            bytes.append(piece, static_cast<size_t>(got));
        }
        return bytes;
    }

private:
    static void CloseIfOpen(int& socket)
    {
        if (socket >= 0)
        {
            close(socket);
            socket = -1;
        }
    }

    int m_Local = -1;
    int m_Peer = -1;
};
