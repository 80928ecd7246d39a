// Ships of the shipped hull drawn by a running mission on OpenGL, compared with their golden picture: one
// at rest, one flying ahead and one sliding sideways, each tilted by its sway, and one larger one turned.

#include "Map/Map.h"
#include "Map/TilesetSource.h"
#include "Mission/MissionDrawing.h"
#include "Ship/Ship.h"
#include "Ship/ShipDesc.h"

#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "MissionDoubles.h"
#include "MissionDrawDoubles.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace MissionTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class NoTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string&) override { return {}; }
};

class ShipPictureGlTest : public DataPictureTest, protected SMissionFixture
{
protected:
    void SetUp() override { OpenWindow("ship picture", kWidth, kHeight); }
};

TEST_F(ShipPictureGlTest, ShipsAtRestFlyingAndSlidingLookAsBefore)
{
    SShipDesc desc;
    desc.m_Mesh = "Data/Models/hull.xmsh";
    desc.m_Material = "Data/Models/hull.xmat";
    desc.m_AIFunction = kNoAIScript;
    desc.m_Stats.m_Engine = 10.0f;
    desc.m_Stats.m_Shield = 10.0f;
    desc.m_MaxSway = 0.5f;
    desc.AddShape(std::make_unique<Corvath::SCircleShapeDesc>());

    NoTilesets tilesets;
    CMap map(tilesets);
    auto mission = std::make_unique<CMappedMission>(m_Game.Setup(), Services(), map);
    PlaceCamera(*mission);
    struct SPlace
    {
        Corvath::Vector3 m_At;
        Corvath::Vector3 m_Velocity;
        float m_Angle;
        float m_Scale;
    };
    // The moving ones start where a quarter of a second of flight brings them to the top row.
    const SPlace places[] = {{{-6.0f, 3.0f, 0.0f}, {}, 0.0f, 1.0f},
                             {{-2.7f, 3.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.0f, 1.0f},
                             {{6.0f, 0.3f, 0.0f}, {0.0f, 10.0f, 0.0f}, 0.0f, 1.0f},
                             {{0.0f, -3.0f, 0.0f}, {}, 2.0f, 2.0f}};
    uint32_t id = CGame::kFirstObjectId;
    for (const SPlace& place : places)
    {
        CShip* const ship = CShip::CreateShip(desc, 0x01000001);
        ASSERT_NE(ship, nullptr);
        ship->SetID(id++);
        ship->SetPosition(place.m_At.x, place.m_At.y, 0.0f, true);
        ship->SetOrientation(place.m_Angle, true);
        ship->SetScale(place.m_Scale);
        ASSERT_TRUE(mission->AddObject(ship));
        ship->Release();
    }
    mission->Initialize();
    mission->Start();
    mission->Update();
    mission->SetRunning();
    mission->GetCamera().SetViewport({0, 0, kWidth, kHeight});
    SMissionDrawServices services;
    CMissionDrawing drawing(*m_Graphics, services);
    platform::gpu::Image image;
    // A quarter of a second of frames brings each sway most of the way to its target.
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        Pass(1.0 / 30.0);
        mission->Update();
        // Bodies move once the mission has activated their objects near the view.
        for (int32_t i = 0; frame == 0 && i < mission->GetObjectCount(); ++i)
        {
            ASSERT_TRUE(mission->GetObjectAt(i)->IsActive());
            mission->GetObjectAt(i)->SetVelocity(places[i].m_Velocity.x, places[i].m_Velocity.y, 0.0f);
        }
        ASSERT_TRUE(m_Graphics->BeginScene());
        m_Graphics->Clear(0xFF101830u);
        mission->Draw(drawing, false, false);
        ASSERT_TRUE(m_Graphics->EndScene());
        ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(m_Graphics->Present());
    }
    EXPECT_EQ(GoldenImage::Compare("ships", image), "");
}

} // namespace
