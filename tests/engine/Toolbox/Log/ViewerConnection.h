#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

// The test's side of a live viewer: a TCP connection to the log on the loopback address.
class ViewerConnection
{
public:
    // A small receive window makes a viewer that does not read fall behind quickly.
    explicit ViewerConnection(uint16_t port, int receiveBuffer = 0)
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
        {
            setsockopt(m_Socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_Connected = connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~ViewerConnection() { close(m_Socket); }
    ViewerConnection(const ViewerConnection&) = delete;
    ViewerConnection& operator=(const ViewerConnection&) = delete;

    bool IsConnected() const { return m_Connected; }

    enum class Read
    {
        Data,
        Closed, // by the log
        Quiet,  // nothing came in the time given
    };

    // Appends what has arrived, waiting up to the time for something.
    Read ReadSome(std::string& into, std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        pollfd waiting{m_Socket, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(wait.count())) <= 0)
        {
            return Read::Quiet;
        }
        char piece[65536];
        const ssize_t got = recv(m_Socket, piece, sizeof piece, 0);
        if (got <= 0)
        {
            return Read::Closed;
        }
        into.append(piece, static_cast<size_t>(got));
        return Read::Data;
    }

private:
    int m_Socket = -1;
    bool m_Connected = false;
};
