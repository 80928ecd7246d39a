/*
 * Gives window tests a system object, an open 320 by 240 window and a sink that turns text
 * callbacks into comparable TextEvent values. A test pushes SDL events at SdlId(), pumps m_System
 * and compares m_Sink.events with what Control() and Character() build. The message queue and the
 * window class outlast a single test, so the fixture clears both.
 */
#pragma once

#include "System/RenderWindow.h"
#include "System/System.h"
#include "System/TextEventSink.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

struct TextEvent
{
    uint32_t type;
    uint32_t subCode;
    uint32_t value;

    bool operator==(const TextEvent&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TextEvent& event)
    {
        // The type is printed in hex, and std::dec puts the stream back so that the later numbers
        // come out in decimal.
        return out << "{" << std::hex << event.type << std::dec << ", " << event.subCode << ", "
                   << event.value << "}";
    }
};

inline TextEvent Control(Corvath::ETextControl control)
{
    return {Corvath::kTextEventType, Corvath::TEXT_EVENT_CONTROL, control};
}

inline TextEvent Character(uint32_t character)
{
    return {Corvath::kTextEventType, Corvath::TEXT_EVENT_CHARACTER, character};
}

class RecordingTextSink final : public Corvath::ITextEventSink
{
public:
    void FireTextEvent(uint32_t value, uint32_t type, uint32_t subCode) override
    {
        // The callback passes value first while TextEvent stores it last, so the arguments are
        // reordered here.
        events.push_back({type, subCode, value});
    }

    std::vector<TextEvent> events;
};

inline void DropWaitingMessages()
{
    platform::Message message;
    while (platform::PeekMessage(message))
    {
        platform::GetMessage(message);
    }
}

// A system object with its main window open and a text sink listening.
class RenderWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DropWaitingMessages();
        m_Window = m_System.CreateRenderWindow(320, 240, false);
        ASSERT_NE(m_Window->GetHandle(), nullptr) << SDL_GetError();
        // What the window system says about a new window is not what these tests are about.
        DropWaitingMessages();
        Corvath::SetTextEventSink(&m_Sink);
    }

    void TearDown() override
    {
        // The sink goes first because m_Sink dies with the fixture. The class can be unregistered
        // once its window is destroyed.
        Corvath::SetTextEventSink(nullptr);
        platform::DestroyWindow(m_Window->GetHandle());
        platform::UnregisterWindowClass(Corvath::kWindowClassName);
        delete m_Window;
        DropWaitingMessages();
    }

    uint32_t SdlId() const { return SDL_GetWindowID(platform::SdlWindowOf(m_Window->GetHandle())); }

    Corvath::CSystem m_System;
    Corvath::CRenderWindow* m_Window = nullptr;
    RecordingTextSink m_Sink;
};
