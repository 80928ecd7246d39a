// Doors of the shipped hull drawn by their own drawing on OpenGL, compared with their golden picture: a
// closed door at rest, an open one moving fast (a door never sways), a large one turned, and beside them
// a ship moving as fast, drawn by the mission and so tilted by its sway.

#include "Ship/Door.h"
#include "Ship/ShipDesc.h"

#include "GoldenImage.h"
#include "MissionPictureTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

struct ReleaseDoor
{
    void operator()(CDoor* door) const { door->Release(); }
};

class DoorPictureGlTest : public MissionPictureTest
{
protected:
    void SetUp() override { OpenWindow("door picture", kWidth, kHeight); }
};

TEST_F(DoorPictureGlTest, DoorsStandUnswayedBesideASwayingShip)
{
    SShipDesc desc;
    desc.m_Mesh = "Data/Models/hull.xmsh";
    desc.m_Material = "Data/Models/hull.xmat";
    desc.m_AIFunction = kNoAIScript;
    desc.m_Stats.m_Engine = 10.0f;
    desc.m_Stats.m_Shield = 10.0f;
    desc.m_Stats.m_Battery = 5.0f;
    desc.m_MaxSway = 0.5f;
    desc.AddShape(std::make_unique<Corvath::SCircleShapeDesc>());

    const auto mission = MakeMission();
    CShip* const ship = CShip::CreateShip(desc, 0x01000001);
    ASSERT_NE(ship, nullptr);
    ship->SetID(CGame::kFirstObjectId);
    ship->SetPosition(-2.7f, 3.0f, 0.0f, true);
    ASSERT_TRUE(mission->AddObject(ship));
    ship->Release();

    struct SPlace
    {
        Corvath::Vector3 m_At;
        float m_Angle;
        float m_Scale;
        bool m_Open;
    };
    const SPlace places[] = {{{-6.0f, -1.0f, 0.0f}, 0.0f, 1.0f, false},
                             {{6.0f, 3.0f, 0.0f}, 0.0f, 1.0f, true},
                             {{1.0f, -3.0f, 0.0f}, 2.0f, 2.0f, false}};
    std::vector<std::unique_ptr<CDoor, ReleaseDoor>> doors;
    for (const SPlace& place : places)
    {
        doors.emplace_back(CDoor::CreateDoor(desc, 0x01000002));
        ASSERT_NE(doors.back(), nullptr);
        CDoor& door = *doors.back();
        door.SetPosition(place.m_At.x, place.m_At.y, 0.0f, true);
        door.SetOrientation(place.m_Angle, true);
        door.SetScale(place.m_Scale);
        door.SetVelocity(0.0f, 10.0f, 0.0f);
        door.SetOpen(place.m_Open);
    }
    Run(*mission, kWidth, kHeight);
    platform::gpu::Image image;
    // A quarter of a second of frames brings the ship's sway most of the way to its target.
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        Pass(1.0 / 30.0);
        mission->Update();
        if (frame == 0)
        {
            mission->GetObjectAt(0)->SetVelocity(10.0f, 0.0f, 0.0f);
        }
        image = DrawFrame(*mission, 0xFF101830u,
                          [&]
                          {
                              for (const auto& door : doors)
                              {
                                  door->DrawDoor(*m_Graphics, false);
                              }
                          });
    }
    EXPECT_EQ(GoldenImage::Compare("doors", image), "");
}

} // namespace
