#pragma once

#include "Mission/MissionServices.h"

// The pilots of world objects as the mission finds them: the AI controller each object keeps.
class CEnemyPilots final : public IEnemyPilots
{
public:
    IMissionEnemy* FindPilot(IMatterObject& object) const override;
};
