#include "ThreadSnapshots.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <unistd.h>

namespace platform
{

namespace
{
// The program uses no out-of-band socket data, so this signal is free for the crash thread.
constexpr int kSnapshotSignal = SIGURG;
constexpr long kAnswerTimeNanoseconds = 100'000'000;
// Marks the slot as being filled by the thread that was asked.
constexpr uint32_t kSlotClaimed = 0xFFFFFFFF;

// The thread asked for; a handler fills the slot only when it is that thread, so a late answer after
// the crash thread gave up cannot write into the next thread's snapshot.
std::atomic<uint32_t> g_Asked{0};
ThreadState g_Slot;
sem_t g_SlotFilled;

void OnSnapshotSignal(int, siginfo_t*, void* context)
{
    const int savedErrno = errno;
    uint32_t self = static_cast<uint32_t>(gettid());
    if (g_Asked.compare_exchange_strong(self, kSlotClaimed))
    {
        CaptureThreadState(self, *static_cast<const ucontext_t*>(context), g_Slot);
        sem_post(&g_SlotFilled);
    }
    errno = savedErrno;
}

bool WaitForSlot()
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += kAnswerTimeNanoseconds;
    if (deadline.tv_nsec >= 1'000'000'000)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1'000'000'000;
    }
    for (;;)
    {
        if (sem_clockwait(&g_SlotFilled, CLOCK_MONOTONIC, &deadline) == 0)
        {
            return true;
        }
        if (errno != EINTR)
        {
            return false;
        }
    }
}

void WaitForClaimedSlot()
{
    while (sem_wait(&g_SlotFilled) != 0 && errno == EINTR)
    {
    }
}
} // namespace

ThreadSnapshots::ThreadSnapshots()
{
    struct sigaction action
    {
    };
    action.sa_sigaction = OnSnapshotSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    m_Ready = sem_init(&g_SlotFilled, 0, 0) == 0 && sigaction(kSnapshotSignal, &action, nullptr) == 0;
}

bool ThreadSnapshots::Take(uint32_t threadId, ThreadState& state)
{
    if (!m_Ready)
    {
        return false;
    }
    g_Asked.store(threadId);
    if (tgkill(getpid(), static_cast<pid_t>(threadId), kSnapshotSignal) != 0)
    {
        g_Asked.store(0);
        return false;
    }
    if (!WaitForSlot())
    {
        uint32_t unanswered = threadId;
        if (g_Asked.compare_exchange_strong(unanswered, 0))
        {
            return false;
        }
        // It claimed the slot just now and is filling it.
        WaitForClaimedSlot();
    }
    state = g_Slot;
    g_Asked.store(0);
    return true;
}

} // namespace platform
