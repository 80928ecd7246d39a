// A campaign hosted from the catalogue, as the Host page's "Go!" does it: the core loads it behind the
// curtain and then shows its map with the hub's join prompts over it.

#include "CoreWindowRun.h"
#include "DataSet.h"
#include "FakeMainMenu.h"
#include "GoldenImage.h"
#include "HostedCoreRun.h"
#include "LoopbackJoiner.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Overlays/Curtain.h"
#include "Core/States/CampaignState.h"
#include "Core/States/CoreState.h"
#include "MapManager/BuiltInCampaigns.h"
#include "MapManager/CampaignCatalogueEntry.h"
#include "MapManager/MapManager.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Network/VandekNet.h"

#include "Vandek/GameConfig.h"

#include "Graphics/DXGraphics.h"
#include "System/SystemClock.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace CoreWindowTesting;
using namespace HostedCoreTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// Frames the campaign is shown with the curtain open before its picture is taken; the last frames of the
// curtain's fade are behind it. A campaign that never shows ends the run after the give-up count.
constexpr int kShownFrames = 30;
constexpr int kGiveUpFrames = 3000;

// The four players' join prompts at 800 x 600: each a framed box along the top or bottom edge with a bar
// that holds "Press Start to Join".
struct JoinPrompt
{
    const char* m_Slot;
    unsigned m_Left;
    unsigned m_Top;
};
constexpr JoinPrompt kJoinPrompts[] = {
    {"first player, top left", 8, 8},
    {"second player, top right", 408, 8},
    {"third player, bottom left", 8, 552},
    {"fourth player, bottom right", 408, 552},
};
constexpr platform::gpu::Color kPromptFrame = 0x8099BF;
constexpr platform::gpu::Color kPromptBar = 0x62778C;
// The words light well over a hundred pixels; a star of the map behind the bar lights a handful.
constexpr int kLeastWordPixels = 60;
constexpr int kChannelTolerance = 24;

bool IsNear(const platform::gpu::Color drawn, const platform::gpu::Color expected)
{
    const auto near = [](const int a, const int b) { return std::abs(a - b) <= kChannelTolerance; };
    return near(platform::gpu::RedOf(drawn), platform::gpu::RedOf(expected)) &&
           near(platform::gpu::GreenOf(drawn), platform::gpu::GreenOf(expected)) &&
           near(platform::gpu::BlueOf(drawn), platform::gpu::BlueOf(expected));
}

// Pixels in the box [left, right) x [top, bottom) lighter than the prompt's frame.
int BrightPixels(const platform::gpu::Image& image, const unsigned left, const unsigned top,
                 const unsigned right, const unsigned bottom)
{
    int bright = 0;
    for (unsigned y = top; y < bottom; ++y)
    {
        for (unsigned x = left; x < right; ++x)
        {
            bright += platform::gpu::GreenOf(image.At(x, y)) > 0xA0 ? 1 : 0;
        }
    }
    return bright;
}

// The map's path band: from the first level at the centre to the second, 10 map units east, about 100
// pixels while the camera settles, more as it comes closer in a slow run.
struct PixelBox
{
    unsigned m_Left;
    unsigned m_Top;
    unsigned m_Right;
    unsigned m_Bottom;
};
constexpr PixelBox kPathStrip{396, 286, 580, 315};
// The band is about three pixels high over its hundred; a band cut away leaves none.
constexpr int kLeastPathPixels = 150;

// The path's yellow (red and green lit, blue dark): the stars are white and blue, the level's sparks red.
int YellowPixels(const platform::gpu::Image& image, const PixelBox& box)
{
    int yellow = 0;
    for (unsigned y = box.m_Top; y < box.m_Bottom; ++y)
    {
        for (unsigned x = box.m_Left; x < box.m_Right; ++x)
        {
            const platform::gpu::Color colour = image.At(x, y);
            const bool lit = platform::gpu::RedOf(colour) > 90 && platform::gpu::GreenOf(colour) > 90 &&
                             platform::gpu::BlueOf(colour) < 50;
            yellow += lit ? 1 : 0;
        }
    }
    return yellow;
}

class HostedCampaignGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataSet::MountBuiltPack();
        SetWindowedMode(m_Config, kWidth, kHeight);
        m_Config.m_HostPort = 0; // any free port
    }

    void TearDown() override { ShutDownCore(m_Core); }

    // Runs the core from a menu that hosts the campaign until the campaign has been shown for a while (or
    // the run gives up), and keeps the last picture shown then.
    void HostAndWatch(const std::string& campaign)
    {
        SCorePlatform platform = SCorePlatform::Default();
        platform.placeStartStates = [this, campaign](CCore& core)
        {
            auto network = std::make_unique<VandekNet>(m_Clock);
            ASSERT_TRUE(network->Init(""));
            m_HostNet = network.get();
            core.SetNetwork(std::make_unique<WatchedNetwork>(std::move(network), [this] { Watch(); }));
            core.LoadResources();
            core.PlaceBottomState(std::make_unique<HostingMenuState>(core, campaign));
        };
        m_Core = CCore::Instance();
        ASSERT_TRUE(m_Core->Init(m_Config, std::move(platform)));
        m_Core->Run();
    }

    void Watch()
    {
        if (m_Shown.has_value())
        {
            return;
        }
        const ICoreState* const top = m_Core->GetStates().Top();
        const bool shown = top != nullptr && top->Kind() == CORE_STATE_CAMPAIGN &&
                           m_Core->GetCurtain()->GetState() == CCurtain::OPEN;
        m_ShownFrames += shown ? 1 : 0;
        ++m_Frames;
        // A test's own steps run once the campaign shows, until they are done.
        if (m_AfterShown && m_ShownFrames >= kShownFrames && m_Frames < kGiveUpFrames && !m_AfterShown())
        {
            return;
        }
        if (m_ShownFrames == kShownFrames || m_Frames >= kGiveUpFrames ||
            (m_AfterShown && m_ShownFrames > kShownFrames))
        {
            m_CampaignShown = shown;
            auto* const graphics = static_cast<Corvath::CDXGraphics*>(m_Core->GetGraphics());
            platform::gpu::Image image;
            EXPECT_EQ(graphics->GetDevice()->GetFrontBufferData(image), platform::gpu::Result::Ok);
            m_Shown = std::move(image);
            m_Core->PopStatesTo(0);
        }
    }

    SGameConfig m_Config;
    Corvath::SystemClock m_Clock;
    VandekNet* m_HostNet = nullptr;
    // Each frame after the campaign has shown a while: true when the test's steps are done.
    std::function<bool()> m_AfterShown;
    CCore* m_Core = nullptr;
    int m_Frames = 0;
    int m_ShownFrames = 0;
    bool m_CampaignShown = false;
    std::optional<platform::gpu::Image> m_Shown;
};

TEST_F(HostedCampaignGlTest, TheShippedCampaignHostedFromTheCatalogueShowsTheHubsJoinPrompts)
{
    HostAndWatch("Mendrel");
    ASSERT_TRUE(m_CampaignShown) << "the campaign is on top with the curtain open";
    ASSERT_TRUE(m_Shown.has_value());
    for (const JoinPrompt& prompt : kJoinPrompts)
    {
        SCOPED_TRACE(prompt.m_Slot);
        const unsigned left = prompt.m_Left;
        const unsigned top = prompt.m_Top;
        EXPECT_TRUE(IsNear(m_Shown->At(left + 2, top + 20), kPromptFrame)) << "the frame's left side";
        EXPECT_TRUE(IsNear(m_Shown->At(left + 190, top + 1), kPromptFrame)) << "the frame's top";
        EXPECT_TRUE(IsNear(m_Shown->At(left + 12, top + 20), kPromptBar)) << "the bar's end";
        EXPECT_GE(BrightPixels(*m_Shown, left + 140, top + 10, left + 250, top + 32), kLeastWordPixels)
            << "the words";
    }
    if (HasFailure())
    {
        GoldenImage::Save(*m_Shown, "hosted-campaign.drawn.png");
    }
}

// A computer joining through the Join page's calls learns the campaign the catalogue hosted: its pack's file
// name and a digest that the joiner's catalogue finds among the shipped campaigns.
TEST_F(HostedCampaignGlTest, AJoinerOfTheHostedShippedCampaignLearnsItsPackNameAndShippedDigest)
{
    LoopbackJoiner joiner;
    ASSERT_TRUE(joiner.Init());
    FakeMainMenu hostMenu;
    bool asked = false;
    m_AfterShown = [&]
    {
        if (!asked)
        {
            asked = true;
            // The host's network object works while a main menu hears it, as the game's own does.
            m_HostNet->SetMainMenu(&hostMenu);
            joiner.Join(m_HostNet->GetListenPort());
        }
        joiner.Update();
        return joiner.Answered();
    };
    HostAndWatch("Mendrel");
    if (m_HostNet != nullptr)
    {
        m_HostNet->SetMainMenu(nullptr);
    }
    ASSERT_TRUE(m_CampaignShown);
    ASSERT_EQ(joiner.Joined().size(), 1u)
        << "the join went no further than: " << testing::PrintToString(joiner.Page().m_Calls);
    const std::string& name = joiner.Joined()[0].first;
    const CampaignDigest& digest = joiner.Joined()[0].second;
    EXPECT_EQ(name, "Mendrel.game");
    const std::vector<SBuiltInCampaign> shipped = BuiltInCampaigns();
    EXPECT_TRUE(std::any_of(shipped.begin(), shipped.end(),
                            [&](const SBuiltInCampaign& campaign)
                            { return campaign.m_FileName == name && campaign.m_Digest == digest; }))
        << "the digest is the shipped pack's";
    joiner.Leave();
}

// The shipped campaign's map holds the enabled path from "Drone Field" east to the hidden "The Maze": at
// 800 x 600 a yellow band from the level at the centre about 100 pixels to the right. The map draws it the
// same before, while and after the hub's notice is open: the clip planes the interface's frames leave set
// behind, switched off, must not cut the shaded band, and none may let a piece of it through elsewhere.
TEST_F(HostedCampaignGlTest, TheMapDrawsTheEnabledPathTheSameWithAndWithoutANotice)
{
    struct Shot
    {
        const char* m_Moment;
        int m_Frame;
        bool m_PathInSight;
    };
    // The notice's box covers the path at this size; around it nothing may change.
    const Shot shots[] = {
        {"before the notice", 5, true}, {"while it is open", 25, false}, {"after it", 45, true}};
    std::vector<platform::gpu::Image> images;
    bool noticeOpen = false;
    int frame = 0;
    m_AfterShown = [&]
    {
        auto* const state = static_cast<CCampaignState*>(m_Core->GetStates().Top());
        auto* const hub =
            dynamic_cast<CCampaignMenu*>(&static_cast<CCampaign*>(state->GetCampaign())->GetHub());
        if (hub == nullptr)
        {
            return true;
        }
        ++frame;
        if (frame == 10)
        {
            hub->ShowNotice("This key is not part of a Controller Scheme");
        }
        if (frame == 30)
        {
            hub->CloseNotice();
        }
        noticeOpen = noticeOpen || (frame == shots[1].m_Frame && hub->IsNoticeOpen());
        if (images.size() < std::size(shots) && frame == shots[images.size()].m_Frame)
        {
            auto* const graphics = static_cast<Corvath::CDXGraphics*>(m_Core->GetGraphics());
            platform::gpu::Image image;
            EXPECT_EQ(graphics->GetDevice()->GetFrontBufferData(image), platform::gpu::Result::Ok);
            images.push_back(std::move(image));
        }
        return images.size() == std::size(shots);
    };
    HostAndWatch("Mendrel");
    ASSERT_TRUE(m_CampaignShown);
    ASSERT_EQ(images.size(), std::size(shots)) << "the hub is the campaign menu";
    EXPECT_TRUE(noticeOpen);
    for (size_t index = 0; index < std::size(shots); ++index)
    {
        const Shot& shot = shots[index];
        const platform::gpu::Image& image = images[index];
        SCOPED_TRACE(shot.m_Moment);
        const int onPath = YellowPixels(image, kPathStrip);
        if (shot.m_PathInSight)
        {
            EXPECT_GE(onPath, kLeastPathPixels) << "the path's band";
        }
        EXPECT_EQ(YellowPixels(image, {0, 0, kWidth, kHeight}) - onPath, 0) << "yellow away from the path";
        if (HasFailure())
        {
            GoldenImage::Save(image,
                              std::string("hosted-campaign-path-") + std::to_string(index) + ".drawn.png");
        }
    }
}

} // namespace
