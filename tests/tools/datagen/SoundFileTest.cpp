// The sounds of the data set, loaded from the pack by the engine's sound system on OpenAL's null output.

#include "DataSet.h"

#include "Sound/ALSound.h"
#include "Sound/ALSoundBuffer.h"
#include "Sound/SoundBuffer.h"
#include "Sound/StreamBuffer.h"
#include "Sound/StreamSource.h"
#include "Sound/StreamUpdates.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

constexpr int kSampleRate = 22050;

struct Released
{
    void operator()(Corvath::IResource* resource) const { resource->Release(); }
};
template <typename Resource> using Held = std::unique_ptr<Resource, Released>;

int BufferQuery(const Corvath::ISoundBuffer& buffer, ALenum parameter)
{
    ALint value = 0;
    alGetBufferi(dynamic_cast<const Corvath::CALSoundBuffer&>(buffer).Name(), parameter, &value);
    return value;
}

// The samples a WAV file of the data set holds, from its data chunk's size.
int WaveSamples(const std::string& name)
{
    const std::string bytes = DataSet::ReadPlainFile(DataSet::kBuiltFolder / name);
    return bytes.size() > 44 ? static_cast<int>(bytes.size() - 44) / 2 : 0;
}

// The samples an Ogg Vorbis file of the data set decodes to.
int OggSamples(const std::string& name)
{
    OggVorbis_File file;
    if (ov_fopen((DataSet::kBuiltFolder / name).c_str(), &file) != 0)
    {
        return 0;
    }
    const auto samples = static_cast<int>(ov_pcm_total(&file, -1));
    ov_clear(&file);
    return samples;
}

class SoundFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DataSet::MountBuiltPack();
        ASSERT_TRUE(m_Sound.Init(0));
    }
    void TearDown() override { m_Sound.Shutdown(); }

    std::vector<std::string> SoundsEndingIn(const char* extension) const
    {
        std::vector<std::string> sounds;
        for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
        {
            if (DataSet::HasExtension(name, extension))
            {
                sounds.push_back(name);
            }
        }
        return sounds;
    }

    Corvath::CALSound m_Sound;
};

void ExpectMonoSixteenBitSamples(Corvath::ISoundBuffer& buffer, int samples, const std::string& name)
{
    EXPECT_EQ(BufferQuery(buffer, AL_FREQUENCY), kSampleRate) << name;
    EXPECT_EQ(BufferQuery(buffer, AL_CHANNELS), 1) << name;
    EXPECT_EQ(BufferQuery(buffer, AL_BITS), 16) << name;
    EXPECT_GT(samples, kSampleRate / 10) << name;
    EXPECT_EQ(buffer.GetSize(), samples * 2) << name;
}

TEST_F(SoundFileTest, EveryWaveFileLoadsFromThePackIntoABufferOfAllItsSamples)
{
    const std::vector<std::string> sounds = SoundsEndingIn(".wav");
    EXPECT_FALSE(sounds.empty());
    for (const std::string& name : sounds)
    {
        const Held<Corvath::ISoundBuffer> buffer(m_Sound.CreateBuffer(DataSet::GamePath(name).c_str()));
        ASSERT_NE(buffer, nullptr) << name;
        ExpectMonoSixteenBitSamples(*buffer, WaveSamples(name), name);
    }
}

// Ogg Vorbis files are streamed from the pack; decoding one whole reads a plain file, here the one the
// pack was made from.
TEST_F(SoundFileTest, EveryOggVorbisFileStreamsFromThePackAndDecodesWhole)
{
    const std::vector<std::string> sounds = SoundsEndingIn(".ogg");
    EXPECT_FALSE(sounds.empty());
    for (const std::string& name : sounds)
    {
        const Held<Corvath::IStreamBuffer> stream(
            m_Sound.CreateStreamBuffer(DataSet::GamePath(name).c_str()));
        ASSERT_NE(stream, nullptr) << name;
        EXPECT_EQ(static_cast<size_t>(stream->GetSize()),
                  DataSet::ReadPlainFile(DataSet::kBuiltFolder / name).size())
            << name;

        const Held<Corvath::ISoundBuffer> decoded(
            m_Sound.CreateDecodedBuffer((DataSet::kBuiltFolder / name).c_str()));
        ASSERT_NE(decoded, nullptr) << name;
        ExpectMonoSixteenBitSamples(*decoded, OggSamples(name), name);
    }
}

TEST_F(SoundFileTest, EveryOggVorbisFileStreamsToItsEnd)
{
    for (const std::string& name : SoundsEndingIn(".ogg"))
    {
        const Held<Corvath::IStreamSource> source(
            m_Sound.CreateStreamSourceForFile(DataSet::GamePath(name).c_str()));
        ASSERT_NE(source, nullptr) << name;
        source->SetRepeat(false);
        source->Play();
        EXPECT_EQ(source->GetState(), AL_PLAYING) << name;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Corvath::IsInStreamUpdates(source.get()) && std::chrono::steady_clock::now() < end)
        {
            Corvath::UpdateStreams();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(Corvath::IsInStreamUpdates(source.get())) << name << " did not reach its end";
    }
}

} // namespace
