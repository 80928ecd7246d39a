/*
 * Checks how group volume, group mute and master volume reach OpenAL. Group settings are read back
 * through the gain of sources in numbered groups, the master settings through the gain of the
 * OpenAL listener. Volume and mute are kept apart: a volume set during a mute can be queried at
 * once but is heard only after the unmute.
 */
#include "SoundTest.h"

#include "Sound/SoundSource.h"

#include <AL/al.h>

namespace
{

using Corvath::ISoundSource;

float ListenerGain()
{
    // Starts at a value that no test expects, so a query that writes nothing fails the comparison.
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

class SoundVolume : public SoundTest
{
protected:
    Held<ISoundSource> Source(int group)
    {
        ISoundSource* const source = Sound().CreateSource(group);
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_NE(source, nullptr);
        return Held<ISoundSource>::Adopt(source);
    }
};

TEST_F(SoundVolume, MutingAGroupSilencesItsSourcesOnlyAndUnmutingRestoresItsVolume)
{
    const auto music = Source(1);
    const auto effect = Source(2);
    const auto otherEffect = Source(2);
    Sound().SetGroupVolume(1, 0.8f);
    Sound().SetGroupVolume(2, 0.6f);

    Sound().SetGroupMuted(2, true);
    EXPECT_FLOAT_EQ(effect->GetGain(), 0.0f);
    EXPECT_FLOAT_EQ(otherEffect->GetGain(), 0.0f);
    EXPECT_FLOAT_EQ(music->GetGain(), 0.8f);
    EXPECT_TRUE(Sound().IsGroupMuted(2));

    // A volume set while muted is kept for later.
    Sound().SetGroupVolume(2, 0.4f);
    EXPECT_FLOAT_EQ(effect->GetGain(), 0.0f);
    EXPECT_FLOAT_EQ(Sound().GetGroupVolume(2), 0.4f);

    Sound().SetGroupMuted(2, false);
    EXPECT_FLOAT_EQ(effect->GetGain(), 0.4f);
    EXPECT_FLOAT_EQ(otherEffect->GetGain(), 0.4f);
    EXPECT_FLOAT_EQ(music->GetGain(), 0.8f);
}

TEST_F(SoundVolume, ANewSourceInAMutedGroupStartsSilent)
{
    Sound().SetGroupVolume(3, 0.5f);
    Sound().SetGroupMuted(3, true);
    // The source lives only until the end of this statement, so the check after the unmute uses a
    // second, newly created source.
    EXPECT_FLOAT_EQ(Source(3)->GetGain(), 0.0f);
    Sound().SetGroupMuted(3, false);
    EXPECT_FLOAT_EQ(Source(3)->GetGain(), 0.5f);
}

TEST_F(SoundVolume, AMasterVolumeSetWhileMutedAppliesOnUnmute)
{
    Sound().SetMasterVolume(0.7f);
    EXPECT_FLOAT_EQ(ListenerGain(), 0.7f);
    Sound().SetMasterMuted(true);
    EXPECT_FLOAT_EQ(ListenerGain(), 0.0f);
    Sound().SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(ListenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(Sound().GetMasterVolume(), 0.3f);
    Sound().SetMasterMuted(false);
    EXPECT_FLOAT_EQ(ListenerGain(), 0.3f);
}

TEST_F(SoundVolume, GroupsOutsideZeroToFifteenAreIgnored)
{
    struct Case
    {
        int group;
        bool kept;
    };
    // Both edges from both sides: 0 and 15 keep the settings, while 16 and -1 still answer volume
    // 1.0 and not muted.
    for (const Case& c : {Case{0, true}, Case{15, true}, Case{16, false}, Case{-1, false}})
    {
        Sound().SetGroupVolume(c.group, 0.25f);
        Sound().SetGroupMuted(c.group, true);
        EXPECT_FLOAT_EQ(Sound().GetGroupVolume(c.group), c.kept ? 0.25f : 1.0f) << c.group;
        EXPECT_EQ(Sound().IsGroupMuted(c.group), c.kept) << c.group;
    }
}

TEST_F(SoundVolume, MovingASourceToAnotherGroupTakesThatGroupsGain)
{
    Sound().SetGroupVolume(4, 0.2f);
    const auto source = Source(1);
    source->SetVolumeGroup(4);
    EXPECT_EQ(source->GetVolumeGroup(), 4);
    EXPECT_FLOAT_EQ(source->GetGain(), 0.2f);
    // A change to the group the source has left must no longer reach it.
    Sound().SetGroupVolume(1, 0.9f);
    EXPECT_FLOAT_EQ(source->GetGain(), 0.2f);
}

} // namespace
