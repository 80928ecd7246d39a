/*
 * Measures gain by what is heard: a tone is played through CALSound into OpenAL's wave writer, the
 * file is read back, and the RMS values at two gains are compared. The writer's settings must be
 * in place before the first device opens. Both runs use the same output file, so each result is
 * computed before the next run starts.
 */
#include "HeardSound.h"
#include "SoundFixtures.h"

#include "Sound/ALSound.h"
#include "Sound/SoundBuffer.h"
#include "Sound/SoundSource.h"

#include "TempFolder.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace
{

using HeardSound::HeardRms;
using HeardSound::kOutputRate;
using HeardSound::WaveOutput;
using HeardSound::WaveSamples;

// Plays a 440 Hz tone of half a second at the listener with that gain; what the wave writer recorded.
std::optional<double> RmsOfToneAtGain(const TempFolder& files, float gain)
{
    const std::string tone = files.Path("tone.wav");
    // Made at the output rate, so the tone needs no resampling on its way to the file.
    files.WriteFile("tone.wav", MakeWav(ToneSamples(440.0, 0.5, kOutputRate, 1, 0.5), kOutputRate, 1));
    {
        // This scope ends the sound system before the file is read, since the wave writer
        // completes its file when the device closes.
        Corvath::CALSound sound;
        if (!sound.Init(0))
        {
            return std::nullopt;
        }
        Corvath::ISoundSource* const source = sound.CreateSourceForFile(tone.c_str());
        if (source == nullptr)
        {
            return std::nullopt;
        }
        source->SetGain(gain);
        source->Play();
        // The deadline keeps a source that never stops from hanging the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source->GetState() == AL_PLAYING && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        source->Release();
        sound.Shutdown();
    }
    std::ifstream in(WaveOutput::Get().FileName(), std::ios::binary);
    const std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return HeardRms(WaveSamples(recorded));
}

TEST(HeardTone, HalfTheGainIsHalfTheRms)
{
    WaveOutput::Get();
    const TempFolder files;
    const std::optional<double> full = RmsOfToneAtGain(files, 1.0f);
    ASSERT_TRUE(full.has_value());
    const std::optional<double> half = RmsOfToneAtGain(files, 0.5f);
    ASSERT_TRUE(half.has_value());
    // A full-scale sine of peak 0.5 has an RMS of 0.5 / sqrt(2) of full scale.
    EXPECT_NEAR(*full, 32767.0 * 0.5 / std::sqrt(2.0), 600.0);
    // About 11,585 at full gain and 5,792 at half.
    EXPECT_NEAR(*half / *full, 0.5, 0.02);
}

} // namespace
