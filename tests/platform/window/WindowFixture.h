/*
 * Gives window tests a registered class, a hidden window and an empty queue, and takes all of it
 * down again. Messages can be observed in two ways: TakeAll drains the queue, while Received holds
 * what was handed to the window procedure. Summaries reduce messages to the two values that tests
 * compare and print.
 */
#pragma once

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform
{
// Lets a failed comparison print names. The table is indexed by the enumerator's value, so it must
// keep the order of MessageType and grow with it.
inline std::ostream& operator<<(std::ostream& out, MessageType type)
{
    static const char* const kNames[] = {"Close", "Destroy",    "Activate", "SetCursor", "KeyDown", "KeyUp",
                                         "Char",  "SysKeyDown", "SysKeyUp", "SysChar",   "Quit"};
    return out << kNames[static_cast<uint32_t>(type)];
}
} // namespace platform

// What a test expects of a message: its kind and parameter.
struct MessageSummary
{
    platform::MessageType type;
    uint32_t wParam = 0;

    // Lets whole vectors of summaries be compared with EXPECT_EQ.
    bool operator==(const MessageSummary&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const MessageSummary& summary)
    {
        return out << "{" << summary.type << ", 0x" << std::hex << summary.wParam << std::dec << "}";
    }
};

inline std::vector<MessageSummary> Summarise(const std::vector<platform::Message>& messages)
{
    std::vector<MessageSummary> summaries;
    summaries.reserve(messages.size());
    for (const platform::Message& message : messages)
    {
        summaries.push_back({message.type, message.wParam});
    }
    return summaries;
}

// A window of a class whose procedure records every message it is given.
class WindowFixture : public ::testing::Test
{
protected:
    static constexpr char16_t kClassName[] = u"TestWindowClass";

    // Static because the window procedure is a plain function without access to the fixture. The
    // list therefore outlives each test and has to be cleared between them.
    static std::vector<platform::Message>& Received()
    {
        static std::vector<platform::Message> received;
        return received;
    }

    static intptr_t RecordingProcedure(const platform::Message& message)
    {
        Received().push_back(message);
        return 0;
    }

    void SetUp() override
    {
        ASSERT_TRUE(platform::RegisterWindowClass(kClassName, RecordingProcedure));
        m_Window = platform::CreateWindow(
            {.className = kClassName, .title = u"Test", .clientWidth = 320, .clientHeight = 200});
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        // Creating the window can leave messages behind; they are thrown away so that a test sees
        // only what it causes.
        DrainMessages();
        Received().clear();
    }

    void TearDown() override
    {
        // The window goes first, as a class with a live window cannot be unregistered, and the
        // next SetUp would then fail.
        platform::DestroyWindow(m_Window);
        platform::UnregisterWindowClass(kClassName);
        DrainMessages();
        Received().clear();
    }

    static void DrainMessages() { TakeAll(); }

    // The id that SDL events carry to name their window.
    uint32_t SdlId() const { return SDL_GetWindowID(platform::SdlWindowOf(m_Window)); }

    // Takes every waiting message, without ever blocking.
    static std::vector<platform::Message> TakeAll()
    {
        std::vector<platform::Message> taken;
        platform::Message message;
        // PeekMessage leaves the message in the queue and GetMessage removes it. GetMessage is
        // called only after a successful peek, so it has something to take.
        while (platform::PeekMessage(message))
        {
            platform::GetMessage(message);
            taken.push_back(message);
        }
        return taken;
    }

    platform::WindowHandle m_Window = nullptr;
};
