#include "Trigger/Effects.h"

#include "EffectTestSupport.h"
#include "ShipDoubles.h"

#include <gtest/gtest.h>

namespace
{

// A ship made from its definition, active, in a running mission that records what it is asked.
TEST(KillShipEffectTest, AKilledShipDiesAtItsNextUpdateAsInCombat)
{
    SModelFiles files;
    CRecordingMission mission;
    const std::unique_ptr<SShipDesc> desc = MakeShipDesc();
    const ShipHolder ship = MakeShip(*desc);
    ASSERT_NE(ship, nullptr);
    ship->SetActive(true);
    ASSERT_GT(ship->GetShield(), 0.0f);

    CEffectKillUnit kill;
    kill.GetOption(0) = EffectTesting::Named(kOptionObject, 0);
    kill.Prepare();
    kill.Execute(ship.get());
    EXPECT_EQ(ship->GetShield(), 0.0f);
    EXPECT_TRUE(ship->IsAlive());
    ship->Update();
    EXPECT_EQ(ship->GetLifeState(), ELifeState::Removed);
    EXPECT_EQ(mission.CountSounds(CShip::kSoundDeath), 1u);
}

} // namespace
