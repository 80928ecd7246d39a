/*
 * Owns the loaded sound sets and two pools of sources, and is reached through a pointer that its
 * constructor stores. Lookups split on the id: a top byte other than zero names one custom set,
 * and zero there means the fixed sets. Effects and music borrow a source from a pool for each play
 * and do not release it, since the pools keep ownership until the manager is destroyed.
 */
#include "Core/SoundEffects/SoundEffectManager.h"

#include "Sound/Sound.h"
#include "Sound/SoundSource.h"
#include "Sound/StreamSource.h"

#include <AL/al.h>

#include <algorithm>

namespace
{
constexpr uint32_t kLargestSetNumber = 255;
constexpr uint32_t kLocalIdLimit = 0x1000000;
// Sources are made in group 0; an effect moves its source to the effects group when it plays.
constexpr int kUnsetGroup = 0;

CSoundEffectManager* g_Manager = nullptr;

// Moves the chosen source to the end of the pool's order.
template <typename Source> Source* TakeFromPool(std::vector<Source*>& pool)
{
    if (pool.empty())
    {
        return nullptr;
    }
    // Sources go to the back when handed out, so the front is the one used longest ago. With the
    // order A, B, C and A busy, B is chosen and the order becomes A, C, B.
    auto chosen = std::find_if(pool.begin(), pool.end(),
                               [](Source* source)
                               {
                                   const int state = source->GetState();
                                   return state == AL_INITIAL || state == AL_STOPPED;
                               });
    if (chosen == pool.end())
    {
        // All are busy, so the oldest is handed out while it still plays; the effect or music that
        // takes it stops it first.
        chosen = pool.begin();
    }
    // Copied out first, because erase invalidates the iterator.
    Source* const source = *chosen;
    pool.erase(chosen);
    pool.push_back(source);
    return source;
}
} // namespace

CSoundEffectManager::CSoundEffectManager()
{
    // Stored before the early return, so that sets can be loaded and searched without a sound
    // system.
    g_Manager = this;
    Corvath::ISound* const sound = Corvath::ISound::Instance();
    if (sound == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < kMusicSources; ++i)
    {
        if (Corvath::IStreamSource* const source = sound->CreateStreamSource())
        {
            m_MusicSources.push_back(source);
        }
    }
    while (m_SoundSources.size() < kSoundSources)
    {
        Corvath::ISoundSource* const source = sound->CreateSource(kUnsetGroup);
        if (source == nullptr)
        {
            break;
        }
        m_SoundSources.push_back(source);
    }
}

CSoundEffectManager::~CSoundEffectManager()
{
    // StopMusic uses the current piece's entry and its source, so it has to run while the sets and
    // the pools are both intact. The number map only borrows the custom sets and is emptied before
    // they go.
    StopMusic();
    m_CustomByNumber.clear();
    m_CustomSets.clear();
    m_FixedSets.clear();
    for (Corvath::IStreamSource* const source : m_MusicSources)
    {
        source->Stop();
        source->Release();
    }
    for (Corvath::ISoundSource* const source : m_SoundSources)
    {
        source->Stop();
        source->Release();
    }
    // A manager made later has stored itself here, and its pointer must survive this one's end.
    if (g_Manager == this)
    {
        g_Manager = nullptr;
    }
}

CSoundEffectManager* CSoundEffectManager::Instance()
{
    return g_Manager;
}

bool CSoundEffectManager::LoadFixedSet()
{
    if (GetSetCount() >= kMaxSets)
    {
        return false;
    }
    // Number 0 leaves the top byte of the set's ids clear, which is what leads their lookups to
    // the fixed sets. Repeated calls add further fixed sets, up to the limit shared with the
    // custom ones.
    auto set = std::make_unique<CSoundEffectSet>(0);
    if (!set->Load(kFixedSetFile))
    {
        return false;
    }
    m_FixedSets.push_back(std::move(set));
    return true;
}

bool CSoundEffectManager::LoadCustomSet(const uint32_t n)
{
    if (GetSetCount() >= kMaxSets || n == 0 || n > kLargestSetNumber || m_CustomByNumber.contains(n))
    {
        return false;
    }
    auto set = std::make_unique<CSoundEffectSet>(n);
    if (set->Load(kCustomSetFile))
    {
        // The map's pointer stays valid when the vector grows, because the vector moves only the
        // unique_ptr and not the set.
        m_CustomByNumber.emplace(n, set.get());
        m_CustomSets.push_back(std::move(set));
    }
    return true;
}

bool CSoundEffectManager::LoadNextCustomSet()
{
    return GetSetCount() < kMaxSets && LoadCustomSet(NextCustomSetNumber());
}

uint32_t CSoundEffectManager::NextCustomSetNumber() const
{
    const uint32_t afterLargest = m_CustomByNumber.empty() ? 1 : m_CustomByNumber.rbegin()->first + 1;
    if (afterLargest <= kLargestSetNumber)
    {
        return afterLargest;
    }
    // Reached only when set 255 is loaded. With sets 1, 2 and 255 the answer is 3; the search is
    // short because at most kMaxSets numbers can be taken.
    uint32_t number = 1;
    while (m_CustomByNumber.contains(number))
    {
        ++number;
    }
    return number;
}

CSoundEffect* CSoundEffectManager::FindSoundEffect(const uint32_t id) const
{
    // For example, 0x05000007 shifted right by 24 gives 5, so set 5 is asked, with the full id
    // because its maps are keyed by that.
    if (id >= kLocalIdLimit)
    {
        const auto set = m_CustomByNumber.find(id >> 24);
        return set != m_CustomByNumber.end() ? set->second->FindSound(id) : nullptr;
    }
    // The first loaded set wins here when several hold the id, and a set's music is found as well
    // as its effects.
    for (const auto& set : m_FixedSets)
    {
        if (CSoundEffect* const effect = set->FindSound(id))
        {
            return effect;
        }
    }
    return nullptr;
}

CMusicEffect* CSoundEffectManager::FindMusic(const uint32_t id) const
{
    for (auto set = m_FixedSets.rbegin(); set != m_FixedSets.rend(); ++set)
    {
        if (CMusicEffect* const music = (*set)->FindMusic(id))
        {
            return music;
        }
    }
    return nullptr;
}

CSoundEffect* CSoundEffectManager::FindSound(const uint32_t id) const
{
    // Unlike FindSoundEffect, this finds effects only and no music, and the last loaded set wins.
    for (auto set = m_FixedSets.rbegin(); set != m_FixedSets.rend(); ++set)
    {
        if (CSoundEffect* const effect = (*set)->FindEffect(id))
        {
            return effect;
        }
    }
    return nullptr;
}

size_t CSoundEffectManager::GetEntryCount() const
{
    size_t count = 0;
    for (const auto* sets : {&m_FixedSets, &m_CustomSets})
    {
        for (const auto& set : *sets)
        {
            count += set->GetCount();
        }
    }
    return count;
}

CSoundEffect* CSoundEffectManager::GetEntry(size_t index) const
{
    for (const auto* sets : {&m_FixedSets, &m_CustomSets})
    {
        for (const auto& set : *sets)
        {
            if (index < set->GetCount())
            {
                return set->GetEntry(index);
            }
            // Makes the index relative to the next set: with sets of 3 and 4 entries, index 5
            // becomes 2 in the second set.
            index -= set->GetCount();
        }
    }
    return nullptr;
}

Corvath::IStreamSource* CSoundEffectManager::AcquireMusicSource()
{
    return TakeFromPool(m_MusicSources);
}

Corvath::ISoundSource* CSoundEffectManager::AcquireSoundSource()
{
    return TakeFromPool(m_SoundSources);
}
