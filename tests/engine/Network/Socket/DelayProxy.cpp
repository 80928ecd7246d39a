/*
 * Relays a connection in both directions while holding the data back for a delay with random
 * jitter. One thread runs per direction, each with its own queue and random generator, so they
 * share just the settings and the relay's stop flag. A piece is read, given a due time and queued,
 * then sent by a later pass of the loop.
 */
#include "DelayProxy.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <deque>
#include <random>
#include <thread>
#include <vector>

namespace Corvath::test
{

namespace
{
using Clock = std::chrono::steady_clock;

struct HeldPiece
{
    Clock::time_point m_Due;
    std::vector<uint8_t> m_Bytes;
};

// send may take just part of the bytes, so this repeats from where it stopped. MSG_NOSIGNAL makes
// a closed peer an error result instead of a SIGPIPE that would end the test process.
bool SendAll(int to, const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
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

DelayProxy::DelayProxy(uint16_t upstreamPort, uint32_t delayMilliseconds, uint32_t jitterMilliseconds,
                       uint32_t seed)
    : m_Delay(delayMilliseconds), m_Jitter(jitterMilliseconds), m_Seed(seed),
      m_Relay(upstreamPort,
              [this](const int client, const int server)
              {
                  std::thread back([&] { Forward(server, client, m_Seed + 1); });
                  Forward(client, server, m_Seed);
                  // The back thread uses this function's locals by reference, so it must finish
                  // before they go out of scope.
                  back.join();
              })
{
}

void DelayProxy::Forward(int from, int to, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-static_cast<int>(m_Jitter), static_cast<int>(m_Jitter));
    std::deque<HeldPiece> held;
    std::vector<uint8_t> buffer(4096);
    pollfd readable{from, POLLIN, 0};
    while (!m_Relay.Stopping())
    {
        const Clock::time_point now = Clock::now();
        while (!held.empty() && held.front().m_Due <= now)
        {
            if (!SendAll(to, held.front().m_Bytes))
            {
                return;
            }
            held.pop_front();
        }
        // With nothing held, poll waits up to 20 ms before the stop flag is checked again. With
        // pieces queued it waits 1 ms, so that they leave close to their due time.
        const int wait = held.empty() ? 20 : 1;
        if (poll(&readable, 1, wait) <= 0)
        {
            continue;
        }
        const ssize_t received = recv(from, buffer.data(), buffer.size(), 0);
        if (received <= 0)
        {
            // Both ends see the close.
            shutdown(to, SHUT_RDWR);
            shutdown(from, SHUT_RDWR);
            return;
        }
        // A jitter larger than the delay could give a negative sum: 5 - 10 becomes 0.
        const int delay = std::max(0, static_cast<int>(m_Delay) + jitter(random));
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(delay);
        if (!held.empty() && due < held.back().m_Due)
        {
            // Keeps the stream in order: if the last piece is due at 130 ms and this one at 120
            // ms, it waits until 130 ms too.
            due = held.back().m_Due;
        }
        held.push_back({due, std::vector<uint8_t>(buffer.begin(), buffer.begin() + received)});
    }
}

} // namespace Corvath::test
