/*
 * Holds the process-wide sound state: volume, mute and flag settings per group and for the master,
 * plus the list of live sources. Constructing an ISound publishes it for Instance, and
 * ISoundSource uses that pointer to add and remove itself. The setters here only store values; a
 * source picks up its group's volume and mute when its SetVolumeGroup runs.
 */
#include "Sound/Sound.h"

#include "Sound/SoundManager.h"

#include <algorithm>

namespace Corvath
{

namespace
{
ISound* g_Sound = nullptr;
} // namespace

ISound::ISound() : m_Manager(nullptr)
{
    m_GroupVolume.fill(1.0f);
    g_Sound = this;
    m_Manager = new CSoundManager(*this);
}

ISound::~ISound()
{
    delete m_Manager;
    // A later ISound may have replaced the pointer, so an older one being destroyed must leave it
    // alone.
    if (g_Sound == this)
    {
        g_Sound = nullptr;
    }
}

ISound* ISound::Instance()
{
    return g_Sound;
}

void ISound::SetGroupVolume(int group, float volume)
{
    if (IsAdjustableGroup(group))
    {
        m_GroupVolume[static_cast<size_t>(group)] = volume;
    }
}

void ISound::SetMasterVolume(float volume)
{
    m_MasterVolume = volume;
}

float ISound::GetGroupVolume(int group) const
{
    // Groups that cannot be adjusted play at full volume, so callers may pass any group number.
    return IsAdjustableGroup(group) ? m_GroupVolume[static_cast<size_t>(group)] : 1.0f;
}

float ISound::GetMasterVolume() const
{
    return m_MasterVolume;
}

void ISound::SetGroupMuted(int group, bool muted)
{
    if (IsAdjustableGroup(group))
    {
        m_GroupMuted[static_cast<size_t>(group)] = muted;
    }
}

void ISound::SetMasterMuted(bool muted)
{
    m_MasterMuted = muted;
}

bool ISound::IsGroupMuted(int group) const
{
    return IsAdjustableGroup(group) && m_GroupMuted[static_cast<size_t>(group)];
}

bool ISound::IsMasterMuted() const
{
    return m_MasterMuted;
}

void ISound::SetGroupFlag(int group, bool flag)
{
    if (IsAdjustableGroup(group))
    {
        m_GroupFlag[static_cast<size_t>(group)] = flag;
    }
}

void ISound::SetMasterFlag(bool flag)
{
    m_MasterFlag = flag;
}

void ISound::AddLiveSource(ISoundSource* source)
{
    m_LiveSources.push_back(source);
}

void ISound::RemoveLiveSource(ISoundSource* source)
{
    // A source that is not listed is ignored.
    const auto found = std::find(m_LiveSources.begin(), m_LiveSources.end(), source);
    if (found != m_LiveSources.end())
    {
        m_LiveSources.erase(found);
    }
}

} // namespace Corvath
