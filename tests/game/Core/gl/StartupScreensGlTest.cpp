/*
 * These tests run a real core in an 800 by 600 window through the intro, the splash and the two
 * loading screens, and check what each update showed. The fixture's Run puts a screen under test
 * on top of a main menu that ends the run once it is current again. The watched screens are thin
 * subclasses that call the real Update and append a record of it to a vector owned by the test,
 * and they grab a picture at a chosen moment. After the run the test walks that vector: first the
 * updates with the curtain closed, then the ones in which steps ran. Tests that start several
 * cores must call Stop between them, while the locals that the states refer to are still alive.
 */
#include "CoreWindowRun.h"
#include "DataSet.h"
#include "FakeInputDevice.h"
#include "GoldenImage.h"
#include "SdlEventInjection.h"
#include "TestGame.h"

#include "Core/Core.h"
#include "Core/Overlays/Curtain.h"
#include "Core/Services/TextTables.h"
#include "Core/States/DemonstrationSource.h"
#include "Core/States/LoadingStates.h"
#include "Core/States/StartupStates.h"
#include "Mission/Mission.h"

#include "Vandek/GameConfig.h"

#include "Graphics/DXGraphics.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticText.h"
#include "Toolbox/RandGen.h"

#include "platform/gpu/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace CoreWindowTesting;

namespace
{

// The window size is repeated as literal text in the expected "resize 0 0 800 600" journal
// entries, so a change here needs a change there, and new reference pictures if these depend on
// the size.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// Reads the front buffer, which holds the frame last presented. Called at the start of an update,
// it therefore gives the picture drawn after the previous update. A failed read gives nullopt, and
// the caller's picture stays empty.
std::optional<platform::gpu::Image> ShownFrame(CCore& core)
{
    platform::gpu::Image image;
    // The cast is unchecked, so this helper needs a core whose graphics object really is a
    // CDXGraphics.
    auto& device = *static_cast<Corvath::CDXGraphics*>(core.GetGraphics())->GetDevice();
    if (device.GetFrontBufferData(image) != platform::gpu::Result::Ok)
    {
        return std::nullopt;
    }
    return image;
}

// Any state other than OPEN counts as closed here.
bool IsOpen(const CCore& core)
{
    return core.GetCurtain()->GetState() == CCurtain::OPEN;
}

// The main menu below the screens under test: it notes what the intro does to it, and whether it has its
// menu, and ends the run as soon as it is current again.
class EndingMainMenu : public CMainMenuState
{
public:
    // The journal is held by reference. It belongs to the fixture, so the entries can still be
    // read after the menu is gone.
    EndingMainMenu(CCore& core, std::vector<std::string>& journal) : CMainMenuState(&core), m_Journal(journal)
    {
    }

    void Pause() override { m_Journal.push_back("pause"); }
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        m_Journal.push_back("resize " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(width) + " " + std::to_string(height));
    }
    bool Update() override
    {
        m_Journal.push_back(GetMainMenu() != nullptr ? "update with its menu" : "update without a menu");
        // These entries appear only with a demonstration. Without one, the journal ends with the
        // single entry about the menu.
        if (const CMission* const mission = GetDemonstrationMission())
        {
            m_Journal.push_back(mission->GetMode() == CMission::EMode::Running ? "its mission running"
                                                                               : "its mission not running");
            // Pointer comparison: the core must hold the very mission and campaign that the menu
            // owns, not merely equal ones.
            const bool current = m_Core->GetCurrentMission() == mission &&
                                 m_Core->GetCurrentCampaign() == GetDemonstrationCampaign();
            m_Journal.push_back(current ? "the core's games" : "not the core's games");
        }
        m_Done = true;
        return m_Done;
    }
    void Draw(Corvath::IGraphics& graphics) override
    {
        // The base class draws first, because the check below asks what its drawer has in hand
        // after drawing.
        CMainMenuState::Draw(graphics);
        // The flag keeps this to one entry however many frames are drawn, so the tests can compare
        // the journal exactly.
        if (!m_Drawn && GetDemonstrationDrawer().GetDrawing() != nullptr)
        {
            m_Journal.push_back("drew its mission");
            m_Drawn = true;
        }
    }

private:
    std::vector<std::string>& m_Journal;
    bool m_Drawn = false;
};

// A mission whose file loads as an empty mission.
class EmptyMission : public CMission
{
public:
    using CMission::CMission;
    bool Load(bool /*allowCreate*/) override { return true; }
};

// The main menu without a demonstration, whatever the data pack ships.
class NoDemonstration : public IDemonstrationSource
{
public:
    // A null campaign stands for having no demonstration, so the count and the mission maker below
    // have nothing to offer either.
    std::unique_ptr<CGame> MakeCampaign() override { return nullptr; }
    void GiveMainMenuEntry(CGame& /*campaign*/) override {}
    uint32_t GetMissionCount(const CGame& /*campaign*/) const override { return 0; }
    std::unique_ptr<CMission> MakeMission(CGame& /*campaign*/, uint32_t /*index*/) override
    {
        return nullptr;
    }
};

// The main menu's demonstration: a campaign of three empty missions.
class EmptyMissions : public IDemonstrationSource
{
public:
    // Keeps a reference to the core, which is needed later when the campaign and missions are
    // made. The core must outlive this source.
    explicit EmptyMissions(CCore& core) : m_Core(core) {}

    std::unique_ptr<CGame> MakeCampaign() override
    {
        // The class is local because nothing else needs it. Its Load reports success without
        // reading a file, so the test needs no campaign data.
        class LoadingCampaign : public GameTesting::CTestGame
        {
        public:
            using CTestGame::CTestGame;
            bool Load(bool /*allowCreate*/) override { return true; }
        };
        return std::make_unique<LoadingCampaign>(SGameSetup::OfCore(m_Core));
    }
    void GiveMainMenuEntry(CGame& /*campaign*/) override {}
    uint32_t GetMissionCount(const CGame& /*campaign*/) const override { return 3; }
    std::unique_ptr<CMission> MakeMission(CGame& /*campaign*/, uint32_t /*index*/) override
    {
        // Each call makes a new mission with default services. The index is ignored because all
        // three missions are alike.
        return std::make_unique<EmptyMission>(SGameSetup::OfCore(m_Core), SMissionServices{});
    }

private:
    CCore& m_Core;
};

// What the start-up screen showed after one update of the intro.
struct SIntroFrame
{
    // Sampled before the update, while the fields below are read after it. It tells whether that
    // update started with an open curtain, and so whether it was expected to take a step.
    bool curtainOpen;
    int32_t step;
    std::string label;
    float bar;
    bool done;
};

class WatchedIntro : public CIntroState
{
public:
    // Step() counts finished steps, so 5 means that the steps with indices 0 to 4 have run.
    static constexpr int32_t kPictureStep = 5;

    WatchedIntro(CCore& core, CMainMenuState* mainMenu, std::vector<SIntroFrame>& frames,
                 std::optional<platform::gpu::Image>& picture)
        : CIntroState(&core, mainMenu, core.GetCurtain()), m_Frames(frames), m_Picture(picture)
    {
    }

    bool Update() override
    {
        // Must be read before the base Update, which could change the curtain; the record has to
        // show the condition under which the step was taken.
        const bool open = IsOpen(*m_Core);
        // The frame drawn after step 4, with the curtain open.
        if (open && Step() == kPictureStep && !m_Picture)
        {
            // Taken before the base Update: at this point the step count still matches the frame
            // on screen. One update later the count would be 6.
            m_Picture = ShownFrame(*m_Core);
        }
        const bool done = CIntroState::Update();
        m_Frames.push_back({open, Step(), GetStepLabel()->GetText(), GetProgressBar()->GetValue(), done});
        return done;
    }

private:
    std::vector<SIntroFrame>& m_Frames;
    std::optional<platform::gpu::Image>& m_Picture;
};

// Each update's frame time and whether the splash was done after it.
struct SSplashFrame
{
    double frameTime;
    bool done;
};

class WatchedSplash : public CTolvaneState
{
public:
    WatchedSplash(CCore& core, std::vector<SSplashFrame>& frames,
                  std::optional<platform::gpu::Image>& picture)
        : CTolvaneState(&core), m_Frames(frames), m_Picture(picture)
    {
    }

    // Work done just before the given update (from 1).
    void AtUpdate(size_t update, std::function<void(CTolvaneState&)> action)
    {
        m_Actions.push_back({update, std::move(action)});
    }

    bool Update() override
    {
        for (const auto& [update, action] : m_Actions)
        {
            // One record is added per update, so the size plus one is the number of the current
            // update: with 19 records, this is update 20.
            if (m_Frames.size() + 1 == update)
            {
                // Runs before the base Update, so a change to a device that the splash reads
                // directly takes effect in this same update.
                action(*this);
            }
        }
        // The total covers earlier updates only, so the picture shows the splash after more than
        // one second of frame time. If the read fails, the next update tries again.
        if (m_Shown > 1.0 && !m_Picture)
        {
            m_Picture = ShownFrame(*m_Core);
        }
        const bool done = CTolvaneState::Update();
        m_Frames.push_back({m_Core->GetFrameTime(), done});
        m_Shown += m_Core->GetFrameTime();
        return done;
    }

private:
    std::vector<SSplashFrame>& m_Frames;
    std::optional<platform::gpu::Image>& m_Picture;
    double m_Shown = 0.0;
    std::vector<std::pair<size_t, std::function<void(CTolvaneState&)>>> m_Actions;
};

// What a loading screen showed after one update, and the steps whose work had run by then.
struct SLoadingFrame
{
    // Read before the update, unlike the other fields.
    bool curtainOpen;
    int32_t step;
    std::string label;
    float bar;
    bool done;
    // A copy of the test's counter at that moment; the counter itself goes on rising.
    int stepsRun;
};

// Notes each update of a loading state of the given class.
template <typename Loading> class WatchedLoading : public Loading
{
public:
    static constexpr int32_t kPictureStep = 3;

    // The first three arguments are for the watcher and the rest go to the loading state
    // unchanged. Forwarding keeps an lvalue such as the fake peers an lvalue, so the state can
    // bind to the test's own object.
    template <typename... Arguments>
    WatchedLoading(std::vector<SLoadingFrame>& frames, const int& stepsRun,
                   std::optional<platform::gpu::Image>& picture, Arguments&&... arguments)
        : Loading(std::forward<Arguments>(arguments)...), m_Frames(frames), m_StepsRun(stepsRun),
          m_Picture(picture)
    {
    }

    bool Update() override
    {
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        const bool open = this->IsCurtainOpen();
        // The frame drawn after the third step.
        if (open && this->GetStep() == kPictureStep && !m_Picture)
        {
            m_Picture = ShownFrame(*this->m_Core);
        }
        const bool done = Loading::Update();
        // The counter is read after the base Update, so a step run in this update is already
        // included.
        m_Frames.push_back({open, this->GetStep(), this->GetStepLabel()->GetText(),
                            this->GetProgressBar()->GetValue(), done, m_StepsRun});
        return done;
    }

private:
    std::vector<SLoadingFrame>& m_Frames;
    const int& m_StepsRun;
    std::optional<platform::gpu::Image>& m_Picture;
};

// Steps that count how many of them ran, each checking that it runs in its turn.
template <size_t Count> std::array<CLoadingState::Step, Count> CountingSteps(int& stepsRun)
{
    std::array<CLoadingState::Step, Count> steps;
    for (size_t i = 0; i < Count; ++i)
    {
        steps[i] = [&stepsRun, i]
        {
            EXPECT_EQ(stepsRun, static_cast<int>(i));
            ++stepsRun;
        };
    }
    return steps;
}

// The other players: ready from the given poll on.
class FakePeers : public IMissionPeers
{
public:
    FakePeers(int readyFromPoll, bool hosting) : m_ReadyFromPoll(readyFromPoll), m_Hosting(hosting) {}

    // Storing the poll count records the order of calls: 0 means that the news came before any
    // poll.
    void MissionLoaded() override { m_LoadedAtPoll = m_Polls; }
    void LeaveMission() override { ADD_FAILURE() << "the loading left the mission"; }
    // The count rises before the comparison, so polls are numbered from 1. With 3 given, the
    // answers are false, false, true, and true from then on.
    bool AreAllPlayersReady() override { return ++m_Polls >= m_ReadyFromPoll; }
    bool IsHosting() const override { return m_Hosting; }
    void SendStart() override { ++m_StartsSent; }

    int m_Polls = 0;
    int m_StartsSent = 0;
    // The number of polls before the session heard that the mission is loaded; -1 while it did not.
    int m_LoadedAtPoll = -1;

private:
    const int m_ReadyFromPoll;
    const bool m_Hosting;
};

// The frames before the curtain was open: nothing ran and the first label and an empty bar showed.
size_t SkipClosedFrames(const std::vector<SLoadingFrame>& frames, const char* firstLabel)
{
    size_t first = 0;
    while (first < frames.size() && !frames[first].curtainOpen)
    {
        EXPECT_EQ(frames[first].stepsRun, 0) << "frame " << first;
        EXPECT_STREQ(frames[first].label.c_str(), firstLabel) << "frame " << first;
        EXPECT_EQ(frames[first].bar, 0.0f) << "frame " << first;
        ++first;
    }
    EXPECT_GT(first, 0u) << "the curtain was open at once";
    return first;
}

class StartupScreensGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataSet::MountBuiltPack();
        SetWindowedMode(m_Config, kWidth, kHeight);
    }

    // Tests that loop have already called Stop by now, so shutting down has to bear being
    // repeated.
    void TearDown() override { Stop(); }

    // Shuts the core down; the destroyed window leaves its quit message, which would end the next core
    // at once.
    void Stop() { ShutDownCore(m_Core); }

    // Runs a core whose stack is the ending main menu with the state from the maker above it.
    void Run(const std::function<std::unique_ptr<ICoreState>(CCore&, CMainMenuState*)>& makeState)
    {
        SCorePlatform platform = SCorePlatform::Default();
        // The maker is copied into the callback, which is handed on to Init inside the platform.
        // The menu goes in first, since it must lie below the screen under test.
        platform.placeStartStates = [this, makeState](CCore& core)
        {
            auto menu = std::make_unique<EndingMainMenu>(core, m_MenuJournal);
            // The pointer is taken before the move; afterwards the core owns the menu and the
            // pointer merely lets the intro reach it.
            CMainMenuState* const bottom = menu.get();
            core.PlaceBottomState(std::move(menu));
            core.PushState(makeState(core, bottom));
        };
        m_Core = CCore::Instance();
        // The source is set before Init, so it is in place before the core starts.
        if (m_WithDemonstration)
        {
            m_Core->SetDemonstrationSource(std::make_unique<EmptyMissions>(*m_Core));
        }
        else
        {
            m_Core->SetDemonstrationSource(std::make_unique<NoDemonstration>());
        }
        // A failed Init returns from Run alone and not from the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(m_Core->Init(m_Config, std::move(platform)));
        // Drops whatever the menu noted during Init, so the journal covers only the run itself.
        m_MenuJournal.clear();
        m_Core->Run();
    }

    SGameConfig m_Config;
    bool m_WithDemonstration = false;
    std::vector<std::string> m_MenuJournal;
    std::optional<platform::gpu::Image> m_Picture;
    CCore* m_Core = nullptr;
};

// The frames before the curtain was open show the first label and an empty bar, then thirteen frames take
// the thirteen steps, each showing the next label and a thirteenth more of the bar.
void CheckIntroFrames(const std::vector<SIntroFrame>& frames)
{
    size_t first = 0;
    while (first < frames.size() && !frames[first].curtainOpen)
    {
        const SIntroFrame& frame = frames[first];
        EXPECT_EQ(frame.step, 0) << "frame " << first;
        EXPECT_EQ(frame.label, LoadingText(LoadingScreen::StartUp, 0)) << "frame " << first;
        EXPECT_EQ(frame.bar, 0.0f) << "frame " << first;
        ++first;
    }
    // At least one closed frame is required, as otherwise the loop above would have checked
    // nothing.
    ASSERT_GT(first, 0u) << "the curtain was open at once";
    // Guards the indexing below, and also proves that no update passed between opening and
    // finishing without taking a step.
    ASSERT_EQ(frames.size() - first, static_cast<size_t>(CIntroState::kStepCount));
    for (int32_t step = 0; step < CIntroState::kStepCount; ++step)
    {
        const SIntroFrame& frame = frames[first + static_cast<size_t>(step)];
        EXPECT_TRUE(frame.curtainOpen) << "step " << step;
        EXPECT_EQ(frame.step, step + 1);
        EXPECT_STREQ(frame.label.c_str(), LoadingText(LoadingScreen::StartUp, step + 1)) << "step " << step;
        // The factor is one thirteenth: after step index 5 the bar stands at 6 / 13, about 0.46,
        // and after the last one at 1.
        EXPECT_FLOAT_EQ(frame.bar, static_cast<float>(step + 1) * 0.07692308f) << "step " << step;
        EXPECT_EQ(frame.done, step == CIntroState::kStepCount - 1) << "step " << step;
    }
}

TEST_F(StartupScreensGlTest, TheIntroTakesOneStepPerOpenFrameAndShowsEachStepsLabelAndBar)
{
    std::vector<SIntroFrame> frames;
    Run([&](CCore& core, CMainMenuState* menu)
        { return std::make_unique<WatchedIntro>(core, menu, frames, m_Picture); });

    CheckIntroFrames(frames);
    // The switch to the intro pauses the menu first; the intro makes its menu, and its last step sizes and
    // pauses it again.
    EXPECT_EQ(m_MenuJournal,
              (std::vector<std::string>{"pause", "resize 0 0 800 600", "pause", "update with its menu"}));

    ASSERT_TRUE(m_Picture.has_value());
    EXPECT_EQ(GoldenImage::Compare("startup-screen", *m_Picture), "");
}

TEST_F(StartupScreensGlTest, WithADemonstrationTheIntroLeavesItsMissionRunningBehindTheMenuAndTheMenuDrawsIt)
{
    m_WithDemonstration = true;
    std::vector<SIntroFrame> frames;
    Run([&](CCore& core, CMainMenuState* menu)
        { return std::make_unique<WatchedIntro>(core, menu, frames, m_Picture); });

    CheckIntroFrames(frames);
    EXPECT_EQ(m_MenuJournal,
              (std::vector<std::string>{"pause", "resize 0 0 800 600", "pause", "update with its menu",
                                        "its mission running", "the core's games", "drew its mission"}));
}

TEST_F(StartupScreensGlTest, WithNothingPressedTheSplashEndsOnceItsFrameTimesPassTwoAndAHalfSeconds)
{
    std::vector<SSplashFrame> frames;
    Run([&](CCore& core, CMainMenuState*)
        { return std::make_unique<WatchedSplash>(core, frames, m_Picture); });

    // Needed before back() and before the loop, which leaves the last frame out.
    ASSERT_FALSE(frames.empty());
    double shownBeforeLast = 0.0;
    for (size_t i = 0; i + 1 < frames.size(); ++i)
    {
        EXPECT_FALSE(frames[i].done) << "frame " << i;
        shownBeforeLast += frames[i].frameTime;
    }
    EXPECT_TRUE(frames.back().done);
    // The limit has to be passed, not just reached. With frames of 0.5 seconds, five add up to
    // exactly 2.5 and the splash stays; the sixth makes 3.0 and ends it.
    EXPECT_LE(shownBeforeLast, CTolvaneState::kShowSeconds);
    EXPECT_GT(shownBeforeLast + frames.back().frameTime, CTolvaneState::kShowSeconds);

    ASSERT_TRUE(m_Picture.has_value());
    EXPECT_EQ(GoldenImage::Compare("splash-screen", *m_Picture), "");
}

TEST_F(StartupScreensGlTest, EscapeOrAPadButtonBoundToFireEndsTheSplashAtOnce)
{
    // Being static, it can be named in the inner lambda that captures just the pad.
    static constexpr int32_t kPadButton = 3;
    constexpr size_t kPressAt = 20;
    constexpr uint32_t kFireAction = 8;
    // The pad first: the keyboard's state outlives a core, and an Escape still down would end the next
    // splash at its first update.
    for (const bool onThePad : {true, false})
    {
        SCOPED_TRACE(onThePad ? "a pad's fire button" : "Escape");
        std::vector<SSplashFrame> frames;
        FakeInputDevice pad;
        Run(
            [&](CCore& core, CMainMenuState*)
            {
                auto splash = std::make_unique<WatchedSplash>(core, frames, m_Picture);
                if (onThePad)
                {
                    // Player 1's fire on the pad that comes after the core's devices.
                    const auto padIndex = static_cast<int32_t>(core.GetInputDevices().size());
                    // Devices are numbered from 0, so the current count is the index the pad gets
                    // when added: with two devices present, it is 2. Controller 0 is player 1.
                    core.GetPlayerController(0)->AddBinding(kFireAction, padIndex, kPadButton);
                    splash->AtUpdate(1, [&pad](CTolvaneState& state)
                                     { state.GetMenuController()->AddDevice(&pad); });
                    splash->AtUpdate(kPressAt, [&pad](CTolvaneState&) { pad.Set(kPadButton, 1.0f); });
                }
                else
                {
                    // The keyboard reads keys only while the window has the focus; the focus comes with the
                    // key, so that no focus change of the display's own in between takes it away.
                    splash->AtUpdate(kPressAt,
                                     [](CTolvaneState&)
                                     {
                                         sdl_injection::PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_GAINED);
                                         sdl_injection::PushKeyDown(0, SDLK_ESCAPE);
                                     });
                }
                return splash;
            });
        // Shuts the core down while the frames and the pad, both local to this pass, still exist.
        Stop();

        // The pad's new value is read by the splash in update 20 itself, giving 20 frames. The key
        // goes through the event queue first and is seen in update 21.
        ASSERT_EQ(frames.size(), onThePad ? kPressAt : kPressAt + 1) << "the key is seen at the next update";
        double shown = 0.0;
        for (size_t i = 0; i + 1 < frames.size(); ++i)
        {
            EXPECT_FALSE(frames[i].done) << "frame " << i;
            shown += frames[i].frameTime;
        }
        EXPECT_TRUE(frames.back().done);
        // Shows that the press ended the splash, since the time alone had not yet run out.
        EXPECT_LT(shown, CTolvaneState::kShowSeconds);
    }
}

TEST_F(StartupScreensGlTest, ACampaignLoadsInSixOpenFramesWithItsLabelsAndBar)
{
    std::vector<SLoadingFrame> frames;
    int stepsRun = 0;
    Run(
        [&](CCore& core, CMainMenuState*)
        {
            // A fixed tip for the picture.
            GlobalRandGen().SetSeed(0);
            return std::make_unique<WatchedLoading<CLoadCampaignState>>(
                frames, stepsRun, m_Picture, &core, core.GetCurtain(), "Frontier",
                CountingSteps<CLoadCampaignState::kStepCount>(stepsRun));
        });

    const size_t first = SkipClosedFrames(frames, LoadingText(LoadingScreen::Campaign, 0));
    ASSERT_EQ(frames.size() - first, static_cast<size_t>(CLoadCampaignState::kStepCount));
    for (int32_t step = 0; step < CLoadCampaignState::kStepCount; ++step)
    {
        const SLoadingFrame& frame = frames[first + static_cast<size_t>(step)];
        EXPECT_EQ(frame.stepsRun, step + 1);
        EXPECT_STREQ(frame.label.c_str(), LoadingText(LoadingScreen::Campaign, step + 1)) << "step " << step;
        // The factor is one sixth, so the bar is half full after the third step.
        EXPECT_FLOAT_EQ(frame.bar, static_cast<float>(step + 1) * 0.16666667f) << "step " << step;
        EXPECT_EQ(frame.done, step == CLoadCampaignState::kStepCount - 1) << "step " << step;
    }

    ASSERT_TRUE(m_Picture.has_value());
    EXPECT_EQ(GoldenImage::Compare("campaign-loading-screen", *m_Picture), "");
}

struct SWaitCase
{
    const char* what;
    // Counted from 1, as the fake peers count their polls.
    int readyFromPoll;
    bool hosting;
};

TEST_F(StartupScreensGlTest, AMissionLoadsInFourStepsThenWaitsForTheOtherPlayersWithAFullBar)
{
    const SWaitCase cases[] = {
        {"ready at once, hosting", 1, true},
        {"ready at the fourth poll, hosting", 4, true},
        {"ready at the third poll, joined", 3, false},
    };
    for (const SWaitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<SLoadingFrame> frames;
        int stepsRun = 0;
        FakePeers peers(c.readyFromPoll, c.hosting);
        Run(
            [&](CCore& core, CMainMenuState*)
            {
                return std::make_unique<WatchedLoading<CLoadMissionState>>(
                    frames, stepsRun, m_Picture, &core, core.GetCurtain(), "Outpost",
                    CountingSteps<CLoadMissionState::kStepCount>(stepsRun), peers);
            });
        Stop();

        const size_t first = SkipClosedFrames(frames, LoadingText(LoadingScreen::Mission, 0));
        const size_t steps = CLoadMissionState::kStepCount;
        // The fourth step's update also makes the first poll, so the two overlap by one frame.
        // Ready at the fourth poll gives 3 + 4 = 7 frames; ready at once gives 4.
        ASSERT_EQ(frames.size() - first, steps - 1 + static_cast<size_t>(c.readyFromPoll));
        for (size_t step = 0; step + 1 < steps; ++step)
        {
            const SLoadingFrame& frame = frames[first + step];
            EXPECT_EQ(frame.stepsRun, static_cast<int>(step + 1));
            EXPECT_STREQ(frame.label.c_str(),
                         LoadingText(LoadingScreen::Mission, static_cast<int>(step + 1)));
            // Each of the first three steps adds a fifth, reaching 0.6; the bar then jumps to full
            // with the fourth.
            EXPECT_FLOAT_EQ(frame.bar, static_cast<float>(step + 1) * 0.2f);
            EXPECT_FALSE(frame.done);
        }
        // From the fourth step on, every update asks the players; until they are ready it waits.
        for (size_t i = first + steps - 1; i + 1 < frames.size(); ++i)
        {
            EXPECT_EQ(frames[i].stepsRun, static_cast<int>(steps));
            EXPECT_EQ(frames[i].step, CLoadMissionState::kWaitingLabel);
            EXPECT_EQ(frames[i].label, "Waiting for other players");
            EXPECT_EQ(frames[i].bar, 1.0f);
            EXPECT_FALSE(frames[i].done);
        }
        EXPECT_TRUE(frames.back().done);
        EXPECT_EQ(frames.back().step, CLoadMissionState::kReadyStep);
        EXPECT_EQ(peers.m_LoadedAtPoll, 0) << "the session hears of the loaded mission before the first poll";
        EXPECT_EQ(peers.m_Polls, c.readyFromPoll);
        // Only the host sends the start, and only once, however many polls came before.
        EXPECT_EQ(peers.m_StartsSent, c.hosting ? 1 : 0);
    }
}

TEST_F(StartupScreensGlTest, ALoadingScreenShowsTheTipOfOneStepOfTheGlobalGenerator)
{
    // Zero, a small seed and one with the top bit set.
    for (const uint32_t seed : {0u, 99u, 0xDEADBEEFu})
    {
        RandGen reference;
        reference.SetSeed(seed);
        // Next returns the generator's new state, which is why it can be compared with GetSeed
        // below and also used to work out the tip.
        const uint32_t afterOneStep = reference.Next();
        std::string tip;
        uint32_t seedAfterEnter = 0;
        Run(
            [&](CCore& core, CMainMenuState*)
            {
                auto state = std::make_unique<CLoadCampaignState>(&core, core.GetCurtain(), "Frontier",
                                                                  std::array<CLoadingState::Step, 6>{});
                // Seeding directly before Enter leaves no room for another draw in between, so the
                // seed read afterwards shows that entering took exactly one step.
                GlobalRandGen().SetSeed(seed);
                state->Enter();
                tip = state->GetTipText()->GetText();
                seedAfterEnter = GlobalRandGen().GetSeed();
                // Undoes the Enter made by hand before the state is handed to the core. The tip
                // and the seed have been copied by then, so the run cannot affect them.
                state->Leave();
                return state;
            });
        Stop();
        EXPECT_EQ(seedAfterEnter, afterOneStep) << "seed " << seed;
        // The remainder picks one of 84 tips: a drawn value of 100 would give tip 16.
        EXPECT_EQ(tip, LoadingTip(afterOneStep % 84)) << "seed " << seed;
    }
}

} // namespace
