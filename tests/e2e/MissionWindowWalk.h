#pragma once

// The hosted hub's window walk carried into the first mission: a player joined by the keys, Ready, the first
// level's mission started from the map; and a second display connection that captures the window every
// 0.1 s meanwhile, so that a test can tell that no frame of the switches was white.

#include "HostedHubWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace MissionWindowTesting
{

using namespace HostedHubTesting;

constexpr auto kCaptureInterval = std::chrono::milliseconds(100);
// A frame whose red, green and blue average above this (of 255) is white.
constexpr double kWhite = 0.95 * 255.0;
// The ready player's quarter of the hub shows only a small "Ready" on the map: darker than its menu.
constexpr double kQuarterReady = 80.0;
// The open mission choice: the light left border of its panel, where the map is dark.
constexpr SMenuArea kPanelBorder{-7.2f, 2.0f, -6.5f, -2.0f};
constexpr double kPanelShown = 250.0;
// The first mission's HUD: its player's green bar at the left edge, full at the start of the mission. Stars
// and the hub's menus are grey or blue there.
constexpr SMenuArea kHudBar{-15.4f, 7.0f, -15.0f, 3.0f};
constexpr double kBarGreen = 100.0;
constexpr int kMissionState = 8;
constexpr const char* kMissionChoiceOpened = "Cursor move direction 4";

struct SCapturedFrame
{
    double seconds;
    double grey; // mean of red, green and blue, 0-255
    size_t statesLogged;
};

// Captures the window every 0.1 s on a display connection of its own until it is stopped.
class WindowWatch
{
public:
    WindowWatch(const X11WindowId window, std::function<size_t()> states)
        : m_Window(window), m_States(std::move(states)), m_Thread([this](std::stop_token stop) { Run(stop); })
    {
    }
    ~WindowWatch() { m_Thread.request_stop(); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // While held no picture is taken.
    void Hold(const bool hold) { m_Held = hold; }

    std::vector<SCapturedFrame> Stop()
    {
        m_Thread.request_stop();
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
        const std::lock_guard lock(m_Mutex);
        return m_Frames;
    }

private:
    void Run(const std::stop_token& stop)
    {
        const X11Display display;
        const auto start = std::chrono::steady_clock::now();
        for (auto next = start; !stop.stop_requested(); next += kCaptureInterval)
        {
            std::this_thread::sleep_until(next);
            if (m_Held)
            {
                continue;
            }
            const std::optional<WindowPicture> picture = display.Capture(m_Window);
            if (!picture || picture->rgb.empty())
            {
                continue;
            }
            double sum = 0.0;
            for (const uint8_t value : picture->rgb)
            {
                sum += value;
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::lock_guard lock(m_Mutex);
            m_Frames.push_back({seconds, sum / static_cast<double>(picture->rgb.size()), m_States()});
        }
    }

    const X11WindowId m_Window;
    const std::function<size_t()> m_States;
    std::atomic<bool> m_Held = false;
    std::mutex m_Mutex;
    std::vector<SCapturedFrame> m_Frames;
    std::jthread m_Thread;
};

class MissionWindowWalk : public HostedHubWindow
{
protected:
    void HoldDisplayWork(const bool hold) override
    {
        if (m_Watch != nullptr)
        {
            m_Watch->Hold(hold);
        }
    }

    // Taps the key until the condition holds, a few times: on a loaded machine a tap can fall between two
    // of the game's reads of the keyboard.
    bool TapUntil(const char* key, const std::function<bool()>& shown,
                  const std::chrono::milliseconds timeout = kPageTimeout)
    {
        constexpr int kTries = 3;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            Tap(key);
            if (HasFatalFailure())
            {
                return false;
            }
            if (WaitFor(shown, timeout))
            {
                return true;
            }
        }
        return false;
    }

    bool HudBarShown() const
    {
        const SMeanColour bar = MenuAreaColour(Shot(), kHudBar);
        return bar.green > kBarGreen && bar.green > 2.0 * bar.red && bar.green > 2.0 * bar.blue;
    }

    bool TopStateIs(const int kind) const
    {
        const std::vector<int> states = States();
        return !states.empty() && states.back() == kind;
    }

    // Return joins the first slot (the keyboard scheme's Start), left Shift (its Fire) chooses the only
    // profile, left Ctrl (Back on the player's main screen) makes the player Ready, and Fire on the map opens
    // the first level's mission choice and starts its first mission; the HUD shows.
    void JoinAndStartTheFirstMission()
    {
        ASSERT_TRUE(TapUntil("Return", [this] { return Brightness(kFirstQuarter) > kQuarterShown; }))
            << "Return did not join the first slot";
        ASSERT_TRUE(TapUntil("Shift_L", [this] { return Brightness(kNotice) > kNoticeShown; }))
            << "Fire chose no profile: no player joined the game";
        ASSERT_TRUE(WaitFor([this] { return Brightness(kNotice) < kNoticeShown; }, kPageTimeout))
            << "the notice of the joined player did not close";
        ASSERT_TRUE(TapUntil("Control_L", [this] { return Brightness(kFirstQuarter) < kQuarterReady; }))
            << "Back did not make the player Ready: " << Brightness(kFirstQuarter);
        const size_t choicesOpened = TimesLogged(kMissionChoiceOpened);
        ASSERT_TRUE(TapUntil("Shift_L",
                             [this, choicesOpened] {
                                 return TimesLogged(kMissionChoiceOpened) > choicesOpened &&
                                        Brightness(kPanelBorder) > kPanelShown;
                             }))
            << "Fire on the map did not open the mission choice";
        ASSERT_TRUE(TapUntil(
            "Shift_L", [this] { return TopStateIs(kMissionState); }, kCampaignTimeout))
            << "Fire on the first mission did not start it";
        ASSERT_TRUE(WaitFor([this] { return HudBarShown(); }, kCampaignTimeout))
            << "the first mission shows no HUD";
    }

    // Every captured frame darker than white.
    static void ExpectNoWhiteFrame(const std::vector<SCapturedFrame>& frames)
    {
        for (const SCapturedFrame& frame : frames)
        {
            EXPECT_LT(frame.grey, kWhite) << "a white frame at " << frame.seconds << " s, after "
                                          << frame.statesLogged << " state switches";
        }
    }

    std::unique_ptr<WindowWatch> m_Watch;
};

} // namespace MissionWindowTesting
