#include "Player/Player.h"

namespace
{

constexpr int32_t kLastDockSlot = 8;

bool IsDockSlot(const uint32_t value)
{
    return value <= static_cast<uint32_t>(kLastDockSlot);
}

} // namespace

CPlayer::CursorState CPlayer::GetCursorState() const
{
    return {static_cast<uint32_t>(m_CurrentAction), static_cast<uint32_t>(m_CurrentDockSlot),
            static_cast<uint32_t>(m_LastAction), static_cast<uint32_t>(m_LastDockSlot)};
}

// Only the actions the ship can use are taken: a running weapon group is stepped by the current action's
// number, so an action it lacks must never become current.
bool CPlayer::ApplyCursorState(const CursorState& state)
{
    if (IsLocal() || (m_ActionState != kStateIdle && m_ActionState != kStateFinished))
    {
        return false;
    }
    const auto current = static_cast<int32_t>(state[0]);
    const auto last = static_cast<int32_t>(state[2]);
    if (state[0] > static_cast<uint32_t>(kActionAbility) ||
        state[2] > static_cast<uint32_t>(kActionAbility) || !HasAction(current) || !HasAction(last) ||
        !IsDockSlot(state[1]) || !IsDockSlot(state[3]))
    {
        return false;
    }
    const bool gravityNow = current == kActionGravity && m_CurrentAction != kActionGravity;
    m_CurrentAction = current;
    m_CurrentDockSlot = static_cast<int32_t>(state[1]);
    m_LastAction = last;
    m_LastDockSlot = static_cast<int32_t>(state[3]);
    if (gravityNow)
    {
        BuildGravityRing();
    }
    ShowDockIcons(-1);
    return true;
}
