#pragma once

#include <mutex>

namespace platform
{

// A lock that the thread holding it may enter again; it is free once every Enter has its Leave.
class CriticalSection
{
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { m_Mutex.lock(); }
    bool TryEnter() { return m_Mutex.try_lock(); }
    // Only the thread that entered may leave.
    void Leave() { m_Mutex.unlock(); }

private:
    std::recursive_mutex m_Mutex;
};

// Holds a critical section for the lifetime of a scope.
class ScopedLock
{
public:
    explicit ScopedLock(CriticalSection& section) : m_Section(section) { m_Section.Enter(); }
    ~ScopedLock() { m_Section.Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& m_Section;
};

} // namespace platform
