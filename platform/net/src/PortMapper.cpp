/*
 * Keeps one TCP port mapped on a UPnP router, with the slow library calls confined to a thread of
 * its own. Map and Unmap only queue a request and wake that thread; Run takes requests in order
 * and renews the mapping when none comes in time. The Router on the thread's stack remembers the
 * gateway and the mapped port, so it needs no lock. Results go through Finish under m_Lock, where
 * the getters read them.
 */
#include "platform/net/PortMapper.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <arpa/inet.h>

#include <chrono>
#include <string>

namespace platform::net
{

namespace
{
constexpr const char* kProtocol = "TCP";

bool IsLoopback(const std::string& address)
{
    in_addr parsed{};
    return inet_pton(AF_INET, address.c_str(), &parsed) != 1 || (ntohl(parsed.s_addr) >> 24) == 127;
}
} // namespace

// The router found for the mapping, for the thread's life.
struct PortMapper::Router
{
    UPNPUrls m_Urls{};
    IGDdatas m_Data{};
    // Also tells the destructor whether m_Urls holds strings to free.
    bool m_Found = false;
    std::string m_LanAddress;
    // 0 when nothing is mapped; renewal and unmapping go by it.
    uint16_t m_MappedPort = 0;

    ~Router()
    {
        if (m_Found)
        {
            FreeUPNPUrls(&m_Urls);
        }
    }

    // A gateway once found is kept; a failed search is repeated by the next Map.
    bool Find(const Options& options)
    {
        if (m_Found)
        {
            return true;
        }
        char lanAddress[64] = {};
        if (!options.m_RootDescriptionUrl.empty())
        {
            m_Found = UPNP_GetIGDFromUrl(options.m_RootDescriptionUrl.c_str(), &m_Urls, &m_Data, lanAddress,
                                         sizeof lanAddress) == 1;
        }
        else
        {
            int error = 0;
            UPNPDev* const devices = upnpDiscover(static_cast<int>(options.m_DiscoveryMilliseconds), nullptr,
                                                  nullptr, 0, 0, 2, &error);
            const int found = devices != nullptr
                                  ? UPNP_GetValidIGD(devices, &m_Urls, &m_Data, lanAddress, sizeof lanAddress)
                                  : 0;
            freeUPNPDevlist(devices);
            // 1 and 2 are gateways (2 not connected upstream yet); 3 is some other device.
            if (found == 3)
            {
                // m_Found stays false for such a device, so the destructor would not free these
                // strings.
                FreeUPNPUrls(&m_Urls);
            }
            m_Found = found == 1 || found == 2;
        }
        m_LanAddress = lanAddress;
        return m_Found;
    }
};

PortMapper::PortMapper(Options options) : m_Options(std::move(options))
{
    // Started in the body, when every member that Run uses has been built.
    m_Thread = std::thread([this] { Run(); });
}

PortMapper::~PortMapper()
{
    {
        const std::lock_guard lock(m_Lock);
        // The queue is first in, first out: earlier requests still run, then the mapping is
        // removed, then the thread ends. The join waits for all of that.
        m_Requests.emplace_back(Request::Unmap, 0);
        m_Requests.emplace_back(Request::Quit, 0);
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void PortMapper::Map(uint16_t port)
{
    {
        const std::lock_guard lock(m_Lock);
        m_Requests.emplace_back(Request::Map, port);
    }
    m_Wake.notify_all();
}

void PortMapper::Unmap()
{
    {
        const std::lock_guard lock(m_Lock);
        m_Requests.emplace_back(Request::Unmap, 0);
    }
    m_Wake.notify_all();
}

PortMapper::Outcome PortMapper::GetOutcome() const
{
    const std::lock_guard lock(m_Lock);
    return m_Outcome;
}

std::string PortMapper::GetInternalClient() const
{
    const std::lock_guard lock(m_Lock);
    return m_InternalClient;
}

// Renewals raise the count too, so a rise alone does not prove that a particular request has
// finished.
uint32_t PortMapper::GetCompleted() const
{
    const std::lock_guard lock(m_Lock);
    return m_Completed;
}

void PortMapper::Finish(Outcome outcome, const std::string& client)
{
    const std::lock_guard lock(m_Lock);
    m_Outcome = outcome;
    m_InternalClient = client;
    ++m_Completed;
}

void PortMapper::Run()
{
    Router router;
    // Renewed at half the lease, so that a mapping never lapses while it is wanted.
    const auto renewal = std::chrono::seconds(std::max<uint32_t>(m_Options.m_LeaseSeconds / 2, 1));
    for (;;)
    {
        std::unique_lock lock(m_Lock);
        // False when the renewal time passes with an empty queue: 1800 seconds for a lease of
        // 3600, and one second, the minimum, for a lease of 1.
        const bool woken = m_Wake.wait_for(lock, renewal, [this] { return !m_Requests.empty(); });
        if (!woken)
        {
            const uint16_t port = router.m_MappedPort;
            // Finish takes m_Lock itself, and the router may be slow to answer, so the lock is not
            // held across DoMap.
            lock.unlock();
            if (port != 0)
            {
                DoMap(router, port);
            }
            continue;
        }
        const auto [request, port] = m_Requests.front();
        m_Requests.pop_front();
        lock.unlock();
        if (request == Request::Quit)
        {
            return;
        }
        if (request == Request::Map)
        {
            DoMap(router, port);
        }
        else
        {
            DoUnmap(router);
        }
    }
}

void PortMapper::DoMap(Router& router, uint16_t port)
{
    // One port is mapped at a time. Going from 5000 to 6000 deletes 5000 first and raises the
    // completed count twice, once for each step. The same port again simply renews the lease.
    if (router.m_MappedPort != 0 && router.m_MappedPort != port)
    {
        DoUnmap(router);
    }
    if (!router.Find(m_Options))
    {
        Finish(Outcome::NoRouter, {});
        return;
    }
    if (IsLoopback(router.m_LanAddress) && !m_Options.m_MapForLoopback)
    {
        Finish(Outcome::Loopback, {});
        return;
    }
    const std::string portText = std::to_string(port);
    const std::string lease = std::to_string(m_Options.m_LeaseSeconds);
    const int result = UPNP_AddPortMapping(
        router.m_Urls.controlURL, router.m_Data.first.servicetype, portText.c_str(), portText.c_str(),
        router.m_LanAddress.c_str(), m_Options.m_Description.c_str(), kProtocol, nullptr, lease.c_str());
    if (result != UPNPCOMMAND_SUCCESS)
    {
        // Forgotten after a refusal, so that renewal stops trying and Unmap has nothing to delete.
        router.m_MappedPort = 0;
        Finish(Outcome::Refused, {});
        return;
    }
    router.m_MappedPort = port;
    Finish(Outcome::Mapped, router.m_LanAddress);
}

void PortMapper::DoUnmap(Router& router)
{
    if (router.m_MappedPort != 0)
    {
        const std::string portText = std::to_string(router.m_MappedPort);
        UPNP_DeletePortMapping(router.m_Urls.controlURL, router.m_Data.first.servicetype, portText.c_str(),
                               kProtocol, nullptr);
        router.m_MappedPort = 0;
    }
    // Reached with nothing mapped as well, so that every Unmap request counts as completed.
    Finish(Outcome::None, {});
}

} // namespace platform::net
