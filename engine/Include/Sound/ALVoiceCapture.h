#pragma once

#include "Sound/VoiceCapture.h"

#include <AL/alc.h>

namespace Corvath
{

// The OpenAL capture calls the back end makes; tests replace them by a device of their own.
struct SALCaptureCalls
{
    ALCdevice* (*openDevice)(const ALCchar* name, ALCuint frequency, ALCenum format,
                             ALCsizei bufferSamples) = alcCaptureOpenDevice;
    ALCboolean (*closeDevice)(ALCdevice* device) = alcCaptureCloseDevice;
    void (*start)(ALCdevice* device) = alcCaptureStart;
    void (*stop)(ALCdevice* device) = alcCaptureStop;
    void (*getIntegerv)(ALCdevice* device, ALCenum parameter, ALCsizei count,
                        ALCint* values) = alcGetIntegerv;
    void (*captureSamples)(ALCdevice* device, ALCvoid* destination, ALCsizei samples) = alcCaptureSamples;
};

// Voice capture through OpenAL, with an internal buffer of one second.
class CALVoiceCapture : public IVoiceCapture
{
public:
    // At most this many samples waiting are left for a later read (20 ms).
    static constexpr int kMinimumReadSamples = 160;

    explicit CALVoiceCapture(const SALCaptureCalls& calls = SALCaptureCalls()) : m_Calls(calls) {}
    ~CALVoiceCapture() override;
    CALVoiceCapture(const CALVoiceCapture&) = delete;
    CALVoiceCapture& operator=(const CALVoiceCapture&) = delete;

    bool Open(const char* deviceName) override;
    bool Start() override;
    bool Stop() override;
    // Nothing while 160 samples or fewer wait.
    int Read(void* destination, int maximumBytes) override;

private:
    const SALCaptureCalls m_Calls;
    ALCdevice* m_Device = nullptr;
    bool m_Capturing = false;
};

} // namespace Corvath
