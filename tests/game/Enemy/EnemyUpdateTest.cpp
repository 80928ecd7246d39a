/*
 * Steps an enemy pilot by hand and checks the steering request that each step leaves behind. A
 * test places the objects, picks a pattern or a script, calls Update with a game time and a step
 * length, then reads the move vector, facing and fire mask. The request starts afresh with each
 * Update, so it must be read before the next one, while path direction, wave phase, random value
 * and fire spacing carry over from step to step. A fake host runs a test's own function where a
 * script would run.
 */
#include "Enemy/Enemy.h"

#include "TestFlyer.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace
{
constexpr float kStep = 1.0f / 30.0f;

// A script host that runs a test's function in place of a script.
class CFakeHost final : public IEnemyScriptHost
{
public:
    explicit CFakeHost(std::function<void(CEnemy&)> function) : m_Function(std::move(function))
    {
        SetEnemyScriptHost(this);
    }
    ~CFakeHost() { SetEnemyScriptHost(nullptr); }
    // A copy's destructor would unregister the host while the original is still in use.
    CFakeHost(const CFakeHost&) = delete;
    CFakeHost& operator=(const CFakeHost&) = delete;

    void CallEnemyFunction(const std::string& name, CEnemy& enemy) override
    {
        m_Names.push_back(name);
        m_Function(enemy);
    }

    std::vector<std::string> m_Names;

private:
    std::function<void(CEnemy&)> m_Function;
};

// The order of the members matters: each object must exist before the pilot or flyer built on it,
// and is destroyed after it.
class EnemyUpdateTest : public ::testing::Test
{
protected:
    void Place(const Corvath::Vector3& p) { m_Object->SetPosition(p.x, p.y, p.z, true); }

    ObjectHolder<CTestMatterObject> m_Object = MakeTestObject({0, 0, 0});
    CEnemy m_Pilot{*m_Object};
    ObjectHolder<CTestMatterObject> m_TargetObject = MakeTestObject({0, 0, 0});
    CTestFlyer m_Target{m_TargetObject.get()};
};

TEST_F(EnemyUpdateTest, PatrolFlipsWithinReachAndAddsNothingThatStep)
{
    m_Pilot.SetScript("", {10, 0, 0});
    m_Pilot.SetMovementPattern(EMovementPattern::Patrol);
    m_Pilot.Update(0.0, kStep);
    EXPECT_TRUE(m_Pilot.GetRequest().m_Move);
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.x, 1.0f);

    // 0.04 short of the end counts as arrived. The step that notices it only turns the path round;
    // the move back starts with the next step, from the same place.
    Place({9.96f, 0, 0});
    m_Pilot.Update(0.1, kStep);
    EXPECT_TRUE(m_Pilot.GetMovementDirection());
    EXPECT_FALSE(m_Pilot.GetRequest().m_Move);
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.x, 0.0f);

    m_Pilot.Update(0.2, kStep);
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.x, -1.0f) << "back toward the origin";
}

struct SChaseRow
{
    const char* m_Name;
    float m_Distance;
    bool m_Moves;
    bool m_Fires;
};

class EnemyChaseTest : public EnemyUpdateTest, public ::testing::WithParamInterface<SChaseRow>
{
};

// Going outward, the pilot stands and fires at 9, closes in while firing at 12 and 13, only closes
// in at 14 and does neither at 61. The margin at 13 is inclusive. No limits are set here, so the
// rows depend on the pilot's default distances.
TEST_P(EnemyChaseTest, MovesAndFiresByDistance)
{
    const SChaseRow& row = GetParam();
    m_TargetObject->SetPosition(row.m_Distance, 0, 0, true);
    m_Pilot.ChaseMovement(&m_Target);
    m_Pilot.Update(0.0, kStep);
    const SSteerRequest& request = m_Pilot.GetRequest();
    EXPECT_EQ(request.m_Move, row.m_Moves);
    EXPECT_FLOAT_EQ(request.m_MoveVector.x, row.m_Moves ? 1.0f : 0.0f);
    EXPECT_EQ(request.m_FireMask, row.m_Fires ? CEnemy::kAllFireGroups : 0u);
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyChaseTest,
                         ::testing::Values(SChaseRow{"inside proximity", 9.0f, false, true},
                                           SChaseRow{"within fire margin", 12.0f, true, true},
                                           SChaseRow{"at fire margin", 13.0f, true, true},
                                           SChaseRow{"beyond fire margin", 14.0f, true, false},
                                           SChaseRow{"out of view", 61.0f, false, false}),
                         [](const auto& info)
                         {
                             // GoogleTest does not accept spaces in the name of a parameterised
                             // test.
                             std::string name = info.param.m_Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(EnemyUpdateTest, SpreadJittersTheAimOncePer121Steps)
{
    m_TargetObject->SetPosition(0, 20, 0, true);
    // Straight up, pi / 2. The loop compares with this exactly, so it has to be computed as the
    // pilot does it; a difference in the last bit would count as jitter on every step.
    const float aim = std::atan2(20.0f, 0.0f);
    m_Pilot.SetSpreadAttack(true);
    m_Pilot.AttackCharacter(&m_Target);
    std::vector<int> jittered;
    for (int step = 1; step <= 242; ++step)
    {
        m_Pilot.Update(step * kStep, kStep);
        const float face = m_Pilot.GetRequest().m_FaceAngle;
        if (face != aim)
        {
            jittered.push_back(step);
            // As written: a jitter in [-1, -0.8) radians, not one about the aim.
            EXPECT_FLOAT_EQ(face, aim + 0.2f * static_cast<float>(m_Pilot.GetRandomValue()) - 1.0f);
        }
        EXPECT_TRUE(m_Pilot.GetRequest().m_Face);
    }
    EXPECT_EQ(jittered, (std::vector<int>{121, 242}));
}

TEST_F(EnemyUpdateTest, ScriptFireAndAttackRequestsCombine)
{
    CFakeHost host([](CEnemy& enemy) { enemy.RequestFire(4); });
    m_Pilot.SetScript("Attack", {});
    m_Pilot.SetFireGroup(1);
    m_Pilot.AttackPoint(5, 0);
    m_Pilot.Update(1.0, kStep);
    // The attack contributes mask 1 and the script 4, which combine to 5; neither may overwrite
    // the other.
    EXPECT_EQ(m_Pilot.GetRequest().m_FireMask, 5u);
}

TEST_F(EnemyUpdateTest, AttackSpeedSpacesAttackFire)
{
    m_Pilot.SetAttackSpeed(0.5f);
    m_Pilot.AttackPoint(5, 0);
    std::vector<uint32_t> masks;
    // The 0.5 s is counted from the last shot: 1.0 fires, 1.2 is 0.2 s later and does not, 1.6 is
    // 0.6 s later and fires, 1.7 is too soon again. A pilot with no fire group set fires with the
    // full mask.
    for (const double now : {1.0, 1.2, 1.6, 1.7})
    {
        m_Pilot.Update(now, kStep);
        masks.push_back(m_Pilot.GetRequest().m_FireMask);
    }
    EXPECT_EQ(masks, (std::vector<uint32_t>{0xFFFF, 0, 0xFFFF, 0}));
    m_Pilot.SetAttackEnabled(false);
    // At 5.0 the spacing has long run out, so only the disabled attack can hold the fire back.
    m_Pilot.Update(5.0, kStep);
    EXPECT_EQ(m_Pilot.GetRequest().m_FireMask, 0u) << "attack disabled";
}

TEST_F(EnemyUpdateTest, ZeroLengthPathsFeedNoNotANumber)
{
    for (const EMovementPattern pattern : {EMovementPattern::Oval, EMovementPattern::Sine})
    {
        SCOPED_TRACE(static_cast<int>(pattern));
        // The path starts and ends where the object stands. Its length is 0, and dividing by it to
        // get a direction would give not-a-number.
        m_Pilot.SetScript("", m_Object->GetPosition());
        m_Pilot.SetMovementPattern(pattern);
        // Several steps are needed because the wave phase is kept between them: a bad value from
        // one step would spoil the next.
        for (int step = 0; step < 4; ++step)
        {
            m_Pilot.Update(step * kStep, kStep);
            const SSteerRequest& request = m_Pilot.GetRequest();
            EXPECT_TRUE(std::isfinite(request.m_MoveVector.x) && std::isfinite(request.m_MoveVector.y));
            EXPECT_FALSE(request.m_Move);
            EXPECT_TRUE(std::isfinite(m_Pilot.GetWavePhase()));
        }
    }
}

TEST_F(EnemyUpdateTest, SinePathRunsTowardItsEndAndTurnsAtItsLength)
{
    m_Pilot.SetScript("", {20, 0, 0});
    m_Pilot.SetMovementPattern(EMovementPattern::Sine);
    // No amplitude flattens the wave, so the move vector points straight along the path.
    m_Pilot.SetWaveAmplitude(0.0f);
    m_Pilot.Update(0.0, kStep);
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.x, 1.0f);
    EXPECT_FLOAT_EQ(m_Pilot.GetWavePhase(), 5.0f) << "0 along the path plus the correction time";
    // 16 along the path plus 5 gives 21. That phase is past the end, but the turn comes only on
    // the following step, which adds no move, as when a patrol turns.
    Place({16, 0, 0});
    m_Pilot.Update(0.1, kStep);
    EXPECT_FLOAT_EQ(m_Pilot.GetWavePhase(), 21.0f);
    m_Pilot.Update(0.2, kStep);
    EXPECT_TRUE(m_Pilot.GetMovementDirection()) << "phase 21 is past the length 20";
    EXPECT_FALSE(m_Pilot.GetRequest().m_Move);
}

TEST_F(EnemyUpdateTest, BlockMovesAlongTheHeadingWithoutATarget)
{
    // A heading of pi / 2 points along +y, so a speed of 0.5 should appear in y alone. The
    // tolerance allows for rounding in the sine.
    m_Object->SetOrientation(std::numbers::pi_v<float> / 2, true);
    m_Pilot.SetMovementPattern(EMovementPattern::Block);
    m_Pilot.SetMovementSpeed(0.5f);
    m_Pilot.Update(0.0, kStep);
    EXPECT_TRUE(m_Pilot.GetRequest().m_Move);
    EXPECT_NEAR(m_Pilot.GetRequest().m_MoveVector.y, 0.5f, 1e-6);
}

TEST_F(EnemyUpdateTest, ADeletedTargetIsDroppedNeverRead)
{
    auto flyer = std::make_unique<CTestFlyer>(m_TargetObject.get());
    // 12 is a distance at which a chasing pilot moves, so the missing move at the end shows that
    // the target is gone and not merely out of range.
    m_TargetObject->SetPosition(12, 0, 0, true);
    m_Pilot.ChaseMovement(flyer.get());
    ASSERT_EQ(m_Pilot.GetCharacterTarget(), flyer.get());
    flyer.reset();
    // Another character may be made where the first one was; it is not the target.
    CTestFlyer other(m_TargetObject.get());
    // The target already reads as null before any Update, so code that asks between steps never
    // gets a dangling pointer.
    EXPECT_EQ(m_Pilot.GetCharacterTarget(), nullptr);
    m_Pilot.Update(0.0, kStep);
    EXPECT_FALSE(m_Pilot.GetRequest().m_Move);
}

TEST_F(EnemyUpdateTest, ATargetWhoseObjectDiesIsDroppedAtTheNextStep)
{
    m_TargetObject->SetPosition(12, 0, 0, true);
    m_Pilot.LatchMovement(&m_Target);
    m_Pilot.Update(0.0, kStep);
    EXPECT_TRUE(m_Pilot.GetRequest().m_Move);
    // Only the object dies; the flyer that controls it lives on. The pilot therefore has to check
    // the target's object at each step as well as the character itself.
    m_TargetObject->Destroy();
    m_Pilot.Update(0.1, kStep);
    EXPECT_EQ(m_Pilot.GetCharacterTarget(), nullptr);
    EXPECT_FALSE(m_Pilot.GetRequest().m_Move);
}

TEST_F(EnemyUpdateTest, TheScriptRunsWithItsFirstCallFlagAndTime)
{
    std::vector<bool> firstCalls;
    CFakeHost host(
        [&](CEnemy& enemy)
        {
            firstCalls.push_back(enemy.IsFirstCall());
            enemy.RequestMove(1, 2);
            enemy.RequestMove(1, 2);
        });
    // With no function set the step still marks the pilot as started, at time 0.0, but the script
    // time does not run. That is why the start time checked at the end is 0.0 and not 0.5.
    m_Pilot.Update(0.0, kStep);
    EXPECT_TRUE(host.m_Names.empty()) << "no function, no call";
    EXPECT_FLOAT_EQ(m_Pilot.GetScriptTime(), 0.0f);

    m_Pilot.SetScript("Wander", {});
    m_Pilot.Update(0.5, kStep);
    m_Pilot.Update(0.6, kStep);
    EXPECT_EQ(host.m_Names, (std::vector<std::string>{"Wander", "Wander"}));
    EXPECT_EQ(firstCalls, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(m_Pilot.GetScriptTime(), 2 * kStep);
    // Two requests of (1, 2) in one call add up to (2, 4). Both steps made them, so a request
    // carried over would read (4, 8).
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.x, 2.0f);
    EXPECT_FLOAT_EQ(m_Pilot.GetRequest().m_MoveVector.y, 4.0f) << "moves of one call add, steps do not";
    EXPECT_TRUE(m_Pilot.IsStarted());
    EXPECT_DOUBLE_EQ(m_Pilot.GetStartTime(), 0.0);
}

TEST_F(EnemyUpdateTest, TheRandomValueIsRenewedEvery005Seconds)
{
    std::vector<double> values;
    for (int step = 0; step < 4; ++step)
    {
        m_Pilot.Update(step * 0.02, 0.02f);
        values.push_back(m_Pilot.GetRandomValue());
    }
    // A draw at the first step leaves 0.03 s; the third step's 0.02 s run it out.
    EXPECT_EQ(values[0], values[1]);
    // The second step leaves 0.01 s of the 0.05, which the third overruns; its new draw then lasts
    // through the fourth.
    EXPECT_NE(values[1], values[2]);
    EXPECT_EQ(values[2], values[3]);
}

TEST(EnemySyncedDrawTest, EqualObjectIdsAndCountersDrawAlike)
{
    ObjectHolder<CTestMatterObject> first = MakeTestObject();
    ObjectHolder<CTestMatterObject> second = MakeTestObject();
    ObjectHolder<CTestMatterObject> third = MakeTestObject();
    // The draws depend on the object's ID and the pilot's draw counter, so pilots of objects with
    // the same ID get the same targets without sharing any state.
    first->SetID(77);
    second->SetID(77);
    third->SetID(78);
    CEnemy a(*first);
    CEnemy b(*second);
    CEnemy c(*third);
    for (CEnemy* const pilot : {&a, &b, &c})
    {
        pilot->SetRandomMovementTarget({10, 20, 3});
    }
    EXPECT_EQ(a.GetMovementTarget().x, b.GetMovementTarget().x);
    EXPECT_EQ(a.GetMovementTarget().y, b.GetMovementTarget().y);
    EXPECT_NE(a.GetMovementTarget().x, c.GetMovementTarget().x);
    EXPECT_EQ(a.GetMovementTarget().z, 3.0f);
    // Each axis lands at most 50 from the centre passed in. That takes one draw for x and one for
    // y, hence the counter of 2, while z is passed through unchanged.
    EXPECT_LE(std::abs(a.GetMovementTarget().x - 10.0f), 50.0f);
    EXPECT_EQ(a.GetDrawCounter(), 2);
    // The next draws go on along the stream rather than repeating it.
    a.SetRandomMovementTarget({10, 20, 3});
    EXPECT_NE(a.GetMovementTarget().x, b.GetMovementTarget().x);
}

} // namespace
