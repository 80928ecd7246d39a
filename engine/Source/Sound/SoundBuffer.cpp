/*
 * Keeps a pool of sources that play one buffer and reuses idle ones before creating more. Play and
 * GetSource both go through TakeSource, so they share one stamp: the second request with the same
 * stamp gets null, whichever method made the first.
 */
#include "Sound/SoundBuffer.h"

#include "Sound/Sound.h"
#include "Sound/SoundSource.h"

#include <AL/al.h>

namespace Corvath
{

namespace
{
bool IsIdle(ISoundSource& source)
{
    const int state = source.GetState();
    return state == AL_INITIAL || state == AL_STOPPED;
}
} // namespace

ISoundBuffer::~ISoundBuffer()
{
    ReleaseSources();
}

void ISoundBuffer::ReleaseSources()
{
    for (ISoundSource* const source : m_Sources)
    {
        source->Release();
    }
    m_Sources.clear();
}

ISoundSource* ISoundBuffer::Play(float stamp)
{
    bool isNew = false;
    ISoundSource* const source = TakeSource(stamp, isNew);
    if (source == nullptr)
    {
        return nullptr;
    }
    // Only a reused source is reset, since it may carry settings from its last use.
    if (!isNew)
    {
        source->Reset();
    }
    source->Play();
    return source;
}

ISoundSource* ISoundBuffer::GetSource(float stamp)
{
    bool isNew = false;
    return TakeSource(stamp, isNew);
}

ISoundSource* ISoundBuffer::TakeSource(float stamp, bool& isNew)
{
    if (stamp == m_LastStamp)
    {
        return nullptr;
    }
    // The stamp is used up even when no source can be created below, so a retry needs a different
    // one.
    m_LastStamp = stamp;
    for (ISoundSource* const source : m_Sources)
    {
        if (IsIdle(*source))
        {
            return source;
        }
    }
    ISound* const sound = ISound::Instance();
    ISoundSource* const source = sound != nullptr ? sound->CreateSource(0) : nullptr;
    if (source == nullptr)
    {
        return nullptr;
    }
    source->SetBuffer(this);
    m_Sources.push_back(source);
    isNew = true;
    return source;
}

} // namespace Corvath
