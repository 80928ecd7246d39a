#include "platform/kernel/Thread.h"

#include <future>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace platform
{

namespace
{
// Each step of the Windows levels moves the nice value by 5, within Linux's range of 19 to -20.
int NiceValueOf(ThreadPriority priority)
{
    switch (priority)
    {
    case ThreadPriority::Lowest:
        return 10;
    case ThreadPriority::BelowNormal:
        return 5;
    case ThreadPriority::Normal:
        return 0;
    case ThreadPriority::AboveNormal:
        return -5;
    case ThreadPriority::Highest:
        return -10;
    case ThreadPriority::TimeCritical:
        return -20;
    }
    return 0;
}

// Linux keeps the nice value per thread, so setpriority on a thread id changes that thread only. Without the
// privilege to lower a nice value the call fails with EPERM or EACCES; that is expected and not an error.
bool SetPriorityOfThread(uint32_t threadId, ThreadPriority priority)
{
    return setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), NiceValueOf(priority)) == 0;
}

uint64_t ReadProcessAffinityMask()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // The main thread's mask stands for the process's, which Linux does not keep apart.
    if (sched_getaffinity(getpid(), sizeof(cpus), &cpus) != 0)
    {
        return 0;
    }
    uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu)
    {
        if (CPU_ISSET(cpu, &cpus))
        {
            mask |= uint64_t{1} << cpu;
        }
    }
    return mask;
}
} // namespace

uint32_t CurrentThreadId()
{
    return static_cast<uint32_t>(gettid());
}

bool SetCurrentThreadPriority(ThreadPriority priority)
{
    return SetPriorityOfThread(CurrentThreadId(), priority);
}

uint64_t ProcessAffinityMask()
{
    static const uint64_t mask = ReadProcessAffinityMask();
    return mask;
}

Thread::~Thread()
{
    Join();
}

bool Thread::Start(std::function<void()> body)
{
    if (IsHeld() || !body)
    {
        return false;
    }
    std::promise<uint32_t> startedId;
    std::future<uint32_t> id = startedId.get_future();
    try
    {
        m_Thread = std::thread(
            [started = std::move(startedId), body = std::move(body)]() mutable
            {
                started.set_value(CurrentThreadId());
                body();
            });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    m_Id = id.get();
    return true;
}

void Thread::Join()
{
    if (!IsHeld())
    {
        return;
    }
    m_Thread.join();
    m_Id = 0;
}

void Thread::Detach()
{
    if (!IsHeld())
    {
        return;
    }
    m_Thread.detach();
    m_Id = 0;
}

bool Thread::SetPriority(ThreadPriority priority)
{
    return IsHeld() && SetPriorityOfThread(m_Id, priority);
}

} // namespace platform
