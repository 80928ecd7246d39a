/*
 * Records voice through SDL, which delivers samples by callback on its own audio thread. Record
 * puts them into m_Ring and Read takes them out on the caller's thread, with SDL's device lock
 * keeping the two apart.
 */
#include "Sound/SDLVoiceCapture.h"

#include <SDL.h>

namespace Corvath
{

namespace
{
// SDL calls back with this many samples at a time (20 ms).
constexpr Uint16 kCallbackSamples = 160;
} // namespace

CSDLVoiceCapture::~CSDLVoiceCapture()
{
    if (m_Device != 0)
    {
        // Closing the device ends the callbacks, which write into this object, so it must happen
        // before the members are destroyed.
        SDL_CloseAudioDevice(m_Device);
    }
    if (m_AudioStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool CSDLVoiceCapture::Open(const char* deviceName)
{
    if (m_Device != 0)
    {
        return true;
    }
    if (!m_AudioStarted)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            return false;
        }
        // Remembered even if opening the device fails below, so another Open does not start the
        // subsystem twice and the destructor quits it once.
        m_AudioStarted = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kVoiceSampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 1;
    wanted.samples = kCallbackSamples;
    wanted.callback = Record;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No change allowed: SDL converts whatever the device records to this format.
    m_Device = SDL_OpenAudioDevice(deviceName, 1, &wanted, &obtained, 0);
    return m_Device != 0;
}

bool CSDLVoiceCapture::Start()
{
    if (!m_Capturing && m_Device != 0)
    {
        // SDL opens a device paused, so nothing is recorded until this call.
        SDL_PauseAudioDevice(m_Device, 0);
        m_Capturing = true;
    }
    return m_Capturing;
}

bool CSDLVoiceCapture::Stop()
{
    if (m_Capturing)
    {
        // Bytes already in the ring stay there and can still be read after stopping.
        SDL_PauseAudioDevice(m_Device, 1);
        m_Capturing = false;
    }
    return !m_Capturing;
}

int CSDLVoiceCapture::Read(void* destination, int maximumBytes)
{
    if (m_Device == 0 || maximumBytes <= 0)
    {
        return 0;
    }
    SDL_LockAudioDevice(m_Device);
    const size_t taken = m_Ring.Read(static_cast<uint8_t*>(destination), static_cast<size_t>(maximumBytes));
    SDL_UnlockAudioDevice(m_Device);
    return static_cast<int>(taken);
}

void CSDLVoiceCapture::Record(void* user, uint8_t* bytes, int count)
{
    if (count > 0)
    {
        // SDL holds the device lock while it calls back, so no further lock is needed here.
        static_cast<CSDLVoiceCapture*>(user)->m_Ring.Write(bytes, static_cast<size_t>(count));
    }
}

} // namespace Corvath
