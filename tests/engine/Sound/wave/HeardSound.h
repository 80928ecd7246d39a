#pragma once

#include "TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// What a test hears: OpenAL's wave writer and the samples it wrote.
namespace HeardSound
{

inline constexpr int kOutputRate = 22050;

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
inline std::vector<int16_t> WaveSamples(const std::string& file)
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
inline std::optional<double> HeardRms(const std::vector<int16_t>& samples)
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

} // namespace HeardSound
