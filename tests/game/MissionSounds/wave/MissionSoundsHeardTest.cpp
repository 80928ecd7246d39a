/*
 * Checks by the recorded output, not by the state of the sources, that an effect at the listener
 * can be heard and one at the maximum distance cannot. The test writes a tone and a sound set into
 * a temporary working directory, then plays the effect once for each place. Each run opens its own
 * sound system, waits for the playing to end, closes it and measures the recording.
 */
#include "HeardSound.h"
#include "SoundFixtures.h"

#include "Core/SoundEffects/SoundEffectManager.h"
#include "MissionSounds/MissionSounds.h"

#include "Sound/ALSound.h"
#include "Sound/SoundSource.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace
{

using HeardSound::kOutputRate;

// Plays effect 5, half a second of tone, through the mission's sounds with the listener of a camera 20
// units above the plane; what the wave writer recorded of it.
std::optional<double> HeardFrom(const std::optional<Corvath::Vector3>& position)
{
    {
        // The sound system lives in this inner block so that it is gone before the recording is
        // read below.
        Corvath::CALSound sound;
        if (!sound.Init(0))
        {
            // An empty result also means that nothing was heard, which the second expectation
            // wants. The added failure keeps a broken setup from passing as silence.
            ADD_FAILURE() << "the wave writer did not open";
            return std::nullopt;
        }
        CSoundEffectManager effects;
        if (!effects.LoadFixedSet())
        {
            ADD_FAILURE() << "the sound set did not read";
            return std::nullopt;
        }
        CMissionSounds sounds(effects, &sound);
        SSoundListener listener;
        listener.m_ReferenceDistance = 10.0f;
        listener.m_MaxDistance = 17.666666f;
        sounds.SetListener(listener);
        if (position)
        {
            sounds.PlayAt(5, *position);
        }
        else
        {
            sounds.PlayAtListener(5);
        }
        const auto playing = [&]
        {
            return std::any_of(sound.LiveSources().begin(), sound.LiveSources().end(),
                               [](Corvath::ISoundSource* source)
                               { return source->GetState() == AL_PLAYING; });
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Playback runs in real time, so the loop sleeps between looks. It ends at once when no
        // source plays, and after five seconds at the latest.
        while (playing() && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(HeardSound::WaveOutput::Get().FileName(), std::ios::binary);
    const std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return HeardSound::HeardRms(HeardSound::WaveSamples(recorded));
}

TEST(MissionSoundsHeard, AnEffectAtTheListenerIsHeardAndOneAtTheListenersReachIsNot)
{
    HeardSound::WaveOutput::Get();
    const TempFolder files;
    files.WriteFile("tone.wav", MakeWav(ToneSamples(440.0, 0.5, kOutputRate, 1, 0.5), kOutputRate, 1));
    files.WriteFile(
        "Data/Sounds/fixed.txt",
        "<soundset>\n<effect>\nid = 5\n<sound>\nfile = tone.wav\n</sound>\n</effect>\n</soundset>\n");
    const ScopedWorkingDirectory inFiles(files.Root());
    EXPECT_TRUE(HeardFrom(std::nullopt).has_value()) << "nothing was heard at the listener";
    // The distance must equal the maximum that HeardFrom gives the listener, since this checks the
    // limit itself.
    EXPECT_FALSE(HeardFrom(Corvath::Vector3{17.666666f, 0.0f, 0.0f}).has_value())
        << "a sound at the maximum distance was heard";
}

} // namespace
