#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform::net
{

// Asks the router, over UPnP, to forward a TCP port to this machine, on a thread of its own, so that no
// caller waits for the discovery or the router. The mapping carries a lease that the thread renews while
// it is wanted; Unmap and the destructor remove it. Every failure (no router, a refusal) leaves no mapping.
class PortMapper
{
public:
    struct Options
    {
        // Empty: find the router by discovery; otherwise the router's root description, used at once.
        std::string m_RootDescriptionUrl;
        std::string m_Description;
        uint32_t m_LeaseSeconds = 3600;
        uint32_t m_DiscoveryMilliseconds = 2000;
        // A router whose LAN address for us is a loopback address is this machine: no mapping, unless a
        // test emulates the router here.
        bool m_MapForLoopback = false;
    };

    enum class Outcome
    {
        None,     // nothing asked yet, or the mapping was removed
        NoRouter, // no router answered, or the answer is not a gateway
        Loopback, // our address at the router is a loopback address
        Refused,  // the router refused the mapping
        Mapped,
    };

    explicit PortMapper(Options options);
    // Removes a mapping that is up, then ends the thread.
    ~PortMapper();
    PortMapper(const PortMapper&) = delete;
    PortMapper& operator=(const PortMapper&) = delete;

    // Both return at once; the thread works in the order asked.
    void Map(uint16_t port);
    void Unmap();

    Outcome GetOutcome() const;
    // The address the mapping points at, once mapped.
    std::string GetInternalClient() const;
    // How many requests the thread has finished; for waiting in tests.
    uint32_t GetCompleted() const;

private:
    enum class Request
    {
        Map,
        Unmap,
        Quit,
    };
    struct Router;

    void Run();
    void DoMap(Router& router, uint16_t port);
    void DoUnmap(Router& router);
    void Finish(Outcome outcome, const std::string& client);

    const Options m_Options;
    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::deque<std::pair<Request, uint16_t>> m_Requests;
    Outcome m_Outcome = Outcome::None;
    std::string m_InternalClient;
    uint32_t m_Completed = 0;
    std::thread m_Thread;
};

} // namespace platform::net
