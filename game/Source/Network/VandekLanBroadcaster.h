#pragma once

#include "System/SystemClock.h"

#include <functional>

// While the Join page searches, sends a query now and every 3 s; each fire also ages the game list, so
// entries go once their time passes even when no answer renews them. A one-shot event on the system clock,
// scheduled again from each fire while searching lasts: switching searching off stops the queries after
// the fire already scheduled.
class VandekLanBroadcaster final : public Corvath::CoreTimeEvent
{
public:
    static constexpr double kQuerySeconds = 3.0;

    // `now` is the clock's time in seconds.
    VandekLanBroadcaster(Corvath::SystemClock& clock, std::function<void()> sendQuery,
                         std::function<void(double now)> age);
    ~VandekLanBroadcaster() override;
    VandekLanBroadcaster(const VandekLanBroadcaster&) = delete;
    VandekLanBroadcaster& operator=(const VandekLanBroadcaster&) = delete;

    // On: a query at once and the next one scheduled.
    void SetSearching(bool searching);
    bool IsSearching() const { return m_Searching; }
    bool IsScheduled() const { return m_Scheduled; }
    // Unless already scheduled: a fire kQuerySeconds from now.
    void Schedule();

    // A fire the clock reports as cancelled (`reserved` not 0) only clears the flags.
    int32_t Fire(uint32_t reserved, int32_t argument) override;

private:
    Corvath::SystemClock& m_Clock;
    const std::function<void()> m_SendQuery;
    const std::function<void(double)> m_Age;
    bool m_Scheduled = false;
    bool m_Searching = false;
};
