/*
 * Checks the bursts an object plays when it appears or vanishes, and the sparkle emitters that go
 * with it. Both reach the world through the registered mission, played here by a double that owns
 * a real particle system and logs the burst requests. Sparkles come from CreateSparkles, called
 * with the flag set and a mission running. A mission is declared before the objects made under it,
 * so they are released while it is still registered.
 */
#include "GameObject/RunningMission.h"

#include "TestMatterObject.h"

#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleGroup.h"
#include "Core/Particles/ParticleSystem.h"
#include "Core/Particles/ParticleType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// m_Appear is true for an explosion and false for an implosion.
struct SBurst
{
    bool m_Appear;
    float m_Size;
    Corvath::Vector3 m_Point;
};

// A mission that runs for the length of a test and records the bursts it is asked for.
class CRecordingMission : public IRunningMission
{
public:
    CRecordingMission() : m_Group(m_System.CreateChild()), m_Type(m_System.CreateType())
    {
        m_Type->AddGeometry().SetQuad(1, 1);
        SetRunningMission(this);
    }
    ~CRecordingMission() { SetRunningMission(nullptr); }

    void SpawnExplosion(float size, const Corvath::Vector3& point) override
    {
        m_Bursts.push_back({true, size, point});
    }
    void SpawnImplosion(float size, const Corvath::Vector3& point) override
    {
        m_Bursts.push_back({false, size, point});
    }
    CParticleSystem& GetParticleSystem() override { return m_System; }
    CParticleGroup& GetObjectParticleGroup() override { return *m_Group; }
    CParticleType* GetSharedParticleType() override { return m_Type; }

    // Declared first because the constructor makes the group and the type from it, and members are
    // initialized in order of declaration.
    CParticleSystem m_System;
    CParticleGroup* m_Group;
    CParticleType* m_Type;
    std::vector<SBurst> m_Bursts;
};

TEST(SparklesTest, VisibilityChangesPlayBurstsOnlyInARunningMissionAndForUnghostedObjects)
{
    const auto alone = MakeTestObject();
    alone->SetVisible(false);
    EXPECT_FALSE(alone->IsVisible());

    CRecordingMission mission;
    const auto object = MakeTestObject({2, 3, 0});
    object->SetScale(2);
    // The object starts visible, so of these four calls only the second and the fourth change
    // anything: one implosion, then one explosion.
    object->SetVisible(true);
    object->SetVisible(false);
    object->SetVisible(false);
    object->SetVisible(true);
    ASSERT_EQ(mission.m_Bursts.size(), 2u);
    EXPECT_FALSE(mission.m_Bursts[0].m_Appear);
    EXPECT_TRUE(mission.m_Bursts[1].m_Appear);
    // A unit circle scaled by 2 gives size 2, and the point is the object's own position.
    EXPECT_FLOAT_EQ(mission.m_Bursts[0].m_Size, 2);
    EXPECT_FLOAT_EQ(mission.m_Bursts[1].m_Point.x, 2);
    EXPECT_FLOAT_EQ(mission.m_Bursts[1].m_Point.y, 3);

    object->SetGhost(1);
    object->SetVisible(false);
    EXPECT_EQ(mission.m_Bursts.size(), 2u);
}

TEST(SparklesTest, ACopyTakesTheVisibilityWithoutABurst)
{
    CRecordingMission mission;
    const auto hidden = MakeTestObject({2, 3, 0});
    hidden->SetVisible(false);
    // Hiding the source logged an implosion, which the last check on the copy must not find.
    mission.m_Bursts.clear();
    const ObjectHolder<IMatterObject> copy(static_cast<IMatterObject*>(hidden->Clone()));
    EXPECT_FALSE(copy->IsVisible());
    EXPECT_TRUE(mission.m_Bursts.empty());
    EXPECT_EQ(copy->GetBurstSize(), 1.0f);
    copy->SetScale(3);
    EXPECT_EQ(copy->GetBurstSize(), 3.0f);
}

TEST(SparklesTest, SparklesNeedTheFlagAndARunningMission)
{
    const auto alone = MakeTestObject();
    alone->SetSparkles(true);
    alone->CreateSparkles();
    EXPECT_EQ(alone->GetSparkleGroup(), nullptr);

    CRecordingMission mission;
    const auto plain = MakeTestObject();
    plain->CreateSparkles();
    EXPECT_EQ(plain->GetSparkleGroup(), nullptr);
    // Refusing must not leave an empty group behind either.
    EXPECT_EQ(mission.m_Group->GetChildCount(), 0);
}

TEST(SparklesTest, TwoEmittersFollowTheObjectInItsOwnGroupAndShowOnlyWhileItIsSeen)
{
    CRecordingMission mission;
    const auto object = MakeTestObject({1, -1, 0});
    object->SetScale(2);
    object->SetSparkles(true);
    object->SetSparkleSize(1.5f);
    object->SetSparkleColor(0x80FF0000);
    object->CreateSparkles();
    // A second call must add nothing: one group and two emitters are expected below.
    object->CreateSparkles();

    ASSERT_EQ(mission.m_Group->GetChildCount(), 1);
    EXPECT_EQ(object->GetSparkleGroup(), mission.m_Group->GetChild(0));
    EXPECT_NE(object->GetSparkleMove(), nullptr);
    EXPECT_EQ(mission.m_System.GetActiveEmitterCount(), 2);
    // Held by reference, so the active flags read further down are the emitters' current ones.
    const SParticleEmitter& ring = *object->GetSparkleEmitterA();
    const SParticleEmitter& glow = *object->GetSparkleEmitterB();
    EXPECT_EQ(ring.group, object->GetSparkleGroup());
    EXPECT_EQ(glow.type, mission.m_Type);
    EXPECT_FLOAT_EQ(ring.rateMinimum, 3);
    EXPECT_FLOAT_EQ(ring.rateMaximum, 6);
    EXPECT_FLOAT_EQ(ring.particleLife, 1.25f);
    EXPECT_FLOAT_EQ(ring.startTemplate.size, 0);
    EXPECT_FLOAT_EQ(ring.endTemplate.size, 1.75f);
    EXPECT_FLOAT_EQ(ring.endTemplate.colour[3], 0);
    EXPECT_FLOAT_EQ(ring.position[0], 1);
    EXPECT_FLOAT_EQ(glow.rateMinimum, 2);
    EXPECT_FLOAT_EQ(glow.particleLife, 2);
    EXPECT_FLOAT_EQ(glow.endTemplate.size, 10.5f);
    // 0x80FF0000 is alpha, red, green, blue from the top byte; the template stores red first and
    // alpha last, so alpha 0x80 becomes 128 / 255, about 0.502, in colour[3].
    EXPECT_FLOAT_EQ(glow.startTemplate.colour[0], 1);
    EXPECT_FLOAT_EQ(glow.startTemplate.colour[1], 0);
    EXPECT_NEAR(glow.startTemplate.colour[3], 128.0f / 255, 1e-6);
    EXPECT_FLOAT_EQ(glow.endTemplate.colour[3], 0);
    EXPECT_TRUE(ring.active && glow.active);

    object->SetGhost(2);
    EXPECT_FALSE(ring.active || glow.active);
    // Put back first, so that the ghost value no longer holds the emitters off when the object is
    // shown again.
    object->SetGhost(0);
    object->SetVisible(false);
    EXPECT_FALSE(ring.active || glow.active);
    object->SetVisible(true);
    EXPECT_TRUE(ring.active && glow.active);

    // The step is shorter than both particle lives, 1.25 and 2, so what is emitted in it can still
    // be counted.
    mission.m_System.Update(1.0f);
    EXPECT_GT(object->GetSparkleGroup()->GetParticleCount(), 0);
}

TEST(SparklesTest, AnObjectThatGoesTakesItsSparklesWithIt)
{
    CRecordingMission mission;
    auto object = MakeTestObject();
    object->SetSparkles(true);
    object->SetSparkleSize(1);
    object->CreateSparkles();
    mission.m_System.Update(1.0f);
    object.reset();
    // The group must go at once, the emitters by the next update and the particles by the one
    // after; the checks follow that order.
    EXPECT_EQ(mission.m_Group->GetChildCount(), 0);
    mission.m_System.Update(0.1f);
    EXPECT_EQ(mission.m_System.GetActiveEmitterCount(), 0);
    mission.m_System.Update(0.1f);
    EXPECT_EQ(mission.m_System.GetLiveCount(), 0);
}

} // namespace
