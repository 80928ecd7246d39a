#pragma once

namespace Corvath
{
class CGameTimer;
}

class CConditionTimerDone;

// Tells the Timer Expired conditions of a game timer when it runs out and when its run-out state is
// cleared. All conditions of one timer share one handler on it: a timer removes a handler by its callback
// alone, so handlers of their own would take out each other's and leave destroyed conditions listening.
// Main thread only, like the timers.
void WatchTimer(Corvath::CGameTimer& timer, CConditionTimerDone& condition);
// Nothing when the condition does not watch that timer.
void UnwatchTimer(Corvath::CGameTimer& timer, CConditionTimerDone& condition);
