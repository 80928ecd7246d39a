/*
 * Makes trigger effects by their number, runs them and checks what they leave in timers,
 * variables, objectives, game elements, messages and the mission's end. Effects name what they
 * work on by id, so tests take the m_Id of something they created, or a higher number for an id
 * that nothing has. In the timer tests time moves only through PassTime. In the mission tests
 * calls to the menu land in m_Log and console messages in m_KeptConsole.m_Shown, which are cleared
 * before a step whose calls are counted.
 */
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Effects.h"
#include "Trigger/SyncedDraws.h"
#include "Trigger/TriggerSet.h"

#include "Connector/SpringConnector.h"
#include "Core/Game.h"
#include "Toolbox/RandGen.h"

#include "EffectTestSupport.h"
#include "GameClockFixture.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using EffectTesting::Constant;
using EffectTesting::MakeEffect;
using EffectTesting::Named;
using EffectTesting::ReadVariable;
using EffectTesting::Switch;
using EffectTesting::Text;
using GameClockTesting::SteadyTimeSource;
using GameTesting::CTestGame;

// A game on a clock the test moves, with a timer of 2 s that the test may start.
class TimerEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game's clock has to run for PassTime to reach the timers.
        m_Game.GetClock().SetRunning(true);
        m_Timer = m_Game.CreateTimer();
        m_Timer->m_Timer->SetName("Countdown");
        m_Timer->m_Timer->SetDuration(2.0);
    }

    // Called while m_Game is being initialized, so m_SystemClock must be declared before m_Game,
    // and m_Source before the clock that reads it.
    SGameSetup MakeSetup()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        return setup;
    }

    // The order follows the chain of clocks: the source moves, the system clock reads it and the
    // game's clock reads the system clock. Updating the game's clock first would leave the timers
    // one call behind.
    void PassTime(double seconds)
    {
        m_Source.Advance(seconds);
        m_SystemClock.Update();
        m_Game.GetClock().Update();
    }

    // Puts the timer in as option 0 and the further options behind it, which is the order these
    // effects read them in.
    std::unique_ptr<IEffect> TimerEffect(uint32_t id, int32_t timerId, std::vector<CTriggerOption> more = {})
    {
        std::vector<CTriggerOption> options = {Named(kOptionTimer, timerId)};
        options.insert(options.end(), more.begin(), more.end());
        return MakeEffect(id, &m_Game, options);
    }

    Corvath::CGameTimer& Timer() { return *m_Timer->m_Timer; }

    SteadyTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    CTestGame m_Game{MakeSetup()};
    // Points to the entry that the game holds; the fixture does not delete it.
    SGameTimerEntry* m_Timer = nullptr;
};

TEST_F(TimerEffectsTest, EachEffectPutsTheTimerInItsState)
{
    struct SCase
    {
        const char* name;
        bool startFirst;
        uint32_t effect;
        std::vector<CTriggerOption> more;
        bool running;
        double duration;
        // Zero means that the remaining time is not compared.
        double remaining;
    };
    const SCase cases[] = {
        {"set stops a running timer", true, 21, {Constant(3.5f)}, false, 3.5, 0.0},
        {"set a stopped one", false, 21, {Constant(0.25f)}, false, 0.25, 0.0},
        // The due time stays: half a second later 1.5 s are left.
        {"pause", true, 22, {}, false, 2.0, 1.5},
        {"stop", true, 23, {}, false, 2.0, 0.0},
        {"start", false, 24, {}, true, 2.0, 2.0},
        // Half a second passed before: a running timer is not started again.
        {"start on a running timer", true, 24, {}, true, 2.0, 1.5},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows share one timer, and the row before may have left it paused, running or with
        // another duration.
        Timer().Stop();
        Timer().SetDuration(2.0);
        if (c.startFirst)
        {
            Timer().Start();
        }
        // Passes before the effect runs, so a timer started above has 2.0 - 0.5 = 1.5 s left when
        // the effect reaches it.
        PassTime(0.5);
        TimerEffect(c.effect, m_Timer->m_Id, c.more)->Execute(nullptr);
        EXPECT_EQ(Timer().IsRunning(), c.running);
        EXPECT_DOUBLE_EQ(Timer().GetDuration(), c.duration);
        if (c.remaining > 0.0)
        {
            EXPECT_NEAR(Timer().GetRemaining(), c.remaining, 1e-6);
        }
    }
}

TEST_F(TimerEffectsTest, ASetTimerStaysStoppedUntilStartedAndThenRunsItsNewDuration)
{
    Timer().Start();
    // Setting the duration also stops the timer. That is why 5 s can pass below without an expiry,
    // although the new duration is only 1 s.
    TimerEffect(21, m_Timer->m_Id, {Constant(1.0f)})->Execute(nullptr);
    PassTime(5.0);
    EXPECT_FALSE(Timer().IsExpired());
    TimerEffect(24, m_Timer->m_Id)->Execute(nullptr);
    // 0.9 s is short of the new duration and 0.9 + 0.2 = 1.1 s is past it, while the old 2 s would
    // not have run out yet.
    PassTime(0.9);
    EXPECT_FALSE(Timer().IsExpired());
    PassTime(0.2);
    EXPECT_TRUE(Timer().IsExpired());
}

TEST_F(TimerEffectsTest, ResetClearsTheExpirySoThatTimerExpiredNoLongerHolds)
{
    std::unique_ptr<ICondition> expired(CreateCondition(3, &m_Game));
    // The option is filled in before Prepare, and Prepare comes before the first Check.
    expired->GetOption(0) = Named(kOptionTimer, m_Timer->m_Id);
    expired->Prepare();
    Timer().Start();
    PassTime(2.5);
    ASSERT_TRUE(Timer().IsExpired());
    // The condition has to hold once, or its being false after the reset would show nothing.
    ASSERT_TRUE(expired->Check(nullptr));

    TimerEffect(25, m_Timer->m_Id)->Execute(nullptr);
    EXPECT_FALSE(Timer().IsExpired());
    EXPECT_FALSE(expired->Check(nullptr));
}

TEST_F(TimerEffectsTest, ATimerThatIsNotANumberCountsAsZeroAndEveryOtherTimerStillRunsOut)
{
    // A second timer of 1 s, to show that the broken one does not keep others from running out.
    SGameTimerEntry* const other = m_Game.CreateTimer();
    other->m_Timer->SetDuration(1.0);
    SVariable* const broken = m_Game.CreateVariable();
    const float infinity = std::numeric_limits<float>::infinity();
    // Infinity minus infinity gives a NaN, which the assertion below confirms before the test
    // relies on it.
    broken->m_Value = infinity - infinity;
    ASSERT_TRUE(std::isnan(broken->m_Value));

    TimerEffect(21, m_Timer->m_Id, {ReadVariable(broken->m_Id)})->Execute(nullptr);
    EXPECT_EQ(Timer().GetDuration(), 0.0);
    Timer().Start();
    other->m_Timer->Start();
    PassTime(1.5);
    EXPECT_TRUE(other->m_Timer->IsExpired());
    // With a duration of 0 the timer has run out as soon as time has moved on.
    EXPECT_TRUE(Timer().IsExpired());
}

TEST_F(TimerEffectsTest, AnIdNoTimerHasDoesNothing)
{
    Timer().Start();
    // Effect 24 is not in the list: starting a timer that already runs changes nothing, so it
    // would show no difference here.
    for (const uint32_t effect : {21u, 22u, 23u, 25u})
    {
        SCOPED_TRACE(effect);
        std::vector<CTriggerOption> more;
        if (effect == 21)
        {
            more.push_back(Constant(9.0f));
        }
        // The game has just one timer, so the next id belongs to none. A wrong hit would stop the
        // running timer or change its 2 s.
        TimerEffect(effect, m_Timer->m_Id + 1, more)->Execute(nullptr);
        EXPECT_TRUE(Timer().IsRunning());
        EXPECT_DOUBLE_EQ(Timer().GetDuration(), 2.0);
    }
}

// A mission with a variable "Score", a second one "Bonus" and an objective "Escape".
class MissionBookkeepingTest : public ::testing::Test, protected EffectTesting::SEffectMission
{
protected:
    void SetUp() override
    {
        m_Score = m_Mission->CreateVariable();
        m_Score->m_Name = "Score";
        m_Bonus = m_Mission->CreateVariable();
        m_Bonus->m_Name = "Bonus";
        m_Objective = m_Mission->CreateObjective();
        m_Objective->m_Name = "Escape";
        // What the mission's making told the menu.
        m_Log.clear();
    }

    // Make comes from the base SEffectMission, which is complete before this member is
    // initialized.
    std::unique_ptr<CMission> m_Mission = Make();
    SVariable* m_Score = nullptr;
    SVariable* m_Bonus = nullptr;
    SObjective* m_Objective = nullptr;
};

// Each row runs one writer on Score and expects the value stored, Bonus unchanged and one refresh
// of the texts that show Score.
TEST_F(MissionBookkeepingTest, EachVariableWriterStoresItsValueAndRefreshesTheTextsThatShowIt)
{
    struct SCase
    {
        const char* name;
        uint32_t effect;
        bool scoreFirst; // the written variable is option 0, else option 1
        CTriggerOption value;
        float expected;
    };
    // Score starts at 10, Bonus holds 4.
    const SCase cases[] = {
        {"set to a constant", 28, true, Constant(2.5f), 2.5f},
        {"set to a variable", 28, true, ReadVariable(m_Bonus->m_Id), 4.0f},
        {"add a constant", 40, false, Constant(2.5f), 12.5f},
        {"add a variable", 40, false, ReadVariable(m_Bonus->m_Id), 14.0f},
        {"subtract", 107, false, Constant(2.5f), 7.5f},
        {"subtract a negative", 107, false, Constant(-3.0f), 13.0f},
        // A variable option naming nothing reads 0.
        {"add a missing variable", 40, false, ReadVariable(m_Bonus->m_Id + 5), 10.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again for each row, since the row before has overwritten Score: 10 + 2.5 = 12.5 and
        // 10 - (-3) = 13 both count from 10.
        m_Score->m_Value = 10.0f;
        m_Bonus->m_Value = 4.0f;
        m_Log.clear();
        // Effect 28 takes the written variable first and the value second; 40 and 107 take them
        // the other way round.
        const CTriggerOption written = Named(kOptionVariable, m_Score->m_Id);
        MakeEffect(c.effect, m_Mission.get(),
                   c.scoreFirst ? std::vector{written, c.value} : std::vector{c.value, written})
            ->Execute(nullptr);
        EXPECT_FLOAT_EQ(m_Score->m_Value, c.expected);
        EXPECT_FLOAT_EQ(m_Bonus->m_Value, 4.0f);
        // Reading Bonus must not refresh its texts, so the log holds this one entry.
        EXPECT_EQ(m_Log, (MissionTesting::CallLog{"texts of Score"}));
    }
}

// Runs a setter, an adder and the randomizer on an id that no variable has. Score was never set,
// so it must still be 0.
TEST_F(MissionBookkeepingTest, AWriterOfAnUnknownVariableWritesNothingAndRefreshesNothing)
{
    const CTriggerOption missing = Named(kOptionVariable, m_Bonus->m_Id + 7);
    MakeEffect(28, m_Mission.get(), {missing, Constant(1.0f)})->Execute(nullptr);
    MakeEffect(40, m_Mission.get(), {Constant(1.0f), missing})->Execute(nullptr);
    MakeEffect(67, m_Mission.get(), {missing, Constant(1.0f), Constant(2.0f)})->Execute(nullptr);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_Score->m_Value, 0.0f);
}

// A player ship as far as money goes: a ship's tag and the money of its player.
class CMoneyShip final : public IMatterObject
{
public:
    explicit CMoneyShip(int32_t money) : IMatterObject(kTagShip), m_Money(money) {}
    IGameObject* Clone() const override { return new CMoneyShip(m_Money); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    void AddMoney(int32_t amount) override { m_Money += amount; }
    int32_t GetMoney() const override { return m_Money; }

    int32_t m_Money;
};

// Effect 105 reads the money of the object it names, or of the object passed to Execute when the
// id is kCurrentObjectId. Whatever is not a player ship gives 0.
TEST_F(MissionBookkeepingTest, SetVariableToMoneyStoresThePhysicalObjectsMoneyElseZero)
{
    const ObjectHolder<CMoneyShip> rich(new CMoneyShip(75));
    const ObjectHolder<CMoneyShip> indebted(new CMoneyShip(-50));
    const ObjectHolder<CTestMatterObject> rock = MakeTestObject();
    const ObjectHolder<IGameObject> spring(new CSpringConnector());
    // The id is set before the ship is added, so that the mission can find it by that id. The
    // other objects are never added and reach the effect only as its target.
    rich->SetID(0x10000042u);
    ASSERT_TRUE(m_Mission->AddObject(rich.get()));
    struct SCase
    {
        const char* name;
        uint32_t objectId;
        IGameObject* target;
        float expected;
    };
    const SCase cases[] = {
        {"the named ship", 0x10000042u, rock.get(), 75.0f},
        {"the target for <Current>", kCurrentObjectId, rich.get(), 75.0f},
        // A player who paid more than held owes it.
        {"money owed", kCurrentObjectId, indebted.get(), -50.0f},
        {"an object that is not a player ship", kCurrentObjectId, rock.get(), 0.0f},
        {"an object that is not physical", kCurrentObjectId, spring.get(), 0.0f},
        {"no object", kCurrentObjectId, nullptr, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No row expects 123, so a result of 0 shows that the effect wrote it.
        m_Score->m_Value = 123.0f;
        CTriggerOption object = Named(kOptionObject, 0);
        object.m_Id = c.objectId;
        MakeEffect(105, m_Mission.get(), {Named(kOptionVariable, m_Score->m_Id), object})->Execute(c.target);
        EXPECT_FLOAT_EQ(m_Score->m_Value, c.expected);
    }
}

TEST_F(MissionBookkeepingTest, RandomizeStoresAValueFromTheLowerBoundUpToTheHigherOne)
{
    struct SCase
    {
        const char* name;
        float a;
        float b;
        float r;
        float expected;
    };
    // The largest float below 1, which is 1 - 2^-24 and so the highest possible draw.
    const float below1 = std::nextafter(1.0f, 0.0f);
    // The value is the lower bound plus the draw times the distance, after the bounds are put in
    // order: 2 + 3 x 0.5 = 3.5, and -3 + 2 x 0.25 = -2.5.
    const SCase cases[] = {
        {"bounds in either order, lowest draw", 5.0f, 2.0f, 0.0f, 2.0f},
        {"a draw in the middle", 5.0f, 2.0f, 0.5f, 3.5f},
        // 2 + 3 x (1 - 2^-24) rounds to 5 in a float: the highest value below 5 is stored.
        {"the highest draw stays below the bound", 5.0f, 2.0f, below1, std::nextafter(5.0f, 0.0f)},
        {"equal bounds", 3.0f, 3.0f, below1, 3.0f},
        {"negative bounds", -1.0f, -3.0f, 0.25f, -2.5f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replaces the random source with the row's fixed draw, whatever key is asked for.
        m_Mission->GetTriggerSet()->GetDraws().SetSource([&c](int32_t, uint32_t) { return c.r; });
        m_Log.clear();
        MakeEffect(67, m_Mission.get(), {Named(kOptionVariable, m_Score->m_Id), Constant(c.a), Constant(c.b)})
            ->Execute(nullptr);
        EXPECT_FLOAT_EQ(m_Score->m_Value, c.expected);
        // EXPECT_FLOAT_EQ lets neighbouring floats pass, so 5 itself would get through above; this
        // strict comparison is what rules it out. Equal bounds give the bound itself, so there the
        // limit is raised by 1 and 3 < 4 holds.
        EXPECT_LT(m_Score->m_Value, std::max(c.a, c.b) + (c.a == c.b ? 1.0f : 0.0f));
        EXPECT_EQ(m_Log, (MissionTesting::CallLog{"texts of Score"}));
    }
}

TEST_F(MissionBookkeepingTest, RandomizeDrawsFromTheStreamWithinTheBounds)
{
    // One effect object is run 200 times on the mission's own stream, with no source put in its
    // place.
    const std::unique_ptr<IEffect> randomize = MakeEffect(
        67, m_Mission.get(), {Named(kOptionVariable, m_Score->m_Id), Constant(5.0f), Constant(2.0f)});
    std::vector<float> values;
    for (int i = 0; i < 200; ++i)
    {
        randomize->Execute(nullptr);
        ASSERT_GE(m_Score->m_Value, 2.0f);
        ASSERT_LT(m_Score->m_Value, 5.0f);
        values.push_back(m_Score->m_Value);
    }
    // With evenly spread draws one value misses the lowest sixth of the range with a chance of
    // 5/6, so 200 in a row do so with about 1.5 x 10^-16. The same goes for the highest sixth.
    EXPECT_LT(*std::min_element(values.begin(), values.end()), 2.5f);
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 4.5f);
}

// Two computers with the same mission: the trigger "Roll" with a randomizing effect in both.
TEST(RandomizeAcrossComputers, EveryComputerStoresTheValueOfTheTriggersDrawWhateverElseItDrew)
{
    // Two separate missions in one process stand for the two computers; each has its own trigger
    // set and so its own draws.
    EffectTesting::SEffectMission hostSide;
    EffectTesting::SEffectMission clientSide;
    const std::unique_ptr<CMission> host = hostSide.Make();
    const std::unique_ptr<CMission> client = clientSide.Make();
    std::vector<SVariable*> rolls;
    for (CMission* const mission : {host.get(), client.get()})
    {
        SVariable* const roll = mission->CreateVariable();
        CTrigger* const trigger = mission->GetTriggerSet()->CreateTrigger();
        // The same id on both sides, because draws are kept by the trigger's id: the two sides
        // agree only if they draw under the same key.
        trigger->m_Id = 7;
        std::unique_ptr<IEffect> effect(CreateEffect(67, mission));
        effect->GetOption(0) = Named(kOptionVariable, roll->m_Id);
        effect->GetOption(1) = Constant(0.0f);
        effect->GetOption(2) = Constant(1000.0f);
        // The pointer is given away here, so the second effect gets its options through the
        // trigger instead.
        trigger->AddEffect(std::move(effect));
        trigger->AddEffect(std::unique_ptr<IEffect>(CreateEffect(67, mission)));
        trigger->GetEffect(1).GetOption(0) = Named(kOptionVariable, roll->m_Id);
        trigger->GetEffect(1).GetOption(1) = Constant(0.0f);
        trigger->GetEffect(1).GetOption(2) = Constant(1000.0f);
        // Comes after both effects are in the trigger and have their options.
        trigger->Prepare();
        // Index 0 is the host's variable and index 1 the client's, after the order of the loop.
        rolls.push_back(roll);
    }
    CTrigger* const hostTrigger = host->GetTriggerSet()->FindTrigger(7);
    CTrigger* const clientTrigger = client->GetTriggerSet()->FindTrigger(7);
    ASSERT_NE(hostTrigger, nullptr);
    ASSERT_NE(clientTrigger, nullptr);

    std::vector<float> hostValues;
    std::vector<float> clientValues;
    for (int firing = 0; firing < 3; ++firing)
    {
        // The client's own generator, and other keys of the stream, are drawn from in between.
        GlobalRandGen().Next();
        // A draw under key 8 on the client alone must not shift the draws under key 7.
        client->GetTriggerSet()->GetDraws().Next(8);
        for (size_t e = 0; e < 2; ++e)
        {
            // The two effects take turns, so the values stand as firing 0 effect 0, firing 0
            // effect 1, firing 1 effect 0 and so on. Indexes 0 and 1 compare two effects of one
            // firing, 0 and 2 the same effect in two firings.
            hostTrigger->GetEffect(e).Execute(nullptr);
            hostValues.push_back(rolls[0]->m_Value);
            clientTrigger->GetEffect(e).Execute(nullptr);
            clientValues.push_back(rolls[1]->m_Value);
        }
    }
    EXPECT_EQ(hostValues, clientValues);
    // Each draw of the trigger is a new one: its two effects and its firings do not repeat a value.
    EXPECT_NE(hostValues[0], hostValues[1]);
    EXPECT_NE(hostValues[0], hostValues[2]);
    // Three firings of two effects make six draws under this key.
    EXPECT_EQ(host->GetTriggerSet()->GetDraws().GetCount(7), 6u);
}

// The message belongs to the change from incomplete to complete. Setting a flag that is already
// set, or clearing it, stays silent.
TEST_F(MissionBookkeepingTest, ObjectiveCompleteAnnouncesOnlyAMissionsNewlyCompletedObjective)
{
    struct SCase
    {
        const char* name;
        bool completeBefore;
        bool on;
        bool message;
    };
    const SCase cases[] = {
        {"completed now", false, true, true},
        {"already complete", true, true, false},
        {"set incomplete", true, false, false},
        {"incomplete stays", false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Objective->m_Complete = c.completeBefore;
        // The console keeps its messages from row to row, so it is emptied before each effect.
        m_KeptConsole.m_Shown.clear();
        MakeEffect(37, m_Mission.get(), {Named(kOptionObjective, m_Objective->m_Id), Switch(c.on)})
            ->Execute(nullptr);
        EXPECT_EQ(m_Objective->m_Complete, c.on);
        // Stops the test if the count is wrong, as the checks below read the first message.
        ASSERT_EQ(m_KeptConsole.m_Shown.size(), c.message ? 1u : 0u);
        if (c.message)
        {
            EXPECT_EQ(m_KeptConsole.m_Shown[0].text, "<0xFF00FF00>OBJECTIVE COMPLETE: <0xFF0000FF>Escape");
            EXPECT_EQ(m_KeptConsole.m_Shown[0].duration, 0.0f);
        }
    }
}

TEST_F(MissionBookkeepingTest, TheObjectiveMessageIsCutTo511Characters)
{
    // The part before the name has 12 + 20 + 12 = 44 characters, so the full text would be 644
    // long and 467 of the 600 letters remain.
    m_Objective->m_Name = std::string(600, 'x');
    MakeEffect(37, m_Mission.get(), {Named(kOptionObjective, m_Objective->m_Id), Switch(true)})
        ->Execute(nullptr);
    ASSERT_EQ(m_KeptConsole.m_Shown.size(), 1u);
    const std::string& text = m_KeptConsole.m_Shown[0].text;
    EXPECT_EQ(text.size(), 511u);
    // A search that may match only at position 0, so it returns 0 just when the text starts this
    // way.
    EXPECT_EQ(text.rfind("<0xFF00FF00>OBJECTIVE COMPLETE: <0xFF0000FF>xxx", 0), 0u);
}

TEST_F(MissionBookkeepingTest, ActiveAndSecretSetTheirFlagOnly)
{
    // Reads the three flags anew at each call, in the order active, complete, secret.
    const auto flags = [this] {
        return std::vector<bool>{m_Objective->m_Active, m_Objective->m_Complete, m_Objective->m_Secret};
    };
    MakeEffect(65, m_Mission.get(), {Named(kOptionObjective, m_Objective->m_Id), Switch(false)})
        ->Execute(nullptr);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    MakeEffect(66, m_Mission.get(), {Named(kOptionObjective, m_Objective->m_Id), Switch(true)})
        ->Execute(nullptr);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
    // The next id belongs to no objective. Active is off at this point, so switching on the wrong
    // objective would show.
    MakeEffect(65, m_Mission.get(), {Named(kOptionObjective, m_Objective->m_Id + 1), Switch(true)})
        ->Execute(nullptr);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(m_KeptConsole.m_Shown.empty());
}

// A campaign game with one objective.
class CObjectiveCampaign final : public CTestGame
{
public:
    using CTestGame::CTestGame;
    SObjective* FindObjective(int32_t id) const override
    {
        return id == m_Objective.m_Id ? &m_Objective : nullptr;
    }

    // Mutable, because FindObjective is const and still has to hand out a pointer through which
    // effects change the flags.
    mutable SObjective m_Objective;
};

TEST(CampaignObjectiveEffects, ACampaignsObjectiveCompletesWithoutAMessage)
{
    GameTesting::SGameFixture fixture;
    CObjectiveCampaign campaign(fixture.Setup());
    // Set before an effect is made, since the kind of game decides which catalog CreateEffect
    // looks in.
    campaign.m_Campaign = true;
    campaign.m_Objective.m_Id = 3;
    MakeEffect(37, &campaign, {Named(kOptionObjective, 3), Switch(true)})->Execute(nullptr);
    EXPECT_TRUE(campaign.m_Objective.m_Complete);
    MakeEffect(66, &campaign, {Named(kOptionObjective, 3), Switch(true)})->Execute(nullptr);
    EXPECT_TRUE(campaign.m_Objective.m_Secret);
}

// A duration of 0 is passed on as it is, and the console then chooses the time. The third message
// takes its seconds from a variable, here Bonus with 7.
TEST_F(MissionBookkeepingTest, DisplayMessageShowsTheTextForItsSecondsAndLeavesZeroToTheConsole)
{
    SVariable* const seconds = m_Bonus;
    seconds->m_Value = 7.0f;
    MakeEffect(120, m_Mission.get(), {Text("Hold on"), Constant(3.0f)})->Execute(nullptr);
    MakeEffect(120, m_Mission.get(), {Text("Default"), Constant(0.0f)})->Execute(nullptr);
    MakeEffect(120, m_Mission.get(), {Text("From a variable"), ReadVariable(seconds->m_Id)})
        ->Execute(nullptr);
    ASSERT_EQ(m_KeptConsole.m_Shown.size(), 3u);
    EXPECT_EQ(m_KeptConsole.m_Shown[0].text, "Hold on");
    EXPECT_EQ(m_KeptConsole.m_Shown[0].duration, 3.0f);
    EXPECT_EQ(m_KeptConsole.m_Shown[1].text, "Default");
    EXPECT_EQ(m_KeptConsole.m_Shown[1].duration, 0.0f);
    EXPECT_EQ(m_KeptConsole.m_Shown[2].duration, 7.0f);
}

TEST_F(MissionBookkeepingTest, ElementEffectsStoreTheFlagAndTellTheMenu)
{
    SGameElement* const banner = m_Mission->CreateElement();
    banner->m_Name = "Banner";
    SGameElement* const clock = m_Mission->CreateElement();
    clock->m_Name = "Clock";

    MakeEffect(86, m_Mission.get(), {Named(kOptionGameElement, banner->m_Id), Switch(true)})
        ->Execute(nullptr);
    EXPECT_EQ(banner->m_Visible, 1u);
    EXPECT_EQ(clock->m_Visible, 0u);
    // Clock is the last element so far, so no element has the id after it. The log must therefore
    // hold only the entry for Banner.
    MakeEffect(86, m_Mission.get(), {Named(kOptionGameElement, clock->m_Id + 1), Switch(true)})
        ->Execute(nullptr);
    EXPECT_EQ(m_Log, (MissionTesting::CallLog{"Banner shown"}));

    m_Log.clear();
    // Made before the element Late exists, which must be hidden all the same.
    const std::unique_ptr<IEffect> all = MakeEffect(122, m_Mission.get(), {Switch(false)});
    // The element list is read when the effect runs.
    SGameElement* const late = m_Mission->CreateElement();
    late->m_Name = "Late";
    late->m_Visible = 1;
    all->Execute(nullptr);
    // Every element is reported, in the order of creation, even Clock, which was hidden already.
    EXPECT_EQ(m_Log, (MissionTesting::CallLog{"Banner hidden", "Clock hidden", "Late hidden"}));
    // The flags are unsigned, so their sum is 0 only if each of them is.
    EXPECT_EQ(banner->m_Visible + clock->m_Visible + late->m_Visible, 0u);
}

TEST(ElementEffectsWithoutAMenu, TheVisibleFlagIsStillStored)
{
    MissionTesting::SMissionFixture fixture;
    SMissionServices services = fixture.Services();
    // Taken away before the mission is made. Effects 86 and 28 tell the menu about their changes,
    // so both must work without one.
    services.m_MissionMenu = nullptr;
    const auto mission = std::make_unique<CMission>(fixture.m_Game.Setup(), services);
    SGameElement* const element = mission->CreateElement();
    SVariable* const variable = mission->CreateVariable();
    MakeEffect(86, mission.get(), {Named(kOptionGameElement, element->m_Id), Switch(true)})->Execute(nullptr);
    EXPECT_EQ(element->m_Visible, 1u);
    MakeEffect(28, mission.get(), {Named(kOptionVariable, variable->m_Id), Constant(4.0f)})->Execute(nullptr);
    EXPECT_EQ(variable->m_Value, 4.0f);
}

TEST(MissionEndEffects, SuccessAndFailureEndTheMissionOnlyInAMission)
{
    struct SCase
    {
        const char* name;
        uint32_t effect;
        int32_t result;
    };
    for (const SCase& c :
         {SCase{"success", 29, CMission::kResultSuccess}, SCase{"failure", 30, CMission::kResultFailure}})
    {
        SCOPED_TRACE(c.name);
        // A new mission for each row, because a mission keeps the first result it ends with.
        MissionTesting::SMissionFixture fixture;
        const std::unique_ptr<CMission> mission = fixture.StartedMission();
        MakeEffect(c.effect, mission.get(), {})->Execute(nullptr);
        EXPECT_EQ(mission->GetMode(), CMission::EMode::Ending);
        EXPECT_EQ(mission->GetResult(), c.result);
        // The first end stands.
        MakeEffect(c.effect == 29 ? 30 : 29, mission.get(), {})->Execute(nullptr);
        EXPECT_EQ(mission->GetResult(), c.result);
    }
    GameTesting::SGameFixture fixture;
    CTestGame campaign(fixture.Setup());
    campaign.m_Campaign = true;
    // The campaign's catalog holds neither: made for a mission id space, they do nothing in a campaign.
    EXPECT_EQ(CreateEffect(29, &campaign), nullptr);
    // This overload is told directly which id space to use instead of asking the game, so it makes
    // the mission's effect even for a campaign.
    const std::unique_ptr<IEffect> success(CreateEffect(29, false, &campaign));
    ASSERT_NE(success, nullptr);
    // There is no mission to end here; the effect just has to return.
    success->Execute(nullptr);
}

} // namespace
