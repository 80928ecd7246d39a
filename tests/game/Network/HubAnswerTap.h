/*
 * Stands between the network object and a real receiver: every call is handed on to m_Real with
 * its arguments unchanged, so the game behaves as it would without the tap. Only OnHubAnswer does
 * more, adding a copy of the answer to m_Answers first. A test installs the tap in place of the
 * receiver it wraps.
 */
#pragma once

#include "Network/NetGameReceiver.h"

#include <vector>

// The client's receiver as the game has it, with the hub's answers kept for the test to read.
class CAnswerTap final : public INetGameReceiver
{
public:
    explicit CAnswerTap(INetGameReceiver& real) : m_Real(real) {}

    // The real receiver's result is returned as it is, here and in OnPlayerData, so the caller
    // acts on the same value as without the tap.
    std::optional<SNetObjectInfo> FindObject(uint32_t id) const override { return m_Real.FindObject(id); }
    void OnCampaignSettings(const SNetCampaignSettings& s) override { m_Real.OnCampaignSettings(s); }
    void OnCampaignPlayers(const SNetCampaignPlayers& p) override { m_Real.OnCampaignPlayers(p); }
    void OnCampaignMovement(uint32_t code) override { m_Real.OnCampaignMovement(code); }
    void OnControllerChanged(int slot) override { m_Real.OnControllerChanged(slot); }
    void OnReadyChanged(int slot, bool ready) override { m_Real.OnReadyChanged(slot, ready); }
    void OnMenuState(const SNetMenuState& state) override { m_Real.OnMenuState(state); }
    void OnActionSelector(int slot, uint32_t value) override { m_Real.OnActionSelector(slot, value); }
    void OnVoiceActive(uint8_t bits) override { m_Real.OnVoiceActive(bits); }
    void OnPlayerProfile(int slot, std::span<const uint8_t> image) override
    {
        m_Real.OnPlayerProfile(slot, image);
    }
    bool OnPlayerData(int slot, std::span<const uint8_t> state) override
    {
        return m_Real.OnPlayerData(slot, state);
    }
    void OnMoney(int slot, uint32_t money) override { m_Real.OnMoney(slot, money); }
    void OnCursor(int slot, const std::array<uint32_t, 4>& state) override { m_Real.OnCursor(slot, state); }
    void OnHubAnswer(const SNetHubAnswer& answer) override
    {
        // Recorded before it is forwarded, so the answer is already in the list while the real
        // receiver handles it.
        m_Answers.push_back(answer);
        m_Real.OnHubAnswer(answer);
    }
    void OnLatencies(const SNetLatencies& latencies) override { m_Real.OnLatencies(latencies); }
    void OnKillObject(uint32_t id, bool ship) override { m_Real.OnKillObject(id, ship); }
    void OnTeleportObject(const SNetTeleport& teleport) override { m_Real.OnTeleportObject(teleport); }
    void OnDoorState(uint32_t id, bool open) override { m_Real.OnDoorState(id, open); }
    void OnExitMission(const SNetExitMission& exit) override { m_Real.OnExitMission(exit); }
    void OnGravityTarget(const SNetGravityTarget& target) override { m_Real.OnGravityTarget(target); }
    void OnTeleportEffect(const SNetTeleportEffect& effect) override { m_Real.OnTeleportEffect(effect); }
    void OnUnpause() override { m_Real.OnUnpause(); }

    // In order of arrival and never cleared here, so a test that asks repeatedly should compare
    // sizes or look for its request number. No lock guards it: read it on the thread that delivers
    // the callbacks.
    std::vector<SNetHubAnswer> m_Answers;

private:
    // Not owned: the wrapped receiver must outlive the tap.
    INetGameReceiver& m_Real;
};
