/*
 * Checks how CoreVoiceChat drives a capture device and the network layer's voice client and
 * server, using fakes that write each call of interest into one shared journal. A chat is given a
 * link and a device by Init, then takes talk presses, volume changes and updates, and the tests
 * compare the journal with the exact calls expected, in order. Time comes from a clock whose value
 * the test sets. The journal and clock belong to the fixture and so outlive the chats made inside
 * the tests.
 */
#include "Core/CoreVoiceChat.h"

#include "Sound/VoiceCapture.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Journal = std::vector<std::string>;

class FakeCapture final : public Corvath::IVoiceCapture
{
public:
    // The captures flag is what Start reports. With false, the device stands for one that is
    // present but cannot record, and CanCapture is expected to follow.
    FakeCapture(Journal& journal, bool captures) : m_Journal(journal), m_Captures(captures) {}

    bool Open(const char* /*deviceName*/) override { return true; }
    bool Start() override
    {
        m_Journal.push_back("capture start");
        return m_Captures;
    }
    bool Stop() override
    {
        m_Journal.push_back("capture stop");
        return true;
    }
    int Read(void* /*destination*/, int /*maximumBytes*/) override { return 0; }

private:
    Journal& m_Journal;
    const bool m_Captures;
};

class FakeClient final : public IVoiceClient
{
public:
    FakeClient(Journal& journal, bool hasGainControl, bool processedBuffers)
        : m_Journal(journal), m_HasGainControl(hasGainControl), m_ProcessedBuffers(processedBuffers)
    {
    }

    void ConnectCapture(Corvath::IVoiceCapture& /*capture*/) override { m_Journal.push_back("connect"); }
    void FeedCapture(uint32_t elapsed) override { m_Journal.push_back("feed " + std::to_string(elapsed)); }
    void SetTransmitting(bool on) override { m_Journal.push_back(on ? "transmit on" : "transmit off"); }
    void StopTransmitting() override { m_Journal.push_back("stop transmitting"); }
    // True here makes an update call RecycleBuffers, which the update test sees as "recycle"
    // between the client's feed and the server's advance.
    bool HasProcessedBuffers() const override { return m_ProcessedBuffers; }
    void RecycleBuffers() override { m_Journal.push_back("recycle"); }
    bool HasGainControl() const override { return m_HasGainControl; }
    void AddGainControl(float level) override
    {
        m_Journal.push_back("gain control " + std::to_string(level));
    }
    void SetPlaybackGain(float gain) override { m_Journal.push_back("gain " + std::to_string(gain)); }

private:
    Journal& m_Journal;
    const bool m_HasGainControl;
    const bool m_ProcessedBuffers;
};

class FakeServer final : public IVoiceServer
{
public:
    explicit FakeServer(Journal& journal) : m_Journal(journal) {}
    void Advance(uint32_t elapsed) override { m_Journal.push_back("server " + std::to_string(elapsed)); }

private:
    Journal& m_Journal;
};

class CoreVoiceChatTest : public ::testing::Test
{
protected:
    // Each chat needs a link of its own, because the client and server are held by unique pointers
    // and move into the chat. The defaults describe a client without gain control and with no
    // buffers to recycle.
    SVoiceLink Link(bool hasGainControl = false, bool processedBuffers = false)
    {
        return {std::make_unique<FakeClient>(m_Journal, hasGainControl, processedBuffers),
                std::make_unique<FakeServer>(m_Journal)};
    }

    Journal m_Journal;
    Corvath::SystemClock m_Clock;
    FakeCapture m_Capture{m_Journal, true};
};

// SDL's dummy audio driver records silence, so the SDL back end opens and captures here.
TEST_F(CoreVoiceChatTest, TheCaptureBackEndIsChosenByName)
{
    {
        CoreVoiceChat chat(m_Clock);
        EXPECT_FALSE(chat.InitWithBackEnd("DirectX", Link()));
        EXPECT_FALSE(chat.IsEnabled());
    }
    CoreVoiceChat chat(m_Clock);
    ASSERT_TRUE(chat.InitWithBackEnd("SDL", Link()));
    EXPECT_TRUE(chat.IsEnabled());
    EXPECT_TRUE(chat.CanCapture());
    EXPECT_EQ(m_Journal.front(), "connect");
}

TEST_F(CoreVoiceChatTest, InitNeedsACaptureDeviceAndTheNetworkLayersClientAndServer)
{
    {
        CoreVoiceChat chat(m_Clock);
        EXPECT_FALSE(chat.Init(nullptr, Link()));
        SVoiceLink noServer = Link();
        // The client is still there, so this checks that a link with only one of its two halves is
        // refused.
        noServer.server.reset();
        EXPECT_FALSE(chat.Init(&m_Capture, std::move(noServer)));
        EXPECT_FALSE(chat.IsEnabled());
    }
    EXPECT_TRUE(m_Journal.empty()) << "a chat that never started stops nothing";

    {
        CoreVoiceChat chat(m_Clock);
        ASSERT_TRUE(chat.Init(&m_Capture, Link()));
        EXPECT_TRUE(chat.IsEnabled());
        EXPECT_TRUE(chat.CanCapture());
        chat.SetVoiceVolume(0.5f);
    }
    // The client has no gain control, so one is added at 0.9. The volume of 0.5 reaches it as a
    // gain of 7.5, and the capture stops when the chat leaves its scope. The six decimals come
    // from std::to_string.
    EXPECT_EQ(m_Journal, (Journal{"connect", "capture start", "gain control 0.900000", "gain 7.500000",
                                  "capture stop"}));

    m_Journal.clear();
    FakeCapture silent(m_Journal, false);
    CoreVoiceChat chat(m_Clock);
    // Init succeeds although the device's Start reports failure; only CanCapture tells the
    // difference.
    ASSERT_TRUE(chat.Init(&silent, Link(true)));
    EXPECT_FALSE(chat.CanCapture());
    EXPECT_EQ(m_Journal, (Journal{"connect", "capture start"})) << "a client with gain control keeps it";
}

TEST_F(CoreVoiceChatTest, PushToTalkTransmitsFromThePressUntilTheRelease)
{
    const struct
    {
        const char* what;
        bool allowed;
        std::vector<bool> presses;
        Journal heard;
    } cases[] = {
        {"a press and a release", true, {true, true, false, false}, {"transmit on", "stop transmitting"}},
        {"push-to-talk not allowed", false, {true, false}, {}},
        {"a release without a press", true, {false}, {}},
        {"two presses", true, {true, false, true}, {"transmit on", "stop transmitting", "transmit on"}},
    };
    for (const auto& c : cases)
    {
        CoreVoiceChat chat(m_Clock);
        ASSERT_TRUE(chat.Init(&m_Capture, Link(true)));
        chat.AllowPushToTalk(c.allowed);
        // The calls made by Init are dropped, as well as the stop left by the previous round's
        // chat.
        m_Journal.clear();
        for (const bool pressed : c.presses)
        {
            chat.SetTalking(pressed);
        }
        // The expected entries alternate between starting and stopping, so an odd count means the
        // chat is still transmitting: three entries after two presses leave it talking, two after
        // a press and a release do not.
        EXPECT_EQ(chat.IsTalking(), c.heard.size() % 2 == 1) << c.what;
        // Stops of the capture device are taken out wherever they fall, so that the comparison
        // covers just what the client was told.
        m_Journal.erase(std::remove(m_Journal.begin(), m_Journal.end(), "capture stop"), m_Journal.end());
        EXPECT_EQ(m_Journal, c.heard) << c.what;
    }
}

TEST_F(CoreVoiceChatTest, EachUpdatePassesOnTheWholeMillisecondsAndKeepsTheRestForTheNext)
{
    // The clock is set before the chat is made, so that the first update measures from 10.0: at
    // 10.0162 that is 16.2 ms, of which 16 are passed on.
    m_Clock.m_Time = 10.0;
    CoreVoiceChat chat(m_Clock);
    ASSERT_TRUE(chat.Init(&m_Capture, Link(true, true)));
    m_Journal.clear();
    const struct
    {
        double time;
        uint32_t elapsed;
    } steps[] = {
        {10.0162, 16},                          // 0.2 ms kept for the next update
        {10.0170, 1},                           // 0.8 ms more and the 0.2 kept
        {10.0170, 0},  {10.0500, 33}, {9.0, 0}, // the clock set back
        {9.01, 10},
    };
    for (const auto& step : steps)
    {
        m_Clock.m_Time = step.time;
        chat.Update();
        const std::string ms = std::to_string(step.elapsed);
        EXPECT_EQ(m_Journal, (Journal{"feed " + ms, "recycle", "server " + ms})) << step.time;
        // Emptying the journal here makes each comparison cover a single update.
        m_Journal.clear();
    }
}

TEST_F(CoreVoiceChatTest, AChatThatIsNotEnabledDoesNothing)
{
    // Init is not called, so there is no client, server or device behind these calls, and each
    // must cope with that.
    CoreVoiceChat chat(m_Clock);
    chat.AllowPushToTalk(true);
    chat.SetTalking(true);
    chat.Update();
    chat.SetVoiceVolume(1.0f);
    EXPECT_FALSE(chat.IsTalking());
    EXPECT_TRUE(m_Journal.empty());
}

} // namespace
