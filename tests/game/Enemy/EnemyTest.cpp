/*
 * Checks the state an enemy pilot starts with and what starting a script changes in it. A new
 * pilot takes its points and home angle from its object; SetScript then sets the path's ends
 * afresh.
 */
#include "Enemy/Enemy.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

namespace
{

void ExpectPoint(const Corvath::Vector3& point, const float x, const float y, const float z)
{
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
    EXPECT_FLOAT_EQ(point.z, z);
}

TEST(EnemyTest, ANewPilotHasEveryPathEndAndTargetWhereItsObjectIs)
{
    const auto object = MakeTestObject({2, 7, 0});
    // The object is turned before the pilot is built, because the constructor reads the home
    // angle. The origin direction stays 0 until a script starts.
    object->SetOrientation(1.0f, true);
    const CEnemy pilot(*object);
    EXPECT_EQ(pilot.GetControlledObject(), object.get());
    EXPECT_EQ(pilot.GetNumber(), 0);
    EXPECT_EQ(pilot.GetCharacterName(), "Enemy 0");
    EXPECT_FALSE(pilot.IsHuman());
    EXPECT_EQ(pilot.GetFunctionName(), "");
    EXPECT_FALSE(pilot.IsFirstCall());
    for (const Corvath::Vector3* const point :
         {&pilot.GetOriginLocation(), &pilot.GetTargetLocation(), &pilot.GetMovementOrigin(),
          &pilot.GetMovementTarget(), &pilot.GetPointTarget()})
    {
        ExpectPoint(*point, 2, 7, 0);
    }
    EXPECT_FLOAT_EQ(pilot.GetHomeAngle(), 1.0f);
    EXPECT_FLOAT_EQ(pilot.GetOriginDirection(), 0.0f);
    EXPECT_EQ(pilot.GetMovementPattern(), EMovementPattern::Halt);
    EXPECT_EQ(pilot.GetAttackPattern(), EAttackPattern::Halt);
}

TEST(EnemyTest, SetScriptSendsThePathsFromTheObjectToTheTargetAndStartsTheScriptAfresh)
{
    const auto object = MakeTestObject({2, 7, 0});
    CEnemy pilot(*object);
    // Moving the object after the pilot is built tells the sources apart: SetScript reads the
    // object's position and heading again, while the point target keeps (2, 7, 0) and the home
    // angle 0 from construction.
    object->SetPosition(-1, 3, 0, true);
    object->SetOrientation(2.0f, true);
    pilot.SetScript("Circle", {5, 6, 0});
    EXPECT_EQ(pilot.GetFunctionName(), "Circle");
    EXPECT_TRUE(pilot.IsFirstCall());
    ExpectPoint(pilot.GetOriginLocation(), -1, 3, 0);
    ExpectPoint(pilot.GetMovementOrigin(), -1, 3, 0);
    ExpectPoint(pilot.GetTargetLocation(), 5, 6, 0);
    ExpectPoint(pilot.GetMovementTarget(), 5, 6, 0);
    EXPECT_FLOAT_EQ(pilot.GetOriginDirection(), 2.0f);
    ExpectPoint(pilot.GetPointTarget(), 2, 7, 0);
    EXPECT_FLOAT_EQ(pilot.GetHomeAngle(), 0.0f);
}

} // namespace
