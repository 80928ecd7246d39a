/*
 * Tests how text events travel to registered handlers, first on a text device alone and then from
 * SDL through a real window. Handlers are plain functions with a user pointer, kept apart by
 * sub-code and called from the newest to the oldest until one returns true. RecordingHandler
 * writes what arrives into a shared log, so the order of the entries is the order of the calls.
 */
#include "MouseInjection.h"

#include "Input/DXInput.h"
#include "System/RenderWindow.h"
#include "System/System.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// Records what it is given, under a name, and consumes when told to.
struct RecordingHandler
{
    std::string name;
    bool consumes = false;
    // Not owned. Handle writes through it unchecked, so it has to be set before the handler is
    // registered.
    std::vector<std::string>* log = nullptr;

    // Static, so it fits a plain function pointer; the object comes back through the user pointer.
    // An 'a' with sub-code 0 is logged as "newest 0:97" by the handler named newest.
    static bool Handle(SEvent event, uint32_t parameter, void* user)
    {
        auto* const self = static_cast<RecordingHandler*>(user);
        self->log->push_back(self->name + " " + std::to_string(event.m_SubCode) + ":" +
                             std::to_string(parameter));
        return self->consumes;
    }
};

class TextDeviceTest : public ::testing::Test
{
protected:
    // Returns a handler that writes to the fixture's log. The caller has to keep it in a local
    // variable, because its address is what gets registered as user data.
    RecordingHandler Handler(const char* name, bool consumes = false) { return {name, consumes, &m_Log}; }

    CTextDevice m_Device;
    std::vector<std::string> m_Log;
};

// The oldest handler is missing from the log, since the one before it returned true and ended the
// round.
TEST_F(TextDeviceTest, HandlersRunNewestFirstUntilOneConsumes)
{
    RecordingHandler oldest = Handler("oldest");
    RecordingHandler consuming = Handler("consuming", true);
    RecordingHandler newest = Handler("newest");
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &oldest);
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &consuming);
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &newest);

    m_Device.FireTextEvent('a', kTextEventType, TEXT_EVENT_CHARACTER);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"newest 0:97", "consuming 0:97"}));
}

TEST_F(TextDeviceTest, HandlersOnlyHearTheirSubCode)
{
    RecordingHandler characters = Handler("characters");
    RecordingHandler keys = Handler("keys");
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &characters);
    m_Device.AddTextHandler(TEXT_EVENT_CONTROL, &RecordingHandler::Handle, &keys);
    // A null function, registered last and so first in line. The log below shows that it is
    // neither called nor keeps the real handler from its event.
    m_Device.AddTextHandler(TEXT_EVENT_CONTROL, nullptr, &keys);

    m_Device.FireTextEvent(TEXT_CONTROL_HOME, kTextEventType, TEXT_EVENT_CONTROL);
    m_Device.FireTextEvent('x', kTextEventType, TEXT_EVENT_CHARACTER);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"keys 1:5", "characters 0:120"}));
}

// Both registrations use the same function, so only the user pointer tells them apart.
TEST_F(TextDeviceTest, RemovalNeedsTheHandlerAndTheUserData)
{
    RecordingHandler first = Handler("first");
    RecordingHandler second = Handler("second");
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &first);
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &second);

    m_Device.RemoveTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &first);
    // The sub-code has to match as well: second is registered for characters, so this call leaves
    // it in place.
    m_Device.RemoveTextHandler(TEXT_EVENT_CONTROL, &RecordingHandler::Handle, &second);
    m_Device.FireTextEvent('z', kTextEventType, TEXT_EVENT_CHARACTER);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"second 0:122"}));

    m_Device.RemoveTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &second);
    m_Device.FireTextEvent('z', kTextEventType, TEXT_EVENT_CHARACTER);
    EXPECT_EQ(m_Log.size(), 1u);
    // Registering again after the list emptied works as the first time.
    m_Device.AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &first);
    m_Device.FireTextEvent('y', kTextEventType, TEXT_EVENT_CHARACTER);
    EXPECT_EQ(m_Log.back(), "first 0:121");
}

// The main window hands its text to the text device of the attached input object.
TEST(WindowTextTest, TypedTextAndEditingKeysReachTheTextDevice)
{
    CSystem system;
    CRenderWindow* const window = system.CreateRenderWindow(320, 240, false);
    ASSERT_NE(window->GetHandle(), nullptr);
    CDXInput input;
    ASSERT_TRUE(input.Init());
    ASSERT_TRUE(input.Attach(&system));

    std::vector<std::string> log;
    RecordingHandler characters{"characters", false, &log};
    RecordingHandler keys{"keys", false, &log};
    input.GetTextDevice()->AddTextHandler(TEXT_EVENT_CHARACTER, &RecordingHandler::Handle, &characters);
    input.GetTextDevice()->AddTextHandler(TEXT_EVENT_CONTROL, &RecordingHandler::Handle, &keys);

    // SDL text and key events carry the ID of the window they are meant for.
    const uint32_t id = SDL_GetWindowID(platform::SdlWindowOf(window->GetHandle()));
    // Works off the messages left from creating the window, so that the log below holds only what
    // the test pushes.
    system.PumpMessages();
    log.clear();
    sdl_injection::PushText(id, "q");
    sdl_injection::PushKeyDown(id, SDLK_BACKSPACE);
    // The release adds no entry: the one "keys 1:9" comes from pressing backspace.
    sdl_injection::PushKeyUp(id, SDLK_BACKSPACE);
    system.PumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"characters 0:113", "keys 1:9"}));

    // The handlers are still in scope and the window still exists; only the input object is shut
    // down, so an entry after this would mean that the window still passes text to it.
    input.Shutdown();
    log.clear();
    sdl_injection::PushText(id, "q");
    system.PumpMessages();
    EXPECT_TRUE(log.empty()) << "without the input object the text goes nowhere";

    // The handle is read from the window object, so the object is deleted last.
    platform::DestroyWindow(window->GetHandle());
    platform::UnregisterWindowClass(kWindowClassName);
    delete window;
}

} // namespace
