/*
 * Runs a function on a detached thread and keeps a counted record of it. Other threads find the
 * record by id in a locked map, while the thread itself finds it through a thread-local slot.
 * CreateEngineThread waits until Run has registered the thread, so the id is valid once it
 * returns.
 */
#include "Toolbox/EngineThread.h"

#include "platform/crash/ThreadFaultStack.h"
#include "platform/kernel/CriticalSection.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/ThreadLocalStorage.h"

#include <unordered_map>

namespace Corvath
{

namespace
{
struct Registry
{
    platform::CriticalSection lock;
    std::unordered_map<uint32_t, EngineThread*> threads;
    const platform::TlsSlot slot = platform::AllocateTlsSlot();
};

// Never destroyed: registered threads may still end while the process exits.
Registry& TheRegistry()
{
    static Registry* const registry = new Registry();
    return *registry;
}

void Unregister(EngineThread* thread)
{
    Registry& registry = TheRegistry();
    const platform::ScopedLock lock(registry.lock);
    const auto found = registry.threads.find(thread->Id());
    // The system may give an ended thread's id to a new one, so a late release must not remove the
    // newer thread's entry.
    if (found != registry.threads.end() && found->second == thread)
    {
        registry.threads.erase(found);
    }
}
} // namespace

void EngineThread::Release()
{
    // fetch_sub returns the old count: from 2, the first release sees 2 and the second sees 1 and
    // deletes.
    if (m_RefCount.fetch_sub(1) == 1)
    {
        delete this;
    }
}

void EngineThread::Run()
{
    const platform::ThreadFaultStack faultStack;
    Registry& registry = TheRegistry();
    platform::SetTlsValue(registry.slot, this);
    m_ThreadId = platform::CurrentThreadId();
    {
        const platform::ScopedLock lock(registry.lock);
        registry.threads[m_ThreadId] = this;
    }
    m_Started.Set();
    m_Function(m_User);
    // Out of the registry before a waiter hears of the end.
    Unregister(this);
    m_Finished.Set();
    platform::SetTlsValue(registry.slot, nullptr);
    // Must come last: this may free the record, and no member may be touched afterwards.
    Release();
}

EngineThread* CreateEngineThread(EngineThreadFunction function, void* user)
{
    Registry& registry = TheRegistry();
    EngineThread* const thread = new EngineThread(function, user);
    bool started = false;
    {
        // The new thread registers itself under this lock, so it waits until the creation is done.
        const platform::ScopedLock lock(registry.lock);
        platform::Thread handle;
        started = handle.Start([thread] { thread->Run(); });
        handle.Detach();
    }
    if (!started)
    {
        // Run never began, so no one else holds the record and both references go at once.
        delete thread;
        return nullptr;
    }
    thread->m_Started.Wait();
    return thread;
}

void ReleaseEngineThread(EngineThread* thread)
{
    // The thread may still be running: it keeps its own reference and its slot, but can no longer
    // be found by id.
    Unregister(thread);
    thread->Release();
}

EngineThread* CurrentEngineThread()
{
    return static_cast<EngineThread*>(platform::GetTlsValue(TheRegistry().slot));
}

EngineThread* FindEngineThread(uint32_t threadId)
{
    Registry& registry = TheRegistry();
    const platform::ScopedLock lock(registry.lock);
    const auto found = registry.threads.find(threadId);
    return found != registry.threads.end() ? found->second : nullptr;
}

size_t RegisteredEngineThreadCount()
{
    Registry& registry = TheRegistry();
    const platform::ScopedLock lock(registry.lock);
    return registry.threads.size();
}

} // namespace Corvath
