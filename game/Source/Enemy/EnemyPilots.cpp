/*
 * Answers the mission's pilot lookup with the object's own AI controller.
 */
#include "Enemy/EnemyPilots.h"

#include "Enemy/Enemy.h"
#include "GameObject/MatterObject.h"

IMissionEnemy* CEnemyPilots::FindPilot(IMatterObject& object) const
{
    return object.GetAIController();
}
