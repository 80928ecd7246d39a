/*
 * Plays a tone through an OpenAL device whose output is recorded to a wave file, and measures how
 * loud it comes out with the curtain open, part closed or closed. Each measurement runs a device
 * session of its own, then reads the recording back and reduces it to one RMS value. The test
 * compares those values as fractions of the open curtain at full master volume, so the tone's own
 * level cancels out.
 */
#include "HeardSound.h"
#include "SoundFixtures.h"

#include "Core/Overlays/Curtain.h"

#include "Vandek/GameConfig.h"

#include "Sound/ALSound.h"
#include "Sound/SoundSource.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace
{

using HeardSound::kOutputRate;

// Opens the curtain, lets it close for closingSeconds (none: it stays open), then plays a tone of half a
// second at full source gain; what the wave writer recorded of it.
std::optional<double> HeardThroughCurtain(const TempFolder& files, float masterPercent, float closingSeconds)
{
    const std::string tone = files.Path("tone.wav");
    files.WriteFile("tone.wav", MakeWav(ToneSamples(440.0, 0.5, kOutputRate, 1, 0.5), kOutputRate, 1));
    {
        Corvath::CALSound sound;
        if (!sound.Init(0))
        {
            ADD_FAILURE() << "the wave writer did not open";
            return std::nullopt;
        }
        SVolumeSetting master;
        master.m_Volume = masterPercent;
        CCurtain curtain(master);
        curtain.Open();
        // One step of the whole fade time finishes the opening, so a closing that follows starts
        // from fully open.
        curtain.Update(CCurtain::kFadeSeconds);
        if (closingSeconds > 0.0f)
        {
            curtain.Close();
            curtain.Update(closingSeconds);
        }
        Corvath::ISoundSource* const source = sound.CreateSourceForFile(tone.c_str());
        if (source == nullptr)
        {
            ADD_FAILURE() << "no source for the tone";
            return std::nullopt;
        }
        source->Play();
        // The tone lasts 0.5 s; the deadline keeps a source that never stops from hanging the
        // test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source->GetState() == AL_PLAYING && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        source->Release();
        sound.Shutdown();
    }
    std::ifstream in(HeardSound::WaveOutput::Get().FileName(), std::ios::binary);
    const std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return HeardSound::HeardRms(HeardSound::WaveSamples(recorded));
}

TEST(CurtainSound, AllSoundFadesWithTheClosingCurtain)
{
    HeardSound::WaveOutput::Get();
    const TempFolder files;
    const std::optional<double> open = HeardThroughCurtain(files, 100.0f, 0.0f);
    ASSERT_TRUE(open.has_value()) << "nothing was heard through the open curtain";

    const struct
    {
        float masterPercent;
        float closingSeconds;
        double heardFraction; // of the tone heard through the open curtain at full master volume
    } cases[] = {
        {100.0f, 0.1f, 0.6}, // opacity 0.4
        {50.0f, 0.0f, 0.5},  // the open curtain passes the configured master volume
        {50.0f, 0.1f, 0.3},
        {100.0f, 0.2f, 0.2},
    };
    // Master volume and curtain multiply: 50 % after 0.1 s of closing gives 0.5 * 0.6 = 0.3.
    for (const auto& c : cases)
    {
        const std::optional<double> heard = HeardThroughCurtain(files, c.masterPercent, c.closingSeconds);
        ASSERT_TRUE(heard.has_value()) << c.masterPercent << "% after " << c.closingSeconds << " s";
        EXPECT_NEAR(*heard / *open, c.heardFraction, 0.02)
            << c.masterPercent << "% after " << c.closingSeconds << " s";
    }
    // Opacity grows by 0.4 per 0.1 s, so the curtain is shut after 0.25 s and 0.3 s is past the
    // end. Silence comes back as an empty optional, not as 0.
    EXPECT_FALSE(HeardThroughCurtain(files, 100.0f, 0.3f).has_value()) << "a closed curtain is silent";
}

} // namespace
