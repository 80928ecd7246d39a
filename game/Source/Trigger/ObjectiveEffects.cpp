/*
 * Sets the complete, active and secret flags of an objective from a trigger's switch. The
 * objective comes from the resolved first option and is changed in place. Only completion also
 * speaks to the player, and only when the game is a mission.
 */
#include "Trigger/ObjectiveEffects.h"

#include "Mission/Mission.h"
#include "Mission/MissionRecords.h"
#include "Trigger/EffectGames.h"

CEffectChangeObjectiveCompleteState::CEffectChangeObjectiveCompleteState()
    : TResolvingEffect({kOptionObjective, kOptionSwitch}, "Set {} Complete: {}")
{
}

void CEffectChangeObjectiveCompleteState::Execute(IGameObject* /*target*/)
{
    SObjective* const objective = GetResolved(0).objective;
    if (objective == nullptr)
    {
        return;
    }
    const bool complete = SwitchOf(1);
    CMission* const mission = AsMission(m_Game);
    // The old flag is read before it is overwritten below, so completing an objective twice
    // announces it once. Clearing the flag in between allows a second message.
    if (complete && !objective->m_Complete && mission != nullptr)
    {
        // Duration 0: the console's own.
        mission->ShowMessage(ObjectiveCompleteMessage(objective->m_Name), 0.0f);
    }
    objective->m_Complete = complete;
}

CEffectChangeObjectiveActiveState::CEffectChangeObjectiveActiveState()
    : TResolvingEffect({kOptionObjective, kOptionSwitch}, "Set {} Active: {}")
{
}

void CEffectChangeObjectiveActiveState::Execute(IGameObject* /*target*/)
{
    if (SObjective* const objective = GetResolved(0).objective)
    {
        objective->m_Active = SwitchOf(1);
    }
}

CEffectChangeObjectiveSecretState::CEffectChangeObjectiveSecretState()
    : TResolvingEffect({kOptionObjective, kOptionSwitch}, "Set {} Secret: {}")
{
}

void CEffectChangeObjectiveSecretState::Execute(IGameObject* /*target*/)
{
    if (SObjective* const objective = GetResolved(0).objective)
    {
        objective->m_Secret = SwitchOf(1);
    }
}

std::string ObjectiveCompleteMessage(const std::string& name)
{
    std::string message = "<0xFF00FF00>OBJECTIVE COMPLETE: <0xFF0000FF>" + name;
    // The colour tags count towards the limit. The fixed text takes 44 characters, which leaves
    // 467 for the name; a name of 500 loses its last 33.
    if (message.size() > CEffectChangeObjectiveCompleteState::kMaxMessageLength)
    {
        message.resize(CEffectChangeObjectiveCompleteState::kMaxMessageLength);
    }
    return message;
}
