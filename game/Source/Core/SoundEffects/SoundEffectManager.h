#pragma once

#include "Core/SoundEffects/SoundEffectSet.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Corvath
{
class ISoundSource;
class IStreamSource;
} // namespace Corvath

// The owner of the game's sound sets, the fixed one (number 0) and the numbered custom ones, and of the
// pools of sources that effects and music play on. One exists while the core runs, reachable through
// Instance.
class CSoundEffectManager
{
public:
    static constexpr size_t kMaxSets = 10;
    static constexpr size_t kMusicSources = 2;
    static constexpr size_t kSoundSources = 32;
    static constexpr const char* kFixedSetFile = "Data/Sounds/fixed.txt";
    static constexpr const char* kCustomSetFile = "Data/Sounds/custom.txt";

    // Makes the source pools on the sound system that exists: the streaming sources, then sound sources
    // until there are enough or the sound system refuses one. Without a sound system the pools are empty.
    CSoundEffectManager();
    ~CSoundEffectManager();
    CSoundEffectManager(const CSoundEffectManager&) = delete;
    CSoundEffectManager& operator=(const CSoundEffectManager&) = delete;

    // The manager that exists, or null.
    static CSoundEffectManager* Instance();

    // Reads set 0 from the fixed set's file; false when ten sets are loaded or the file cannot be read.
    bool LoadFixedSet();
    // Reads the custom set's file as set n: false with ten sets, with set n already loaded or with a number
    // outside 1-255; true otherwise, also when the file could not be read (the set is then not kept).
    bool LoadCustomSet(uint32_t n);
    bool LoadNextCustomSet();
    // The largest custom set number + 1, or when that is out of range the lowest number no set uses.
    uint32_t NextCustomSetNumber() const;
    size_t GetSetCount() const { return m_FixedSets.size() + m_CustomSets.size(); }

    // An id above 0xFFFFFF asks only the custom set of its top byte; any other only the fixed sets.
    CSoundEffect* FindSoundEffect(uint32_t id) const;
    // The fixed sets are asked from the last loaded to the first.
    CMusicEffect* FindMusic(uint32_t id) const;
    CSoundEffect* FindSound(uint32_t id) const;

    // Every entry of the fixed sets, then of the custom sets; null past the end.
    size_t GetEntryCount() const;
    CSoundEffect* GetEntry(size_t index) const;

    // The least recently handed-out source that is idle, else the least recently handed out of all; it
    // becomes the most recent. Null when the pool is empty.
    Corvath::IStreamSource* AcquireMusicSource();
    Corvath::ISoundSource* AcquireSoundSource();

private:
    std::vector<std::unique_ptr<CSoundEffectSet>> m_FixedSets;
    std::vector<std::unique_ptr<CSoundEffectSet>> m_CustomSets;
    std::map<uint32_t, CSoundEffectSet*> m_CustomByNumber;
    std::vector<Corvath::IStreamSource*> m_MusicSources;
    std::vector<Corvath::ISoundSource*> m_SoundSources;
};
