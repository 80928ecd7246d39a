/*
 * Picks a sound file by weight, borrows a source from the manager's pool, starts it and hands back
 * a numbered handle. An effect keeps pairs of handle and source and drops the idle ones before it
 * counts or looks up its instances. Music shares the picking and the handles but keeps its state
 * in one file-wide record, so starting a piece first stops the current one. Effect buffers are
 * fetched when a file is added and released with the effect, while music streams are opened for a
 * play and released when the music stops.
 */
#include "Core/SoundEffects/SoundEffect.h"

#include "Core/SoundEffects/SoundEffectManager.h"

#include "Sound/Sound.h"
#include "Sound/SoundBuffer.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundSource.h"
#include "Sound/StreamBuffer.h"
#include "Sound/StreamSource.h"
#include "Toolbox/RandGen.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kMusicGroup = 1;
constexpr int kEffectsGroup = 2;

// The one piece of music that plays, with its source and the entry it plays.
struct SCurrentMusic
{
    Corvath::IStreamSource* source = nullptr;
    CMusicEffect* music = nullptr;
    SSoundEntry* entry = nullptr;
};
SCurrentMusic g_Music;

// A paused source is in neither state, so it still counts as playing.
bool IsIdle(Corvath::ISoundSource* source)
{
    const int state = source->GetState();
    return state == AL_INITIAL || state == AL_STOPPED;
}
} // namespace

CSoundEffect::CSoundEffect(const uint32_t id, const uint32_t maxInstances)
    : m_Id(id), m_MaxInstances(maxInstances)
{
}

CSoundEffect::~CSoundEffect()
{
    // A current music piece gets here with its stream already released and nulled, because
    // ~CMusicEffect runs before this destructor.
    for (SSoundEntry& entry : m_Sounds)
    {
        if (entry.m_Buffer != nullptr)
        {
            entry.m_Buffer->Release();
        }
        if (entry.m_Stream != nullptr)
        {
            entry.m_Stream->Release();
        }
    }
}

bool CSoundEffect::AddSound(const std::string& file, const float weight)
{
    Corvath::CSoundManager* const sounds = Corvath::CSoundManager::Instance();
    Corvath::ISoundBuffer* const buffer = sounds != nullptr ? sounds->GetBuffer(file) : nullptr;
    if (buffer == nullptr)
    {
        return false;
    }
    AppendSound({file, weight, buffer, nullptr});
    return true;
}

void CSoundEffect::AppendSound(SSoundEntry entry)
{
    m_Sounds.push_back(std::move(entry));
    // Weights 1, 0 and 2 give the sums 1, 1 and 3. Both vectors must grow together, since
    // PickSound uses a position in the sums as an index into m_Sounds.
    m_WeightSums.push_back((m_WeightSums.empty() ? 0.0f : m_WeightSums.back()) + m_Sounds.back().m_Weight);
}

int32_t CSoundEffect::PickSound() const
{
    if (m_WeightSums.empty())
    {
        return -1;
    }
    const float target = GlobalRandGen().NextFloat() * m_WeightSums.back();
    // The first sum above the target wins: with sums 1, 1 and 3, a target of 0.5 picks entry 0 and
    // a target of 1 picks entry 2, so the weightless entry 1 has no range of its own. When the
    // weights are all 0 no sum is above the target and the result is -1. The search needs sums
    // that do not fall, hence no negative weights.
    const auto picked = std::upper_bound(m_WeightSums.begin(), m_WeightSums.end(), target);
    return picked == m_WeightSums.end() ? -1 : static_cast<int32_t>(picked - m_WeightSums.begin());
}

bool CSoundEffect::IsHandlePlaying(const uint32_t handle) const
{
    return std::any_of(m_Instances.begin(), m_Instances.end(),
                       [handle](const auto& instance) { return instance.first == handle; });
}

uint32_t TakeFreeHandle(uint32_t& next, const std::function<bool(uint32_t)>& isPlaying)
{
    const auto advance = [](const uint32_t handle)
    { return handle == std::numeric_limits<uint32_t>::max() ? 1u : handle + 1; };
    if (next == 0)
    {
        next = 1;
    }
    // With next at 5 and handles 5 and 6 still playing, this returns 7 and leaves next at 8.
    while (isPlaying(next))
    {
        next = advance(next);
    }
    const uint32_t handle = next;
    next = advance(next);
    return handle;
}

uint32_t CSoundEffect::TakeHandle()
{
    return TakeFreeHandle(m_NextHandle, [this](const uint32_t handle) { return IsHandlePlaying(handle); });
}

void CSoundEffect::DropFinishedInstances()
{
    // Nothing reports the end of a sound, so the sources are polled here. Until this runs a
    // finished instance still counts against the limit, which is why Play and GetPlayingSource
    // call it first.
    std::erase_if(m_Instances,
                  [](const auto& instance) { return instance.second == nullptr || IsIdle(instance.second); });
}

uint32_t CSoundEffect::Play(float, const Corvath::Vector3* const position, float)
{
    DropFinishedInstances();
    // A limit of 0 keeps the effect silent, since even an empty list reaches it.
    if (m_Instances.size() >= m_MaxInstances)
    {
        return 0;
    }
    const int32_t picked = PickSound();
    if (picked < 0)
    {
        return 0;
    }
    Corvath::ISound* const sound = Corvath::ISound::Instance();
    // Tested before a source is acquired, so that a sound too far away to be heard cannot take one
    // from another sound. Without a position there is no distance to test.
    if (position != nullptr && sound != nullptr &&
        std::hypot(position->x, position->y, position->z) >= sound->GetMaxDistance())
    {
        return 0;
    }
    CSoundEffectManager* const manager = CSoundEffectManager::Instance();
    Corvath::ISoundSource* const source = manager != nullptr ? manager->AcquireSoundSource() : nullptr;
    if (source == nullptr)
    {
        return 0;
    }
    const uint32_t handle = TakeHandle();
    // When no source is idle the pool hands out one that still plays, so its old sound has to end
    // before the new buffer goes in.
    source->Stop();
    source->Reset();
    source->SetBuffer(m_Sounds[static_cast<size_t>(picked)].m_Buffer);
    source->SetVolumeGroup(kEffectsGroup);
    source->SetPosition(position != nullptr ? *position : Corvath::Vector3{});
    source->Play();
    m_Instances.emplace_back(handle, source);
    return handle;
}

Corvath::ISoundSource* CSoundEffect::GetPlayingSource(const uint32_t handle)
{
    DropFinishedInstances();
    const auto instance = std::find_if(m_Instances.begin(), m_Instances.end(),
                                       [handle](const auto& playing) { return playing.first == handle; });
    return instance != m_Instances.end() ? instance->second : nullptr;
}

CMusicEffect::~CMusicEffect()
{
    // g_Music points to this piece and into its m_Sounds, so the music must stop while both still
    // exist.
    if (g_Music.music == this)
    {
        StopMusic();
    }
}

bool CMusicEffect::AddSound(const std::string& file, const float weight)
{
    AppendSound({file, weight, nullptr, nullptr});
    return true;
}

uint32_t CMusicEffect::Play(float, const Corvath::Vector3*, const float startTime)
{
    if (g_Music.music == this)
    {
        return 0;
    }
    // The old piece stops before the new one is known to be playable; if a later check fails,
    // nothing plays and g_Music stays empty.
    StopMusic();
    const int32_t picked = PickSound();
    if (picked < 0)
    {
        return 0;
    }
    SSoundEntry& entry = m_Sounds[static_cast<size_t>(picked)];
    const uint32_t handle = TakeHandle();
    // StopMusic releases the stream, so a replay opens the file again. A stream left here by an
    // attempt that found no source is used as it is.
    if (entry.m_Stream == nullptr)
    {
        Corvath::CSoundManager* const sounds = Corvath::CSoundManager::Instance();
        entry.m_Stream = sounds != nullptr ? sounds->GetStreamBuffer(entry.m_File) : nullptr;
    }
    CSoundEffectManager* const manager = CSoundEffectManager::Instance();
    Corvath::IStreamSource* const source = manager != nullptr ? manager->AcquireMusicSource() : nullptr;
    if (entry.m_Stream == nullptr || source == nullptr)
    {
        return 0;
    }
    source->Stop();
    source->Reset();
    source->SetStreamBuffer(entry.m_Stream);
    source->SetVolumeGroup(kMusicGroup);
    source->SetPosition(Corvath::Vector3{});
    source->Play();
    if (startTime > 0.0f)
    {
        source->Seek(startTime);
    }
    // The record keeps a pointer into m_Sounds, which growth of that vector would invalidate, so
    // files have to be added before the piece plays.
    g_Music = {source, this, &entry};
    return handle;
}

Corvath::ISoundSource* CMusicEffect::GetPlayingSource(uint32_t)
{
    return g_Music.source;
}

CMusicEffect* CMusicEffect::Current()
{
    return g_Music.music;
}

void StopMusic()
{
    // The three fields are set and cleared together, so a music piece here means that the source
    // and the entry are there too.
    if (g_Music.music == nullptr)
    {
        return;
    }
    g_Music.source->Stop();
    // The source must not read the stream after it is released.
    g_Music.source->SetStreamBuffer(nullptr);
    if (g_Music.entry->m_Stream != nullptr)
    {
        g_Music.entry->m_Stream->Release();
        g_Music.entry->m_Stream = nullptr;
    }
    g_Music = {};
}
