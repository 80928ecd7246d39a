/*
 * Starts the core with a window and a graphics device and checks frames, switches of state, device
 * resets, networking, settings and profiles. Each test gives Start a maker for the first state;
 * Start puts it in the platform's start-up hook, where the resources load before the state is
 * placed. Tests of frames then call Run, during which a ScriptedState counts updates under an open
 * curtain and captures pictures to be judged after the loop; other tests call the core directly.
 * Doubles write into the fixture's journal, and the core changes the fixture's configuration in
 * place, so both must outlive the core.
 */
#include "../FakeCoreState.h"
#include "CoreWindowRun.h"
#include "DataSet.h"
#include "FakeMainMenu.h"
#include "GoldenImage.h"
#include "LoopbackAddress.h"
#include "LoopbackJoiner.h"
#include "StubGateway.h"
#include "TempFolder.h"

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignMaker.h"
#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Game.h"
#include "Core/Services/VideoSettings.h"
#include "Core/States/CoreState.h"
#include "Network/VandekNet.h"

#include "Vandek/GameConfig.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "Graphics/Camera.h"
#include "Graphics/DXGraphics.h"
#include "Graphics/Texture.h"
#include "System/RenderWindow.h"
#include "System/System.h"

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderState.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace CoreWindowTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The square the outline state draws into the outline target, in pixels.
constexpr platform::gpu::Rect kSquare{300, 200, 500, 400};

// The cast holds only for a core whose graphics are a CDXGraphics, and the core must have started.
// The device stays the graphics' own; take the reference anew rather than keeping it past
// shut-down.
platform::gpu::Device& DeviceOf(CCore& core)
{
    return *static_cast<Corvath::CDXGraphics*>(core.GetGraphics())->GetDevice();
}

// Reads the picture last shown, not one being drawn, so a state asking during its update gets the
// frame before. A failed read gives no image instead of a blank one, and the tests assert on that
// first.
std::optional<platform::gpu::Image> ShownFrame(CCore& core)
{
    platform::gpu::Image image;
    if (DeviceOf(core).GetFrontBufferData(image) != platform::gpu::Result::Ok)
    {
        return std::nullopt;
    }
    return image;
}

// A state that runs a script of its own once the curtain is fully open: each update after that calls the
// step with the number of open frames so far (from 1), and the state is done when the step answers true.
class ScriptedState : public ICoreState
{
public:
    using Step = std::function<bool(CCore& core, int openFrame)>;
    using Drawing = std::function<void(CCore& core, Corvath::IGraphics& graphics)>;

    ScriptedState(CCore& core, Step step, Drawing drawing)
        : ICoreState(&core, CORE_STATE_MAIN_MENU), m_Step(std::move(step)), m_Drawing(std::move(drawing))
    {
    }

    bool Update() override
    {
        // The order of the conditions matters: m_OpenFrames grows only when the state is not done
        // and the curtain is open, so the step's first call gets 1 and the step is never called
        // again once it has answered true.
        if (!m_Done && m_Core->GetCurtain()->GetState() == CCurtain::OPEN && m_Step(*m_Core, ++m_OpenFrames))
        {
            m_Done = true;
        }
        return m_Done;
    }
    void Draw(Corvath::IGraphics& graphics) override { m_Drawing(*m_Core, graphics); }

private:
    Step m_Step;
    Drawing m_Drawing;
    int m_OpenFrames = 0;
};

// Into the outline target, where objects draw their highlights: a white square.
void DrawSquareOutline(CCore& core, Corvath::IGraphics& graphics)
{
    // Without a target there is nothing to draw into, and passing null on would direct the clear
    // below away from the outline target.
    Corvath::ITexture* const target = core.GetPostProcessing().GetTarget(0);
    if (target == nullptr)
    {
        return;
    }
    graphics.SetRenderTarget(0, target);
    platform::gpu::Device& device = DeviceOf(core);
    // The scissor test limits the clear to the 200 by 200 pixel square. Without it the whole
    // target would turn white and there would be no edge at the square for the passes to find.
    device.SetScissorRect(kSquare);
    device.SetRenderState(platform::gpu::RenderState::ScissorTestEnable, 1);
    device.Clear(platform::gpu::ClearTarget, kWhite, 1.0f, 0);
    // Switched off again at once, or later clears and drawing in the frame would be cut to the
    // square too.
    device.SetRenderState(platform::gpu::RenderState::ScissorTestEnable, 0);
    graphics.SetRenderTarget(0, nullptr);
}

void DrawWhiteFrame(CCore& /*core*/, Corvath::IGraphics& graphics)
{
    graphics.Clear(kWhite);
}

// Draws white and leaves a perspective camera of its own on part of the screen set, as a menu's interface
// does.
void DrawWhiteFrameUnderItsOwnCamera(CCore& core, Corvath::IGraphics& graphics)
{
    DrawWhiteFrame(core, graphics);
    // Static, so built on the first call and still alive after the function returns, when the
    // curtain is drawn with this camera left set.
    static Corvath::CCamera own = []
    {
        Corvath::CCamera camera;
        camera.SetDefaultPerspective();
        // The viewport spans 100 to 700 across and 0 to 450 down, less than the 800 by 600 screen.
        // A curtain drawn through it would leave the borders white.
        camera.SetViewport(platform::gpu::Rect{100, 0, 700, 450});
        return camera;
    }();
    graphics.SetCamera(own, false);
}

// A network object whose per-frame work is noted in a journal.
class JournalNetwork final : public ICoreNetwork
{
public:
    explicit JournalNetwork(std::vector<std::string>& journal) : m_Journal(journal) {}

    bool IsHosting() const override { return false; }
    void StopHosting() override {}
    void Disconnect() override {}
    void MissionLoaded() override {}
    void LeaveMission() override {}
    bool AreAllPlayersReady() override { return true; }
    void SendStart() override {}
    bool IsAuthority() const override { return true; }
    void Update() override { m_Journal.push_back("network update"); }
    void LoadMission(int32_t, int32_t) override {}
    void OfferFile(const std::string&) override {}
    // Keeps the address, not a copy, so a test can check that the network hosts with the core's
    // own record.
    void BeginHosting(const SNetSession& session) override { m_Hosted = &session; }
    void UsePlayerSlot(int32_t, Corvath::CGameController*) override {}
    void SendPlayerProfile(const ICampaignPlayer&) override {}

    const SNetSession* m_Hosted = nullptr;

private:
    std::vector<std::string>& m_Journal;
};

// A campaign entry whose campaign file is its pack file.
class PackEntry final : public ICampaignEntry
{
public:
    explicit PackEntry(std::string pack) : m_Pack(std::move(pack)) {}
    ~PackEntry() override { Close(); }

    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_FileName; }
    std::string GetPackPath() const override { return m_Pack; }
    // One open file at a time: a second Open before Close answers null. A file that cannot be
    // opened leaves m_File null as well, so a later Open tries again.
    Corvath::FsFile* Open(bool, bool) override
    {
        if (m_File != nullptr)
        {
            return nullptr;
        }
        m_File = Corvath::FsOpenFile(m_Pack.c_str(), Corvath::FS_OPEN_READ_ONLY);
        return m_File;
    }
    // Returns false when nothing is open, which makes the destructor's call harmless after an
    // explicit Close. Clearing m_File keeps a file from being closed twice and lets Open work
    // again.
    bool Close() override
    {
        if (m_File == nullptr)
        {
            return false;
        }
        const bool closed = m_File->Close();
        m_File = nullptr;
        return closed;
    }
    bool Backup() override { return true; }
    const IMissionEntry* FindMission(const std::string&) const override { return nullptr; }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

private:
    const std::string m_Pack;
    const std::string m_Name = "Drift";
    const std::string m_FileName = "Drift.game";
    Corvath::FsFile* m_File = nullptr;
};

// Makes no campaign: the loading then has nothing to load.
class NoCampaigns final : public ICampaignMaker
{
public:
    std::unique_ptr<CGame> CreateCampaign() override { return nullptr; }
    void SetEntry(CGame&, ICampaignEntry&, const SCampaignSaveEntry*) override {}
    void LoadSavedState(CGame&) override {}
};

class CoreGlTest : public ::testing::Test
{
protected:
    // The data pack is mounted and the window mode set before a test calls Start, because the core
    // reads both while it starts.
    void SetUp() override
    {
        DataSet::MountBuiltPack();
        SetWindowedMode(m_Config, kWidth, kHeight);
    }

    // Runs with a null m_Core too: two tests shut the core down themselves, and the death test
    // starts it only in the child process.
    void TearDown() override { ShutDownCore(m_Core); }

    // A core whose first state is made by the given maker, with the resources loaded.
    bool Start(const std::function<std::unique_ptr<ICoreState>(CCore&)>& makeFirstState)
    {
        SCorePlatform platform = SCorePlatform::Default();
        // The maker is captured by copy, as the hook lives on inside the platform that is moved
        // into the core. Loading comes first, so the maker may already use or replace what loading
        // made, such as the network object.
        platform.placeStartStates = [makeFirstState](CCore& core)
        {
            core.LoadResources();
            core.PlaceBottomState(makeFirstState(core));
        };
        // Set before Init, so that TearDown shuts the core down even when Init fails.
        m_Core = CCore::Instance();
        return m_Core->Init(m_Config, std::move(platform));
    }

    // Runs a state drawn so until it is done: the curtain open shows its white; closed, the whole screen is
    // black.
    void ExpectTheClosedCurtainCoversTheScreen(const ScriptedState::Drawing& drawing);

    // The core reads and writes this record itself: start-up corrections and the setters' values
    // are read back from here in the tests.
    SGameConfig m_Config;
    // Outlives the core, whose shut-down leaves and deletes the states that write into it.
    std::vector<std::string> m_Journal;
    CCore* m_Core = nullptr;
};

TEST_F(CoreGlTest, TheOutlinePassesTurnWhatObjectsHighlightIntoAGlowingEdge)
{
    std::optional<platform::gpu::Image> frame;
    const auto capture = [&frame](CCore& core, int openFrame)
    {
        // The frame before the third open update was drawn with the curtain fully open.
        if (openFrame == 3)
        {
            frame = ShownFrame(core);
        }
        return openFrame == 3;
    };
    ASSERT_TRUE(Start([&](CCore& core)
                      { return std::make_unique<ScriptedState>(core, capture, DrawSquareOutline); }));
    ASSERT_TRUE(m_Core->GetPostProcessing().HasTargets());
    ASSERT_NE(m_Core->GetPostProcessing().GetGlowShader(), nullptr);
    ASSERT_NE(m_Core->GetEquationSolver(), nullptr) << "the first loading step makes the equation solver";
    ASSERT_NE(m_Core->GetMapManager(), nullptr) << "the first loading step makes the map catalogue";
    EXPECT_NE(m_Core->GetDemonstrationSource(), nullptr) << "and the main menu's demonstration over it";
    m_Core->Run();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(GoldenImage::Compare("core-outline", *frame), "");
    // What the golden picture holds: an edge lit along the square, dark inside it and far from it.
    EXPECT_GT(platform::gpu::RedOf(frame->At(300, 300)), 64u) << "the left edge glows";
    // The square was filled white all over, yet its centre must be dark: the passes keep the edge
    // and drop the fill.
    EXPECT_LT(platform::gpu::RedOf(frame->At(400, 300)), 8u) << "the inside of the square stays dark";
    EXPECT_LT(platform::gpu::RedOf(frame->At(100, 100)), 8u) << "far from the square nothing glows";
}

TEST_F(CoreGlTest, WithoutPostProcessingTheHighlightsAreNotShown)
{
    std::optional<platform::gpu::Image> frame;
    const auto capture = [&frame](CCore& core, int openFrame)
    {
        // Takes effect from the next frame drawn, so the first open update switches it off well
        // before the third one captures.
        core.SetPostProcessing(false);
        if (openFrame == 3)
        {
            frame = ShownFrame(core);
        }
        return openFrame == 3;
    };
    ASSERT_TRUE(Start([&](CCore& core)
                      { return std::make_unique<ScriptedState>(core, capture, DrawSquareOutline); }));
    m_Core->Run();
    ASSERT_TRUE(frame.has_value());
    EXPECT_LT(platform::gpu::RedOf(frame->At(300, 300)), 8u);
}

TEST_F(CoreGlTest, TheLastFrameBeforeASwitchIsBlackBehindTheClosedCurtain)
{
    ExpectTheClosedCurtainCoversTheScreen(DrawWhiteFrame);
}

TEST_F(CoreGlTest, TheClosedCurtainCoversTheScreenWhateverCameraTheStateLeftSet)
{
    ExpectTheClosedCurtainCoversTheScreen(DrawWhiteFrameUnderItsOwnCamera);
}

void CoreGlTest::ExpectTheClosedCurtainCoversTheScreen(const ScriptedState::Drawing& drawing)
{
    std::optional<platform::gpu::Image> open;
    const auto finishAfterTwoFrames = [&open](CCore& core, int openFrame)
    {
        // Each open update overwrites the picture; the one that stays is from the third and shows
        // the frame drawn after the second.
        open = ShownFrame(core);
        return openFrame == 3;
    };
    ASSERT_TRUE(Start([&](CCore& core)
                      { return std::make_unique<ScriptedState>(core, finishAfterTwoFrames, drawing); }));
    m_Core->Run();
    EXPECT_TRUE(m_Core->GetStates().IsEmpty()) << "the loop ends once the last state is popped";
    ASSERT_TRUE(open.has_value());
    // The mask drops the top byte, so only the three colour channels are compared.
    EXPECT_EQ(open->At(400, 300) & 0x00FFFFFFu, 0x00FFFFFFu) << "the open curtain shows the state";
    const std::optional<platform::gpu::Image> closed = ShownFrame(*m_Core);
    ASSERT_TRUE(closed.has_value());
    // The first, third and fourth points lie outside the viewport of 100 to 700 by 0 to 450 that
    // one of the two drawings leaves set, so they catch a curtain confined to it.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {400u, 300u}, {799u, 599u}, {10u, 590u}})
    {
        EXPECT_EQ(closed->At(x, y) & 0x00FFFFFFu, 0u) << x << ", " << y;
    }
}

TEST_F(CoreGlTest, ALostDeviceIsResetWithItsRenderTargetsMadeAgain)
{
    std::optional<platform::gpu::Image> afterReset;
    bool targetsWhileLost = true;
    const auto loseTheDevice = [&](CCore& core, int openFrame)
    {
        if (openFrame == 2)
        {
            // Frame 2 loses the device, frame 3 looks while it is lost, and frame 7 captures,
            // which leaves the frames between for the reset and fresh drawing.
            DeviceOf(core).SimulateDeviceLoss();
        }
        if (openFrame == 3)
        {
            // Lost: the frame before drew nothing; the targets are still held.
            targetsWhileLost = core.GetPostProcessing().HasTargets();
        }
        if (openFrame == 7)
        {
            afterReset = ShownFrame(core);
        }
        return openFrame == 7;
    };
    ASSERT_TRUE(Start([&](CCore& core)
                      { return std::make_unique<ScriptedState>(core, loseTheDevice, DrawSquareOutline); }));
    m_Core->Run();
    EXPECT_TRUE(targetsWhileLost);
    ASSERT_TRUE(m_Core->GetPostProcessing().HasTargets());
    EXPECT_EQ(m_Core->GetGraphics()->TestCooperativeLevel(), 0);
    ASSERT_TRUE(afterReset.has_value());
    // Compared with the same golden picture as the undisturbed run, so the outline must have come
    // back in full.
    EXPECT_EQ(GoldenImage::Compare("core-outline", *afterReset), "") << "the outline passes work again";
}

TEST_F(CoreGlTest, TheFrameOfASwitchDrawsNothing)
{
    std::vector<std::string>& journal = m_Journal;
    ASSERT_TRUE(Start(
        [&](CCore& core)
        {
            // Pushed before the menu is placed beneath it. The push waits as a pending switch, so
            // the menu is entered first and paused at the loop's first frame, when the wait state
            // enters.
            core.PushState(std::make_unique<FakeCoreState>(journal, "wait", CORE_STATE_WAIT, 3));
            return std::make_unique<FakeCoreState>(journal, "menu", CORE_STATE_MAIN_MENU, 1);
        }));
    m_Core->Run();
    EXPECT_TRUE(m_Core->GetStates().IsEmpty());
    const std::vector<std::string> expected = {
        "menu enter",  "menu pause", "wait enter", // the switch, with nothing drawn
        "wait update", "wait draw",  "wait update", "wait draw", "wait update", // done: the curtain closes
        "wait draw",
    };
    // Must stop the test when it fails, or the range built below would run past the journal's end.
    ASSERT_GE(journal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(),
                                       journal.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // While the curtain closes the done state is drawn but no state updated; the switch frame draws nothing,
    // and the resumed menu ends the loop with its first update.
    const auto resumed = std::find(journal.begin(), journal.end(), "menu resume");
    ASSERT_NE(resumed, journal.end());
    EXPECT_EQ(*(resumed - 1), "wait deleted");
    EXPECT_EQ(*(resumed + 1), "menu update");
    // Starts after the nine entries compared above and ends before the last two ahead of the
    // resume, the second of which is "wait deleted".
    for (auto entry = journal.begin() + static_cast<std::ptrdiff_t>(expected.size()); entry != resumed - 2;
         ++entry)
    {
        EXPECT_EQ(*entry, "wait draw");
    }
}

TEST_F(CoreGlTest, TheNetworkLayerWorksOncePerFrameBeforeTheStateUnlessPaused)
{
    std::vector<std::string>& journal = m_Journal;
    ASSERT_TRUE(Start(
        [&](CCore& core)
        {
            core.SetNetwork(std::make_unique<JournalNetwork>(journal));
            return std::make_unique<ScriptedState>(
                core,
                [&](CCore& running, const int frame)
                {
                    journal.push_back("frame " + std::to_string(frame));
                    if (frame == 2 || frame == 4)
                    {
                        // Frame 2 pauses and frame 4 resumes. The network works before the state
                        // in a frame, so the pause first shows ahead of frame 3 and the work is
                        // back ahead of frame 5.
                        running.SetNetworkUpdatesPaused(frame == 2);
                    }
                    return frame == 5;
                },
                DrawWhiteFrame);
        }));
    m_Core->Run();
    const auto first = std::find(journal.begin(), journal.end(), "frame 1");
    ASSERT_NE(first, journal.begin()) << "the network works in the frames before the curtain is open";
    ASSERT_EQ(*(first - 1), "network update");
    const std::vector<std::string> expected = {"frame 1", "network update", "frame 2", "frame 3",
                                               "frame 4", "network update", "frame 5"};
    ASSERT_GE(journal.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
}

TEST_F(CoreGlTest, StartUpOnAMissingAdapterTakesTheFirstAt800x600AndBindsTheControllers)
{
    // No such adapter is there, so start-up must fall back to adapter 0 and replace the size, 1600
    // by 1200, with 800 by 600 in this record.
    m_Config.m_Adapter = 7;
    m_Config.m_Width = 1600;
    m_Config.m_Height = 1200;
    m_Config.m_TalkDevice = 0;
    m_Config.m_TalkKey = -1;
    ASSERT_TRUE(
        Start([&](CCore& /*core*/)
              { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU, 1); }));
    EXPECT_EQ(m_Config.m_Adapter, 0);
    EXPECT_EQ(m_Config.m_Width, 800u);
    EXPECT_EQ(m_Config.m_Height, 600u);
    EXPECT_EQ(m_Core->GetGraphics()->GetWidth(), 800);
    EXPECT_EQ(m_Core->GetGraphics()->GetHeight(), 600);
    ASSERT_NE(m_Core->GetPlayerController(0), nullptr);
    EXPECT_EQ(m_Core->GetPlayerController(0)->GetControlCount(), 20u);
    EXPECT_EQ(m_Core->GetPlayerController(0)->GetControl(0)->m_Bindings,
              (std::vector<Corvath::SBinding>{{0, 200}, {0, 17}}));
    EXPECT_EQ(m_Core->GetPlayerController(3)->GetControl(0)->m_Bindings,
              (std::vector<Corvath::SBinding>{{-1, -1}}))
        << "an unbound first slot keeps its place";
    // Players run from 0 to 3; an index on either side gives null.
    EXPECT_EQ(m_Core->GetPlayerController(4), nullptr);
    EXPECT_EQ(m_Core->GetPlayerController(-1), nullptr);
    EXPECT_EQ(m_Core->GetSharedController().GetControl(0)->m_Bindings,
              (std::vector<Corvath::SBinding>{{0, 41}}));
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"menu enter"}))
        << "the bottom state is entered without a switch";
    EXPECT_FALSE(m_Core->GetStates().IsSwitchPending());
}

// A state that remembers the last size it was given.
class SizedState : public ICoreState
{
public:
    SizedState(CCore& core, std::vector<std::array<int32_t, 4>>& sizes)
        : ICoreState(&core, CORE_STATE_MAIN_MENU), m_Sizes(sizes)
    {
    }
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        m_Sizes.push_back({x, y, width, height});
    }

private:
    std::vector<std::array<int32_t, 4>>& m_Sizes;
};

// Asks SDL for the window's size, so the tests check the window itself and not what the core or
// its graphics believe.
std::pair<int, int> WindowClientSize()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(platform::SdlWindowOf(Corvath::CSystem::Instance()->m_RenderWindow->GetHandle()),
                      &width, &height);
    return {width, height};
}

SVideoSettings WindowedSettings(int32_t width, int32_t height)
{
    SVideoSettings settings;
    // With this mode the record ends up with a colour depth of 32; setting formatKind to 0, as one
    // test does, gives 16.
    settings.mode = {width, height, 60, 3};
    settings.quality = 2;
    settings.fpsDisplay = true;
    settings.onlineGravity = false;
    settings.drawMoneyPickups = false;
    return settings;
}

TEST_F(CoreGlTest, NewVideoSettingsResetTheDeviceToTheModeAndSizeTheWindowTargetsAndStates)
{
    std::vector<std::array<int32_t, 4>> sizes;
    ASSERT_TRUE(Start([&](CCore& core) { return std::make_unique<SizedState>(core, sizes); }));
    // Drops the sizes given during start-up, so that what remains comes from the new settings
    // alone.
    sizes.clear();
    ASSERT_TRUE(m_Core->ApplyVideoSettings(WindowedSettings(1024, 768), false));

    EXPECT_EQ(m_Core->GetGraphics()->GetWidth(), 1024);
    EXPECT_EQ(m_Core->GetGraphics()->GetHeight(), 768);
    EXPECT_EQ(WindowClientSize(), (std::pair{1024, 768}));
    ASSERT_TRUE(m_Core->GetPostProcessing().HasTargets());
    EXPECT_EQ(m_Core->GetPostProcessing().GetTarget(0)->GetWidth(), 1024);
    EXPECT_EQ(m_Core->GetPostProcessing().GetTarget(1)->GetHeight(), 768);
    EXPECT_EQ(sizes, (std::vector<std::array<int32_t, 4>>{{0, 0, 1024, 768}}));
    EXPECT_EQ(m_Config.m_Width, 1024u);
    EXPECT_EQ(m_Config.m_Height, 768u);
    EXPECT_EQ(m_Config.m_ColorDepth, 32u);
    EXPECT_EQ(m_Config.m_Quality, 2);
    EXPECT_TRUE(m_Config.m_FpsDisplay);
    EXPECT_FALSE(m_Config.m_OnlineGravity);
    EXPECT_FALSE(m_Config.m_DrawMoneyPickups);
    // WindowedSettings leaves the item pickups alone, so they stay on while the money pickups go
    // off.
    EXPECT_TRUE(m_Config.m_DrawItemPickups);
}

TEST_F(CoreGlTest, StoreOnlyVideoSettingsChangeTheRecordAlone)
{
    std::vector<std::array<int32_t, 4>> sizes;
    ASSERT_TRUE(Start([&](CCore& core) { return std::make_unique<SizedState>(core, sizes); }));
    sizes.clear();
    SVideoSettings settings = WindowedSettings(1024, 768);
    settings.mode.formatKind = 0;
    settings.adapter = 1;
    // True stores without applying: the record takes the new mode and adapter, while device,
    // window, targets and states keep the old size.
    ASSERT_TRUE(m_Core->ApplyVideoSettings(settings, true));

    EXPECT_EQ(m_Core->GetGraphics()->GetWidth(), kWidth);
    EXPECT_EQ(WindowClientSize(), (std::pair{kWidth, kHeight}));
    EXPECT_EQ(m_Core->GetPostProcessing().GetTarget(0)->GetWidth(), kWidth);
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(m_Config.m_Adapter, 1);
    EXPECT_EQ(m_Config.m_Width, 1024u);
    EXPECT_EQ(m_Config.m_ColorDepth, 16u) << "a 16-bit format is stored as depth 16";
}

TEST_F(CoreGlTest, AModeTheDeviceCannotBeResetToEndsTheProcess)
{
    // In this style the test program is started afresh for the child instead of being forked while
    // other threads run, so SetUp is gone through again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto applyUnofferedMode = [this]
    {
        // Starting within the statement that is to die keeps the core out of the parent process.
        // If Start failed, the lambda would return alive and the test would fail.
        if (Start([&](CCore& /*core*/)
                  { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }))
        {
            m_Core->ApplyVideoSettings(WindowedSettings(1237, 771), false);
        }
    };
    // The dying run leaves its crash files in the current folder, which the test does not keep.
    const std::vector<std::filesystem::path> crashFiles = {"Crash.dmp", "Crash.info", "Crash.klog"};
    // Looked up before the death: when one of the files was already there, none is removed
    // afterwards, so an earlier crash's files are not lost.
    const bool earlierCrash = std::any_of(crashFiles.begin(), crashFiles.end(),
                                          [](const auto& file) { return std::filesystem::exists(file); });
    EXPECT_DEATH(applyUnofferedMode(), "Panic occurred at Source.Core:1305");
    if (!earlierCrash)
    {
        for (const std::filesystem::path& file : crashFiles)
        {
            std::filesystem::remove(file);
        }
    }
}

TEST_F(CoreGlTest, TheRecordOfTheHostedGameIsTheCoresAndTheNetworkHostsWithIt)
{
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    auto network = std::make_unique<JournalNetwork>(m_Journal);
    // Taken before the move. The pointer changes hands but the object stays where it is, so the
    // reference holds as long as the core keeps this network.
    const JournalNetwork& hosting = *network;
    m_Core->SetNetwork(std::move(network));
    m_Core->SetCampaignMaker(std::make_unique<NoCampaigns>());
    const TempFolder folder;
    folder.WriteFile("Drift.game", "abc");
    // Set after the start, so the host name must be read from the record when hosting begins.
    m_Config.m_Name = "Orbital Crew";

    PackEntry drift(folder.Path("Drift.game"));
    m_Core->HostCampaign(drift, nullptr);
    const SNetSession* const hosted = m_Core->GetHostedSession();
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosting.m_Hosted, hosted);
    EXPECT_EQ(hosted->m_HostName, "Orbital Crew");
    EXPECT_EQ(m_Core->GetStates().Top()->Kind(), CORE_STATE_CAMPAIGN_LOADING);

    // This file was never written. The failed call must leave the session of the earlier,
    // successful one in place.
    PackEntry gone(folder.Path("Gone.game"));
    m_Core->HostCampaign(gone, nullptr);
    EXPECT_EQ(m_Core->GetHostedSession(), hosted) << "a pack that does not open hosts nothing";
    EXPECT_FALSE(m_Core->JoinCampaign("Drift.game", {})) << "without a map catalogue";
}

TEST_F(CoreGlTest, TheCoreHostsACampaignOnTheNetworkObjectItMadeAndAClientOverLoopbackJoinsIt)
{
    m_Config.m_HostPort = 0; // any free port
    m_Config.m_Password = "crew";
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    auto* const host = dynamic_cast<VandekNet*>(m_Core->GetNetwork());
    ASSERT_NE(host, nullptr) << "the first loading step makes the game's network object";
    platform::net::test::StubGateway gateway;
    platform::net::PortMapper::Options mapping = VandekNet::RouterMapping();
    // Set before hosting starts, so that the request for the port goes to the stub and no router
    // on the network is asked.
    mapping.m_RootDescriptionUrl = gateway.RootDescriptionUrl();
    // The game is hosted and joined on one machine; this lets the port be mapped all the same,
    // which the actions counted at the end depend on.
    mapping.m_MapForLoopback = true;
    host->SetPortMapping(mapping);
    FakeMainMenu hostMenu;
    m_Core->GetNetwork()->SetMainMenu(&hostMenu);
    m_Core->SetCampaignMaker(std::make_unique<NoCampaigns>());
    const TempFolder folder;
    folder.WriteFile("Drift.game", "abc");
    PackEntry drift(folder.Path("Drift.game"));
    m_Core->HostCampaign(drift, nullptr);
    ASSERT_TRUE(host->IsHosting());
    // Port 0 in the configuration lets the system choose, so the client must ask the host for the
    // port really used.
    ASSERT_NE(host->GetListenPort(), 0);

    Corvath::SystemClock clientClock;
    FakeMainMenu clientMenu;
    VandekNet client(clientClock);
    ASSERT_TRUE(client.Init(""));
    client.SetMainMenu(&clientMenu);
    client.SetJoinPassword("crew");
    const sockaddr_in address = platform::net::test::Loopback(host->GetListenPort());
    // Only the start of connecting is reported here; the outcome arrives through the updates
    // below.
    ASSERT_EQ(client.Join(address), Corvath::NetCore::kConnectStarted);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Joined, with the host's seed, which follows the join's answer.
    while ((client.GetServerJoinState() != kJoinJoined || host->GetJoinedConnections().size() != 1 ||
            client.GetStreamSeed() != host->GetStreamSeed()) &&
           std::chrono::steady_clock::now() < giveUp)
    {
        // Neither end has a loop running, so both are updated by hand; the pause keeps the wait
        // from using a whole processor.
        m_Core->GetNetwork()->Update();
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop above also ends after 20 seconds, so the conditions are checked again to tell
    // success from a timeout.
    EXPECT_EQ(client.GetServerJoinState(), kJoinJoined);
    ASSERT_EQ(host->GetJoinedConnections().size(), 1u);
    EXPECT_EQ(client.GetStreamSeed(), host->GetStreamSeed()) << "the host's game, with its seed";
    EXPECT_TRUE(clientMenu.Calls().empty());
    client.Disconnect();
    // Leaving the hosted game takes the router's forwarding back.
    m_Core->GetNetwork()->StopHosting();
    // Two finished requests: the mapping and its removal. The wait uses what is left of the same
    // 20 seconds and calls no update, as the mapper works by itself.
    while (host->GetPortMapper()->GetCompleted() < 2 && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::vector<platform::net::test::StubGateway::Action> actions = gateway.Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].m_Name, "AddPortMapping");
    // The socket address holds the port in network byte order, so ntohs turns it before it is
    // compared with the decimal text sent to the router.
    EXPECT_EQ(actions[0].m_Arguments.at("NewInternalPort"), std::to_string(ntohs(address.sin_port)));
    EXPECT_EQ(actions[1].m_Name, "DeletePortMapping");
}

// The Join page's calls on a client join the game the core hosts and learn its campaign as the core's
// hosting record has it: the pack's file name and the SHA-1 of its bytes.
TEST_F(CoreGlTest, AClientJoiningThroughTheMenuLearnsTheCampaignTheCoreHosts)
{
    m_Config.m_HostPort = 0; // any free port
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    auto* const host = dynamic_cast<VandekNet*>(m_Core->GetNetwork());
    ASSERT_NE(host, nullptr);
    platform::net::test::StubGateway gateway;
    platform::net::PortMapper::Options mapping = VandekNet::RouterMapping();
    mapping.m_RootDescriptionUrl = gateway.RootDescriptionUrl();
    host->SetPortMapping(mapping);
    FakeMainMenu hostMenu;
    m_Core->GetNetwork()->SetMainMenu(&hostMenu);
    m_Core->SetCampaignMaker(std::make_unique<NoCampaigns>());
    const TempFolder folder;
    folder.WriteFile("Drift.game", "abc");
    PackEntry drift(folder.Path("Drift.game"));
    m_Core->HostCampaign(drift, nullptr);
    ASSERT_TRUE(host->IsHosting());

    LoopbackJoiner joiner;
    ASSERT_TRUE(joiner.Init());
    joiner.Join(host->GetListenPort());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Host and joiner take turns until an answer arrives; on a timeout the comparison below fails,
    // as nothing has been joined.
    while (!joiner.Answered() && std::chrono::steady_clock::now() < giveUp)
    {
        m_Core->GetNetwork()->Update();
        joiner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // SHA-1 of "abc".
    const CampaignDigest abc{0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                             0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};
    EXPECT_EQ(joiner.Joined(), (std::vector<std::pair<std::string, CampaignDigest>>{{"Drift.game", abc}}));
    EXPECT_TRUE(joiner.Page().m_Calls.empty());
    joiner.Leave();
    m_Core->GetNetwork()->StopHosting();
}

TEST_F(CoreGlTest, SettersStoreIntoTheRecord)
{
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    // The three numbers all differ, so two of them stored in each other's place would show.
    m_Core->SetHostSettings("Crew", "letmein", 4, 3, 2, false);
    EXPECT_EQ(std::tie(m_Config.m_Name, m_Config.m_Password, m_Config.m_Difficulty, m_Config.m_Players,
                       m_Config.m_Computers, m_Config.m_Networked),
              std::make_tuple("Crew", "letmein", 4, 3, 2, false));
    m_Core->SetNetworkSettings("deck-7", "10.0.0.2", -1, "10.0.0.*");
    EXPECT_EQ(std::tie(m_Config.m_ComputerName, m_Config.m_PreviousJoin, m_Config.m_ReportCrash,
                       m_Config.m_BanList),
              std::make_tuple("deck-7", "10.0.0.2", -1, "10.0.0.*"));
    // The volumes come in slot order and each number is different: 80 shows up under VOLUME_SFX
    // and 50 under VOLUME_VOICE, while just the second and fourth entries are muted.
    m_Core->SetSoundSettings({{{90.0f, false}, {80.0f, true}, {70.0f, false}, {60.0f, true}, {50.0f, false}}},
                             0, 57);
    EXPECT_EQ(m_Config.m_Volumes[VOLUME_SFX].m_Volume, 80.0f);
    EXPECT_TRUE(m_Config.m_Volumes[VOLUME_DIALOG].m_Muted);
    EXPECT_EQ(m_Config.m_Volumes[VOLUME_VOICE].m_Volume, 50.0f);
    EXPECT_EQ(std::tie(m_Config.m_TalkDevice, m_Config.m_TalkKey), std::make_tuple(0, 57));
    m_Core->SetEditorNavigation(2.0f, 3.0f, 0.5f);
    EXPECT_EQ(std::tie(m_Config.m_ScrollSpeed, m_Config.m_MaximumZoom, m_Config.m_MinimumZoom),
              std::make_tuple(2.0f, 3.0f, 0.5f));
    m_Core->SetEditorViewSettings({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(m_Config.m_EditorView[11], 12);
    m_Core->SetPlacementSettings(4, 1);
    m_Core->SetEditorBackup(true, ".OLD");
    m_Core->SetControlRight(false);
    EXPECT_EQ(std::tie(m_Config.m_PlacementGrid, m_Config.m_PlacementSnap, m_Config.m_BackupEnable,
                       m_Config.m_BackupSave, m_Config.m_ControlRight),
              std::make_tuple(4, 1, true, ".OLD", false));
}

TEST_F(CoreGlTest, ControllerMapsAreResetCheckedAndStoredPerPlayer)
{
    // Binds control 0, slot 0 to device 0, code 57, in both maps before the start, so the resets
    // below can be told from what was there.
    m_Config.m_Controllers[0].SetBinding(0, 0, 0, 57);
    m_Config.m_Controllers[1].SetBinding(0, 0, 0, 57);
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    EXPECT_TRUE(m_Core->IsControllerConfigured(0)) << "keyboard and mouse are there";
    // One bound control does not make a controller configured: control 0 of this one was bound
    // above.
    EXPECT_FALSE(m_Core->IsControllerConfigured(1)) << "controller 2 is unbound";
    EXPECT_FALSE(m_Core->IsControllerConfigured(4));
    EXPECT_FALSE(m_Core->IsControllerConfigured(-1));

    m_Core->ResetControllerMap(1);
    EXPECT_EQ(m_Config.m_Controllers[1].Code(0, 0), 57) << "only the first controller has a default map";
    m_Core->ResetControllerMap(0);
    EXPECT_EQ(m_Config.m_Controllers[0].Code(0, 0), 200);

    // Changes the live controller alone; the record follows when StoreControllerBindings copies it
    // for that player.
    m_Core->GetPlayerController(2)->SetBinding(8, 0, 42);
    m_Core->StoreControllerBindings(2);
    EXPECT_EQ(std::pair(m_Config.m_Controllers[2].Device(8, 0), m_Config.m_Controllers[2].Code(8, 0)),
              std::pair(0, 42));
    EXPECT_EQ(m_Config.m_Controllers[2].Device(8, 1), -1);
    // A snapshot to prove that index 4, which no player has, changes nothing in the record.
    const std::array<SControllerMap, SGameConfig::kControllers> before = m_Config.m_Controllers;
    m_Core->StoreControllerBindings(4);
    for (int i = 0; i < SGameConfig::kControllers; ++i)
    {
        EXPECT_EQ(m_Config.m_Controllers[i].m_Values, before[i].m_Values) << "controller " << i;
    }
}

} // namespace

TEST_F(CoreGlTest, TheFirstLoadingStepReadsTheProfilesAndTheGlowSetsAndShutDownSavesEveryProfile)
{
    const TempFolder player;
    SPlayerProfile stored;
    stored.Reset(0);
    stored.SetName("Pilot");
    stored.m_GlowSet1 = 3;
    const SPlayerProfile::Image image = stored.WriteImage();
    player.WriteFile("Save/Profiles/Pilot.xprof", std::string(image.begin(), image.end()));
    // The core finds Save/Profiles relative to the current folder. Declared after player, so the
    // old folder is current again before the temporary one is deleted.
    const ScopedWorkingDirectory inPlayerFolder(player.Root());
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    CProfileManager* const profiles = m_Core->GetProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_EQ(profiles->GetProfileCount(), 1u);
    // Read before the glow list, the profile keeps the glow set it was saved with.
    EXPECT_EQ(profiles->GetProfile(0)->m_GlowSet1, 3);
    ASSERT_EQ(profiles->GetGlowSetCount(), 5u);
    EXPECT_NE(profiles->GetGlowSet(0)->m_Texture, nullptr);
    // Changed in memory only; finding 4.0 in the file afterwards shows that the shut-down wrote
    // it.
    profiles->GetProfile(0)->m_AimSensitivity = 4.0f;

    m_Core->Shutdown();
    // Cleared so that TearDown does not shut the core down a second time.
    m_Core = nullptr;
    const std::optional<std::string> saved = player.ReadFile("Save/Profiles/Pilot.xprof");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->substr(0, 4), "XP01");
    Corvath::FsFile* const file = Corvath::FsOpenFile(player.Path("Save/Profiles/Pilot.xprof").c_str(), 0);
    ASSERT_NE(file, nullptr);
    SPlayerProfile read;
    EXPECT_TRUE(read.Load(*file));
    file->Close();
    EXPECT_EQ(read.m_Name, "Pilot");
    EXPECT_EQ(read.m_AimSensitivity, 4.0f);
}

TEST_F(CoreGlTest, TheFirstLoadingStepLoadsTheAIScriptsWhoseHostLeavesAtShutDown)
{
    ASSERT_TRUE(Start([&](CCore& /*core*/)
                      { return std::make_unique<FakeCoreState>(m_Journal, "menu", CORE_STATE_MAIN_MENU); }));
    CGameScript* const host = m_Core->GetGameScript();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetEnemyScriptHost(), host) << "enemies run their scripts in the core's host";
    ASSERT_EQ(m_Core->GetGameScriptFile().size(), 1u);
    EXPECT_EQ(m_Core->GetGameScriptFile()[0]->m_File, "Data/AI/basic.lua");
    EXPECT_TRUE(host->IsDeclared("Hunter"));
    EXPECT_EQ(host->GetFunctionList().size(), 4u) << "the shipped script loaded";
    m_Core->Shutdown();
    m_Core = nullptr;
    // Enemies reach the host through this function, so a pointer kept after the shut-down would
    // lead to a deleted object.
    EXPECT_EQ(GetEnemyScriptHost(), nullptr);
}
