#pragma once

#include "Interface/Frame.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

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

// An interface of 1280 x 720 pixels at scale 1, frames made in it by name, and a log of the events that
// watched frames receive: "holder code sub-code" with " from sender" when the sender is another frame.
class GuiFixture : public ::testing::Test
{
protected:
    static constexpr int32_t kWidth = 1280;
    static constexpr int32_t kHeight = 720;

    // The interface goes first: its frames' handlers use the fixture.
    void TearDown() override { m_Interface.reset(); }

    Corvath::IFrame* MakeFrame(const std::string& name, float x, float y, float width, float height,
                               Corvath::IFrame* parent)
    {
        auto* const frame = new Corvath::IFrame(m_Interface.get(), nullptr, x, y, width, height);
        frame->SetName(name);
        if (parent != nullptr)
        {
            parent->AddChild(frame);
        }
        return frame;
    }

    // Logs the event when it reaches the frame, under the label when one is given; consumes it when asked.
    void Watch(Corvath::IFrame* frame, uint32_t type, uint32_t subCode, bool consume = false,
               const std::string& label = {})
    {
        m_Watches.push_back(SWatch{this, frame, consume, label});
        frame->AddHandler(type, subCode, &GuiFixture::Record, &m_Watches.back());
    }

    std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

    Corvath::SystemClock m_Clock;
    std::unique_ptr<Corvath::CInterface> m_Interface =
        std::make_unique<Corvath::CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
    std::vector<std::string> m_Log;

private:
    struct SWatch
    {
        GuiFixture* m_Fixture;
        Corvath::IFrame* m_Holder;
        bool m_Consume;
        std::string m_Label;
    };

    static bool Record(Corvath::IFrame* sender, Corvath::SEvent event, void* /*parameter*/, void* user)
    {
        const auto* const watch = static_cast<const SWatch*>(user);
        const std::string& holder = watch->m_Label.empty() ? watch->m_Holder->GetName() : watch->m_Label;
        std::string entry = holder + " " + CodeText(event.m_Type) + " " + std::to_string(event.m_SubCode);
        if (sender != watch->m_Holder)
        {
            entry += " from " + sender->GetName();
        }
        watch->m_Fixture->m_Log.push_back(entry);
        return watch->m_Consume;
    }

    std::deque<SWatch> m_Watches;
};
