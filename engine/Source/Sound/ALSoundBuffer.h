#pragma once

#include "Sound/SoundBuffer.h"

#include <AL/al.h>

namespace Corvath
{

// A sound buffer in OpenAL. Failures are logged at WARN on the SOUND channel with OpenAL's code.
class CALSoundBuffer : public ISoundBuffer
{
public:
    // Takes over an OpenAL buffer that was made elsewhere (by ALUT), or none.
    explicit CALSoundBuffer(ALuint name = 0) : m_Name(name) {}

    bool Create() override;
    void DestroyBuffer() override;
    // True without an OpenAL buffer, which then receives nothing.
    bool SetData(int format, const void* data, int size, int frequency) override;
    int GetSize() override;

    ALuint Name() const { return m_Name; }

protected:
    ~CALSoundBuffer() override;

private:
    ALuint m_Name;
};

} // namespace Corvath
