#pragma once

#include "GameObject/NetworkControlledObject.h"

#include "Math/Vector3.h"

class CPlayer;

// A player's part in the network game: network id slot - 256, kind "plyr", its subject the player's ship.
// A state the network receives for a player of this computer places the ship when its flag is 0.
class CPlayerNetworkPart final : public NetworkControlledObject
{
public:
    static constexpr uint32_t kSyncClass = 4;

    explicit CPlayerNetworkPart(CPlayer& player);

    IMatterObject* GetNetworkOwner() override;
    // Players are made by each computer's campaign, never from a record.
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindPlayer; }
    // The campaign keeps the player.
    void ReleaseOwner() override {}

    // With flag 0 the position goes into the ship's body, and the velocity too for a dynamic body.
    // Nothing for a player of another computer.
    void ApplyState(uint32_t flag, const Corvath::Vector3& position, const Corvath::Vector3& velocity);
    bool WasLastStatePlaced() const { return m_LastStatePlaced; }
    const Corvath::Vector3& GetReceivedPosition() const { return m_Position; }
    const Corvath::Vector3& GetReceivedVelocity() const { return m_Velocity; }

private:
    CPlayer& m_Player;
    Corvath::Vector3 m_Position;
    Corvath::Vector3 m_Velocity;
    bool m_LastStatePlaced = false;
};
