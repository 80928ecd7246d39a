#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class IHubEvents;

// A step of a trade that the host decides: an offer slot set (0-3 an inventory index, the empty value
// 0xFFFFFFFF for none; 4 an amount), the partner picked (its slot), or the wait given up.
enum class EHubTradeStep
{
    kOffer,
    kPick,
    kCancel,
};

// One connection of the host to a client computer, as the hub's players screen lists it.
struct SHubConnection
{
    std::string m_Name;
    // Tells connections apart: several computers behind one router share an address.
    uint32_t m_Serial = 0;
    // IPv4, host byte order.
    uint32_t m_Address = 0;
    // One way, in milliseconds; -1 when unknown.
    int32_t m_Latency = -1;
};

// What the campaign hub tells and asks the network layer beyond the core's view of it. The network layer
// implements it; a hub without one plays on this computer alone.
class IHubNetwork
{
public:
    virtual ~IHubNetwork() = default;

    // The slot's player is ready or withdrew; nothing is sent when the network layer keeps no record of the
    // slot.
    virtual void SendPlayerReady(int32_t slot) = 0;
    virtual void SendPlayerUnready(int32_t slot) = 0;
    // The host sends its list of computers and players, and the game settings, to the clients.
    virtual void SendCampaignPlayers() = 0;
    virtual void SendCampaignSettings() = 0;
    // The host's connections, in their order; an index past the count gives an empty record.
    virtual size_t GetConnectionCount() const = 0;
    virtual SHubConnection GetConnection(size_t index) const = 0;
    // The index of the connection the slot's player plays through; -1 for a player of this computer.
    virtual int32_t GetPlayerConnection(int32_t slot) const = 0;
    // Closes the connection with the serial number; other connections from its address stay.
    virtual void CloseConnectionBySerial(uint32_t serial) = 0;
    // From now on the host refuses new connections from the IPv4 address (host byte order), as long as this
    // hosting lasts; connections already open stay until they are closed.
    virtual void RefuseAddress(uint32_t address) = 0;
    // The open hub hears what the network layer learns; null when it closes. A layer without a network
    // has nothing to tell.
    virtual void SetHubEvents(IHubEvents* /*events*/) {}
    // Asks the host to decide a trade step of a player of this computer; the answer comes back to the
    // hub's trade. False when nothing was asked (no network, or a slot not played here).
    virtual bool RequestTrade(int32_t /*slot*/, EHubTradeStep /*step*/, uint32_t /*item*/, uint32_t /*value*/)
    {
        return false;
    }
};
