/*
 * Raises real SIGTERM and SIGINT in the test process and checks that they turn into Close messages
 * for the fixture's window. Each test installs the handlers first, since the default action of
 * either signal would end the process.
 */
#include "platform/window/CloseSignals.h"

#include "WindowFixture.h"

#include <csignal>

namespace
{

using platform::MessageType;

// The handlers are the test's alone: the rest of the run has the default ones again.
class CloseSignalsTest : public WindowFixture
{
protected:
    void TearDown() override
    {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        WindowFixture::TearDown();
    }
};

TEST_F(CloseSignalsTest, TerminationSignalsCloseTheWindowAsItsCloseBoxDoes)
{
    ASSERT_TRUE(platform::CloseWindowsOnTerminationSignals());
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        ASSERT_EQ(raise(signal), 0) << "the process is still here: the signal was caught";
        const std::vector<platform::Message> taken = TakeAll();
        // An assertion, not an expectation, because the next line reads the first element.
        ASSERT_EQ(Summarise(taken), (std::vector<MessageSummary>{{MessageType::Close, 0}}));
        EXPECT_EQ(taken[0].window, m_Window);
        EXPECT_TRUE(TakeAll().empty()) << "one signal, one close";
    }
}

TEST_F(CloseSignalsTest, SignalsThatComeTogetherCloseOnce)
{
    ASSERT_TRUE(platform::CloseWindowsOnTerminationSignals());
    // All three are raised before the queue is read, so the expected single Close shows that
    // pending signals merge.
    raise(SIGTERM);
    raise(SIGINT);
    raise(SIGTERM);
    EXPECT_EQ(Summarise(TakeAll()), (std::vector<MessageSummary>{{MessageType::Close, 0}}));
}

} // namespace
