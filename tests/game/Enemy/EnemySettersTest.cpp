/*
 * Checks the setters of an enemy pilot against a game time that the tests move by hand. A small
 * mission registers itself as the running one and supplies that time, which the pilot stamps on a
 * separate clock for each rate-limited setter. Tables of setter and getter pairs put many setters
 * through the same steps, with a new pilot for each row so that no clock carries over. The
 * remaining tests cover player targets, pattern commands and the random offsets.
 */
#include "Enemy/Enemy.h"

#include "Core/Particles/ParticleSystem.h"
#include "GameObject/RunningMission.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A running mission that only keeps the game time a test sets.
class CClockMission final : public IRunningMission
{
public:
    // m_Particles is declared before m_Group, so it is already built when CreateChild runs;
    // swapping the two members would break this. The destructor clears the registration whoever
    // holds it, so two of these must not overlap: the end of one would leave the other
    // unregistered.
    CClockMission() : m_Group(m_Particles.CreateChild()) { SetRunningMission(this); }
    ~CClockMission() { SetRunningMission(nullptr); }
    // A copy's destructor would clear the registration while the original is still in use, and its
    // m_Group would point into the original's particles.
    CClockMission(const CClockMission&) = delete;
    CClockMission& operator=(const CClockMission&) = delete;

    void SpawnExplosion(float, const Corvath::Vector3&) override {}
    void SpawnImplosion(float, const Corvath::Vector3&) override {}
    CParticleSystem& GetParticleSystem() override { return m_Particles; }
    CParticleGroup& GetObjectParticleGroup() override { return *m_Group; }
    CParticleType* GetSharedParticleType() override { return nullptr; }
    double GetGameTime() const override { return m_Time; }

    // In seconds. Nothing here advances it; a test writes it before the call that should see it.
    double m_Time = 0.0;

private:
    CParticleSystem m_Particles;
    CParticleGroup* m_Group;
};

// A player of the mission that enemies may target.
class CTargetPlayer final : public ICharacter, public IMissionPlayer
{
public:
    int32_t GetNumber() const override { return 1; }
    const std::string& GetCharacterName() const override { return m_Name; }
    // With no object and no ship, this player has no position, so the tests that use it can check
    // who is targeted but not any steering.
    IMatterObject* GetControlledObject() const override { return nullptr; }
    bool IsHuman() const override { return true; }
    IMatterObject* GetShip() const override { return nullptr; }
    bool IsShipAlive() const override { return false; }
    bool IsLocal() const override { return true; }
    int32_t GetController() const override { return 0; }
    void Update(CMission&, bool) override {}
    double GetLastBatteryUseTime() const override { return 0.0; }
    float GetComponentBatteryRegen() const override { return 0.0f; }
    void CountMissionResult(bool) override {}
    ICameraFocus* GetCameraFocus() override { return nullptr; }
    void EnterMission(CMission&) override {}
    void LeaveMission() override {}
    void ShowHud(bool) override {}
    uint32_t GetColour1() const override { return 0xFFFFFFFFu; }
    void TintHud(uint32_t) override {}

private:
    std::string m_Name = "Player 1";
};

// m_Mission comes first so that a running mission is registered before the object and the pilot
// are built, and stays registered until both are gone.
class EnemySettersTest : public ::testing::Test
{
protected:
    CClockMission m_Mission;
    ObjectHolder<CTestMatterObject> m_Object = MakeTestObject({1, 2, 0});
    CEnemy m_Pilot{*m_Object};
};

// A rate-limited setter with its getter, both reduced to one float so that the same loop can drive
// scalars, whole numbers and points.
struct SLimitedRow
{
    const char* m_Name;
    ELimitedSetter m_Setter;
    std::function<void(CEnemy&, float)> m_Set;
    std::function<float(const CEnemy&)> m_Get;
};

// Point setters carry the value in x and read x back. The fire group is stored as a whole number,
// so the values the loop passes must be whole too. MovementTarget and MovementSpeed also have
// clocks but are left out, because they accept a call at any time; a test of their own covers
// them.
const SLimitedRow kLimitedRows[] = {
    {"viewable distance", ELimitedSetter::ViewableDistance,
     [](CEnemy& e, float v) { e.SetViewableDistance(v); },
     [](const CEnemy& e) { return e.GetViewableDistance(); }},
    {"chase proximity", ELimitedSetter::ChaseProximity, [](CEnemy& e, float v) { e.SetChaseProximity(v); },
     [](const CEnemy& e) { return e.GetChaseProximity(); }},
    {"wave amplitude", ELimitedSetter::WaveAmplitude, [](CEnemy& e, float v) { e.SetWaveAmplitude(v); },
     [](const CEnemy& e) { return e.GetWaveAmplitude(); }},
    {"wave frequency", ELimitedSetter::WaveFrequency, [](CEnemy& e, float v) { e.SetWaveFrequency(v); },
     [](const CEnemy& e) { return e.GetWaveFrequency(); }},
    {"attack speed", ELimitedSetter::AttackSpeed, [](CEnemy& e, float v) { e.SetAttackSpeed(v); },
     [](const CEnemy& e) { return e.GetAttackSpeed(); }},
    {"fire group", ELimitedSetter::FireGroup, [](CEnemy& e, float v) { e.SetFireGroup(v); },
     [](const CEnemy& e) { return static_cast<float>(e.GetFireGroup()); }},
    {"movement origin", ELimitedSetter::MovementOrigin,
     [](CEnemy& e, float v) {
         e.SetMovementOrigin({v, 0, 0});
     },
     [](const CEnemy& e) { return e.GetMovementOrigin().x; }},
    {"point target", ELimitedSetter::PointTarget,
     [](CEnemy& e, float v) {
         e.SetPointTarget({v, 0, 0});
     },
     [](const CEnemy& e) { return e.GetPointTarget().x; }},
    {"attack offset", ELimitedSetter::AttackOffset, [](CEnemy& e, float v) { e.SetAttackOffset(v); },
     [](const CEnemy& e) { return e.GetAttackOffset(); }},
    {"movement offset", ELimitedSetter::MovementOffset, [](CEnemy& e, float v) { e.SetMovementOffset(v); },
     [](const CEnemy& e) { return e.GetMovementOffset(); }},
};

TEST_F(EnemySettersTest, ALimitedSetterTakesItsFirstCallAtTime0ThenWaits2SecondsOnItsOwnClock)
{
    for (const SLimitedRow& row : kLimitedRows)
    {
        SCOPED_TRACE(row.m_Name);
        const auto object = MakeTestObject();
        CEnemy pilot(*object);
        // A new clock starts one full wait before time 0, so a call at time 0 passes: 0 - (-2) =
        // 2. From the second row on the mission time still reads 2.0 here, which shows that the -2
        // is a fixed start and not taken from the current time.
        EXPECT_FLOAT_EQ(pilot.GetLastSetTime(row.m_Setter), -2.0f);
        m_Mission.m_Time = 0.0;
        row.m_Set(pilot, 30.0f);
        EXPECT_FLOAT_EQ(row.m_Get(pilot), 30.0f);
        EXPECT_FLOAT_EQ(pilot.GetLastSetTime(row.m_Setter), 0.0f);
        // 1.9 s is too soon, so the value stays 30. The refused call must not stamp the clock
        // either, or a script that calls on every step would keep pushing the end of the wait
        // away.
        m_Mission.m_Time = 1.9;
        row.m_Set(pilot, 40.0f);
        EXPECT_FLOAT_EQ(row.m_Get(pilot), 30.0f);
        EXPECT_FLOAT_EQ(pilot.GetLastSetTime(row.m_Setter), 0.0f);
        // Exactly 2 s after the accepted call is enough: the limit is inclusive.
        m_Mission.m_Time = 2.0;
        row.m_Set(pilot, 50.0f);
        EXPECT_FLOAT_EQ(row.m_Get(pilot), 50.0f);
        EXPECT_FLOAT_EQ(pilot.GetLastSetTime(row.m_Setter), 2.0f);
        // The other setters' clocks did not move.
        for (const SLimitedRow& other : kLimitedRows)
        {
            if (other.m_Setter != row.m_Setter)
            {
                EXPECT_FLOAT_EQ(pilot.GetLastSetTime(other.m_Setter), -2.0f) << other.m_Name;
            }
        }
    }
}

TEST_F(EnemySettersTest, ValuesAreClampedConvertedOrTakenAsTheyStand)
{
    struct SRow
    {
        const char* m_Name;
        std::function<void(CEnemy&)> m_Set;
        std::function<float(const CEnemy&)> m_Get;
        float m_Expected;
    };
    // Speeds are held to 0..1, and degrees become radians: 90 gives pi / 2. An angle is not
    // wrapped, so -180 stays -pi. A fire group loses its fraction (3.7 gives 3) and stops at 0,
    // while a negative attack speed or wave correction time is kept as given.
    const SRow rows[] = {
        {"movement speed above 1", [](CEnemy& e) { e.SetMovementSpeed(1.5f); },
         [](const CEnemy& e) { return e.GetMovementSpeed(); }, 1.0f},
        {"movement speed below 0", [](CEnemy& e) { e.SetMovementSpeed(-1.0f); },
         [](const CEnemy& e) { return e.GetMovementSpeed(); }, 0.0f},
        {"turning speed above 1", [](CEnemy& e) { e.SetTurningSpeed(3.0f); },
         [](const CEnemy& e) { return e.GetTurningSpeed(); }, 1.0f},
        {"turning arc in degrees", [](CEnemy& e) { e.SetTurningArc(90.0f); },
         [](const CEnemy& e) { return e.GetTurningArc(); }, 1.5707963f},
        {"direction offset in degrees", [](CEnemy& e) { e.SetDirectionOffset(-180.0f); },
         [](const CEnemy& e) { return e.GetDirectionOffset(); }, -3.14159265f},
        {"negative viewable distance", [](CEnemy& e) { e.SetViewableDistance(-4.0f); },
         [](const CEnemy& e) { return e.GetViewableDistance(); }, 0.0f},
        {"negative wave frequency", [](CEnemy& e) { e.SetWaveFrequency(-4.0f); },
         [](const CEnemy& e) { return e.GetWaveFrequency(); }, 0.0f},
        {"negative fire group", [](CEnemy& e) { e.SetFireGroup(-3.0); },
         [](const CEnemy& e) { return static_cast<float>(e.GetFireGroup()); }, 0.0f},
        {"fractional fire group", [](CEnemy& e) { e.SetFireGroup(3.7); },
         [](const CEnemy& e) { return static_cast<float>(e.GetFireGroup()); }, 3.0f},
        {"negative attack speed", [](CEnemy& e) { e.SetAttackSpeed(-1.0f); },
         [](const CEnemy& e) { return e.GetAttackSpeed(); }, -1.0f},
        {"wave correction time", [](CEnemy& e) { e.SetWaveCorrectionTime(-2.0f); },
         [](const CEnemy& e) { return e.GetWaveCorrectionTime(); }, -2.0f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The mission time is still 0 and a new pilot's clocks read -2, so the rate limit refuses
        // none of these calls.
        const auto object = MakeTestObject();
        CEnemy pilot(*object);
        row.m_Set(pilot);
        EXPECT_FLOAT_EQ(row.m_Get(pilot), row.m_Expected);
    }
}

TEST_F(EnemySettersTest, MovementTargetAndSpeedAlwaysApplyButStampTheirClocks)
{
    m_Mission.m_Time = 5.0;
    m_Pilot.SetMovementTarget({3, 0, 0});
    m_Pilot.SetMovementSpeed(0.5f);
    // Only 0.5 s later, when a limited setter would keep the old value; here both values change
    // and both stamps move on to 5.5.
    m_Mission.m_Time = 5.5;
    m_Pilot.SetMovementTarget({4, 0, 0});
    m_Pilot.SetMovementSpeed(0.25f);
    EXPECT_FLOAT_EQ(m_Pilot.GetMovementTarget().x, 4.0f);
    EXPECT_FLOAT_EQ(m_Pilot.GetMovementSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(m_Pilot.GetLastSetTime(ELimitedSetter::MovementTarget), 5.5f);
    EXPECT_FLOAT_EQ(m_Pilot.GetLastSetTime(ELimitedSetter::MovementSpeed), 5.5f);
}

TEST_F(EnemySettersTest, LettingGoOfAPlayerWaitsTwoSecondsAfterTheTargetWasSet)
{
    struct SRow
    {
        const char* m_Name;
        double m_DropAfter;
        bool m_StillTargeting;
    };
    // The rows lie on either side of the 2 s wait: a drop at 11 is refused and one at 13 is
    // accepted. They do not settle what happens at exactly 12.
    const SRow rows[] = {{"1 s later", 1.0, true}, {"3 s later", 3.0, false}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CTargetPlayer player;
        // Both players report number 1 and the same name, so the pilot has to tell them apart by
        // identity.
        CTargetPlayer other;
        const auto object = MakeTestObject();
        CEnemy pilot(*object);
        m_Mission.m_Time = 10.0;
        pilot.SetCharacterTarget(&player);
        EXPECT_TRUE(pilot.IsTargeting(player));
        EXPECT_FALSE(pilot.IsTargeting(other));
        m_Mission.m_Time = 10.0 + row.m_DropAfter;
        pilot.DropCharacterTarget();
        EXPECT_EQ(pilot.IsTargeting(player), row.m_StillTargeting);
    }
}

TEST_F(EnemySettersTest, PatternCommandsReplaceTheTargetWithoutWaiting)
{
    CTargetPlayer first;
    CTargetPlayer second;
    m_Pilot.SetCharacterTarget(&first);
    // The time is still 0, the moment the first target was set, so a command bound by the 2 s wait
    // would leave the first player in place.
    m_Pilot.ChaseMovement(&second);
    EXPECT_EQ(m_Pilot.GetCharacterTarget(), &second);
    EXPECT_EQ(m_Pilot.GetMovementPattern(), EMovementPattern::Chase);
    m_Pilot.AttackCharacter(&first);
    EXPECT_EQ(m_Pilot.GetCharacterTarget(), &first);
    EXPECT_EQ(m_Pilot.GetAttackPattern(), EAttackPattern::AttackCharacter);
    // Takes only x and y; z of the point target becomes 0.
    m_Pilot.AttackPoint(7.0f, 8.0f);
    EXPECT_EQ(m_Pilot.GetAttackPattern(), EAttackPattern::AttackPoint);
    EXPECT_FLOAT_EQ(m_Pilot.GetPointTarget().x, 7.0f);
    EXPECT_FLOAT_EQ(m_Pilot.GetPointTarget().y, 8.0f);
    EXPECT_FLOAT_EQ(m_Pilot.GetPointTarget().z, 0.0f);

    // Starting a script keeps the target and its clock. The 0 is the time of the calls above; a
    // clock reset to its starting value would read -2.
    m_Pilot.SetScript("Patrol", {0, 0, 0});
    EXPECT_EQ(m_Pilot.GetCharacterTarget(), &first);
    EXPECT_FLOAT_EQ(m_Pilot.GetLastSetTime(ELimitedSetter::CharacterTarget), 0.0f);
}

TEST_F(EnemySettersTest, AnOffsetIsTwoDrawsCentredOnZeroInThePlane)
{
    m_Pilot.SetAttackOffset(4.0f);
    m_Pilot.SetMovementOffset(0.0f);
    // An offset of 4 is the full width of the range, so each axis falls in [-2, 2), with the upper
    // end excluded.
    const Corvath::Vector3 aim = m_Pilot.GetAttackOffsetVector();
    EXPECT_GE(aim.x, -2.0f);
    EXPECT_LT(aim.x, 2.0f);
    EXPECT_GE(aim.y, -2.0f);
    EXPECT_LT(aim.y, 2.0f);
    // One draw used for both axes would make them equal and put every offset on a diagonal.
    EXPECT_NE(aim.x, aim.y);
    EXPECT_EQ(aim.z, 0.0f);
    // A width of 0 must give exactly 0 whatever is drawn, so a pilot without an offset heads
    // straight for its target.
    const Corvath::Vector3 chase = m_Pilot.GetMovementOffsetVector();
    EXPECT_EQ(chase.x, 0.0f);
    EXPECT_EQ(chase.y, 0.0f);
}

} // namespace
