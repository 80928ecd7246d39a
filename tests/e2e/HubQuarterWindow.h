#pragma once

// The hosted hub with a player joined in its upper left slot by the keys, and the mouse that moves that
// player's pointer over the slot's menu. Places are given in the slot menu's own units: 16 high and 4/3 of
// that wide, the origin in its middle and y up, in the upper left quarter of the largest centred 4:3
// rectangle of the window.

#include "HostedHubWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace HubQuarterTesting
{

using namespace HostedHubTesting;

constexpr float kSlotHeight = 16.0f;
constexpr float kSlotWidth = kSlotHeight * 4.0f / 3.0f;
// A slot menu's 16 units span the 12 menu units of the upper left quarter, whose middle is at (-8, 6).
constexpr float kSlotToMenu = 12.0f / kSlotHeight;
constexpr float kQuarterMiddleX = -8.0f;
constexpr float kQuarterMiddleY = 6.0f;
// The core scales mouse counts by 0.2 and a slot's pointer by 3.25: a count moves it 0.65 window pixels. The
// pointer stops at the slot's edges.
constexpr float kSlotPixelsPerCount = 0.2f * 3.25f;
// Moves kept far apart, so that no frame gathers more of them than reach the window system's screen edge.
constexpr auto kSlotMoveGap = std::chrono::milliseconds(60);

inline SMenuArea SlotArea(const SMenuArea& slot)
{
    return {kQuarterMiddleX + slot.left * kSlotToMenu, kQuarterMiddleY + slot.top * kSlotToMenu,
            kQuarterMiddleX + slot.right * kSlotToMenu, kQuarterMiddleY + slot.bottom * kSlotToMenu};
}

// The whole upper left slot, without its frame.
constexpr SMenuArea kWholeSlot{-10.0f, 7.5f, 10.0f, -7.5f};

struct SSlotFrame
{
    double seconds;
    double slotGrey;   // the slot's mean of red, green and blue, 0-255
    double windowGrey; // the window's
    size_t screensLogged;
};

// Captures the window every 0.1 s on a display connection of its own until it is stopped, and keeps the
// brightness of the slot and of the whole window. With QT_E2E_FRAMES naming a folder, each picture is also
// written there as a PPM file, to be looked at.
class SlotWatch
{
public:
    SlotWatch(const X11WindowId window, std::function<size_t()> screens)
        : m_Window(window), m_Screens(std::move(screens)),
          m_Thread([this](const std::stop_token& stop) { Run(stop); })
    {
    }
    ~SlotWatch() { m_Thread.request_stop(); }
    SlotWatch(const SlotWatch&) = delete;
    SlotWatch& operator=(const SlotWatch&) = delete;

    // While held no picture is taken.
    void Hold(const bool hold) { m_Held = hold; }

    std::vector<SSlotFrame> Stop()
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
    static constexpr auto kInterval = std::chrono::milliseconds(100);

    static double Mean(const WindowPicture& picture)
    {
        double sum = 0.0;
        for (const uint8_t value : picture.rgb)
        {
            sum += value;
        }
        return sum / static_cast<double>(picture.rgb.size());
    }

    static void Keep(const WindowPicture& picture, const size_t number)
    {
        const char* const folder = std::getenv("QT_E2E_FRAMES");
        if (folder == nullptr)
        {
            return;
        }
        std::ofstream file(std::string(folder) + "/frame-" + std::to_string(number) + ".ppm",
                           std::ios::binary);
        file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
        file.write(reinterpret_cast<const char*>(picture.rgb.data()),
                   static_cast<std::streamsize>(picture.rgb.size()));
    }

    void Run(const std::stop_token& stop)
    {
        const X11Display display;
        const auto start = std::chrono::steady_clock::now();
        for (auto next = start; !stop.stop_requested(); next += kInterval)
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
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const SSlotFrame frame{seconds, MenuAreaBrightness(*picture, SlotArea(kWholeSlot)) / 3.0,
                                   Mean(*picture), m_Screens()};
            const std::lock_guard lock(m_Mutex);
            Keep(*picture, m_Frames.size());
            m_Frames.push_back(frame);
        }
    }

    const X11WindowId m_Window;
    const std::function<size_t()> m_Screens;
    std::atomic<bool> m_Held = false;
    std::mutex m_Mutex;
    std::vector<SSlotFrame> m_Frames;
    std::jthread m_Thread;
};

class HubQuarterWindow : public HostedHubWindow
{
protected:
    void HoldDisplayWork(const bool hold) override
    {
        if (m_Watch != nullptr)
        {
            m_Watch->Hold(hold);
        }
    }

    double SlotBrightness(const SMenuArea& slot) const { return Brightness(SlotArea(slot)); }
    SMeanColour SlotColour(const SMenuArea& slot) const { return MenuAreaColour(Shot(), SlotArea(slot)); }

    // Return, the keyboard scheme's Start, joins the first slot; left Shift, its Fire, chooses the only
    // profile; the notice that tells of the new player closes.
    void JoinTheFirstSlot()
    {
        ASSERT_TRUE(TapUntil("Return", [this] { return Brightness(kFirstQuarter) > kQuarterShown; }))
            << "Return did not join the first slot";
        ASSERT_TRUE(TapUntil("Shift_L", [this] { return Brightness(kNotice) > kNoticeShown; }))
            << "Fire chose no profile: no player joined the game";
        ASSERT_TRUE(WaitFor([this] { return Brightness(kNotice) < kNoticeShown; }, kPageTimeout))
            << "the notice of the joined player did not close";
    }

    // Puts the slot's pointer over a point of the slot: first into the slot's upper left corner, then down
    // and right by the counts that make the distance.
    void PointInSlot(const float x, const float y)
    {
        for (int move = 0; move < kCornerMoves; ++move)
        {
            ASSERT_TRUE(m_Display.SendPointerMotion(kCornerStep, kCornerStep)) << "no test extension";
            std::this_thread::sleep_for(kSlotMoveGap);
        }
        const WindowPicture shot = Shot();
        ASSERT_GT(shot.height, 0) << "the window cannot be read";
        const SWindowPixel corner =
            MenuPointInWindow(shot.width, shot.height, kQuarterMiddleX - kSlotWidth / 2.0f * kSlotToMenu,
                              kQuarterMiddleY + kSlotHeight / 2.0f * kSlotToMenu);
        const SWindowPixel target = MenuPointInWindow(
            shot.width, shot.height, kQuarterMiddleX + x * kSlotToMenu, kQuarterMiddleY + y * kSlotToMenu);
        int right =
            static_cast<int>(std::lround(static_cast<float>(target.x - corner.x) / kSlotPixelsPerCount));
        int down =
            static_cast<int>(std::lround(static_cast<float>(target.y - corner.y) / kSlotPixelsPerCount));
        while (right > 0 || down > 0)
        {
            const int dx = std::min(right, kLargestStep);
            const int dy = std::min(down, kLargestStep);
            m_Display.SendPointerMotion(dx, dy);
            right -= dx;
            down -= dy;
            std::this_thread::sleep_for(kSlotMoveGap);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // Presses and lets go of the left mouse button where the pointer is.
    void ClickHere()
    {
        m_Display.SendButton(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        m_Display.SendButton(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }

    void ClickInSlot(const float x, const float y)
    {
        HoldDisplayWork(true);
        PointInSlot(x, y);
        if (!HasFatalFailure())
        {
            ClickHere();
        }
        HoldDisplayWork(false);
    }

    // Clicks at the point of the slot until the condition holds, a few times.
    bool ClickInSlotUntil(const float x, const float y, const std::function<bool()>& shown)
    {
        constexpr int kTries = 3;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            ClickInSlot(x, y);
            if (HasFatalFailure())
            {
                return false;
            }
            if (WaitFor(shown, kPageTimeout))
            {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<SlotWatch> m_Watch;
};

} // namespace HubQuarterTesting
