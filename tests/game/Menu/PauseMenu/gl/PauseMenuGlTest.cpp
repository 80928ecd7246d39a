// The pause menu drawn with the data pack over a mission frame of tiles, compared with golden pictures.

#include "FakeInputDevice.h"
#include "FakeMenuSettings.h"
#include "MissionDoubles.h"
#include "MissionDrawDoubles.h"
#include "ShippedTilesets.h"

#include "DataPictureTest.h"
#include "GoldenImage.h"

#include "Core/Services/FontLoading.h"
#include "Map/Map.h"
#include "Map/MapTile.h"
#include "Map/Tileset.h"
#include "Map/TilesetSource.h"
#include "Menu/PauseMenu/PauseControlsPage.h"
#include "Menu/PauseMenu/PauseMenu.h"
#include "Mission/MissionDrawing.h"
#include "Mission/MissionRecords.h"
#include "ProfileManager/PlayerProfile.h"

#include "Graphics/Texture.h"
#include "Input/GameController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

using namespace MissionTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class ProfilesOfPlayers final : public IPauseProgram
{
public:
    SPlayerProfile* GetProfile(const IMissionPlayer& player) override
    {
        // The player's address is the key, and the pointer returned leads into the map itself, so
        // a test that edits the entry changes what the menu reads. A player without an entry gives
        // null.
        const auto found = m_Profiles.find(&player);
        return found != m_Profiles.end() ? &found->second : nullptr;
    }
    void SendProfile(const IMissionPlayer&) override {}
    void EndCampaign() override {}
    void ReturnToMainMenu() override {}

    // std::map keeps its nodes in place, so a profile pointer handed out earlier stays good when
    // another player's entry is added.
    std::map<const IMissionPlayer*, SPlayerProfile> m_Profiles;
};

// A mission over a strip of tiles whose pause menu player 0 ("Ada", blue) opens with Start.
class PauseMenuGlTest : public DataPictureTest, protected SMissionFixture
{
protected:
    void SetUp() override
    {
        OpenWindow("pause menu test", kWidth, kHeight);
        // A fatal assertion inside OpenWindow returns from OpenWindow alone, not from SetUp, so
        // the failure has to be asked for here before anything is built on the window.
        if (HasFatalFailure())
        {
            return;
        }
        m_Map = std::make_unique<CMap>(m_Tilesets);
        ASSERT_TRUE(m_Map->AddDefaultTileset());
        CMapSegment* const segment = m_Map->CreateSegment(nullptr);
        // From (-12, -9), 24 columns and 5 rows reach x = 11 and y = -5, the same 120 cells the
        // loops below fill. This rectangle and the loop bounds have to change together.
        segment->SetRect(-12, -9, 24, 5);
        for (int32_t y = -9; y < -4; ++y)
        {
            for (int32_t x = -12; x < 12; ++x)
            {
                ASSERT_TRUE(segment->SetTile(x, y, new CMapTile(1, m_Map->GetPrimaryTileset(), x, y), 0.0));
            }
        }
        BindController();
    }

    void TearDown() override
    {
        // The mission goes first because it was given a bare pointer to the menu and a reference
        // to the map. The base fixture is torn down last, once the objects that use its graphics
        // are gone.
        m_Mission.reset();
        m_Menu.reset();
        m_Map.reset();
        DataPictureTest::TearDown();
    }

    // Keyboard moves and mouse aim, a pad's buttons for the actions: every row has a binding to show.
    void BindController()
    {
        Corvath::CGameController& controller = m_Controller;
        controller.SetControlCount(20);
        // The order of the devices fixes the index a binding names them by: 0 keyboard, 1 mouse, 2
        // pad.
        for (Corvath::IInputDevice* const device : {&m_Keyboard, &m_Mouse, &m_Pad})
        {
            controller.AddDevice(device);
        }
        // Actions 0 to 3 get keyboard codes 200 to 203, and actions 4 to 7 get mouse codes
        // counting down from 7 to 4. The next loop gives actions 8 to 10 the pad codes 0 to 2.
        for (uint32_t action = 0; action < 4; ++action)
        {
            controller.AddBinding(action, 0, 200 + static_cast<int32_t>(action));
            controller.AddBinding(action + 4, 1, 7 - static_cast<int32_t>(action));
        }
        for (uint32_t action = 8; action < 11; ++action)
        {
            controller.AddBinding(action, 2, static_cast<int32_t>(action) - 8);
        }
        m_Settings->players[0] = &m_Controller;
    }

    // Builds the menu before the mission, because the mission's services carry the menu's pointer;
    // SetMission then gives the menu its way back. Settings the menu should open with go in before
    // this call, while objectives need the mission and come after it.
    void Make(const uint32_t colour)
    {
        CRecordingPlayer& player = AddPlayer(0);
        SPlayerProfile& profile = m_Program.m_Profiles[&player];
        profile.m_Name = "Ada";
        profile.m_Colour1 = colour;
        SPauseMenuServices services;
        services.clock = &m_Game.m_SystemClock;
        services.displayWidth = kWidth;
        services.displayHeight = kHeight;
        services.devices = {&m_Keyboard, &m_Mouse, &m_Pad};
        services.settings = m_Settings;
        services.program = &m_Program;
        const MenuTextureLoader load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                // The null texture is still returned, so the menu gets built with an image absent,
                // and the name is kept for the last test to report.
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Menu = std::make_unique<CPauseMenu>(
            std::move(services), load, LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png"));
        SMissionServices missionServices = Services();
        missionServices.m_PauseMenu = m_Menu.get();
        m_Mission = std::make_unique<CMappedMission>(m_Game.Setup(), missionServices, *m_Map);
        m_Menu->SetMission(m_Mission.get());
        PlaceCamera(*m_Mission);
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
        m_Mission->GetCamera().SetViewport({0, 0, kWidth, kHeight});
        // Controller 0 has the press for a single mission update. Back at -1 it belongs to no
        // controller, so a later update does not take it for a second press, which would close the
        // menu again.
        m_Host.m_PausePressed = 0;
        Pass(1.0 / 30.0);
        m_Mission->Update();
        m_Host.m_PausePressed = -1;
        ASSERT_TRUE(m_Menu->IsOpen());
    }

    platform::gpu::Image Draw()
    {
        // The menu is updated but the mission is not, so the picture shows the mission as it stood
        // when the test last touched it.
        m_Menu->Update();
        SMissionDrawServices services;
        services.m_PauseMenu = m_Menu.get();
        CMissionDrawing drawing(*m_Graphics, services);
        return CaptureFrame(
            [&]
            {
                m_Graphics->Clear(0xFF102030u);
                m_Mission->Draw(drawing, false, false);
            });
    }

    // The map is built from this source, so the source is declared first and outlives it.
    ShippedTilesets m_Tilesets;
    std::unique_ptr<CMap> m_Map;
    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    FakeInputDevice m_Pad{"Gamepad"};
    Corvath::CGameController m_Controller;
    std::shared_ptr<FakeMenuSettings> m_Settings = std::make_shared<FakeMenuSettings>();
    ProfilesOfPlayers m_Program;
    std::set<std::string> m_Missing;
    std::unique_ptr<CPauseMenu> m_Menu;
    std::unique_ptr<CMappedMission> m_Mission;
};

TEST_F(PauseMenuGlTest, TheTitleOverAMissionLooksAsBefore)
{
    Make(0xFF3080F0u);
    // Compare answers a match with an empty string; any other answer is printed by the failed
    // expectation.
    EXPECT_EQ(GoldenImage::Compare("pause-menu-title", Draw()), "");
}

TEST_F(PauseMenuGlTest, TheControlsPageWithTheCaptureDialogLooksAsBefore)
{
    Make(0xFFF06030u);
    m_Menu->ShowPage(PAUSE_CONTROLS);
    // BindController gave action 8 the pad's code 0, so the capture starts on a row that already
    // has a binding.
    m_Menu->GetControlsPage().StartCapture(8);
    EXPECT_EQ(GoldenImage::Compare("pause-menu-controls-capture", Draw()), "");
}

TEST_F(PauseMenuGlTest, OpenedForNoPlayerThePanelIsWhiteAndControlsAndProfileAreGrey)
{
    Make(0xFF3080F0u);
    // Make left the mission paused for player 0, so that pause is lifted first. The second call
    // pauses again with a null player, which opens the menu without an owner.
    m_Mission->SetPause(nullptr, false, -1);
    m_Mission->SetPause(nullptr, true, 3);
    ASSERT_TRUE(m_Menu->IsOpen());
    EXPECT_EQ(GoldenImage::Compare("pause-menu-ownerless", Draw()), "");
}

struct SPagePicture
{
    // Has to begin with the 11 characters "pause-menu-", which the suite's name function cuts off.
    const char* golden;
    EPausePage page;
};

class PauseMenuPagesGlTest : public PauseMenuGlTest, public testing::WithParamInterface<SPagePicture>
{
};

// Volumes, objectives (one done, one secret and open) and a profile of fixed values.
TEST_P(PauseMenuPagesGlTest, LooksAsBefore)
{
    SGameConfig& config = m_Settings->config;
    config.m_Volumes[VOLUME_MASTER] = {80.0f, false};
    config.m_Volumes[VOLUME_MUSIC] = {35.0f, true};
    config.m_Volumes[VOLUME_SFX] = {100.0f, false};
    config.m_Volumes[VOLUME_VOICE] = {50.0f, false};
    Make(0xFF40C060u);
    SObjective* const done = m_Mission->CreateObjective();
    done->m_Description = "Reach the relay station";
    done->m_Complete = true;
    m_Mission->CreateObjective()->m_Description = "Escort the freighter home";
    SObjective* const secret = m_Mission->CreateObjective();
    secret->m_Description = "Never shown";
    secret->m_Secret = true;
    // Make adds a single profile, so the first entry is Ada's. It is changed before ShowPage, so
    // the page is shown with these values.
    SPlayerProfile& profile = m_Program.m_Profiles.begin()->second;
    profile.m_RelativeAim = true;
    profile.m_AimSensitivity = 1.0f;
    m_Menu->ShowPage(GetParam().page);
    EXPECT_EQ(GoldenImage::Compare(GetParam().golden, Draw()), "");
}

// The name function turns "pause-menu-sound" into "sound". The prefix has to go because GoogleTest
// does not accept hyphens in the names of parameterised tests.
INSTANTIATE_TEST_SUITE_P(Pages, PauseMenuPagesGlTest,
                         testing::Values(SPagePicture{"pause-menu-objectives", PAUSE_OBJECTIVES},
                                         SPagePicture{"pause-menu-sound", PAUSE_SOUND},
                                         SPagePicture{"pause-menu-profile", PAUSE_PROFILE},
                                         SPagePicture{"pause-menu-quit", PAUSE_QUIT}),
                         [](const auto& info) { return std::string(info.param.golden).substr(11); });

TEST_F(PauseMenuGlTest, EveryImageTheMenuAsksForIsInTheDataSet)
{
    Make(0xFF3080F0u);
    // The streamed message is evaluated only when the expectation fails, so begin() is not
    // dereferenced on an empty set.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
}

} // namespace
