/*
 * Checks that an object's pilot is the very controller the object holds, and null for an object
 * never given an AI script or whose script was taken away.
 */
#include "Enemy/EnemyPilots.h"

#include "Enemy/Enemy.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

namespace
{

TEST(EnemyPilotsTest, AnObjectsPilotIsTheControllerItKeepsAndNoneWithoutOne)
{
    const CEnemyPilots pilots;
    const auto flown = MakeTestObject();
    flown->SetAIScript("Patrol");
    const auto idle = MakeTestObject();
    ASSERT_NE(flown->GetAIController(), nullptr);
    EXPECT_EQ(pilots.FindPilot(*flown), flown->GetAIController());
    EXPECT_EQ(pilots.FindPilot(*idle), nullptr);
    flown->SetAIScript(kNoAIScript);
    EXPECT_EQ(pilots.FindPilot(*flown), nullptr);
}

} // namespace
