/*
 * Tests the message queue by pushing SDL events and reading what comes out as platform messages.
 * Events pass through PeekMessage or GetMessage, and DispatchMessage hands a message to the
 * procedure of its window, whose calls the fixture records. The quit, destroy and
 * default-procedure tests cover the messages that end a window or the loop. Tests that destroy the
 * window clear the fixture's pointer to it.
 */
#include "platform/window/VirtualKeys.h"

#include "SdlEventInjection.h"
#include "WindowFixture.h"

#include <chrono>
#include <thread>

namespace
{

using platform::MessageType;
using MessageQueueTest = WindowFixture;

TEST_F(MessageQueueTest, PeekLeavesTheMessageQueued)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);

    platform::Message first;
    platform::Message second;
    // Two peeks in a row must see the same key. The get that follows removes it, which leaves
    // nothing for the last peek.
    ASSERT_TRUE(platform::PeekMessage(first));
    ASSERT_TRUE(platform::PeekMessage(second));
    EXPECT_EQ(first.wParam, 'A');
    EXPECT_EQ(second.wParam, 'A');

    platform::Message taken;
    EXPECT_TRUE(platform::GetMessage(taken));
    EXPECT_EQ(taken.wParam, 'A');
    EXPECT_FALSE(platform::PeekMessage(taken));
}

TEST_F(MessageQueueTest, MessagesComeInTheOrderOfTheirEvents)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);
    sdl_injection::PushWindowEvent(SdlId(), SDL_WINDOWEVENT_FOCUS_LOST);
    sdl_injection::PushText(SdlId(), "z");
    sdl_injection::PushWindowEvent(SdlId(), SDL_WINDOWEVENT_CLOSE);

    // Four kinds of event are mixed, so handling one kind ahead of another would change the order.
    // The lower-case key code arrives as the virtual key 'A', whereas the text keeps its 'z'.
    const std::vector<MessageSummary> expected = {{MessageType::KeyDown, 'A'},
                                                  {MessageType::Activate, platform::WA_INACTIVE},
                                                  {MessageType::Char, 'z'},
                                                  {MessageType::Close, 0}};
    EXPECT_EQ(Summarise(TakeAll()), expected);
}

TEST_F(MessageQueueTest, GetReportsTheQuitMessageWithItsExitCode)
{
    platform::PostQuitMessage(7);

    platform::Message message;
    // The false result marks the quit, but the message is still filled in. It belongs to no
    // window, and its wParam carries the exit code.
    EXPECT_FALSE(platform::GetMessage(message));
    EXPECT_EQ(message.type, MessageType::Quit);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.window, nullptr);
}

TEST_F(MessageQueueTest, MessagesAfterTheQuitStayQueued)
{
    platform::PostQuitMessage(0);
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);

    platform::Message message;
    ASSERT_FALSE(platform::GetMessage(message));
    // Taking the quit must not discard the key pushed after it.
    const std::vector<MessageSummary> expected = {{MessageType::KeyDown, 'A'}};
    EXPECT_EQ(Summarise(TakeAll()), expected);
}

TEST_F(MessageQueueTest, GetWaitsForTheNextEvent)
{
    // Read on the test's own thread, so that the typing thread uses only a copied number and not
    // the fixture.
    const uint32_t windowId = SdlId();
    std::thread typist(
        [windowId]
        {
            // The delay gives the main thread time to enter GetMessage while the queue is still
            // empty.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sdl_injection::PushKeyDown(windowId, SDLK_w);
        });

    platform::Message message;
    // An expectation rather than an assertion, because leaving the function before the join would
    // destroy a running std::thread and terminate the process.
    EXPECT_TRUE(platform::GetMessage(message));
    typist.join();
    EXPECT_EQ(message.type, MessageType::KeyDown);
    EXPECT_EQ(message.wParam, 'W');
}

TEST_F(MessageQueueTest, DispatchCallsTheProcedureOfTheMessagesWindow)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);
    platform::Message message;
    // Confirms that a message is there, since GetMessage would otherwise wait for one.
    ASSERT_TRUE(platform::PeekMessage(message));
    platform::GetMessage(message);

    platform::DispatchMessage(message);

    const std::vector<MessageSummary> expected = {{MessageType::KeyDown, 'A'}};
    EXPECT_EQ(Summarise(Received()), expected);
}

TEST_F(MessageQueueTest, DispatchOfTheQuitMessageCallsNoProcedure)
{
    platform::PostQuitMessage(0);
    platform::Message message;
    platform::GetMessage(message);

    // The quit has no window and thus no procedure to call, so the result is 0.
    EXPECT_EQ(platform::DispatchMessage(message), 0);
    EXPECT_TRUE(Received().empty());
}

TEST_F(MessageQueueTest, DestroyWindowSendsDestroyAndDropsTheWindowsMessages)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);
    platform::Message message;
    // The peek makes sure that the key is already queued as a message for this window before the
    // window goes.
    ASSERT_TRUE(platform::PeekMessage(message));
    platform::PostQuitMessage(0);

    platform::DestroyWindow(m_Window);

    const std::vector<MessageSummary> destroyed = {{MessageType::Destroy, 0}};
    EXPECT_EQ(Summarise(Received()), destroyed);
    EXPECT_FALSE(platform::IsWindow(m_Window));
    // The key went with its window. The quit is tied to no window, so it stays.
    const std::vector<MessageSummary> left = {{MessageType::Quit, 0}};
    EXPECT_EQ(Summarise(TakeAll()), left);
    m_Window = nullptr;
}

TEST_F(MessageQueueTest, DispatchToADestroyedWindowCallsNothing)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_a);
    platform::Message message;
    ASSERT_TRUE(platform::PeekMessage(message));
    // Takes the message out before the window is destroyed, so the test holds a message whose
    // window no longer exists.
    platform::GetMessage(message);
    platform::DestroyWindow(m_Window);
    m_Window = nullptr;
    // Removes the Destroy recorded just above, so that the final check sees only what the dispatch
    // causes.
    Received().clear();

    EXPECT_EQ(platform::DispatchMessage(message), 0);
    EXPECT_TRUE(Received().empty());
}

TEST_F(MessageQueueTest, DefaultProcedureDestroysAClosedWindow)
{
    // Calls the default procedure directly, so the Destroy recorded below comes from its handling
    // of Close and not from a dispatch.
    platform::DefaultWindowProcedure({.window = m_Window, .type = MessageType::Close});

    const std::vector<MessageSummary> expected = {{MessageType::Destroy, 0}};
    EXPECT_EQ(Summarise(Received()), expected);
    EXPECT_FALSE(platform::IsWindow(m_Window));
    m_Window = nullptr;
}

TEST_F(MessageQueueTest, DefaultProcedureClosesTheWindowOnAltF4)
{
    platform::DefaultWindowProcedure({.window = m_Window,
                                      .type = MessageType::SysKeyDown,
                                      .wParam = platform::VK_F4,
                                      .modifiers = platform::MODIFIER_ALT});

    // Only Close is recorded, with no Destroy: the default procedure passes the request to the
    // window's own procedure, which can decide what to do with it.
    const std::vector<MessageSummary> expected = {{MessageType::Close, 0}};
    EXPECT_EQ(Summarise(Received()), expected);
}

} // namespace
