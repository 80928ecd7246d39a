/*
 * Checks how shots of the various weapon types live, hurt, split and end. Contacts and beam
 * touches are fed in by hand; they mostly just record what happened, and the next Update acts on
 * it, returning false once the shot has ended. GetDamageAgainst is then asked what a given ship
 * would suffer, which for some types depends on earlier hits, age or the mission's clock. Blasts
 * and split waves are not made as live shots here: their specs pile up in the recording mission's
 * m_Specs, where the tests read them.
 */
#include "ProjectileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
class ProjectileLifeTest : public ::testing::Test
{
protected:
    ShipHolder MakeShipAt(uint32_t id, const Corvath::Vector3& at)
    {
        ShipHolder ship = MakeShip(*m_Desc);
        ship->SetID(id);
        ship->SetPosition(at.x, at.y, at.z, true);
        return ship;
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    // Ships and shots are locals of the test bodies, so they are gone before the fixture destroys
    // this description and the mission.
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
};

TEST_F(ProjectileLifeTest, LifeZeroEndsAtTheFirstStepAndANegativeLifeNeverEnds)
{
    ProjectileHolder brief = MakeProjectile(MakeSpec(kWeaponProximity, 0.0f));
    // A step of no length must already end it: an age of 0 counts as having reached a life of 0.
    EXPECT_FALSE(brief->Update(0.0f));
    EXPECT_EQ(brief->GetLifeState(), ELifeState::Expired);

    ProjectileHolder lasting = MakeProjectile(MakeSpec(kWeaponProximity, -1.0f));
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_TRUE(lasting->Update(1.0f)) << "step " << i;
    }
}

TEST_F(ProjectileLifeTest, AMissileIntoAWallExplodesAtItsNextStepOnce)
{
    SShotSpec spec = MakeSpec(kWeaponMissile, 10.0f, 5.0f);
    spec.m_ExplosionSize = 3.0f;
    spec.m_ExplosionLife = 0.75f;
    spec.m_Position = {4.0f, 2.0f, 0.0f};
    ProjectileHolder missile = MakeProjectile(spec);
    const TouchedHolder wall = MakeTouched(kTagMapTile, 40);
    // The contact only marks the missile. The blast is requested in Update, so no new object
    // appears while a contact is being handled.
    missile->OnContact(wall.get());
    EXPECT_TRUE(m_Mission.m_Specs.empty()) << "no blast inside the contact";
    EXPECT_FALSE(missile->Update(1.0f / 30.0f));
    ASSERT_EQ(m_Mission.m_Specs.size(), 1u);
    const SShotSpec& blast = m_Mission.m_Specs[0];
    EXPECT_EQ(blast.m_WeaponType, kWeaponExplosion);
    // The blast's size and life come from the missile's explosion fields, while strength and
    // position are the missile's own.
    EXPECT_FLOAT_EQ(blast.m_Size1, 3.0f);
    EXPECT_FLOAT_EQ(blast.m_Life, 0.75f);
    EXPECT_FLOAT_EQ(blast.m_Strength, 5.0f);
    EXPECT_FLOAT_EQ(blast.m_Position.x, 4.0f);
    EXPECT_EQ(blast.m_Colour1, 0xFFFFFFFFu);
    // Stepping an ended missile again must be harmless: it still reports its end and requests no
    // second blast.
    EXPECT_FALSE(missile->Update(1.0f / 30.0f));
    EXPECT_EQ(m_Mission.m_Specs.size(), 1u) << "a missile explodes once";
}

TEST_F(ProjectileLifeTest, AnExplosionHurtsEachObjectOnceAndSparesWhatItsSpawnerDropped)
{
    ProjectileHolder blast = MakeProjectile(MakeSpec(kWeaponExplosion, 1.0f, 7.0f));
    const ShipHolder ship = MakeShipAt(11, {});
    const ShipHolder dropped = MakeShipAt(12, {});
    // The dropped ship has not been hit itself. What spares it is its spawner, which this blast
    // has already hurt.
    dropped->SetSpawner(ship.get());
    // The full strength of 7 lands at once, not scaled by the 0.1 s step, and the blast remembers
    // whom it hit, so the second call yields 0.
    EXPECT_FLOAT_EQ(blast->GetDamageAgainst(*ship, 0.1f), 7.0f);
    EXPECT_FLOAT_EQ(blast->GetDamageAgainst(*ship, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(blast->GetDamageAgainst(*dropped, 0.1f), 0.0f);
}

TEST_F(ProjectileLifeTest, AFireballTouchingAShipForTwoSecondsHitsFourTimes)
{
    ProjectileHolder fireball = MakeProjectile(MakeSpec(kWeaponFireball, 10.0f, 3.0f));
    const ShipHolder ship = MakeShipAt(11, {});
    int hits = 0;
    for (int step = 0; step < 60; ++step)
    {
        // The clock must advance with the steps, as repeat hits are spaced by mission time. The 60
        // steps cover 0 to about 1.97 s, and four hits fit one every half second: 0, 0.5, 1.0 and
        // 1.5.
        m_Mission.m_Time = step / 30.0;
        hits += fireball->GetDamageAgainst(*ship, 1.0f / 30.0f) > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(hits, 4);
}

TEST_F(ProjectileLifeTest, ALaserFallsOffAlongItsShipsAndAWaveInFrontBlocksThem)
{
    struct SCase
    {
        const char* name;
        bool waveInFront;
        // Damage by ship index. With strength 6 and an explosion life of 4, each ship further
        // along costs a quarter of the strength: 6, then 6 * 3/4 = 4.5, then 6 * 2/4 = 3. The
        // wave's row is left empty, which makes it all zeros.
        float expected[3];
    };
    for (const SCase& c : {SCase{"open beam", false, {6.0f, 4.5f, 3.0f}}, SCase{"wave first", true, {}}})
    {
        SCOPED_TRACE(c.name);
        SShotSpec spec = MakeSpec(kWeaponLaser, 100.0f, 6.0f, 10.0f);
        spec.m_ExplosionLife = 4.0f;
        spec.m_Velocity = {1.0f, 0.0f, 0.0f};
        ProjectileHolder laser = MakeProjectile(spec);
        const ShipHolder ships[3] = {MakeShipAt(11, {2, 0, 0}), MakeShipAt(12, {4, 0, 0}),
                                     MakeShipAt(13, {6, 0, 0})};
        ProjectileHolder wave = MakeProjectile(MakeSpec(kWeaponWave));
        // The touches come out of order, at 6, 2 and 4, so the falloff has to follow distance and
        // not the order of the calls. The wave is even added last, yet blocks all three ships from
        // distance 1.
        laser->TouchBeam(*ships[2], 6.0f);
        laser->TouchBeam(*ships[0], 2.0f);
        laser->TouchBeam(*ships[1], 4.0f);
        if (c.waveInFront)
        {
            laser->TouchBeam(*wave, 1.0f);
        }
        // The touches take effect here, so Update has to come between TouchBeam and
        // GetDamageAgainst.
        ASSERT_TRUE(laser->Update(1.0f));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(laser->GetDamageAgainst(*ships[i], 1.0f), c.expected[i]) << "ship " << i;
        }
    }
}

TEST_F(ProjectileLifeTest, ALaserSeesOnlyTheNearFaceOfAWallAndPassesItems)
{
    SShotSpec spec = MakeSpec(kWeaponLaser, 100.0f, 6.0f, 10.0f);
    spec.m_ExplosionLife = 4.0f;
    ProjectileHolder laser = MakeProjectile(spec);
    const TouchedHolder tiles[3] = {MakeTouched(kTagMapTile, 1), MakeTouched(kTagMapTile, 2),
                                    MakeTouched(kTagMapTile, 3)};
    const TouchedHolder item = MakeTouched(kTagItem, 4);
    laser->TouchBeam(*tiles[0], 3.0f);
    // This tile lies 1 behind the first and is taken as the same wall, so it is dropped. The one
    // at 7 lies 3 further on and counts as a new near face.
    laser->TouchBeam(*tiles[1], 4.0f);
    laser->TouchBeam(*tiles[2], 7.0f);
    laser->TouchBeam(*item, 2.0f);
    ASSERT_TRUE(laser->Update(0.1f));
    ASSERT_EQ(laser->GetBeamList().size(), 2u);
    EXPECT_FLOAT_EQ(laser->GetBeamList()[0].m_Distance, 3.0f);
    EXPECT_FLOAT_EQ(laser->GetBeamList()[1].m_Distance, 7.0f);
}

TEST_F(ProjectileLifeTest, AShockGrowsFromNothingToFullAtHalfItsDoubledLife)
{
    ProjectileHolder shock = MakeProjectile(MakeSpec(kWeaponShock, 1.0f));
    // The constructor doubles the life of 1, so a step of 1 s reaches the half-way point where the
    // scale is full.
    EXPECT_FLOAT_EQ(shock->GetLife(), 2.0f);
    EXPECT_LE(shock->GetScale(), 0.001f);
    ASSERT_TRUE(shock->Update(1.0f));
    EXPECT_FLOAT_EQ(shock->GetScale(), 1.0f);
    // A shock hurts by time: the spec's default strength of 8 over half a second gives 4.
    EXPECT_FLOAT_EQ(shock->GetDamageAgainst(*MakeShipAt(11, {}), 0.5f), 4.0f);
}

TEST_F(ProjectileLifeTest, AWaveSplitsByItsExplosionLifeAndAlwaysLeavesItsRemnant)
{
    struct SCase
    {
        const char* name;
        float explife;
        float size1;
        Corvath::Vector3 velocity;
        // Split waves expected besides the remnant, which is requested in every row, even when
        // nothing splits.
        size_t waves;
    };
    const SCase cases[] = {
        {"no explife", 0.0f, 2.0f, {5, 0, 0}, 0},
        {"explife 2", 2.0f, 2.0f, {5, 0, 0}, 2},
        {"too small to split", 2.0f, 0.3f, {5, 0, 0}, 0},
        {"at rest", 2.0f, 2.0f, {0, 0, 0}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mission is shared by the rows, so specs left from the previous one would spoil the
        // count.
        m_Mission.m_Specs.clear();
        SShotSpec spec = MakeSpec(kWeaponWave, 4.0f, 10.0f, c.size1);
        spec.m_ExplosionLife = c.explife;
        spec.m_Velocity = c.velocity;
        ProjectileHolder wave = MakeProjectile(spec);
        const ShipHolder ship = MakeShipAt(11, {3, 1, 0});
        wave->OnContact(ship.get());
        ASSERT_EQ(m_Mission.m_Specs.size(), c.waves + 1);
        // The remnant is requested last, after any split waves, which is why the loop below can
        // index those from 0.
        const SShotSpec& remnant = m_Mission.m_Specs.back();
        EXPECT_EQ(remnant.m_WeaponType, kWeaponWaveRemnant);
        EXPECT_FLOAT_EQ(remnant.m_Life, 0.5f);
        EXPECT_FLOAT_EQ(remnant.m_Strength, 0.0f);
        float strength = 0.0f;
        for (size_t i = 0; i < c.waves; ++i)
        {
            const SShotSpec& split = m_Mission.m_Specs[i];
            EXPECT_EQ(split.m_WeaponType, kWeaponWave);
            EXPECT_FLOAT_EQ(split.m_ExplosionLife, 1.0f);
            EXPECT_GT(split.m_Size1, 0.25f);
            EXPECT_TRUE(std::isfinite(split.m_Velocity.x) && std::isfinite(split.m_Velocity.y));
            EXPECT_NEAR(std::hypot(split.m_Velocity.x, split.m_Velocity.y), 5.0f, 1e-4f);
            // The struck ship is handed on as already hit, so the new waves, which start near it,
            // do not count it as a fresh target.
            ASSERT_EQ(split.m_HitIds.size(), 1u);
            EXPECT_EQ(split.m_HitIds[0], 11u);
            strength += split.m_Strength;
        }
        if (c.waves == 2)
        {
            EXPECT_NEAR(strength, 10.0f, 1e-4f) << "the halves share the strength";
        }
        EXPECT_FALSE(wave->Update(0.01f));
    }
}

TEST_F(ProjectileLifeTest, AWaveSparesItsOwnerAtFirst)
{
    const ShipHolder owner = MakeShipAt(11, {});
    SShotSpec spec = MakeSpec(kWeaponWave);
    spec.m_Owner = owner.get();
    ProjectileHolder wave = MakeProjectile(spec);
    // Being spared must not be recorded as a hit: the same owner takes the full 8 once the wave is
    // older.
    EXPECT_FLOAT_EQ(wave->GetDamageAgainst(*owner, 0.1f), 0.0f);
    wave->SetAge(0.6f);
    EXPECT_FLOAT_EQ(wave->GetDamageAgainst(*owner, 0.1f), 8.0f);
}

TEST_F(ProjectileLifeTest, ANanoCloudHealsForPositiveStrengthAndMissilesHurtNothingThemselves)
{
    const ShipHolder ship = MakeShipAt(11, {});
    // Negative damage heals, and a cloud works by time: 4 * 0.5 s gives -2. The bullet below deals
    // its full 8 whatever the step.
    EXPECT_FLOAT_EQ(MakeProjectile(MakeSpec(kWeaponNano, 5.0f, 4.0f))->GetDamageAgainst(*ship, 0.5f), -2.0f);
    EXPECT_FLOAT_EQ(MakeProjectile(MakeSpec(kWeaponMissile))->GetDamageAgainst(*ship, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MakeProjectile(MakeSpec(kWeaponProximity))->GetDamageAgainst(*ship, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MakeProjectile(MakeSpec(kWeaponBullet))->GetDamageAgainst(*ship, 0.5f), 8.0f);
}

TEST_F(ProjectileLifeTest, ABulletEndsOnAShipButPassesItemsAndOtherShots)
{
    struct SCase
    {
        const char* name;
        uint32_t tag;
        bool ends;
    };
    for (const SCase& c : {SCase{"item", kTagItem, false}, SCase{"tile", kTagMapTile, true}})
    {
        SCOPED_TRACE(c.name);
        ProjectileHolder bullet = MakeProjectile(MakeSpec(kWeaponBullet));
        const TouchedHolder other = MakeTouched(c.tag, 5);
        bullet->OnContact(other.get());
        EXPECT_EQ(bullet->Update(0.01f), !c.ends);
    }
    ProjectileHolder bullet = MakeProjectile(MakeSpec(kWeaponBullet));
    ProjectileHolder missile = MakeProjectile(MakeSpec(kWeaponMissile));
    bullet->OnContact(missile.get());
    EXPECT_TRUE(bullet->Update(0.01f)) << "a bullet passes a missile";
    ProjectileHolder fireball = MakeProjectile(MakeSpec(kWeaponFireball));
    // The same bullet is used again, so its end can be put down to the fireball: the step before
    // showed that the missile left it alive.
    bullet->OnContact(fireball.get());
    EXPECT_FALSE(bullet->Update(0.01f)) << "a fireball stops a bullet";
}

TEST_F(ProjectileLifeTest, AShipTakesABulletsDamageThroughItsContact)
{
    const ShipHolder ship = MakeShipAt(11, {});
    ship->SetActive(true);
    SShotSpec spec = MakeSpec(kWeaponBullet, 10.0f, 12.5f);
    spec.m_Forces = 2;
    ProjectileHolder bullet = MakeProjectile(spec);
    const float before = ship->GetShield();
    // Goes through the ship's own collision handler instead of asking the bullet, so it covers the
    // whole path from event to shield. The shield drops by exactly the bullet's strength.
    ship->OnEvent(Corvath::CCollisionEvent(ship->GetBody(), bullet->GetBody(), nullptr));
    EXPECT_FLOAT_EQ(ship->GetShield(), before - 12.5f);
}
TEST_F(ProjectileLifeTest, MissilesAndFireballsKeepTheirSpeedWithinTheirBounds)
{
    struct SCase
    {
        const char* name;
        int32_t type;
        float speed;
        float expected;
    };
    const SCase cases[] = {
        {"over 30", kWeaponMissile, 40.0f, 30.0f},
        {"above max", kWeaponMissile, 15.0f, 10.0f},
        {"below min", kWeaponFireball, 1.0f, 2.0f},
        {"within", kWeaponFireball, 5.0f, 5.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SShotSpec spec = MakeSpec(c.type);
        // The first letter of the row's name picks the maximum, so renaming a row can change its
        // test. The "over 30" row allows 40, which shows that a missile is held to 30 even when
        // its own maximum is higher.
        spec.m_MaxVelocity = c.name[0] == 'o' ? 40.0f : 10.0f;
        spec.m_MinVelocity = 2.0f;
        // The factors 0.6 and 0.8 form a unit direction, so the velocity's length is exactly the
        // row's speed.
        spec.m_Velocity = {c.speed * 0.6f, c.speed * 0.8f, 0.0f};
        ProjectileHolder shot = MakeProjectile(spec);
        ASSERT_TRUE(shot->Update(0.1f));
        const Corvath::Vector3 v = shot->GetVelocity().value_or(Corvath::Vector3{});
        EXPECT_NEAR(std::hypot(v.x, v.y), c.expected, 1e-4f);
    }
}

TEST_F(ProjectileLifeTest, ABulletPassesItsOwnerUnlessTheOwnerIsHeldOrRams)
{
    const ShipHolder owner = MakeShipAt(11, {});
    const ShipHolder holder = MakeShipAt(12, {});
    struct SCase
    {
        const char* name;
        float age;
        bool held;
        bool ends;
    };
    for (const SCase& c : {SCase{"young", 0.1f, true, false}, SCase{"free owner", 1.0f, false, false},
                           SCase{"held owner", 1.0f, true, true}})
    {
        SCOPED_TRACE(c.name);
        // The owner is shared by the rows and keeps its state, so the holder is added or removed
        // only where the row differs from the one before.
        if (c.held && !owner->IsGravityHeld())
        {
            owner->AddGravityHolder(holder.get());
        }
        else if (!c.held && owner->IsGravityHeld())
        {
            owner->RemoveGravityHolder(holder.get());
        }
        SShotSpec spec = MakeSpec(kWeaponBullet);
        spec.m_Owner = owner.get();
        ProjectileHolder bullet = MakeProjectile(spec);
        bullet->SetAge(c.age);
        bullet->OnContact(owner.get());
        // A step of zero length leaves the age as set, so just the contact can end the bullet.
        EXPECT_EQ(bullet->Update(0.0f), !c.ends);
    }
    // The last row leaves the owner held; this releases it while both ships still exist.
    owner->RemoveGravityHolder(holder.get());
}

TEST_F(ProjectileLifeTest, AShotCaughtByABeamFightsForTheBeamOwnersForces)
{
    const ShipHolder catcher = MakeShipAt(11, {});
    catcher->SetForces(8);
    ProjectileHolder missile = MakeProjectile(MakeSpec(kWeaponMissile));
    missile->AddGravityHolder(catcher.get());
    EXPECT_EQ(missile->GetForces(), 8u);
    missile->RemoveGravityHolder(catcher.get());
    // The catcher's forces stay with the missile as its own after the beam lets go.
    EXPECT_EQ(missile->GetOwnForces(), 8u);
}
} // namespace

namespace
{

// A ship whose pilot plays elsewhere: its body is where this computer last simulated it, and its computer
// last reported it at another place.
class CRemotelyFlownShip final : public CTouchedObject
{
public:
    explicit CRemotelyFlownShip(bool remote) : CTouchedObject(kTagShip, 50, {}), m_Remote(remote) {}
    bool GetRemotePlace(Corvath::Vector3& position, float& angle) const override
    {
        // The place is filled in even when the result is false, so a beam that ignored the result
        // would land at (11, 5) instead of following the body.
        position = {10.0f, 5.0f, 0.0f};
        angle = 0.0f;
        return m_Remote;
    }

private:
    const bool m_Remote;
};

TEST_F(ProjectileLifeTest, ABeamFollowsARemotePilotsReportedPlaceAndALaserDoesSoAlsoOnTheAuthority)
{
    struct SRow
    {
        const char* m_Name;
        int32_t m_Type;
        bool m_Authority;
        bool m_RemotePilot;
        float m_X; // where the beam is after a step; it starts at (1, 0)
        float m_Y;
    };
    // The beam keeps its offset from the owner, (1, 0), as the owner stood at the origin when it
    // was fired. The reported place gives (10, 5) + (1, 0) = (11, 5), the local body (3, 2) + (1,
    // 0) = (4, 2), and a beam left to the turret stays at (1, 0).
    const SRow rows[] = {
        {"a laser of a remote pilot on the authority", kWeaponLaser, true, true, 11.0f, 5.0f},
        {"a laser of a pilot played here on the authority: the turret places it", kWeaponLaser, true, false,
         1.0f, 0.0f},
        {"a shock of a remote pilot on the authority: the turret places it", kWeaponShock, true, true, 1.0f,
         0.0f},
        {"a shock off the authority follows the reported place", kWeaponShock, false, true, 11.0f, 5.0f},
        {"a laser off the authority follows the body of a pilot played here", kWeaponLaser, false, false,
         4.0f, 2.0f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Mission.m_Authority = row.m_Authority;
        // Declared before the beam, which holds a pointer to it, so the beam is destroyed first.
        const std::unique_ptr<CRemotelyFlownShip, ReleaseGameObject> owner(
            new CRemotelyFlownShip(row.m_RemotePilot));
        SShotSpec spec = MakeSpec(row.m_Type, 100.0f, 6.0f, 1.0f);
        spec.m_Owner = owner.get();
        spec.m_Position = {1.0f, 0.0f, 0.0f};
        spec.m_Velocity = {1.0f, 0.0f, 0.0f};
        const ProjectileHolder beam = MakeProjectile(spec);
        // This computer's body of the ship moved on since the beam was fired.
        owner->SetPosition(3.0f, 2.0f, 0.0f, true);
        ASSERT_TRUE(beam->Update(0.01f));
        EXPECT_FLOAT_EQ(beam->GetPosition().x, row.m_X);
        EXPECT_FLOAT_EQ(beam->GetPosition().y, row.m_Y);
    }
}

} // namespace
