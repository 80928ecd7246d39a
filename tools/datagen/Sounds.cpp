/*
 * Synthesises each sound from its row in a table and writes it below the output folder. MakeSounds
 * walks the table: Samples turns a recipe into 16-bit mono values shaped by Envelope, and the
 * path's extension then decides whether they go to the Ogg Vorbis writer or through WaveFile. Both
 * ways take the same samples and the same rate. The first file that cannot be written ends the
 * run, and files already written stay.
 */
#include "Sounds.h"

#include "BinaryWriter.h"
#include "Noise.h"
#include "OggVorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr uint32_t kSampleRate = 22050;

struct SoundRecipe
{
    const char* m_Path;
    float m_Seconds;
    float m_Frequency; // 0 for noise
    float m_Loudness;  // 0 to 1
};

// clang-format off
const SoundRecipe kSounds[] = {
    {"Sounds/beep.wav", 0.15f, 880.0f, 0.5f},
    {"Sounds/tone.wav", 0.5f, 440.0f, 0.5f},
    {"Sounds/noise.wav", 0.4f, 0.0f, 0.4f},
    {"Sounds/hum.ogg", 1.0f, 110.0f, 0.4f},
    {"Sounds/static.ogg", 0.5f, 0.0f, 0.3f},
    // The sounds of the fixed sound set.
    {"Sounds/menu_enter.wav", 0.06f, 1320.0f, 0.25f},
    {"Sounds/menu_click.wav", 0.1f, 660.0f, 0.4f},
    {"Sounds/menu_check.wav", 0.08f, 990.0f, 0.35f},
    {"Sounds/menu_slide.wav", 0.05f, 0.0f, 0.2f},
    {"Sounds/dock_assign.wav", 0.12f, 523.0f, 0.4f},
    {"Sounds/music_menu.ogg", 3.0f, 220.0f, 0.3f},
    // The sounds of a mission of the sample campaign: a ship blown up, a bolt fired, the banners.
    {"Sounds/ship_death.wav", 0.6f, 0.0f, 0.5f},
    {"Sounds/bolt_fire.wav", 0.08f, 1760.0f, 0.3f},
    {"Sounds/banner_ready.wav", 0.3f, 660.0f, 0.4f},
    {"Sounds/banner_failure.wav", 0.8f, 165.0f, 0.45f},
    {"Sounds/banner_success.wav", 0.6f, 880.0f, 0.4f},
    {"Sounds/banner_quit.wav", 0.3f, 330.0f, 0.35f},
};
// clang-format on

// Rises over the first 5 ms and falls away linearly to the end, so that the sound starts and stops
// without a click.
float Envelope(float time, float seconds)
{
    // The first factor is capped at 1 after 5 ms, while the second falls from the very start, so
    // the peak stays just below 1: about 0.97 for a sound of 0.15 s.
    return std::min(time / 0.005f, 1.0f) * (1.0f - time / seconds);
}

std::vector<int16_t> Samples(const SoundRecipe& recipe)
{
    // The fraction is cut off: 0.15 s at 22050 Hz is 3307.5, giving 3307 samples.
    const auto count = static_cast<uint32_t>(recipe.m_Seconds * kSampleRate);
    std::vector<int16_t> samples(count);
    for (uint32_t index = 0; index < count; ++index)
    {
        const float time = static_cast<float>(index) / kSampleRate;
        // The low 16 bits of the noise, 0 to 65535, map onto -1 to 1, the range of the sine. The
        // noise depends on the index alone, so noise sounds differ only in length and loudness.
        const float wave = recipe.m_Frequency > 0.0f
                               ? std::sin(2.0f * std::numbers::pi_v<float> * recipe.m_Frequency * time)
                               : static_cast<float>(HashNoise(index) & 0xFFFF) / 32767.5f - 1.0f;
        // Wave, envelope and loudness are each at most 1 in size, so the product stays within 16
        // bits.
        samples[index] = static_cast<int16_t>(
            std::lround(wave * Envelope(time, recipe.m_Seconds) * recipe.m_Loudness * 32767.0f));
    }
    return samples;
}

BinaryWriter WaveFile(const std::vector<int16_t>& samples)
{
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    BinaryWriter file;
    file.Text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    file.U32(36 + dataSize);
    file.Text("WAVE");
    file.Text("fmt ");
    file.U32(16);
    file.U16(1); // PCM
    file.U16(1); // mono
    file.U32(kSampleRate);
    file.U32(kSampleRate * 2);
    file.U16(2);
    file.U16(16);
    file.Text("data");
    file.U32(dataSize);
    for (const int16_t sample : samples)
    {
        file.U16(static_cast<uint16_t>(sample));
    }
    return file;
}

} // namespace

bool MakeSounds(const std::filesystem::path& outputFolder, std::string& error)
{
    for (const SoundRecipe& recipe : kSounds)
    {
        const std::filesystem::path path = outputFolder / recipe.m_Path;
        const std::vector<int16_t> samples = Samples(recipe);
        const bool saved = path.extension() == ".ogg" ? SaveOggVorbis(samples, kSampleRate, path)
                                                      : WaveFile(samples).Save(path);
        if (!saved)
        {
            error = std::string("cannot write the sound ") + recipe.m_Path;
            return false;
        }
    }
    return true;
}
