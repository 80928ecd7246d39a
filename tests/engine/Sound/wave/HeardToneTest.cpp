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

constexpr int kOutputRate = 22050;

// OpenAL's wave writer, mono 16-bit, into a file of the test's folder. OpenAL reads its configuration once
// per process, before its first device, so every test of this program shares it.
class WaveOutput
{
public:
    static const WaveOutput& Get()
    {
        static const WaveOutput output;
        return output;
    }
    std::string FileName() const { return m_Folder.Path("heard.wav"); }

private:
    WaveOutput()
    {
        m_Folder.WriteFile("alsoft.conf", "[general]\nchannels = mono\nsample-type = int16\nfrequency = " +
                                              std::to_string(kOutputRate) + "\n[wave]\nfile = " + FileName() +
                                              "\n");
        setenv("ALSOFT_CONF", m_Folder.Path("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    TempFolder m_Folder;
};

// The 16-bit samples of the data chunk of a PCM wave file.
std::vector<int16_t> WaveSamples(const std::string& file)
{
    std::vector<int16_t> samples;
    size_t at = 12;
    while (at + 8 <= file.size())
    {
        uint32_t length = 0;
        std::memcpy(&length, file.data() + at + 4, 4);
        if (file.compare(at, 4, "data") == 0)
        {
            const size_t bytes = std::min<size_t>(length, file.size() - at - 8) & ~size_t{1};
            samples.resize(bytes / 2);
            std::memcpy(samples.data(), file.data() + at + 8, bytes);
            break;
        }
        at += 8 + length + (length & 1);
    }
    return samples;
}

// The root mean square over the 0.2 s that follow the first audible sample; none when nothing was heard.
std::optional<double> HeardRms(const std::vector<int16_t>& samples)
{
    const auto onset =
        std::find_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 64; });
    const size_t window = kOutputRate / 5;
    if (onset == samples.end() || static_cast<size_t>(samples.end() - onset) < window)
    {
        return std::nullopt;
    }
    double sum = 0.0;
    for (auto sample = onset; sample != onset + static_cast<std::ptrdiff_t>(window); ++sample)
    {
        sum += static_cast<double>(*sample) * *sample;
    }
    return std::sqrt(sum / static_cast<double>(window));
}

// Plays a 440 Hz tone of half a second at the listener with that gain; what the wave writer recorded.
std::optional<double> RmsOfToneAtGain(const TempFolder& files, float gain)
{
    const std::string tone = files.Path("tone.wav");
    files.WriteFile("tone.wav", MakeWav(ToneSamples(440.0, 0.5, kOutputRate, 1, 0.5), kOutputRate, 1));
    {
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
    EXPECT_NEAR(*half / *full, 0.5, 0.02);
}

} // namespace
