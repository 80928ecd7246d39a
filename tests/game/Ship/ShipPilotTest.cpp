/*
 * Checks that a ship's Update steps the pilot that SetAIScript gave it, which then steers the
 * ship, and that a ship without one stays at rest.
 */
#include "ShipDoubles.h"

#include "Enemy/Enemy.h"

#include <gtest/gtest.h>

namespace
{

class ShipPilotTest : public ::testing::Test
{
protected:
    SModelFiles m_Files;
    CRecordingMission m_Mission;
    // Top speed 10, control speed 2.
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc(10.0f, 1.0f, 2.0f);
    ShipHolder m_Ship = MakeShip(*m_Desc);
};

TEST_F(ShipPilotTest, TheShipsUpdateStepsItsPilotWhichSteersIt)
{
    m_Mission.m_Step = 1.0f / 30.0f;
    m_Mission.m_Time = 3.0;
    m_Ship->SetAIScript("Fly");
    CEnemy* const pilot = m_Ship->GetAIController();
    ASSERT_NE(pilot, nullptr);
    pilot->SetMovementPattern(EMovementPattern::Directional);
    m_Ship->Update();
    EXPECT_TRUE(pilot->IsStarted());
    EXPECT_DOUBLE_EQ(pilot->GetStartTime(), 3.0);
    // One step from rest gives 10 x 2 / 30, about 0.667.
    EXPECT_NEAR(m_Ship->GetVelocity()->x, 10.0f * 2.0f * m_Mission.m_Step, 1e-5f)
        << "steered along its heading";
    // Script time is one step here, although the mission's time is already 3.0.
    EXPECT_FLOAT_EQ(pilot->GetScriptTime(), m_Mission.m_Step);
}

TEST_F(ShipPilotTest, AShipWithoutPilotIsNotSteered)
{
    m_Mission.m_Step = 1.0f / 30.0f;
    m_Ship->Update();
    EXPECT_FLOAT_EQ(m_Ship->GetVelocity()->x, 0.0f);
}

} // namespace
