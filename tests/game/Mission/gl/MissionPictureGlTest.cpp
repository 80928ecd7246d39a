// A mission frame on OpenGL, compared with its golden picture: a segment of tiles, a ship and ten bullets.

#include "Map/Map.h"
#include "Map/MapTile.h"
#include "Map/Tileset.h"
#include "Map/TilesetSource.h"
#include "Mission/MissionDrawing.h"

#include "../MissionDrawDoubles.h"
#include "../ShippedTilesets.h"
#include "DataPictureTest.h"
#include "GoldenImage.h"

#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshManager.h"
#include "Graphics/Model.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace MissionTesting;

namespace
{

// The window and the viewports of both tests share this size, and the golden pictures are compared
// with what is drawn at it, so a change here changes every captured picture.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// The ship of slot 0: the shipped hull, flat in the play plane where the player's ship is.
class CHullShip final : public IPlayerDrawing
{
public:
    CHullShip(Corvath::CModel& hull, const IMissionPlayer& player) : m_Hull(hull), m_Player(player) {}
    // The picture is to show the hull alone, so the glow, rings, reticle and HUD draw nothing.
    void DrawGlow(Corvath::IGraphics&) override {}
    void DrawShip(Corvath::IGraphics& graphics, CMission&) override
    {
        // The place is read at each draw, so a position the test sets after this object is made
        // still shows in the picture.
        const Corvath::Vector3 at = m_Player.GetShip()->GetPosition();
        // The push and the pop are a pair: without the pop, whatever is drawn after the ship would
        // inherit its scale and place.
        graphics.PushWorldMatrix();
        // The diagonal holds the scale and row 3 the translation. With the ship at (-4, 2) the
        // hull is drawn 1.5 times as wide and high and 0.75 as deep, moved to (-4, 2, -0.5); the
        // ship's own depth is not used.
        platform::gpu::Matrix frame = platform::gpu::Matrix::Identity();
        frame.At(0, 0) = 1.5f;
        frame.At(1, 1) = 1.5f;
        frame.At(2, 2) = 0.75f;
        frame.At(3, 0) = at.x;
        frame.At(3, 1) = at.y;
        frame.At(3, 2) = -0.5f;
        graphics.MultiplyWorldMatrix(frame);
        m_Hull.DrawPass(graphics, 0);
        graphics.PopWorldMatrix();
    }
    void DrawDockRing(Corvath::IGraphics&, Corvath::CCamera&) override {}
    void DrawReticle(Corvath::IGraphics&) override {}
    void DrawGravityRing(Corvath::IGraphics&) override {}
    void DrawHud(Corvath::IGraphics&) override {}

private:
    // Both references are borrowed, so the model and the player have to live until the last draw.
    Corvath::CModel& m_Hull;
    const IMissionPlayer& m_Player;
};

class ShipDrawings final : public IPlayerDrawingSource
{
public:
    // Slot 0 gives null too while no ship has been set; the other slots have no drawing at all.
    IPlayerDrawing* GetPlayerDrawing(const int32_t slot) const override
    {
        return slot == 0 ? m_Ship.get() : nullptr;
    }
    // Filled by the test, since the hull and the player it refers to are made first.
    std::unique_ptr<CHullShip> m_Ship;
};

class MissionPictureGlTest : public DataPictureTest, protected SMissionFixture
{
protected:
    void SetUp() override { OpenWindow("mission picture", kWidth, kHeight); }
};

TEST_F(MissionPictureGlTest, ASegmentAShipAndTenBulletsLookAsBefore)
{
    ShippedTilesets tilesets;
    CMap map(tilesets);
    ASSERT_TRUE(map.AddDefaultTileset());
    CMapSegment* const segment = map.CreateSegment(nullptr);
    // Corner, width and height: the loops below run x from -10 to 9 and y from -8 to -3, so the 20
    // by 6 rectangle is filled exactly, with 120 tiles.
    segment->SetRect(-10, -8, 20, 6);
    for (int32_t y = -8; y < -2; ++y)
    {
        for (int32_t x = -10; x < 10; ++x)
        {
            ASSERT_TRUE(segment->SetTile(x, y, new CMapTile(1, map.GetPrimaryTileset(), x, y), 0.0));
        }
    }

    Corvath::CMesh* const mesh = Corvath::CMeshManager::Instance()->GetMesh("Data/Models/hull.xmsh");
    ASSERT_NE(mesh, nullptr);
    Corvath::CMaterial* const material = Corvath::CMaterialFile("Data/Models/hull.xmat").Load();
    ASSERT_NE(material, nullptr);
    auto hull = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
    hull->SetMesh(mesh, false, false);
    hull->SetMaterial(material);
    // The test's own references to the mesh and the material end here. The model draws with both
    // later, so it has to hold references of its own.
    mesh->Release();
    material->Release();

    CRecordingPlayer& player = AddPlayer(0);
    ShipDrawings ships;
    ships.m_Ship = std::make_unique<CHullShip>(*hull, player);
    auto mission = std::make_unique<CMappedMission>(m_Game.Setup(), Services(), map);
    PlaceCamera(*mission);
    mission->Initialize();
    mission->Start();
    mission->Update();
    mission->SetRunning();
    // Set after the start-up steps, so that nothing they do to the ship's place reaches the
    // picture; the hull appears at (-4, 2).
    player.GetShip()->SetPosition(-4.0f, 2.0f, 0.0f, true);
    mission->GetCamera().SetViewport({0, 0, kWidth, kHeight});
    // The bullets form a row at height 3, from x = 1.0 for the first to 1.0 + 1.2 * 9 = 11.8 for
    // the tenth.
    for (int32_t i = 0; i < 10; ++i)
    {
        SProjectileDrawRecord bullet =
            ProjectileTesting::RecordOf(kWeaponBullet, {1.0f + 1.2f * i, 3.0f, 0.0f});
        bullet.m_Size1 = 0.15f;
        bullet.m_PathVelocity = {1.0f, 0.3f, 0.0f};
        mission->AddProjectile(std::make_unique<ProjectileTesting::CTestProjectile>(bullet));
    }

    SMissionDrawServices services;
    services.m_Players = &ships;
    CMissionDrawing drawing(*m_Graphics, services);
    ASSERT_TRUE(m_Graphics->BeginScene());
    m_Graphics->Clear(0xFF101830u);
    mission->Draw(drawing, false, false);
    ASSERT_TRUE(m_Graphics->EndScene());
    platform::gpu::Image image;
    // Read before Present, because OpenGL leaves the contents of the back buffer undefined after a
    // swap.
    ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
    EXPECT_TRUE(m_Graphics->Present());
    // The comparison returns a text that is empty for a match, so a failure prints what differs.
    EXPECT_EQ(GoldenImage::Compare("mission-frame", image), "");
}

// The start's banner a second into Ready, at full height over the fading backing quad, and the end's a
// half second into Ending, still growing and slanted.
TEST_F(MissionPictureGlTest, TheBannersLookAsBefore)
{
    struct SCase
    {
        const char* m_Golden;
        bool m_Ended;
        double m_Seconds;
    };
    const SCase cases[] = {
        {"mission-banner-ready", false, 1.0},
        {"mission-banner-success", true, 0.5},
    };
    // Only its address goes into the services, so the camera is declared outside the loop and
    // outlives the drawing that serves both cases.
    Corvath::CCamera screenCamera;
    screenCamera.SetViewport({0, 0, kWidth, kHeight});
    SMissionDrawServices services;
    services.m_ScreenCamera = &screenCamera;
    CMissionDrawing drawing(*m_Graphics, services);
    for (const SCase& c : cases)
    {
        // Each case takes a mission of its own, so the ended state of one cannot reach the other.
        const auto mission = StartedMission();
        mission->GetCamera().SetViewport({0, 0, kWidth, kHeight});
        if (c.m_Ended)
        {
            // The ending is reached from a running mission; the other case stays in the Ready mode
            // that the start left.
            mission->SetRunning();
            mission->EndMission(CMission::kResultSuccess, false);
        }
        // The time moves first and the update then lets the mission see it; the other way round
        // the banner would be drawn at its age zero.
        Pass(c.m_Seconds);
        mission->Update();
        // Guards the picture: if the phase were already over after 1.0 or 0.5 seconds, the frame
        // would be compared without the banner it is about.
        ASSERT_EQ(mission->GetMode(), c.m_Ended ? CMission::EMode::Ending : CMission::EMode::Ready);
        ASSERT_TRUE(m_Graphics->BeginScene());
        m_Graphics->Clear(0xFF305070u);
        mission->Draw(drawing, false, false);
        ASSERT_TRUE(m_Graphics->EndScene());
        platform::gpu::Image image;
        ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(m_Graphics->Present());
        EXPECT_EQ(GoldenImage::Compare(c.m_Golden, image), "") << c.m_Golden;
    }
}

} // namespace
