/*
 * Checks conditions that answer from what they remember instead of working it out at each Check:
 * condition 3, which holds once its timer has run out, and condition 21, which compares a mask
 * with the game's difficulty. A condition is created, its option is filled in, and Prepare ties it
 * to the game; only then do the tests move the clock, drive the timer or change the level and look
 * at the answer.
 */
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"

#include "Core/Game.h"

#include "GameClockFixture.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using GameClockTesting::SteadyTimeSource;
using GameTesting::CTestGame;

// A game whose clock the test moves, with one timer of a second's duration.
class TimerExpiredTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Game.GetClock().SetRunning(true);
        m_Timer = m_Game.CreateTimer();
        m_Timer->m_Timer->SetDuration(1.0);
    }

    // Called while m_Game is being initialised, so it may use only members declared before m_Game.
    SGameSetup MakeSetup()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        return setup;
    }

    // The order follows the chain from source to system clock to game clock; updating the game
    // clock earlier would leave it on the old time.
    void PassTime(double seconds)
    {
        m_Source.Advance(seconds);
        m_SystemClock.Update();
        m_Game.GetClock().Update();
    }

    // Started and run out.
    void RunOut()
    {
        m_Timer->m_Timer->Start();
        PassTime(1.5);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_Timer->m_Timer->IsExpired());
    }

    // The option must be complete before Prepare, which is when the condition takes up the timer
    // it names.
    std::unique_ptr<ICondition> TimerCondition(int32_t timerId)
    {
        std::unique_ptr<ICondition> condition(CreateCondition(3, &m_Game));
        condition->GetOption(0).m_Set = true;
        condition->GetOption(0).m_Id = static_cast<uint32_t>(timerId);
        condition->Prepare();
        return condition;
    }

    // The declaration order matters: the system clock is built on the source, and the game's setup
    // holds the system clock's address. Destruction runs the other way round.
    SteadyTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    CTestGame m_Game{MakeSetup()};
    SGameTimerEntry* m_Timer = nullptr;
};

TEST_F(TimerExpiredTest, HoldsFromTheRunOutUntilClearedOrReset)
{
    const std::unique_ptr<ICondition> expired = TimerCondition(m_Timer->m_Id);
    EXPECT_FALSE(expired->Check(nullptr));
    m_Timer->m_Timer->Start();
    PassTime(0.5);
    EXPECT_FALSE(expired->Check(nullptr));
    // Half a second and then one more make 1.5, past the duration of 1.0.
    PassTime(1.0);
    EXPECT_TRUE(expired->Check(nullptr));
    EXPECT_TRUE(expired->Check(nullptr));
    // Nothing touches the timer between the checks, so Reset alone turns the answer to false.
    expired->Reset();
    EXPECT_FALSE(expired->Check(nullptr));

    // Started again, the run-out state is cleared; it holds again only once the timer runs out again.
    RunOut();
    EXPECT_TRUE(expired->Check(nullptr));
    m_Timer->m_Timer->Start();
    EXPECT_FALSE(expired->Check(nullptr));
    PassTime(1.5);
    EXPECT_TRUE(expired->Check(nullptr));
    m_Timer->m_Timer->Stop();
    EXPECT_FALSE(expired->Check(nullptr));
}

// The id is one past the only timer's, so it names none. Prepare must cope with that, and another
// timer running out must not count.
TEST_F(TimerExpiredTest, WithoutItsTimerItNeverHolds)
{
    const std::unique_ptr<ICondition> expired = TimerCondition(m_Timer->m_Id + 1);
    RunOut();
    EXPECT_FALSE(expired->Check(nullptr));
}

TEST_F(TimerExpiredTest, ConditionsOfOneTimerAreToldWhateverBecomesOfTheOthers)
{
    const std::unique_ptr<ICondition> first = TimerCondition(m_Timer->m_Id);
    std::unique_ptr<ICondition> second = TimerCondition(m_Timer->m_Id);
    // Destroyed before the timer runs out, so it must drop out of the timer's listeners without
    // disturbing the first.
    second.reset();
    RunOut();
    EXPECT_TRUE(first->Check(nullptr));

    // A clone listens to the same timer and starts with the answer of its source.
    const std::unique_ptr<ICondition> clone(first->Clone());
    // The clone was made after the run-out, so its answer can only come from the state copied from
    // its source.
    EXPECT_TRUE(clone->Check(nullptr));
    first->Reset();
    m_Timer->m_Timer->ClearExpired();
    EXPECT_FALSE(clone->Check(nullptr));
    RunOut();
    EXPECT_TRUE(clone->Check(nullptr));
    EXPECT_TRUE(first->Check(nullptr));
}

TEST_F(TimerExpiredTest, PreparedAgainItListensToTheTimerItNowNames)
{
    SGameTimerEntry* const other = m_Game.CreateTimer();
    other->m_Timer->SetDuration(1.0);
    const std::unique_ptr<ICondition> expired = TimerCondition(m_Timer->m_Id);
    expired->GetOption(0).m_Id = static_cast<uint32_t>(other->m_Id);
    expired->Prepare();
    // Runs out the old timer while the other has not started, so a listener left on the old one
    // would show here.
    RunOut();
    EXPECT_FALSE(expired->Check(nullptr));
    other->m_Timer->Start();
    PassTime(1.5);
    EXPECT_TRUE(expired->Check(nullptr));
}

// Level n stands for bit n - 1, so 0b101 holds levels 1 and 3. Level 0 falls on the top bit, as if
// -1 wrapped round to 31.
TEST(DifficultyLevel, AnswersWhetherTheMaskHeldTheLevelOfTheGameWhenPrepared)
{
    GameTesting::SGameFixture fixture;
    CTestGame game(fixture.Setup());
    struct SLevelCase
    {
        uint32_t mask;
        int32_t level;
        bool holds;
    };
    const SLevelCase cases[] = {
        {0b101, 1, true},   {0b101, 2, false},      {0b101, 3, true},        {0b101, 5, false},
        {0b10000, 5, true}, {0x80000000u, 0, true}, {0x7FFFFFFFu, 0, false}, {0, 2, false},
    };
    for (const SLevelCase& c : cases)
    {
        const std::unique_ptr<ICondition> difficulty(CreateCondition(21, &game));
        difficulty->GetOption(0).m_Id = c.mask;
        game.SetDifficulty(c.level);
        difficulty->Prepare();
        EXPECT_EQ(difficulty->Check(nullptr), c.holds) << "mask " << c.mask << " level " << c.level;
        // For mask 0b101 and level 1 this moves to level 2, which the mask lacks, yet the answer
        // stays true because it was settled in Prepare.
        game.SetDifficulty(c.level + 1);
        EXPECT_EQ(difficulty->Check(nullptr), c.holds) << "a later change is not seen";
    }
}

} // namespace
