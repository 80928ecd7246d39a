/*
 * Plays one stream buffer through a pool of sources, reusing the first that is initial or stopped
 * and creating another when none is.
 */
#include "Sound/StreamBuffer.h"

#include "Sound/Sound.h"
#include "Sound/StreamSource.h"

#include <AL/al.h>

namespace Corvath
{

IStreamBuffer::~IStreamBuffer()
{
    ReleaseSources();
}

void IStreamBuffer::ReleaseSources()
{
    for (IStreamSource* const source : m_Sources)
    {
        source->Release();
    }
    m_Sources.clear();
}

IStreamSource* IStreamBuffer::Play(float stamp)
{
    if (stamp == m_LastStamp)
    {
        return nullptr;
    }
    // Recorded before a source is found, so one stamp starts at most one source, and a failed
    // creation is not retried under the same stamp.
    m_LastStamp = stamp;
    for (IStreamSource* const source : m_Sources)
    {
        const int state = source->GetState();
        if (state == AL_INITIAL || state == AL_STOPPED)
        {
            source->Play();
            return source;
        }
    }
    ISound* const sound = ISound::Instance();
    IStreamSource* const source = sound != nullptr ? sound->CreateStreamSource() : nullptr;
    if (source == nullptr)
    {
        return nullptr;
    }
    source->SetStreamBuffer(this);
    m_Sources.push_back(source);
    source->Play();
    return source;
}

} // namespace Corvath
