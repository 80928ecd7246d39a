#pragma once

// The game started on the test's display with a player data folder of its own, and the steps that bring it
// to the hub of the shipped campaign with the mouse: the first start's profile named, then title, Host,
// Orvanta, Mendrel and Go!.

#include "CentredPointerMoves.h"
#include "CoreStateLog.h"
#include "GameProcess.h"
#include "GameWindow.h"
#include "MenuArea.h"
#include "PrivateDisplay.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace HostedHubTesting
{

constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kPageTimeout = std::chrono::seconds(15);
constexpr auto kCampaignTimeout = std::chrono::seconds(90);
constexpr auto kExitTimeout = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

constexpr int kMainMenuState = 4;
constexpr int kCampaignState = 5;
constexpr int kCampaignLoadingState = 6;

// The core scales mouse counts by 0.2 and the menus' pointer by 2.25: a count moves the pointer 0.45 of the
// 600 units that span the window's height. The pointer stops at the window's edges, so a long move up and
// left puts it in the upper left corner whatever it did before. The window system's own pointer is brought
// back to the window's middle once a frame and stops at the screen's edges: moves are kept short and each
// waits until the game has brought the pointer back, so that no move reaches an edge.
constexpr float kPointerUnitsPerCount = 0.45f;
constexpr float kPointerUnitsHigh = 600.0f;
constexpr int kCornerMoves = 16;
constexpr int kCornerStep = -150;
constexpr int kLargestStep = 25;
// A slow frame of a loaded machine takes far less; past it the next move goes anyway.
constexpr auto kMoveLimit = std::chrono::milliseconds(2000);

// Where the mouse clicks, in menu units: the title's Host button, the Host page's Orvanta picture, the
// category page's first campaign row and the New Game page's Go! button.
constexpr float kHostX = 0.0f;
constexpr float kHostY = -1.0f;
constexpr float kOrvantaX = -5.5f;
constexpr float kOrvantaY = 4.0f;
constexpr float kFirstCampaignX = 4.0f;
constexpr float kFirstCampaignY = 8.2f;
constexpr float kGoX = 0.0f;
constexpr float kGoY = -1.0f;

// What tells the pages apart (mean red + green + blue): the title's logo bars, the Host page's Orvanta
// planet, the light inner edge of the category page's campaign list (the Host page's dark Orvanta picture
// there), and the white mark of the New Game page's Network Game box (the dark Information box of the
// category page there). The floor behind the menus stays near 100.
constexpr SMenuArea kLogo{-7.0f, 10.0f, 7.0f, 6.0f};
constexpr double kLogoShown = 100.0;
constexpr SMenuArea kOrvantaPlanet{-6.5f, 5.6f, -4.5f, 4.4f};
constexpr double kPlanetShown = 250.0;
constexpr SMenuArea kCampaignListEdge{-6.0f, 1.0f, -5.0f, -1.0f};
constexpr double kListEdgeShown = 300.0;
constexpr SMenuArea kNetworkGameMark{-9.9f, -7.85f, -9.1f, -8.65f};
constexpr double kMarkShown = 220.0;

// The hub: the upper left slot's "Press Start to Join" over stars on a near-black map.
constexpr SMenuArea kJoinText{-9.8f, 11.2f, -6.3f, 10.6f};
constexpr double kJoinTextShown = 120.0;
// The notice over the middle, and the upper left player's quarter, which shows the profile list once a
// player joins there. Stars on a near-black map lie behind them.
constexpr SMenuArea kNotice{-5.0f, 0.6f, 5.0f, -0.6f};
constexpr double kNoticeShown = 180.0;
constexpr SMenuArea kFirstQuarter{-15.0f, 9.0f, -1.0f, 1.0f};
constexpr double kQuarterShown = 110.0;

class HostedHubWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Display.IsOpen()) << "no X display: DISPLAY is unset or unreachable";
        m_DataHome.MakeFolder("quarntessel/Logs");
        GameLaunch launch;
        launch.dataHome = m_DataHome.Root();
        m_Game = std::make_unique<GameProcess>(launch);
        ASSERT_GT(m_Game->Pid(), 0) << "fork failed";
        m_Window = WaitForGameWindow(m_Display, *m_Game, kStartTimeout);
        ASSERT_TRUE(m_Window.has_value()) << "no window titled QuarnTessel appeared";
        ASSERT_TRUE(WaitFor([this] { return States().size() >= 5 && States().back() == kMainMenuState; },
                            kStartTimeout))
            << "no main menu";
        m_Display.Focus(*m_Window);
        ASSERT_TRUE(WaitFor([this] { return Brightness(kLogo) > kLogoShown; }, kStartTimeout))
            << "the title's logo never showed";
    }

    void TearDown() override
    {
        if (m_Window && m_Game && !m_Game->ExitStatus())
        {
            m_Display.SendDeleteWindow(*m_Window);
            m_Game->WaitForExit(kExitTimeout);
        }
    }

    std::vector<int> States() const { return CurrentStatesLogged(m_DataHome.Path("quarntessel/Logs")); }
    // How often the game's logs hold the text so far.
    size_t TimesLogged(const std::string& line) const
    {
        const std::string text = LoggedText(m_DataHome.Path("quarntessel/Logs"));
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        {
            ++count;
        }
        return count;
    }

    // The main menu's pages in the order the game's logs name them shown, as "0 5 6".
    std::string PagesShown() const
    {
        const std::string text = LoggedText(m_DataHome.Path("quarntessel/Logs"));
        const std::string shown = "Main menu page ";
        std::string pages;
        for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at + 1))
        {
            const size_t number = at + shown.size();
            const size_t end = text.find(' ', number);
            if (end != std::string::npos && text.compare(end, 7, " shown\n") == 0)
            {
                if (!pages.empty())
                {
                    pages += ' ';
                }
                pages.append(text, number, end - number);
            }
        }
        return pages;
    }

    WindowPicture Shot() const { return m_Display.Capture(*m_Window).value_or(WindowPicture{}); }
    double Brightness(const SMenuArea& area) const { return MenuAreaBrightness(Shot(), area); }

    // Polls until the condition holds or the game ends; false after the timeout.
    bool WaitFor(const std::function<bool()>& condition, const std::chrono::milliseconds timeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline && !m_Game->ExitStatus())
        {
            if (condition())
            {
                return true;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        return false;
    }

    void Tap(const char* key)
    {
        ASSERT_TRUE(m_Display.SendKey(key, true)) << "no test extension, or no key " << key;
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        m_Display.SendKey(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }

    // Puts the pointer over a point in menu units: first into the upper left corner, then down and right by
    // the counts that make the distance. Each move waits until the game has read the one before.
    void PointAt(const float x, const float y)
    {
        const WindowPicture shot = Shot();
        ASSERT_GT(shot.height, 0) << "the window cannot be read";
        const CentredPointerMoves moves(shot.width / 2, shot.height / 2);
        ASSERT_TRUE(moves.CanMove()) << "no test extension";
        for (int move = 0; move < kCornerMoves; ++move)
        {
            moves.Move(kCornerStep, kCornerStep, kMoveLimit);
        }
        const SWindowPixel target = MenuPointInWindow(shot.width, shot.height, x, y);
        const float countsPerPixel =
            kPointerUnitsHigh / static_cast<float>(shot.height) / kPointerUnitsPerCount;
        int right = static_cast<int>(std::lround(static_cast<float>(target.x) * countsPerPixel));
        int down = static_cast<int>(std::lround(static_cast<float>(target.y) * countsPerPixel));
        while (right > 0 || down > 0)
        {
            const int dx = std::min(right, kLargestStep);
            const int dy = std::min(down, kLargestStep);
            moves.Move(dx, dy, kMoveLimit);
            right -= dx;
            down -= dy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // Called with true before the pointer moves to a click and with false after the click: a test that
    // loads the display meanwhile (with captures of its own) holds off, so that the game's frames keep up
    // with the moves.
    virtual void HoldDisplayWork(bool /*hold*/) {}

    void ClickAt(const float x, const float y)
    {
        struct SRelease
        {
            HostedHubWindow& test;
            ~SRelease() { test.HoldDisplayWork(false); }
        };
        HoldDisplayWork(true);
        const SRelease release{*this};
        ASSERT_NO_FATAL_FAILURE(PointAt(x, y));
        const WindowPicture shot = Shot();
        const CentredPointerMoves moves(shot.width / 2, shot.height / 2);
        ASSERT_TRUE(m_Display.SendButton(1, true));
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        moves.WaitForARead(kMoveLimit);
        m_Display.SendButton(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        moves.WaitForARead(kMoveLimit);
    }

    // Types "Ann" into the first start's popup and confirms it; the profile's file shows it was taken.
    void NameTheFirstProfile()
    {
        ASSERT_TRUE(m_Display.SendKey("Shift_L", true));
        Tap("a");
        m_Display.SendKey("Shift_L", false);
        Tap("n");
        Tap("n");
        Tap("Return");
        const std::filesystem::path profile = m_DataHome.Path("quarntessel/Save/Profiles/Ann.xprof");
        ASSERT_TRUE(WaitFor([&profile] { return std::filesystem::exists(profile); }, kPageTimeout))
            << "no profile was made from the first start's name";
    }

    // Clicks at the point until the condition holds, a few times: on a loaded machine a click can come
    // while the window system's pointer still rests against an edge, and the pointer then falls short.
    bool ClickUntil(const float x, const float y, const std::function<bool()>& shown)
    {
        constexpr int kTries = 3;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            ClickAt(x, y);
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

    // Taps the key until the condition holds, a few times: a tap that comes while a page fades in, or in the
    // same slow frame as the tap before it, is not seen.
    bool TapUntil(const char* key, const std::function<bool()>& shown)
    {
        constexpr int kTries = 3;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            Tap(key);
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

    // Title, Host, Orvanta, the first campaign (the shipped Mendrel) and Go!, each once its page shows.
    void HostTheShippedCampaign()
    {
        ASSERT_TRUE(ClickUntil(kHostX, kHostY, [this] { return Brightness(kOrvantaPlanet) > kPlanetShown; }))
            << "Host did not show the Host page";
        ASSERT_TRUE(ClickUntil(kOrvantaX, kOrvantaY,
                               [this] { return Brightness(kCampaignListEdge) > kListEdgeShown; }))
            << "Orvanta did not show its campaigns";
        ASSERT_TRUE(ClickUntil(kFirstCampaignX, kFirstCampaignY,
                               [this] { return Brightness(kNetworkGameMark) > kMarkShown; }))
            << "the first campaign did not open the New Game page";
        ASSERT_TRUE(ClickUntil(kGoX, kGoY,
                               [this]
                               {
                                   const std::vector<int> states = States();
                                   return std::find(states.begin(), states.end(), kCampaignLoadingState) !=
                                          states.end();
                               }))
            << "Go! did not start loading the campaign";
        ASSERT_TRUE(WaitFor(
            [this]
            {
                const std::vector<int> states = States();
                return !states.empty() && states.back() == kCampaignState;
            },
            kCampaignTimeout))
            << "the campaign did not finish loading";
        ASSERT_TRUE(WaitFor([this] { return Brightness(kJoinText) > kJoinTextShown; }, kCampaignTimeout))
            << "the hub shows no join prompt";
    }

    PrivateDisplay m_Server;
    X11Display m_Display;
    TempFolder m_DataHome;
    std::unique_ptr<GameProcess> m_Game;
    std::optional<X11WindowId> m_Window;
};

} // namespace HostedHubTesting
