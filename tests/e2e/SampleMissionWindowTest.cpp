// The shipped campaign's first mission played through the window with the keys as a new player plays it:
// hosted, joined, Ready, the first mission started; Fire held with the ship facing the drones until both are
// down and the results page says "Mission Status:" "Success"; Continue back to the hub, where the maze (the
// second level) now shows on the map; then the window closed. A second display connection captures the
// window every 0.1 s all the way, but while the pointer is moved to a click: no frame is white. The game
// ends with exit code 0 and has saved the campaign under the host's name.

#include "MissionWindowWalk.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

using namespace MissionWindowTesting;

namespace
{

constexpr auto kMissionTimeout = std::chrono::seconds(120);
constexpr const char* kSavePath = "quarntessel/Save/Campaigns/Source/Mendrel.game/QuarnTessel.save";
constexpr const char* kSuccessShown = "Mission results shown: Success";
constexpr const char* kFailureShown = "Mission results shown: Failure";
// The results page's outcome word under "Mission Status:", light on black; the mission's dark field lies
// there while it is flown (near 40).
constexpr SMenuArea kOutcomeText{-1.2f, 10.7f, 1.2f, 9.5f};
constexpr double kOutcomeShown = 90.0;
// The maze's marker on the hub's map, at the end of the path east of the drone field (where the cursor
// starts): hidden until the first mission is won. Shown, it lights the area by more than this (near 50).
constexpr SMenuArea kMazeMarker{3.4f, 0.6f, 4.8f, -0.6f};
constexpr double kMazeShown = 25.0;

class SampleMissionWindowTest : public MissionWindowWalk
{
};

TEST_F(SampleMissionWindowTest, FireHeldWinsTheFirstMissionAndContinueShowsTheMazeOnTheMapNoFrameIsWhite)
{
    m_Watch = std::make_unique<WindowWatch>(*m_Window, [this] { return States().size(); });
    ASSERT_NO_FATAL_FAILURE(NameTheFirstProfile());
    ASSERT_NO_FATAL_FAILURE(HostTheShippedCampaign());
    const double mazeBefore = Brightness(kMazeMarker);
    ASSERT_NO_FATAL_FAILURE(JoinAndStartTheFirstMission());
    ASSERT_LT(Brightness(kOutcomeText), kOutcomeShown) << "the mission's field is as light as the outcome";

    // Fire held: the new player's fitted ship starts facing the drones, which lie ahead.
    ASSERT_TRUE(m_Display.SendKey("Shift_L", true));
    const bool ended = WaitFor([this] { return TimesLogged(kSuccessShown) + TimesLogged(kFailureShown) > 0; },
                               kMissionTimeout);
    m_Display.SendKey("Shift_L", false);
    ASSERT_TRUE(ended) << "the mission did not end with Fire held";
    ASSERT_EQ(TimesLogged(kSuccessShown), 1u) << "the mission was not won";
    EXPECT_TRUE(
        WaitFor([this] { return Brightness(kOutcomeText) > kOutcomeShown && !HudBarShown(); }, kPageTimeout))
        << "the results page does not show its outcome: " << Brightness(kOutcomeText);

    // Return is the keyboard's accept on the menus' pages: Continue.
    ASSERT_TRUE(TapUntil(
        "Return", [this] { return TopStateIs(kCampaignState); }, kCampaignTimeout))
        << "Continue did not go back to the hub";
    EXPECT_TRUE(WaitFor([this, mazeBefore] { return Brightness(kMazeMarker) > mazeBefore + kMazeShown; },
                        kCampaignTimeout))
        << "the maze does not show on the map: " << Brightness(kMazeMarker) << " against " << mazeBefore;

    // The window closed in the hub as a window manager's close button does: the game ends by itself.
    m_Display.SendDeleteWindow(*m_Window);
    const std::optional<int> status = m_Game->WaitForExit(kExitTimeout);
    const std::vector<SCapturedFrame> frames = m_Watch->Stop();
    ASSERT_TRUE(status.has_value()) << "closing the window did not end the game";
    EXPECT_TRUE(WIFEXITED(*status)) << "the game did not end by itself";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_DataHome.Path(kSavePath))) << kSavePath;
    ASSERT_GT(frames.size(), 50u) << "too few pictures of the window were taken";
    ExpectNoWhiteFrame(frames);
}

} // namespace
