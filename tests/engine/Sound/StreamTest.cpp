/*
 * Exercises streamed Ogg playback on a running OpenAL. Play queues decoded blocks on the source
 * and enters the stream in a list shared by all streams; UpdateStreams walks that list, refills
 * played blocks, restarts repeating streams and takes ended ones out. The tests watch both sides:
 * the block queue through OpenAL itself and the list through IsInStreamUpdates and
 * StreamUpdateCount. Tests that expect an exact count rely on no earlier stream being left in the
 * list.
 */
#include "SoundFixtures.h"
#include "SoundTest.h"

#include "Sound/ALStreamSource.h"
#include "Sound/StreamBuffer.h"
#include "Sound/StreamSource.h"

#include <AL/al.h>

namespace
{

using Corvath::CALStreamSource;
using Corvath::IsInStreamUpdates;
using Corvath::IStreamBuffer;
using Corvath::IStreamSource;

// Asks OpenAL about the source directly, past the engine's interface. The cast to a reference
// throws std::bad_cast if the stream source is of another class.
ALint SourceQuery(const IStreamSource& source, ALenum parameter)
{
    ALint value = 0;
    alGetSourcei(dynamic_cast<const CALStreamSource&>(source).Name(), parameter, &value);
    return value;
}

class Stream : public SoundTest
{
protected:
    Held<IStreamSource> Open(const std::string& content)
    {
        IStreamSource* const source = Sound().CreateStreamSourceForFile(File("stream.ogg", content).c_str());
        EXPECT_NE(source, nullptr);
        return Held<IStreamSource>::Adopt(source);
    }
    // A mono tone of 0.1 s at 22,050 Hz decodes to 4,410 bytes: less than one block.
    static std::string ShortTone() { return MakeOggTone(22050, 1, 0.1); }
};

TEST_F(Stream, AShortStreamWithRepeatRestartsWhenItsOnlyBlockRunsOut)
{
    const auto source = Open(ShortTone());
    source->Play();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 1);
    EXPECT_TRUE(IsInStreamUpdates(source.Get()));

    // Once OpenAL has played the block the update restarts the stream: one block is queued again.
    ASSERT_TRUE(PumpStreamsUntil([&] { return SourceQuery(*source, AL_BUFFERS_PROCESSED) == 1; }));
    Corvath::UpdateStreams();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 1);
    // One block queued and none processed together show that the played block was taken off and
    // queued afresh, not just left lying in the queue.
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_PROCESSED), 0);
    EXPECT_TRUE(IsInStreamUpdates(source.Get()));
}

TEST_F(Stream, WithoutRepeatTheEndStopsTheSourceAndALaterPlayStartsFromTheBeginning)
{
    const auto source = Open(ShortTone());
    // Streams repeat unless told otherwise, which the test above relies on. With repeat left on,
    // this stream would restart and the wait below would not see it leave the list.
    source->SetRepeat(false);
    source->Play();
    ASSERT_TRUE(PumpStreamsUntil([&] { return !IsInStreamUpdates(source.Get()); }));
    EXPECT_EQ(source->GetState(), AL_STOPPED);
    // The stop also empties the queue, so the next Play begins with a fresh block and not with one
    // already heard.
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 0);

    // Rewound at the stop: the decoder gives the first block again.
    source->Play();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 1);
    EXPECT_TRUE(IsInStreamUpdates(source.Get()));
}

TEST_F(Stream, ALongStreamKeepsTwoBlocksQueuedAndRefillsThem)
{
    // 2 s of stereo at 22,050 Hz: 176,400 bytes, more than five blocks.
    const auto source = Open(MakeOggTone(22050, 2, 2.0));
    source->Play();
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 2);
    // Each block is 0.37 s: once the first has been played, the update refills it. Waiting for that, not
    // for a fixed time, keeps a slow machine from playing the second block out as well meanwhile.
    ASSERT_TRUE(PumpStreamsUntil([&] { return SourceQuery(*source, AL_BUFFERS_PROCESSED) >= 1; }));
    Corvath::UpdateStreams();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    // Two queued with none processed means the played block was refilled; a queue that had merely
    // kept its old blocks would still report a processed one.
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_PROCESSED), 0);
}

TEST_F(Stream, PlayingAPlayingStreamOnlyUpdatesIt)
{
    // One second of mono is 44,100 bytes. A block lasts 0.37 s in stereo at 88,200 bytes a second,
    // so it holds about 32,600 bytes: the tone fills one block and part of a second, hence the two
    // queued below.
    const auto source = Open(MakeOggTone(22050, 1, 1.0));
    source->Play();
    source->Play();
    // The second Play adds neither another list entry nor a third block.
    EXPECT_EQ(Corvath::StreamUpdateCount(), 1u);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 2);
}

TEST_F(Stream, APausedStreamResumesWhereItWas)
{
    const auto source = Open(MakeOggTone(22050, 1, 1.0));
    source->Play();
    source->Pause();
    EXPECT_EQ(source->GetState(), AL_PAUSED);
    source->Play();
    EXPECT_EQ(source->GetState(), AL_PLAYING);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 2);
}

TEST_F(Stream, ReleasingAPlayingStreamTakesItOutOfTheUpdates)
{
    auto source = Open(MakeOggTone(22050, 1, 1.0));
    source->Play();
    ASSERT_EQ(Corvath::StreamUpdateCount(), 1u);
    // Drops the test's hold on the source while it is still playing, so the source itself has to
    // leave the list.
    source.Reset();
    EXPECT_EQ(Corvath::StreamUpdateCount(), 0u);
    // Walks the list once more: an entry left behind would lead this call to a source that is
    // gone.
    Corvath::UpdateStreams();
}

TEST_F(Stream, AStreamThatEndsDuringTheWalkMakesNoOtherMissItsUpdate)
{
    const auto ending =
        Held<IStreamSource>::Adopt(Sound().CreateStreamSourceForFile(File("a.ogg", ShortTone()).c_str()));
    const auto repeating =
        Held<IStreamSource>::Adopt(Sound().CreateStreamSourceForFile(File("b.ogg", ShortTone()).c_str()));
    ASSERT_NE(ending, nullptr);
    ASSERT_NE(repeating, nullptr);
    ending->SetRepeat(false);
    // Started first, so that the stream leaving the list is not simply the last one to have
    // entered it.
    ending->Play();
    repeating->Play();
    const auto bothPlayed = [&]
    {
        return SourceQuery(*ending, AL_BUFFERS_PROCESSED) == 1 &&
               SourceQuery(*repeating, AL_BUFFERS_PROCESSED) == 1;
    };
    // Sleeps for 3 s at most and makes no call to UpdateStreams, because both streams must reach
    // their end before the single walk below. If an update ran in between, the two would be
    // handled in separate walks and the case would not arise.
    for (int wait = 0; wait < 300 && !bothPlayed(); ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(bothPlayed());

    Corvath::UpdateStreams();
    EXPECT_FALSE(IsInStreamUpdates(ending.Get()));
    EXPECT_TRUE(IsInStreamUpdates(repeating.Get()));
    EXPECT_EQ(SourceQuery(*repeating, AL_BUFFERS_PROCESSED), 0);
    EXPECT_EQ(repeating->GetState(), AL_PLAYING);
}

TEST_F(Stream, DataThatIsNotOggLeavesTheSourceSilent)
{
    // An Ogg page begins with "OggS", which this text lacks. A source is still created; the
    // failure shows in the log and in a Play that queues nothing.
    const auto source = Open("RIFF....WAVE: not an Ogg stream");
    source->Play();
    EXPECT_NE(source->GetState(), AL_PLAYING);
    EXPECT_EQ(SourceQuery(*source, AL_BUFFERS_QUEUED), 0);
    EXPECT_FALSE(IsInStreamUpdates(source.Get()));
    EXPECT_TRUE(Log().Contains("[SOUND]: Could not open Ogg stream. \n")) << Log().Text();
}

TEST_F(Stream, AMissingFileGivesNoStreamBuffer)
{
    EXPECT_EQ(Sound().CreateStreamBuffer("missing.ogg"), nullptr);
    EXPECT_TRUE(Log().Contains("[SOUND]: Could not open Ogg file.\n")) << Log().Text();
}

// Noise encodes into many pages, so that damage can fall behind the first ones.
std::string NoiseOgg(double seconds)
{
    std::vector<int16_t> samples(static_cast<size_t>(22050 * seconds));
    // A fixed seed gives the same noise, and so the same damage positions relative to it, in every
    // run.
    uint32_t state = 12345;
    for (int16_t& sample : samples)
    {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence well defined.
        state = state * 1664525u + 1013904223u;
        // The shift leaves the top 12 bits, 0 to 4095; taking off 2048 centres them on zero, from
        // -2048 to 2047.
        sample = static_cast<int16_t>(state >> 20) - 2048;
    }
    return MakeOgg(samples, 22050, 1);
}

TEST_F(Stream, DamagedDataEndsTheRefillInsteadOfLooping)
{
    const std::string ogg = NoiseOgg(2.0);
    // The damage starts behind this offset, so the header pages stay whole and the stream can
    // still be opened.
    const size_t audio = FirstAudioPage(ogg);
    ASSERT_NE(audio, std::string::npos);
    struct Case
    {
        size_t damageFrom;
        // AL_INITIAL tells that the source was never started, AL_STOPPED that it played before it
        // ended.
        int state; // what the source is left in
    };
    // Damage after some sound plays that sound and stops; damage from the first audio page on leaves the
    // source silent.
    for (const Case& c : {Case{audio + (ogg.size() - audio) / 2, AL_STOPPED}, Case{audio + 200, AL_INITIAL}})
    {
        std::string damaged = ogg;
        for (size_t i = c.damageFrom; i < damaged.size(); ++i)
        {
            // Garbage that depends only on the position, so a failure repeats. The odd factor runs
            // through all 256 byte values: index 1 gives 0xEF, index 2 gives 0xDE.
            damaged[i] = static_cast<char>((i * 7919) & 0xFF);
        }
        const auto source = Open(damaged);
        source->SetRepeat(false);
        source->Play();
        ASSERT_TRUE(PumpStreamsUntil([&] { return !IsInStreamUpdates(source.Get()); }, 5.0));
        EXPECT_EQ(source->GetState(), c.state);
    }
}

TEST_F(Stream, OneStampStartsOneStreamANewStampASecondAndAStoppedOneIsReused)
{
    const auto buffer =
        Held<IStreamBuffer>::Adopt(Sound().CreateStreamBuffer(File("theme.ogg", ShortTone()).c_str()));
    ASSERT_NE(buffer, nullptr);
    IStreamSource* const first = buffer->Play(1.0f);
    ASSERT_NE(first, nullptr);
    // Needed on both sources: a repeating stream would stay in the list, and the wait for an empty
    // list would fail.
    first->SetRepeat(false);
    EXPECT_EQ(buffer->Play(1.0f), nullptr);
    IStreamSource* const second = buffer->Play(2.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->SetRepeat(false);
    ASSERT_TRUE(PumpStreamsUntil([] { return Corvath::StreamUpdateCount() == 0; }));
    // Both sources have ended by now, so the new stamp takes the first one again and the number of
    // sources stays at two.
    EXPECT_EQ(buffer->Play(3.0f), first);
    EXPECT_EQ(buffer->Sources().size(), 2u);
}

TEST_F(Stream, SeekingMovesTheNextRefill)
{
    const auto source = Open(MakeOggTone(22050, 1, 3.0));
    source->Play();
    source->Seek(2.9f);
    // The remaining 0.1 s fit into one block: the next refill runs dry and the stream restarts.
    ASSERT_TRUE(PumpStreamsUntil([&] { return SourceQuery(*source, AL_BUFFERS_PROCESSED) >= 1; }));
    // Repeat stayed on until here so that the stream could restart; switched off, its next end
    // takes it out of the list.
    source->SetRepeat(false);
    ASSERT_TRUE(PumpStreamsUntil([&] { return !IsInStreamUpdates(source.Get()); }));
}

} // namespace
