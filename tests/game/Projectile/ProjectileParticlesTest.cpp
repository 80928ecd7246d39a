// What each kind of shot shows in the running mission's particles, and that its effects end with it.

#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleGroup.h"
#include "Core/Particles/ParticleSystem.h"
#include "Core/Particles/ParticleType.h"
#include "ProjectileTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// A mission whose shared particle type exists, so that emitters make particles.
class CParticleMission : public CRecordingMission
{
public:
    // The base class is built first, so its particle system already exists here. The type is made
    // by that system, and this class merely keeps a pointer to it.
    CParticleMission() : m_Type(GetParticleSystem().CreateType())
    {
        m_Type->AddGeometry().SetQuad(1.0f, 1.0f);
    }
    CParticleType* GetSharedParticleType() override { return m_Type; }

private:
    CParticleType* m_Type;
};

class ProjectileParticlesTest : public ::testing::Test
{
protected:
    // The particle system's steps for a while, the shot stepped with it.
    void Run(CProjectile& shot, const float seconds)
    {
        // The shot goes first so that its emitters have moved before the system makes particles
        // from them. The shot's result is ignored, so stepping goes on after it has ended.
        // Rounding in the summed time may add one step.
        for (float time = 0.0f; time < seconds; time += kStep)
        {
            shot.Update(kStep);
            m_Mission.GetParticleSystem().Update(kStep);
        }
    }

    static constexpr float kStep = 1.0f / 30.0f;
    SModelFiles m_Files;
    CParticleMission m_Mission;
};

TEST_F(ProjectileParticlesTest, EachWeaponTypeStartsItsOwnEffects)
{
    struct SRow
    {
        const char* m_Name;
        int32_t m_Type;
        float m_ExplosionLife;
        // Emitters that end with the shot; an explosion's run out by themselves.
        size_t m_KeptEmitters;
        // Whether the shot gets a particle group of its own, as the missile and the fireball do;
        // the others keep none.
        bool m_OwnGroup;
        // Emitters the system runs right after the shot is made.
        int32_t m_Running;
    };
    const SRow rows[] = {
        {"explosion with a ring", kWeaponExplosion, 0.0f, 0, false, 4},
        {"bullet", kWeaponBullet, 0.0f, 1, false, 1},
        {"missile", kWeaponMissile, 0.0f, 1, true, 1},
        {"fireball", kWeaponFireball, 0.0f, 3, true, 3},
        {"laser of three fall-offs", kWeaponLaser, 3.0f, 3, false, 3},
        {"laser that pierces", kWeaponLaser, 100.0f, 1, false, 1},
        {"shock", kWeaponShock, 0.0f, 0, false, 0},
        {"wave", kWeaponWave, 0.0f, 0, false, 0},
        {"nano", kWeaponNano, 0.0f, 0, false, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Taken anew for each row, because an explosion's emitters can still be running after its
        // shot is gone.
        const int32_t before = m_Mission.GetParticleSystem().GetActiveEmitterCount();
        SShotSpec spec = MakeSpec(row.m_Type, 2.0f, 5.0f, 1.0f);
        spec.m_ExplosionLife = row.m_ExplosionLife;
        spec.m_Velocity = {10.0f, 0.0f, 0.0f};
        const ProjectileHolder shot = MakeProjectile(spec);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetParticles().GetEmitters().size(), row.m_KeptEmitters);
        EXPECT_EQ(shot->GetParticles().GetGroup() != nullptr, row.m_OwnGroup);
        EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount() - before, row.m_Running);
    }
}

TEST_F(ProjectileParticlesTest, AnExplosionWithoutStrengthHasNoRingAndItsParticlesOutliveIt)
{
    // The inner scope destroys the blast, so what is counted after it no longer has a shot behind
    // it.
    const int32_t before = m_Mission.GetParticleSystem().GetActiveEmitterCount();
    {
        const ProjectileHolder blast = MakeProjectile(MakeSpec(kWeaponExplosion, 1.0f, 0.0f, 2.0f));
        EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount() - before, 3);
        Run(*blast, 0.3f);
    }
    const int32_t live = m_Mission.GetParticleSystem().GetLiveCount();
    EXPECT_GE(live, 30) << "the burst's thirty at least";
    m_Mission.GetParticleSystem().Update(kStep);
    EXPECT_GT(m_Mission.GetParticleSystem().GetLiveCount(), 0);
    // Even the emitters whose rate is zero end: nothing runs once the blast's time is over.
    for (int step = 0; step < 200; ++step)
    {
        m_Mission.GetParticleSystem().Update(kStep);
    }
    EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount(), before);
    EXPECT_EQ(m_Mission.GetParticleSystem().GetLiveCount(), 0);
}

TEST_F(ProjectileParticlesTest, AMissilesTrailFollowsItAndEndsWithIt)
{
    SShotSpec spec = MakeSpec(kWeaponMissile, 5.0f, 5.0f, 1.0f);
    spec.m_Velocity = {10.0f, 0.0f, 0.0f};
    ProjectileHolder missile = MakeProjectile(spec);
    CParticleGroup* const group = missile->GetParticles().GetGroup();
    ASSERT_NE(group, nullptr);
    CParticleGroup& effects = m_Mission.GetEffectParticleGroup();
    // Counted after the missile was made, so its own group is included and the count must drop by
    // one when it goes.
    const int32_t children = effects.GetChildCount();
    missile->SetPosition(3.0f, 0.0f, 0.0f, true);
    Run(*missile, 0.2f);
    EXPECT_GT(group->GetParticleCount(), 0);
    const SParticleEmitter& trail = *missile->GetParticles().GetEmitters()[0];
    EXPECT_LT(trail.position[0], missile->GetPosition().x) << "the trail sits behind the missile";
    EXPECT_GT(trail.position[0], missile->GetPosition().x - 0.5f);
    // From here on group and trail point to things that went with the missile; just the mission's
    // own objects may be used.
    missile.reset();
    EXPECT_EQ(effects.GetChildCount(), children - 1) << "its group goes with it";
    m_Mission.GetParticleSystem().Update(kStep);
    EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount(), 0);
}

TEST_F(ProjectileParticlesTest, ALasersGlowsSitAtItsStartAndWhereItFallsOff)
{
    SShotSpec spec = MakeSpec(kWeaponLaser, -1.0f, 5.0f, 1.0f);
    spec.m_ExplosionLife = 3.0f;
    spec.m_Position = {1.0f, 2.0f, 0.0f};
    const ProjectileHolder laser = MakeProjectile(spec);
    // The beam starts at (1, 2) and meets this ship at distance 2, so the second glow belongs at
    // (3, 2).
    const TouchedHolder near = MakeTouched(kTagShip, 41, {3.0f, 2.0f, 0.0f});
    laser->TouchBeam(*near, 2.0f);
    // The glows are placed during the step, so a touch shows in them only after Update.
    laser->Update(kStep);
    const auto& glows = laser->GetParticles().GetEmitters();
    ASSERT_EQ(glows.size(), 3u);
    EXPECT_FLOAT_EQ(glows[0]->position[0], 1.0f);
    EXPECT_FLOAT_EQ(glows[0]->position[1], 2.0f);
    EXPECT_TRUE(glows[1]->active);
    EXPECT_FLOAT_EQ(glows[1]->position[0], 3.0f);
    EXPECT_FLOAT_EQ(glows[1]->position[1], 2.0f);
    // The number of glows is fixed when the laser is made. Those without a fall-off are switched
    // off, not removed, so code that walks the list has to look at active.
    EXPECT_FALSE(glows[2]->active) << "one fall-off: the third glow is off";
}

TEST_F(ProjectileParticlesTest, AFireballsContactBurstsSparksAndSetsItsSizesAgain)
{
    SShotSpec spec = MakeSpec(kWeaponFireball, 10.0f, 3.0f, 1.0f);
    spec.m_AdjustSize = false;
    const ProjectileHolder fireball = MakeProjectile(spec);
    const auto& emitters = fireball->GetParticles().GetEmitters();
    ASSERT_EQ(emitters.size(), 3u);
    EXPECT_FLOAT_EQ(emitters[0]->startTemplate.size, 2.0f);
    EXPECT_FLOAT_EQ(emitters[0]->endTemplate.size, 8.0f);
    EXPECT_FLOAT_EQ(emitters[1]->startTemplate.size, 4.0f);
    EXPECT_FLOAT_EQ(emitters[2]->endTemplate.size, 2.0f);
    // Taken after the fireball was made, so its three lasting emitters are not mistaken for sparks
    // from the contact.
    const int32_t before = m_Mission.GetParticleSystem().GetActiveEmitterCount();
    const TouchedHolder wall = MakeTouched(kTagMapTile, 42, {3.0f, 0.0f, 0.0f});
    fireball->OnContact(wall.get());
    EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount() - before, 2) << "one burst each side";
    const int32_t live = m_Mission.GetParticleSystem().GetLiveCount();
    // A step of zero length lets the bursts release their sparks, while emission by rate and
    // ageing get no time to change the count. The 20 are those of both bursts together.
    m_Mission.GetParticleSystem().Update(0.0f);
    EXPECT_EQ(m_Mission.GetParticleSystem().GetLiveCount() - live, 20);
}

// Uses no fixture, since that would bring a mission into being. Shots must then be made and
// stepped without any particle system to turn to.
TEST(ProjectileParticlesAloneTest, WithoutARunningMissionAShotHasNoEffects)
{
    SModelFiles files;
    for (const int32_t type :
         {kWeaponExplosion, kWeaponBullet, kWeaponMissile, kWeaponFireball, kWeaponLaser})
    {
        const ProjectileHolder shot = MakeProjectile(MakeSpec(type));
        ASSERT_NE(shot, nullptr) << type;
        EXPECT_TRUE(shot->GetParticles().GetEmitters().empty()) << type;
        EXPECT_EQ(shot->GetParticles().GetGroup(), nullptr) << type;
        EXPECT_TRUE(shot->Update(0.1f)) << type;
    }
}

} // namespace

TEST_F(ProjectileParticlesTest, SizesFromAPeerOfAnyValueMakeABoundedNumberOfParticles)
{
    // Turning a float into an integer is undefined in C++ when it is NaN or out of range, so a
    // count taken from such a size has to be bounded first. NaN also fails every ordered
    // comparison, so a plain test against a limit can let it through.
    for (const float size : {-7.0e20f, 1.0e30f, std::numeric_limits<float>::quiet_NaN(), 0.0f})
    {
        SCOPED_TRACE(size);
        const int32_t before = m_Mission.GetParticleSystem().GetActiveEmitterCount();
        // Strength 0 leaves out the ring, so exactly three emitters start whatever the size is.
        SShotSpec blast = MakeSpec(kWeaponExplosion, 1.0f, 0.0f, size);
        const ProjectileHolder explosion = MakeProjectile(blast);
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(m_Mission.GetParticleSystem().GetActiveEmitterCount() - before, 3);
        SShotSpec beam = MakeSpec(kWeaponLaser, -1.0f, 1.0f, 1.0f);
        // The same value now sets the number of glows, which has to stay between 1 and 100 even
        // for 1e30 or a negative number.
        beam.m_ExplosionLife = size;
        const ProjectileHolder laser = MakeProjectile(beam);
        ASSERT_NE(laser, nullptr);
        EXPECT_GE(laser->GetParticles().GetEmitters().size(), 1u);
        EXPECT_LE(laser->GetParticles().GetEmitters().size(), 100u);
        // Stepping matters too: the glows are placed and particles made with these values, not
        // just counted.
        Run(*laser, 0.1f);
    }
}
