/*
 * Turns text into an IPv4 address and port and back, keeping both in network byte order as the
 * socket calls expect. Create and Parse share ParsePort and Resolve, which write their outputs
 * only on success. The text is built on demand and cached, so a change to m_Address has to mark
 * m_TextStale, or Text returns the old address.
 */
#include "Network/NetIP4.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <charconv>

namespace Corvath
{

namespace
{
bool ParsePort(std::string_view text, uint16_t& port, const unsigned lowest)
{
    unsigned value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign or leading space, and stop must reach the end: "80x" stops at the x
    // and fails, as does 70000 by its range.
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > 65535)
    {
        return false;
    }
    port = static_cast<uint16_t>(value);
    return true;
}

// The first IPv4 address the resolver gives for the host; a dotted address needs no look-up.
bool Resolve(const std::string& host, in_addr& address)
{
    // c_str() would end at an embedded zero and look up only the part before it.
    if (host.empty() || host.find('\0') != std::string::npos)
    {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    {
        return false;
    }
    // Copied out before the list that holds it is freed.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}
} // namespace

std::unique_ptr<NetIP4> NetIP4::Create(std::string_view hostAndPort)
{
    const size_t colon = hostAndPort.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
    {
        return nullptr;
    }
    const std::string host(hostAndPort.substr(0, colon));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    uint16_t port = 0;
    if (!ParsePort(hostAndPort.substr(colon + 1), port, 1) || !Resolve(host, address.sin_addr))
    {
        return nullptr;
    }
    address.sin_port = htons(port);
    return std::make_unique<NetIP4>(address);
}

NetIP4::NetIP4() : m_Address{}
{
    m_Address.sin_family = AF_INET;
}

void NetIP4::SetPort(const uint16_t port)
{
    m_Address.sin_port = htons(port);
    m_TextStale = true;
}

bool NetIP4::Parse(const std::string_view text)
{
    const std::string whole(text);
    in_addr dotted{};
    if (whole.find('\0') == std::string::npos && inet_pton(AF_INET, whole.c_str(), &dotted) == 1)
    {
        m_Address.sin_addr = dotted;
        m_TextStale = true;
        return true;
    }
    const size_t colon = text.rfind(':');
    uint16_t port = 0;
    // Parsed into locals, so a failure leaves the address and port as they were.
    in_addr host{};
    if (colon == std::string_view::npos || !ParsePort(text.substr(colon + 1), port, 0) ||
        !Resolve(std::string(text.substr(0, colon)), host))
    {
        return false;
    }
    m_Address.sin_family = AF_INET;
    m_Address.sin_addr = host;
    m_Address.sin_port = htons(port);
    m_TextStale = true;
    return true;
}

std::string NetIP4::Text() const
{
    // The cache is filled from a const method without a lock, so threads that share an object need
    // their own.
    if (!m_TextStale)
    {
        return m_Text;
    }
    // In host order the first octet is the highest byte: 0x7F000001 shifted by 24, 16, 8 and 0
    // gives 127.0.0.1.
    const uint32_t address = ntohl(m_Address.sin_addr.s_addr);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        text += std::to_string((address >> shift) & 0xFFu);
        if (shift > 0)
        {
            text += '.';
        }
    }
    const uint16_t port = ntohs(m_Address.sin_port);
    if (port != 0)
    {
        text += ':' + std::to_string(port);
    }
    m_Text = text;
    m_TextStale = false;
    return m_Text;
}

void NetIP4::SetBroadcast(const uint16_t port)
{
    m_Address.sin_family = AF_INET;
    m_Address.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    m_Address.sin_port = htons(port);
    m_TextStale = true;
}

} // namespace Corvath
