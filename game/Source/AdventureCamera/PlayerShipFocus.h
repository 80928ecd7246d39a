#pragma once

#include "AdventureCamera/CameraFocus.h"

#include <cstdint>

class CGame;

// The camera's view of a player: the ship the game gives the player's slot, looked up afresh each time, so
// that a ship lost or replaced is followed at once. Active while that ship is alive; weight 1.
class CPlayerShipFocus : public ICameraFocus
{
public:
    // The game must outlive the focus.
    CPlayerShipFocus(const CGame& game, int32_t slot) : m_Game(game), m_Slot(slot) {}

    bool IsFocusActive() const override;
    // The origin without a ship.
    Corvath::Vector3 GetFocusPosition() const override;
    float GetFocusAngle() const override;
    float GetFocusWeight() const override { return 1.0f; }

private:
    const CGame& m_Game;
    const int32_t m_Slot;
};
