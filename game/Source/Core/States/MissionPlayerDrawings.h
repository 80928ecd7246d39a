#pragma once

#include "Mission/MissionDrawing.h"

class CMission;

// The players of the mission being drawn, as their ships, rings and HUDs are drawn: the mission's player
// of a slot when it draws itself. None without a mission.
class CMissionPlayerDrawings final : public IPlayerDrawingSource
{
public:
    // The mission must outlive its use here; null leaves no player to draw.
    void SetMission(const CMission* mission) { m_Mission = mission; }

    IPlayerDrawing* GetPlayerDrawing(int32_t slot) const override;

private:
    const CMission* m_Mission = nullptr;
};
