#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvath
{
class ISoundBuffer;
class ISoundSource;
class IStreamBuffer;
} // namespace Corvath

// One sound file of an effect or music piece, picked by its weight among the others.
struct SSoundEntry
{
    std::string m_File;
    float m_Weight = 1.0f;
    // An effect's loaded buffer, or a music piece's stream while it plays; one reference each.
    Corvath::ISoundBuffer* m_Buffer = nullptr;
    Corvath::IStreamBuffer* m_Stream = nullptr;
};

// A numbered sound effect: a few sound files of which each play picks one at random, played on the
// sound-effect manager's pooled sources, at most a number of instances at a time.
class CSoundEffect
{
public:
    CSoundEffect(uint32_t id, uint32_t maxInstances);
    virtual ~CSoundEffect();
    CSoundEffect(const CSoundEffect&) = delete;
    CSoundEffect& operator=(const CSoundEffect&) = delete;

    // Loads the file's buffer through the sound manager; a file that does not load is left out (false).
    virtual bool AddSound(const std::string& file, float weight);
    // A handle of the instance started, 0 when nothing plays. The volume is the source's volume group's;
    // a position is relative to the listener, and one at the sound system's maximum distance or farther
    // is not heard. Effects ignore the start time.
    virtual uint32_t Play(float volume, const Corvath::Vector3* position, float startTime);
    // The source of a playing instance, or null.
    virtual Corvath::ISoundSource* GetPlayingSource(uint32_t handle);

    uint32_t GetId() const { return m_Id; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    uint32_t GetMaxInstances() const { return m_MaxInstances; }
    const std::vector<SSoundEntry>& GetSounds() const { return m_Sounds; }
    // The index of an entry picked by weight with the global random generator, or -1 without entries.
    int32_t PickSound() const;

protected:
    void AppendSound(SSoundEntry entry);
    // The next free handle, never 0; the one after 0xFFFFFFFF is 1.
    uint32_t TakeHandle();

    std::vector<SSoundEntry> m_Sounds;

private:
    void DropFinishedInstances();
    bool IsHandlePlaying(uint32_t handle) const;

    const uint32_t m_Id;
    std::string m_Name;
    const uint32_t m_MaxInstances;
    // The i-th sum is the weight of entries 0 to i.
    std::vector<float> m_WeightSums;
    std::vector<std::pair<uint32_t, Corvath::ISoundSource*>> m_Instances;
    uint32_t m_NextHandle = 1;
};

// A piece of music, streamed. One piece plays at a time in the whole program: playing another stops it.
class CMusicEffect : public CSoundEffect
{
public:
    explicit CMusicEffect(uint32_t id) : CSoundEffect(id, 1) {}
    ~CMusicEffect() override;

    // Adds the file without opening it; it is opened on its first play.
    bool AddSound(const std::string& file, float weight) override;
    // Nothing (0) when this piece already plays; otherwise the music playing is stopped and this piece
    // starts from startTime seconds. Music ignores the position.
    uint32_t Play(float volume, const Corvath::Vector3* position, float startTime) override;
    // The music source whatever the handle.
    Corvath::ISoundSource* GetPlayingSource(uint32_t handle) override;

    // The piece playing now, or null.
    static CMusicEffect* Current();
};

// Stops the music that plays and lets its stream go.
void StopMusic();

// The handle to hand out from next on: never 0 and none that isPlaying holds. next moves past it; the one
// after 0xFFFFFFFF is 1.
uint32_t TakeFreeHandle(uint32_t& next, const std::function<bool(uint32_t)>& isPlaying);
