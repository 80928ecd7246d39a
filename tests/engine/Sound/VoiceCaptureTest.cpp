/*
 * Checks voice capture piece by piece: the OpenAL back end driven through a table of fake calls,
 * the ring buffer for recorded bytes, the SDL back end on SDL's dummy driver, and the way CALSound
 * opens its capture device. The fake calls all work on the one g_Device, where a test sets the
 * waiting samples and reads back what the back end asked for. As that state is global, it has to
 * be reset before each test that uses it.
 */
#include "Sound/ALSound.h"
#include "Sound/ALVoiceCapture.h"
#include "Sound/CaptureRing.h"
#include "Sound/SDLVoiceCapture.h"

#include <AL/al.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <numeric>
#include <vector>

namespace
{

using Corvath::CALVoiceCapture;
using Corvath::CCaptureRing;

// A capture device of the test's own, for OpenAL gives none here: it holds a number of waiting samples
// and hands out a counting pattern.
struct FakeCaptureDevice
{
    // The answer to ALC_CAPTURE_SAMPLES; each capture call takes its samples off again.
    ALCint waiting = 0;
    int starts = 0;
    int stops = 0;
    int closes = 0;
    ALCuint frequency = 0;
    ALCenum format = 0;
    ALCsizei bufferSamples = 0;
    // Value of the next sample handed out. It carries on from one read to the next, so a lost or
    // repeated sample would break the count.
    int16_t next = 0;
};
// Global because the fake calls are lambdas without captures and have no other way to reach it.
FakeCaptureDevice g_Device;

ALCdevice* Handle()
{
    // Serves only as a handle that is not null: the fake calls ignore the pointer they get and use
    // g_Device directly.
    return reinterpret_cast<ALCdevice*>(&g_Device);
}

// Filled by position, so the order of the lambdas must match the members of SALCaptureCalls: open,
// close, start, stop, query, read samples.
const Corvath::SALCaptureCalls kFakeCalls{
    [](const ALCchar*, ALCuint frequency, ALCenum format, ALCsizei bufferSamples)
    {
        g_Device.frequency = frequency;
        g_Device.format = format;
        g_Device.bufferSamples = bufferSamples;
        return Handle();
    },
    [](ALCdevice*) -> ALCboolean
    {
        ++g_Device.closes;
        return ALC_TRUE;
    },
    [](ALCdevice*) { ++g_Device.starts; },
    [](ALCdevice*) { ++g_Device.stops; },
    [](ALCdevice*, ALCenum parameter, ALCsizei, ALCint* values)
    {
        if (parameter == ALC_CAPTURE_SAMPLES)
        {
            *values = g_Device.waiting;
        }
    },
    [](ALCdevice*, ALCvoid* destination, ALCsizei samples)
    {
        int16_t* const out = static_cast<int16_t*>(destination);
        for (ALCsizei i = 0; i < samples; ++i)
        {
            out[i] = g_Device.next++;
        }
        g_Device.waiting -= samples;
    },
};

class OpenALCapture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Open, which records its format here. It also clears the counts left by
        // the previous test, whose capture closed its device into the same global.
        g_Device = FakeCaptureDevice{};
        ASSERT_TRUE(m_Capture.Open(nullptr));
    }
    CALVoiceCapture m_Capture{kFakeCalls};
};

TEST_F(OpenALCapture, OpensEightKilohertzMonoSixteenBitWithASecondOfBuffer)
{
    EXPECT_EQ(g_Device.frequency, 8000u);
    EXPECT_EQ(g_Device.format, AL_FORMAT_MONO16);
    EXPECT_EQ(g_Device.bufferSamples, 8000);
}

TEST_F(OpenALCapture, ReadsTakeWaitingSamplesAboveTwentyMillisecondsUpToTheMaximum)
{
    struct Case
    {
        ALCint waiting;
        int maximum;
        int bytes;
    };
    // At 8,000 Hz, 160 samples are exactly 20 ms and give nothing; 161 give 322 bytes. The maximum
    // counts bytes and is rounded down to whole samples: 1001 gives 1000 bytes, or 500 samples.
    // Zero and negative maximums give nothing.
    for (const Case& c :
         {Case{100, 32768, 0}, Case{160, 32768, 0}, Case{161, 32768, 322}, Case{4000, 32768, 8000},
          Case{4000, 1001, 1000}, Case{4000, 0, 0}, Case{4000, -8, 0}})
    {
        g_Device.waiting = c.waiting;
        g_Device.next = 0;
        // The filler -1 does not occur in the pattern counted up from 0, so an untouched sample
        // can be told from a written one. 20,000 samples are more than the largest maximum, 32,768
        // bytes or 16,384 samples.
        std::vector<int16_t> out(20000, -1);
        EXPECT_EQ(m_Capture.Read(out.data(), c.maximum), c.bytes) << c.waiting << " " << c.maximum;
        std::vector<int16_t> expected(static_cast<size_t>(c.bytes / 2));
        std::iota(expected.begin(), expected.end(), int16_t{0});
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
        EXPECT_EQ(out[static_cast<size_t>(c.bytes / 2)], -1) << "wrote past what it answered";
    }
}

TEST_F(OpenALCapture, StartsAndStopsOnceAndClosesTheDeviceAtTheEnd)
{
    // Stopping before any start succeeds without a call to the device.
    EXPECT_TRUE(m_Capture.Stop());
    EXPECT_EQ(g_Device.stops, 0);
    EXPECT_TRUE(m_Capture.Start());
    EXPECT_TRUE(m_Capture.Start());
    EXPECT_EQ(g_Device.starts, 1);
    EXPECT_TRUE(m_Capture.Stop());
    EXPECT_TRUE(m_Capture.Stop());
    EXPECT_EQ(g_Device.stops, 1);
    {
        CALVoiceCapture other{kFakeCalls};
        ASSERT_TRUE(other.Open(nullptr));
    }
    // Counts only the inner capture, closed by its destructor; the fixture's own is still open
    // here.
    EXPECT_EQ(g_Device.closes, 1);
}

TEST(OpenALCaptureDevice, WithoutACaptureDeviceOpenFailsAndNothingElseHappens)
{
    // OpenAL's null output has no capture device.
    CALVoiceCapture capture;
    EXPECT_FALSE(capture.Open(nullptr));
    EXPECT_FALSE(capture.Start());
    char out[4] = {};
    // After a failed Open the object can still be called: Start answers false and Read gives no
    // bytes.
    EXPECT_EQ(capture.Read(out, sizeof out), 0);
}

// The values wrap from 255 to 0, so longer runs repeat every 256 bytes.
std::vector<uint8_t> Counting(size_t count, uint8_t first)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(CaptureRing, ReadsAcrossTheEndInRecordedOrderAndInEvenCounts)
{
    CCaptureRing ring;
    // Writing and reading this much puts both positions 10 bytes before the end, so the 31 bytes
    // that follow are split into 10 at the end and 21 at the start.
    const std::vector<uint8_t> head = Counting(CCaptureRing::kSize - 10, 0);
    ring.Write(head.data(), head.size());
    std::vector<uint8_t> out(CCaptureRing::kSize);
    ASSERT_EQ(ring.Read(out.data(), head.size()), head.size());

    const std::vector<uint8_t> across = Counting(31, 100);
    ring.Write(across.data(), across.size());
    EXPECT_EQ(ring.Waiting(), 31u);
    // 31 bytes wait, but only an even count is handed out; the odd one stays for a later read, and
    // a request for a single byte gives nothing.
    EXPECT_EQ(ring.Read(out.data(), 1001), 30u);
    EXPECT_TRUE(std::equal(across.begin(), across.begin() + 30, out.begin()));
    EXPECT_EQ(ring.Read(out.data(), 1), 0u);
    EXPECT_EQ(ring.Waiting(), 1u);
}

TEST(CaptureRing, BytesNotReadWithinABufferAreOverwrittenAsInACaptureBuffer)
{
    CCaptureRing ring;
    const std::vector<uint8_t> recorded = Counting(CCaptureRing::kSize + 600, 7);
    ring.Write(recorded.data(), recorded.size());
    // The recorder went once round and 600 bytes on: those are what wait.
    ASSERT_EQ(ring.Waiting(), 600u);
    std::vector<uint8_t> out(600);
    EXPECT_EQ(ring.Read(out.data(), out.size()), 600u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), recorded.end() - 600));

    // Five thirds of the buffer are written with no read in between, so the recorder passes the
    // end; the waiting count must stay below the size throughout.
    for (int piece = 0; piece < 5; ++piece)
    {
        const std::vector<uint8_t> more(CCaptureRing::kSize / 3);
        ring.Write(more.data(), more.size());
        EXPECT_LT(ring.Waiting(), CCaptureRing::kSize);
    }
}

TEST(SDLCapture, RecordsFromTheDummyDeviceAndReadsEvenCounts)
{
    // SDL's dummy audio driver records silence in real time.
    Corvath::CSDLVoiceCapture capture;
    ASSERT_TRUE(capture.Open(nullptr));
    EXPECT_TRUE(capture.Start());
    EXPECT_TRUE(capture.Start());
    // The filler 0xAB lets the zero checked at the end prove that recorded silence was written.
    std::vector<uint8_t> out(32768, 0xAB);
    int total = 0;
    for (int attempt = 0; attempt < 200 && total < 1000; ++attempt)
    {
        SDL_Delay(10);
        // An odd maximum, so the even result can be 998 at most.
        const int got = capture.Read(out.data(), 999);
        EXPECT_EQ(got % 2, 0);
        EXPECT_LE(got, 999);
        total += got;
    }
    EXPECT_GE(total, 1000);
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(capture.Stop());
    EXPECT_TRUE(capture.Stop());
}

} // namespace

namespace
{

TEST(SoundCaptureDevice, IsOpenedOnceOnFirstUseAndAbsentWhereNoneOpens)
{
    g_Device = FakeCaptureDevice{};
    // Only the capture calls are faked, and the device is asked for without any call to Init.
    Corvath::CALSound sound(Corvath::SALDeviceCalls(), kFakeCalls);
    ASSERT_TRUE(sound.CanCapture());
    Corvath::IVoiceCapture* const capture = sound.GetCaptureDevice();
    EXPECT_EQ(sound.GetCaptureDevice(), capture);
    EXPECT_EQ(g_Device.frequency, 8000u) << "the device was opened for voice";

    // A copy of the table with just the open call replaced, so that opening fails as it does where
    // no device exists.
    Corvath::SALCaptureCalls none = kFakeCalls;
    none.openDevice = [](const ALCchar*, ALCuint, ALCenum, ALCsizei) -> ALCdevice* { return nullptr; };
    Corvath::CALSound mute(Corvath::SALDeviceCalls(), none);
    EXPECT_EQ(mute.GetCaptureDevice(), nullptr);
    EXPECT_FALSE(mute.CanCapture());
}

} // namespace
