#pragma once

#include "GameObject/DoorInterface.h"
#include "Ship/Ship.h"

#include <cstdint>

// A ship that opens and closes. Its kind is the sign of its maximum battery: above 0 it opens when hit
// and lets everything pass while open; below 0 it lets things pass while open but hits do not open it; 0
// only animates and stays solid. It never loses shield and has no AI step or death check.
class CDoor : public CShip, public IDoor
{
public:
    static constexpr uint32_t kSoundOpensOnHit = 6012;
    static constexpr uint32_t kSoundPassable = 6013;
    static constexpr uint32_t kSoundSolid = 6011;
    static constexpr uint32_t kDoorCollideGroup = 1;
    static constexpr uint32_t kDoorCollideTarget = 4095;

    CDoor(uint32_t creationKind, uint32_t creationSource);

    // A door of the definition under the id, or null (the door deleted) when Init fails.
    static CDoor* CreateDoor(const SShipDesc& desc, uint32_t definitionId);

    bool Init(const SShipDesc& desc) override;
    IGameObject* Clone() const override;
    void CopyFrom(const IGameObject& source) override;
    void SetGhost(uint32_t mask) override;
    void AddGhost(int32_t n) override;
    void Update() override;
    void ChangeShield(float amount, const Corvath::Vector3& source, bool runningTotal, bool show) override;
    void AddShield(float amount, bool show) override;
    IDoor* AsDoor() override { return this; }

    bool IsOpen() const override { return m_Open; }
    // Sends the new state first when hosting; answers whether the door's sound was handed to the mission.
    bool SetOpen(bool open) override;
    bool Toggle() override { return SetOpen(!m_Open); }
    void ApplyHostState(bool open) override;

    // The door's own drawing, unswayed: when no animation runs it plays "open_idle" or "close_idle" by its
    // state, then advances by the game step. The world draws doors as ships (Draw).
    virtual void DrawDoor(Corvath::IGraphics& graphics, bool force);

    // -1, 0 or 1: the sign of the maximum battery.
    int32_t GetKind() const;

protected:
    void ApplyCollisionFilter() override;

private:
    // Answers whether the door's sound was handed to the mission.
    bool ChangeOpen(bool open, IRunningMission* mission);
    void PlayDoorAnimation(bool open);
    // Ships' models do not animate; a door's plays its open and close animations on vertices of its own,
    // when its mesh has animations, so that doors of one mesh show their own states.
    void AnimateModel();
    uint32_t GetSoundId() const;
    // Ghosts pass everything, as does an open door of a kind other than 0.
    bool Passable() const { return GetKind() != 0 && m_Open; }

    bool m_Open = false;
};
