#include "Trigger/MissionEndEffects.h"

#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"

namespace
{

void EndWith(CGame* const game, const int32_t result)
{
    if (CMission* const mission = AsMission(game))
    {
        // Not immediate: the mission passes through its ending with the banner.
        mission->EndMission(result, false);
    }
}

} // namespace

CEffectMissionVictory::CEffectMissionVictory() : TResolvingEffect({}, "Mission Success")
{
}

void CEffectMissionVictory::Execute(IGameObject* /*target*/)
{
    EndWith(m_Game, CMission::kResultSuccess);
}

CEffectMissionDefeat::CEffectMissionDefeat() : TResolvingEffect({}, "Mission Failure")
{
}

void CEffectMissionDefeat::Execute(IGameObject* /*target*/)
{
    EndWith(m_Game, CMission::kResultFailure);
}
