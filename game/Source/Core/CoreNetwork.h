#pragma once

#include "Campaign/CampaignSession.h"
#include "Core/MissionPeers.h"
#include "Core/NetworkAuthority.h"

#include <cstdint>
#include <span>
#include <string>

namespace Corvath
{
class CGameController;
} // namespace Corvath

class ICampaignNetwork;
class ICampaignPlayer;
class IMenuJoinNetwork;
class IMainMenuNetwork;
struct SNetSession;

// The network object as the core and its states reach it: the session of the campaign and of its missions,
// the authority over the world, and what the core's game starts ask of it. The network layer implements it.
class ICoreNetwork : public ICampaignSession, public IMissionPeers, public INetworkAuthority
{
public:
    bool IsHosting() const override = 0;

    // The per-frame work of the network layer, unless the core has paused it.
    virtual void Update() = 0;
    // A level's mission is loading here: a host asks every client to load it, a client with a local player
    // asks the host to start it.
    virtual void LoadMission(int32_t levelId, int32_t missionId) = 0;
    // Joining computers may fetch the campaign's pack from this path (the mount table's) once hosting
    // begins.
    virtual void OfferFile(const std::string& packPath) = 0;
    // Host mode on, announcing the game of the record; the record stays the core's while hosting lasts.
    virtual void BeginHosting(const SNetSession& session) = 0;
    // The network layer's record of a player slot played on this computer: in use, driven by the
    // controller.
    virtual void UsePlayerSlot(int32_t slot, Corvath::CGameController* controller) = 0;
    // The player's profile to the other computers.
    virtual void SendPlayerProfile(const ICampaignPlayer& player) = 0;
    // The main menu that hears how joins end; the network layer's per-frame work waits for it. None by
    // default.
    virtual void SetMainMenu(IMainMenuNetwork* /*menu*/) {}
    // A networked trigger fired here with the values of the variables that go with it and its target's
    // network id (0: none): a host tells the other computers. False where its effects must not run.
    virtual bool ReportTriggerFired(int32_t /*triggerId*/, uint32_t /*targetNetworkId*/,
                                    std::span<const float> /*values*/)
    {
        return IsHosting();
    }
    // What a campaign played in the network game tells it; null when the layer takes no campaigns.
    virtual ICampaignNetwork* GetCampaignNetwork() { return nullptr; }
    // What the main menu's joins and search drive; null when the layer joins no games.
    virtual IMenuJoinNetwork* GetMenuJoin() { return nullptr; }
};
