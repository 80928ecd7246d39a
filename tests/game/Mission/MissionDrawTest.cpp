// What a mission frame draws, in which order, and with which lights, projections and banners.

#include "Core/Overlays/PostProcessing.h"
#include "Graphics/Text.h"
#include "Graphics/VertexBuffer.h"
#include "Map/MapTile.h"
#include "Map/Tileset.h"
#include "Map/TilesetSource.h"
#include "Mission/MissionDrawing.h"
#include "Vandek/GameConfig.h"

#include "DataSet.h"
#include "MissionDrawDoubles.h"
#include "ShippedTilesets.h"

#include "AdventureCamera/CameraFocus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

using namespace MissionTesting;

namespace
{

// Joins a recorded graphics device with the mission doubles. A frame drawn through DrawFrame()
// leaves its order in m_Log, its projections in m_Logging and its lights and texture stages in the
// device state, and the tests compare these three.
class MissionDrawTest : public RecordingGraphics, protected SMissionFixture
{
protected:
    // Ownership passes to the caller; m_Logging keeps a plain pointer to the same object, so the
    // tests can reach what it notes beyond the usual graphics interface.
    std::unique_ptr<Corvath::CDXGraphics> MakeGraphics(Corvath::SGraphicsPlatform platform) override
    {
        auto graphics = std::make_unique<CLoggingGraphics>(std::move(platform));
        m_Logging = graphics.get();
        return graphics;
    }

    void SetUp() override
    {
        // Has to come first: the graphics object is made during this call, and m_Logging is
        // dereferenced a few lines below.
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
        m_ScreenCamera.SetViewport({0, 0, kWidth, kHeight});
        m_Logging->m_ScreenCamera = &m_ScreenCamera;
        // No post-processing is set here. A test that wants the glow adds it to m_Services before
        // its first DrawFrame(), which builds the CMissionDrawing from them.
        m_Services.m_Players = &m_PlayerDrawings;
        m_Services.m_MissionMenu = &m_MenuLayer;
        m_Services.m_Console = &m_ConsoleLayer;
        m_Services.m_PauseMenu = &m_PauseLayer;
        m_Services.m_ScreenCamera = &m_ScreenCamera;
        m_Services.m_Config = &m_Config;
    }
    void TearDown() override
    {
        // The drawing may have been given the glow through m_Services, so it goes first and does
        // not outlast the glow's targets.
        m_Drawing.reset();
        m_Glow.Release();
    }

    // A player in the slot whose drawing is recorded.
    CRecordingPlayer& AddDrawnPlayer(const int32_t slot)
    {
        // The drawing reads the device state by reference, so it sees which lights are on at the
        // moment its ship is drawn. A player added with AddPlayer() alone has a null drawing in
        // its slot.
        m_PlayerDrawings.m_Players[static_cast<size_t>(slot)] =
            std::make_unique<CRecordingPlayerDrawing>(m_Log, slot, Device().GetState());
        return AddPlayer(slot);
    }

    // Draws one frame and leaves the log with that frame's entries alone. It returns void because
    // ASSERT_TRUE can only be used in functions that do.
    void DrawFrame(CMission& mission, const bool editor = false, const bool mapOnly = false)
    {
        // Built at the first frame and then kept, so a test can still change the services before
        // that, and several frames share one drawing.
        if (!m_Drawing)
        {
            m_Drawing = std::make_unique<CMissionDrawing>(Graphics(), m_Services);
        }
        m_Log.clear();
        m_Logging->m_Projections.clear();
        // The graphics object notes into the log the doubles write to, so their entries interleave
        // in the order of drawing. It is detached again after the frame, which keeps calls between
        // frames out.
        m_Logging->m_Log = &m_Log;
        ASSERT_TRUE(Graphics().BeginScene());
        mission.Draw(*m_Drawing, editor, mapOnly);
        Graphics().EndScene();
        Graphics().Present();
        m_Logging->m_Log = nullptr;
    }

    CDrawnObject& AddObject(CMission& mission, const std::string& name, const Corvath::Vector3& position)
    {
        m_Objects.push_back(ObjectHolder<CDrawnObject>(new CDrawnObject(m_Log, name, position)));
        // The size is taken after the push, so the first object gets kFirstObjectId + 1, the
        // second + 2, and no two objects of a test share an id.
        m_Objects.back()->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(m_Objects.size()));
        // An EXPECT and not an ASSERT, because the function returns a reference. That reference
        // stays good when m_Objects grows, as the object itself is on the heap.
        EXPECT_TRUE(mission.AddObject(m_Objects.back().get()));
        return *m_Objects.back();
    }

    CLoggingGraphics* m_Logging = nullptr;
    Corvath::CCamera m_ScreenCamera;
    CRecordingPlayerDrawings m_PlayerDrawings;
    // The layers bind to m_Log from the SMissionFixture base, which is constructed before the
    // members of this class.
    CRecordingLayer m_MenuLayer{m_Log, "mission menu"};
    CRecordingLayer m_ConsoleLayer{m_Log, "console"};
    CRecordingLayer m_PauseLayer{m_Log, "pause menu"};
    SGameConfig m_Config;
    CPostProcessing m_Glow;
    SMissionDrawServices m_Services;
    std::unique_ptr<CMissionDrawing> m_Drawing;
    // The fixture holds the objects, so they outlast the mission, which is a local of the test
    // body.
    std::vector<ObjectHolder<CDrawnObject>> m_Objects;
};

TEST_F(MissionDrawTest, AFrameDrawsItsPartsInOrder)
{
    AddDrawnPlayer(0);
    // Dead, so it has no light, glow, ship or rings in the expected order, but its HUD is still
    // drawn.
    AddDrawnPlayer(1).m_Alive = false;
    // A remote player. With the two settings below it gets a gravity ring but no reticle, so a
    // mix-up of the settings would show.
    AddDrawnPlayer(2).m_Local = false;
    m_Config.m_OnlineCursors = false;
    m_Config.m_OnlineGravity = true;
    // The glow accounts for the two strips before the mission menu. The third strip, after the
    // switch to the screen camera, is the banner's quad.
    ASSERT_TRUE(m_Glow.CreateTargets(Graphics(), kWidth, kHeight));
    m_Glow.LoadShaders(Graphics());
    m_Services.m_PostProcessing = &m_Glow;
    const auto mission = StartedMission();
    // Added first and yet expected after "far", since transparent objects follow the opaque ones
    // of their side. The health bars do not follow that order: the one of "glass" comes before
    // that of "far".
    AddObject(*mission, "glass", {1.0f, 0.0f, 0.0f}).SetTransparent(true);
    AddObject(*mission, "near", {0.0f, 1.0f, -0.5f});
    AddObject(*mission, "far", {0.0f, 0.0f, 0.0f});
    mission->AddProjectile(
        std::make_unique<ProjectileTesting::CTestProjectile>(ProjectileTesting::RecordOf(kWeaponBullet)));
    // This is the text before the console, drawn while the world's camera is still set. The one
    // after the screen camera belongs to the banner.
    mission->SpawnDamageText(25, 1.0f, 0xFFFF0000u, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    mission->SetPause(nullptr, true, 0);
    DrawFrame(*mission);
    // Lights are numbered slot + 1, so 1 and 3 are the ships of slots 0 and 2, and the missing 2
    // is the dead player's. The objects at z 0 come before the ships and the one at z -0.5 after
    // them.
    const CallLog expected = {
        "light 0",     "light 1",          "light 3",        "object far",      "object glass",
        "glow 0",      "glow 2",           "ship 0",         "ship 2",          "object near",
        "dock ring 0", "dock ring 2",      "reticle 0",      "gravity ring 0",  "gravity ring 2",
        "projectiles", "health bar glass", "health bar far", "health bar near", "strip",
        "strip",       "mission menu",     "hud 0",          "hud 1",           "hud 2",
        "text",        "console",          "screen camera",  "strip",           "text",
        "pause menu",
    };
    EXPECT_EQ(m_Log, expected);
}

TEST_F(MissionDrawTest, EachLivingShipHasASpotLightThatNeverLightsItself)
{
    AddDrawnPlayer(0);
    AddDrawnPlayer(3).m_Alive = false;
    const auto mission = StartedMission();
    // The light is expected straight in front of the ship: from (2, 3, 0) it sits at (2, 3, -2).
    // The orientation of 0.5 radians becomes the direction (cos 0.5, sin 0.5), about (0.878,
    // 0.479).
    mission->GetPlayer(0)->GetShip()->SetPosition(2.0f, 3.0f, 0.0f, true);
    mission->GetPlayer(0)->GetShip()->SetOrientation(0.5f, true);
    DrawFrame(*mission);
    const platform::gpu::DeviceState& state = Device().GetState();
    const platform::gpu::Light& light = state.lights[1];
    EXPECT_EQ(light.type, platform::gpu::LightSpot);
    EXPECT_FLOAT_EQ(light.range, 10.0f);
    EXPECT_FLOAT_EQ(light.falloff, 0.2f);
    // With the usual formula 1 / (a0 + a1 d + a2 d²) the light falls to 1 / (1 + 2.5), about 0.29,
    // at its range of 10.
    EXPECT_FLOAT_EQ(light.attenuation0, 1.0f);
    EXPECT_FLOAT_EQ(light.attenuation1, 0.0f);
    EXPECT_FLOAT_EQ(light.attenuation2, 0.025f);
    // The cone angles are in radians: pi / 4 is 45 degrees and 5 pi / 8 is 112.5 degrees.
    EXPECT_FLOAT_EQ(light.theta, 0.7853982f);
    EXPECT_FLOAT_EQ(light.phi, 1.9634954f);
    EXPECT_FLOAT_EQ(light.position.x, 2.0f);
    EXPECT_FLOAT_EQ(light.position.y, 3.0f);
    EXPECT_FLOAT_EQ(light.position.z, -2.0f);
    EXPECT_NEAR(light.direction.x, std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(light.direction.y, std::sin(0.5f), 1e-6f);
    // On again at the end of the frame, although it was off while its own ship was drawn. The log
    // check below proves that, as the entry would otherwise read "ship 0 in its light".
    EXPECT_TRUE(state.lightEnabled[1]);
    EXPECT_FALSE(state.lightEnabled[4]) << "a dead ship's light is off";
    EXPECT_NE(std::find(m_Log.begin(), m_Log.end(), "ship 0"), m_Log.end()) << "its own light is off for it";

    m_Log.clear();
    DrawFrame(*mission, true);
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "light 1"), 0) << "the editor sets no player lights";
    // The frame before left light 1 on in the device, so not setting it is not enough; the
    // editor's frame has to switch it off.
    EXPECT_FALSE(Device().GetState().lightEnabled[1]) << "and leaves none of the last frame of play on";
}

TEST_F(MissionDrawTest, ObjectsFallToTheirSideOfThePlayPlaneAndOutOfViewOnesAreNotDrawn)
{
    AddDrawnPlayer(0);
    const auto mission = StartedMission();
    // A larger z is farther from the camera at z -20. The play plane itself counts as the far
    // side, so an object at z 0 is drawn before the ships.
    AddObject(*mission, "behind", {0.0f, 0.0f, 3.0f});
    AddObject(*mission, "in front", {0.0f, 0.0f, -0.5f});
    // From z -20 the square at z 0 reaches 19.14 to each side.
    AddObject(*mission, "at the edge", {19.0f, 0.0f, 0.0f});
    // Just past the 19.14 that the view reaches, where the object before it at 19 is just inside.
    AddObject(*mission, "beyond the edge", {19.5f, 0.0f, 0.0f});
    // In view and in front of the plane, so that being a ghost is the sole reason for its absence
    // in play.
    AddObject(*mission, "ghost", {0.0f, 0.0f, -1.0f}).SetGhost(1);
    DrawFrame(*mission);
    // Cuts the log before the rings, so the health bars and overlays do not matter. If the entry
    // were missing, find() would give the end and the comparison would run over the whole log.
    const CallLog drawn(m_Log.begin(), std::find(m_Log.begin(), m_Log.end(), "dock ring 0"));
    EXPECT_EQ(drawn, (CallLog{"light 0", "light 1", "object behind", "object at the edge", "glow 0", "ship 0",
                              "object in front"}));

    DrawFrame(*mission, true);
    EXPECT_NE(std::find(m_Log.begin(), m_Log.end(), "object ghost"), m_Log.end())
        << "the editor shows ghosts in front";

    DrawFrame(*mission, false, true);
    // rfind() from position 0 can match nowhere but at the start, so this counts the entries that
    // begin with the word.
    EXPECT_EQ(std::count_if(m_Log.begin(), m_Log.end(),
                            [](const std::string& entry)
                            { return entry.rfind("object", 0) == 0 || entry.rfind("health", 0) == 0; }),
              0)
        << "mapOnly: no objects, no health bars";
    EXPECT_NE(std::find(m_Log.begin(), m_Log.end(), "ship 0"), m_Log.end());
}

TEST_F(MissionDrawTest, TheTilesComeWithTheFarPassAndTheEditorsGridAfterTheShips)
{
    DataSet::MountBuiltPack();
    ShippedTilesets tilesets;
    CMap map(tilesets);
    ASSERT_TRUE(map.AddDefaultTileset());
    CMapSegment* const segment = map.CreateSegment(nullptr);
    segment->SetRect(0, 0, 1, 1);
    ASSERT_TRUE(segment->SetTile(0, 0, new CMapTile(1, map.GetPrimaryTileset(), 0, 0), 0.0));
    AddDrawnPlayer(0);
    // The map is declared before the mission and so outlives it. The mission's destructor puts its
    // own map back, which leaves this one to the test.
    CMappedMission mission(m_Game.Setup(), Services(), map);
    PlaceCamera(mission);
    mission.Initialize();
    AddObject(mission, "on the plane", {0.0f, 0.0f, 0.0f});
    // Off in the other tests, where triangle lists from buffers would add entries to the orders
    // they expect.
    m_Logging->m_NoteTriangles = true;
    struct SCase
    {
        bool m_Editor;
        bool m_MapOnly;
        CallLog m_Drawn;
    };
    // The two flags act independently: mapOnly takes the object away and leaves the tiles, and the
    // editor adds the grid's lines after the ship in both cases.
    const SCase cases[] = {
        {false, false, {"triangles", "object on the plane", "ship 0"}},
        {false, true, {"triangles", "ship 0"}},
        {true, false, {"triangles", "object on the plane", "ship 0", "lines"}},
        {true, true, {"triangles", "ship 0", "lines"}},
    };
    for (const SCase& c : cases)
    {
        DrawFrame(mission, c.m_Editor, c.m_MapOnly);
        CallLog drawn;
        // Lights and the glow are left out because the editor sets no player lights, which would
        // make the cases differ in something this test is not about.
        std::copy_if(
            m_Log.begin(), std::find(m_Log.begin(), m_Log.end(), "dock ring 0"), std::back_inserter(drawn),
            [](const std::string& entry) { return entry.rfind("light", 0) != 0 && entry != "glow 0"; });
        EXPECT_EQ(drawn, c.m_Drawn) << c.m_Editor << c.m_MapOnly;
    }
}

TEST_F(MissionDrawTest, ObjectsAreGivenTheFramesStepsOnlyWhileTheClockRunsAndHealthBarsAlways)
{
    const auto mission = StartedMission();
    CDrawnObject& object = AddObject(*mission, "object", {0.0f, 0.0f, 0.0f});
    // The first frame threw its time away, so the clock needs to move and the mission to update
    // once more before there is a step to hand out.
    Pass(0.05);
    mission->Update();
    const auto steps = static_cast<float>(mission->GetFrameStepTime());
    ASSERT_GT(steps, 0.0f);
    // There is no update between the two frames, so both see the same frame step time. A
    // difference in what the object gets can then come from the clock alone.
    for (const bool running : {true, false})
    {
        mission->GetClock().SetRunning(running);
        DrawFrame(*mission);
        EXPECT_FLOAT_EQ(object.m_LastDt, running ? steps : 0.0f) << running;
        EXPECT_FLOAT_EQ(object.m_HealthBarDt, steps) << running;
        EXPECT_FALSE(object.m_DrawnForEditor);
    }
}

TEST_F(MissionDrawTest, InTheFlatViewEachDepthHasItsOwnScale)
{
    const auto mission = StartedMission();
    mission->SetPerspective(false);
    // The half height of a depth is its distance from the camera times 0.5. From z -20, this
    // object gives 30 x 0.5 = 15 and those at z 0 give 20 x 0.5 = 10.
    AddObject(*mission, "deep", {0.0f, 0.0f, 10.0f});
    AddObject(*mission, "plane", {0.0f, 0.0f, 0.0f});
    AddObject(*mission, "plane too", {1.0f, 0.0f, 0.0f});
    DrawFrame(*mission);
    // Orthographic projections keep 1 / half height in row 1, column 1.
    std::vector<float> halfHeights;
    // The switch to the screen camera is noted in the log and not here, so these are the world's
    // projections in the order they were set.
    for (const platform::gpu::Matrix& projection : m_Logging->m_Projections)
    {
        halfHeights.push_back(1.0f / projection.At(1, 1));
    }
    // The frame's, the backdrop's upright view and back, the two depths (the second object at z 0 shares the
    // first's), the play plane's for the ships and again for their rings, the projectiles' and the floating
    // texts'.
    const std::vector<float> expected = {10.0f, 10.0f, 10.0f, 15.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
    // Fatal, since the loop below indexes both lists by the expected length.
    ASSERT_EQ(halfHeights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(halfHeights[i], expected[i], 1e-4f) << i;
    }
}

TEST_F(MissionDrawTest, InTheFlatViewTheShipsAndTheirRingsHaveThePlayPlanesScaleWhateverThePassesEndedAt)
{
    AddDrawnPlayer(0);
    const auto mission = StartedMission();
    mission->SetPerspective(false);
    // Moved back from -20, so the play plane's half height is 15, which neither object off the
    // plane shares.
    mission->GetCamera().m_Eye = {0.0f, 0.0f, -30.0f};
    // Each pass ends at another depth than the play plane's: the far one behind it, the near one before it.
    AddObject(*mission, "plane", {0.0f, 0.0f, 0.0f});
    // Added after "plane" so that the far pass ends at this depth. A scale left over from it would
    // be 40 x 0.5 = 20 for the glow and the ship.
    AddObject(*mission, "deep", {0.0f, 0.0f, 10.0f});
    // Ends the near pass, just before the rings. Its own scale would be 25 x 0.5 = 12.5.
    AddObject(*mission, "near", {0.0f, 0.0f, -5.0f});
    DrawFrame(*mission);
    // An object out of view would set no scale of its own, and the test would then pass without
    // proving anything.
    ASSERT_NE(std::find(m_Log.begin(), m_Log.end(), "object deep"), m_Log.end());
    ASSERT_NE(std::find(m_Log.begin(), m_Log.end(), "object near"), m_Log.end());
    // Glow, ship, dock ring, reticle and gravity ring, each at |camera z| x 0.5.
    const std::vector<float>& halfHeights = m_PlayerDrawings.m_Players[0]->m_HalfHeights;
    ASSERT_EQ(halfHeights.size(), 5u);
    for (size_t i = 0; i < halfHeights.size(); ++i)
    {
        EXPECT_NEAR(halfHeights[i], 15.0f, 1e-4f) << i;
    }
}

TEST_F(MissionDrawTest, TheBannerGrowsToFullHeightAndShrinksAgainWithoutEverBeingUndefined)
{
    struct SCase
    {
        double m_T;
        float m_Height;
        float m_Slant;
    };
    // The last case shows that the height is held at 0 and not the time: with the time cut off at
    // 2 the slant would stay at -0.5, and the difference of 0.0005 is far above the tolerance.
    const SCase cases[] = {
        {0.0, 0.0f, 0.5f},
        {1.0, 0.25f, 0.0f},
        {2.0, 0.0f, -0.5f},
        // Go is drawn once past the two seconds, where the height would have no square root.
        {2.02, 0.0f, -0.4995067f},
    };
    for (const SCase& c : cases)
    {
        const platform::gpu::Matrix matrix = BannerTextMatrix(c.m_T);
        // The width does not change with time. At 1 second the height equals it, so the text has
        // its true proportions there.
        EXPECT_FLOAT_EQ(matrix.At(0, 0), 0.25f) << c.m_T;
        EXPECT_NEAR(matrix.At(1, 1), c.m_Height, 1e-6f) << c.m_T;
        EXPECT_NEAR(matrix.At(1, 0), c.m_Slant, 1e-6f) << c.m_T;
        EXPECT_FALSE(std::isnan(matrix.At(1, 1))) << c.m_T;
        EXPECT_FLOAT_EQ(matrix.At(0, 1), 0.0f);
        EXPECT_FLOAT_EQ(matrix.At(2, 2), 1.0f);
    }
}

TEST_F(MissionDrawTest, TheBackingQuadFadesOutAtTheStartAndInAtTheEnd)
{
    // The expected values follow t / 1.5 held between 0 and 1: 0.75 gives 0.5, anything from 1.5
    // up gives 1, and a negative time gives 0.
    const std::pair<double, float> fades[] = {
        {2.0, 1.0f}, {1.5, 1.0f}, {0.75, 0.5f}, {0.0, 0.0f}, {-0.1, 0.0f},
    };
    for (const auto& [t, alpha] : fades)
    {
        EXPECT_NEAR(BannerFade(t), alpha, 1e-6f) << t;
    }

    const auto mission = StartedMission();
    DrawFrame(*mission);
    // Reads the colours back from the quad's own buffer. It needs a frame drawn before it, because
    // m_Drawing is null until the first DrawFrame().
    const auto quadColours = [this]()
    {
        std::vector<uint32_t> colours;
        const auto* const bytes = static_cast<const uint8_t*>(m_Drawing->GetBannerQuad()->Lock());
        // If the lock gives null, the loop does not run and the empty list fails the comparison
        // instead of crashing the test.
        for (size_t vertex = 0; bytes != nullptr && vertex < 4; ++vertex)
        {
            uint32_t colour = 0;
            // A vertex takes 16 bytes with its colour in the last four, so the fourth one's is
            // read from byte 60. memcpy avoids reading an integer through a byte pointer of
            // another type.
            std::memcpy(&colour, bytes + vertex * 16 + 12, sizeof(colour));
            colours.push_back(colour);
        }
        m_Drawing->GetBannerQuad()->Unlock();
        return colours;
    };
    EXPECT_EQ(quadColours(), std::vector<uint32_t>(4, 0xFF000000u)) << "Ready at game time 0: opaque";
    m_Drawing->FadeBanner(0.5f);
    // Half of 255 is 127.5, and the alpha is cut to 127, 0x7F, and not rounded up to 0x80. The
    // colour below it stays black.
    EXPECT_EQ(quadColours(), std::vector<uint32_t>(4, 0x7F000000u));
    mission->EndMission(CMission::kResultSuccess, true);
    DrawFrame(*mission);
    EXPECT_EQ(quadColours(), std::vector<uint32_t>(4, 0x00000000u)) << "the end's fade starts clear";
}

TEST_F(MissionDrawTest, TheBannerShowsOnlyOutsideTheRunningMode)
{
    const auto mission = StartedMission();
    DrawFrame(*mission);
    // No post-processing is set in this test, so there are no glow strips and a single one has to
    // be the banner's.
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "strip"), 1) << "Ready: the backing quad";
    mission->SetRunning();
    DrawFrame(*mission);
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "strip"), 0);
    mission->EndMission(CMission::kResultSuccess, true);
    DrawFrame(*mission);
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "strip"), 1) << "Ending or Finished: the quad";
}

TEST_F(MissionDrawTest, TheBannerTextsAreLaidOutInGreyWhenTheMissionIsInitialised)
{
    // Not StartedMission(), which would initialise the mission before the test could set a text.
    const auto mission = MakeMission();
    mission->SetBannerText(CMission::kBannerSuccess, "WELL DONE");
    EXPECT_EQ(mission->GetBannerTextObject(CMission::kBannerReady), nullptr);
    PlaceCamera(*mission);
    mission->Initialize();
    // A text changed after initialisation shows on the next mission.
    mission->SetBannerText(CMission::kBannerQuit, "BYE");
    // "WELL DONE" was set before Initialize() and shows; "BYE" came after it, so the quit banner
    // still reads "QUIT".
    const std::pair<CMission::EBanner, std::string> banners[] = {
        {CMission::kBannerReady, "READY"},       {CMission::kBannerGo, "GO"},
        {CMission::kBannerSuccess, "WELL DONE"}, {CMission::kBannerFailure, "FAILURE"},
        {CMission::kBannerQuit, "QUIT"},
    };
    for (const auto& [banner, shown] : banners)
    {
        Corvath::CText<char>* const text = mission->GetBannerTextObject(banner);
        ASSERT_NE(text, nullptr) << shown;
        EXPECT_EQ(text->GetText(), "<0xFFAAAAAA>" + shown);
        EXPECT_EQ(text->GetFont(), mission->GetFont());
        EXPECT_FLOAT_EQ(text->GetBox().m_Width, 1000.0f) << shown;
        EXPECT_FLOAT_EQ(text->GetBox().m_Scale, 1.0f) << shown;
        EXPECT_EQ(text->GetLines().size(), 1u) << shown;
        // Spaces have no glyph: "WELL DONE" has 9 characters but 8 glyphs.
        const auto letters = std::count_if(shown.begin(), shown.end(), [](const char c) { return c != ' '; });
        // Fatal, because the loop below reads as many vertices as these letters need.
        ASSERT_EQ(text->GetGlyphCount(), letters) << "the tag takes no room";
        const auto* const vertices =
            static_cast<const Corvath::STextVertex*>(text->GetVertexBuffer()->Lock());
        ASSERT_NE(vertices, nullptr);
        for (int32_t i = 0; i < letters * Corvath::kVerticesPerGlyph; ++i)
        {
            EXPECT_EQ(vertices[i].m_Colour, 0xFFAAAAAAu) << shown << " vertex " << i;
        }
        text->GetVertexBuffer()->Unlock();
    }
}

TEST_F(MissionDrawTest, TheEditorDrawsTheWorldThroughItsOwnCameraWithGhostsAndItsOwnTime)
{
    AddDrawnPlayer(0);
    const auto mission = StartedMission();
    AddObject(*mission, "under the mission's camera", {0.0f, 0.0f, -0.5f});
    // The two cameras look at places 100 apart and each sees about 19 to either side, so no object
    // is in view of both. Drawing through the wrong camera would swap the names in the log.
    AddObject(*mission, "under the editor's camera", {100.0f, 0.0f, -0.5f});
    AddObject(*mission, "ghost", {100.0f, 1.0f, -0.5f}).SetGhost(1);
    CDrawnObject& behind = AddObject(*mission, "behind", {100.0f, 0.0f, 2.0f});
    Corvath::CCamera editorCamera;
    editorCamera.m_Eye = {100.0f, 0.0f, -20.0f};
    editorCamera.m_Target = {100.0f, 0.0f, 0.0f};
    editorCamera.SetViewport({0, 0, kWidth, kHeight});
    m_Game.m_SystemClock.m_FrameDelta = 0.04;
    // With the mission's clock stopped, a time step taken from it would be 0. The 0.04 expected at
    // the end can then come from the system clock alone.
    mission->GetClock().SetRunning(false);

    struct SCase
    {
        CMission::EWorldSide m_Side;
        bool m_Editor;
        CallLog m_Drawn;
    };
    // The order matters: the play case in the middle switches light 1 on, so the last one shows
    // that the editor switches it off. The last case is also the one that draws "behind", whose
    // fields are checked after the loop.
    const SCase cases[] = {
        {CMission::EWorldSide::Near, true, {"object under the editor's camera", "object ghost"}},
        {CMission::EWorldSide::Near, false, {"object under the editor's camera"}},
        {CMission::EWorldSide::Far, true, {"object behind"}},
    };
    for (const SCase& c : cases)
    {
        m_Log.clear();
        m_Logging->m_Log = &m_Log;
        ASSERT_TRUE(Graphics().BeginScene());
        mission->SetupLights(Graphics(), c.m_Editor);
        // The pass is called directly and not through DrawFrame(), because it takes the camera as
        // an argument. The scene and the log are therefore opened and closed here.
        mission->DrawWorldPass(Graphics(), c.m_Side, c.m_Editor, editorCamera, false);
        Graphics().EndScene();
        Graphics().Present();
        m_Logging->m_Log = nullptr;
        CallLog drawn;
        std::copy_if(m_Log.begin(), m_Log.end(), std::back_inserter(drawn),
                     [](const std::string& entry) { return entry.rfind("object", 0) == 0; });
        EXPECT_EQ(drawn, c.m_Drawn) << c.m_Editor;
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "light 1"), c.m_Editor ? 0 : 1) << c.m_Editor;
        EXPECT_EQ(Device().GetState().lightEnabled[1], !c.m_Editor) << c.m_Editor;
    }
    EXPECT_FLOAT_EQ(behind.m_LastDt, 0.04f)
        << "the editor's objects move by the system clock, stopped or not";
    EXPECT_TRUE(behind.m_DrawnForEditor);
}

TEST_F(MissionDrawTest, TheDrawingLoadsEachOfItsTexturesAndShadersFromTheGamesData)
{
    m_Logging->m_Loads.clear();
    // Made here and not by DrawFrame(), so that the list holds the loads of this constructor and
    // none from a frame.
    m_Drawing = std::make_unique<CMissionDrawing>(Graphics(), m_Services);
    const std::vector<std::string> expected = {
        "Data/NoiseVolume.dds",
        "Data/laser.png",
        "Data/Particle.png",
        "Data/flame.png",
        "Data/explosion.vs main",
        "Data/newlaser.psh main",
        "Data/shock.psh main",
        "Data/nano.psh main",
        "Data/wave.psh main",
        // The missile model's material.
        "Data/Models/hull.png",
    };
    // Comparing whole lists also fixes the order and rules out loading a file twice. A file that
    // did not load carries " missing" and fails here too.
    EXPECT_EQ(m_Logging->m_Loads, expected);
    // Five weapon types against four pixel shader files, so at least two of the types have to use
    // the same file.
    for (const int32_t type : {kWeaponLaser, kWeaponShock, kWeaponWave, kWeaponWaveRemnant, kWeaponNano})
    {
        EXPECT_NE(m_Drawing->GetProjectiles().GetPixelShader(type), nullptr) << type;
    }
    EXPECT_NE(m_Drawing->GetProjectiles().GetMissileModel().GetMesh(), nullptr);
    EXPECT_NE(m_Drawing->GetBannerType(), nullptr);
    EXPECT_NE(m_Drawing->GetBannerQuad(), nullptr);
}

TEST_F(MissionDrawTest, TheWorldIsDrawnWithTheTextureTimesTheVertexColourAndProjectilesTakeTheVertexColour)
{
    const auto mission = StartedMission();
    CDrawnObject& behind = AddObject(*mission, "behind", {0.0f, 0.0f, 1.0f});
    CDrawnObject& before = AddObject(*mission, "before", {0.0f, 0.0f, -1.0f});
    // Given the device state, an object notes the first stage's arguments at the moment it is
    // drawn, before later parts of the frame can change them.
    behind.m_Device = &Device().GetState();
    before.m_Device = &Device().GetState();
    DrawFrame(*mission);
    using namespace platform::gpu;
    // In the order the object notes them: the two colour arguments, then the two alpha arguments.
    const std::array<uint32_t, 4> textureByColour = {TextureArgTexture, TextureArgDiffuse, TextureArgTexture,
                                                     TextureArgDiffuse};
    EXPECT_EQ(behind.m_FirstStage, textureByColour);
    EXPECT_EQ(before.m_FirstStage, textureByColour);

    Graphics().SetTextureColorArg1(0, Corvath::TextureArgument::kTexture);
    ASSERT_TRUE(Graphics().BeginScene());
    SProjectileFrame frame;
    frame.m_Camera = &mission->GetCamera();
    // The list of projectiles is empty, so the check below is about the state the drawing leaves
    // in the device, not about drawn vertices.
    CProjectileDrawing(Graphics()).Draw(Graphics(), {}, frame);
    Graphics().EndScene();
    Graphics().Present();
    EXPECT_EQ(Device().GetState().Get(0, TextureStageState::ColorArg2), TextureArgDiffuse);
}

} // namespace
