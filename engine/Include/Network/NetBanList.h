#pragma once

#include "Network/NetAddressMask.h"

#include <sys/socket.h>

#include <string_view>
#include <vector>

namespace Corvath
{

// The host's list of banned IPv4 address masks. Kept on the main thread.
class NetBanList
{
public:
    void Add(const NetAddressMask& entry);
    // Removes the entry equal in address and mask; false when there is none.
    bool Remove(const NetAddressMask& entry);
    // Adds the comma-separated entries of the text; an empty item is no entry, and one that does not parse
    // is logged and skipped.
    void Load(std::string_view text);

    // False for a peer that is not IPv4 and for one that an entry with a non-zero mask covers.
    bool AcceptAddress(const sockaddr* peer, socklen_t length) const;

    const std::vector<NetAddressMask>& GetEntries() const { return m_Entries; }

private:
    std::vector<NetAddressMask> m_Entries;
};

} // namespace Corvath
