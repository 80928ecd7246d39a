/*
 * Crashes child processes on purpose and checks the files they leave behind. A test hands
 * EXPECT_EXIT a statement that dies by SIGABRT or SIGSEGV, and the parent waits for that death
 * before it reads the dump, the log and the information file. The decoding helpers turn those
 * bytes into threads, messages and tags for comparison. The crash must happen in the child, since
 * a crash in the test process itself would end the run.
 */
#include "Toolbox/CrashDump.h"
#include "Toolbox/CrashReportServer.h"
#include "Toolbox/Log.h"
#include "Toolbox/Panic.h"

#include "platform/crash/CrashFileNames.h"

#include "CrashDumpReader.h"
#include "CrashInfoReader.h"
#include "KlogDecoder.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <span>
#include <thread>

namespace
{

using platform::kCrashDumpFileName;
using platform::kCrashInfoFileName;
using platform::kCrashLogFileName;

// The children die by their signal; no core file is wanted from them.
void RefuseCoreFiles()
{
    // A zero hard limit cannot be raised again by an ordinary process, so this belongs in the
    // child and not in the test runner.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// Read at run time, so that the compiler neither warns about the address nor knows the store faults.
volatile uintptr_t g_BadAddress = 0x40;

// Kept out of line so that it has a stack frame of its own, which the test later looks for by this
// function's address.
__attribute__((noinline)) void PanicOnThisThread()
{
    RefuseCoreFiles();
    // The dump must report this name. Linux allows 15 characters in a thread name, and the call
    // fails on a longer one.
    pthread_setname_np(pthread_self(), "panicker");
    Corvath::Panic(42, "Source/Test", "x != 0", "broken");
}

// Out of line for the same reason as PanicOnThisThread. The attribute keeps the
// undefined-behaviour sanitizer from checking the store, so that the process dies by the plain
// SIGSEGV the tests expect.
__attribute__((noinline, no_sanitize("undefined"))) void FaultInWorker()
{
    pthread_setname_np(pthread_self(), "worker");
    *reinterpret_cast<volatile int*>(g_BadAddress) = 1;
}

// The handler is set up before the worker exists. The main thread then blocks in join, still alive
// when the worker faults, which lets the test expect both threads in the dump.
void RunFaultingWorker()
{
    RefuseCoreFiles();
    Corvath::InitCrashHandling();
    std::thread worker(FaultInWorker);
    worker.join();
}

// A failed decode is recorded with EXPECT and the entries decoded up to there are still returned,
// so the caller's own comparison also runs and shows what was read.
klog::Stream DecodeCrashLog()
{
    const std::string bytes = ReadFileBytes(kCrashLogFileName);
    klog::Stream stream;
    const klog::DecodeResult result =
        klog::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, stream);
    EXPECT_TRUE(result.complete) << result.error;
    return stream;
}

std::vector<klog::Message> MessagesAt(const klog::Stream& stream, uint32_t level)
{
    std::vector<klog::Message> found;
    for (const klog::Entry& entry : stream.entries)
    {
        // get_if gives null for an entry of another kind, such as a definition, and the loop
        // passes over it. Matches keep their order in the stream.
        const auto* const message = std::get_if<klog::Message>(&entry);
        if (message != nullptr && message->level == level)
        {
            found.push_back(*message);
        }
    }
    return found;
}

std::vector<std::string> TextsOf(const std::vector<klog::Message>& messages)
{
    std::vector<std::string> texts;
    for (const klog::Message& message : messages)
    {
        texts.push_back(message.text);
    }
    return texts;
}

class CrashFiles : public testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so a directory lasts from before the
    // test body until after it.
    ScratchDirectory m_Scratch;
};

TEST_F(CrashFiles, APanicEndsTheProcessAndDescribesThePanickingThread)
{
    EXPECT_EXIT(PanicOnThisThread(), testing::KilledBySignal(SIGABRT), "Panic occurred at Source/Test:42");

    const std::string dumpBytes = ReadFileBytes(kCrashDumpFileName);
    const std::optional<CrashDump> dump = ReadCrashDump(dumpBytes);
    ASSERT_TRUE(dump.has_value()) << dumpBytes.substr(0, 200);
    EXPECT_EQ(dump->signalName, "SIGABRT");
    EXPECT_EQ(dump->faultingThreadName, "panicker");
    const DumpThread* const thread = dump->Thread(dump->faultingThread);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(HasFrameIn(*thread, reinterpret_cast<const void*>(PanicOnThisThread)))
        << "the backtrace runs through the panic's caller";
    EXPECT_TRUE(HasFrameIn(*thread, reinterpret_cast<const void*>(Corvath::Panic), 1024));
}

TEST_F(CrashFiles, APanicsLogHoldsExactlyItsTwoFatalRecords)
{
    EXPECT_EXIT(PanicOnThisThread(), testing::KilledBySignal(SIGABRT), "");

    // Comparing whole vectors checks number and order together: a third fatal record, or the two
    // swapped, fails the test.
    EXPECT_EQ(
        TextsOf(MessagesAt(DecodeCrashLog(), Corvath::LOG_FATAL)),
        (std::vector<std::string>{"Panic occurred at Source/Test:42", "Expr = 'x != 0', Desc = 'broken'"}));
    EXPECT_EQ(TagsOf(ReadCrashInfoChunks(ReadFileBytes(kCrashInfoFileName))), kCrashInfoTagOrder);
}

TEST_F(CrashFiles, ASetUpLogsTheCrashServerOnce)
{
    // The second set-up must add nothing. The expected list below has one element, so a repeated
    // server line, or another message at information level, would fail.
    EXPECT_EXIT(
        {
            Corvath::InitCrashHandling();
            Corvath::InitCrashHandling();
            PanicOnThisThread();
        },
        testing::KilledBySignal(SIGABRT), "");

    std::string expected = "Crash dump initialized, using server: ";
    expected += Corvath::kGameCrashReportAddress;
    EXPECT_EQ(TextsOf(MessagesAt(DecodeCrashLog(), Corvath::LOG_INFO)), std::vector<std::string>{expected});
}

TEST_F(CrashFiles, AFaultInAWorkerThreadDescribesThatThread)
{
    EXPECT_EXIT(RunFaultingWorker(), testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->signalName, "SIGSEGV");
    EXPECT_EQ(dump->faultingThreadName, "worker");
    // On Linux the main thread's id equals the process id, so different values show that the fault
    // is laid to another thread.
    EXPECT_NE(dump->faultingThread, dump->process);
    const DumpThread* const worker = dump->Thread(dump->faultingThread);
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(HasFrameIn(*worker, reinterpret_cast<const void*>(FaultInWorker)));
    ASSERT_NE(dump->Thread(dump->process), nullptr) << "the main thread is described too";

    // The fatal records come from Panic. A fault that arrives as a signal leaves the log without
    // them, while the information file keeps the same tags in the same order.
    EXPECT_TRUE(MessagesAt(DecodeCrashLog(), Corvath::LOG_FATAL).empty());
    EXPECT_EQ(TagsOf(ReadCrashInfoChunks(ReadFileBytes(kCrashInfoFileName))), kCrashInfoTagOrder);
}

TEST_F(CrashFiles, TheNextCrashReplacesTheFiles)
{
    // This first crash is a worker fault, so that the panic after it differs in thread name,
    // signal and number of fatal records.
    EXPECT_EXIT(RunFaultingWorker(), testing::KilledBySignal(SIGSEGV), "");
    // Longer than anything a crash writes, so that a file written over without truncation shows.
    const std::string longer(4 << 20, 'X');
    for (const char* name : {kCrashDumpFileName, kCrashLogFileName, kCrashInfoFileName})
    {
        WriteFileBytes(name, longer);
    }

    // Each file now holds 4,194,304 bytes of X. A shorter new file laid over that without
    // truncation would keep a long tail of them.
    EXPECT_EXIT(PanicOnThisThread(), testing::KilledBySignal(SIGABRT), "");

    const std::optional<CrashDump> dump = ReadCrashDump(ReadFileBytes(kCrashDumpFileName));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->faultingThreadName, "panicker");
    EXPECT_EQ(ReadFileBytes(kCrashDumpFileName).find("XXXX"), std::string::npos);
    // Two is the panic's own count, and decoding must also reach a proper end, which leftover
    // bytes behind the new log could spoil.
    EXPECT_EQ(MessagesAt(DecodeCrashLog(), Corvath::LOG_FATAL).size(), 2u);
    EXPECT_EQ(TagsOf(ReadCrashInfoChunks(ReadFileBytes(kCrashInfoFileName))), kCrashInfoTagOrder);
}

} // namespace
