#include "Sound/SoundSource.h"

#include "Sound/Sound.h"

#include "Toolbox/Panic.h"

namespace Corvath
{

ISoundSource::ISoundSource(int group) : m_Group(group)
{
    if (ISound* const sound = ISound::Instance())
    {
        sound->AddLiveSource(this);
    }
}

ISoundSource::~ISoundSource()
{
    if (ISound* const sound = ISound::Instance())
    {
        sound->RemoveLiveSource(this);
    }
    ReleaseKeptBuffer();
}

// The line is the one that named this fault in the interface's header, as the crash reports know it.
constexpr int kSeekPanicLine = 68;

void ISoundSource::Seek(float /*seconds*/)
{
    Panic(kSeekPanicLine, "Include/Sound/SoundSource", "Seek", "only stream sources can seek");
}

void ISoundSource::SetVolumeGroup(int group)
{
    m_Group = group;
    const ISound* const sound = ISound::Instance();
    if (sound == nullptr)
    {
        return;
    }
    SetGain(sound->IsGroupMuted(group) ? 0.0f : sound->GetGroupVolume(group));
}

void ISoundSource::ReleaseKeptBuffer()
{
    if (m_OwnedBuffer != nullptr)
    {
        m_OwnedBuffer->Release();
        m_OwnedBuffer = nullptr;
    }
}

} // namespace Corvath
