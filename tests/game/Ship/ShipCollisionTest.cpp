/*
 * Flies ships into another ship or a wall inside a stepped physics simulation and checks which
 * collisions cost shield. A test puts objects in the world with Enter, gives one a speed and calls
 * Crash, which steps the world and only then updates the ships, because collision damage waits in
 * a ship until its Update. The simulation, the recording mission with its clock and the model
 * files belong to the fixture, so they outlive the ships made in a test body.
 */
#include "ShipDoubles.h"

#include "Physics/Collision/Space/GridSpace.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

// A wall of the map: a static box of the tile kind.
class CTestTile final : public IMatterObject
{
public:
    explicit CTestTile(const Corvath::Vector3& position) : IMatterObject(kTagMapTile)
    {
        Corvath::SBoxShapeDesc box;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Dynamic = false;
        desc.m_Shapes.Append(&box);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

class ShipCollisionTest : public ::testing::Test
{
protected:
    ShipCollisionTest()
    {
        // The space is handed over as a raw pointer that the fixture does not keep, so the
        // destructor has the world delete it.
        m_World.AddCollisionSpace(new Corvath::CGridSpace(-50.0f, -50.0f, 100.0f, 100.0f, 50, 50));
    }
    ~ShipCollisionTest() override { m_World.DeleteCollisionSpaces(); }
    void Enter(IMatterObject& object)
    {
        object.SetActive(true);
        // An object takes its body out of the world when it goes.
        object.AddToWorld(m_World);
    }

    // Steps the world until the first body has slowed, then lets the ships flush what they took.
    void Crash(CShip& ship, IMatterObject& other)
    {
        // 30 steps of 1/30 s make one simulated second. No ship is updated in between, so the
        // damage from the contacts stays pending until the loop is over.
        for (int step = 0; step < 30; ++step)
        {
            m_Mission.m_Time += kStep;
            m_World.Step(kStep);
        }
        m_Mission.m_Time += 1.0;
        ship.Update();
        // A wall fails the cast and is skipped; a second ship has pending damage of its own to
        // take.
        if (auto* const second = dynamic_cast<CShip*>(&other))
        {
            second->Update();
        }
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    Corvath::CSimulation m_World;
};

struct SRamRow
{
    const char* m_Name;
    bool m_Hostile;
    bool m_BothDamage;
    bool m_Hurt;
};

class ShipRamTest : public ShipCollisionTest, public ::testing::WithParamInterface<SRamRow>
{
};

TEST_P(ShipRamTest, ShipsThatCollideHurtEachOtherOnlyWhenHostileAndBothTakeCollisionDamage)
{
    const SRamRow& row = GetParam();
    m_Mission.m_Hostile = [&row](uint32_t, uint32_t) { return row.m_Hostile; };
    const auto desc = MakeShipDesc(100.0f, 1.0f, 2.0f);
    const ShipHolder ram = MakeShip(*desc);
    const ShipHolder target = MakeShip(*desc);
    // Circles of radius 1 touch at a centre distance of 2, so the ram starts one unit short of
    // contact and, at 30 units per second, closes that in one step.
    ram->SetPosition(-3.0f, 0.0f, 0.0f, true);
    // Only the target's switch varies, yet with it off the ram must stay unhurt too.
    target->SetCollideDamage(row.m_BothDamage);
    Enter(*ram);
    Enter(*target);
    ram->SetVelocity(30.0f, 0.0f, 0.0f);
    Crash(*ram, *target);
    EXPECT_EQ(ram->GetShield() < 100.0f, row.m_Hurt) << ram->GetShield();
    EXPECT_EQ(target->GetShield() < 100.0f, row.m_Hurt) << target->GetShield();
}

INSTANTIATE_TEST_SUITE_P(Rows, ShipRamTest,
                         ::testing::Values(SRamRow{"Hostile", true, true, true},
                                           SRamRow{"Friendly", false, true, false},
                                           SRamRow{"TargetWithoutCollisionDamage", true, false, false}),
                         [](const ::testing::TestParamInfo<SRamRow>& info)
                         { return std::string(info.param.m_Name); });

TEST_F(ShipCollisionTest, AWallHurtsOnlyAnOverspeedingShip)
{
    // Top speed 1 and no control: steering cannot slow the ship down.
    const auto desc = MakeShipDesc(1.0f, 1.0f, 0.0f);
    for (const bool overspeeding : {false, true})
    {
        SCOPED_TRACE(overspeeding);
        const ShipHolder ship = MakeShip(*desc);
        CTestTile* const tile = new CTestTile({3.0f, 0.0f, 0.0f});
        Enter(*ship);
        Enter(*tile);
        ship->SetVelocity(20.0f, 0.0f, 0.0f);
        // Only the overspeeding pass steers. The world is not stepped here, so the flag is raised
        // before the ship moves toward the wall.
        for (int step = 0; overspeeding && step < 5; ++step)
        {
            ship->Steer(true, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
        }
        ASSERT_EQ(ship->IsOverspeed(), overspeeding);
        Crash(*ship, *tile);
        EXPECT_EQ(ship->GetShield() < 100.0f, overspeeding) << ship->GetShield();
        // No holder owns the tile, so it is released by hand before the next pass puts a new one
        // in the same place.
        tile->Release();
    }
}

} // namespace
