/*
 * Drives voice chat from a capture device to a voice client and server. Init must succeed first:
 * it stores the three parts, starts the capture and sets the time from which Update counts. Update
 * then passes on elapsed time once per call, while SetTalking switches transmission on and off.
 * Before Init, these calls do nothing.
 */
#include "Core/CoreVoiceChat.h"

#include "Sound/VoiceCapture.h"
#include "Sound/VoiceCaptureFactory.h"
#include "System/SystemClock.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x114, "Source/Core/CoreVoiceChat"};
} // namespace

CoreVoiceChat::~CoreVoiceChat()
{
    // m_Enabled is set only after m_Capture, so the pointer is valid here. A capture passed in by
    // the caller must live until this point.
    if (m_Enabled)
    {
        m_Capture->Stop();
    }
}

bool CoreVoiceChat::Init(Corvath::IVoiceCapture* const capture, SVoiceLink link)
{
    if (capture == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "No capture device: voice chat is off");
        return false;
    }
    if (link.client == nullptr || link.server == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The voice client or server could not be made: voice chat is off");
        return false;
    }
    m_Capture = capture;
    m_Client = std::move(link.client);
    m_Server = std::move(link.server);
    m_Client->ConnectCapture(*m_Capture);
    m_Enabled = true;
    // A capture that fails to start does not fail Init: the chat stays enabled and Update still
    // runs the client and the server.
    m_CanCapture = m_Capture->Start();
    m_LastUpdate = m_Clock.m_Time;
    if (!m_Client->HasGainControl())
    {
        m_Client->AddGainControl(kGainControlLevel);
    }
    return true;
}

bool CoreVoiceChat::InitWithBackEnd(const std::string_view backEnd, SVoiceLink link)
{
    std::unique_ptr<Corvath::IVoiceCapture> capture = Corvath::CreateVoiceCapture(backEnd);
    if (!Init(capture.get(), std::move(link)))
    {
        return false;
    }
    // Init already holds the plain pointer, and moving the owner does not change the address. On
    // failure the capture is deleted on return.
    m_OwnCapture = std::move(capture);
    return true;
}

void CoreVoiceChat::SetTalking(const bool pressed)
{
    if (m_Client == nullptr)
    {
        return;
    }
    if (m_PushToTalkAllowed && !m_Talking && pressed)
    {
        m_Client->SetTransmitting(true);
        m_Talking = true;
    }
    else if (m_Talking && !pressed)
    {
        m_Talking = false;
        m_Client->StopTransmitting();
    }
}

void CoreVoiceChat::Update()
{
    if (!m_Enabled)
    {
        return;
    }
    if (m_Clock.m_Time < m_LastUpdate)
    {
        // The clock was set back: the chat goes on from there.
        m_LastUpdate = m_Clock.m_Time;
    }
    // Adding half a millisecond rounds to the nearest whole one. With 16.7 ms per frame the first
    // update gives 17 and moves m_LastUpdate 0.3 ms ahead of the clock; the next sees 16.4 and
    // gives 16.
    const auto elapsed = static_cast<uint32_t>((m_Clock.m_Time - m_LastUpdate + 0.0005) * 1000.0);
    // What is left of a millisecond counts towards the next update.
    m_LastUpdate += elapsed * 0.001;
    m_Client->FeedCapture(elapsed);
    if (m_Client->HasProcessedBuffers())
    {
        m_Client->RecycleBuffers();
    }
    m_Server->Advance(elapsed);
}

void CoreVoiceChat::SetVoiceVolume(const float volume)
{
    if (m_Client != nullptr)
    {
        m_Client->SetPlaybackGain(volume * kPlaybackGainPerVolume);
    }
}
