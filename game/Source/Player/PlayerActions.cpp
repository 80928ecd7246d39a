/*
 * Runs a player's actions: which dock slot's action is current, and the state machine that starts,
 * continues and stops it on the ship. A request goes to SetActiveAction, which hands over to
 * StopAction, ContinueAction or StartAction; starting a ship action also locks the target under
 * the aim, and stopping releases it. While the dock selector is open, SteerDockSelector previews
 * the slot's action, and closing it passes a local player's slot to ChooseDockSlot. Weapon groups
 * are addressed through m_CurrentAction, so a running action has to be stopped before the current
 * one changes.
 */
#include "Mission/MissionRecords.h"
#include "Player/Player.h"
#include "Player/PlayerAimMath.h"
#include "Player/PlayerHud.h"
#include "Player/PlayerSlot.h"

namespace
{
constexpr int32_t kDockSlots = 9;
} // namespace

// Weapon actions count from 1 and the ship's groups from 0, so action 1 looks up group 0. The
// gravity beam counts as present even without a ship; the empty, last and stepping actions never
// do, which keeps StepDockSlot from landing on them.
bool CPlayer::HasAction(const int32_t action) const
{
    const CPlayerShip* const ship = GetShip();
    if (action >= 1 && action <= CPlayerShip::kWeaponGroupCount)
    {
        return ship != nullptr && ship->GetWeaponGroup(action - 1) != nullptr;
    }
    return action == kActionGravity ||
           (action == kActionAbility && ship != nullptr && ship->GetAbility() != nullptr);
}

// A permission that is off turns the action into request 0, which also makes SetActiveAction stop
// it if it is already running.
int32_t CPlayer::RequestFor(const int32_t action, const SMissionSettings& settings) const
{
    if (action >= 1 && action <= CPlayerShip::kWeaponGroupCount)
    {
        return settings.m_PlayersAttack ? kStateWeapon : kStateIdle;
    }
    if (action == kActionAbility)
    {
        return settings.m_PlayersUseAbilities ? kStateAbility : kStateIdle;
    }
    if (action == kActionGravity)
    {
        return settings.m_PlayersUseGravityBeam ? kStateGravity : kStateIdle;
    }
    return kStateIdle;
}

void CPlayer::ReleaseLock()
{
    m_Locked.Reset();
    if (CPlayerShip* const ship = GetShip(); ship != nullptr)
    {
        ship->SetLockedObject(nullptr);
    }
}

// The caller must have checked for a ship, and m_CurrentAction must still be the action that was
// started, since it names the weapon group to stop.
void CPlayer::StopAction(const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    switch (m_ActionState)
    {
    case kStateWeapon:
        ship.StopWeaponGroup(step.m_Now, m_CurrentAction - 1);
        break;
    case kStateAbility:
        ship.EndAbility(step.m_Now);
        break;
    case kStateGravity:
        ship.EndGravity();
        break;
    case kStateDockSelection:
        if (step.m_Sounds != nullptr)
        {
            step.m_Sounds->PlayAtListener(kSoundDockClose);
        }
        if (IsLocal())
        {
            // The state is idle before the choice is applied, so code reached from ChooseDockSlot
            // sees the selector as closed.
            m_ActionState = kStateIdle;
            ChooseDockSlot(m_DockSelector.GetSlot());
        }
        break;
    default:
        break;
    }
    m_ActionState = kStateIdle;
    ReleaseLock();
}

// False from the ship makes SetActiveAction stop the action and mark it finished; an open selector
// goes on until the request changes.
bool CPlayer::ContinueAction(const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    switch (m_ActionState)
    {
    case kStateWeapon:
        return ship.ContinueWeaponGroup(step.m_Now, step.m_Dt, m_CurrentAction - 1);
    case kStateAbility:
        return ship.ContinueAbility(step.m_Now, step.m_Dt);
    case kStateGravity:
        return ship.ContinueGravity(step.m_Dt);
    case kStateDockSelection:
        SteerDockSelector(step);
        return true;
    default:
        return true;
    }
}

void CPlayer::StartAction(const int32_t request, const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    if (request == kStateDockSelection)
    {
        const int32_t slot = FirstDockSlotOf(m_CurrentAction);
        // Opens on the slot that holds the current action, or on slot 0 when that slot's action is
        // a different one.
        m_DockSelector.Open(GetDockAction(slot) == m_CurrentAction ? slot : 0);
        if (step.m_Sounds != nullptr)
        {
            step.m_Sounds->PlayAtListener(kSoundDockOpen);
        }
        m_ActionState = kStateDockSelection;
        return;
    }
    if (m_Target.Get() != nullptr)
    {
        m_Locked = m_Target;
        // The offset runs from the locked object to the aimed point, so the aim can travel with
        // the object: ship at x 10, aim 5 and object at 14 give 1.
        m_LockOffset = Minus(Plus(ship.GetPosition(), m_Aim), m_Locked->GetPosition());
    }
    ship.SetLockedObject(m_Locked.Get());
    bool started = false;
    if (request == kStateWeapon)
    {
        started = ship.StartWeaponGroup(step.m_Now, step.m_Dt, m_CurrentAction - 1);
    }
    else if (request == kStateAbility)
    {
        started = ship.StartAbility(step.m_Now, step.m_Dt);
    }
    else if (request == kStateGravity)
    {
        started = ship.TryStartGravity();
    }
    // A refused start counts as finished, so a held request does not try again on each step.
    m_ActionState = started ? request : kStateFinished;
}

// A held weapon request starts the group, then continues it call by call until the ship answers
// false; the finished state then lasts until request 0. Going from one running action straight to
// another stops and starts within the same call. The ship check here is what lets the three
// helpers dereference it.
void CPlayer::SetActiveAction(const int32_t request, const SPlayerStep& step)
{
    if (GetShip() == nullptr)
    {
        return;
    }
    if ((request == kStateIdle && m_ActionState == kStateFinished) ||
        (m_ActionState != request && m_ActionState != kStateFinished))
    {
        StopAction(step);
    }
    if (m_ActionState == kStateFinished && request != kStateFinished && request != kStateIdle)
    {
        // A finished action waits until its request changes.
        return;
    }
    if (m_ActionState != kStateIdle && m_ActionState == request)
    {
        if (!ContinueAction(step))
        {
            StopAction(step);
            m_ActionState = kStateFinished;
        }
        return;
    }
    if (m_ActionState == kStateIdle && request != kStateIdle)
    {
        StartAction(request, step);
    }
}

void CPlayer::SelectAction(const int32_t action, const SPlayerStep& step)
{
    // Closing the selector can itself change a local player's current action, so it comes before
    // the comparison below.
    if (m_ActionState == kStateDockSelection)
    {
        SetActiveAction(kStateIdle, step);
    }
    if (action == m_CurrentAction)
    {
        return;
    }
    if (m_ActionState != kStateIdle)
    {
        SetActiveAction(kStateIdle, step);
    }
    // An action the ship lacks has still stopped the running one, but the current action stays.
    // The dock slots are not touched here.
    if (HasAction(action))
    {
        m_LastAction = m_CurrentAction;
        m_CurrentAction = action;
    }
    ShowDockIcons(-1);
}

// Walks the ring of slots 1 to 8 from the current one and leaves out slot 0: from slot 1,
// direction -1 gives 0, which wraps to 8. Slots whose action the ship lacks are passed over, and
// -1 means no other slot qualifies.
int32_t CPlayer::StepDockSlot(const int32_t direction) const
{
    int32_t slot = m_CurrentDockSlot;
    for (int32_t tries = 0; tries < kDockSlots - 1; ++tries)
    {
        slot += direction;
        slot = slot < 1 ? 8 : (slot > 8 ? 1 : slot);
        if (slot == m_CurrentDockSlot)
        {
            break;
        }
        if (HasAction(GetDockAction(slot)))
        {
            return slot;
        }
    }
    return -1;
}

// Choosing what is already current returns early, as otherwise the last action would be
// overwritten by the current one. The arguments are copies, so m_LastAction itself can be passed
// in: current 2 and last 7 become current 7 and last 2.
bool CPlayer::ChangeCurrent(const int32_t action, const int32_t dockSlot)
{
    if (action == m_CurrentAction && dockSlot == m_CurrentDockSlot)
    {
        return false;
    }
    m_LastAction = m_CurrentAction;
    m_LastDockSlot = m_CurrentDockSlot;
    m_CurrentAction = action;
    m_CurrentDockSlot = dockSlot;
    if (action == kActionGravity)
    {
        BuildGravityRing();
    }
    return true;
}

void CPlayer::ChooseDockSlot(const int32_t dockSlot)
{
    // The slot is sent before its action is looked up, so even an empty slot is reported.
    if (IsLocal() && m_SlotRecord != nullptr)
    {
        m_SlotRecord->SendActionSelectorChange(dockSlot);
    }
    const int32_t action = GetDockAction(dockSlot);
    if (action == kActionEmpty)
    {
        return;
    }
    if (action >= 1 && action <= CPlayerShip::kWeaponGroupCount)
    {
        if (HasAction(action))
        {
            ChangeCurrent(action, dockSlot);
        }
    }
    else if (action == kActionAbility)
    {
        if (HasAction(action))
        {
            // The dock slot stays where it was, so a later clockwise or counter-clockwise step
            // starts from there.
            ChangeCurrent(action, m_CurrentDockSlot);
        }
    }
    else if (action == kActionLast)
    {
        ChangeCurrent(m_LastAction, m_CurrentDockSlot);
    }
    else if (action == kActionClockwise || action == kActionCounterClockwise)
    {
        // Clockwise goes down the slot numbers, from 3 to 2, if the ship has the action in slot 2.
        const int32_t slot = StepDockSlot(action == kActionClockwise ? -1 : 1);
        if (slot >= 0)
        {
            ChangeCurrent(GetDockAction(slot), slot);
        }
    }
    else
    {
        ChangeCurrent(action, dockSlot);
    }
    ShowDockIcons(-1);
}

void CPlayer::ShowDockIcons(const int32_t slotAction)
{
    if (m_Hud != nullptr)
    {
        m_Hud->SetDockIcons(*this, m_CurrentAction, slotAction);
    }
}

void CPlayer::SteerDockSelector(const SPlayerStep& step)
{
    const float x = Value(kAimRight) - Value(kAimLeft);
    const float y = Value(kAimUp) - Value(kAimDown);
    if (m_DockSelector.Steer(x, y, step.m_Dt) && step.m_Sounds != nullptr)
    {
        step.m_Sounds->PlayAtListener(kSoundDockStep);
    }
    // Resolves the slot much as ChooseDockSlot does but changes no choice, so the HUD shows what
    // closing the selector here would lead to.
    const int32_t slotAction = GetDockAction(m_DockSelector.GetSlot());
    if ((slotAction >= 1 && slotAction <= kActionAbility && HasAction(slotAction)))
    {
        ShowDockIcons(slotAction);
    }
    else if (slotAction == kActionLast)
    {
        ShowDockIcons(m_LastAction);
    }
    else if (slotAction == kActionClockwise || slotAction == kActionCounterClockwise)
    {
        const int32_t slot = StepDockSlot(slotAction == kActionClockwise ? -1 : 1);
        // When no other slot qualifies, the icons stay as they were last set.
        if (slot >= 0)
        {
            ShowDockIcons(GetDockAction(slot));
        }
    }
    else
    {
        // Nothing to choose there: the dock shows the current action twice.
        ShowDockIcons(m_CurrentAction);
    }
}
