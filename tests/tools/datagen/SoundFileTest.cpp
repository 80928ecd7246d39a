// The sounds of the data set, decoded with the library the game plays Ogg Vorbis with, and WAV files read
// by their layout, until the engine's sound loader reads them.

#include "DataSet.h"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

uint32_t U32At(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t index = 4; index-- > 0;)
    {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + index]);
    }
    return value;
}

uint16_t U16At(const std::string& bytes, size_t offset)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1])
                                                                           << 8);
}

TEST(SoundFileTest, EveryWaveFileIsMonoSixteenBitPcmWithAllItsSamples)
{
    size_t sounds = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (!DataSet::HasExtension(name, ".wav"))
        {
            continue;
        }
        ++sounds;
        const std::string bytes = DataSet::ReadPlainFile(DataSet::kBuiltFolder / name);
        ASSERT_GE(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8) << name;
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << name;
        EXPECT_EQ(U16At(bytes, 20), 1u) << name; // PCM
        EXPECT_EQ(U16At(bytes, 22), 1u) << name; // mono
        EXPECT_EQ(U32At(bytes, 28), U32At(bytes, 24) * 2) << name;
        EXPECT_EQ(U16At(bytes, 34), 16u) << name;
        EXPECT_EQ(bytes.substr(36, 4), "data") << name;
        EXPECT_EQ(U32At(bytes, 40), bytes.size() - 44) << name;
    }
    EXPECT_GE(sounds, 2u);
}

TEST(SoundFileTest, EveryOggVorbisFileDecodesWhole)
{
    size_t sounds = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (!DataSet::HasExtension(name, ".ogg"))
        {
            continue;
        }
        ++sounds;
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen((DataSet::kBuiltFolder / name).c_str(), &file), 0) << name;
        const vorbis_info* const info = ov_info(&file, -1);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->channels, 1) << name;
        EXPECT_EQ(info->rate, 22050) << name;
        long decoded = 0;
        char buffer[4096];
        int section = 0;
        for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
        {
            decoded += got / 2;
        }
        EXPECT_EQ(decoded, ov_pcm_total(&file, -1)) << name;
        EXPECT_GT(decoded, 22050 / 4) << name;
        ov_clear(&file);
    }
    EXPECT_GE(sounds, 1u);
}

} // namespace
