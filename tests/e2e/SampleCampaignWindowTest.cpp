// The shipped campaign hosted through the window as a player does it with the mouse and the keys: title,
// Host, Orvanta, Mendrel and Go!, the hub. Then either Back (left Ctrl) with nobody joined to the category
// page and Escape twice to the title, or a player joined by the keys who gets Ready and starts the first
// mission from the map; then the window closed. A second connection to the display captures the window
// every 0.1 s all the way (each mouse move waits until the game has read it, so the captures do not make
// the moves run together): no frame of the page switches, the loading or the curtain's fades is white. The
// game ends with exit code 0 and has saved the campaign under the host's name.

#include "HostedHubWindow.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace HostedHubTesting;

namespace
{

constexpr auto kCaptureInterval = std::chrono::milliseconds(100);
// The host's name of a first start, under which the hosted campaign is saved.
constexpr const char* kSavePath = "quarntessel/Save/Campaigns/Source/Mendrel.game/QuarnTessel.save";
// A frame whose red, green and blue average above this (of 255) is white.
constexpr double kWhite = 0.95 * 255.0;
// The ready player's quarter of the hub shows only a small "Ready" on the map: darker than its menu.
constexpr double kQuarterReady = 80.0;
// The open mission choice: the light left border of its panel, where the map is dark.
constexpr SMenuArea kPanelBorder{-7.2f, 2.0f, -6.5f, -2.0f};
constexpr double kPanelShown = 250.0;
// The first mission's HUD: its player's green bar at the left edge, at the start of the mission full. Stars
// and the hub's menus are grey or blue there.
constexpr SMenuArea kHudBar{-15.4f, 7.0f, -15.0f, 3.0f};
constexpr double kBarGreen = 100.0;
constexpr int kMissionState = 8;
// The main menu's pages as the game logs them after the hub is left: the Orvanta category (6), the Host
// page (5) and the title (0).
constexpr const char* kBackOnCategory = " 6";
constexpr const char* kBackToHost = " 6 5";
constexpr const char* kBackThroughHostToTitle = " 6 5 0";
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
    std::mutex m_Mutex;
    std::vector<SCapturedFrame> m_Frames;
    std::jthread m_Thread;
};

class SampleCampaignWindowTest : public HostedHubWindow
{
protected:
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

    // The game's logs name these pages shown, and no more, within the page time; the log is written a
    // little after the page shows.
    bool PagesShownAre(const std::string& pages) const
    {
        return WaitFor([this, &pages] { return PagesShown() == pages; }, kPageTimeout);
    }

    bool HudBarShown() const
    {
        const SMeanColour bar = MenuAreaColour(Shot(), kHudBar);
        return bar.green > kBarGreen && bar.green > 2.0 * bar.red && bar.green > 2.0 * bar.blue;
    }

    bool Flying() const
    {
        const std::vector<int> states = States();
        return !states.empty() && states.back() == kMissionState;
    }

    std::unique_ptr<WindowWatch> m_Watch;
};

TEST_F(SampleCampaignWindowTest, HostedAndLeftThroughTheWindowNoFrameIsWhiteAndClosingEndsWithZero)
{
    m_Watch = std::make_unique<WindowWatch>(*m_Window, [this] { return States().size(); });
    ASSERT_NO_FATAL_FAILURE(NameTheFirstProfile());
    ASSERT_NO_FATAL_FAILURE(HostTheShippedCampaign());
    const size_t hubStates = States().size();
    const std::string hostedPages = PagesShown();

    // Nobody has joined: Back leaves the campaign for the menu, which shows the category page it was hosted
    // from; Escape twice goes back through the Host page to the title.
    Tap("Control_L");
    ASSERT_TRUE(WaitFor(
        [this, hubStates]
        {
            const std::vector<int> states = States();
            return states.size() > hubStates && states.back() == kMainMenuState;
        },
        kCampaignTimeout))
        << "Back did not leave the hub";
    const std::string onCategory = hostedPages + kBackOnCategory;
    ASSERT_TRUE(PagesShownAre(onCategory))
        << "the menu did not come back on the category page: " << PagesShown();
    ASSERT_TRUE(WaitFor([this] { return Brightness(kCampaignListEdge) > kListEdgeShown; }, kPageTimeout))
        << "the category page does not show";

    // A tap is tapped again only while the game has shown no page for it: a page that a loaded machine
    // shows late is not taken for a lost tap, whose second tap would go a page further.
    ASSERT_TRUE(TapUntil("Escape", [this, &onCategory] { return PagesShown() != onCategory; }))
        << "Escape showed no page";
    const std::string onHost = hostedPages + kBackToHost;
    ASSERT_TRUE(PagesShownAre(onHost)) << "one Escape did not show the Host page alone: " << PagesShown();
    ASSERT_TRUE(WaitFor([this] { return Brightness(kOrvantaPlanet) > kPlanetShown; }, kPageTimeout))
        << "the Host page does not show";

    ASSERT_TRUE(TapUntil("Escape", [this, &onHost] { return PagesShown() != onHost; }))
        << "the second Escape showed no page";
    EXPECT_TRUE(PagesShownAre(hostedPages + kBackThroughHostToTitle))
        << "the second Escape did not show the title alone: " << PagesShown();
    // Which page shows is told by the log; on screen the Host page has gone. (The title's buttons are no
    // measure: where the pointer rests or the focus lands lights one of them.)
    ASSERT_TRUE(WaitFor([this] { return Brightness(kOrvantaPlanet) < kPlanetShown; }, kPageTimeout))
        << "the Host page still shows";

    // The window closed as a window manager's close button does: the game ends by itself.
    m_Display.SendDeleteWindow(*m_Window);
    const std::optional<int> status = m_Game->WaitForExit(kExitTimeout);
    const std::vector<SCapturedFrame> frames = m_Watch->Stop();
    ASSERT_TRUE(status.has_value()) << "closing the window did not end the game";
    EXPECT_TRUE(WIFEXITED(*status)) << "the game did not end by itself";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_DataHome.Path(kSavePath))) << kSavePath;

    ASSERT_GT(frames.size(), 50u) << "too few pictures of the window were taken";
    EXPECT_GT(frames.back().statesLogged, hubStates) << "the watch ended before the title came back";
    for (const SCapturedFrame& frame : frames)
    {
        EXPECT_LT(frame.grey, kWhite) << "a white frame at " << frame.seconds << " s, after "
                                      << frame.statesLogged << " state switches";
    }
}

TEST_F(SampleCampaignWindowTest, APlayerJoinedByKeysGetsReadyStartsTheFirstMissionAndSeesItsHudNoFrameIsWhite)
{
    m_Watch = std::make_unique<WindowWatch>(*m_Window, [this] { return States().size(); });
    ASSERT_NO_FATAL_FAILURE(NameTheFirstProfile());
    ASSERT_NO_FATAL_FAILURE(HostTheShippedCampaign());
    const size_t hubStates = States().size();
    ASSERT_LT(Brightness(kPanelBorder), kPanelShown) << "the mission choice is open before anyone joined";
    ASSERT_FALSE(HudBarShown()) << "the hub shows a HUD";

    // Return is the keyboard scheme's Start, left Shift its Fire: the first slot takes the player, who
    // chooses the only profile.
    ASSERT_TRUE(TapUntil("Return", [this] { return Brightness(kFirstQuarter) > kQuarterShown; }))
        << "Return did not join the first slot";
    ASSERT_TRUE(TapUntil("Shift_L", [this] { return Brightness(kNotice) > kNoticeShown; }))
        << "Fire chose no profile: no player joined the game";
    ASSERT_TRUE(WaitFor([this] { return Brightness(kNotice) < kNoticeShown; }, kPageTimeout))
        << "the notice of the joined player did not close";
    ASSERT_GT(Brightness(kFirstQuarter), kQuarterShown) << "the player's menu went before Ready";

    // Left Ctrl is Back, which on the player's main screen is its Ready: the menu gives way to the map.
    ASSERT_TRUE(TapUntil("Control_L", [this] { return Brightness(kFirstQuarter) < kQuarterReady; }))
        << "Back did not make the player Ready: " << Brightness(kFirstQuarter);
    EXPECT_LT(Brightness(kPanelBorder), kPanelShown) << "Ready alone opened the mission choice";

    // Fire on the map opens the first level's mission choice with the pointer on its first mission, and
    // Fire again starts it.
    ASSERT_TRUE(
        TapUntil("Shift_L", [this]
                 { return TimesLogged(kMissionChoiceOpened) > 0 && Brightness(kPanelBorder) > kPanelShown; }))
        << "Fire on the map did not open the mission choice";
    ASSERT_TRUE(TapUntil(
        "Shift_L", [this] { return Flying(); }, kCampaignTimeout))
        << "Fire on the first mission did not start it";
    ASSERT_TRUE(WaitFor([this] { return HudBarShown(); }, kCampaignTimeout))
        << "the first mission shows no HUD";
    EXPECT_LT(Brightness(kPanelBorder), kPanelShown) << "the mission choice still shows over the mission";
    EXPECT_EQ(TimesLogged(kMissionChoiceOpened), 1u) << "the mission choice was opened more than once";

    // The window closed in the mission as a window manager's close button does: the game ends by itself.
    m_Display.SendDeleteWindow(*m_Window);
    const std::optional<int> status = m_Game->WaitForExit(kExitTimeout);
    const std::vector<SCapturedFrame> frames = m_Watch->Stop();
    ASSERT_TRUE(status.has_value()) << "closing the window did not end the game";
    EXPECT_TRUE(WIFEXITED(*status)) << "the game did not end by itself";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_DataHome.Path(kSavePath))) << kSavePath;

    ASSERT_GT(frames.size(), 50u) << "too few pictures of the window were taken";
    EXPECT_GT(frames.back().statesLogged, hubStates) << "the watch ended before the mission started";
    for (const SCapturedFrame& frame : frames)
    {
        EXPECT_LT(frame.grey, kWhite) << "a white frame at " << frame.seconds << " s, after "
                                      << frame.statesLogged << " state switches";
    }
}

} // namespace
