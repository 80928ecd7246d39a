/*
 * Records mono 16-bit voice from an OpenAL capture device through the function table m_Calls. Open
 * must succeed before Start can begin capturing, and Read then collects whatever samples the
 * device has ready without waiting for more.
 */
#include "Sound/ALVoiceCapture.h"

#include <AL/al.h>

namespace Corvath
{

namespace
{
// The device's own buffer: one second of voice.
constexpr ALCsizei kDeviceBufferSamples = kVoiceSampleRate;
} // namespace

CALVoiceCapture::~CALVoiceCapture()
{
    if (m_Device != nullptr)
    {
        m_Calls.closeDevice(m_Device);
    }
}

bool CALVoiceCapture::Open(const char* deviceName)
{
    if (m_Device != nullptr)
    {
        return true;
    }
    m_Device = m_Calls.openDevice(deviceName, kVoiceSampleRate, AL_FORMAT_MONO16, kDeviceBufferSamples);
    return m_Device != nullptr;
}

bool CALVoiceCapture::Start()
{
    if (!m_Capturing && m_Device != nullptr)
    {
        m_Calls.start(m_Device);
        m_Capturing = true;
    }
    return m_Capturing;
}

bool CALVoiceCapture::Stop()
{
    if (m_Capturing)
    {
        m_Calls.stop(m_Device);
        m_Capturing = false;
    }
    return !m_Capturing;
}

int CALVoiceCapture::Read(void* destination, int maximumBytes)
{
    if (m_Device == nullptr)
    {
        return 0;
    }
    ALCint samples = 0;
    m_Calls.getIntegerv(m_Device, ALC_CAPTURE_SAMPLES, 1, &samples);
    // Small amounts are left in the device, to be returned by a later call once more samples have
    // gathered.
    if (samples <= kMinimumReadSamples)
    {
        return 0;
    }
    if (samples > maximumBytes / kVoiceBytesPerSample)
    {
        // Rounds down to whole samples. A destination too small for one sample, or a negative
        // size, ends at 0 or below and is turned away next.
        samples = maximumBytes / kVoiceBytesPerSample;
    }
    if (samples <= 0)
    {
        return 0;
    }
    m_Calls.captureSamples(m_Device, destination, samples);
    return samples * kVoiceBytesPerSample;
}

} // namespace Corvath
