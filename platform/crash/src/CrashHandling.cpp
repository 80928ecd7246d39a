#include "platform/crash/CrashHandling.h"

#include "CrashFiles.h"
#include "FaultRecord.h"
#include "ThreadState.h"

#include "platform/crash/CrashFileNames.h"
#include "platform/crash/ThreadFaultStack.h"
#include "platform/kernel/Thread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace platform
{

namespace
{
constexpr std::array<int, 5> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Shared between the fault handler, which may run on any thread, and the crash thread. The handler
// touches only atomics, the descriptors and the fault record.
struct CrashState
{
    std::mutex setUpLock;
    // The process that set up; a forked child has no crash thread until it sets up itself.
    std::atomic<pid_t> process{0};
    std::atomic<bool> busy{false};
    std::atomic<uint32_t> crashThread{0};
    std::atomic<int> requestRead{-1};
    std::atomic<int> requestWrite{-1};
    std::atomic<int> doneRead{-1};
    std::atomic<int> doneWrite{-1};
    bool handlersInstalled = false;
    std::array<struct sigaction, kFaultSignals.size()> replaced{};
    CrashFileSources sources;
    FaultRecord fault;
};

CrashState g_State;

bool WriteByte(int descriptor)
{
    const char byte = 1;
    ssize_t written = 0;
    do
    {
        written = write(descriptor, &byte, 1);
    } while (written < 0 && errno == EINTR);
    return written == 1;
}

bool ReadByte(int descriptor)
{
    char byte = 0;
    ssize_t got = 0;
    do
    {
        got = read(descriptor, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

void RaiseToHighestPriority()
{
    for (const ThreadPriority priority :
         {ThreadPriority::TimeCritical, ThreadPriority::Highest, ThreadPriority::AboveNormal})
    {
        if (SetCurrentThreadPriority(priority))
        {
            return;
        }
    }
}

void RunCrashThread()
{
    pthread_setname_np(pthread_self(), "crash");
    RaiseToHighestPriority();
    while (ReadByte(g_State.requestRead.load()))
    {
        WriteCrashFiles(g_State.fault, g_State.sources);
        WriteByte(g_State.doneWrite.load());
    }
}

void RecordFault(int signal, const siginfo_t* info, const void* context, uint32_t threadId)
{
    FaultRecord& fault = g_State.fault;
    fault.signal = signal;
    fault.code = info != nullptr ? info->si_code : 0;
    fault.address = info != nullptr && info->si_code > 0 ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    CaptureThreadState(threadId, *static_cast<const ucontext_t*>(context), fault.thread);
}

void HandOffToCrashThread()
{
    if (WriteByte(g_State.requestWrite.load()))
    {
        ReadByte(g_State.doneRead.load());
    }
}

// The handler that was in place before ours gets the fault as it would have.
void RunReplacedHandler(int signal, siginfo_t* info, void* context)
{
    const auto slot = std::find(kFaultSignals.begin(), kFaultSignals.end(), signal) - kFaultSignals.begin();
    const struct sigaction& replaced = g_State.replaced[static_cast<size_t>(slot)];
    if ((replaced.sa_flags & SA_SIGINFO) != 0)
    {
        if (replaced.sa_sigaction != nullptr)
        {
            replaced.sa_sigaction(signal, info, context);
        }
        return;
    }
    if (replaced.sa_handler != SIG_DFL && replaced.sa_handler != SIG_IGN)
    {
        replaced.sa_handler(signal);
    }
}

// Whatever the replaced handler did, the process ends by the signal.
[[noreturn]] void EndBySignal(int signal)
{
    struct sigaction standard
    {
    };
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void OnFault(int signal, siginfo_t* info, void* context)
{
    const uint32_t self = CurrentThreadId();
    if (g_State.busy.exchange(true) || self == g_State.crashThread.load())
    {
        _exit(kCrashInsideCrashHandlingExitCode);
    }
    if (g_State.process.load() == getpid())
    {
        RecordFault(signal, info, context, self);
        HandOffToCrashThread();
    }
    RunReplacedHandler(signal, info, context);
    EndBySignal(signal);
}

// A forked child inherits our handlers; the handlers they replaced stay the ones recorded first.
void InstallFaultHandlers()
{
    if (g_State.handlersInstalled)
    {
        return;
    }
    struct sigaction action
    {
    };
    action.sa_sigaction = OnFault;
    // SA_NODEFER: a fault inside the handler comes back to it, and ends the process with code 2.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFaultSignals.size(); ++i)
    {
        sigaction(kFaultSignals[i], &action, &g_State.replaced[i]);
    }
    g_State.handlersInstalled = true;
}

void CloseDescriptor(std::atomic<int>& descriptor)
{
    const int open = descriptor.exchange(-1);
    if (open >= 0)
    {
        close(open);
    }
}

void ClosePipes()
{
    CloseDescriptor(g_State.requestRead);
    CloseDescriptor(g_State.requestWrite);
    CloseDescriptor(g_State.doneRead);
    CloseDescriptor(g_State.doneWrite);
}

bool MakePipe(std::atomic<int>& readEnd, std::atomic<int>& writeEnd)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
    {
        return false;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

// Read while the process is sound: time zone look-ups may allocate, which a crash must not.
int64_t LocalOffsetSeconds()
{
    const time_t now = time(nullptr);
    tm local{};
    return localtime_r(&now, &local) != nullptr ? local.tm_gmtoff : 0;
}
} // namespace

bool StartCrashHandling(CrashLogWriter writeLog)
{
    const std::lock_guard lock(g_State.setUpLock);
    if (IsCrashHandlingStarted())
    {
        return true;
    }
    // Pipes inherited from a parent process lead to its crash thread, not to ours.
    ClosePipes();
    if (!MakePipe(g_State.requestRead, g_State.requestWrite) ||
        !MakePipe(g_State.doneRead, g_State.doneWrite))
    {
        ClosePipes();
        return false;
    }
    PrepareBacktraces();
    Thread crashThread;
    if (!crashThread.Start(RunCrashThread))
    {
        ClosePipes();
        return false;
    }
    g_State.sources = {writeLog, LocalOffsetSeconds(), crashThread.Id()};
    g_State.crashThread = crashThread.Id();
    crashThread.Detach();
    // The set-up thread keeps it until the process ends.
    static const ThreadFaultStack setUpThreadStack;
    InstallFaultHandlers();
    g_State.process = getpid();
    return true;
}

bool IsCrashHandlingStarted()
{
    return g_State.process.load() == getpid();
}

} // namespace platform
