/*
 * One worker thread sleeps in epoll_wait and in each round hands readiness events to their
 * handlers, then runs posted tasks, then timers that are due. Other threads add tasks and timers
 * under m_Lock and write to an eventfd to end the sleep. Stop has the worker drain both queues and
 * joins it before setting m_Stopped; from then on Post and PostAfter run their task on the
 * caller's thread.
 */
#include "platform/net/CompletionPort.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace platform::net
{

// Later timers sink; of two due at once the one set first runs first.
bool CompletionPort::RunsLater(const Timer& a, const Timer& b)
{
    // The heap functions keep the greatest element in front, so "later" has to count as "less":
    // for due times 50 and 20, RunsLater(50, 20) is true and 20 stays in front.
    return a.m_Due != b.m_Due ? a.m_Due > b.m_Due : a.m_Order > b.m_Order;
}

CompletionPort::~CompletionPort()
{
    Stop();
}

bool CompletionPort::Start()
{
    if (m_Epoll >= 0)
    {
        return false;
    }
    m_Epoll = epoll_create1(EPOLL_CLOEXEC);
    m_Wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    // The null pointer marks the wake descriptor; watched descriptors carry their handler here.
    wake.data.ptr = nullptr;
    if (m_Epoll < 0 || m_Wake < 0 || epoll_ctl(m_Epoll, EPOLL_CTL_ADD, m_Wake, &wake) != 0 ||
        !m_Worker.Start([this] { RunWorker(); }))
    {
        Stop();
        return false;
    }
    m_WorkerId = m_Worker.Id();
    return true;
}

void CompletionPort::Stop()
{
    {
        const std::lock_guard lock(m_Lock);
        m_Stopping = true;
    }
    if (m_Worker.IsHeld())
    {
        Wake();
        m_Worker.Join();
    }
    {
        // Set only after the join, so that tasks posted while the worker drains are still queued.
        // Whatever arrived after its last check runs below, on this thread.
        const std::lock_guard lock(m_Lock);
        m_Stopped = true;
    }
    RunDueTimers(true);
    RunTasks();
    for (int* descriptor : {&m_Wake, &m_Epoll})
    {
        if (*descriptor >= 0)
        {
            close(*descriptor);
            *descriptor = -1;
        }
    }
}

void CompletionPort::Post(Task task)
{
    {
        const std::lock_guard lock(m_Lock);
        if (!m_Stopped)
        {
            m_Tasks.push_back(std::move(task));
            // A moved-from callable need not be empty, so it is cleared to tell the test below
            // that it was queued.
            task = nullptr;
        }
    }
    // A stopped port runs the task at once, on the caller's thread.
    if (task)
    {
        task();
        return;
    }
    Wake();
}

void CompletionPort::PostAfter(uint32_t milliseconds, Task task)
{
    {
        const std::lock_guard lock(m_Lock);
        if (!m_Stopped)
        {
            m_Timers.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds),
                                m_TimerOrder++, std::move(task)});
            std::push_heap(m_Timers.begin(), m_Timers.end(), RunsLater);
            task = nullptr;
        }
    }
    if (task)
    {
        task();
        return;
    }
    // The worker may be asleep until a later timer; waking makes it work out its timeout again.
    Wake();
}

bool CompletionPort::IsWorkerThread() const
{
    return m_WorkerId != 0 && CurrentThreadId() == m_WorkerId;
}

bool CompletionPort::Watch(int descriptor, IReadyHandler* handler)
{
    epoll_event event{};
    // Edge-triggered: readiness is reported when it changes, so a handler must go on until the
    // system has no more, or come back by a task.
    event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    event.data.ptr = handler;
    return epoll_ctl(m_Epoll, EPOLL_CTL_ADD, descriptor, &event) == 0;
}

void CompletionPort::Unwatch(int descriptor)
{
    epoll_ctl(m_Epoll, EPOLL_CTL_DEL, descriptor, nullptr);
}

void CompletionPort::RunWorker()
{
    for (;;)
    {
        WaitAndHandleEvents();
        RunTasks();
        RunDueTimers(false);
        const std::lock_guard lock(m_Lock);
        if (m_Stopping)
        {
            break;
        }
    }
    // Whatever is left runs now, still on this thread: closes that wait for their linger time first.
    for (;;)
    {
        RunDueTimers(true);
        RunTasks();
        // Tasks and timers can add more of either, so only a check that finds both empty ends the
        // loop.
        const std::lock_guard lock(m_Lock);
        if (m_Tasks.empty() && m_Timers.empty())
        {
            break;
        }
    }
}

void CompletionPort::WaitAndHandleEvents()
{
    std::array<epoll_event, 64> events{};
    const int count =
        epoll_wait(m_Epoll, events.data(), static_cast<int>(events.size()), MillisecondsToNextTimer());
    for (int i = 0; i < count; ++i)
    {
        if (events[i].data.ptr == nullptr)
        {
            // The wake descriptor is level-triggered: left unread, it would end every later wait
            // at once.
            uint64_t drained = 0;
            while (read(m_Wake, &drained, sizeof drained) > 0)
            {
            }
            continue;
        }
        static_cast<IReadyHandler*>(events[i].data.ptr)->OnReady(events[i].events);
    }
}

int CompletionPort::MillisecondsToNextTimer()
{
    const std::lock_guard lock(m_Lock);
    if (!m_Tasks.empty() || m_Stopping)
    {
        return 0;
    }
    if (m_Timers.empty())
    {
        return -1;
    }
    const auto left = m_Timers.front().m_Due - std::chrono::steady_clock::now();
    // Rounded up: 0.4 ms left becomes 1, where 0 would spin until the timer is due.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // An overdue timer gives 0, since a negative timeout would wait without limit.
    return static_cast<int>(std::clamp<int64_t>(milliseconds, 0, 60000));
}

void CompletionPort::RunTasks()
{
    // Swapped out so that tasks run without the lock and may post; what they post waits for the
    // next round.
    std::vector<Task> tasks;
    {
        const std::lock_guard lock(m_Lock);
        tasks.swap(m_Tasks);
    }
    for (Task& task : tasks)
    {
        task();
    }
}

void CompletionPort::RunDueTimers(bool all)
{
    for (;;)
    {
        Task task;
        {
            const std::lock_guard lock(m_Lock);
            if (m_Timers.empty() || (!all && m_Timers.front().m_Due > std::chrono::steady_clock::now()))
            {
                return;
            }
            std::pop_heap(m_Timers.begin(), m_Timers.end(), RunsLater);
            task = std::move(m_Timers.back().m_Task);
            m_Timers.pop_back();
        }
        task();
    }
}

void CompletionPort::Wake()
{
    const uint64_t one = 1;
    if (m_Wake >= 0)
    {
        // This write fails when the counter is full, and then the descriptor is readable anyway.
        [[maybe_unused]] const ssize_t written = write(m_Wake, &one, sizeof one);
    }
}

} // namespace platform::net
