/*
 * Answers a mission's questions by asking the core afresh on each call, and keeps no state of its
 * own between calls.
 */
#include "Core/CoreMissionHost.h"

#include "Core/Core.h"
#include "Core/States/CoreState.h"

namespace
{
// The controllers' pause action.
constexpr uint32_t kPauseAction = 10;
} // namespace

bool CCoreMissionHost::IsMissionStateCurrent() const
{
    const ICoreState* const state = m_Core.GetStates().Current();
    return state != nullptr &&
           (state->Kind() == CORE_STATE_MISSION || state->Kind() == CORE_STATE_MISSION_LOADING);
}

void CCoreMissionHost::ClearPostProcessing()
{
    m_Core.SetPostProcessing(false);
}

bool CCoreMissionHost::WasPausePressed(const int32_t controller) const
{
    const Corvath::CGameController* const pad = m_Core.GetPlayerController(controller);
    // Only the change from zero to non-zero counts, so a button held down reports one press, not
    // one per frame. A missing controller reports none.
    return pad != nullptr && pad->GetPreviousValue(kPauseAction) == 0.0f &&
           pad->GetValue(kPauseAction) != 0.0f;
}
