/*
 * Holds one OpenAL buffer name, with 0 standing for none. Create must have made the name, or the
 * constructor taken one over, before SetData has anywhere to put samples.
 */
#include "Sound/ALSoundBuffer.h"

#include "SoundLog.h"

namespace Corvath
{

CALSoundBuffer::~CALSoundBuffer()
{
    // OpenAL keeps a buffer that a source still holds, so the pool goes first.
    ReleaseSources();
    DestroyBuffer();
}

bool CALSoundBuffer::Create()
{
    if (m_Name != 0)
    {
        return true;
    }
    alGenBuffers(1, &m_Name);
    return !ALFailed("Failed to generate buffer: %d");
}

void CALSoundBuffer::DestroyBuffer()
{
    if (m_Name == 0)
    {
        return;
    }
    alDeleteBuffers(1, &m_Name);
    // The name is dropped even if OpenAL refused the delete, so a second call returns early and
    // Create can make a fresh buffer.
    m_Name = 0;
    ALFailed("Failed to delete buffer: %d");
}

bool CALSoundBuffer::SetData(int format, const void* data, int size, int frequency)
{
    if (m_Name == 0)
    {
        return true;
    }
    alBufferData(m_Name, format, data, size, frequency);
    return !ALFailed("Failed to buffer data: %d");
}

int CALSoundBuffer::GetSize()
{
    if (m_Name == 0)
    {
        return 0;
    }
    ALint size = 0;
    alGetBufferi(m_Name, AL_SIZE, &size);
    return ALFailed("Failed to get buffer sizer: %d") ? 0 : size;
}

} // namespace Corvath
