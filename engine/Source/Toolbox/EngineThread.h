#pragma once

#include "platform/kernel/Event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Corvath
{

using EngineThreadFunction = void (*)(void* user);

// The record of a long-lived engine thread. It is counted: one reference for the creator and one for the
// thread itself, which drops its own when its function returns.
class EngineThread
{
public:
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    uint32_t Id() const { return m_ThreadId; }
    // Blocks until the thread's function has returned.
    void WaitUntilFinished() { m_Finished.Wait(); }
    // Drops one reference; the last one frees the record.
    void Release();

private:
    friend EngineThread* CreateEngineThread(EngineThreadFunction function, void* user);
    EngineThread(EngineThreadFunction function, void* user) : m_Function(function), m_User(user) {}
    ~EngineThread() = default;
    void Run();

    std::atomic<int32_t> m_RefCount{2};
    uint32_t m_ThreadId = 0;
    const EngineThreadFunction m_Function;
    void* const m_User;
    platform::Event m_Started{platform::EventReset::Auto};
    platform::Event m_Finished{platform::EventReset::Manual};
};

// Starts a thread on the function and returns once the thread is in the registry; the caller owns one
// reference. Null when no thread could be started.
EngineThread* CreateEngineThread(EngineThreadFunction function, void* user);
// Takes the thread out of the registry and drops one reference.
void ReleaseEngineThread(EngineThread* thread);
// The record of the calling thread; null on a thread that was not started here.
EngineThread* CurrentEngineThread();
// The registered thread of that id, without a reference; null when there is none.
EngineThread* FindEngineThread(uint32_t threadId);
size_t RegisteredEngineThreadCount();

} // namespace Corvath
