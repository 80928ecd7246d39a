/*
 * Exercises sound buffers against a running OpenAL: loading and refusing files, the pool of
 * sources a buffer hands out, and who owns what. A buffer gives at most one source per time stamp,
 * taking an idle one from its pool before it adds another. Files are written to the test's folder
 * and loaded by name through the sound system. References are held by Held or released by hand,
 * and they must be gone before the fixture shuts the sound system down.
 */
#include "SoundFixtures.h"
#include "SoundTest.h"

#include "Sound/ALSoundBuffer.h"
#include "Sound/SoundBuffer.h"
#include "Sound/SoundSource.h"

#include <AL/al.h>

namespace
{

using Corvath::ISoundBuffer;
using Corvath::ISoundSource;

class SoundBuffer : public SoundTest
{
protected:
    // Writes a mono tone at 22050 Hz and adopts the reference that CreateBuffer returns. A failed
    // load is reported here but does not stop the test, because a function that returns a value
    // cannot use the ASSERT macros; the caller then gets an empty Held.
    Held<ISoundBuffer> Load(double seconds)
    {
        const std::string name =
            File("tone.wav", MakeWav(ToneSamples(440.0, 0.5, 22050, 1, seconds), 22050, 1));
        ISoundBuffer* const buffer = Sound().CreateBuffer(name.c_str());
        EXPECT_NE(buffer, nullptr);
        return Held<ISoundBuffer>::Adopt(buffer);
    }
};

// Asks OpenAL itself instead of the wrapper, so it shows what was really uploaded. The cast to a
// reference throws if the buffer is of another class, and the value stays 0 when OpenAL refuses
// the query.
int BufferQuery(const ISoundBuffer& buffer, ALenum parameter)
{
    ALint value = 0;
    alGetBufferi(dynamic_cast<const Corvath::CALSoundBuffer&>(buffer).Name(), parameter, &value);
    return value;
}

TEST_F(SoundBuffer, OneStampStartsOneSourceANewStampWhilePlayingASecondAndIdleSourcesAreReused)
{
    const auto buffer = Load(0.2);
    ISoundSource* const first = buffer->Play(1.0f);
    ASSERT_NE(first, nullptr);
    // The stamp 1.0 has been used, so the call answers null and the pool does not grow.
    EXPECT_EQ(buffer->Play(1.0f), nullptr);
    EXPECT_EQ(buffer->Sources().size(), 1u);
    EXPECT_EQ(first->GetState(), AL_PLAYING);

    // The first source is still in its 0.2 seconds of sound, so a new stamp needs a second one.
    ISoundSource* const second = buffer->Play(2.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(buffer->Sources().size(), 2u);

    // Both sources must have stopped before the next request; with two idle ones in the pool, the
    // first is expected back.
    ASSERT_TRUE(PumpStreamsUntil(
        [&] { return first->GetState() == AL_STOPPED && second->GetState() == AL_STOPPED; }));
    EXPECT_EQ(buffer->Play(3.0f), first);
    EXPECT_EQ(first->GetState(), AL_PLAYING);
    EXPECT_EQ(buffer->Sources().size(), 2u);
}

TEST_F(SoundBuffer, GetSourceGivesAnIdleSourceWithoutPlayingIt)
{
    const auto buffer = Load(0.05);
    ISoundSource* const source = buffer->GetSource(1.0f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetState(), AL_INITIAL);
    EXPECT_EQ(source->GetBuffer(), buffer.Get());
    // GetSource uses up the stamp just as Play does, even though nothing was started. With stamp
    // 2.0 the same source comes back, since it is still idle.
    EXPECT_EQ(buffer->GetSource(1.0f), nullptr);
    EXPECT_EQ(buffer->GetSource(2.0f), source);
}

TEST_F(SoundBuffer, APoolSourceIsResetBeforeItPlaysAgain)
{
    const auto buffer = Load(0.05);
    ISoundSource* const source = buffer->GetSource(1.0f);
    ASSERT_NE(source, nullptr);
    // The source is changed while idle, so Play with a new stamp picks the same one and must bring
    // its pitch back to 1.
    source->SetPitch(2.0f);
    source->SetLooping(true);
    source->SetLooping(false);
    EXPECT_EQ(buffer->Play(2.0f), source);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.0f);
}

TEST_F(SoundBuffer, MissingAndBrokenFilesGiveNoBuffer)
{
    EXPECT_EQ(Sound().CreateBuffer("missing.wav"), nullptr);
    EXPECT_EQ(Sound().CreateDecodedBuffer("missing.ogg"), nullptr);
    EXPECT_EQ(Sound().CreateSourceForFile("missing.wav"), nullptr);
    EXPECT_EQ(Sound().CreateStreamSourceForFile("missing.ogg"), nullptr);
    // These files exist but hold little more than the right first letters, or nothing at all. File
    // returns a temporary string, whose c_str() lasts until the end of the whole expression.
    EXPECT_EQ(Sound().CreateBuffer(File("noise.wav", "RIFF, but nothing more").c_str()), nullptr);
    EXPECT_EQ(Sound().CreateDecodedBuffer(File("noise.ogg", "OggS and then nonsense").c_str()), nullptr);
    EXPECT_EQ(Sound().CreateBuffer(File("empty.wav", "").c_str()), nullptr);
    // No source or OpenAL buffer is left behind.
    EXPECT_TRUE(Sound().LiveSources().empty());
}

// A Sun AU file: the header's big-endian fields, then 16-bit linear samples.
std::string MakeAu(uint32_t dataOffset, uint32_t dataSize, uint32_t encoding, uint32_t channels,
                   size_t sampleBytes)
{
    std::string out = ".snd";
    // Five fields of four bytes follow the four-byte mark, which makes the 24-byte header. The
    // sample rate is fixed at 8000.
    for (const uint32_t field : {dataOffset, dataSize, encoding, 8000u, channels})
    {
        // The highest byte goes first: 8000 is 0x1F40 and is written as 00 00 1F 40.
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            out.push_back(static_cast<char>((field >> shift) & 0xFF));
        }
    }
    // The real length comes from sampleBytes alone, so the header can claim something else:
    // MakeAu(24, 4000, 3, 1, 160) makes 184 bytes that announce 4000 bytes of data.
    out.resize(24 + sampleBytes, '\x10');
    return out;
}

TEST_F(SoundBuffer, OnlySoundFilesThatHoldTogetherReachTheDecoder)
{
    const std::string wav = MakeWav(ToneSamples(440.0, 0.5, 8000, 1, 0.01), 8000, 1);
    // Overwrites bytes in a copy of the good file without changing its length. The offsets below
    // rely on the 44-byte header of MakeWav: format length at 16, encoding at 20, channels at 22,
    // sample bits at 34, the data mark at 36 and the data length at 40.
    auto changed = [&](size_t at, std::string bytes)
    { return std::string(wav).replace(at, bytes.size(), bytes); };
    struct Case
    {
        const char* what;
        std::string bytes;
        bool loads;
    };
    // The good WAVE file has 80 frames, so 160 bytes of data; cutting two bytes leaves 158 behind
    // a header that still says 160.
    const Case cases[] = {
        {"a good WAVE file", wav, true},
        {"a good AU file", MakeAu(24, 160, 3, 1, 160), true},
        {"the data cut short", wav.substr(0, wav.size() - 2), false},
        {"a data length beyond the file", changed(40, std::string("\xFF\xFF\xFF\x7F", 4)), false},
        {"a format chunk too short", changed(16, std::string("\x0E\0\0\0", 4)), false},
        {"24-bit samples", changed(34, std::string("\x18\0", 2)), false},
        {"three channels", changed(22, std::string("\x03\0", 2)), false},
        {"a compressed encoding", changed(20, std::string("\x02\0", 2)), false},
        {"no data chunk", changed(36, "junk"), false},
        {"only a RIFF header", "RIFF\x04\0\0\0WAVE", false},
        {"an AU header pointing past the file", MakeAu(400, 160, 3, 1, 160), false},
        {"AU data longer than the file", MakeAu(24, 4000, 3, 1, 160), false},
        {"an unknown AU encoding", MakeAu(24, 160, 23, 1, 160), false},
        {"an unknown kind of file", "MThd\0\0\0\x06 a tune", false},
    };
    for (const Case& c : cases)
    {
        const auto buffer =
            Held<ISoundBuffer>::Adopt(Sound().CreateBuffer(File("case.snd", c.bytes).c_str()));
        EXPECT_EQ(buffer != nullptr, c.loads) << c.what;
    }
    // The log collects over all the cases, so this shows that the message appeared, not that each
    // refused file caused one.
    EXPECT_TRUE(Log().Contains("[WARN] [SOUND]: Sound file not readable: damaged or of an unknown kind"));
}

TEST_F(SoundBuffer, DecodedOggKeepsItsChannelsAndRate)
{
    struct Case
    {
        int channels;
        int rate;
        ALint bits;
    };
    // The stereo case expects 44100 / 4 * 2 * 2 = 44100 bytes, with a tolerance of 1024 frames of
    // 4 bytes.
    for (const Case& c : {Case{1, 22050, 16}, Case{2, 44100, 16}})
    {
        const std::string name = File("decoded.ogg", MakeOggTone(c.rate, c.channels, 0.25));
        const auto buffer = Held<ISoundBuffer>::Adopt(Sound().CreateDecodedBuffer(name.c_str()));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(BufferQuery(*buffer, AL_CHANNELS), c.channels);
        EXPECT_EQ(BufferQuery(*buffer, AL_FREQUENCY), c.rate);
        EXPECT_EQ(BufferQuery(*buffer, AL_BITS), c.bits);
        // A quarter of a second, give or take the encoder's padding.
        EXPECT_NEAR(buffer->GetSize(), c.rate / 4 * c.channels * 2, c.channels * 2 * 1024);
    }
}

TEST_F(SoundBuffer, ASourceMadeForAFileOwnsItsBuffer)
{
    const std::string name = File("own.wav", MakeWav(ToneSamples(440.0, 0.5, 22050, 1, 0.05), 22050, 1));
    ISoundSource* const source = Sound().CreateSourceForFile(name.c_str());
    ASSERT_NE(source, nullptr);
    ISoundBuffer* const buffer = source->GetBuffer();
    ASSERT_NE(buffer, nullptr);
    // The one reference is the source's own; GetBuffer hands out the pointer without adding
    // another.
    EXPECT_EQ(buffer->RefCount(), 1u);
    EXPECT_EQ(source->GetVolumeGroup(), 0);
    source->Play();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    // Keeps the buffer alive past the source's release, so that its count can still be read.
    buffer->AddRef();
    source->Release();
    // The source gave its reference back; the buffer's OpenAL data was not in use any more.
    EXPECT_EQ(buffer->RefCount(), 1u);
    // The name has to be read before the last release, after which the object may no longer be
    // touched.
    const ALuint name2 = dynamic_cast<Corvath::CALSoundBuffer&>(*buffer).Name();
    buffer->Release();
    EXPECT_FALSE(alIsBuffer(name2));
    EXPECT_FALSE(Log().Contains("Failed to delete buffer")) << Log().Text();
}

TEST_F(SoundBuffer, ReleasingABufferDeletesItsPoolAndItsOpenALBufferCleanly)
{
    auto buffer = Load(0.2);
    ISoundSource* const source = buffer->Play(1.0f);
    ASSERT_NE(source, nullptr);
    const ALuint name = dynamic_cast<Corvath::CALSoundBuffer&>(*buffer).Name();
    // Drops the only reference while the source may still be playing. OpenAL refuses to delete a
    // buffer that is attached to a source, so the pool's sources have to go first; otherwise the
    // name would stay valid and the failure would be logged. The source pointer is dead from here
    // on.
    buffer.Reset();
    EXPECT_TRUE(Sound().LiveSources().empty());
    EXPECT_FALSE(alIsBuffer(name));
    EXPECT_FALSE(Log().Contains("Failed to delete buffer")) << Log().Text();
}

TEST_F(SoundBuffer, SeekingAPlainSourceIsAFault)
{
    const auto source = Held<ISoundSource>::Adopt(Sound().CreateSource(0));
    ASSERT_NE(source, nullptr);
    // The threadsafe style runs the test program anew for the dying child instead of only forking,
    // which matters because OpenAL mixes on threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern includes the place the panic reports, so it has to follow when that place moves.
    EXPECT_DEATH(source->Seek(1.0f), "Panic occurred at Include/Sound/SoundSource:68");
}

} // namespace
