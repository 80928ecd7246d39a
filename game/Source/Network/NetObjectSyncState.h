#pragma once

#include "Network/NetInputs.h"
#include "Network/NetObjectRegistry.h"
#include "Network/NetPlayerPositions.h"
#include "Network/NetTriggerEffects.h"
#include "Network/NetUpdateTick.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <vector>

// Runs the effects of a networked trigger the host fired, at a client: its values (empty where unchanged)
// and the target's network id. False when this computer has no such trigger.
class INetTriggerReplay
{
public:
    virtual bool ReplayTrigger(const SNetTriggerFiring& firing) = 0;

protected:
    INetTriggerReplay() = default;
    ~INetTriggerReplay() = default;
};

// The players' ships as the game has them: where a slot's ship is (position, angle and cursor, the slot
// filled in) and its top speed (units a second); false for a slot without a ship. A host moves a remote
// owner's ship to the place it reported.
class INetPlayerShips
{
public:
    virtual bool GetShip(int slot, SNetPlayerPosition& place, float& topSpeed) = 0;
    virtual void MoveShip(const SNetPlayerPosition& place) = 0;

protected:
    INetPlayerShips() = default;
    ~INetPlayerShips() = default;
};

// The network object's part that keeps the world in step: the objects, the update tick, the inputs, the
// pending trigger firings and the collision hints.
struct SNetObjectSyncState
{
    static constexpr int kSlots = 4;

    CNetObjectRegistry m_Objects;
    CNetUpdateTick m_Tick;
    bool m_WasOn = false;
    uint64_t m_LastTick = 0;
    uint64_t m_LastFrame = 0;
    CNetInputSender m_Inputs;
    // The inputs of the slots played at other computers, as their owners sent them (host).
    std::array<NetInputValues, kSlots> m_RemoteInputs{};
    CNetEffectsPacker m_Effects;
    bool m_Replaying = false;
    INetTriggerReplay* m_Replay = nullptr;
    std::priority_queue<uint32_t> m_Collisions;
    // Ids a client asked the host to announce; each is asked for once.
    std::set<uint32_t> m_Asked;
    // The host's side of a client's collision list: the ids it keeps, for its own simulation to check.
    std::function<void(std::span<const uint32_t>)> m_CollisionHint;
    INetPlayerShips* m_Ships = nullptr;
    // Host: when each slot's owner last reported a place that was taken (network time, microseconds).
    std::array<uint64_t, kSlots> m_PlacedAt{};
    // Where this computer's local slots' inputs come from; by default their controllers.
    std::function<bool(int slot, NetInputValues& values)> m_InputSource;
    std::function<bool()> m_InputsHeld;
};
