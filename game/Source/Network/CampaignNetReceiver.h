#pragma once

#include "Network/NetGameReceiver.h"

#include <array>
#include <functional>
#include <memory>

class CCampaign;
class CCampaignMenu;
class CMission;
class CPlayer;
class IMatterObject;
class INetObjectLookup;
class VandekNet;
struct SPlayerProfile;

// The game messages' effects on this computer: the campaign (settings, cursor, controlling player), the
// players of the network object's slots (money, saved state, profile, dock choice, talking), the hub's
// player menus (ready, answers, the computers list) and the running mission (its end, unpause, doors,
// objects, by network id). What a message names must exist here, else nothing changes. The network object,
// the mission source and the object lookup must outlive the receiver, and the receiver the players: the
// profiles it gives remote players are its own.
class CCampaignNetReceiver final : public INetGameReceiver
{
public:
    using MissionSource = std::function<CMission*()>;

    CCampaignNetReceiver(VandekNet& net, MissionSource mission);
    ~CCampaignNetReceiver() override;
    CCampaignNetReceiver(const CCampaignNetReceiver&) = delete;
    CCampaignNetReceiver& operator=(const CCampaignNetReceiver&) = delete;

    // The mission's objects are found in the network object's registry unless another lookup is set; null:
    // they are not known here.
    void SetObjects(const INetObjectLookup* objects) { m_Objects = objects; }

    std::optional<SNetObjectInfo> FindObject(uint32_t networkId) const override;

    // The campaign and the hub (CampaignNetReceiver.cpp).
    void OnCampaignSettings(const SNetCampaignSettings& settings) override;
    void OnCampaignPlayers(const SNetCampaignPlayers& players) override;
    void OnCampaignMovement(uint32_t code) override;
    void OnControllerChanged(int slot) override;
    void OnReadyChanged(int slot, bool ready) override;
    void OnMenuState(const SNetMenuState& state) override;
    void OnHubAnswer(const SNetHubAnswer& answer) override;
    void OnLatencies(const SNetLatencies& latencies) override;

    // The players (CampaignNetReceiverPlayers.cpp).
    void OnActionSelector(int slot, uint32_t value) override;
    void OnVoiceActive(uint8_t talkingBits) override;
    void OnPlayerProfile(int slot, std::span<const uint8_t> image) override;
    bool OnPlayerData(int slot, std::span<const uint8_t> state) override;
    void OnMoney(int slot, uint32_t money) override;
    void OnCursor(int slot, const std::array<uint32_t, 4>& state) override;

    // The mission (CampaignNetReceiverMission.cpp).
    void OnKillObject(uint32_t networkId, bool ship) override;
    void OnTeleportObject(const SNetTeleport& teleport) override;
    void OnDoorState(uint32_t networkId, bool open) override;
    void OnExitMission(const SNetExitMission& exit) override;
    void OnGravityTarget(const SNetGravityTarget& target) override;
    void OnTeleportEffect(const SNetTeleportEffect& effect) override;
    void OnUnpause() override;

private:
    CPlayer* PlayerOf(int slot) const;
    // Only a player of another computer: this computer's own players are steered here.
    CPlayer* RemotePlayerOf(int slot) const;
    CCampaign* Campaign() const;
    // Null without a campaign or with a hub that has no menus.
    CCampaignMenu* Hub() const;
    IMatterObject* Object(uint32_t networkId) const;
    void ShowMoney(int slot) const;
    void ShowGoods(int slot) const;

    VandekNet& m_Net;
    MissionSource m_Mission;
    const INetObjectLookup* m_Objects = nullptr;
    std::array<std::unique_ptr<SPlayerProfile>, 4> m_RemoteProfiles;
};
