#pragma once

#include "Interface/Frame.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The four characters of a code, for readable logs.
inline std::string CodeText(const uint32_t code)
{
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
            static_cast<char>(code)};
}

// An interface of 1280 x 720 pixels with its default creators, a log of the events that watched frames
// receive ("code sub-code", with " byte n" for a check box's byte), and the events the interface would
// raise on a focused control.
class ControlFixture : public ::testing::Test
{
protected:
    static constexpr int32_t kWidth = 1280;
    static constexpr int32_t kHeight = 720;

    Corvath::CInterfaceFactory& Factory() { return *m_Interface->GetFactory(); }

    // Made by the slot's creator with the interface as parent, unless another is given.
    template <typename Control>
    Control* Make(size_t slot, const Corvath::SFrameDesc* desc, float x, float y, float width, float height,
                  Corvath::IFrame* parent = nullptr)
    {
        const Corvath::FrameCreator creator = Factory().GetCreator(slot);
        EXPECT_NE(creator, nullptr) << "slot " << slot;
        if (creator == nullptr)
        {
            return nullptr;
        }
        Corvath::IFrame* const frame = creator(
            m_Interface.get(), parent != nullptr ? parent : m_Interface.get(), x, y, width, height, desc);
        auto* const control = dynamic_cast<Control*>(frame);
        EXPECT_NE(control, nullptr) << "slot " << slot;
        return control;
    }

    // Logs the event when it reaches the frame; never consumes it.
    void Watch(Corvath::IFrame* frame, uint32_t type, uint32_t subCode)
    {
        frame->AddHandler(type, subCode, &ControlFixture::Record, this);
    }
    std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

    // The events as the interface raises them on the focused frame; true when one was consumed.
    bool Controller(Corvath::IFrame* frame, uint32_t subCode, uint32_t action)
    {
        Corvath::SControllerEvent event{action, nullptr};
        return Corvath::IFrame::FireEvent(frame, frame, &event, Corvath::kControlCode, subCode);
    }
    bool Pointer(Corvath::IFrame* frame, uint32_t subCode, int32_t button, float x = 0.0f, float y = 0.0f)
    {
        Corvath::SPointerEvent event;
        event.m_Button = button;
        event.m_X = x;
        event.m_Y = y;
        return Corvath::IFrame::FireEvent(frame, frame, &event, Corvath::kPointerCode, subCode);
    }
    // What the pointer's entering and leaving raise.
    void Hover(Corvath::IFrame* frame, bool hovered) { frame->SetHovered(hovered, nullptr); }

    Corvath::SystemClock m_Clock;
    // Before the interface, which ends first: frames that change as it ends still find the log.
    std::vector<std::string> m_Log;
    std::unique_ptr<Corvath::CInterface> m_Interface =
        std::make_unique<Corvath::CInterface>(m_Clock, 0x1001u, kWidth, kHeight);

private:
    static bool Record(Corvath::IFrame*, Corvath::SEvent event, void* parameter, void* user)
    {
        auto& fixture = *static_cast<ControlFixture*>(user);
        std::string entry = CodeText(event.m_Type) + " " + std::to_string(event.m_SubCode);
        if (event.m_Type == Corvath::MakeFourCC('c', 'h', 'k', 'b') && parameter != nullptr)
        {
            entry += " byte " + std::to_string(*static_cast<const uint8_t*>(parameter));
        }
        fixture.m_Log.push_back(entry);
        return false;
    }
};
