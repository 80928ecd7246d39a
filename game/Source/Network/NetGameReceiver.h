#pragma once

#include "Network/NetMessageLayouts.h"

#include <cstdint>
#include <optional>
#include <span>

// A synchronised object as the receivers check it: whether it is a player's ship and which slot owns it
// (none: the host's).
struct SNetObjectInfo
{
    bool m_Ship = false;
    std::optional<int> m_OwnerSlot;
};

// The game as the network messages reach it, on the main thread: the hub, the campaign, the players and
// the running mission. Every value has passed its message's layout and limits; a receiver that still
// cannot use one answers false and the network layer counts the message as refused.
class INetGameReceiver
{
public:
    virtual ~INetGameReceiver() = default;

    // The object registry's view of a network id; none for an id it does not hold.
    virtual std::optional<SNetObjectInfo> FindObject(uint32_t networkId) const = 0;

    virtual void OnCampaignSettings(const SNetCampaignSettings& settings) = 0;
    virtual void OnCampaignPlayers(const SNetCampaignPlayers& players) = 0;
    virtual void OnCampaignMovement(uint32_t code) = 0;
    virtual void OnControllerChanged(int slot) = 0;
    virtual void OnReadyChanged(int slot, bool ready) = 0;
    virtual void OnMenuState(const SNetMenuState& state) = 0;
    virtual void OnActionSelector(int slot, uint32_t value) = 0;
    virtual void OnVoiceActive(uint8_t talkingBits) = 0;

    virtual void OnPlayerProfile(int slot, std::span<const uint8_t> image) = 0;
    // The player's saved state from the host; false (the old state kept) when it does not load whole.
    virtual bool OnPlayerData(int slot, std::span<const uint8_t> state) = 0;
    virtual void OnMoney(int slot, uint32_t money) = 0;
    virtual void OnCursor(int slot, const std::array<uint32_t, 4>& state) = 0;
    virtual void OnHubAnswer(const SNetHubAnswer& answer) = 0;

    virtual void OnLatencies(const SNetLatencies& latencies) = 0;
    virtual void OnKillObject(uint32_t networkId, bool ship) = 0;
    virtual void OnTeleportObject(const SNetTeleport& teleport) = 0;
    virtual void OnDoorState(uint32_t networkId, bool open) = 0;
    virtual void OnExitMission(const SNetExitMission& exit) = 0;
    virtual void OnGravityTarget(const SNetGravityTarget& target) = 0;
    virtual void OnTeleportEffect(const SNetTeleportEffect& effect) = 0;
    virtual void OnUnpause() = 0;
};

// The host's economy, which alone changes money and inventories: the hub's shop, ship builder and trades
// answer a slot's action with the text the player is shown ("" when done).
struct SNetHubDecision
{
    bool m_Done = false;
    std::string m_Text;
};

class INetHubAuthority
{
public:
    virtual ~INetHubAuthority() = default;

    // Buy, sell, build and trade offers of one slot.
    virtual SNetHubDecision Decide(const SNetHubRequest& request) = 0;
    // The whole exchange between two slots' offers, or nothing of it.
    virtual SNetHubDecision Trade(int pickedFirst, int pickedLast) = 0;
    // Drops a slot's trade offer (after an exchange or a refusal).
    virtual void ClearTradeOffer(int slot) = 0;
    // The slot's player's saved state, as SRV_PLAYER_DATA carries it; false without a player.
    virtual bool WritePlayerData(int slot, Corvath::NetPacket& packet) = 0;
};
