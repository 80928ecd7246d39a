/*
 * Plays effects and music through real sources and checks who gets one, who is refused and what
 * stops. The fixture holds a manager, which owns the source pools, and one separate set loaded
 * from text; the set plays through the manager, so the manager is made first and released last.
 * Play returns a handle, or 0 when nothing was started, and GetPlayingSource turns a handle into
 * its source for as long as it plays. Music differs in that one piece at most is current, shared
 * by all sets.
 */
#include "SoundEffectTest.h"

#include "Core/SoundEffects/SoundEffectManager.h"
#include "Core/SoundEffects/SoundEffectSet.h"

#include "Sound/SoundSource.h"

#include <AL/al.h>

#include <optional>
#include <vector>

namespace
{

// A manager with its source pools and one set of the test's own.
class SoundPlayTest : public SoundEffectTest
{
protected:
    void SetUp() override
    {
        SoundEffectTest::SetUp();
        m_Manager.emplace();
        m_Set.emplace(0);
        // Loading must succeed although missing.wav and nowhere.ogg cannot be played; those two
        // show up later, when Play returns 0. Effect 1 allows two instances for the limit test,
        // and effect 2 allows 40 so that its own limit stays out of the way of the distance and
        // source tests.
        ASSERT_TRUE(m_Set->LoadText(
            "set.txt", "<soundset>"
                       "<effect>\nid = 1\nmaxinstances = 2\n<sound>\nfile = long.wav\n</sound></effect>"
                       "<effect>\nid = 2\nmaxinstances = 40\n<sound>\nfile = long.wav\n</sound></effect>"
                       "<effect>\nid = 3\n<sound>\nfile = missing.wav\n</sound></effect>"
                       "<music>\nid = 10\n<sound>\nfile = tune.ogg\n</sound></music>"
                       "<music>\nid = 11\n<sound>\nfile = tune.ogg\n</sound></music>"
                       "<music>\nid = 12\n<sound>\nfile = nowhere.ogg\n</sound></music>"
                       "</soundset>"));
    }
    void TearDown() override
    {
        // The set goes first, because deleting it stops a piece that is still playing and this
        // needs the manager's sources. The base class is torn down after both.
        m_Set.reset();
        m_Manager.reset();
        SoundEffectTest::TearDown();
    }
    // Dereferences without a check, so the id must be one from the text above; the same goes for
    // Music.
    CSoundEffect& Effect(uint32_t id) const { return *m_Set->FindEffect(id); }
    CMusicEffect& Music(uint32_t id) const { return *m_Set->FindMusic(id); }

    std::optional<CSoundEffectManager> m_Manager;
    std::optional<CSoundEffectSet> m_Set;
};

// A null source counts as not playing, so the result of GetPlayingSource can be passed in
// directly.
bool IsPlaying(Corvath::ISoundSource* source)
{
    return source != nullptr && source->GetState() == AL_PLAYING;
}

TEST_F(SoundPlayTest, AnEffectPlaysNoMoreInstancesThanItsMaximum)
{
    CSoundEffect& effect = Effect(1);
    const uint32_t first = effect.Play(1.0f, nullptr, 0.0f);
    const uint32_t second = effect.Play(1.0f, nullptr, 0.0f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsPlaying(effect.GetPlayingSource(first)));
    EXPECT_EQ(effect.Play(1.0f, nullptr, 0.0f), 0u) << "a third instance while two play";

    // Stopping the source directly is enough: the effect notices by itself, drops the instance and
    // has room for another.
    effect.GetPlayingSource(first)->Stop();
    EXPECT_EQ(effect.GetPlayingSource(first), nullptr) << "a stopped instance is finished";
    const uint32_t third = effect.Play(1.0f, nullptr, 0.0f);
    EXPECT_NE(third, 0u) << "a stopped instance makes room";
    EXPECT_NE(third, second);
    // Effects play in volume group 2; the music test below expects group 1.
    EXPECT_EQ(effect.GetPlayingSource(third)->GetVolumeGroup(), 2);
}

TEST_F(SoundPlayTest, AnEffectWithoutSoundsPlaysNothing)
{
    EXPECT_EQ(Effect(3).Play(1.0f, nullptr, 0.0f), 0u);
}

TEST_F(SoundPlayTest, ASoundAtTheMaximumDistanceOrFartherIsNotHeard)
{
    m_Sound.SetMaxDistance(10.0f);
    // The distances from the origin are 5, 9.9, 10 and 30 against a maximum of 10. The third, from
    // 6 and 8, shows that the limit itself is already too far.
    const struct
    {
        Corvath::Vector3 position;
        bool plays;
    } cases[] = {
        {{3.0f, 4.0f, 0.0f}, true},
        {{0.0f, 0.0f, -9.9f}, true},
        {{6.0f, 8.0f, 0.0f}, false},
        {{0.0f, 30.0f, 0.0f}, false},
    };
    for (const auto& c : cases)
    {
        CSoundEffect& effect = Effect(2);
        const uint32_t handle = effect.Play(1.0f, &c.position, 0.0f);
        EXPECT_EQ(handle != 0, c.plays) << c.position.x << ", " << c.position.y << ", " << c.position.z;
        if (handle != 0)
        {
            const Corvath::Vector3 at = effect.GetPlayingSource(handle)->GetPosition();
            EXPECT_FLOAT_EQ(at.x, c.position.x);
            EXPECT_FLOAT_EQ(at.y, c.position.y);
            EXPECT_FLOAT_EQ(at.z, c.position.z);
        }
    }
}

TEST_F(SoundPlayTest, WithEverySourcePlayingTheLeastRecentlyHandedOutIsTakenAgain)
{
    CSoundEffect& effect = Effect(2);
    std::vector<Corvath::ISoundSource*> sources;
    for (size_t i = 0; i < CSoundEffectManager::kSoundSources; ++i)
    {
        const uint32_t handle = effect.Play(1.0f, nullptr, 0.0f);
        ASSERT_NE(handle, 0u) << "sound " << i;
        // Taken right after Play, as the test needs the source behind each handle in the order
        // they were handed out.
        sources.push_back(effect.GetPlayingSource(handle));
        ASSERT_TRUE(IsPlaying(sources.back())) << "sound " << i;
    }
    for (size_t i = 1; i < sources.size(); ++i)
    {
        EXPECT_NE(sources[i], sources[0]) << "sound " << i << " took a source already playing";
    }
    // One more sound than there are sources. All are playing, so the first one handed out is taken
    // from its sound and reused.
    const uint32_t thirtyThird = effect.Play(1.0f, nullptr, 0.0f);
    ASSERT_NE(thirtyThird, 0u);
    EXPECT_EQ(effect.GetPlayingSource(thirtyThird), sources[0]);

    // An idle source is preferred to the least recently handed-out one.
    sources[5]->Stop();
    // Source 1 has waited longest at this point, but source 5 is idle and wins. Taking it also
    // makes it the latest handed out, so once it plays again the next request falls to source 1;
    // source 0 was reused just before.
    EXPECT_EQ(m_Manager->AcquireSoundSource(), sources[5]);
    sources[5]->Play();
    EXPECT_EQ(m_Manager->AcquireSoundSource(), sources[1]);
}

TEST_F(SoundPlayTest, OnePieceOfMusicPlaysAtATime)
{
    CMusicEffect& tune = Music(10);
    CMusicEffect& other = Music(11);
    ASSERT_NE(tune.Play(1.0f, nullptr, 0.0f), 0u);
    // Music is asked with 0 and not with the handle from Play, since a piece has no more than one
    // source playing.
    Corvath::ISoundSource* const tuneSource = tune.GetPlayingSource(0);
    ASSERT_TRUE(IsPlaying(tuneSource));
    EXPECT_EQ(tuneSource->GetVolumeGroup(), 1);
    EXPECT_EQ(CMusicEffect::Current(), &tune);
    ASSERT_NE(tune.GetSounds()[0].m_Stream, nullptr) << "the stream opens on the first play";

    EXPECT_EQ(tune.Play(1.0f, nullptr, 0.0f), 0u) << "the piece playing is not started again";
    EXPECT_TRUE(IsPlaying(tuneSource));

    ASSERT_NE(other.Play(1.0f, nullptr, 0.5f), 0u);
    EXPECT_EQ(CMusicEffect::Current(), &other);
    // Uses the pointer kept from before, so this looks at the source itself and not at what the
    // piece says about it.
    EXPECT_FALSE(IsPlaying(tuneSource)) << "the other piece stops the first";
    EXPECT_EQ(tune.GetSounds()[0].m_Stream, nullptr) << "a stopped piece lets its stream go";
    EXPECT_TRUE(IsPlaying(other.GetPlayingSource(0)));

    StopMusic();
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
    EXPECT_EQ(other.GetPlayingSource(0), nullptr);
    EXPECT_EQ(other.GetSounds()[0].m_Stream, nullptr);

    // The stream was let go when the piece stopped, so this play has to open it again.
    ASSERT_NE(tune.Play(1.0f, nullptr, 0.0f), 0u) << "a stopped piece plays again";
    EXPECT_EQ(CMusicEffect::Current(), &tune);
}

TEST_F(SoundPlayTest, MusicThatCannotBeOpenedPlaysNothingAndStillStopsTheMusic)
{
    ASSERT_NE(Music(10).Play(1.0f, nullptr, 0.0f), 0u);
    // The current piece is stopped even though the new one fails to open, which leaves silence and
    // not the old music.
    EXPECT_EQ(Music(12).Play(1.0f, nullptr, 0.0f), 0u);
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
}

TEST_F(SoundPlayTest, DeletingThePlayingPieceStopsIt)
{
    ASSERT_NE(Music(10).Play(1.0f, nullptr, 0.0f), 0u);
    // Destroys the set while its music plays; without the stop, the current piece would point to a
    // deleted object. The reset in TearDown then finds the optional empty and does nothing.
    m_Set.reset();
    EXPECT_EQ(CMusicEffect::Current(), nullptr);
}

} // namespace
