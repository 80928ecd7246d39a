#pragma once

#include "System/GameTimer.h"

#include <cstdint>

// A timer of a game: its id and the timer its game clock made. The entry destroys the timer through its
// clock, so it must not outlive the clock.
struct SGameTimerEntry
{
    SGameTimerEntry(int32_t id, Corvath::CGameTimer* timer) : m_Id(id), m_Timer(timer) {}
    ~SGameTimerEntry()
    {
        if (m_Timer != nullptr)
        {
            m_Timer->Destroy();
        }
    }
    SGameTimerEntry(const SGameTimerEntry&) = delete;
    SGameTimerEntry& operator=(const SGameTimerEntry&) = delete;

    int32_t m_Id;
    Corvath::CGameTimer* m_Timer;
};

inline int32_t IdOf(const SGameTimerEntry& entry)
{
    return entry.m_Id;
}
