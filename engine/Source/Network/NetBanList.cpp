/*
 * Keeps a list of banned address ranges, filled one by one or from comma-separated text, and tests
 * a connecting peer against it.
 */
#include "Network/NetBanList.h"

#include "Toolbox/Log.h"

#include <netinet/in.h>

#include <algorithm>
#include <string>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA73, "Source/Network/NetBanList"};
}

void NetBanList::Add(const NetAddressMask& entry)
{
    m_Entries.push_back(entry);
}

bool NetBanList::Remove(const NetAddressMask& entry)
{
    // Removes the first equal entry; as Add and Load do not look for duplicates, another copy may
    // still ban the range.
    const auto found = std::find(m_Entries.begin(), m_Entries.end(), entry);
    if (found == m_Entries.end())
    {
        return false;
    }
    m_Entries.erase(found);
    return true;
}

void NetBanList::Load(std::string_view text)
{
    while (!text.empty())
    {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Between two commas or after the last there is no entry (an empty text would be 0.0.0.0).
        if (item.empty())
        {
            continue;
        }
        if (const std::optional<NetAddressMask> entry = NetParseAddressMask(item))
        {
            m_Entries.push_back(*entry);
            continue;
        }
        // A string_view need not end in a null, which %s requires; the copy also limits the logged
        // text to 64 characters.
        const std::string shown(item.substr(0, 64));
        Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(), "Ban list entry \"%s\" skipped",
                  shown.c_str());
    }
}

bool NetBanList::AcceptAddress(const sockaddr* peer, socklen_t length) const
{
    // Peers that are not IPv4 are refused, since the entries cannot be compared with them.
    if (peer == nullptr || length < static_cast<socklen_t>(sizeof(sockaddr_in)) || peer->sa_family != AF_INET)
    {
        return false;
    }
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(peer)->sin_addr.s_addr;
    return std::none_of(m_Entries.begin(), m_Entries.end(),
                        [address](const NetAddressMask& entry) {
                            return entry.m_Mask != 0 &&
                                   (entry.m_Address & entry.m_Mask) == (address & entry.m_Mask);
                        });
}

} // namespace Corvath
