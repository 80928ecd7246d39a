// The sounds of the data set, loaded from the pack by the engine's sound system on OpenAL's null output.

#include "DataSet.h"

#include "Sound/ALSound.h"
#include "Sound/ALSoundBuffer.h"
#include "Sound/SoundBuffer.h"
#include "Sound/StreamBuffer.h"
#include "Sound/StreamSource.h"
#include "Sound/StreamUpdates.h"
#include "Toolbox/TagFile.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

// The rate in samples per second that each buffer tested here must have. The shortest accepted
// length is derived from it too.
constexpr int kSampleRate = 22050;

// Lets a unique_ptr give a resource back through Release instead of deleting it. A unique_ptr
// doesn't call its deleter for null, so a failed creation can be held and then tested.
struct Released
{
    void operator()(Corvath::IResource* resource) const { resource->Release(); }
};
// Owners declared in a test body let go at the end of their scope, which is before TearDown shuts
// the sound system down.
template <typename Resource> using Held = std::unique_ptr<Resource, Released>;

// The cast to a reference throws std::bad_cast if the buffer is not an OpenAL one. If OpenAL
// rejects the query, the value stays 0 and the caller's comparison fails.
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
    // Takes everything after the first 44 bytes as 16-bit mono samples: a file of 44144 bytes
    // gives 44100 / 2 = 22050, one second. This holds for a plain header with nothing after the
    // samples. A missing or shorter file gives 0, which the length check later rejects.
    return bytes.size() > 44 ? static_cast<int>(bytes.size() - 44) / 2 : 0;
}

// The samples an Ogg Vorbis file of the data set decodes to.
int OggSamples(const std::string& name)
{
    OggVorbis_File file;
    // After a failed open there is nothing to clear. The 0 returned then fails the caller's check
    // for a least length.
    if (ov_fopen((DataSet::kBuiltFolder / name).c_str(), &file) != 0)
    {
        return 0;
    }
    // The -1 asks for the total over all logical streams in the file, counted per channel.
    const auto samples = static_cast<int>(ov_pcm_total(&file, -1));
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
    return samples;
}

// Each test gets a sound system of its own, while the mounted pack is shared by the whole process.
// If Init fails, the assertion in SetUp keeps the test body from running.
class SoundFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DataSet::MountBuiltPack();
        ASSERT_TRUE(m_Sound.Init(0));
    }
    void TearDown() override { m_Sound.Shutdown(); }

    // The extension includes its dot and must match in case. The names come back sorted and
    // relative to the built folder, so they need GamePath before they can be opened from the pack.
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

// The caller counts the samples from the plain file, so the buffer is measured against a figure
// that doesn't come from the buffer itself.
void ExpectMonoSixteenBitSamples(Corvath::ISoundBuffer& buffer, int samples, const std::string& name)
{
    EXPECT_EQ(BufferQuery(buffer, AL_FREQUENCY), kSampleRate) << name;
    EXPECT_EQ(BufferQuery(buffer, AL_CHANNELS), 1) << name;
    EXPECT_EQ(BufferQuery(buffer, AL_BITS), 16) << name;
    // 22050 / 50 is 441 samples, so a sound must last longer than 20 milliseconds. This also
    // catches the 0 that both counting functions return on failure.
    EXPECT_GT(samples, kSampleRate / 50) << name;
    // One channel of 16 bits takes two bytes per sample.
    EXPECT_EQ(buffer.GetSize(), samples * 2) << name;
}

TEST_F(SoundFileTest, EveryWaveFileLoadsFromThePackIntoABufferOfAllItsSamples)
{
    const std::vector<std::string> sounds = SoundsEndingIn(".wav");
    // With no files found, the loop would pass without testing anything.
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
        // A stream reports the size of the encoded file, not of the samples it decodes to.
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
        // A repeating source would start over at its end and stay in the stream updates until the
        // time limit.
        source->SetRepeat(false);
        source->Play();
        EXPECT_EQ(source->GetState(), AL_PLAYING) << name;
        // The limit applies to each file and turns a stream that never ends into a failure instead
        // of a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Corvath::IsInStreamUpdates(source.get()) && std::chrono::steady_clock::now() < end)
        {
            // The test has to drive the streaming itself. The short sleep gives the output time to
            // play what is queued before the next refill.
            Corvath::UpdateStreams();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(Corvath::IsInStreamUpdates(source.get())) << name << " did not reach its end";
    }
}

// An effect or music piece of a sound set file as it reads.
struct SoundSetEntry
{
    std::string m_Kind; // "effect" or "music"
    int32_t m_Id = 0;
    std::vector<std::string> m_Files;
};

// The user pointer is the vector handed to AddTag. The new entry becomes its last element, which
// is where OpenSound puts the files that follow.
int32_t OpenEntry(const char* kind, Corvath::CTagFile& reader, void* user)
{
    auto& entries = *static_cast<std::vector<SoundSetEntry>*>(user);
    entries.push_back({kind, reader.GetInt("id"), {}});
    return Corvath::TAG_CONTINUE;
}

// The tag callback has no parameter for the kind, so each kind has a small function that supplies
// it.
int32_t OpenEffect(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return OpenEntry("effect", reader, user);
}

int32_t OpenMusic(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return OpenEntry("music", reader, user);
}

int32_t OpenSound(std::string_view, Corvath::CTagFile& reader, void* user)
{
    auto& entries = *static_cast<std::vector<SoundSetEntry>*>(user);
    std::string file;
    // A sound belongs to the entry opened last, so two sounds inside effect 2001 both land in that
    // entry's list. One that comes before any entry, or that names no file, is refused before
    // back() is called.
    if (entries.empty() || !reader.GetString("file", file))
    {
        return Corvath::TAG_FAIL;
    }
    entries.back().m_Files.push_back(file);
    return Corvath::TAG_CONTINUE;
}

// An empty vector is a valid result, as for the custom set, so a failed parse is told apart by
// nullopt.
std::optional<std::vector<SoundSetEntry>> ReadSoundSet(const std::string& path)
{
    std::vector<SoundSetEntry> entries;
    Corvath::CTagFile reader;
    const int32_t set = reader.AddTag(0, "soundset", nullptr, nullptr);
    // AddTag returns a handle that serves as the parent of the next tag. The sound tag is
    // therefore registered twice, once below each kind, with the same callback and the same
    // vector.
    reader.AddTag(reader.AddTag(set, "effect", OpenEffect, &entries), "sound", OpenSound, &entries);
    reader.AddTag(reader.AddTag(set, "music", OpenMusic, &entries), "sound", OpenSound, &entries);
    if (!reader.ParseFile(path.c_str()))
    {
        return std::nullopt;
    }
    return entries;
}

struct ExpectedSoundSet
{
    const char* m_Path;
    std::vector<std::pair<const char*, int32_t>> m_Entries; // kind and id, in file order
};

// The sound sets the game loads at start-up: the menus' music, the interface sounds, the dock assignment
// and the sounds of the sample campaign's missions in the fixed set, nothing yet in the custom one.
const ExpectedSoundSet kSoundSets[] = {
    {"Data/Sounds/fixed.txt",
     {{"music", 1001},
      {"effect", 2001},
      {"effect", 2002},
      {"effect", 2003},
      {"effect", 2004},
      {"effect", 3002},
      {"effect", 4001},
      {"effect", 4021},
      {"effect", 6021},
      {"effect", 6022},
      {"effect", 6023},
      {"effect", 6024}}},
    {"Data/Sounds/custom.txt", {}},
};

TEST_F(SoundFileTest, EverySoundOfTheSoundSetsLoadsFromThePack)
{
    for (const ExpectedSoundSet& expected : kSoundSets)
    {
        const std::optional<std::vector<SoundSetEntry>> entries = ReadSoundSet(expected.m_Path);
        ASSERT_TRUE(entries.has_value()) << expected.m_Path;
        // Must hold before the loop, which uses one index for both lists. The order of the entries
        // in the file is part of what is checked.
        ASSERT_EQ(entries->size(), expected.m_Entries.size()) << expected.m_Path;
        for (size_t index = 0; index < entries->size(); ++index)
        {
            const SoundSetEntry& entry = (*entries)[index];
            EXPECT_EQ(entry.m_Kind, expected.m_Entries[index].first) << expected.m_Path;
            EXPECT_EQ(entry.m_Id, expected.m_Entries[index].second) << expected.m_Path;
            EXPECT_FALSE(entry.m_Files.empty()) << expected.m_Path << " " << entry.m_Id;
            for (const std::string& file : entry.m_Files)
            {
                // Effects play from buffers, music streams.
                Corvath::IResource* const sound =
                    entry.m_Kind == "music"
                        ? static_cast<Corvath::IResource*>(m_Sound.CreateStreamBuffer(file.c_str()))
                        : m_Sound.CreateBuffer(file.c_str());
                // The test goes on after a missing sound, so one run reports them all. That is why
                // null is checked again before Release.
                EXPECT_NE(sound, nullptr) << file << " of " << expected.m_Path;
                if (sound != nullptr)
                {
                    sound->Release();
                }
            }
        }
    }
}

} // namespace
