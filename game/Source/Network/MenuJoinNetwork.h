#pragma once

#include "Campaign/CampaignDigest.h"

#include <cstdint>
#include <string>

class IMainMenuNetwork;

// The network object as the main menu drives a join and the search for games on the local network.
class IMenuJoinNetwork
{
public:
    virtual ~IMenuJoinNetwork() = default;

    // The menu that hears how joins end and which games are found; null: none.
    virtual void SetMainMenu(IMainMenuNetwork* menu) = 0;
    // Opens a connection to the host (IPv4 address and port, both in network order) and answers its
    // challenge with the password ("" for a game without one). False when no connection can be started.
    virtual bool JoinHost(uint32_t address, uint16_t port, const std::string& password) = 0;
    // Ends the connection of a join or a joined game, and any copy of its campaign.
    virtual void Disconnect() = 0;
    // While on, queries for games go out every few seconds and the answers reach the menu.
    virtual void SetLanSearching(bool searching) = 0;
    // Copies the joined host's campaign into the downloads folder; false when no copy starts.
    virtual bool DownloadCampaign(const std::string& fileName, const CampaignDigest& digest) = 0;
};
