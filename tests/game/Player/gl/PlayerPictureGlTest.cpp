// A player's drawing on OpenGL with the built data set, compared with its golden picture: one player on
// the gravity beam with its glow, its beam to the object it holds, gravity ring and a marked reticle with
// the band from where the beam holds the object, and one holding Back/Swap with its dock ring open and the
// selector pushed up and right, kept inside the screen near the right edge.

#include "Player/Player.h"
#include "ProfileManager/ProfileManager.h"

#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "MissionDoubles.h"
#include "PlayerDoubles.h"
#include "ShipDoubles.h"

#include "Graphics/Camera.h"
#include "Mission/MissionRecords.h"
#include "platform/gpu/OpenGlDevice.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr float kDt = 0.1f;

class PlayerPictureGlTest : public DataPictureTest, protected MissionTesting::SMissionFixture
{
protected:
    void SetUp() override
    {
        OpenWindow("player picture", kWidth, kHeight);
        m_Step.m_Settings = &m_Settings;
        m_Step.m_Dt = kDt;
    }

    // A hull of gravity length 3 at the point, the mission started.
    void Prepare(SPlayerRig& rig, const Corvath::Vector3& at, uint32_t colour1, uint32_t colour2)
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        stats.m_GravityLength = 3.0f;
        rig.m_Profile.m_Colour1 = colour1;
        rig.m_Profile.m_Colour2 = colour2;
        rig.m_Profile.m_GlowSet1 = 1;
        rig.m_Profile.m_GlowSet2 = 2;
        rig.m_Player->UpdateGlowFromProfile();
        CPlayerShip& ship = rig.m_Record.GetShip();
        ship.SetHull(rig.Hold(MakeHull({126, 126, 126, 126}, stats)));
        ship.RebuildFromComponents();
        ship.SetPosition(at.x, at.y, 0.0f, true);
        rig.m_Player->StartMission();
    }

    void Step(SPlayerRig& rig, std::initializer_list<uint32_t> held)
    {
        rig.m_Slot.Hold(held);
        m_Mission.m_Time = m_Step.m_Now;
        rig.m_Player->Step(m_Step);
        m_Step.m_Now += kDt;
    }

    // One frame of the players' glows, ships (with a running mission given), then their dock rings,
    // reticles and gravity rings, seen from 20 away.
    platform::gpu::Image DrawFrame(std::initializer_list<CPlayer*> players, CMission* mission = nullptr)
    {
        Corvath::CCamera camera;
        const Corvath::Vector3 eye{0.0f, 0.0f, -20.0f};
        camera.m_Target = {0.0f, 0.0f, 0.0f};
        camera.UpdateView(&eye);
        camera.SetViewport({0, 0, kWidth, kHeight});
        camera.SetOrthographic(10.0f, 1.0f, 10000.0f);
        return CaptureFrame(
            [&]
            {
                m_Graphics->Clear(kBackground);
                m_Graphics->SetCamera(camera, true);
                m_Graphics->SetLightingEnable(false);
                for (CPlayer* const player : players)
                {
                    player->DrawGlow(*m_Graphics);
                }
                for (CPlayer* const player : players)
                {
                    if (mission != nullptr)
                    {
                        player->DrawShip(*m_Graphics, *mission);
                    }
                }
                for (CPlayer* const player : players)
                {
                    player->DrawDockRing(*m_Graphics, camera);
                    player->DrawReticle(*m_Graphics);
                    player->DrawGravityRing(*m_Graphics);
                }
            });
    }

    static constexpr uint32_t kBackground = 0xFF101830u;
    CRecordingMission m_Mission;
    SMissionSettings m_Settings;
    SPlayerStep m_Step;
};

TEST_F(PlayerPictureGlTest, GlowReticleGravityRingAndDockRingLookAsBefore)
{
    ASSERT_FALSE(HasFatalFailure());
    CProfileManager glows;
    ASSERT_TRUE(glows.ReadGlowSets());
    // The drone outlives the players that hold it.
    SModelFiles files;
    const std::unique_ptr<SShipDesc> droneDesc = MakeShipDesc();
    ShipHolder drone = MakeShip(*droneDesc);
    drone->SetPosition(-7.0f, -4.0f, 0.0f, true);
    {
        SPlayerRig beam(&glows);
        SPlayerRig dock(&glows);
        Prepare(beam, {-5.0f, 1.0f, 0.0f}, 0xFF2060FFu, 0xFFFF6020u);
        Prepare(dock, {12.5f, -2.0f, 0.0f}, 0xFF20E060u, 0xFFFFFFFFu);
        ASSERT_EQ(beam.m_Player->GetCurrentAction(), CPlayer::kActionGravity);
        ASSERT_NE(beam.m_Player->GetGlow().GetTexture1(), nullptr);
        // The beam player holds a drone below-left of it: its beam and the lock band run from where the
        // beam holds the drone to the ship and the reticle.
        beam.m_Player->SetTarget(drone.get());
        beam.m_Player->SetActiveAction(CPlayer::kStateGravity, m_Step);
        ASSERT_EQ(beam.m_Player->GetLockedObject(), drone.get());
        const std::optional<Corvath::Vector3> anchor = beam.m_Record.GetShip().GetBeamAnchor();
        ASSERT_TRUE(anchor.has_value());
        // The beam took hold where its tip was (the origin), away from the drone's centre: the band and
        // the beam both end there, not at the drone.
        EXPECT_NEAR(anchor->x, 0.0f, 1e-4f);
        EXPECT_NEAR(anchor->y, 0.0f, 1e-4f);
        Step(dock, {CPlayer::kSwap});
        for (int32_t i = 0; i < 3; ++i)
        {
            Step(dock, {CPlayer::kSwap, CPlayer::kAimUp, CPlayer::kAimRight});
        }
        ASSERT_EQ(dock.m_Player->GetActionState(), CPlayer::kStateDockSelection);
        ASSERT_EQ(dock.m_Player->GetDockSelector().GetSlot(), 2);

        // A running mission: the band shows only while the game clock runs.
        const std::unique_ptr<CMission> mission = StartedMission();
        mission->SetRunning();
        ASSERT_FALSE(mission->IsPaused());
        const platform::gpu::Image image =
            DrawFrame({beam.m_Player.get(), dock.m_Player.get()}, mission.get());
        EXPECT_EQ(GoldenImage::Compare("player_drawing", image), "");
    }
}

// What a player shows of itself, or not: without glow sets it has no glow, so the ship's surroundings show
// only its dock ring, and its gravity ring (3 away) only while the ship is shown.
struct SHiddenRow
{
    const char* m_Name;
    std::initializer_list<uint32_t> m_Held;
    bool m_Local;
    bool m_ShipVisible;
    bool m_DockShown;
};

const SHiddenRow kHiddenRows[] = {
    {"dock ring while Back/Swap is held", {CPlayer::kSwap}, true, true, true},
    {"dock ring while Ok/Fire is held too", {CPlayer::kSwap, CPlayer::kFire}, true, true, false},
    {"dock ring of a remote player", {CPlayer::kSwap}, false, true, false},
    {"glow, reticle, rings of a hidden ship", {CPlayer::kSwap}, true, false, false},
};

TEST_F(PlayerPictureGlTest, TheDockRingShowsOnlyForALocalPlayerHoldingBackWithoutFireAndNothingOfAHiddenShip)
{
    ASSERT_FALSE(HasFatalFailure());
    for (const SHiddenRow& row : kHiddenRows)
    {
        SCOPED_TRACE(row.m_Name);
        SPlayerRig rig;
        Prepare(rig, {0.0f, 0.0f, 0.0f}, 0xFF20E060u, 0xFFFFFFFFu);
        rig.m_Slot.m_Local = row.m_Local;
        Step(rig, {CPlayer::kSwap});
        Step(rig, row.m_Held);
        rig.m_Record.GetShip().SetVisible(row.m_ShipVisible);
        const bool ringShown = row.m_ShipVisible;
        const platform::gpu::Image image = DrawFrame({rig.m_Player.get()});
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(kWidth) * kHeight);
        size_t lit = 0;
        for (uint32_t y = 250; y < 350; ++y)
        {
            for (uint32_t x = 350; x < 450; ++x)
            {
                lit += (image.At(x, y) & 0x00FFFFFFu) != (kBackground & 0x00FFFFFFu) ? 1 : 0;
            }
        }
        EXPECT_EQ(lit > 0, row.m_DockShown);
        size_t ring = 0;
        for (const platform::gpu::Color pixel : image.pixels)
        {
            ring += (pixel & 0x00FFFFFFu) != (kBackground & 0x00FFFFFFu) ? 1 : 0;
        }
        EXPECT_EQ(ring > 0, ringShown);
    }
}

} // namespace
