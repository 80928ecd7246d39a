#pragma once

#include "Graphics/Resource.h"
#include "Math/Vector3.h"

namespace Corvath
{

class ISoundBuffer;

// Plays a buffer at a position with pitch, gain and looping, in one of the sound system's volume groups.
// Every source is in the sound system's list of live sources while it exists.
class ISoundSource : public IResource
{
public:
    virtual bool Create() = 0;
    virtual void DestroySource() = 0;
    // Pitch 1, at the origin, still, not looping, the group's gain and the sound system's distances.
    virtual void Reset() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Only stream sources can seek; on any other source this is a fault of the caller.
    virtual void Seek(float seconds);
    virtual void SetPitch(float pitch) = 0;
    virtual void SetGain(float gain) = 0;
    // The two forms leave different distances behind: a maximum of 10, or a maximum of 20 with a
    // reference of 10.
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual void SetVelocity(float x, float y, float z) = 0;
    virtual void SetVelocity(const Vector3& velocity) = 0;
    virtual void SetDirection(float x, float y, float z) = 0;
    virtual void SetDirection(const Vector3& direction) = 0;
    virtual void SetLooping(bool looping) = 0;
    virtual void SetBuffer(ISoundBuffer* buffer) = 0;
    virtual float GetPitch() = 0;
    virtual float GetGain() = 0;
    virtual Vector3 GetPosition() = 0;
    virtual Vector3 GetVelocity() = 0;
    virtual Vector3 GetDirection() = 0;
    // The buffer set last, which this source does not own.
    virtual ISoundBuffer* GetBuffer() = 0;
    // An OpenAL source state: AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED.
    virtual int GetState() = 0;

    // Moves the source to a group and gives it that group's gain, or 0 while the group is muted.
    void SetVolumeGroup(int group);
    int GetVolumeGroup() const { return m_Group; }
    // The source releases this buffer reference when it goes: for sources made together with their buffer.
    void KeepBuffer(IResource* buffer) { m_OwnedBuffer = buffer; }

protected:
    explicit ISoundSource(int group);
    ~ISoundSource() override;
    // Releases the kept buffer; a back end calls it once its own source no longer plays the buffer.
    void ReleaseKeptBuffer();

    int m_Group;
    ISoundBuffer* m_Buffer = nullptr;

private:
    IResource* m_OwnedBuffer = nullptr;
};

} // namespace Corvath
