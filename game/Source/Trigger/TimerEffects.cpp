/*
 * Lets triggers set, pause, stop, start and reset game timers. Each Execute asks TimerOf for the
 * timer behind option 0 and does nothing when there is none. Only the setting effect reads a
 * second option, the duration, and checks it before use.
 */
#include "Trigger/TimerEffects.h"

#include "Core/GameTimerEntry.h"
#include "Toolbox/Log.h"

#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x13E, "Source/Trigger/TimerEffects"};

// The game timer option 0 named when play started, or null.
template <typename Effect> Corvath::CGameTimer* TimerOf(const Effect& effect)
{
    // Either the entry or the timer inside it can be missing. Both cases give null, so callers
    // need only one test.
    const SGameTimerEntry* const entry = effect.GetResolved(0).timer;
    return entry != nullptr ? entry->m_Timer : nullptr;
}

} // namespace

CEffectSetTimer::CEffectSetTimer()
    : TResolvingEffect({kOptionTimer, kOptionConstantOrVariable}, "Set {} to {}")
{
}

void CEffectSetTimer::Execute(IGameObject* /*target*/)
{
    Corvath::CGameTimer* const timer = TimerOf(*this);
    if (timer == nullptr)
    {
        return;
    }
    float seconds = ValueOfOption(1);
    // NaN is replaced before SetDuration sees it; other values, negative ones too, go through as
    // they are.
    if (std::isnan(seconds))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Set Timer: the duration of timer '%s' is not a number; it is set to 0",
                           timer->GetName().c_str());
        seconds = 0.0f;
    }
    timer->SetDuration(seconds);
}

CEffectPauseTimer::CEffectPauseTimer() : TResolvingEffect({kOptionTimer}, "Pause {}")
{
}

void CEffectPauseTimer::Execute(IGameObject* /*target*/)
{
    if (Corvath::CGameTimer* const timer = TimerOf(*this))
    {
        timer->Pause();
    }
}

CEffectStopTimer::CEffectStopTimer() : TResolvingEffect({kOptionTimer}, "Stop {}")
{
}

void CEffectStopTimer::Execute(IGameObject* /*target*/)
{
    if (Corvath::CGameTimer* const timer = TimerOf(*this))
    {
        timer->Stop();
    }
}

CEffectStartTimer::CEffectStartTimer() : TResolvingEffect({kOptionTimer}, "Start {}")
{
}

void CEffectStartTimer::Execute(IGameObject* /*target*/)
{
    if (Corvath::CGameTimer* const timer = TimerOf(*this))
    {
        timer->Start();
    }
}

CEffectResetTimer::CEffectResetTimer() : TResolvingEffect({kOptionTimer}, "Reset {}")
{
}

void CEffectResetTimer::Execute(IGameObject* /*target*/)
{
    if (Corvath::CGameTimer* const timer = TimerOf(*this))
    {
        // Only the run-out state is addressed here; no Stop or Start goes with it.
        timer->ClearExpired();
    }
}
