// Ships of the shipped hull drawn by a running mission on OpenGL, compared with their golden picture: one
// at rest, one flying ahead and one sliding sideways, each tilted by its sway, and one larger one turned.

#include "Ship/Ship.h"
#include "Ship/ShipDesc.h"

#include "GoldenImage.h"
#include "MissionPictureTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class ShipPictureGlTest : public MissionPictureTest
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

    const auto mission = MakeMission();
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
    Run(*mission, kWidth, kHeight);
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
        image = DrawFrame(*mission, 0xFF101830u);
    }
    EXPECT_EQ(GoldenImage::Compare("ships", image), "");
}

} // namespace
