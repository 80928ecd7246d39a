/*
 * Checks the life of the single CSystem instance, the seeding done by its constructor and the way
 * PumpMessages() works through the message queue. The pump tests queue their messages first and
 * pump afterwards; the result says whether to go on, and m_Sink shows which key messages were
 * handled on the way.
 */
#include "RenderWindowFixture.h"
#include "SdlEventInjection.h"

#include "Toolbox/RandGen.h"

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace
{

using namespace Corvath;
using namespace sdl_injection;

TEST(SystemInstanceTest, IsCreatedOnceUntilDeleted)
{
    CSystem* const first = CSystem::Instance();
    EXPECT_EQ(CSystem::Instance(), first);
    // The flag marks this object. A new one may get the same address, so finding the flag true
    // again is what shows the replacement.
    first->m_Running = false;

    CSystem::DeleteInstance();

    EXPECT_TRUE(CSystem::Instance()->m_Running);
    CSystem::DeleteInstance();
}

TEST(SystemInstanceTest, ThreadsThatAskForTheFirstTimeAtOnceAllGetTheSameObject)
{
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<CSystem*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                ++ready;
                // Threads wait here until all 8 have arrived, so that their first calls to
                // Instance() come close together.
                while (ready.load() < kThreads)
                {
                    std::this_thread::yield();
                }
                // Each thread writes its own slot, allocated beforehand, so no lock is needed; the
                // slots are read after join().
                seen[static_cast<size_t>(i)] = CSystem::Instance();
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (CSystem* const system : seen)
    {
        EXPECT_EQ(system, CSystem::Instance());
    }
    CSystem::DeleteInstance();
}

TEST(SystemTest, SeedsTheGlobalGeneratorWithTheCalendarTime)
{
    // A known old seed makes the range check fail if the constructor does not reseed. The second
    // may change during construction, hence two bounds.
    GlobalRandGen().SetSeed(1);
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    const CSystem system;
    const auto after = static_cast<uint32_t>(std::time(nullptr));

    EXPECT_GE(GlobalRandGen().GetSeed(), before);
    EXPECT_LE(GlobalRandGen().GetSeed(), after);
}

class PumpWithNothingWaitingTest : public RenderWindowFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PumpWithNothingWaitingTest, ReturnsTheRunningFlag)
{
    // SetUp() emptied the queue, so the flag alone decides the result.
    m_System.m_Running = GetParam();
    EXPECT_EQ(m_System.PumpMessages(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(RunningFlag, PumpWithNothingWaitingTest, ::testing::Bool());

using PumpMessagesTest = RenderWindowFixture;

TEST_F(PumpMessagesTest, CloseRequestEndsPumping)
{
    PushWindowEvent(SdlId(), SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(m_System.PumpMessages());
}

TEST_F(PumpMessagesTest, MessagesBeforeTheCloseAreStillHandled)
{
    PushKeyDown(SdlId(), SDLK_HOME);
    PushWindowEvent(SdlId(), SDL_WINDOWEVENT_CLOSE);

    EXPECT_FALSE(m_System.PumpMessages());
    EXPECT_EQ(m_Sink.events, std::vector<TextEvent>{Control(TEXT_CONTROL_HOME)});
}

TEST_F(PumpMessagesTest, MessagesAfterTheQuitStayQueued)
{
    platform::PostQuitMessage(0);
    PushKeyDown(SdlId(), SDLK_ESCAPE);

    // Pumping stops at the quit message and uses it up. The key waits, and the next call handles
    // it and returns true again.
    EXPECT_FALSE(m_System.PumpMessages());
    EXPECT_TRUE(m_Sink.events.empty());

    EXPECT_TRUE(m_System.PumpMessages());
    EXPECT_EQ(m_Sink.events, std::vector<TextEvent>{Control(TEXT_CONTROL_ESCAPE)});
}

} // namespace
