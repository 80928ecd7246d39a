// The shipped sample campaign played in the running core, as a player at this computer plays it: hosted
// from the catalogue, joined with Start on an SDL virtual pad, a profile chosen, the first level's mission
// started from the hub's level panel, flown with fire held until the drones are down, and back in the hub
// with the maze open and the game saved.

#include "CoreWindowRun.h"
#include "GoldenImage.h"
#include "HostedCoreRun.h"
#include "SamplePackFiles.h"
#include "TempFolder.h"
#include "VirtualPad.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Component/Component.h"
#include "Core/States/CampaignState.h"
#include "Core/States/MissionState.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MissionResults/MissionResultsScreen.h"
#include "Menu/PauseMenu/PauseMenu.h"
#include "Mission/Mission.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"
#include "ProfileManager/ProfileManager.h"
#include "Vandek/GameConfig.h"

#include "Graphics/DXGraphics.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"
#include "Toolbox/Log2.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace CoreWindowTesting;
using namespace HostedCoreTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr const char* kHostName = "Orbital Crew";
constexpr const char* kSavePath = "Save/Campaigns/Source/Mendrel.game/Orbital Crew.save";
// A run that has not reached its end in this many frames (a minute and a half at 60 a second) gives up.
constexpr int kGiveUpFrames = 5400;
// Frames the mission is flown with the curtain open before the HUDs are looked at.
constexpr int kHudFrames = 20;

// The pads come after the keyboard and the pointer among the input devices.
constexpr int32_t kFirstPadDevice = 2;
constexpr int kPadFire = 0;
constexpr int kPadBack = 1;
// The start button of SDL's virtual controller, and its code on the game's pad device.
constexpr int kPadStart = SDL_CONTROLLER_BUTTON_START;
constexpr int32_t kStartCode = 7;
constexpr int32_t kStickRight = 1000;
constexpr int32_t kStickLeft = 1001;
constexpr int32_t kStickDown = 1002;
constexpr int32_t kStickUp = 1003;
constexpr int32_t kRightStickFirst = 1006;

// The first level's two drones, by their ids in the mission.
constexpr std::array<uint32_t, 2> kDrones{1, 2};

const std::array<const char*, 4> kProfiles{"Ana", "Bo", "Cy", "Di"};

// Binds a pad to a player controller as the controls page would: both sticks, fire, back and start.
void BindPad(SControllerMap& map, const int32_t device)
{
    map.Clear();
    const std::array<std::pair<int, int32_t>, 11> bindings{{{0, kStickUp},
                                                            {1, kStickDown},
                                                            {2, kStickLeft},
                                                            {3, kStickRight},
                                                            {4, kRightStickFirst + 3},
                                                            {5, kRightStickFirst + 2},
                                                            {6, kRightStickFirst + 1},
                                                            {7, kRightStickFirst},
                                                            {8, kPadFire},
                                                            {9, kPadBack},
                                                            {10, kStartCode}}};
    for (const auto& [action, code] : bindings)
    {
        map.SetBinding(action, 0, device, code);
    }
}

// Strongly coloured pixels (one channel far above the others) in the box, as the HUD's bars fill it;
// the dark mission behind them has next to none.
int ColouredPixels(const platform::gpu::Image& image, const unsigned left, const unsigned top,
                   const unsigned right, const unsigned bottom)
{
    int coloured = 0;
    for (unsigned y = top; y < bottom; ++y)
    {
        for (unsigned x = left; x < right; ++x)
        {
            const platform::gpu::Color c = image.At(x, y);
            const int red = platform::gpu::RedOf(c);
            const int green = platform::gpu::GreenOf(c);
            const int blue = platform::gpu::BlueOf(c);
            const int high = std::max({red, green, blue});
            const int low = std::min({red, green, blue});
            coloured += high > 0x60 && high - low > 0x50 ? 1 : 0;
        }
    }
    return coloured;
}

struct SCorner
{
    const char* m_Name;
    unsigned m_Left;
    unsigned m_Top;
};
// The outer strip of each quarter in which the HUD of that slot stands its shield and battery bars.
constexpr unsigned kStripWidth = 70;
constexpr unsigned kStripHeight = 200;
constexpr std::array<SCorner, 4> kCorners{{
    {"first player, top left", 0, 60},
    {"second player, top right", kWidth - kStripWidth, 60},
    {"third player, bottom left", 0, kHeight - 60 - kStripHeight},
    {"fourth player, bottom right", kWidth - kStripWidth, kHeight - 60 - kStripHeight},
}};

// Open play in each quarter, clear of the HUD's strips, the ships' row and the shots along the middle: the
// dark mission with its white stars, and nothing strongly coloured unless a ship flies there.
struct SOpenPlay
{
    const char* m_Name;
    unsigned m_Left;
    unsigned m_Top;
};
constexpr unsigned kOpenWidth = 280;
constexpr unsigned kOpenHeight = 160;
constexpr std::array<SOpenPlay, 4> kOpenPlay{{
    {"first player's quarter", 80, 40},
    {"second player's quarter", 440, 40},
    {"third player's quarter", 80, 380},
    {"fourth player's quarter", 440, 380},
}};

class SamplePlayGlTest : public ::testing::Test
{
protected:
    // One step of the play: called once a frame until it answers true.
    using Step = std::function<bool()>;

    void SetUp() override
    {
        // The data pack and the object sets, where the program mounts them beside itself.
        SamplePacks::MountShippedData();
        // The program makes the player's folders before the core starts.
        std::filesystem::create_directories("Save/Profiles");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SetWindowedMode(m_Config, kWidth, kHeight);
        m_Config.m_HostPort = 0; // any free port
        m_Config.m_Name = kHostName;
    }

    void TearDown() override
    {
        m_Pads.clear();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }

    // Pads for the first players' controllers, attached before the core looks for devices.
    void AttachPads(const size_t count)
    {
        for (size_t pad = 0; pad < count; ++pad)
        {
            m_Pads.push_back(std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15));
        }
    }

    // Runs the core from a menu that hosts the sample (with the saved game of that name, if any) through
    // the steps, one a frame, until the last is done or the run gives up.
    void Play(std::vector<Step> steps, const std::optional<std::string>& save = std::nullopt)
    {
        m_Steps = std::move(steps);
        m_Step = 0;
        m_Frames = 0;
        SCorePlatform platform = SCorePlatform::Default();
        platform.placeStartStates = [this, save](CCore& core)
        {
            auto network = std::make_unique<VandekNet>(m_Clock);
            ASSERT_TRUE(network->Init(""));
            core.SetNetwork(std::make_unique<WatchedNetwork>(std::move(network), [this] { Watch(); }));
            core.LoadResources();
            for (const char* const name : kProfiles)
            {
                if (core.GetProfileManager()->FindProfile(name) == nullptr)
                {
                    ASSERT_NE(core.GetProfileManager()->CreateProfile(name), nullptr);
                }
            }
            core.PlaceBottomState(std::make_unique<HostingMenuState>(core, "Mendrel", save));
        };
        // The game's errors are echoed beside the test's own failures.
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_ERR);
        m_Core = CCore::Instance();
        ASSERT_TRUE(m_Core->Init(m_Config, std::move(platform)));
        m_Core->Run();
        ShutDownCore(m_Core);
        EXPECT_EQ(m_Step, m_Steps.size()) << "the run gave up at step " << m_Step;
    }

    void Watch()
    {
        if (m_Step >= m_Steps.size())
        {
            return;
        }
        if (m_Steps[m_Step]())
        {
            ++m_Step;
        }
        if (m_Step == m_Steps.size() || ++m_Frames == kGiveUpFrames || HasFatalFailure())
        {
            m_Core->PopStatesTo(0);
        }
    }

    bool TopIs(const int32_t kind) const
    {
        const ICoreState* const top = m_Core->GetStates().Top();
        return top != nullptr && top->Kind() == kind && m_Core->GetCurtain()->GetState() == CCurtain::OPEN;
    }
    CCampaign* Campaign() const { return dynamic_cast<CCampaign*>(m_Core->GetCurrentCampaign()); }
    CCampaignMenu* Hub() const
    {
        CCampaign* const campaign = Campaign();
        return campaign != nullptr ? dynamic_cast<CCampaignMenu*>(&campaign->GetHub()) : nullptr;
    }
    CPlayer* PlayerIn(const int32_t slot) const
    {
        CCampaign* const campaign = Campaign();
        return campaign != nullptr ? dynamic_cast<CPlayer*>(campaign->GetPlayer(slot)) : nullptr;
    }
    platform::gpu::Image Shown() const
    {
        auto* const graphics = static_cast<Corvath::CDXGraphics*>(m_Core->GetGraphics());
        platform::gpu::Image image;
        EXPECT_EQ(graphics->GetDevice()->GetFrontBufferData(image), platform::gpu::Result::Ok);
        return image;
    }

    // The hub shown with the curtain open.
    Step HubShown()
    {
        return [this] { return TopIs(CORE_STATE_CAMPAIGN) && Hub() != nullptr; };
    }
    // Start pressed and let go on each pad, a few frames apart, as players joining.
    Step PressStartOnPads()
    {
        return [this, frame = 0]() mutable
        {
            const bool down = frame % 6 < 3;
            const size_t pad = static_cast<size_t>(frame / 6);
            if (pad < m_Pads.size())
            {
                m_Pads[pad]->SetButton(kPadStart, down);
            }
            return ++frame == static_cast<int>(m_Pads.size()) * 6 + 3;
        };
    }
    // Each joined player picks a profile of its own from its menu's list.
    Step ChooseProfiles()
    {
        return [this]
        {
            CCampaignMenu* const hub = Hub();
            for (int32_t slot = 0; hub != nullptr && slot < static_cast<int32_t>(m_Pads.size()); ++slot)
            {
                CPlayerCampaignMenu& menu = hub->GetPlayerMenu(slot);
                if (menu.GetPlayer() == nullptr)
                {
                    return false;
                }
                if (menu.GetProfile() == nullptr && !Choose(menu, kProfiles[static_cast<size_t>(slot)]))
                {
                    return false;
                }
            }
            return hub != nullptr;
        };
    }
    static bool Choose(CPlayerCampaignMenu& menu, const std::string& name)
    {
        if (menu.GetProfileList() == nullptr)
        {
            return false;
        }
        for (Corvath::CListElement* const entry : menu.GetProfileList()->GetItems())
        {
            const auto* const held = static_cast<const SPlayerProfile*>(entry->GetUserPointer());
            if (held != nullptr && held->m_Name == name)
            {
                entry->FireEvent(Corvath::kListElementCode, 0);
                return true;
            }
        }
        return false;
    }
    // What each socket of the slot's ship holds, by component kind (0 for an empty socket), and how many of
    // its inventory's parts lie in no socket; once the player has a ship.
    Step RecordFitting(const int32_t slot, std::vector<uint32_t>& kinds, int32_t& loose)
    {
        return [this, slot, &kinds, &loose]
        {
            const CPlayer* const player = PlayerIn(slot);
            const CPlayerShip* const ship = player != nullptr ? player->GetShip() : nullptr;
            if (ship == nullptr)
            {
                return false;
            }
            for (int32_t socket = 0; socket < ship->GetSocketCount(); ++socket)
            {
                const CComponent* const part = ship->GetSocketComponent(socket);
                kinds.push_back(part != nullptr ? part->GetDesc().m_Kind : 0u);
            }
            loose = 0;
            for (int32_t index = 0; index < player->GetInventoryCount(); ++index)
            {
                loose += player->GetInventoryComponent(index)->IsInstalled() ? 0 : 1;
            }
            return true;
        };
    }
    // The level's panel opened and its first mission's button pressed.
    Step StartLevelMission(const size_t level)
    {
        return [this, level]
        {
            CCampaignMenu* const hub = Hub();
            if (hub == nullptr || Campaign()->GetLevel(level) == nullptr)
            {
                return false;
            }
            hub->ShowMissionPanel(*Campaign()->GetLevel(level));
            Corvath::IFrame* const button = hub->GetMissionButton(0);
            button->FireEvent(Corvath::kButtonCode, 0);
            return true;
        };
    }
    Step MissionFlown(const int frames)
    {
        return [this, frames, flown = 0]() mutable
        {
            const CMission* const mission = m_Core->GetCurrentMission();
            flown += TopIs(CORE_STATE_MISSION) && mission != nullptr &&
                             mission->GetMode() == CMission::EMode::Running
                         ? 1
                         : 0;
            return flown == frames;
        };
    }
    // Fire held on the first pad, the ship left facing the drones, until the mission ends; whether both
    // drones were gone by then is kept.
    Step HoldFireUntilTheMissionEnds()
    {
        return [this]
        {
            const CMission* const mission = m_Core->GetCurrentMission();
            if (mission == nullptr)
            {
                return false;
            }
            m_Pads.front()->SetButton(kPadFire, true);
            if (mission->GetMode() != CMission::EMode::Ending)
            {
                return false;
            }
            m_Pads.front()->SetButton(kPadFire, false);
            m_Result = mission->GetResult();
            m_DronesLeft = (mission->GetObject(kDrones[0]) != nullptr ? 1 : 0) +
                           (mission->GetObject(kDrones[1]) != nullptr ? 1 : 0);
            return true;
        };
    }
    // The mission's results page over the ended mission, with the curtain open: its outcome, the panels
    // shown and the rows of the first player's, and a picture of it.
    Step ResultsShown()
    {
        return [this]
        {
            const auto* const state = dynamic_cast<const CMissionState*>(m_Core->GetStates().Top());
            if (!TopIs(CORE_STATE_MISSION) || state == nullptr || state->GetResultsScreen() == nullptr)
            {
                return false;
            }
            const SResultsPage& page = state->GetResultsScreen()->GetPage();
            m_Outcome = page.m_Outcome->GetText();
            m_PanelsShown.clear();
            for (const SResultsPanel& panel : page.m_Panels)
            {
                m_PanelsShown.push_back(panel.m_Box->IsVisible());
            }
            m_FirstPanelRows.clear();
            for (const Corvath::CStaticText* const row : page.m_Panels[0].m_Rows)
            {
                m_FirstPanelRows.emplace_back(row->GetText());
            }
            m_Picture = Shown();
            return true;
        };
    }
    // Fire pressed and let go on the first pad, again and again, until the mission's state is left.
    Step ContinueWithFire()
    {
        return [this, frame = 0]() mutable
        {
            const ICoreState* const top = m_Core->GetStates().Top();
            if (top == nullptr || top->Kind() != CORE_STATE_MISSION || top->IsDone())
            {
                m_Pads.front()->SetButton(kPadFire, false);
                return true;
            }
            m_Pads.front()->SetButton(kPadFire, frame++ % 10 < 3);
            return false;
        };
    }
    // The hub again once the mission is over, with the levels' states as the campaign holds them then.
    Step BackInTheHub()
    {
        return [this]
        {
            if (!TopIs(CORE_STATE_CAMPAIGN) || m_Core->GetCurrentMission() != nullptr ||
                Campaign() == nullptr)
            {
                return false;
            }
            m_LevelStates.clear();
            for (size_t level = 0; Campaign()->GetLevel(level) != nullptr; ++level)
            {
                m_LevelStates.push_back(Campaign()->GetLevel(level)->m_State);
            }
            return true;
        };
    }
    Step TakePicture()
    {
        return [this]
        {
            m_Picture = Shown();
            return true;
        };
    }

    // The HUD's bars stand in the corners of the joined players and in no other.
    void ExpectHudsIn(const size_t players)
    {
        ASSERT_TRUE(m_Picture.has_value());
        const platform::gpu::Image& picture = *m_Picture;
        for (size_t slot = 0; slot < kCorners.size(); ++slot)
        {
            SCOPED_TRACE(kCorners[slot].m_Name);
            const SCorner& corner = kCorners[slot];
            const int coloured = ColouredPixels(picture, corner.m_Left, corner.m_Top,
                                                corner.m_Left + kStripWidth, corner.m_Top + kStripHeight);
            if (slot < players)
            {
                EXPECT_GE(coloured, 1500) << "the shield and battery bars";
            }
            else
            {
                EXPECT_LE(coloured, 50) << "no HUD for a free slot";
            }
        }
        if (HasFailure())
        {
            GoldenImage::Save(picture, m_TestFolder / "sample-play.drawn.png");
        }
    }

    // No large patch of colour over open play in any quarter: what the frame draws after the HUDs stands
    // in the world, not in the quarter of the HUD drawn last. A HUD's bars colour 1500 pixels and more; a
    // drone's bolt flying through the area, a few hundred.
    void ExpectOpenPlayClear()
    {
        constexpr int kBoltsAtMost = 600;
        ASSERT_TRUE(m_Picture.has_value());
        for (const SOpenPlay& open : kOpenPlay)
        {
            SCOPED_TRACE(open.m_Name);
            EXPECT_LE(ColouredPixels(*m_Picture, open.m_Left, open.m_Top, open.m_Left + kOpenWidth,
                                     open.m_Top + kOpenHeight),
                      kBoltsAtMost);
        }
        if (HasFailure())
        {
            GoldenImage::Save(*m_Picture, m_TestFolder / "sample-play-open.drawn.png");
        }
    }

    // Where a failed run's picture is left: the test's own folder, not the temporary one it plays in.
    const std::filesystem::path m_TestFolder = std::filesystem::current_path();
    TempFolder m_Folder;
    ScopedWorkingDirectory m_InFolder{m_Folder.Root()};
    SGameConfig m_Config;
    Corvath::SystemClock m_Clock;
    CCore* m_Core = nullptr;
    std::vector<std::unique_ptr<VirtualPad>> m_Pads;
    std::vector<Step> m_Steps;
    size_t m_Step = 0;
    int m_Frames = 0;
    std::optional<platform::gpu::Image> m_Picture;
    int32_t m_Result = -1;
    int m_DronesLeft = -1;
    std::string m_Outcome;
    std::vector<bool> m_PanelsShown;
    std::vector<std::string> m_FirstPanelRows;
    std::vector<uint32_t> m_LevelStates;
};

// The pause menu seen over the mission: a box in the middle of the window where the title page's buttons
// stand, and the share of its pixels that differ from the same box in another picture.
constexpr unsigned kMenuLeft = 250;
constexpr unsigned kMenuTop = 150;
constexpr unsigned kMenuRight = 550;
constexpr unsigned kMenuBottom = 450;

double ChangedShare(const platform::gpu::Image& a, const platform::gpu::Image& b)
{
    int changed = 0;
    for (unsigned y = kMenuTop; y < kMenuBottom; ++y)
    {
        for (unsigned x = kMenuLeft; x < kMenuRight; ++x)
        {
            const platform::gpu::Color ca = a.At(x, y);
            const platform::gpu::Color cb = b.At(x, y);
            const int diff = std::abs(platform::gpu::RedOf(ca) - platform::gpu::RedOf(cb)) +
                             std::abs(platform::gpu::GreenOf(ca) - platform::gpu::GreenOf(cb)) +
                             std::abs(platform::gpu::BlueOf(ca) - platform::gpu::BlueOf(cb));
            changed += diff > 0x60 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / ((kMenuRight - kMenuLeft) * (kMenuBottom - kMenuTop));
}

// What one frame of the mission showed of its pause menu and clock.
struct SPauseSeen
{
    bool m_MenuMade = false;
    bool m_Open = false;
    bool m_Paused = false;
    // The menu is open for the player whose pad pressed Start (slot 0, controller 1).
    bool m_OwnedByThePlayer = false;
    double m_GameTime = -1.0;
};

class SamplePauseGlTest : public SamplePlayGlTest
{
protected:
    CPauseMenu* Menu() const
    {
        CMission* const mission = m_Core->GetCurrentMission();
        return mission != nullptr ? dynamic_cast<CPauseMenu*>(mission->GetPauseMenu()) : nullptr;
    }
    Step Look(SPauseSeen& seen)
    {
        return [this, &seen]
        {
            const CMission* const mission = m_Core->GetCurrentMission();
            seen.m_MenuMade = Menu() != nullptr;
            seen.m_Open = Menu() != nullptr && Menu()->IsOpen();
            seen.m_Paused = mission != nullptr && mission->IsPaused();
            seen.m_OwnedByThePlayer = Menu() != nullptr && Menu()->GetOwner() != nullptr &&
                                      Menu()->GetOwner() == static_cast<IMissionPlayer*>(PlayerIn(0));
            seen.m_GameTime = mission != nullptr ? mission->GetGameTime() : -1.0;
            return true;
        };
    }
    // A few frames go by: a running clock moves on, a stopped one does not.
    Step Wait(const int frames)
    {
        return [frames, waited = 0]() mutable { return ++waited == frames; };
    }
    Step Capture(std::optional<platform::gpu::Image>& into)
    {
        return [this, &into]
        {
            into = Shown();
            return true;
        };
    }
    // A button of the open menu clicked as the pointer would.
    Step Click(std::function<Corvath::IFrame*(CPauseMenu&)> button)
    {
        return [this, button]
        {
            CPauseMenu* const menu = Menu();
            if (menu == nullptr || !menu->IsOpen())
            {
                return false;
            }
            button(*menu)->FireEvent(Corvath::kButtonCode, 0);
            return true;
        };
    }
};

TEST_F(SamplePauseGlTest, StartOnThePadOpensThePauseMenuOverTheStoppedMissionAndStartAgainClosesIt)
{
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    std::array<SPauseSeen, 5> seen{};
    std::optional<platform::gpu::Image> flying;
    std::optional<platform::gpu::Image> paused;
    std::optional<platform::gpu::Image> resumed;
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(kHudFrames),
          Look(seen[0]), Capture(flying), PressStartOnPads(), Look(seen[1]), Wait(30), Look(seen[2]),
          Capture(paused), PressStartOnPads(), Look(seen[3]), Wait(30), Look(seen[4]), Capture(resumed)});

    const struct
    {
        const char* m_Name;
        bool m_Open;
        bool m_Paused;
    } rows[] = {{"flying", false, false},
                {"Start pressed", true, true},
                {"half a second on", true, true},
                {"Start pressed again", false, false},
                {"flying on", false, false}};
    for (size_t row = 0; row < seen.size(); ++row)
    {
        SCOPED_TRACE(rows[row].m_Name);
        EXPECT_TRUE(seen[row].m_MenuMade) << "the running game's mission has its pause menu";
        EXPECT_EQ(seen[row].m_Open, rows[row].m_Open);
        EXPECT_EQ(seen[row].m_Paused, rows[row].m_Paused);
        EXPECT_EQ(seen[row].m_OwnedByThePlayer, rows[row].m_Open);
    }
    EXPECT_EQ(seen[2].m_GameTime, seen[1].m_GameTime) << "the stopped clock stays where it was";
    EXPECT_GT(seen[4].m_GameTime, seen[3].m_GameTime) << "the clock runs again";

    ASSERT_TRUE(flying.has_value() && paused.has_value() && resumed.has_value());
    EXPECT_GT(ChangedShare(flying.value(), paused.value()), 0.3) << "the menu's panel covers the middle";
    EXPECT_LT(ChangedShare(flying.value(), resumed.value()), 0.1) << "no panel once the menu is closed";
    if (HasFailure())
    {
        GoldenImage::Save(*paused, m_TestFolder / "sample-pause.drawn.png");
        GoldenImage::Save(*resumed, m_TestFolder / "sample-resumed.drawn.png");
    }
}

TEST_F(SamplePauseGlTest, QuitMissionConfirmedOnTheHostEndsTheMissionAndGoesBackToTheHub)
{
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    int framesToEnd = 0;
    bool closed = false;
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(kHudFrames),
          PressStartOnPads(), Click([](CPauseMenu& menu) { return menu.GetTitleButtons().back(); }),
          Click([](CPauseMenu& menu) { return menu.GetQuitButton(0); }),
          Click([](CPauseMenu& menu) { return menu.GetConfirmButton(); }),
          [this, &framesToEnd, &closed]
          {
              const CMission* const mission = m_Core->GetCurrentMission();
              if (mission == nullptr)
              {
                  return false;
              }
              ++framesToEnd;
              closed = Menu() != nullptr && !Menu()->IsOpen() && !mission->IsPaused();
              return mission->GetMode() == CMission::EMode::Ending ||
                     mission->GetMode() == CMission::EMode::Finished;
          },
          BackInTheHub()});
    // Unflown, the drones would keep the mission running for long; the confirmed quit ends it at once.
    EXPECT_LE(framesToEnd, 3);
    EXPECT_TRUE(closed) << "the menu closes and the clock runs to play the mission's end";
}

TEST_F(SamplePlayGlTest, AMissionStartedFromTheHubShowsTheHudOfItsOnePlayer)
{
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    std::array<bool, 4> hudShown{};
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(kHudFrames),
          TakePicture(),
          [this, &hudShown]
          {
              for (int32_t slot = 0; slot < 4; ++slot)
              {
                  hudShown[static_cast<size_t>(slot)] = PlayerIn(slot) != nullptr;
              }
              return true;
          }});
    EXPECT_EQ(hudShown, (std::array<bool, 4>{true, false, false, false}));
    ExpectHudsIn(1);
}

} // namespace

namespace
{

TEST_F(SamplePlayGlTest, FireHeldAtTheDronesWinsTheFirstMissionOpensTheMazeAndSavesTheGameToResume)
{
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(kHudFrames),
          HoldFireUntilTheMissionEnds(), ResultsShown(), ContinueWithFire(), BackInTheHub()});
    EXPECT_EQ(m_Result, CMission::kResultSuccess);
    EXPECT_EQ(m_DronesLeft, 0) << "both drones shot down";
    EXPECT_EQ(m_Outcome, "<0xFFFFFFFF>Success");
    EXPECT_EQ(m_PanelsShown, (std::vector<bool>{true, false, false, false})) << "a panel for the one player";
    ASSERT_EQ(m_FirstPanelRows.size(), 5u);
    EXPECT_EQ(m_FirstPanelRows[0].rfind("<0xFFAAAAAA>Damage Received: ", 0), 0u) << m_FirstPanelRows[0];
    EXPECT_EQ(m_FirstPanelRows[2].rfind("<0xFFAAAAAA>Battery Spent: ", 0), 0u) << m_FirstPanelRows[2];
    EXPECT_NE(m_FirstPanelRows[2], "<0xFFAAAAAA>Battery Spent: 0") << "the gun fired on the battery";
    EXPECT_EQ(m_FirstPanelRows[4], "<0xFFAAAAAA>Ship Deaths: 0");
    EXPECT_EQ(m_LevelStates, (std::vector<uint32_t>{SCampaignLevel::kVisible, SCampaignLevel::kVisible}))
        << "the maze is open on the map";
    EXPECT_TRUE(std::filesystem::is_regular_file(kSavePath)) << kSavePath;

    // Hosted again with that saved game: the maze is open from the start.
    Play({HubShown(), BackInTheHub()}, std::string(kHostName));
    EXPECT_EQ(m_LevelStates, (std::vector<uint32_t>{SCampaignLevel::kVisible, SCampaignLevel::kVisible}));
}

// Choosing a profile fits a new player's ship from its starting parts: the engine, shield, battery and the
// one gun each in a socket of its own, nothing left over in the inventory. The hull's other two gun sockets
// and its artifact socket stay empty.
TEST_F(SamplePlayGlTest, ChoosingAProfileFitsEveryStartingPartOfTheNewPlayersShip)
{
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    std::vector<uint32_t> kinds;
    int32_t loose = -1;
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), RecordFitting(0, kinds, loose)});
    EXPECT_EQ(kinds, (std::vector<uint32_t>{kComponentEngine, kComponentShield, kComponentBattery,
                                            kComponentTurret, 0, 0, 0}));
    EXPECT_EQ(loose, 0) << "starting parts left in the inventory";
}

// A new player's ship with nothing pressed: the first level's camera follows the ship; it does not carry it
// up the field into the drones.
TEST_F(SamplePlayGlTest, ANewPlayersShipStaysWhereItStartsWhileNothingIsPressed)
{
    constexpr int kStillFrames = 120;
    AttachPads(1);
    BindPad(m_Config.m_Controllers[1], kFirstPadDevice);
    std::vector<Corvath::Vector3> track;
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(1),
          [this, &track]
          {
              const CPlayer* const player = PlayerIn(0);
              const CPlayerShip* const ship = player != nullptr ? player->GetShip() : nullptr;
              if (ship == nullptr)
              {
                  return false;
              }
              track.push_back(ship->GetPosition());
              return track.size() == kStillFrames;
          }});
    ASSERT_EQ(track.size(), static_cast<size_t>(kStillFrames));
    const float moved = std::hypot(track.back().x - track.front().x, track.back().y - track.front().y);
    EXPECT_LT(moved, 0.25f) << "from (" << track.front().x << ", " << track.front().y << ") to ("
                            << track.back().x << ", " << track.back().y << ") in " << kStillFrames
                            << " frames";
}

TEST_F(SamplePlayGlTest, FourPlayersOnFourPadsFlyFourShipsWithAHudEach)
{
    AttachPads(4);
    for (int32_t controller = 0; controller < 4; ++controller)
    {
        BindPad(m_Config.m_Controllers[static_cast<size_t>(controller)], kFirstPadDevice + controller);
    }
    // The fitted ships take their first hits and their shields grow back: the floating damage numbers and
    // "MAX" words stand in open play, where this test looks for what the HUDs draw.
    m_Config.m_DrawPlayerDamage = false;
    m_Config.m_DrawPlayerHealing = false;
    std::vector<int32_t> shipsInPlay;
    bool corePassesOn = true;
    Play({HubShown(), PressStartOnPads(), ChooseProfiles(), StartLevelMission(0), MissionFlown(kHudFrames),
          TakePicture(),
          [this, &shipsInPlay, &corePassesOn]
          {
              corePassesOn = m_Core->IsPostProcessing();
              const CMission* const mission = m_Core->GetCurrentMission();
              for (int32_t slot = 0; mission != nullptr && slot < 4; ++slot)
              {
                  const IMissionPlayer* const player = mission->GetPlayer(slot);
                  if (player != nullptr && player->IsShipAlive() && player->GetShip() != nullptr)
                  {
                      shipsInPlay.push_back(slot);
                  }
              }
              return true;
          }});
    EXPECT_EQ(shipsInPlay, (std::vector<int32_t>{0, 1, 2, 3}));
    ExpectHudsIn(4);
    ExpectOpenPlayClear();
    // The mission composed its glows before the HUDs; the core's passes must not run over them again.
    EXPECT_FALSE(corePassesOn);
}

} // namespace
