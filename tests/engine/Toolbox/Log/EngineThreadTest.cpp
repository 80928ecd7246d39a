/*
 * Follows engine threads from creation to release and checks the registry along the way. The
 * thread functions report through the user pointer, and a test reads those reports after
 * WaitUntilFinished. The record outlives its thread until the creator calls Release, so ids are
 * read before that call.
 */
#include "Toolbox/EngineThread.h"

#include "platform/kernel/Event.h"

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace
{

using Corvath::EngineThread;

// Lives on the test's stack, so the test must wait for the thread before it returns.
struct Observed
{
    platform::Event release{platform::EventReset::Manual};
    EngineThread* current = nullptr;
};

// Holds the thread alive until the test sets the event, so the lookup in the registry cannot race
// with the thread's end.
void WaitForRelease(void* user)
{
    auto* const observed = static_cast<Observed*>(user);
    observed->current = Corvath::CurrentEngineThread();
    observed->release.Wait();
}

void ReturnAtOnce(void*)
{
}

void NoteAlternateStack(void* user)
{
    // With a null first argument sigaltstack changes nothing and just reports the calling thread's
    // stack; SS_DISABLE means that there is none.
    stack_t current{};
    *static_cast<bool*>(user) = sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0;
}

// A stack overflow on any engine thread still reaches the crash handler.
TEST(EngineThread, RunsWithAnAlternateSignalStack)
{
    bool hasAlternateStack = false;
    EngineThread* const thread = Corvath::CreateEngineThread(NoteAlternateStack, &hasAlternateStack);
    ASSERT_NE(thread, nullptr);
    thread->WaitUntilFinished();
    thread->Release();
    EXPECT_TRUE(hasAlternateStack);
}

TEST(EngineThread, CreationReturnsOnlyOnceTheThreadIsInTheRegistry)
{
    Observed observed;
    EngineThread* const thread = Corvath::CreateEngineThread(WaitForRelease, &observed);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->Id(), 0u);
    EXPECT_EQ(Corvath::FindEngineThread(thread->Id()), thread);

    observed.release.Set();
    thread->WaitUntilFinished();
    EXPECT_EQ(observed.current, thread) << "the thread finds its own record";
    EXPECT_EQ(Corvath::FindEngineThread(thread->Id()), nullptr) << "an ended thread leaves the registry";
    thread->Release();
}

TEST(EngineThread, AThreadThatEndsAtOnceLeavesItsRecordToTheCreator)
{
    EngineThread* const thread = Corvath::CreateEngineThread(ReturnAtOnce, nullptr);
    ASSERT_NE(thread, nullptr);
    // The thread may end before CreateEngineThread has even returned, and the pointer must be
    // valid all the same.
    thread->WaitUntilFinished();
    const uint32_t id = thread->Id();
    EXPECT_NE(id, 0u) << "the record is still whole";
    EXPECT_EQ(Corvath::FindEngineThread(id), nullptr);
    thread->Release();
}

// Makes every new thread ask for an impossible stack, so that the system refuses to start one.
class ImpossibleStacks
{
public:
    ImpossibleStacks()
    {
        // The default attributes belong to the whole process. They are saved here and put back by
        // the destructor, so the object should live no longer than the one creation it is meant to
        // spoil.
        pthread_getattr_default_np(&m_Previous);
        pthread_attr_t impossible;
        pthread_attr_init(&impossible);
        // 2 to the power of 46 bytes is 64 TiB.
        pthread_attr_setstacksize(&impossible, size_t{1} << 46);
        pthread_setattr_default_np(&impossible);
        pthread_attr_destroy(&impossible);
    }
    ~ImpossibleStacks()
    {
        pthread_setattr_default_np(&m_Previous);
        pthread_attr_destroy(&m_Previous);
    }

private:
    pthread_attr_t m_Previous;
};

TEST(EngineThread, AFailedCreationGivesNullAndLeavesNothingBehind)
{
    const size_t before = Corvath::RegisteredEngineThreadCount();
    EngineThread* thread = nullptr;
    {
        // The inner scope restores the defaults before the checks, and before other tests need
        // threads.
        const ImpossibleStacks stacks;
        thread = Corvath::CreateEngineThread(ReturnAtOnce, nullptr);
    }
    EXPECT_EQ(thread, nullptr);
    // A record registered before the failed start and not taken out again would raise this count.
    EXPECT_EQ(Corvath::RegisteredEngineThreadCount(), before);
}

} // namespace
