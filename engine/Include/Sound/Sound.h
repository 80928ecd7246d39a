#pragma once

#include "Math/Vector3.h"

#include <array>
#include <vector>

namespace Corvath
{

class CSoundManager;
class ISoundBuffer;
class ISoundSource;
class IStreamBuffer;
class IStreamSource;

// The number of volume groups; the application plays music in group 1 and effects in group 2.
inline constexpr int kSoundGroupCount = 16;

// The sound system: the output device, the listener, the factory of buffers, streams and sources, and the
// volume and mute state of the volume groups and the master. One exists for the run, reachable through
// Instance; its constructor makes the sound manager and its destructor deletes it.
class ISound
{
public:
    ISound();
    virtual ~ISound();
    ISound(const ISound&) = delete;
    ISound& operator=(const ISound&) = delete;

    // The sound system that exists, or null.
    static ISound* Instance();

    // Each creation answers a resource with one reference for the caller, or null.
    virtual ISoundBuffer* CreateBuffer(const char* fileName) = 0;
    // Decodes a whole Ogg Vorbis file from a plain path (never from a pack).
    virtual ISoundBuffer* CreateDecodedBuffer(const char* fileName) = 0;
    virtual IStreamBuffer* CreateStreamBuffer(const char* fileName) = 0;
    virtual ISoundSource* CreateSource(int group) = 0;
    virtual IStreamSource* CreateStreamSource() = 0;
    // A source of group 0 with a buffer of its own, which it releases when it goes.
    virtual ISoundSource* CreateSourceForFile(const char* fileName) = 0;
    virtual ISoundSource* CreateSourceForDecodedFile(const char* fileName) = 0;
    virtual IStreamSource* CreateStreamSourceForFile(const char* fileName) = 0;

    // The base accepts groups 1 to 15; other groups are ignored, read as volume 1 and not muted.
    virtual void SetGroupVolume(int group, float volume);
    virtual void SetMasterVolume(float volume);
    virtual float GetGroupVolume(int group) const;
    virtual float GetMasterVolume() const;
    // A muted group or master keeps its volume, and a volume set meanwhile applies when the mute is lifted.
    virtual void SetGroupMuted(int group, bool muted);
    virtual void SetMasterMuted(bool muted);
    virtual bool IsGroupMuted(int group) const;
    virtual bool IsMasterMuted() const;
    // Kept for the caller; nothing in the sound system reads them.
    virtual void SetGroupFlag(int group, bool flag);
    virtual void SetMasterFlag(bool flag);

    virtual int GetDeviceCount() = 0;
    // Null for an index outside the list.
    virtual const char* GetDeviceName(int index) = 0;
    virtual const char* GetDefaultDeviceName() = 0;
    virtual bool Init(int deviceIndex) = 0;
    virtual void Shutdown() = 0;

    virtual Vector3 GetListenerPosition() const = 0;
    virtual bool SetListenerPosition(const Vector3& position) = 0;
    virtual Vector3 GetListenerVelocity() const = 0;
    virtual bool SetListenerVelocity(const Vector3& velocity) = 0;
    virtual Vector3 GetListenerAt() const = 0;
    virtual Vector3 GetListenerUp() const = 0;
    virtual bool SetListenerOrientation(const Vector3& at, const Vector3& up) = 0;
    // Sources take the three distance values when they are reset.
    virtual float GetReferenceDistance() const = 0;
    virtual void SetReferenceDistance(float value) = 0;
    virtual float GetMaxDistance() const = 0;
    virtual void SetMaxDistance(float value) = 0;
    virtual float GetRolloffFactor() const = 0;
    virtual void SetRolloffFactor(float value) = 0;

    // Every source that exists, in the order they were made; sources join and leave it themselves.
    const std::vector<ISoundSource*>& LiveSources() const { return m_LiveSources; }
    void AddLiveSource(ISoundSource* source);
    void RemoveLiveSource(ISoundSource* source);

    CSoundManager& Manager() const { return *m_Manager; }

protected:
    static bool IsAdjustableGroup(int group) { return group >= 1 && group < kSoundGroupCount; }

    std::array<float, kSoundGroupCount> m_GroupVolume;
    float m_MasterVolume = 1.0f;
    std::array<bool, kSoundGroupCount> m_GroupMuted{};
    bool m_MasterMuted = false;
    std::array<bool, kSoundGroupCount> m_GroupFlag{};
    bool m_MasterFlag = false;

private:
    CSoundManager* m_Manager;
    std::vector<ISoundSource*> m_LiveSources;
};

} // namespace Corvath
