/*
 * Runs effect 104, which plays a sound or music by its id, and effect 101, which stops the music,
 * on a mission's and on a campaign's game. Whether sound 5 is playing is found by trying to start
 * it again, which its limit of one instance refuses while it sounds. Music is read from
 * CMusicEffect::Current().
 */
#include "Trigger/Effects.h"

#include "Core/SoundEffects/SoundEffectManager.h"

#include "Sound/SoundSource.h"

#include "EffectTestSupport.h"
#include "SoundEffectTest.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

using EffectTesting::MakeEffect;
using EffectTesting::Named;

// The sound-effect manager with a fixed set of the test's files: effect 5, one instance at a time, and
// the music 10; a mission's and a campaign's game on a still clock.
class AudioEffectsTest : public SoundEffectTest
{
protected:
    void SetUp() override
    {
        SoundEffectTest::SetUp();
        // The file must be there before LoadFixedSet reads it.
        m_Files.WriteFile("Data/Sounds/fixed.txt",
                          "<soundset>"
                          "<effect>\nid = 5\nmaxinstances = 1\n<sound>\nfile = long.wav\n</sound></effect>"
                          "<music>\nid = 10\n<sound>\nfile = tune.ogg\n</sound></music>"
                          "</soundset>");
        m_Manager.emplace();
        ASSERT_TRUE(m_Manager->LoadFixedSet());
        ASSERT_NE(m_Manager->FindSoundEffect(5), nullptr);
        m_Campaign.m_Campaign = true;
    }
    void TearDown() override
    {
        // The current piece belongs to the manager, so it is stopped before the manager goes.
        StopMusic();
        m_Manager.reset();
        SoundEffectTest::TearDown();
    }

    // Whether effect 5 could start one more instance now; it plays one at a time.
    bool EffectFiveIsFree()
    {
        const uint32_t handle = m_Manager->FindSoundEffect(5)->Play(1.0f, nullptr, 0.0f);
        if (handle == 0)
        {
            return false;
        }
        // Stops the trial instance at once, so that asking does not itself occupy the effect.
        m_Manager->FindSoundEffect(5)->GetPlayingSource(handle)->Stop();
        return true;
    }

    // Optional, so that it can be made after the set file is written and destroyed before the base
    // class cleans up.
    std::optional<CSoundEffectManager> m_Manager;
    GameTesting::SGameFixture m_Fixture;
    GameTesting::CTestGame m_Mission{m_Fixture.Setup()};
    GameTesting::CTestGame m_Campaign{m_Fixture.Setup()};
};

TEST_F(AudioEffectsTest, PlayEffectPlaysTheSoundItsIdNamesInAMission)
{
    ASSERT_TRUE(EffectFiveIsFree());
    // The effect object is gone at the end of this statement, yet its sound must still be playing
    // for the next check.
    MakeEffect(104, &m_Mission, {Named(kOptionSoundEffect, 5)})->Execute(nullptr);
    EXPECT_FALSE(EffectFiveIsFree());
}

TEST_F(AudioEffectsTest, PlayEffectPlaysTheSoundItsIdNamesInACampaign)
{
    ASSERT_TRUE(EffectFiveIsFree());
    MakeEffect(104, &m_Campaign, {Named(kOptionSoundEffect, 5)})->Execute(nullptr);
    EXPECT_FALSE(EffectFiveIsFree());
}

TEST_F(AudioEffectsTest, AnIdThatNoSetHoldsPlaysNothing)
{
    const std::unique_ptr<IEffect> unknown = MakeEffect(104, &m_Mission, {Named(kOptionSoundEffect, 6)});
    unknown->Execute(nullptr);
    EXPECT_TRUE(EffectFiveIsFree());
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
}

TEST_F(AudioEffectsTest, StopMusicStopsThePieceThatPlays)
{
    MakeEffect(104, &m_Campaign, {Named(kOptionSoundEffect, 10)})->Execute(nullptr);
    // Shows that music was playing, so the null after effect 101 means something.
    ASSERT_EQ(CMusicEffect::Current(), m_Manager->FindMusic(10));
    MakeEffect(101, &m_Campaign, {})->Execute(nullptr);
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
    MakeEffect(104, &m_Mission, {Named(kOptionSoundEffect, 10)})->Execute(nullptr);
    MakeEffect(101, &m_Mission, {})->Execute(nullptr);
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
}

} // namespace
