// Player ships of the shipped hull drawn on OpenGL over a running mission and compared with their golden
// pictures: tinted by their pilots' colours, one at rest with its shield and battery bars, one flying ahead
// and one sliding sideways, each tilted by its sway, and a remote pilot's ship where the network put it;
// a ship's gravity beam bending from its nose to what it holds; and a ship inside its raised shield.

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "PlayerShip/PlayerShip.h"

#include "GoldenImage.h"
#include "MissionPictureTest.h"
#include "PlayerShipDoubles.h"

#include "Physics/Body.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace
{

// The window and the mission get the same size, and the golden pictures are compared at it.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class PlayerShipPictureGlTest : public MissionPictureTest
{
protected:
    void SetUp() override { OpenWindow("player ship picture", kWidth, kHeight); }

    // The players' ships lie in the play plane of the mission's flat camera, as its player drawing has them.
    void UseFlatCamera(CMission& mission)
    {
        mission.GetCamera().SetOrthographic(10.0f, 1.0f, 10000.0f);
        m_Graphics->SetCamera(mission.GetCamera(), true);
    }
};

// A hull with the shipped model and no sockets, so the stats of its ship come from the hull alone.
std::unique_ptr<CHullComponent> ShippedHull()
{
    SComponentDesc desc;
    desc.m_Mesh = "Data/Models/hull.xmsh";
    desc.m_Material = "Data/Models/hull.xmat";
    desc.m_Stats = SObjectStats{0.0f};
    desc.m_Stats.m_Engine = 10.0f;
    desc.m_Stats.m_Shield = 10.0f;
    desc.m_Stats.m_Battery = 10.0f;
    return std::make_unique<CHullComponent>(desc, std::vector<SSocketDesc>{});
}

TEST_F(PlayerShipPictureGlTest, ShipsInTheirPilotsColoursAtRestFlyingAndSlidingLookAsBefore)
{
    const auto mission = MakeMission();
    Run(*mission, kWidth, kHeight);

    struct SPlace
    {
        Corvath::Vector3 m_At;
        Corvath::Vector3 m_Velocity;
        uint32_t m_Colour1;
        uint32_t m_Colour2;
    };
    // Each row is a position, a velocity and the pilot's two colours: at rest, moving along x and
    // moving along y, so that the sway differs from ship to ship.
    const SPlace places[] = {{{-5.0f, 2.0f, 0.0f}, {}, 0x002040C0u, 0x00C04020u},
                             {{0.0f, 2.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0x0020C040u, 0x00FFFFFFu},
                             {{5.0f, 2.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 0x00C02020u, 0x002020C0u}};
    // A deque, because ships hold pointers to their pilots and the remote one is added later:
    // emplace_back on a deque leaves existing elements in place, while a vector might move them.
    // It is declared before the ships, so it also outlives them.
    std::deque<CFakePilot> pilots(std::size(places));
    std::vector<PlayerShipHolder> ships;
    for (size_t i = 0; i < std::size(places); ++i)
    {
        pilots[i].m_Colour1 = places[i].m_Colour1;
        pilots[i].m_Colour2 = places[i].m_Colour2;
        CHullComponent* const hull = pilots[i].Hold(ShippedHull());
        // A model that did not load stops the test here, instead of showing up later as nothing
        // but a wrong picture.
        ASSERT_NE(hull->GetModel(), nullptr);
        ASSERT_NE(hull->GetModel()->GetBoundingSphere(), nullptr);
        PlayerShipHolder ship = MakePlayerShip();
        ship->SetPlayer(&pilots[i]);
        ASSERT_TRUE(ship->SetHull(hull));
        ship->SetPosition(places[i].m_At.x, places[i].m_At.y, 0.0f, true);
        ship->PrepareForMission();
        ship->GetBody()->SetVelocity(places[i].m_Velocity);
        ships.push_back(std::move(ship));
    }
    // A remote pilot's ship shows where the network last put it, not where its body has gone since.
    CFakePilot& remote = pilots.emplace_back();
    remote.m_Local = false;
    CHullComponent* const remoteHull = remote.Hold(ShippedHull());
    // The reference into the vector stays valid because no ship is added after this one.
    PlayerShipHolder& remoteShip = ships.emplace_back(MakePlayerShip());
    remoteShip->SetPlayer(&remote);
    ASSERT_TRUE(remoteShip->SetHull(remoteHull));
    remoteShip->SetPosition(0.0f, -3.0f, 0.0f, true);
    remoteShip->PrepareForMission();
    // Prepared at x 0 and then placed at x 6, so the picture tells the two places apart.
    remoteShip->SetPosition(6.0f, -3.0f, 0.0f, true);
    ships[0]->ShowHealthBar();
    ASSERT_NE(ships[0]->GetBatteryBar(), nullptr);
    // Eight frames last 8 / 30, about 0.27 seconds, so a bar shown for 5 is still up in the last
    // picture.
    ships[0]->GetBatteryBar()->SetVisibleTime(5.0f);

    platform::gpu::Image image;
    // A quarter of a second of frames brings each sway most of the way to its target.
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        // Time moves on before the update, so each update sees a step of a thirtieth of a second.
        Pass(1.0 / 30.0);
        mission->Update();
        // Each frame replaces the image, and the eighth is the one compared.
        image = DrawFrame(*mission, 0xFF101830u,
                          [&]
                          {
                              UseFlatCamera(*mission);
                              // The states are set outright so that the ships do not depend on
                              // what was drawn before them.
                              m_Graphics->SetAlphaBlendEnable(false);
                              m_Graphics->SetDepthEnable(true);
                              m_Graphics->SetDepthWriteEnable(true);
                              for (const PlayerShipHolder& ship : ships)
                              {
                                  // DrawShip uses the lock colour up and leaves 0, so it has to be
                                  // given anew for every frame.
                                  ship->SetLockColor(0xFFFFFF00u);
                                  ship->DrawShip(*m_Graphics, false);
                                  EXPECT_EQ(ship->GetLockColor(), 0u);
                                  ship->DrawHealthBar(*m_Graphics, 0.0f, false);
                              }
                          });
    }
    EXPECT_EQ(GoldenImage::Compare("player_ships", image), "");
}

TEST_F(PlayerShipPictureGlTest, AGravityBeamBendsFromAheadOfTheShipToWhatItHolds)
{
    const auto mission = MakeMission();
    Run(*mission, kWidth, kHeight);

    CFakePilot pilot;
    pilot.m_Colour1 = 0xFF40A0FFu;
    CHullComponent* const hull = pilot.Hold(ShippedHull());
    const PlayerShipHolder ship = MakePlayerShip();
    ship->SetPlayer(&pilot);
    ASSERT_TRUE(ship->SetHull(hull));
    ship->SetPosition(-4.0f, -2.0f, 0.0f, true);
    ship->PrepareForMission();
    // The target gets no player and no hull and is never drawn. It serves only as the thing held,
    // so the beam's end shows without a ship over it.
    const PlayerShipHolder target = MakePlayerShip();
    target->SetPosition(1.0f, 2.0f, 0.0f, true);
    target->PrepareForMission();
    // The hold point is the target's own position, 5 along x and 4 along y from the ship.
    ASSERT_TRUE(ship->StartGravity(target.get(), {1.0f, 2.0f, 0.0f}));

    platform::gpu::Image image;
    for (int32_t frame = 0; frame < 2; ++frame)
    {
        Pass(1.0 / 30.0);
        mission->Update();
        image = DrawFrame(*mission, 0xFF101830u,
                          [&]
                          {
                              UseFlatCamera(*mission);
                              // With depth off, what is drawn later covers what came before, so
                              // the ship goes after the beam and lies over its start.
                              m_Graphics->SetDepthEnable(false);
                              ship->DrawGravityBeam(*m_Graphics);
                              ship->DrawShip(*m_Graphics, false);
                          });
    }
    // The target is declared after the ship and destroyed before it, so the hold ends while both
    // still exist.
    ship->EndGravity();
    EXPECT_EQ(GoldenImage::Compare("player_ship_gravity_beam", image), "");
}

TEST_F(PlayerShipPictureGlTest, AShipWithItsShieldRaisedShowsTheArtifactsModelAroundIt)
{
    const auto mission = MakeMission();
    Run(*mission, kWidth, kHeight);

    CFakePilot pilot;
    pilot.m_Colour1 = 0xFFC08020u;
    SComponentDesc hullDesc;
    hullDesc.m_Mesh = "Data/Models/hull.xmsh";
    hullDesc.m_Material = "Data/Models/hull.xmat";
    hullDesc.m_Stats = SObjectStats{0.0f};
    hullDesc.m_Stats.m_Engine = 10.0f;
    SComponentDesc artifactDesc;
    artifactDesc.m_Mesh = "Data/Models/sphere.xmsh";
    artifactDesc.m_Material = "Data/Models/shield.xmat";
    SAbilityDesc shield;
    shield.m_Ability = kAbilityShield;
    shield.m_Radius = 1.5f;
    PlayerShipHolder raised = MakePlayerShip();
    PlayerShipHolder lowered = MakePlayerShip();
    for (PlayerShipHolder* const ship : {&raised, &lowered})
    {
        // Each ship gets an artifact and a hull of its own, so neither takes a component the other
        // has installed.
        CActiveArtifactComponent* const artifact =
            pilot.Hold(std::make_unique<CActiveArtifactComponent>(artifactDesc, shield));
        ASSERT_NE(artifact->GetModel(), nullptr);
        ASSERT_NE(artifact->GetModel()->GetMaterial(), nullptr);
        (*ship)->SetPlayer(&pilot);
        ASSERT_TRUE((*ship)->SetHull(
            pilot.Hold(std::make_unique<CHullComponent>(hullDesc, std::vector<SSocketDesc>{SSocketDesc{}}))));
        ASSERT_TRUE((*ship)->InstallComponent(0, artifact, false));
        (*ship)->PrepareForMission();
    }
    raised->SetPosition(-3.0f, 0.0f, 0.0f, true);
    lowered->SetPosition(3.0f, 0.0f, 0.0f, true);
    // The other ship carries the same artifact with its shield down, which shows that the sphere
    // comes from the raised shield and not from the artifact being installed.
    raised->SetShieldAbilityOn(true);

    platform::gpu::Image image;
    // One frame is enough here, as neither ship is given a velocity.
    Pass(1.0 / 30.0);
    mission->Update();
    image = DrawFrame(*mission, 0xFF101830u,
                      [&]
                      {
                          UseFlatCamera(*mission);
                          m_Graphics->SetDepthEnable(true);
                          m_Graphics->SetDepthWriteEnable(true);
                          raised->DrawShip(*m_Graphics, false);
                          lowered->DrawShip(*m_Graphics, false);
                      });
    EXPECT_EQ(GoldenImage::Compare("player_ship_shield", image), "");
}

} // namespace
