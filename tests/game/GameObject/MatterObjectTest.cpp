/*
 * Checks the parts of a matter object that depend on its stats and its body: shield and battery
 * with their bars, gravity holders, entry into the simulation, body replacement and mass scaling.
 * The tests set the stats first, since these fix the maxima that later values are limited by, and
 * mostly turn scaling off so that the maxima are the plain numbers given. Tests that use a
 * simulation declare it before the objects, which are thus destroyed while it still exists.
 */
#include "GameObject/MatterObject.h"

#include "TestMatterObject.h"

#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Sets the two maxima and leaves the other stats at their defaults.
SObjectStats ShieldAndBattery(const float shield, const float battery)
{
    SObjectStats stats;
    stats.m_Shield = shield;
    stats.m_Battery = battery;
    return stats;
}

// One row of the shield table: the flag and shield to start from, the change, and the shield
// expected afterwards, against a maximum of 100.
struct SShieldCase
{
    const char* m_Name;
    bool m_Infinite;
    float m_Start;
    std::function<void(IMatterObject&)> m_Change;
    float m_Shield;
};

TEST(MatterObjectTest, ShieldChangesFollowTheInfiniteFlagAndTheMaximum)
{
    // The infinite flag blocks losses made through AddShield, but neither gains nor a value set
    // directly, as -1 still brings the shield to 0. Results are kept between 0 and the maximum: 98
    // + 5 gives 100 and 3 - 5 gives 0. Fractions are parts of the maximum, not of the present
    // shield, so a gain of 0.25 on 10 gives 35.
    const std::vector<SShieldCase> cases = {
        {"a loss with the infinite shield", true, 50, [](IMatterObject& o) { o.AddShield(-5, false); }, 50},
        {"a gain with the infinite shield", true, 50, [](IMatterObject& o) { o.AddShield(5, false); }, 55},
        {"a loss", false, 50, [](IMatterObject& o) { o.AddShield(-5, false); }, 45},
        {"a gain past the maximum", false, 98, [](IMatterObject& o) { o.AddShield(5, false); }, 100},
        {"a loss past 0", false, 3, [](IMatterObject& o) { o.AddShield(-5, false); }, 0},
        {"a fraction gained", false, 10, [](IMatterObject& o) { o.AddShieldFraction(0.25f, false); }, 35},
        {"set beyond the maximum", false, 10, [](IMatterObject& o) { o.SetShield(300, false); }, 100},
        {"set below 0 with the infinite shield", true, 10, [](IMatterObject& o) { o.SetShield(-1, false); },
         0},
        {"fraction below 0", false, 10, [](IMatterObject& o) { o.SetShieldFraction(-0.5f, false); }, 0},
        {"fraction above 1", false, 10, [](IMatterObject& o) { o.SetShieldFraction(1.5f, false); }, 100},
        {"fraction within", false, 10, [](IMatterObject& o) { o.SetShieldFraction(0.3f, false); }, 30},
    };
    for (const SShieldCase& shield : cases)
    {
        SCOPED_TRACE(shield.m_Name);
        const auto object = MakeTestObject();
        object->SetStatsScaling(false);
        object->SetStats(ShieldAndBattery(100, 0));
        // Comes after SetStats, because the starting shield is itself limited by the maximum.
        object->SetShield(shield.m_Start, false);
        object->SetInfiniteShield(shield.m_Infinite);
        shield.m_Change(*object);
        EXPECT_FLOAT_EQ(object->GetShield(), shield.m_Shield);
    }
}

TEST(MatterObjectTest, BatteryChangesFollowTheInfiniteBatteryFlag)
{
    const auto object = MakeTestObject();
    object->SetStatsScaling(false);
    object->SetStats(ShieldAndBattery(0, 40));
    object->SetBattery(20, false);
    object->SetInfiniteBattery(true);
    // Both losses must be ignored. The second would be half of 40, enough to empty the battery.
    object->AddBattery(-5, false);
    object->AddBatteryFraction(-0.5f, false);
    EXPECT_FLOAT_EQ(object->GetBattery(), 20);
    object->SetInfiniteBattery(false);
    // A quarter of the maximum, 10, is taken from 20. The 10 left over is in turn a quarter of 40.
    object->AddBatteryFraction(-0.25f, false);
    EXPECT_FLOAT_EQ(object->GetBattery(), 10);
    EXPECT_FLOAT_EQ(object->GetBatteryFraction(), 0.25f);
}

TEST(MatterObjectTest, ShieldReadingsNeverKillAnObjectOnAClient)
{
    struct SReadingCase
    {
        bool m_Authoritative;
        float m_Maximum;
        float m_Shield;
        float m_Fraction;
        float m_Life;
    };
    // Each side raises a different reading. With authority the fraction is at least 0.01, so 0.5
    // of 100 reads 0.01 and not 0.005, while the life value is the shield as it is, even 0.
    // Without authority the fraction is exact, 0.005 of 100 giving 0.00005, and the life value is
    // at least 0.05. The rows with a maximum of 0 make sure that no division by zero gets through.
    const std::vector<SReadingCase> cases = {
        {true, 100, 0, 0.01f, 0},       {false, 100, 0, 0, 0.05f},
        {true, 100, 50, 0.5f, 50},      {false, 100, 50, 0.5f, 50},
        {true, 0, 0, 0.01f, 0},         {false, 0, 0, 0, 0.05f},
        {true, 100, 0.5f, 0.01f, 0.5f}, {false, 100, 0.005f, 0.00005f, 0.05f},
    };
    for (const SReadingCase& reading : cases)
    {
        const auto object = MakeTestObject();
        object->SetStatsScaling(false);
        object->SetStats(ShieldAndBattery(reading.m_Maximum, 0));
        object->SetShield(reading.m_Shield, false);
        object->SetAuthoritative(reading.m_Authoritative);
        EXPECT_FLOAT_EQ(object->GetShieldFraction(), reading.m_Fraction)
            << reading.m_Authoritative << " " << reading.m_Maximum << " " << reading.m_Shield;
        EXPECT_FLOAT_EQ(object->ShipLifeValue(), reading.m_Life)
            << reading.m_Authoritative << " " << reading.m_Maximum << " " << reading.m_Shield;
    }
}

TEST(MatterObjectTest, TheShieldBarFollowsTheShieldAndShowsWhenAsked)
{
    const auto object = MakeTestObject();
    object->SetStatsScaling(false);
    object->SetStats(ShieldAndBattery(100, 10));
    // The bars are not there from the start; they have to be given before GetShieldBar can be used
    // as below.
    object->GiveBars();
    EXPECT_FALSE(object->IsHealthBarShown());

    // The second argument decides whether the change brings up the bar. With false the shield and
    // the bar's fill still change, but the bar stays hidden.
    object->AddShield(30, false);
    EXPECT_FALSE(object->IsHealthBarShown());
    const uint32_t colourAt30 = object->GetShieldBar()->FillColour();
    object->AddShield(60, true);
    EXPECT_TRUE(object->IsHealthBarShown());
    EXPECT_NE(object->GetShieldBar()->FillColour(), colourAt30);

    object->HideHealthBar();
    EXPECT_FALSE(object->IsHealthBarShown());
    // An infinite shield and a bar switched off each block ShowHealthBar on their own, so each is
    // tested with the other condition cleared. The final call shows that the bar comes back once
    // both allow it.
    object->SetInfiniteShield(true);
    object->ShowHealthBar();
    EXPECT_FALSE(object->IsHealthBarShown());
    object->SetInfiniteShield(false);
    object->SetHealthBarVisible(false);
    object->ShowHealthBar();
    EXPECT_FALSE(object->IsHealthBarShown());
    object->SetHealthBarVisible(true);
    object->ShowHealthBar();
    EXPECT_TRUE(object->IsHealthBarShown());
}

TEST(MatterObjectTest, GravityHoldersLendTheObjectTheForcesOfTheEarliestBeam)
{
    const auto object = MakeTestObject();
    const auto first = MakeTestObject();
    const auto second = MakeTestObject();
    object->SetForces(0x01);
    first->SetForces(0x80);
    second->SetForces(0x04);

    // The first holder's forces replace those in force, while the object's own 0x01 are kept aside
    // for the last release to restore.
    object->AddGravityHolder(first.get());
    EXPECT_EQ(object->GetForces(), 0x80u);
    EXPECT_EQ(object->GetOwnForces(), 0x01u);
    object->RemoveGravityHolder(first.get());
    EXPECT_EQ(object->GetForces(), 0x01u);
    EXPECT_FALSE(object->IsGravityHeld());

    object->AddGravityHolder(first.get());
    object->AddGravityHolder(second.get());
    EXPECT_EQ(object->GetGravityHolderCount(), 2);
    EXPECT_EQ(object->GetGravityHolder(1), second.get());
    // An index past the end or below 0 gives null, so callers can probe without asking for the
    // count first.
    EXPECT_EQ(object->GetGravityHolder(2), nullptr);
    EXPECT_EQ(object->GetGravityHolder(-1), nullptr);
    // Releasing the later holder changes nothing, since the earliest one supplies the forces.
    object->RemoveGravityHolder(second.get());
    EXPECT_EQ(object->GetForces(), 0x80u);
    // The second holder joins again behind the first. When the first lets go, the second becomes
    // the earliest, and its 0x04 comes into force instead of the object's own forces.
    object->AddGravityHolder(second.get());
    object->RemoveGravityHolder(first.get());
    EXPECT_EQ(object->GetForces(), 0x04u);
    object->RemoveGravityHolder(second.get());
    EXPECT_EQ(object->GetForces(), 0x01u);
}

TEST(MatterObjectTest, ReleasingAnObjectThatNoBeamHoldsKeepsItsForces)
{
    const auto object = MakeTestObject();
    const auto ship = MakeTestObject();
    object->SetForces(0x02);
    // The ship was never added as a holder, so there is nothing to restore and the forces set
    // above must survive.
    object->RemoveGravityHolder(ship.get());
    EXPECT_EQ(object->GetForces(), 0x02u);
}

TEST(MatterObjectTest, OnlyBodiesOnThePlayPlaneEnterTheSimulation)
{
    Corvath::CSimulation simulation;
    // A z of 2 puts the object off the plane; AddToWorld then leaves its body out and the
    // simulation's list empty.
    const auto behind = MakeTestObject({0, 0, 2});
    behind->AddToWorld(simulation);
    EXPECT_FALSE(behind->GetBody()->IsInSimulation());
    EXPECT_EQ(simulation.GetDynamicBodies().Count(), 0);

    const auto onPlane = MakeTestObject({1, 1, 0});
    // Collision and ghosting are set before the body enters. Both must still apply inside: the
    // body is not solid and carries the ghost category.
    onPlane->SetCollision(false);
    onPlane->SetGhost(1);
    onPlane->AddToWorld(simulation);
    EXPECT_TRUE(onPlane->GetBody()->IsInSimulation());
    EXPECT_FALSE(onPlane->GetBody()->IsSolid());
    EXPECT_EQ(onPlane->GetBody()->GetShapes()[0]->GetCategory(), kGhostCategory);
    onPlane->RemoveFromWorld(simulation);
    EXPECT_FALSE(onPlane->GetBody()->IsInSimulation());
}

// Counts the collisions reported to it and remembers the body of the last one.
class CCollisionCount final : public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    void OnEvent(const Corvath::CCollisionEvent& event) override
    {
        ++m_Count;
        m_Body = event.m_Body;
    }

    int m_Count = 0;
    const Corvath::CBody* m_Body = nullptr;
};

// One row for the body replacement test. m_DynamicInDesc takes both values because the resulting
// body must be dynamic either way.
struct SDefinitionBodyCase
{
    const char* m_Name;
    Corvath::Vector3 m_Position;
    bool m_DynamicInDesc;
};

TEST(MatterObjectTest, ABodyFromADefinitionMovesBelongsToTheObjectAndReportsItsCollisions)
{
    const SDefinitionBodyCase cases[] = {
        {"a static definition on the play plane", {1, 2, 0}, false},
        {"a moving definition on the play plane", {-3, 0.5f, 0}, true},
    };
    for (const SDefinitionBodyCase& row : cases)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::CSimulation simulation;
        simulation.AddCollisionSpace(new Corvath::CGridSpace(-10.0f, -10.0f, 20.0f, 20.0f, 10, 10));
        const auto object = MakeTestObject();
        // The object enters with its first body, so that the test can see the replacement take
        // that body out.
        object->AddToWorld(simulation);
        ASSERT_EQ(simulation.GetDynamicBodies().Count(), 1);

        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = row.m_Position;
        desc.m_Dynamic = row.m_DynamicInDesc;
        // The description gets the address of the circle, so the circle must stay alive until
        // TakeBodyFrom has built the body.
        desc.m_Shapes.Append(&circle);
        CCollisionCount collisions;
        ASSERT_TRUE(object->TakeBodyFrom(desc, collisions));

        const Corvath::CBody& body = *object->GetBody();
        // Holds for the static row too: the description's flag does not decide whether the
        // object's body moves.
        EXPECT_TRUE(body.IsDynamic());
        EXPECT_EQ(body.GetUserValue(), object.get());
        EXPECT_EQ(body.GetPosition().x, row.m_Position.x);
        EXPECT_EQ(body.GetPosition().y, row.m_Position.y);
        // The body it replaced has left the simulation with it.
        EXPECT_FALSE(body.IsInSimulation());
        EXPECT_EQ(simulation.GetDynamicBodies().Count(), 0);

        // The new body starts outside the simulation, so the object has to be added again before a
        // step can find its collisions.
        object->AddToWorld(simulation);
        // Half a radius apart: the two unit circles overlap.
        const auto other = MakeTestObject(row.m_Position + Corvath::Vector3{0.5f, 0, 0});
        other->AddToWorld(simulation);
        simulation.Step(1.0f / 30.0f);
        EXPECT_GT(collisions.m_Count, 0);
        // The event names the object's own body and not the other one it touched, which tells a
        // handler whose collision it is being given.
        EXPECT_EQ(collisions.m_Body, &body);
        // Both bodies are taken out before the collision spaces they were stepped in are deleted.
        object->RemoveFromWorld(simulation);
        other->RemoveFromWorld(simulation);
        simulation.DeleteCollisionSpaces();
    }
}

TEST(MatterObjectTest, AnObjectDeletedInsideTheSimulationLeavesIt)
{
    Corvath::CSimulation simulation;
    auto object = MakeTestObject();
    object->AddToWorld(simulation);
    ASSERT_EQ(simulation.GetDynamicBodies().Count(), 1);
    // Deleting the object without RemoveFromWorld must take its body out as well. The step
    // afterwards would otherwise run over a body that no longer exists.
    object.reset();
    EXPECT_EQ(simulation.GetDynamicBodies().Count(), 0);
    simulation.Step(1.0f / 30.0f);
}

TEST(MatterObjectTest, RecomputeStatsScalesTheFirstFiveStatsWithTheBodysMass)
{
    const auto object = MakeTestObject();
    object->SetStatsScaling(false);
    SObjectStats stats;
    stats.m_Weight = 2;
    stats.m_Engine = 3;
    stats.m_ControlSpeed = 4;
    stats.m_Shield = 5;
    stats.m_Battery = 6;
    stats.m_Gravity = 7;
    stats.m_ShieldRegen = 8;
    object->SetStats(stats);
    // Shield and battery start at their unscaled maxima, 5 and 6, to show that they do not follow
    // when the maxima rise to 20 and 24.
    object->SetShield(5, false);
    object->SetBattery(6, false);
    object->SetScale(2);
    // A quarter of the mass at scale 2. Multiplied by 4 again below, it demands that switching on
    // scaling leaves the body's mass as it was here, rather than applying the factor a second
    // time.
    const float unitMass = object->GetBody()->GetMass() / 4;

    object->SetStatsScaling(true);
    const SObjectStats& scaled = object->GetStats();
    // Scale 2 gives a factor of 4, the square of the scale, so a weight of 2 becomes 8 and a
    // battery of 6 becomes 24. Gravity and shield regeneration stay at 7 and 8.
    EXPECT_FLOAT_EQ(scaled.m_Weight, 8);
    EXPECT_FLOAT_EQ(scaled.m_Engine, 12);
    EXPECT_FLOAT_EQ(scaled.m_ControlSpeed, 16);
    EXPECT_FLOAT_EQ(scaled.m_Shield, 20);
    EXPECT_FLOAT_EQ(scaled.m_Battery, 24);
    EXPECT_FLOAT_EQ(scaled.m_Gravity, 7);
    EXPECT_FLOAT_EQ(scaled.m_ShieldRegen, 8);
    EXPECT_FLOAT_EQ(object->GetShield(), 5);
    EXPECT_FLOAT_EQ(object->GetBattery(), 6);
    EXPECT_FLOAT_EQ(object->GetScale(), 2);
    EXPECT_FLOAT_EQ(object->GetBody()->GetMass(), unitMass * 4);
    // The base stats remain unscaled, so a later recomputation can start from them without piling
    // one factor on another.
    EXPECT_FLOAT_EQ(object->GetBaseStats().m_Weight, 2);
}

TEST(MatterObjectTest, TheShieldBarMeasuresAgainstTheMaximumInForce)
{
    for (const bool scaling : {true, false})
    {
        const auto object = MakeTestObject();
        object->SetStatsScaling(scaling);
        object->SetStats(ShieldAndBattery(100, 0));
        object->SetShield(100, false);
        object->GiveBars();
        const uint32_t fullColour = object->GetShieldBar()->FillColour();
        // The shield stays at 100 while the maximum rises, with scaling off to 400, which leaves
        // the bar a quarter full. The colour must change although no shield was gained or lost, so
        // SetStats itself has to refresh the bar. Both settings of scaling are run to cover either
        // way of arriving at the maximum.
        object->SetStats(ShieldAndBattery(400, 0));
        EXPECT_NE(object->GetShieldBar()->FillColour(), fullColour) << scaling;
        EXPECT_FLOAT_EQ(object->GetShield(), 100) << scaling;
    }
}

TEST(MatterObjectTest, PositionOperationsReachTheBody)
{
    const auto object = MakeTestObject({1, 2, 0});
    object->Translate(1, 1, 0, false);
    EXPECT_FLOAT_EQ(object->GetPosition().x, 2);
    EXPECT_FLOAT_EQ(object->GetPosition().y, 3);
    object->SetOrientation(1, false);
    object->Rotate(-2, false);
    // Turning from 1 by -2 gives -1, which is read back as the equal angle 2 pi - 1, about 5.283.
    // The tolerance allows for float rounding in the wrap.
    EXPECT_NEAR(object->GetOrientation(), 2 * 3.14159265f - 1, 1e-5);
    object->SetVelocity(3, 4, 0);
    object->SetAngularVelocity(0.5f);
    EXPECT_FLOAT_EQ(object->GetVelocity()->y, 4);
    EXPECT_FLOAT_EQ(object->GetAngularVelocity()->z, 0.5f);
    // A scale of 0 is not taken on; the object still reads 1, so its size cannot collapse to
    // nothing.
    object->SetScale(0);
    EXPECT_FLOAT_EQ(object->GetScale(), 1);
}

} // namespace
