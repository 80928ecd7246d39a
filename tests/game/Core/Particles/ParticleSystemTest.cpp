/*
 * Checks the particle system from emission to recycling, along with the commands, colours,
 * vertices and game set built on it. Emitters create particles during an update, within limits per
 * update and on the live count. Groups then apply their commands and move the particles. A
 * particle past its life is marked dying and goes back to a pool at the next update, to be reused.
 * The live count, the group lists and the lists kept by type must stay in step throughout. Many
 * tests pass a time step of 0 to run these stages without moving time.
 */
#include "Core/Particles/ParticleSystem.h"
#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleEmitterCommands.h"
#include "Core/Particles/ParticleGroupCommands.h"
#include "Core/Particles/ParticleType.h"
#include "Core/Particles/ParticleVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace
{

// A system with one type of a single unit quad.
class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Type = m_System.CreateType();
        m_Type->AddGeometry().SetQuad(1.0f, 1.0f);
        // A fixed seed gives the random choices of emitters and commands the same sequence on each
        // run.
        m_System.GetRandom().SetSeed(7);
    }

    SParticleEmitter& MakeEmitter()
    {
        SParticleEmitter& emitter = *m_System.CreateEmitter();
        // A new emitter already feeds the root group, so the type is what is left to set.
        emitter.type = m_Type;
        return emitter;
    }

    // One particle made by a burst of one; its first update only makes it.
    SParticle& EmitOne(CParticleGroup* group = nullptr)
    {
        SParticleEmitter& emitter = MakeEmitter();
        emitter.burst = true;
        emitter.maximumCount = 1;
        if (group != nullptr)
        {
            emitter.group = group;
        }
        // A burst does not wait for time to pass, so a step of 0 is enough to emit the particle
        // without ageing anything.
        m_System.Update(0.0f);
        CParticleGroup& home = group != nullptr ? *group : m_System;
        // The group may already hold particles, and a new one is taken from the end of its list.
        return *home.GetParticle(home.GetParticleCount() - 1);
    }

    CParticleSystem m_System;
    CParticleType* m_Type = nullptr;
};

// One emitter setup with the live counts it should lead to. The length of the list also sets how
// many updates are run.
struct EmissionCase
{
    const char* name;
    std::function<void(CParticleSystem&, SParticleEmitter&)> setUp;
    float dt;
    // The live count after each update, and whether the emitter is still running after the last one.
    std::vector<int32_t> liveAfterUpdate;
    bool running;
};

TEST_F(ParticleSystemTest, EmittersHonourTheirRatesCountsAndTheSystemsLimits)
{
    const EmissionCase cases[] = {
        {"a burst of 300 at 150 per update takes two updates and stops",
         [](CParticleSystem& system, SParticleEmitter& emitter)
         {
             // The per-update allowance starts afresh with each update, so the burst of 300 goes
             // out as 150 and 150.
             system.m_UpdateLimit = 150;
             emitter.burst = true;
             emitter.maximumCount = 300;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {150, 300, 300},
         false},
        {"a rate of 0 never emits and keeps running",
         [](CParticleSystem&, SParticleEmitter& emitter)
         {
             // Ten updates without a particle must not make the emitter count as finished, nor may
             // a rate of 0 be turned into an interval by division.
             emitter.rateMinimum = 0.0f;
             emitter.rateMaximum = 0.0f;
         },
         0.1f,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"maximum 7 at 30 per second emits 3 in 0.1 s, then stops at 7",
         [](CParticleSystem&, SParticleEmitter& emitter)
         {
             // 30 per second over 0.1 s makes 3 due in each update. The third update stops at 7
             // after a single particle.
             emitter.maximumCount = 7;
             emitter.rateMinimum = 30.0f;
             emitter.rateMaximum = 30.0f;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {3, 6, 7, 7},
         false},
        {"budget class 0 passes its own loop, but creation still refuses it past the per-update limit",
         [](CParticleSystem& system, SParticleEmitter& emitter)
         {
             // The emitter makes all 300 attempts in its first update and 150 of them are refused.
             // The refused ones are used up as well, since the count stays at 150 afterwards.
             system.m_UpdateLimit = 150;
             emitter.budgetClass = 0;
             emitter.burst = true;
             emitter.maximumCount = 300;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {150, 150},
         false},
        {"a budget-exempt class 0 burst ignores the per-update limit",
         [](CParticleSystem& system, SParticleEmitter& emitter)
         {
             system.m_UpdateLimit = 150;
             emitter.budgetClass = 0;
             // With the exemption the limit of 150 is still in place, but creation no longer
             // applies it, so all 300 arrive at once.
             emitter.budgetExempt = true;
             emitter.burst = true;
             emitter.maximumCount = 300;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {300},
         false},
        {"class 2 waits at the live limit, then emits the rest once the first ones are retired",
         [](CParticleSystem& system, SParticleEmitter& emitter)
         {
             // The first 40 fill the live limit, and 10 are still owed. They reach age 0.3 in the
             // fourth update, past their life of 0.25, and are retired in the fifth. Retiring
             // comes before emission there, so the remaining 10 fit in the same update.
             system.m_LiveLimit = 40;
             emitter.budgetClass = 2;
             emitter.burst = true;
             emitter.maximumCount = 50;
             emitter.particleLife = 0.25f;
         },
         0.1f,
         {40, 40, 40, 40, 10},
         false},
        {"a lifetime stops a rate emitter",
         [](CParticleSystem&, SParticleEmitter& emitter)
         {
             // At 10 per second one particle is due in each 0.1 s step. The third step takes the
             // emitter to 0.3 s, past its lifetime of 0.25, and brings none.
             emitter.lifetime = 0.25f;
             emitter.rateMinimum = 10.0f;
             emitter.rateMaximum = 10.0f;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {1, 2, 2, 2},
         false},
        {"a rate emitter stops at its maximum even when more would be due in the same update",
         [](CParticleSystem&, SParticleEmitter& emitter)
         {
             // 50 per second makes 5 due in the first update, so the maximum has to be tested
             // between particles and not just once per update.
             emitter.maximumCount = 2;
             emitter.rateMinimum = 50.0f;
             emitter.rateMaximum = 50.0f;
             emitter.particleLife = 100.0f;
         },
         0.1f,
         {2, 2},
         false},
    };
    for (const EmissionCase& test : cases)
    {
        // Each case builds its own system instead of using the fixture's, because the cases change
        // the limits and leave particles alive.
        CParticleSystem system;
        CParticleType& type = *system.CreateType();
        type.AddGeometry().SetQuad(1.0f, 1.0f);
        SParticleEmitter& emitter = *system.CreateEmitter();
        emitter.type = &type;
        test.setUp(system, emitter);
        for (size_t update = 0; update < test.liveAfterUpdate.size(); ++update)
        {
            system.Update(test.dt);
            EXPECT_EQ(system.GetLiveCount(), test.liveAfterUpdate[update])
                << test.name << ", update " << update;
            // A type keeps its own list of particles, which must grow and shrink together with the
            // live count.
            EXPECT_EQ(type.m_Particles.size(), static_cast<size_t>(system.GetLiveCount())) << test.name;
        }
        // One more update lets an emitter that stopped in the last one leave the active list
        // before it is counted.
        system.Update(test.dt);
        EXPECT_EQ(system.GetActiveEmitterCount(), test.running ? 1 : 0) << test.name;
    }
}

TEST_F(ParticleSystemTest, AParticlePastItsLifeMovesOnceMoreAndIsGoneAtTheNextUpdate)
{
    SParticleEmitter& emitter = MakeEmitter();
    emitter.burst = true;
    emitter.maximumCount = 1;
    emitter.particleLife = 0.25f;
    emitter.startTemplate.velocity[0] = 1.0f;
    m_System.Update(0.1f);
    ASSERT_EQ(m_System.GetParticleCount(), 1);
    // The reference stays usable after the particle has been retired, because the pool keeps the
    // object. The checks at the end of the test rely on this.
    const SParticle& particle = *m_System.GetParticle(0);

    // The first update only made the particle. The next three move it by 1 * 0.1 each, and the
    // third of them takes its age to 0.3.
    const float expectedX[] = {0.1f, 0.2f, 0.3f};
    for (const float x : expectedX)
    {
        m_System.Update(0.1f);
        ASSERT_EQ(m_System.GetLiveCount(), 1);
        EXPECT_NEAR(particle.current.position[0], x, 1e-5f);
    }
    EXPECT_TRUE(particle.dying) << "age 0.3 is past the life of 0.25";
    // Retiring clears the group's list and the type's list and resets the particle, so its next
    // user does not inherit its age or its dying mark.
    m_System.Update(0.1f);
    EXPECT_EQ(m_System.GetLiveCount(), 0);
    EXPECT_EQ(m_System.GetParticleCount(), 0);
    EXPECT_TRUE(m_Type->m_Particles.empty());
    EXPECT_EQ(m_System.GetPoolCount(), 1) << "the particle waits in the pool";
    EXPECT_FALSE(particle.dying);
    EXPECT_EQ(particle.age, 0.0f);
}

// Template positions are relative to the emitter, so x starts at 3 + 1 = 4 and ends at 3 + 5 = 8.
// The emitter moves first, by 10 * 0.1 = 1 along y, and the particle starts from that new place.
// Its current data begins as a copy of the start.
TEST_F(ParticleSystemTest, AParticleStartsFromTheTemplatesAtTheEmittersPosition)
{
    SParticleEmitter& emitter = MakeEmitter();
    emitter.burst = true;
    emitter.maximumCount = 1;
    emitter.position[0] = 3.0f;
    emitter.velocity[1] = 10.0f;
    emitter.startTemplate.position[0] = 1.0f;
    emitter.endTemplate.position[0] = 5.0f;
    emitter.startTemplate.size = 2.0f;
    m_System.Update(0.1f);
    const SParticle& particle = *m_System.GetParticle(0);
    EXPECT_FLOAT_EQ(particle.start.position[0], 4.0f);
    EXPECT_FLOAT_EQ(particle.start.position[1], 1.0f) << "the emitter moved before it emitted";
    EXPECT_FLOAT_EQ(particle.end.position[0], 8.0f);
    EXPECT_FLOAT_EQ(particle.current.position[0], 4.0f);
    EXPECT_FLOAT_EQ(particle.current.size, 2.0f);
}

TEST_F(ParticleSystemTest, RecycledEmittersAndParticlesComeBackWithTheirDefaults)
{
    SParticleEmitter& first = MakeEmitter();
    first.rateMinimum = 99.0f;
    first.AddCommand(new CParticleEmitterCommand_RandomSize(true));
    first.Stop();
    first.Stop();
    // The stopped emitter leaves the active list during an update, and only then can CreateEmitter
    // hand it out again.
    m_System.Update(0.1f);
    EXPECT_EQ(m_System.GetActiveEmitterCount(), 0);
    // Two emitters are requested in a row to expose a double entry in the free list, which would
    // give both callers the same object.
    SParticleEmitter* const again = m_System.CreateEmitter();
    SParticleEmitter* const fresh = m_System.CreateEmitter();
    EXPECT_EQ(again, &first) << "the stopped emitter is reused";
    EXPECT_NE(fresh, again) << "stopping twice must not put it on the free list twice";
    EXPECT_EQ(again->rateMinimum, 1.0f);
    EXPECT_TRUE(again->commands.empty());
    EXPECT_EQ(again->group, &m_System);
    EXPECT_FALSE(again->stopping);
}

// Each refusal returns null. No update runs in this test, so the per-update count is never reset.
// The first particle uses the allowance of 1 and the second is refused. An exempt one gets through
// and brings the live count to 2, where even an exempt particle is turned away.
TEST_F(ParticleSystemTest, CreationRefusesForeignOrMissingTypesAndFullLimits)
{
    CParticleSystem other;
    CParticleType* const foreign = other.CreateType();
    EXPECT_EQ(m_System.CreateParticle(nullptr, 0, false), nullptr);
    EXPECT_EQ(m_System.CreateParticle(foreign, 0, false), nullptr);
    m_System.m_LiveLimit = 2;
    m_System.m_UpdateLimit = 1;
    EXPECT_NE(m_System.CreateParticle(m_Type, 0, false), nullptr);
    EXPECT_EQ(m_System.CreateParticle(m_Type, 0, false), nullptr) << "per-update limit";
    EXPECT_NE(m_System.CreateParticle(m_Type, 0, true), nullptr) << "exempt";
    EXPECT_EQ(m_System.CreateParticle(m_Type, 0, true), nullptr) << "the live limit holds for everyone";
    EXPECT_EQ(m_System.GetLiveCount(), 2);
}

TEST_F(ParticleSystemTest, ThePoolIsReservedAndUsedBeforeNewParticles)
{
    m_System.ReservePool();
    EXPECT_EQ(m_System.GetPoolCount(), 1000);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_NE(m_System.CreateParticle(m_Type, 0, false), nullptr);
    }
    // Ten creations take ten particles from the pool, which shows that the reserve is used up
    // before anything new is allocated.
    EXPECT_EQ(m_System.GetPoolCount(), 990);
}

// One group command and what it should make of the test's particle. The command is built on the
// heap and handed to the group, and the test does not delete it.
struct GroupCommandCase
{
    const char* name;
    std::function<CParticleGroupCommand*()> make;
    float expectedAlpha;
    float expectedSize;
    float expectedX;
};

TEST_F(ParticleSystemTest, GroupCommandsChangeTheirGroupsParticles)
{
    // A particle a quarter through its life: start size 1, end size 3; start colour alpha 1, end alpha 0;
    // at x 0 with no velocity. One update of a second applies the command, then moves the particle.
    const GroupCommandCase cases[] = {
        {"sharp fade", [] { return new CParticleGroupCommand_SharpFade(true); }, 0.5f, 1.0f, 0.0f},
        {"fade", [] { return new CParticleGroupCommand_Fade(true); }, 0.9375f, 1.0f, 0.0f},
        {"linear fade", [] { return new CParticleGroupCommand_LinearFade(true); }, 0.75f, 1.0f, 0.0f},
        {"lerp of size only", [] { return new CParticleGroupCommand_LerpData(false, true); }, 1.0f, 1.5f,
         0.0f},
        {"lerp of size and colour", [] { return new CParticleGroupCommand_LerpData(true, true); }, 0.75f,
         1.5f, 0.0f},
        {"move, not scaled by the time step",
         []
         {
             auto* const move = new CParticleGroupCommand_Move(true);
             move->m_Offset[0] = 2.0f;
             return move;
         },
         1.0f, 1.0f, 2.0f},
        {"vortex: pulled towards a centre 4 units along x",
         []
         {
             auto* const vortex = new CParticleGroupCommand_Vortex(true);
             vortex->m_Centre[0] = 4.0f;
             vortex->m_Radius = 8.0f;
             vortex->m_Pull = 2.0f;
             return vortex;
         },
         1.0f, 1.0f, 1.0f},
        {"vortex: nothing beyond its radius",
         []
         {
             auto* const vortex = new CParticleGroupCommand_Vortex(true);
             vortex->m_Centre[0] = 4.0f;
             vortex->m_Radius = 3.0f;
             vortex->m_Pull = 2.0f;
             return vortex;
         },
         1.0f, 1.0f, 0.0f},
    };
    // With t = 500 / 2000 = 0.25, the sharp fade gives 1 - sqrt(t) = 0.5, the fade 1 - t * t =
    // 0.9375 and the linear fade 1 - t = 0.75. The size goes from 1 towards 3, reaching 1 + 2 *
    // 0.25 = 1.5. In the vortex the particle is halfway out to the radius and gets half the pull
    // of 2, so it moves 1 in the second.
    for (const GroupCommandCase& test : cases)
    {
        CParticleGroup& group = *m_System.CreateChild();
        group.AddCommand(test.make());
        SParticle& particle = *m_System.CreateParticle(m_Type, 0, false);
        // The particle is created in the root group and has to be moved, or the child's command
        // would not reach it.
        m_System.MoveToGroup(particle, group);
        particle.end.size = 3.0f;
        particle.end.colour[3] = 0.0f;
        // The commands act before the particles move by their velocity over the second.
        particle.life = 2000.0f;
        // The age must still be 500 when the command runs. Ageing first would make t 501 / 2000
        // and the linear fade 0.7495, outside the tolerance.
        particle.age = 500.0f;
        group.Update(1.0f);
        EXPECT_NEAR(particle.current.colour[3], test.expectedAlpha, 1e-5f) << test.name;
        EXPECT_NEAR(particle.current.size, test.expectedSize, 1e-5f) << test.name;
        EXPECT_NEAR(particle.current.position[0], test.expectedX, 1e-5f) << test.name;
        // Removing the group marks its particle, and the update that follows retires it. The next
        // case's group is then child 0 again.
        m_System.RemoveChild(0);
        m_System.Update(0.0f);
        EXPECT_EQ(m_System.GetLiveCount(), 0) << test.name;
    }
}

// The child has a fade of its own, so its particle is under both the child's command and the
// parent's.
TEST_F(ParticleSystemTest, AGroupsCommandsActOnTheWholeSubtreeButNotAbove)
{
    CParticleGroup& parent = *m_System.CreateChild();
    CParticleGroup& child = *parent.CreateChild();
    auto* const move = new CParticleGroupCommand_Move(true);
    move->m_Offset[1] = 1.0f;
    child.AddCommand(new CParticleGroupCommand_LinearFade(true));
    parent.AddCommand(move);
    SParticle& inChild = EmitOne(&child);
    // This call also runs an update, which moves the child's particle for the first time. The two
    // updates below bring it to 3. The steps count in full although the time step is 0.
    SParticle& inRoot = EmitOne();
    m_System.Update(0.0f);
    m_System.Update(0.0f);
    EXPECT_FLOAT_EQ(inChild.current.position[1], 3.0f) << "one step in each of three updates";
    EXPECT_FLOAT_EQ(inRoot.current.position[1], 0.0f);
}

TEST_F(ParticleSystemTest, RemovingAGroupRetiresItsParticlesAndSendsItsEmittersToTheRoot)
{
    CParticleGroup& group = *m_System.CreateChild();
    CParticleGroup& grandchild = *group.CreateChild();
    EmitOne(&group);
    EmitOne(&grandchild);
    SParticleEmitter& feeding = MakeEmitter();
    feeding.group = &grandchild;
    // A rate of 0 keeps this emitter running without adding particles that would upset the counts
    // below.
    feeding.rateMinimum = 0.0f;
    feeding.rateMaximum = 0.0f;
    ASSERT_EQ(m_System.GetLiveCount(), 2);
    m_System.RemoveChild(0);
    EXPECT_EQ(m_System.GetChildCount(), 0);
    // The emitter pointed at a group that is now gone, so it must be led back to the root before
    // the next update uses it.
    EXPECT_EQ(feeding.group, &m_System);
    m_System.Update(0.1f);
    // Both particles are retired, one from the removed group and one from the group below it, and
    // both end up in the pool.
    EXPECT_EQ(m_System.GetLiveCount(), 0);
    EXPECT_EQ(m_System.GetPoolCount(), 2);
}

// The order of the indices matters. The type has shapes 0 and 1, so 1 is taken first, then 2 and
// -1 must leave it in place, and 0 shows that a valid index still works.
TEST_F(ParticleSystemTest, GeometryIndicesAreTakenOnlyWhenTheTypeHasThem)
{
    m_Type->AddGeometry().SetQuad(2.0f, 2.0f);
    SParticle& particle = *m_System.CreateParticle(m_Type, 0, false);
    for (const auto& [index, expected] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 1}, {-1, 1}, {0, 0}})
    {
        particle.SetGeometry(index);
        EXPECT_EQ(particle.geometry, expected) << index;
    }
    CParticleEmitterCommand_RandomGeometry none;
    SParticleEmitter& emitter = MakeEmitter();
    none.Apply(emitter, particle);
    EXPECT_EQ(particle.geometry, 0) << "an empty list chooses nothing";
    CParticleEmitterCommand_RandomGeometry outside;
    // The one index offered is not among the type's two shapes, so the choice is made but the
    // particle keeps shape 0.
    outside.m_Geometries = {5};
    outside.Apply(emitter, particle);
    EXPECT_EQ(particle.geometry, 0);
}

TEST(ParticleColourTest, HsvConvertsBySectorAndWrapsTheHue)
{
    struct Case
    {
        float hsv[3];
        float rgb[3];
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},         {{1.0f / 3.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
        {{2.0f / 3.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},  {{1.5f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},
        {{-0.25f, 1.0f, 0.5f}, {0.25f, 0.0f, 0.5f}},      {{0.3f, 0.0f, 0.4f}, {0.4f, 0.4f, 0.4f}},
        {{1.0f / 12.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.0f}},
    };
    // Hue runs from 0 to 1 and wraps: 1.5 counts as 0.5, which is cyan, and -0.25 as 0.75. The
    // latter lies halfway through the sector from blue to magenta, so at value 0.5 red is 0.25 and
    // blue 0.5. With saturation 0 the hue has no effect and the result is grey.
    for (const Case& test : cases)
    {
        float rgb[3];
        HsvToRgb(test.hsv[0], test.hsv[1], test.hsv[2], rgb);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(rgb[i], test.rgb[i], 1e-5f) << "hue " << test.hsv[0] << " channel " << i;
        }
    }
}

float Length(const float (&v)[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The x axis turned by the quaternion.
void TurnedXAxis(const float (&q)[4], float (&out)[3])
{
    // The quaternion is stored as x, y, z, w and must have unit length. The result is the first
    // column of its rotation matrix. For a quarter turn about z, z = w = 0.7071 gives (0, 1, 0).
    out[0] = 1.0f - 2.0f * (q[1] * q[1] + q[2] * q[2]);
    out[1] = 2.0f * (q[0] * q[1] + q[3] * q[2]);
    out[2] = 2.0f * (q[0] * q[2] - q[3] * q[1]);
}

TEST_F(ParticleSystemTest, EmitterCommandsPlaceAndLaunchWithinTheirRanges)
{
    SParticleEmitter& emitter = MakeEmitter();
    // Repeated draws test the random ranges, with a slack of 1e-4 for rounding. No update runs in
    // the loop, so the particles are created exempt from the per-update limit.
    for (int draw = 0; draw < 200; ++draw)
    {
        SParticle& particle = *m_System.CreateParticle(m_Type, 0, true);

        CParticleEmitterCommand_Explosion explosion;
        explosion.m_SpeedMinimum = 2.0f;
        explosion.m_SpeedMaximum = 3.0f;
        explosion.Apply(emitter, particle);
        const float speed = Length(particle.start.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // The start and end data are expected to get the same velocity, and the same position
        // below.
        EXPECT_FLOAT_EQ(particle.end.velocity[0], particle.start.velocity[0]);

        CParticleEmitterCommand_LocationSphere sphere;
        sphere.m_DistanceMinimum = 1.0f;
        sphere.m_DistanceMaximum = 1.5f;
        sphere.Apply(emitter, particle);
        const float distance = Length(particle.start.position);
        EXPECT_GE(distance, 1.0f - 1e-4f);
        EXPECT_LE(distance, 1.5f + 1e-4f);
        EXPECT_FLOAT_EQ(particle.end.position[2], particle.start.position[2]);

        // The implosion gets a new particle because the first already has the velocity and
        // position given by the two commands above.
        SParticle& inward = *m_System.CreateParticle(m_Type, 0, true);
        CParticleEmitterCommand_Implosion implosion;
        implosion.m_DistanceMinimum = 4.0f;
        implosion.m_DistanceMaximum = 4.0f;
        implosion.Apply(emitter, inward);
        for (int axis = 0; axis < 3; ++axis)
        {
            // With the time left at its default of 0.5 s, a distance of 4 needs a speed of 8
            // towards the centre. Start position plus half the velocity must therefore come to 0
            // on each axis.
            EXPECT_NEAR(inward.start.position[axis] + inward.start.velocity[axis] * 0.5f, 0.0f, 1e-4f)
                << "reaches the centre after its time";
        }
    }
}

// The particle's own x axis must end up along the jet. Directions straight along x are the hard
// cases: the turn is none or half a circle, and a rotation axis built from a cross product would
// have length 0. The NaN check guards against that.
TEST_F(ParticleSystemTest, AJetLaunchesAlongItsDirectionAndTurnsTheParticleWithIt)
{
    struct Case
    {
        float direction[3];
        float speed;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, 4.0f},  {{0.0f, -1.0f, 0.0f}, 2.0f}, {{0.6f, 0.8f, 0.0f}, 5.0f},
        {{-1.0f, 0.0f, 0.0f}, 3.0f}, {{1.0f, 0.0f, 0.0f}, 1.0f},
    };
    SParticleEmitter& emitter = MakeEmitter();
    for (const Case& test : cases)
    {
        SParticle& particle = *m_System.CreateParticle(m_Type, 0, true);
        CParticleEmitterCommand_Jet jet;
        for (int axis = 0; axis < 3; ++axis)
        {
            jet.m_Direction[axis] = test.direction[axis];
        }
        // Equal limits leave nothing random, so the velocity can be compared exactly as direction
        // times speed.
        jet.m_SpeedMinimum = test.speed;
        jet.m_SpeedMaximum = test.speed;
        jet.Apply(emitter, particle);
        float facing[3];
        TurnedXAxis(particle.start.orientation, facing);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(particle.start.velocity[axis], test.direction[axis] * test.speed, 1e-5f);
            EXPECT_NEAR(facing[axis], test.direction[axis], 1e-4f)
                << "direction " << test.direction[0] << ", " << test.direction[1] << " axis " << axis;
            EXPECT_FALSE(std::isnan(particle.start.orientation[axis]));
        }
    }
}

// The order is size, then orientation, then position, and a different order would move the
// corners. The quad's two triangles repeat two corners, so vertices 1 and 4 match, as do 2 and 3.
TEST(ParticleVertexTest, AGeometryIsScaledTurnedMovedAndColoured)
{
    SParticleGeometry quad;
    quad.SetQuad(1.0f, 0.5f);
    quad.SetQuadTexture(0.25f, 0.5f, 0.375f, 0.625f);
    SParticleData data;
    data.size = 2.0f;
    // A quarter turn counter-clockwise about z.
    data.orientation[2] = std::sin(std::numbers::pi_v<float> / 4.0f);
    data.orientation[3] = std::cos(std::numbers::pi_v<float> / 4.0f);
    data.position[0] = 5.0f;
    data.position[2] = 1.0f;
    data.colour[0] = 1.0f;
    data.colour[1] = 0.5f;
    data.colour[2] = -1.0f;
    data.colour[3] = 0.25f;
    SParticleVertex vertices[6];
    WriteParticleVertices(data, quad, vertices);
    // Corner (-0.5, 0.25) scaled to (-1, 0.5), turned to (-0.5, -1), moved by (5, 0, 1).
    const float expected[6][5] = {
        {4.5f, -1.0f, 1.0f, 0.25f, 0.5f},   {4.5f, 1.0f, 1.0f, 0.375f, 0.5f},
        {5.5f, -1.0f, 1.0f, 0.25f, 0.625f}, {5.5f, -1.0f, 1.0f, 0.25f, 0.625f},
        {4.5f, 1.0f, 1.0f, 0.375f, 0.5f},   {5.5f, 1.0f, 1.0f, 0.375f, 0.625f},
    };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(vertices[i].x, expected[i][0], 1e-5f) << i;
        EXPECT_NEAR(vertices[i].y, expected[i][1], 1e-5f) << i;
        EXPECT_NEAR(vertices[i].z, expected[i][2], 1e-5f) << i;
        EXPECT_EQ(vertices[i].u, expected[i][3]) << i;
        EXPECT_EQ(vertices[i].v, expected[i][4]) << i;
        // The colour is packed as alpha, red, green, blue. Blue of -1 is held at 0 instead of
        // wrapping. Alpha 0.25 becomes 0x40, where cutting 63.75 down would give 0x3F.
        EXPECT_EQ(vertices[i].colour, 0x40FF8000u) << i;
    }
}

TEST(GameParticleSetTest, HasTheGamesTypesGroupsAndLimits)
{
    CGameParticleSet set(nullptr);
    const CParticleSystem& system = set.m_System;
    EXPECT_EQ(system.m_LiveLimit, 15000);
    EXPECT_EQ(system.m_UpdateLimit, 150);
    // The pool is already filled by the constructor, so play starts with particles to hand.
    EXPECT_EQ(system.GetPoolCount(), 1000);
    ASSERT_EQ(system.GetTypeCount(), 2);
    EXPECT_EQ(set.m_Additive->GetGeometryCount(), 24);
    EXPECT_EQ(set.m_Alpha->GetGeometryCount(), 2);
    EXPECT_EQ(set.m_Additive->m_SourceBlend, 5);
    EXPECT_EQ(set.m_Additive->m_DestinationBlend, 2);
    EXPECT_EQ(set.m_Alpha->m_SourceBlend, 5);
    EXPECT_EQ(set.m_Alpha->m_DestinationBlend, 6);
    EXPECT_EQ(system.GetChildCount(), 4);

    struct Extent
    {
        const CParticleType* type;
        int32_t geometry;
        float left, right, top, bottom, u0, v0, u1, v1;
    };
    // A sample of the shapes, with corners and texture coordinates. Shape 23 runs from 0 to 2 and
    // not evenly about 0, so it reaches forward from the particle's position and turns about its
    // left edge. Shape 2 is half as high as it is wide, in the quad and in the texture alike.
    const Extent extents[] = {
        {set.m_Additive, 0, -0.5f, 0.5f, 0.5f, -0.5f, 0.0f, 0.0f, 0.125f, 0.125f},
        {set.m_Additive, 2, -0.5f, 0.5f, 0.25f, -0.25f, 0.125f, 0.0625f, 0.25f, 0.125f},
        {set.m_Additive, 12, -0.5f, 0.5f, 0.5f, -0.5f, 0.125f, 0.125f, 0.25f, 0.25f},
        {set.m_Additive, 22, -0.5f, 0.5f, 0.5f, -0.5f, 0.125f, 0.75f, 0.25f, 0.875f},
        {set.m_Additive, 23, 0.0f, 2.0f, 0.5f, -0.5f, 0.25f, 0.0625f, 0.5f, 0.125f},
        {set.m_Alpha, 1, -1.0f, 1.0f, 0.25f, -0.25f, 0.25f, 0.0f, 0.5f, 0.125f},
    };
    for (const Extent& extent : extents)
    {
        const SParticleGeometry& geometry = *extent.type->GetGeometry(extent.geometry);
        ASSERT_EQ(geometry.GetTriangleCount(), 2);
        // The first vertex is the top-left corner, the last the bottom-right one.
        const SParticleGeometryVertex& topLeft = geometry.vertices.front();
        const SParticleGeometryVertex& bottomRight = geometry.vertices.back();
        EXPECT_FLOAT_EQ(topLeft.x, extent.left) << extent.geometry;
        EXPECT_FLOAT_EQ(bottomRight.x, extent.right) << extent.geometry;
        EXPECT_FLOAT_EQ(topLeft.y, extent.top) << extent.geometry;
        EXPECT_FLOAT_EQ(bottomRight.y, extent.bottom) << extent.geometry;
        EXPECT_FLOAT_EQ(topLeft.u, extent.u0) << extent.geometry;
        // The top-left corner has the largest y but the smallest v, as v grows downwards.
        EXPECT_FLOAT_EQ(topLeft.v, extent.v0) << extent.geometry;
        EXPECT_FLOAT_EQ(bottomRight.u, extent.u1) << extent.geometry;
        EXPECT_FLOAT_EQ(bottomRight.v, extent.v1) << extent.geometry;
    }
}

TEST(GameParticleSetTest, TheExplosionColourStaysInItsPurpleRangeAndEndsTransparent)
{
    CGameParticleSet set(nullptr);
    SParticleEmitter& emitter = *set.m_System.CreateEmitter();
    for (int draw = 0; draw < 100; ++draw)
    {
        SParticle& particle = *set.m_System.CreateParticle(set.m_Additive, 0, true);
        set.m_ExplosionColour.Apply(emitter, particle);
        const float* const start = particle.start.colour;
        EXPECT_EQ(start[3], 1.0f);
        EXPECT_EQ(particle.end.colour[3], 0.0f);
        // Hues from 285 to 315 degrees: red and blue lead, green is the smallest channel.
        EXPECT_LE(start[1], start[0]);
        EXPECT_LE(start[1], start[2]);
        // Green is the smallest channel, so the larger of red and blue equals the colour's HSV
        // value, which must be at least 0.8.
        EXPECT_GE(std::max(start[0], start[2]), 0.8f - 1e-5f);
        // Marking the particle and updating with a step of 0 sends it back to the pool, so the
        // hundred draws do not pile up live particles.
        set.m_System.MarkDying(particle);
        set.m_System.Update(0.0f);
    }
}

} // namespace
