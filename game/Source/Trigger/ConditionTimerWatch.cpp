/*
 * Keeps a map from each watched timer to the conditions listening to it, and passes the timer's
 * expired and cleared events on to them. The first condition of a timer adds the handlers and the
 * last one to leave removes them. The map holds bare pointers, so a condition has to unwatch
 * before it dies.
 */
#include "Trigger/ConditionTimerWatch.h"

#include "Trigger/Conditions.h"

#include "System/GameTimer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{

using WatcherMap = std::map<const Corvath::CGameTimer*, std::vector<CConditionTimerDone*>>;

WatcherMap& Watchers()
{
    static WatcherMap watchers;
    return watchers;
}

bool OnTimerEvent(Corvath::CGameTimer* timer, const Corvath::SEvent event, void* /*user*/)
{
    const auto found = Watchers().find(timer);
    if (found == Watchers().end())
    {
        return false;
    }
    // Handlers are added for two events alone, so whatever is not the expiry is the clearing and
    // turns the conditions off.
    const bool expired = event.m_SubCode == Corvath::TIMER_EVENT_EXPIRED;
    for (CConditionTimerDone* const condition : found->second)
    {
        condition->SetExpired(expired);
    }
    return false;
}

constexpr uint32_t kWatchedEvents[] = {Corvath::TIMER_EVENT_EXPIRED, Corvath::TIMER_EVENT_CLEARED};

} // namespace

void WatchTimer(Corvath::CGameTimer& timer, CConditionTimerDone& condition)
{
    std::vector<CConditionTimerDone*>& conditions = Watchers()[&timer];
    if (conditions.empty())
    {
        for (const uint32_t event : kWatchedEvents)
        {
            timer.AddHandler(event, OnTimerEvent, nullptr);
        }
    }
    conditions.push_back(&condition);
}

void UnwatchTimer(Corvath::CGameTimer& timer, CConditionTimerDone& condition)
{
    const auto found = Watchers().find(&timer);
    if (found == Watchers().end())
    {
        return;
    }
    std::vector<CConditionTimerDone*>& conditions = found->second;
    const auto at = std::find(conditions.begin(), conditions.end(), &condition);
    if (at == conditions.end())
    {
        return;
    }
    conditions.erase(at);
    if (conditions.empty())
    {
        // The reference to the list dies with this entry and must not be used below.
        Watchers().erase(found);
        for (const uint32_t event : kWatchedEvents)
        {
            timer.RemoveHandler(event, OnTimerEvent);
        }
    }
}
