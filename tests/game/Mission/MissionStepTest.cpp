/*
 * Checks how a mission advances: how Update cuts the passed time into steps, in which order a step
 * does its work, and how the modes run from Ready through Go, Running and Ending to Finished.
 * Further tests cover what steps and direct calls do to projectiles, damage texts, bursts, the
 * camera and the pause menu. The doubles append words to the shared m_Log and sound numbers to
 * m_Sounds.m_Played, so what was there before the action under test must be cleared or filtered
 * out. StartedMission leaves the mission in Ready, and SetRunning skips the wait.
 */
#include "FakeTriggerGame.h"
#include "MissionDoubles.h"

#include "Core/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace MissionTesting;

namespace
{

constexpr double kFullStep = 1.0 / 30.0;

class MissionStepTest : public ::testing::Test, protected SMissionFixture
{
protected:
    int32_t CountOf(const std::string& entry) const
    {
        return static_cast<int32_t>(std::count(m_Log.begin(), m_Log.end(), entry));
    }

    // A trigger in play whose condition notes each round and never holds.
    void AddNotingTrigger(CMission& mission)
    {
        auto condition = std::make_unique<FakeCondition>(1, std::vector<uint32_t>{});
        // Answering false keeps the trigger from firing, so it is asked again in every round and
        // the log count equals the number of rounds.
        condition->m_Holds = [this](IGameObject*)
        {
            m_Log.push_back("trigger");
            return false;
        };
        mission.GetTriggerSet()->CreateTrigger()->AddCondition(std::move(condition));
        // Callers add the trigger to a mission that has already started, so the set is prepared
        // here, once the condition is in place.
        mission.GetTriggerSet()->Prepare();
    }

    // Steps of 1/30 s until the mode changes; the game time of the step that changed it.
    double StepUntilModeChanges(CMission& mission)
    {
        const CMission::EMode before = mission.GetMode();
        // The limit of 1000 steps, about 33 s of game time, ends the loop if the mode never
        // changes; the caller's checks then fail instead of the test hanging.
        for (int32_t step = 0; step < 1000 && mission.GetMode() == before; ++step)
        {
            Pass(kFullStep);
            mission.Update();
        }
        return mission.GetClock().GetGameTime();
    }
};

TEST_F(MissionStepTest, AFrameRunsCatchUpStepsOfAtMostAThirtiethWhileMoreThanFiveMillisecondsAreOwed)
{
    struct SCase
    {
        double m_Owed;
        int32_t m_Steps;
        double m_LastStep;
    };
    // 4 ms is under the threshold, so nothing runs. 0.1 s is three full steps. 0.11 s leaves 0.01
    // s after three, still over 5 ms, so a fourth, shorter step takes the rest.
    const SCase kCases[] = {
        {0.004, 0, 0.0},
        {0.1, 3, kFullStep},
        {0.11, 4, 0.11 - 3.0 * kFullStep},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Owed);
        m_Log.clear();
        const auto mission = StartedMission();
        const double before = mission->GetClock().GetGameTime();
        Pass(c.m_Owed);
        EXPECT_FALSE(mission->Update());
        // The menu is updated once in each step, so its entries count the steps.
        EXPECT_EQ(CountOf("menu"), c.m_Steps);
        if (c.m_Steps > 0)
        {
            EXPECT_NEAR(mission->GetClock().GetFrameDelta(), c.m_LastStep, 1e-9);
            // The step time covers the whole frame, whereas the clock's frame delta above holds
            // only the last step: 0.11 against 0.01 in the third case.
            EXPECT_NEAR(mission->GetFrameStepTime(), c.m_Owed, 1e-6);
            EXPECT_NEAR(mission->GetClock().GetGameTime() - before, c.m_Owed, 1e-9);
        }
        else
        {
            EXPECT_EQ(mission->GetFrameStepTime(), 0.0);
        }
    }
}

TEST_F(MissionStepTest, ARunningStepDoesItsWorkInOrder)
{
    AddPlayer(0);
    AddPlayer(2).m_Local = false;
    // Not alive, so this player must be missing from both logs below.
    AddPlayer(3).m_Alive = false;
    const auto mission = StartedMission();
    const auto object = ObjectHolder<CRecordingObject>(new CRecordingObject(m_Log, {}));
    // Without auto activation the distance to the view cannot switch the object, and SetActive
    // below alone decides that it is updated.
    object->SetAutoActivation(false);
    ASSERT_TRUE(mission->AddObject(object.get()));
    object->SetActive(true);
    // A life of 5 updates outlasts the two steps of this test, so the projectile shows up in both
    // logs.
    mission->AddProjectile(std::make_unique<CRecordingProjectile>(m_Log, 1, 5));
    AddNotingTrigger(*mission);
    mission->SetRunning();
    m_Log.clear();

    Pass(kFullStep);
    mission->Update();
    // Players act before the world moves, and triggers are asked after objects and projectiles, so
    // conditions see the state this step produced.
    const CallLog closedMenu = {"player 0", "player 2",   "listener", "menu",   "elements",
                                "object",   "projectile", "trigger",  "console"};
    EXPECT_EQ(m_Log, closedMenu);

    // The pause menu open while the clock runs: a local player is held, a remote one is not.
    m_PauseMenu.m_Open = true;
    m_Log.clear();
    Pass(kFullStep);
    mission->Update();
    const CallLog openMenu = {"player 0 blocked", "player 2", "pause",      "listener", "menu",
                              "elements",         "object",   "projectile", "trigger",  "console"};
    EXPECT_EQ(m_Log, openMenu);

    // Sounds are placed relative to a camera 20 units above the plane.
    EXPECT_FLOAT_EQ(m_Sounds.m_Listener.m_ReferenceDistance, 10.0f);
    // Equal to half the view diagonal at this height, 16.666667, plus 1.
    EXPECT_FLOAT_EQ(m_Sounds.m_Listener.m_MaxDistance, 17.666666f);
    EXPECT_FLOAT_EQ(m_Sounds.m_Listener.m_Rolloff, 1.0f);
}

TEST_F(MissionStepTest, TheModesFollowGameTimeAndOnlyGoAndRunningMoveTheWorld)
{
    const auto mission = StartedMission();
    AddNotingTrigger(*mission);
    const auto object = ObjectHolder<CRecordingObject>(new CRecordingObject(m_Log, {}));
    object->SetAutoActivation(false);
    ASSERT_TRUE(mission->AddObject(object.get()));
    object->SetActive(true);

    // Ready holds the world still until more than 2 s have passed.
    const double goTime = StepUntilModeChanges(*mission);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Go);
    EXPECT_GT(goTime, 2.0);
    // One step earlier the time was still at most 2 s, so with the check above the change is
    // pinned to the first step past 2 s. The small tolerance absorbs the rounding of summed
    // thirtieths.
    EXPECT_LE(goTime - kFullStep, 2.0 + 1e-9);
    EXPECT_EQ(CountOf("object"), 0);
    EXPECT_EQ(CountOf("trigger"), 0);
    EXPECT_EQ(CountOf("console"), 0);

    // Go lasts one step, which already does the running work.
    m_Log.clear();
    Pass(kFullStep);
    mission->Update();
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Running);
    EXPECT_EQ(CountOf("object"), 1);
    EXPECT_EQ(CountOf("trigger"), 1);

    // The mission has only just reached Running; the wait in Ending is measured from the end time
    // recorded by this call and not from the start of the mission.
    mission->EndMission(CMission::kResultSuccess, false);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Ending);
    const double endTime = mission->GetEndTime();
    m_Log.clear();
    const double finishTime = StepUntilModeChanges(*mission);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Finished);
    EXPECT_GT(finishTime - endTime, 2.0);
    EXPECT_LE(finishTime - kFullStep - endTime, 2.0 + 1e-9);
    EXPECT_EQ(CountOf("object"), 0);
    EXPECT_EQ(CountOf("trigger"), 0);
    EXPECT_EQ(CountOf("console"), 0);
    // Taken once, although many steps ran in Ending.
    EXPECT_EQ(m_Owner.m_StatesTaken, 1);

    Pass(kFullStep);
    // The return value tells the caller that the mission is over; it turns true on an update made
    // after Finished was reached.
    EXPECT_TRUE(mission->Update());
}

TEST_F(MissionStepTest, TheReadySoundPlaysAtTheStartOnlyWithTheDefaultText)
{
    struct SCase
    {
        const char* m_Text;
        std::vector<uint32_t> m_Sounds;
    };
    const SCase kCases[] = {{"READY", {6021}}, {"GET SET", {}}};
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Text);
        // Both cases share one fixture, so the sound of the first would otherwise still be listed
        // in the second.
        m_Sounds.m_Played.clear();
        const auto mission = MakeMission();
        // The text has to be in place before the mission starts, since the choice to play the
        // sound depends on it.
        mission->SetBannerText(CMission::kBannerReady, c.m_Text);
        mission->Initialize();
        mission->Start();
        mission->Update();
        EXPECT_EQ(m_Sounds.m_Played, c.m_Sounds);
        Pass(0.5);
        // Half a second later the mission is still in Ready, and the unchanged list shows that the
        // sound is not repeated.
        mission->Update();
        EXPECT_EQ(m_Sounds.m_Played, c.m_Sounds);
    }
}

TEST_F(MissionStepTest, AnObjectIsActivatedAtItsStartDistanceFromTheViewAndStaysActiveToItsEndDistance)
{
    // Height 20: H = 10, W = 13.333334. Start distance 3, end distance 7.
    const float halfWidth = 10.0f * 1.3333334f;
    struct SCase
    {
        bool m_ActiveBefore;
        float m_X;
        float m_Y;
        bool m_ActiveAfter;
    };
    // The distances are measured from the edge of the view: 3 + 10 = 13 and 7 + 10 = 17 along y,
    // and the same with 13.333334 along x. The limits themselves still count as inside, which
    // nextafter tests with the very next float. Between the two distances an object keeps the
    // state it had, so it does not flicker at one border.
    const SCase kCases[] = {
        {false, 3.0f + halfWidth, 0.0f, true},
        {false, std::nextafter(3.0f + halfWidth, 100.0f), 0.0f, false},
        {false, 0.0f, -13.0f, true},
        {false, 0.0f, -13.001f, false},
        {true, 7.0f + halfWidth, 0.0f, true},
        {true, std::nextafter(7.0f + halfWidth, 100.0f), 0.0f, false},
        {true, 0.0f, 17.0f, true},
        {true, 0.0f, 17.001f, false},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_ActiveBefore << " at " << c.m_X << ", " << c.m_Y);
        const auto mission = StartedMission();
        mission->SetRunning();
        const auto object = ObjectHolder<CRecordingObject>(new CRecordingObject(m_Log, {c.m_X, c.m_Y, 0.0f}));
        ASSERT_TRUE(mission->AddObject(object.get()));
        // Set after joining the mission, so the step starts from exactly the state the case names.
        object->SetActive(c.m_ActiveBefore);
        m_Log.clear();
        Pass(kFullStep);
        mission->Update();
        EXPECT_EQ(object->IsActive(), c.m_ActiveAfter);
        // Only an object that stays active is updated in the pass.
        EXPECT_EQ(CountOf("object"), c.m_ActiveBefore && c.m_ActiveAfter ? 1 : 0);
    }
}

} // namespace

namespace
{

class MissionWorkTest : public ::testing::Test, protected SMissionFixture
{
protected:
    void RunningSteps(CMission& mission, const int32_t steps)
    {
        for (int32_t step = 0; step < steps; ++step)
        {
            // A thirtieth is the longest step there is, so each Update here runs one step.
            Pass(1.0 / 30.0);
            mission.Update();
        }
    }
};

TEST_F(MissionWorkTest, AProjectileSoundsByItsTypeAndStaysUntilItsUpdateSaysItIsOver)
{
    struct SCase
    {
        int32_t m_Type;
        std::vector<uint32_t> m_Sounds;
    };
    // Types 5 and 9 are silent; each of the others has one sound of its own.
    const SCase kCases[] = {{0, {4001}}, {1, {4021}}, {2, {4031}}, {3, {4041}}, {4, {4011}},
                            {5, {}},     {6, {4051}}, {7, {4081}}, {8, {4061}}, {9, {}}};
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Type);
        const auto mission = StartedMission();
        mission->SetRunning();
        // A life of 2 means that the first update keeps the projectile and the second ends it.
        mission->AddProjectile(std::make_unique<CRecordingProjectile>(m_Log, c.m_Type, 2));
        // The sound comes with the adding, before any step. The loop clears neither sounds nor
        // log, so these checks rely on each StartedMission beginning with both empty.
        EXPECT_EQ(m_Sounds.m_Played, c.m_Sounds);
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "body added"), 1);
        RunningSteps(*mission, 1);
        EXPECT_EQ(mission->GetProjectileCount(), 1u);
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "body removed"), 0);
        RunningSteps(*mission, 1);
        EXPECT_EQ(mission->GetProjectileCount(), 0u);
        // The body leaves the world in the same step that drops the projectile, and only once.
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "body removed"), 1);
    }
}

TEST_F(MissionWorkTest, AProjectileStillFlyingWhenTheMissionGoesTakesItsBodyOutOfTheWorld)
{
    {
        // The inner scope destroys the mission before the log is read. No step runs and the
        // projectile has 100 updates left, so only the destruction can remove the body.
        const auto mission = StartedMission();
        mission->AddProjectile(std::make_unique<CRecordingProjectile>(m_Log, 1, 100));
    }
    EXPECT_EQ(m_Log, (CallLog{"body added", "body removed"}));
}

TEST_F(MissionWorkTest, FinishedDamageTextsLeaveTheRunningMission)
{
    const auto mission = StartedMission();
    mission->SetRunning();
    mission->SpawnDamageText(25, 1.0f, 0xFFFF0000, {1.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    mission->SpawnDamageText(5, 1.0f, 0xFFFF0000, {1.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(mission->GetDamageTextCount(), 2u);
    RunningSteps(*mission, 1);
    EXPECT_EQ(mission->GetDamageTextCount(), 2u);
    // 300 steps are 10 s, longer than either text lasts; the single step before shows that they do
    // not vanish at once.
    RunningSteps(*mission, 300);
    EXPECT_EQ(mission->GetDamageTextCount(), 0u);
    mission->SpawnDamageText(7, 1.0f, 0xFFFF0000, {}, {});
    EXPECT_EQ(mission->GetDamageTextCount(), 1u);
}

TEST_F(MissionWorkTest, ThePauseActionOfAControllerTogglesThePauseMenuForItsPlayer)
{
    AddPlayer(0);
    // The controller number differs from the player's slot, so the test fails if the two are mixed
    // up.
    AddPlayer(1).m_Controller = 3;
    const auto mission = StartedMission();
    m_Host.m_PausePressed = 3;
    // No time has passed, so the pause action is handled even in an update that owes no step.
    mission->Update();
    EXPECT_TRUE(m_PauseMenu.IsOpen());
    EXPECT_TRUE(mission->IsPaused());
    // The press is still set in the double, so this update counts as a second press and closes the
    // menu.
    mission->Update();
    EXPECT_FALSE(m_PauseMenu.IsOpen());
    EXPECT_FALSE(mission->IsPaused());

    // Outside the mission state the action does nothing.
    m_Host.m_MissionCurrent = false;
    // The menu is closed and the press still set; without the check of the state this update would
    // open it again.
    mission->Update();
    EXPECT_FALSE(m_PauseMenu.IsOpen());
}

TEST_F(MissionWorkTest, AnotherComputersPlayerCannotOpenThePauseMenuHere)
{
    CRecordingPlayer& remote = AddPlayer(1);
    remote.m_Local = false;
    const auto mission = StartedMission();
    // Calls SetPause directly, so the refusal has to come from there and not from the handling of
    // controllers.
    mission->SetPause(&remote, true, 1);
    EXPECT_FALSE(m_PauseMenu.IsOpen());
    EXPECT_FALSE(mission->IsPaused());
}

TEST_F(MissionWorkTest, TheMissionIsTheRunningOneFromItsStartUntilItIsFinished)
{
    auto mission = MakeMission();
    mission->Initialize();
    EXPECT_EQ(GetRunningMission(), nullptr);
    mission->Start();
    EXPECT_EQ(GetRunningMission(), mission.get());
    mission->Update();
    mission->EndMission(CMission::kResultQuit, false);
    // 70 steps are about 2.33 s, just past the 2 s that Ending lasts.
    RunningSteps(*mission, 70);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Finished);
    EXPECT_EQ(GetRunningMission(), nullptr);

    mission = MakeMission();
    mission->Start();
    // Destroyed without ever finishing. The global pointer has to be cleared on this path too, or
    // it would point at a freed mission.
    mission.reset();
    EXPECT_EQ(GetRunningMission(), nullptr);
}

} // namespace

namespace
{

using MissionBurstTest = MissionWorkTest;

TEST_F(MissionBurstTest, BurstsShowOnlyWithinHalfTheViewDiagonal)
{
    // Height 20: half diagonal sqrt(13.333334^2 + 10^2) = 16.666667.
    struct SCase
    {
        Corvath::Vector3 m_Point;
        bool m_Shown;
    };
    // The limit is a distance in the plane: (12, 12) is 16.97 away and fails although neither
    // coordinate exceeds 16.67, while the height of 3 in the second case plays no part.
    const SCase kCases[] = {
        {{16.6f, 0.0f, 0.0f}, true},
        {{0.0f, -16.6f, 3.0f}, true},
        {{16.7f, 0.0f, 0.0f}, false},
        {{12.0f, 12.0f, 0.0f}, false},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Point.x << ", " << c.m_Point.y);
        const auto mission = StartedMission();
        CParticleSystem& particles = mission->GetParticleSystem();
        // Only the difference is checked, so emitters the mission already has do not matter.
        const int32_t before = particles.GetActiveEmitterCount();
        mission->SpawnExplosion(1.0f, c.m_Point);
        mission->SpawnImplosion(1.0f, c.m_Point);
        EXPECT_EQ(particles.GetActiveEmitterCount() - before, c.m_Shown ? 2 : 0);
        const std::vector<uint32_t> sounds =
            c.m_Shown ? std::vector<uint32_t>{9006, 9006} : std::vector<uint32_t>{};
        EXPECT_EQ(m_Sounds.m_Played, sounds);
    }
}

TEST_F(MissionBurstTest, AVisibleObjectBurstsWhenItIsGhostedAndUnghosted)
{
    struct SCase
    {
        bool m_Visible;
        size_t m_Sounds;
    };
    // Two sounds for a visible object: one when it turns ghost and one when it turns back.
    for (const SCase& c : {SCase{true, 2}, SCase{false, 0}})
    {
        SCOPED_TRACE(c.m_Visible);
        const auto mission = StartedMission();
        const auto object = MakeTestObject({1.0f, 1.0f, 0.0f});
        ASSERT_TRUE(mission->AddObject(object.get()));
        object->SetVisible(c.m_Visible);
        // Drops anything heard while the object was added, so only the two ghost changes are
        // counted.
        m_Sounds.m_Played.clear();
        object->AddGhost(1);
        object->SubtractGhost(1);
        EXPECT_EQ(m_Sounds.m_Played.size(), c.m_Sounds);
    }
}

} // namespace

namespace
{

using MissionProjectileTest = MissionWorkTest;

TEST_F(MissionProjectileTest, OnlyBulletsMissilesFireballsAndLasersNearThePointAreEnded)
{
    struct SCase
    {
        int32_t m_Type;
        Corvath::Vector3 m_Position;
        bool m_Ended;
    };
    // The limit of 5 is exclusive: 4.9 and the diagonal (3, 3), 4.24 away, are ended, while
    // exactly 5 is not. Types 0 and 5 stay even at the point itself.
    const SCase kCases[] = {
        {1, {4.9f, 0.0f, 0.0f}, true},  {2, {3.0f, 3.0f, 0.0f}, true},  {3, {0.0f, -4.0f, 0.0f}, true},
        {4, {0.0f, 0.0f, 0.0f}, true},  {1, {5.0f, 0.0f, 0.0f}, false}, {0, {0.0f, 0.0f, 0.0f}, false},
        {5, {0.0f, 0.0f, 0.0f}, false}, {7, {1.0f, 0.0f, 0.0f}, false},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Type << " at " << c.m_Position.x << ", " << c.m_Position.y);
        const auto mission = StartedMission();
        mission->SetRunning();
        // Relative to the point (10, 20).
        const Corvath::Vector3 position{c.m_Position.x + 10.0f, c.m_Position.y + 20.0f, 0.0f};
        mission->AddProjectile(std::make_unique<CRecordingProjectile>(m_Log, c.m_Type, 100, position));
        mission->ExpireProjectilesNear({10.0f, 20.0f, 0.0f});
        // The projectile is counted after a further step. With 100 updates to live it cannot end
        // by itself in that step, so a count of 0 comes from the call above.
        RunningSteps(*mission, 1);
        EXPECT_EQ(mission->GetProjectileCount(), c.m_Ended ? 0u : 1u);
    }
}

} // namespace

namespace
{

TEST_F(MissionBurstTest, AHitSparklesAndStreaksEvenWithoutADirection)
{
    // The second direction has length zero and cannot be normalised; the sparks must still appear.
    for (const Corvath::Vector3 direction : {Corvath::Vector3{3.0f, 4.0f, 0.0f}, Corvath::Vector3{}})
    {
        SCOPED_TRACE(direction.x);
        const auto mission = StartedMission();
        CParticleSystem& particles = mission->GetParticleSystem();
        const int32_t before = particles.GetActiveEmitterCount();
        mission->EmitHitSparks({1.0f, 2.0f, 0.0f}, direction);
        EXPECT_EQ(particles.GetActiveEmitterCount() - before, 2);
        // The emitters need time to pass before there are particles to count.
        particles.Update(0.1f);
        EXPECT_GT(particles.GetLiveCount(), 0);
    }
}

} // namespace

namespace
{

TEST_F(MissionProjectileTest, AClientKeepsTheBeamsItShowsTiedToTheirOwnersAndWithinHalfTheirLife)
{
    struct SCase
    {
        int32_t m_Type;
        bool m_Host;
        CallLog m_Calls;
    };
    // On a client, types 5 and 7 get both the age limit and the owner's hold, type 4 only the hold
    // and type 1 neither. On the host type 5 gets neither. The order matters too: both come after
    // the projectile's own update.
    const SCase kCases[] = {
        {5, false, {"projectile", "limit age", "owner's hold"}},
        {7, false, {"projectile", "limit age", "owner's hold"}},
        {4, false, {"projectile", "owner's hold"}},
        {1, false, {"projectile"}},
        {5, true, {"projectile"}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Type << (c.m_Host ? " on the host" : " on a client"));
        m_Networked = true;
        m_Network.m_Host = c.m_Host;
        const auto mission = StartedMission();
        mission->SetRunning();
        mission->AddProjectile(std::make_unique<CRecordingProjectile>(m_Log, c.m_Type, 100));
        m_Log.clear();
        RunningSteps(*mission, 1);
        CallLog calls;
        // Keeps just the three entries of interest in their order, as a step also logs the
        // listener, the menu and others.
        for (const std::string& entry : m_Log)
        {
            if (entry == "projectile" || entry == "limit age" || entry == "owner's hold")
            {
                calls.push_back(entry);
            }
        }
        EXPECT_EQ(calls, c.m_Calls);
    }
}

} // namespace

namespace
{

TEST_F(MissionWorkTest, TheCameraTravelsOnlyInGoAndRunning)
{
    struct SCase
    {
        CMission::EMode m_Mode;
        bool m_Moves;
    };
    const SCase kCases[] = {
        {CMission::EMode::Ready, false}, {CMission::EMode::Running, true}, {CMission::EMode::Ending, false}};
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.m_Mode));
        const auto mission = StartedMission();
        if (c.m_Mode == CMission::EMode::Running)
        {
            mission->SetRunning();
        }
        else if (c.m_Mode == CMission::EMode::Ending)
        {
            mission->EndMission(CMission::kResultFailure, false);
        }
        ASSERT_EQ(mission->GetMode(), c.m_Mode);
        // A section along x; the camera travels it at its rails speed.
        SCameraSettings from;
        SCameraSettings to;
        to.position[0] = 50.0f;
        // The destination is the first argument and the start the second.
        mission->GetCamera().MoveBetween(&to, &from);
        mission->GetCamera().Snap();
        const Corvath::Vector3 before = mission->GetCamera().m_Eye;
        // Ten steps are a third of a second, well short of the 2 s that Ready and Ending last, so
        // the mode under test holds throughout.
        RunningSteps(*mission, 10);
        const Corvath::Vector3 after = mission->GetCamera().m_Eye;
        EXPECT_EQ(after.x != before.x || after.y != before.y, c.m_Moves);
    }
}

} // namespace

namespace
{

TEST_F(MissionWorkTest, OnlyThePilotsTargetingAPlayerAreAskedToLetGoOfIt)
{
    CRecordingPlayer& leaving = AddPlayer(0);
    CRecordingPlayer& staying = AddPlayer(1);
    const auto mission = StartedMission();
    const auto ship = MakeTestObject();
    // Each call spawns a new object from the same ship, so every pilot is filed under a different
    // pointer.
    const auto spawn = [&] { return static_cast<IMatterObject*>(mission->SpawnObject(ship.get(), 0)); };
    CRecordingPilot chaser(&leaving);
    CRecordingPilot other(&staying);
    CRecordingPilot idle(nullptr);
    m_Pilots.m_Pilots[spawn()] = &chaser;
    m_Pilots.m_Pilots[spawn()] = &other;
    m_Pilots.m_Pilots[spawn()] = &idle;
    spawn(); // flown by no one
    CRecordingPilot secondChaser(&leaving);
    // Placed after a ship with no pilot and one whose pilot has no target, so the search must pass
    // over both and must not stop at the first match.
    m_Pilots.m_Pilots[spawn()] = &secondChaser;

    mission->ClearEnemyTargets(leaving);
    EXPECT_EQ(chaser.m_Drops, 1);
    EXPECT_EQ(secondChaser.m_Drops, 1);
    EXPECT_EQ(other.m_Drops, 0);
    EXPECT_EQ(idle.m_Drops, 0);
}

} // namespace
