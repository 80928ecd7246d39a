/*
 * Serves the campaign hub's view of the session: ready states of local players, the announcements
 * of players and settings, and the joined connections. GetPlayerConnection answers with a position
 * in the list of joined connections and GetConnection takes the same kind of index, so an index
 * should not be kept while computers join or leave. On a client that list counts as empty.
 */
#include "Campaign/Campaign.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x3E8, "Source/Network/VandekNetHub"};

// Milliseconds, rounded; -1 before the clock protocol's first estimate.
int32_t LatencyMilliseconds(const float seconds)
{
    // Written as a negation so that NaN ends here too; a test for zero or less would let it
    // through to the rounding.
    if (!(seconds > 0.0f))
    {
        return -1;
    }
    // The cap at 1000 seconds keeps the result at 1000000 or below, which fits the integer. For
    // example, 0.0456 seconds gives 46.
    return static_cast<int32_t>(std::lround(std::min(seconds, 1000.0f) * 1000.0f));
}

} // namespace

void VandekNet::RefuseAddress(const uint32_t address)
{
    // The address comes in host byte order and is turned into network order for the entry; a mask
    // of all ones covers this one address alone.
    const Corvath::NetAddressMask whole{htonl(address), 0xFFFFFFFFu};
    const std::vector<Corvath::NetAddressMask>& entries = m_Bans.GetEntries();
    if (std::find(entries.begin(), entries.end(), whole) == entries.end())
    {
        m_Bans.Add(whole);
    }
    // The accepting worker reads its own copy.
    ApplyBanList();
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "%s is refused from now on",
                       Corvath::NetFormatAddressMask(whole).c_str());
}

void VandekNet::SendPlayerReady(const int32_t slot)
{
    // The range test stands first because it guards the array reads. The slot must be filled and
    // played on this computer, so no one reports ready for somebody else.
    if (slot < 0 || slot >= kSlots || !m_Slots[slot].m_Present || !m_Slots[slot].m_Local)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "No ready sent for slot %d: no player of this computer there", slot);
        return;
    }
    SendReady(slot, true);
}

void VandekNet::SendPlayerUnready(const int32_t slot)
{
    if (slot < 0 || slot >= kSlots || !m_Slots[slot].m_Present || !m_Slots[slot].m_Local)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "No unready sent for slot %d: no player of this computer there", slot);
        return;
    }
    SendReady(slot, false);
}

void VandekNet::SendCampaignPlayers()
{
    SendCampaignPlayers(m_HostName);
}

void VandekNet::SendCampaignSettings()
{
    if (!m_Hosting || m_Campaign == nullptr)
    {
        return;
    }
    const SCampaignHostSettings& host = m_Campaign->GetHostSettings();
    SNetCampaignSettings settings;
    settings.m_Settings = {static_cast<uint32_t>(host.m_Difficulty), static_cast<uint32_t>(host.m_MaxPlayers),
                           static_cast<uint32_t>(host.m_Computers), host.m_Networked ? 1u : 0u};
    settings.m_Text1 = host.m_Name;
    SendCampaignSettings(settings);
}

size_t VandekNet::GetConnectionCount() const
{
    return m_Hosting ? GetJoinedConnections().size() : 0;
}

SHubConnection VandekNet::GetConnection(const size_t index) const
{
    const std::vector<const VandekConnection*> joined = GetJoinedConnections();
    // An index past the end gives a default entry, so a caller with an outdated count gets no
    // wrong connection.
    if (!m_Hosting || index >= joined.size())
    {
        return {};
    }
    const VandekConnection& record = *joined[index];
    return {record.m_Name, record.m_Serial, GetClientAddress(*record.m_Socket),
            LatencyMilliseconds(GetLatency(*record.m_Socket))};
}

int32_t VandekNet::GetPlayerConnection(const int32_t slot) const
{
    // Players of the host have no connection and get -1, the same as empty slots and owners
    // missing from the joined list.
    if (!m_Hosting || slot < 0 || slot >= kSlots || !m_Slots[slot].m_Present ||
        m_Slots[slot].m_Owner == nullptr)
    {
        return -1;
    }
    const std::vector<const VandekConnection*> joined = GetJoinedConnections();
    const auto at = std::find_if(joined.begin(), joined.end(),
                                 [&](const VandekConnection* record)
                                 { return record->m_Socket == m_Slots[slot].m_Owner; });
    return at != joined.end() ? static_cast<int32_t>(at - joined.begin()) : -1;
}
