// The shipped campaign hosted in the running game, reached with the mouse: title, Host, Orvanta, Mendrel and
// Go!, then the hub with its join prompts, the notice for a key outside every controller scheme, a player
// joining by Return and choosing the first profile by Fire.

#include "HostedHubWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace HostedHubTesting;

namespace
{

class HubAfterGoTest : public HostedHubWindow
{
};

TEST_F(HubAfterGoTest, GoShowsTheHubWhereAStrayKeyIsNotedAndReturnAndFireJoinTheFirstSlot)
{
    ASSERT_NO_FATAL_FAILURE(NameTheFirstProfile());
    ASSERT_NO_FATAL_FAILURE(HostTheShippedCampaign());
    ASSERT_LT(Brightness(kNotice), kNoticeShown) << "a notice is open before any key";
    ASSERT_LT(Brightness(kFirstQuarter), kQuarterShown) << "the first slot is taken before anyone joined";

    // "z" is in no controller scheme: the hub says so for 3.5 s.
    Tap("z");
    EXPECT_TRUE(WaitFor([this] { return Brightness(kNotice) > kNoticeShown; }, kPageTimeout))
        << "a key outside every scheme showed no notice";
    EXPECT_TRUE(WaitFor([this] { return Brightness(kNotice) < kNoticeShown; }, kPageTimeout))
        << "the notice did not close";

    // Return is the keyboard scheme's Start: the first slot takes the player, who chooses a profile.
    Tap("Return");
    EXPECT_TRUE(WaitFor([this] { return Brightness(kFirstQuarter) > kQuarterShown; }, kPageTimeout))
        << "Return did not join the first slot";
    EXPECT_LT(Brightness(kNotice), kNoticeShown) << "joining told of a player before a profile was chosen";

    // Left Shift is its Fire; the pointer comes in over the only profile, whose choice is told to all.
    Tap("Shift_L");
    EXPECT_TRUE(WaitFor([this] { return Brightness(kNotice) > kNoticeShown; }, kPageTimeout))
        << "Fire chose no profile: no player joined the game";
    EXPECT_GT(Brightness(kFirstQuarter), kQuarterShown) << "the first slot's menu went";
    EXPECT_FALSE(m_Game->ExitStatus().has_value()) << "the game ended";
}

} // namespace
