/*
 * Lets child processes die of real faults and checks how they end and what dump they leave. The
 * body of each EXPECT_EXIT runs in a child, which starts crash handling and then faults; the
 * parent checks its end and reads the files from the shared working directory. For that the
 * ScratchDirectory must exist before the child starts and outlive the checks. Crash handling is
 * started only inside the children, so the test process keeps its own signal handling. Backtraces
 * are judged by whether a frame lies near the start of the faulting function.
 */
#include "platform/crash/CrashFileNames.h"
#include "platform/crash/CrashHandling.h"
#include "platform/crash/ThreadFaultStack.h"

#include "CrashDumpReader.h"
#include "CrashInfoReader.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace
{

// Lies in the lowest page, which is normally not mapped, and is not zero, so the dump's address
// can be told from a missing one.
constexpr uintptr_t kBadAddress = 0x40;
// Read at run time, so that the compiler neither warns about the address nor knows the store faults.
volatile uintptr_t g_BadAddress = kBadAddress;

// The children die by their signal; no core file is wanted from them.
void StartCrashHandlingWithoutCore(platform::CrashLogWriter writeLog)
{
    // The limit is set for the child only; the parent keeps its own.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    if (!platform::StartCrashHandling(writeLog))
    {
        // An ordinary exit, so a failed set-up does not pass for the expected death by signal.
        _exit(100);
    }
}

// The faults are real: the sanitizers would report them first, so they are kept out of these functions.
__attribute__((noinline, no_sanitize("undefined"))) void WriteToBadAddress()
{
    *reinterpret_cast<volatile int*>(g_BadAddress) = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) void DivideByZero()
{
    // Both operands unknown, or the compiler finds a way round the division.
    volatile int dividend = 7;
    volatile int zero = 0;
    // An integer division by zero raises SIGFPE on x86; storing it in a volatile keeps the
    // compiler from dropping it.
    volatile int result = dividend / zero;
    (void)result;
}

__attribute__((noinline)) void RunIllegalInstruction()
{
    // Compiles to an instruction that the processor rejects, which arrives as SIGILL on x86.
    __builtin_trap();
}

// Touching a mapped page beyond the end of its file.
__attribute__((noinline)) void ReadPastMappedFile()
{
    // The file is cut to zero length, so the mapping succeeds but no byte of its page is backed by
    // the file; reading one raises SIGBUS, not SIGSEGV.
    const int file = open("empty", O_RDWR | O_CREAT | O_TRUNC, 0600);
    const auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0));
    (void)page[0];
}

__attribute__((noinline)) void Abort()
{
    // Sends SIGABRT from the process itself; no instruction faults, which is why its case has
    // raisedByProcessor false.
    std::abort();
}

// One way to crash, with what the dump must say about it.
struct FaultCase
{
    // Serves twice: as the signal name expected in the dump and as the last part of the test's
    // name.
    const char* name;
    int signal;
    // Called in the child to crash, and used in the parent as the address near which a frame must
    // lie.
    void (*cause)();
    // Linux gives a positive code for a fault found by the kernel, and zero or less for a signal
    // sent by a process.
    bool raisedByProcessor;
};

// Makes a failure show the signal's name instead of raw bytes. The test library finds it by
// argument type, so it must stay in the namespace of FaultCase.
void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class CrashSignals : public testing::TestWithParam<FaultCase>
{
protected:
    // Made anew for each case, so no dump of an earlier signal can be read by mistake.
    ScratchDirectory m_Scratch;
};

TEST_P(CrashSignals, EndsByTheSignalAndLeavesADumpOfTheFaultingThread)
{
    const FaultCase fault = GetParam();
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(nullptr);
            fault.cause();
        },
        testing::KilledBySignal(fault.signal), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->signal, fault.signal);
    EXPECT_EQ(dump->signalName, fault.name);
    EXPECT_EQ(dump->code > 0, fault.raisedByProcessor) << "the code tells a fault from a sent signal";
    // On Linux the main thread's id equals the process id.
    EXPECT_EQ(dump->faultingThread, dump->process) << "a forked child runs on its main thread";
    const DumpThread* const thread = dump->Thread(dump->faultingThread);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->faulting);
    // The function's address is the same in child and parent, because the forked child is a copy
    // of the test process.
    EXPECT_TRUE(HasFrameIn(*thread, reinterpret_cast<const void*>(fault.cause)));
    EXPECT_FALSE(dump->memoryMap.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFaultSignal, CrashSignals,
                         testing::Values(FaultCase{"SIGSEGV", SIGSEGV, WriteToBadAddress, true},
                                         FaultCase{"SIGFPE", SIGFPE, DivideByZero, true},
                                         FaultCase{"SIGILL", SIGILL, RunIllegalInstruction, true},
                                         FaultCase{"SIGBUS", SIGBUS, ReadPastMappedFile, true},
                                         FaultCase{"SIGABRT", SIGABRT, Abort, false}),
                         [](const testing::TestParamInfo<FaultCase>& info)
                         { return std::string(info.param.name); });

TEST(CrashDump, NamesTheFaultAddressAndTheFaultingInstruction)
{
    const ScratchDirectory scratch;
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(nullptr);
            WriteToBadAddress();
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    // An empty address compares unequal, so this also checks that the dump names one.
    EXPECT_EQ(dump->address, kBadAddress);
    const DumpThread& thread = *dump->Thread(dump->faultingThread);
    ASSERT_FALSE(thread.frames.empty());
    // The register rip holds the address of the instruction that faulted, so this test is tied to
    // x86-64.
    EXPECT_EQ(thread.frames[0], thread.registers.at("rip")) << "the backtrace starts where the fault is";
    const auto function = reinterpret_cast<uint64_t>(WriteToBadAddress);
    EXPECT_GE(thread.frames[0], function);
    EXPECT_LT(thread.frames[0], function + 512);
    // The test program's file name has to contain this text; renaming the program means changing
    // it here.
    EXPECT_NE(thread.frameModules[0].find("platform_crash_tests"), std::string::npos)
        << "frames name the file they lie in";
}

// Faults itself: a call as its last act could leave no frame of it behind.
__attribute__((noinline, no_sanitize("undefined"))) void FaultInWorker()
{
    // Must come before the fault, as the dump can only show the name the thread has at that
    // moment. Linux allows 15 characters.
    pthread_setname_np(pthread_self(), "worker");
    *reinterpret_cast<volatile int*>(g_BadAddress) = 1;
}

TEST(CrashDump, DescribesTheWorkerThreadThatFaultedAndTheOthers)
{
    const ScratchDirectory scratch;
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(nullptr);
            std::thread worker(FaultInWorker);
            worker.join();
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->faultingThreadName, "worker");
    // A worker has a thread id of its own, unlike the main thread, whose id is that of the
    // process.
    EXPECT_NE(dump->faultingThread, dump->process);
    const DumpThread* const worker = dump->Thread(dump->faultingThread);
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(HasFrameIn(*worker, reinterpret_cast<const void*>(FaultInWorker)));
    EXPECT_GT(worker->frames.size(), 1u) << "the backtrace goes on past the faulting function";

    // The main thread sits in join while the worker faults, so it is still there to answer with
    // its registers and frames.
    const DumpThread* const main = dump->Thread(dump->process);
    ASSERT_NE(main, nullptr) << "the waiting main thread is described as well";
    EXPECT_FALSE(main->faulting);
    EXPECT_TRUE(main->answered);
    EXPECT_FALSE(main->frames.empty());
}

// Volatile, so the compiler cannot see that the recursion has no end and treat it specially.
volatile bool g_RecurseForEver = true;

__attribute__((noinline)) int RecurseUntilTheStackEnds(int depth)
{
    // Uses up at least 512 bytes a call, so a stack of 8 MiB is gone after fewer than 16384 calls.
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    // The addition after the call keeps it from being a tail call, which could be turned into a
    // loop that uses no stack.
    return g_RecurseForEver ? RecurseUntilTheStackEnds(depth + 1) + frame[0] : frame[0];
}

TEST(CrashDump, AStackOverflowIsHandledOnAStackOfItsOwn)
{
    const ScratchDirectory scratch;
    // The handler cannot run on the stack that has just run out; without another one the child
    // would die with no dump to read.
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(nullptr);
            RecurseUntilTheStackEnds(0);
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    const DumpThread& thread = *dump->Thread(dump->faultingThread);
    // The recursion is thousands of calls deep, so the exact count shows that the limit was
    // reached.
    EXPECT_EQ(thread.frames.size(), 64u) << "a runaway stack is cut at 64 frames";
    EXPECT_TRUE(HasFrameIn(thread, reinterpret_cast<const void*>(RecurseUntilTheStackEnds)));
}

TEST(CrashDump, AStackOverflowOnAWorkerWithAFaultStackIsHandled)
{
    const ScratchDirectory scratch;
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(nullptr);
            std::thread worker(
                []
                {
                    // An alternate signal stack belongs to one thread, so the worker needs its
                    // own. It must be set up on that thread and still exist when the overflow
                    // comes.
                    const platform::ThreadFaultStack faultStack;
                    RecurseUntilTheStackEnds(0);
                });
            worker.join();
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    EXPECT_NE(dump->faultingThread, dump->process);
    EXPECT_TRUE(HasFrameIn(*dump->Thread(dump->faultingThread),
                           reinterpret_cast<const void*>(RecurseUntilTheStackEnds)));
}

// The crash thread is the one that writes the log; a fault there is a fault inside crash handling.
bool FaultingLogWriter(int)
{
    // Does not come back, so the return below is there only to match the writer's type.
    WriteToBadAddress();
    return true;
}

TEST(CrashHandling, AFaultInsideCrashHandlingEndsTheProcessWithCode2)
{
    const ScratchDirectory scratch;
    // The second fault must lead to an ordinary exit with a code of its own, not to a death by
    // signal and not to a child that hangs.
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(FaultingLogWriter);
            WriteToBadAddress();
        },
        testing::ExitedWithCode(platform::kCrashInsideCrashHandlingExitCode), "");
}

bool WriteTestLog(int descriptor)
{
    // Plain write on the given descriptor, with the terminating zero left out.
    const char text[] = "the log so far";
    return write(descriptor, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
}

TEST(CrashHandling, TheNextCrashReplacesTheFilesWhole)
{
    const ScratchDirectory scratch;
    // A mebibyte of one letter is far longer than the new log, so overwriting without cutting the
    // file would leave a tail.
    const std::string oldBytes(1 << 20, 'X');
    for (const char* name :
         {platform::kCrashDumpFileName, platform::kCrashLogFileName, platform::kCrashInfoFileName})
    {
        WriteFileBytes(name, oldBytes);
    }
    EXPECT_EXIT(
        {
            StartCrashHandlingWithoutCore(WriteTestLog);
            WriteToBadAddress();
        },
        testing::KilledBySignal(SIGSEGV), "");

    EXPECT_EQ(ReadFileBytes(platform::kCrashLogFileName), "the log so far");
    const std::string dump = ReadFileBytes(platform::kCrashDumpFileName);
    EXPECT_TRUE(ReadCrashDump(dump).has_value());
    // A run of that letter would come from the old content.
    EXPECT_EQ(dump.find("XXXX"), std::string::npos);
    const std::string info = ReadFileBytes(platform::kCrashInfoFileName);
    EXPECT_EQ(TagsOf(ReadCrashInfoChunks(info)), kCrashInfoTagOrder) << "and nothing of the old file follows";
}

// Records that it ran, with calls a signal handler may make.
void MarkingHandler(int)
{
    // An empty file is mark enough, and it outlives the child so the parent can look for it.
    close(open("replaced handler ran", O_WRONLY | O_CREAT, 0600));
}

TEST(CrashHandling, TheReplacedHandlerRunsAfterTheCrashFilesAreWritten)
{
    const ScratchDirectory scratch;
    // The order counts: MarkingHandler has to be installed first, or crash handling would have
    // nothing to replace. It returns without ending the process, and the child must still die of
    // SIGSEGV.
    EXPECT_EXIT(
        {
            signal(SIGSEGV, MarkingHandler);
            StartCrashHandlingWithoutCore(nullptr);
            WriteToBadAddress();
        },
        testing::KilledBySignal(SIGSEGV), "")
        << "the process still ends when the replaced handler returns";

    EXPECT_TRUE(std::filesystem::exists("replaced handler ran"));
    EXPECT_TRUE(ReadCrashDump(ReadFileBytes(platform::kCrashDumpFileName)).has_value());
}

TEST(CrashHandling, IsSetUpOncePerProcess)
{
    // Holds only as long as no test starts crash handling outside a child.
    EXPECT_FALSE(platform::IsCrashHandlingStarted());
    // A second start has to report success as well; the three results are folded into the exit
    // code, the one thing the parent sees of them.
    EXPECT_EXIT(
        {
            const bool first = platform::StartCrashHandling(nullptr);
            const bool again = platform::StartCrashHandling(nullptr);
            _exit(first && again && platform::IsCrashHandlingStarted() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(platform::IsCrashHandlingStarted()) << "the child's set-up is its own";
}

} // namespace
