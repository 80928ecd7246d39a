#include "CoreStateLog.h"
#include "GameProcess.h"
#include "MenuArea.h"
#include "PrivateDisplay.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kExitTimeout = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr int kMostTaps = 200;

using SArea = SMenuArea;
// The left part of a title button's face, away from the pointer in the middle: rows 1.25 units apart, the
// first centred 1 unit below the middle.
constexpr SArea ButtonFace(int row, float first = -1.0f)
{
    const float centre = first - 1.25f * static_cast<float>(row);
    return {-3.6f, centre + 0.3f, -2.0f, centre - 0.3f};
}
constexpr int kTitleButtons = 7;
// The Options page's column: Graphics, Sound, Network, Controls, Back from 2.5 units above the middle.
constexpr float kOptionsTop = 2.5f;
constexpr int kOptionsButtons = 5;
constexpr int kSoundRow = 1;
// The Sound page's Music row, one unit below the Master row at y = -1: its caption, which lights while the
// pointer is over its slider, its value text on the right, and the SFX row's value below it.
constexpr SArea CaptionOf(int row)
{
    const float centre = -1.0f - static_cast<float>(row);
    return {-10.5f, centre + 0.4f, -7.5f, centre - 0.4f};
}
constexpr int kMusicRow = 1;
constexpr SArea kMusicValue{5.5f, -1.6f, 9.5f, -2.4f};
constexpr SArea kSfxValue{5.5f, -2.6f, 9.5f, -3.4f};
constexpr int kOptionsRow = 5;
constexpr int kExitRow = 6;
constexpr int kHostRow = 0;
// The Host page's Custom button, right of the middle: the upper right of its picture, away from its caption
// and from the pointer coming in from the left.
constexpr SArea kCustomPicture{6.5f, 7.0f, 9.5f, 5.5f};
// The middle of the Custom picture's grid of squares, opaque and far brighter than what any category page
// shows there over the moving floor behind the menu.
constexpr SArea kCustomSquares{4.5f, 6.0f, 6.5f, 4.0f};
// The floor moves behind the translucent menu by a few brightness steps from frame to frame; the picture
// going away takes its area's brightness down by over twice this.
constexpr double kPictureGone = 100.0;
// A category page's mode column at the left edge, Start Game at the top, then Delete Save and Back: the right
// part of each button's face, away from its caption and from the pointer held at the window's left edge.
constexpr SArea ModeFace(int row)
{
    const float centre = 8.95f - 1.25f * static_cast<float>(row);
    return {-9.5f, centre + 0.3f, -8.0f, centre - 0.3f};
}
constexpr int kStartGameRow = 0;
// The middle of the window, where a notice opens over the category page's list.
constexpr SArea kNoticeMiddle{-4.0f, 1.0f, 4.0f, -1.0f};
// The logo's bars, which only the title page has.
constexpr SArea kLogo{-7.0f, 10.0f, 7.0f, 6.0f};
// The logo's mean brightness once the curtain is open is well above this.
constexpr double kLogoShown = 100.0;

struct SPixels
{
    int left;
    int top;
    int right;
    int bottom;
};

SPixels InWindow(const WindowPicture& capture, const SArea& area)
{
    const SWindowPixel topLeft = MenuPointInWindow(capture.width, capture.height, area.left, area.top);
    const SWindowPixel bottomRight =
        MenuPointInWindow(capture.width, capture.height, area.right, area.bottom);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

double Brightness(const WindowPicture& capture, const SArea& inMenu)
{
    return MenuAreaBrightness(capture, inMenu);
}

// Text is drawn far brighter than the floor behind the menu, whose pixels stay below about half of this.
constexpr int kTextBrightness = 250;
// A text drawn over another part of the moving floor changes in at most a few of its anti-aliased edge
// pixels; another text changes in hundreds.
constexpr size_t kSameTextPixels = 20;

// The pixels of an area whose red + green + blue reach the brightness of text, rows from the top.
std::vector<bool> TextPixels(const WindowPicture& capture, const SArea& inMenu)
{
    const SPixels area = InWindow(capture, inMenu);
    std::vector<bool> text;
    for (int y = std::max(area.top, 0); y < area.bottom && y < capture.height; ++y)
    {
        for (int x = std::max(area.left, 0); x < area.right && x < capture.width; ++x)
        {
            const uint32_t pixel = capture.At(x, y);
            text.push_back(static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) >=
                           kTextBrightness);
        }
    }
    return text;
}

// How many pixels are text in one of two same-sized areas and not in the other.
size_t Differing(const std::vector<bool>& one, const std::vector<bool>& other)
{
    size_t count = 0;
    for (size_t i = 0; i < one.size() && i < other.size(); ++i)
    {
        count += one[i] != other[i] ? 1 : 0;
    }
    return count + std::max(one.size(), other.size()) - std::min(one.size(), other.size());
}

// How many pixels two captures show apart by more than the moving floor behind the menu changes one from
// frame to frame; the pointer moving over it changes many, another page most.
constexpr int kChangedPixel = 90;
size_t ChangedPixels(const WindowPicture& one, const WindowPicture& other)
{
    if (one.width != other.width || one.height != other.height)
    {
        return static_cast<size_t>(std::max(one.width * one.height, other.width * other.height));
    }
    size_t count = 0;
    for (int y = 0; y < one.height; ++y)
    {
        for (int x = 0; x < one.width; ++x)
        {
            const uint32_t a = one.At(x, y);
            const uint32_t b = other.At(x, y);
            int difference = 0;
            for (const int shift : {16, 8, 0})
            {
                difference +=
                    std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
            }
            count += difference > kChangedPixel ? 1 : 0;
        }
    }
    return count;
}
bool SamePicture(const WindowPicture& one, const WindowPicture& other)
{
    return ChangedPixels(one, other) == 0;
}
// Another page changes a tenth of the window at least; the pointer alone a few hundred pixels.
bool AnotherPage(const WindowPicture& one, const WindowPicture& other)
{
    return ChangedPixels(one, other) * 10 > static_cast<size_t>(one.width * one.height);
}

// A slow game takes several frames to show what a key did: checks wait for it this long.
constexpr auto kShowTimeout = std::chrono::seconds(10);

// The game with its player data in a folder of its own, on the title page with the keyboard's focus.
class MainMenuKeysTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Display.IsOpen())
            << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";
        m_DataHome.MakeFolder("quarntessel/Logs");
        StartGame();
        NameTheFirstProfile();
    }

    // Starts the game and waits for its title page.
    void StartGame()
    {
        GameLaunch launch;
        launch.dataHome = m_DataHome.Root();
        m_Window.reset();
        m_Game = std::make_unique<GameProcess>(launch);
        ASSERT_GT(m_Game->Pid(), 0) << "fork failed";
        const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
        const std::vector<int> startUp = {4, 1, 2, 3, 4};
        while (std::chrono::steady_clock::now() < deadline && !m_Game->ExitStatus() &&
               (!m_Window || CurrentStatesLogged(m_DataHome.Path("quarntessel/Logs")) != startUp))
        {
            std::this_thread::sleep_for(kPollInterval);
            m_Window = m_Window ? m_Window : m_Display.FindWindow(m_Game->Pid(), "QuarnTessel");
        }
        ASSERT_TRUE(m_Window.has_value()) << "no window titled QuarnTessel appeared";
        ASSERT_EQ(CurrentStatesLogged(m_DataHome.Path("quarntessel/Logs")), startUp) << "no main menu";
        m_Display.Focus(*m_Window);
        // The curtain opens over the menu: the title is there once the logo shows and stays as it is.
        const auto shown = std::chrono::steady_clock::now() + kStartTimeout;
        double before = -1.0;
        while (std::chrono::steady_clock::now() < shown)
        {
            std::this_thread::sleep_for(kPollInterval);
            m_Title = Shot();
            const double logo = Brightness(m_Title, kLogo);
            if (logo > kLogoShown && std::abs(logo - before) < 2.0)
            {
                break;
            }
            before = logo;
        }
    }

    // Ends the game by its window and starts it again with the same player data.
    void RestartGame()
    {
        m_Display.SendDeleteWindow(*m_Window);
        ASSERT_TRUE(m_Game->WaitForExit(kExitTimeout).has_value()) << "the game did not end";
        for (const auto& log : std::filesystem::directory_iterator(m_DataHome.Path("quarntessel/Logs")))
        {
            std::filesystem::remove(log.path());
        }
        StartGame();
    }

    // A first start asks for a profile's name over the title page: once its file is there, the title is
    // seen again without the popup.
    void NameTheFirstProfile()
    {
        TypeFirstName();
        Tap("Return", std::chrono::milliseconds(60));
        const std::filesystem::path profiles = m_DataHome.Path("quarntessel/Save/Profiles");
        bool made = false;
        for (int poll = 0; poll < 100 && !made; ++poll)
        {
            std::error_code error;
            made = std::filesystem::exists(profiles, error) && !std::filesystem::is_empty(profiles, error);
            std::this_thread::sleep_for(kPollInterval);
        }
        ASSERT_TRUE(made) << "no profile was made from the first start's name";
        std::this_thread::sleep_for(kPollInterval * 4);
        m_Title = Shot();
    }

    virtual void TypeFirstName() { Tap("w", std::chrono::milliseconds(60)); }

    void TearDown() override
    {
        if (m_Window && !m_Game->ExitStatus())
        {
            m_Display.SendDeleteWindow(*m_Window);
            m_Game->WaitForExit(kExitTimeout);
        }
    }

    WindowPicture Shot() const
    {
        const std::optional<WindowPicture> capture = m_Display.Capture(*m_Window);
        EXPECT_TRUE(capture.has_value()) << "the window cannot be read";
        return capture.value_or(WindowPicture{});
    }

    void Tap(const char* key, std::chrono::milliseconds held)
    {
        ASSERT_TRUE(m_Display.SendKey(key, true)) << "no test extension on the display, or no key " << key;
        std::this_thread::sleep_for(held);
        m_Display.SendKey(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }

    // Polls until the condition holds; false after kShowTimeout.
    static bool Eventually(const std::function<bool()>& holds)
    {
        const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
        while (!holds())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        return true;
    }

    // The page a key opened once it shows instead of the one before; the window as it is after the timeout.
    WindowPicture NextPage(const WindowPicture& before) const
    {
        Eventually([&] { return AnotherPage(Shot(), before); });
        std::this_thread::sleep_for(kPollInterval * 2);
        return Shot();
    }

    // Holds the key until the pointer, stopped at the window's edge, no longer moves: how far it goes in a
    // while depends on the frame rate.
    void HoldUntilStill(const char* key)
    {
        constexpr auto kStill = std::chrono::seconds(1);
        constexpr auto kLongest = std::chrono::seconds(60);
        ASSERT_TRUE(m_Display.SendKey(key, true)) << "no test extension on the display, or no key " << key;
        const auto start = std::chrono::steady_clock::now();
        auto stillSince = start;
        WindowPicture last = Shot();
        while (std::chrono::steady_clock::now() - start < kLongest &&
               std::chrono::steady_clock::now() - stillSince < kStill)
        {
            std::this_thread::sleep_for(kPollInterval * 2);
            WindowPicture shot = Shot();
            if (!SamePicture(shot, last))
            {
                stillSince = std::chrono::steady_clock::now();
            }
            last = std::move(shot);
        }
        m_Display.SendKey(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }

    // The button of a column whose face the pointer lights, -1 for none; the column's looks without the
    // pointer are in the reference.
    int HoveredRow(const WindowPicture& reference, float first, int rows) const
    {
        const WindowPicture shot = Shot();
        for (int row = 0; row < rows; ++row)
        {
            if (Brightness(shot, ButtonFace(row, first)) >
                Brightness(reference, ButtonFace(row, first)) + 20.0)
            {
                return row;
            }
        }
        return -1;
    }

    // Holds Down or Up a moment at a time until the button of that row shows its hover look. A slow frame
    // may carry the pointer past it; it is then brought back.
    // startsBelow: the pointer starts below the column.
    bool MoveTo(int target, const WindowPicture& reference, float first = -1.0f, int rows = kTitleButtons,
                bool startsBelow = false)
    {
        // With no button lit the pointer has left the column by its nearer end, or not reached it yet.
        int last = startsBelow ? rows : -1;
        for (int tap = 0; tap < kMostTaps; ++tap)
        {
            const int row = HoveredRow(reference, first, rows);
            if (row == target)
            {
                return true;
            }
            const bool below = row >= 0 ? row > target : last > rows / 2;
            Tap(below ? "Up" : "Down", std::chrono::milliseconds(15));
            last = row >= 0 ? row : last;
        }
        return false;
    }
    bool MoveTo(int target) { return MoveTo(target, m_Title); }

    // Options, then Sound, by the keys; the pointer is left over the Sound button.
    void ShowSoundPage()
    {
        ASSERT_TRUE(MoveTo(kOptionsRow)) << "Options never showed its hover look";
        Tap("Return", std::chrono::milliseconds(60));
        ASSERT_TRUE(EventuallyShowsTitle(false)) << "Return did not leave the title page";
        std::this_thread::sleep_for(kPollInterval * 4);
        const WindowPicture options = Shot();
        ASSERT_TRUE(MoveTo(kSoundRow, options, kOptionsTop, kOptionsButtons, true)) << "Sound never lit";
        Tap("Return", std::chrono::milliseconds(60));
        NextPage(options);
    }

    // The row whose area is lit, -1 for none.
    int LitRow(const std::vector<SArea>& rows, const WindowPicture& reference) const
    {
        const WindowPicture shot = Shot();
        for (size_t row = 0; row < rows.size(); ++row)
        {
            if (Brightness(shot, rows[row]) > Brightness(reference, rows[row]) + 10.0)
            {
                return static_cast<int>(row);
            }
        }
        return -1;
    }

    // Down or Up a moment at a time until the target row's area is lit; the pointer starts above the rows,
    // and a slow frame that carries it past is made good.
    bool MoveUntilLit(const std::vector<SArea>& rows, int target, const WindowPicture& reference)
    {
        int last = -1;
        for (int tap = 0; tap < kMostTaps; ++tap)
        {
            const int row = LitRow(rows, reference);
            if (row == target)
            {
                return true;
            }
            const bool below = row >= 0 ? row > target : last > target;
            Tap(below ? "Up" : "Down", std::chrono::milliseconds(15));
            last = row >= 0 ? row : last;
        }
        return false;
    }

    // Whether the title page shows; then the same, waiting for what a key did to show.
    bool ShowsTitle() const
    {
        return std::abs(Brightness(Shot(), kLogo) - Brightness(m_Title, kLogo)) < 30.0;
    }
    bool EventuallyShowsTitle(bool shown) const
    {
        return Eventually([&] { return ShowsTitle() == shown; });
    }

    // Taps the key until the area is lit above its look in the reference; false after kMostTaps.
    bool TapUntilLit(const char* key, const SArea& area, const WindowPicture& reference)
    {
        for (int tap = 0; tap < kMostTaps; ++tap)
        {
            if (Brightness(Shot(), area) > Brightness(reference, area) + 15.0)
            {
                return true;
            }
            Tap(key, std::chrono::milliseconds(15));
        }
        return false;
    }

    // Before the connection, which opens the display it names.
    PrivateDisplay m_Server;
    X11Display m_Display;
    TempFolder m_DataHome;
    std::unique_ptr<GameProcess> m_Game;
    std::optional<X11WindowId> m_Window;
    WindowPicture m_Title;
};

TEST_F(MainMenuKeysTest, DownAndReturnShowTheOptionsEscapeTheTitleAndExitEndsTheGame)
{
    ASSERT_GT(Brightness(m_Title, kLogo), kLogoShown) << "the title's logo does not show";
    ASSERT_TRUE(MoveTo(kOptionsRow)) << "Options never showed its hover look";
    Tap("Return", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(false)) << "Return did not leave the title page";
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(true)) << "Escape did not bring the title page back";

    ASSERT_TRUE(MoveTo(kExitRow)) << "Exit never showed its hover look";
    Tap("Return", std::chrono::milliseconds(60));
    const std::optional<int> status = m_Game->WaitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "the game still runs after Exit";
    ASSERT_TRUE(WIFEXITED(*status)) << "the game ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST_F(MainMenuKeysTest, HostThenCustomShowsTheCustomCategoryAndTwoEscapesTheTitle)
{
    ASSERT_TRUE(MoveTo(kHostRow)) << "Host never showed its hover look";
    Tap("Return", std::chrono::milliseconds(60));
    ASSERT_TRUE(EventuallyShowsTitle(false)) << "Return did not leave the title page";
    std::this_thread::sleep_for(kPollInterval * 4);
    const WindowPicture host = Shot();
    ASSERT_TRUE(TapUntilLit("Right", kCustomPicture, host)) << "Custom never showed its hover picture";
    Tap("Return", std::chrono::milliseconds(60));
    const auto hostPicturesGone = [&]
    { return Brightness(Shot(), kCustomSquares) < Brightness(host, kCustomSquares) - kPictureGone; };
    // A fresh data folder configures the keyboard and mouse: the category shows, not the title's notice.
    EXPECT_TRUE(Eventually(hostPicturesGone)) << "the Host page's pictures still show";
    EXPECT_FALSE(ShowsTitle()) << "the category page sent the player back to the title";

    // The category page, then the Host page.
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(Eventually([&] { return !hostPicturesGone(); })) << "one Escape did not show the Host page";
    EXPECT_FALSE(ShowsTitle()) << "one Escape went past the Host page";
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(true)) << "two Escapes did not bring the title page back";
    EXPECT_FALSE(m_Game->ExitStatus().has_value()) << "the game ended";
}

TEST_F(MainMenuKeysTest, TheMusicSliderDraggedToZeroIsWrittenOnLeavingAndShownAfterARestart)
{
    ShowSoundPage();
    const WindowPicture sound = Shot();
    const std::vector<SArea> captions{CaptionOf(0), CaptionOf(1), CaptionOf(2), CaptionOf(3)};
    ASSERT_TRUE(MoveUntilLit(captions, kMusicRow, sound)) << "the pointer never lit the Music slider";
    ASSERT_TRUE(m_Display.SendKey("Return", true));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    HoldUntilStill("Left");
    m_Display.SendKey("Return", false);
    std::this_thread::sleep_for(kPollInterval * 4);
    const WindowPicture dragged = Shot();
    const std::vector<bool> zero = TextPixels(dragged, kMusicValue);
    EXPECT_GT(static_cast<size_t>(std::count(zero.begin(), zero.end(), true)), kSameTextPixels)
        << "Music shows no value";
    EXPECT_GT(Differing(zero, TextPixels(dragged, kSfxValue)), kSameTextPixels)
        << "Music shows what SFX shows at 100%";

    // Two taps within one slow frame would count once: the second waits for the first one's page.
    const WindowPicture before = Shot();
    Tap("Escape", std::chrono::milliseconds(60));
    NextPage(before);
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(true)) << "Escape twice did not bring the title page back";
    std::ifstream file(m_DataHome.Path("quarntessel/quarntessel.cfg"));
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("volume.music = 0%"), std::string::npos) << text;

    RestartGame();
    ShowSoundPage();
    EXPECT_LE(Differing(TextPixels(Shot(), kMusicValue), zero), kSameTextPixels)
        << "the restarted game shows another Music volume";
}

TEST_F(MainMenuKeysTest, StartGameOfTheCustomCategoryWithoutMapsSaysSoAndThreeEscapesTheTitle)
{
    ASSERT_TRUE(MoveTo(kHostRow)) << "Host never showed its hover look";
    Tap("Return", std::chrono::milliseconds(60));
    ASSERT_TRUE(EventuallyShowsTitle(false)) << "Return did not leave the title page";
    std::this_thread::sleep_for(kPollInterval * 4);
    const WindowPicture host = Shot();
    ASSERT_TRUE(TapUntilLit("Right", kCustomPicture, host)) << "Custom never showed its hover picture";
    Tap("Return", std::chrono::milliseconds(60));
    const WindowPicture category = NextPage(host);

    // Held, the keys stop the pointer at the window's upper left corner, above the column.
    HoldUntilStill("Left");
    HoldUntilStill("Up");
    const std::vector<SArea> modes{ModeFace(0), ModeFace(1), ModeFace(2)};
    ASSERT_TRUE(MoveUntilLit(modes, kStartGameRow, category)) << "the pointer never lit Start Game";
    Tap("Return", std::chrono::milliseconds(60));
    // A fresh data folder has no campaigns: the notice "There are no Maps!" opens over the list.
    EXPECT_TRUE(Eventually(
        [&] { return Brightness(Shot(), kNoticeMiddle) > Brightness(category, kNoticeMiddle) + 20.0; }))
        << "Start Game opened no notice";

    // The notice, then the category page, then the Host page.
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(Eventually(
        [&] { return Brightness(Shot(), kNoticeMiddle) < Brightness(category, kNoticeMiddle) + 10.0; }))
        << "one Escape left the notice open";
    EXPECT_FALSE(ShowsTitle()) << "one Escape went past the category page";
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(Eventually(
        [&]
        { return std::abs(Brightness(Shot(), kCustomPicture) - Brightness(host, kCustomPicture)) < 15.0; }))
        << "two Escapes did not show the Host page";
    EXPECT_FALSE(ShowsTitle()) << "two Escapes went past the Host page";
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(true)) << "three Escapes did not bring the title page back";
    EXPECT_FALSE(m_Game->ExitStatus().has_value()) << "the game ended";
}

// The Profiles page's first row, right of the middle where the pointer coming up from the title's Profiles
// button does not draw over it.
constexpr SArea kFirstProfileRow{6.0f, 8.5f, 11.0f, 7.9f};
constexpr int kProfilesRow = 2;
// The Customize page: the left column of check boxes (rows one unit apart from 6 units above the middle),
// left of where the pointer comes in from the right, the caption that lights while the pointer is over
// the sensitivity slider below them, and the labels of the dock editor's action rows further below, one of
// which lights while the pointer is over its row.
constexpr SArea LeftOptionOf(int row)
{
    const float centre = 6.0f - static_cast<float>(row);
    return {-13.0f, centre + 0.3f, -10.0f, centre - 0.3f};
}
constexpr SArea kSensitivityCaption{-9.6f, 3.2f, -6.5f, 2.6f};
constexpr SArea kActionRowLabels{-13.0f, -2.8f, -9.0f, -9.0f};
// A highlighted caption's pixels are above this in each channel, a normal one's are not; so many of them
// make a caption lit.
constexpr uint32_t kWhite = 235;
constexpr int kWhitePixels = 20;
// The bytes of the new profile's sensitivity, 2.5 as a little-endian float.
const std::string kDefaultSensitivity{"\x00\x00\x20\x40", 4};

// The first start names the profile "Ann".
class MainMenuProfileKeysTest : public MainMenuKeysTest
{
protected:
    void TypeFirstName() override
    {
        ASSERT_TRUE(m_Display.SendKey("Shift_L", true));
        Tap("a", std::chrono::milliseconds(60));
        m_Display.SendKey("Shift_L", false);
        Tap("n", std::chrono::milliseconds(60));
        Tap("n", std::chrono::milliseconds(60));
    }

    std::string ProfileFile() const
    {
        std::ifstream file(m_DataHome.Path("quarntessel/Save/Profiles/Ann.xprof"), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Whether a caption in the area shows white where the reference shows none: the demonstration behind the
    // see-through boxes moves their brightness, but only a highlighted caption is white.
    bool IsWhite(const SArea& inMenu, const WindowPicture& reference) const
    {
        const auto whites = [&inMenu](const WindowPicture& shot)
        {
            const SPixels area = InWindow(shot, inMenu);
            int count = 0;
            for (int y = std::max(area.top, 0); y < area.bottom && y < shot.height; ++y)
            {
                for (int x = std::max(area.left, 0); x < area.right && x < shot.width; ++x)
                {
                    const uint32_t pixel = shot.At(x, y);
                    count += (pixel >> 16 & 0xFF) > kWhite && (pixel >> 8 & 0xFF) > kWhite &&
                             (pixel & 0xFF) > kWhite;
                }
            }
            return count;
        };
        return whites(Shot()) > whites(reference) + kWhitePixels;
    }

    // Taps the first key until lit() holds, then, when a slow frame carried the pointer past it to the
    // edge, the second key, and so on a few times.
    bool TapUntil(const char* first, const char* second, const std::function<bool()>& lit)
    {
        constexpr int kPasses = 6;
        constexpr int kTapsAPass = 80;
        for (int pass = 0; pass < kPasses; ++pass)
        {
            for (int tap = 0; tap < kTapsAPass; ++tap)
            {
                if (lit())
                {
                    return true;
                }
                Tap(pass % 2 == 0 ? first : second, std::chrono::milliseconds(15));
            }
        }
        return lit();
    }
    bool Brighter(const SArea& area, const WindowPicture& reference) const
    {
        return Brightness(Shot(), area) > Brightness(reference, area) + 15.0;
    }

    // Down a step at a time from Ann's row, after each step left until one of the left column's check boxes
    // (or the slider, or an action row below) lights, else right again as far: how far a step goes depends
    // on the frame rate. Coming from the right, the pointer stops over the column's right part, which lies
    // above the slider.
    bool PointAtOptions(const std::function<bool()>& overOption)
    {
        constexpr int kDescents = 12;
        constexpr int kTapsLeft = 40;
        for (int descent = 0; descent < kDescents; ++descent)
        {
            Tap("Down", std::chrono::milliseconds(90));
            for (int tap = 0; tap < kTapsLeft; ++tap)
            {
                if (overOption())
                {
                    return true;
                }
                Tap("Left", std::chrono::milliseconds(15));
            }
            for (int tap = 0; tap < kTapsLeft; ++tap)
            {
                Tap("Right", std::chrono::milliseconds(15));
            }
        }
        return overOption();
    }

    // Into the rows of check boxes, then down or up until the sensitivity caption lights.
    bool PointAtSensitivity(const WindowPicture& customize)
    {
        const std::vector<SArea> options{LeftOptionOf(0), LeftOptionOf(1), LeftOptionOf(2)};
        const auto overOption = [&]
        {
            return std::any_of(options.begin(), options.end(),
                               [&](const SArea& option) { return IsWhite(option, customize); }) ||
                   IsWhite(kSensitivityCaption, customize) || IsWhite(kActionRowLabels, customize);
        };
        if (!PointAtOptions(overOption))
        {
            return false;
        }
        // A slow frame can carry the pointer across the slider's one unit: the check boxes above it and
        // the action rows below it say which way it lies.
        bool down = true;
        for (int tap = 0; tap < kMostTaps; ++tap)
        {
            if (IsWhite(kSensitivityCaption, customize))
            {
                return true;
            }
            if (std::any_of(options.begin(), options.end(),
                            [&](const SArea& option) { return IsWhite(option, customize); }))
            {
                down = true;
            }
            else if (IsWhite(kActionRowLabels, customize))
            {
                down = false;
            }
            Tap(down ? "Down" : "Up", std::chrono::milliseconds(15));
        }
        return false;
    }
};

TEST_F(MainMenuProfileKeysTest, TheSensitivityMovedOnAnnsCustomizePageIsInHerProfileFile)
{
    const std::string named = ProfileFile();
    ASSERT_FALSE(named.empty()) << "the first start made no profile file named after Ann";
    ASSERT_NE(named.find(kDefaultSensitivity), std::string::npos) << "a new profile's sensitivity is not 2.5";

    ASSERT_TRUE(MoveTo(kProfilesRow)) << "Profiles never showed its hover look";
    Tap("Return", std::chrono::milliseconds(60));
    ASSERT_TRUE(EventuallyShowsTitle(false)) << "Return did not leave the title page";
    std::this_thread::sleep_for(kPollInterval * 4);
    const WindowPicture profiles = Shot();
    ASSERT_TRUE(TapUntil("Up", "Down", [&] { return Brighter(kFirstProfileRow, profiles); }))
        << "Ann's row never lit";
    Tap("Return", std::chrono::milliseconds(60));
    const WindowPicture customize = NextPage(profiles);
    // The pointer comes in above the boxes, where it lit Ann's row: the reference shows none of them lit.
    ASSERT_TRUE(PointAtSensitivity(customize)) << "the pointer never reached the sensitivity slider";
    ASSERT_TRUE(m_Display.SendKey("Return", true));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    m_Display.SendKey("Left", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    m_Display.SendKey("Left", false);
    m_Display.SendKey("Return", false);
    std::this_thread::sleep_for(kPollInterval * 4);

    // Two taps within one slow frame would count once: the second waits for the first one's page.
    const WindowPicture before = Shot();
    Tap("Escape", std::chrono::milliseconds(60));
    NextPage(before);
    Tap("Escape", std::chrono::milliseconds(60));
    EXPECT_TRUE(EventuallyShowsTitle(true)) << "Escape twice did not bring the title page back";
    m_Display.SendDeleteWindow(*m_Window);
    ASSERT_TRUE(m_Game->WaitForExit(kExitTimeout).has_value()) << "the game did not end";
    const std::string saved = ProfileFile();
    EXPECT_NE(saved, named) << "the profile file did not change";
    EXPECT_EQ(saved.find(kDefaultSensitivity), std::string::npos) << "the sensitivity is still 2.5";
    EXPECT_EQ(saved.size(), named.size());
}

} // namespace
