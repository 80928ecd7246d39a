#pragma once

#include "Mission/MissionObjectNetwork.h"
#include "Network/NetObjectSyncState.h"

#include <cstdint>
#include <span>

class CEquationSolver;
class CMission;
class NetworkControlledObject;
class VandekNet;

// A running mission as the network object's world, for as long as this lives: a client makes the host's
// announced ships, items and projectiles in the mission by their factories; the players' ships tell their
// places and take those a remote owner reports (INetPlayerShips); the host's networked trigger firings run
// from the mission's trigger set with the host's values (INetTriggerReplay); no inputs go out while the
// mission is paused. The destructor takes all of it back, so one at a time binds a network object. The
// network object and the mission outlive it.
class CMissionNetObjects final : public INetPlayerShips,
                                 public INetTriggerReplay,
                                 public IMissionObjectNetwork
{
public:
    // The solver gives announced bullets their path equations; null: they stay where they were fired.
    CMissionNetObjects(VandekNet& net, CMission& mission, const CEquationSolver* solver);
    ~CMissionNetObjects();
    CMissionNetObjects(const CMissionNetObjects&) = delete;
    CMissionNetObjects& operator=(const CMissionNetObjects&) = delete;

    bool GetShip(int slot, SNetPlayerPosition& place, float& topSpeed) override;
    void MoveShip(const SNetPlayerPosition& place) override;
    // False for a trigger the mission lacks or one that is not networked here.
    bool ReplayTrigger(const SNetTriggerFiring& firing) override;

    bool DecidesWorld() const override;
    // Only the host sends kills.
    void SendKillObject(uint32_t networkId, bool ship) override;
    void SendGravityTarget(int32_t slot, uint32_t targetNetworkId, const Corvath::Vector3& offset) override;
    void SendTeleport(uint32_t networkId, const Corvath::Vector3& position, float angle) override;
    void SendTeleportEffect(const Corvath::Vector3& newPosition, const Corvath::Vector3& oldPosition,
                            float size) override;
    void ReportFireballContact(uint32_t instanceId) override;

private:
    NetworkControlledObject* MakeProjectile(uint32_t networkId, std::span<const uint8_t> record);

    VandekNet& m_Net;
    CMission& m_Mission;
    const CEquationSolver* const m_Solver;
};
