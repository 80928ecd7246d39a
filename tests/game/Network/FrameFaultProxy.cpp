/*
 * Relays length-prefixed frames between a client and the host, and disturbs the stream at frame
 * boundaries so that each frame sent on is whole. Each connection runs one Forward loop per
 * direction, the host's on a thread of its own. A loop reads a frame, lets Keep decide whether to
 * drop it, then, while armed, may delay or double it before sending. Delays hold up everything
 * behind them, so order is kept.
 */
#include "FrameFaultProxy.h"

#include <poll.h>
#include <sys/socket.h>

#include <random>
#include <thread>

namespace
{

constexpr size_t kLengthBytes = 2;
constexpr int kHeldEvery = 20;
constexpr int kBurstEvery = 50;
// A compressed packet's id field; its real id is inside the compressed bytes.
constexpr int kCompressedId = 0xFFFF;

bool SendAll(int to, const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a signal that would end the process.
        const ssize_t written = send(to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
        {
            return false;
        }
        sent += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

FrameFaultProxy::FrameFaultProxy(uint16_t upstreamPort, uint32_t seed)
    : m_Seed(seed), m_Relay(upstreamPort,
                            [this](const int client, const int server)
                            {
                                // Each direction gets its own seed, so its random choices do not
                                // depend on how the two threads interleave.
                                std::thread back([&] { Forward(server, client, m_Seed + 1, true); });
                                Forward(client, server, m_Seed, false);
                                // Either side closing ends both ways.
                                shutdown(client, SHUT_RDWR);
                                // Shutting the sockets down wakes the other thread's Receive, so
                                // the join below can finish before the captured locals go.
                                shutdown(server, SHUT_RDWR);
                                back.join();
                            })
{
}

bool FrameFaultProxy::Receive(int from, uint8_t* bytes, size_t count) const
{
    pollfd readable{from, POLLIN, 0};
    while (count > 0)
    {
        if (m_Relay.Stopping())
        {
            return false;
        }
        // The 50 ms timeout lets an idle connection notice that the relay is stopping.
        if (poll(&readable, 1, 50) == 0)
        {
            continue;
        }
        const ssize_t received = recv(from, bytes, count, 0);
        if (received <= 0)
        {
            return false;
        }
        bytes += received;
        count -= static_cast<size_t>(received);
    }
    return true;
}

bool FrameFaultProxy::Keep(const std::vector<uint8_t>& frame, bool fromHost)
{
    // The id follows the length, low byte first: bytes 34 12 give 0x1234.
    const int id = frame.size() >= kLengthBytes + 2 ? frame[2] | (frame[3] << 8) : -1;
    int dropping = m_DropId;
    // The exchange back to -1 lets one request drop a single frame, even if several connections
    // carry that id.
    if (fromHost && id != kCompressedId && id == dropping && m_DropId.compare_exchange_strong(dropping, -1))
    {
        m_Dropped = true;
        return false;
    }
    return true;
}

void FrameFaultProxy::Forward(int from, int to, uint32_t seed, bool fromHost)
{
    std::mt19937 random(seed);
    int frames = 0;
    int burst = 0;
    std::vector<uint8_t> frame;
    while (true)
    {
        frame.resize(kLengthBytes);
        if (!Receive(from, frame.data(), kLengthBytes))
        {
            return;
        }
        // The length is high byte first, unlike the id, and excludes its own two bytes: 01 02
        // means 258 more bytes.
        const size_t length = (size_t{frame[0]} << 8) | frame[1];
        frame.resize(kLengthBytes + length);
        if (!Receive(from, frame.data() + kLengthBytes, length))
        {
            return;
        }
        if (!Keep(frame, fromHost))
        {
            continue;
        }
        int copies = 1;
        if (m_Armed)
        {
            ++frames;
            if (frames % kHeldEvery == 0)
            {
                ++m_Holding;
                // Waits 100 to 300 ms on every 20th armed frame.
                std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 201));
                m_LastDelayEnd = Clock::now().time_since_epoch().count();
                ++m_Delayed;
                --m_Holding;
            }
            else if (burst == 0 && frames % kBurstEvery == kBurstEvery / 2)
            {
                // Starts at armed frames 25, 75, 125 and so on, doubling 1 to 4 frames in a row,
                // this one included.
                burst = 1 + static_cast<int>(random() % 4);
            }
            if (burst > 0)
            {
                --burst;
                copies = 2;
                ++m_Duplicated;
            }
        }
        for (int copy = 0; copy < copies; ++copy)
        {
            if (!SendAll(to, frame))
            {
                return;
            }
        }
    }
}
