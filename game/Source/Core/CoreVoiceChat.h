#pragma once

#include "Core/VoiceLink.h"

#include "Sound/VoiceCapture.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Corvath
{
class SystemClock;
} // namespace Corvath

// Voice chat with push-to-talk: the capture feeds the voice client, which transmits while the player
// holds the push-to-talk action, and the voice server mixes what arrives. Empty until Init.
class CoreVoiceChat
{
public:
    // The automatic gain control the client gets when it has none.
    static constexpr float kGainControlLevel = 0.9f;
    // The voice volume times this is the gain of the voice playback.
    static constexpr float kPlaybackGainPerVolume = 15.0f;

    explicit CoreVoiceChat(const Corvath::SystemClock& clock) : m_Clock(clock) {}
    // Stops capturing when enabled.
    ~CoreVoiceChat();
    CoreVoiceChat(const CoreVoiceChat&) = delete;
    CoreVoiceChat& operator=(const CoreVoiceChat&) = delete;

    // False without a capture device or without the network layer's client and server. The capture is
    // started; whether it captures decides whether push-to-talk can be allowed. The capture stays the
    // caller's.
    bool Init(Corvath::IVoiceCapture* capture, SVoiceLink link);
    // Init with a capture back end of its own, made by name on the default capture device: "OpenAL", the
    // game's, or "SDL". False as well when no such back end opens.
    bool InitWithBackEnd(std::string_view backEnd, SVoiceLink link);

    bool IsEnabled() const { return m_Enabled; }
    bool CanCapture() const { return m_CanCapture; }
    bool IsTalking() const { return m_Talking; }
    void AllowPushToTalk(bool allowed) { m_PushToTalkAllowed = allowed; }

    // A press starts transmitting when push-to-talk is allowed; a release stops it.
    void SetTalking(bool pressed);
    // Passes the whole milliseconds since the last update to the capture feed and the server, and
    // recycles the played voice buffers.
    void Update();
    void SetVoiceVolume(float volume);

private:
    const Corvath::SystemClock& m_Clock;
    std::unique_ptr<Corvath::IVoiceCapture> m_OwnCapture;
    Corvath::IVoiceCapture* m_Capture = nullptr;
    std::unique_ptr<IVoiceClient> m_Client;
    std::unique_ptr<IVoiceServer> m_Server;
    bool m_Enabled = false;
    bool m_Talking = false;
    bool m_PushToTalkAllowed = false;
    bool m_CanCapture = false;
    double m_LastUpdate = 0.0;
};
