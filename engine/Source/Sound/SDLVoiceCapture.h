#pragma once

#include "Sound/CaptureRing.h"
#include "Sound/VoiceCapture.h"

#include <cstdint>

namespace Corvath
{

// Voice capture through SDL2 audio capture, recording into a one-second ring that Read empties.
class CSDLVoiceCapture : public IVoiceCapture
{
public:
    CSDLVoiceCapture() = default;
    ~CSDLVoiceCapture() override;
    CSDLVoiceCapture(const CSDLVoiceCapture&) = delete;
    CSDLVoiceCapture& operator=(const CSDLVoiceCapture&) = delete;

    bool Open(const char* deviceName) override;
    bool Start() override;
    bool Stop() override;
    int Read(void* destination, int maximumBytes) override;

private:
    // The audio callback, on SDL's audio thread.
    static void Record(void* user, uint8_t* bytes, int count);

    bool m_AudioStarted = false;
    uint32_t m_Device = 0; // an SDL audio device id, 0 when none
    bool m_Capturing = false;
    CCaptureRing m_Ring;
};

} // namespace Corvath
