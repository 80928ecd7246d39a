/*
 * Adds one address to the text of a ban list unless the same entry is there already.
 */
#include "Menu/CampaignMenu/HubBanList.h"

#include "Network/NetAddressMask.h"
#include "Network/NetBanList.h"

#include <arpa/inet.h>

#include <algorithm>

std::string BanListWith(const std::string& list, const uint32_t address)
{
    // With all 32 mask bits set, only an identical whole-address entry counts as a duplicate; a
    // wider range covering the address does not.
    const Corvath::NetAddressMask entry{htonl(address), 0xFFFFFFFFu};
    Corvath::NetBanList bans;
    bans.Load(list);
    const std::vector<Corvath::NetAddressMask>& entries = bans.GetEntries();
    if (std::find(entries.begin(), entries.end(), entry) != entries.end())
    {
        return list;
    }
    const std::string text = Corvath::NetFormatAddressMask(entry);
    const bool separated = list.empty() || list.back() == ',';
    return list + (separated ? "" : ",") + text;
}
