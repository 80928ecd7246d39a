#pragma once

#include "Sound/SoundSource.h"

#include <AL/al.h>

namespace Corvath
{

// A sound source in OpenAL. Without an OpenAL source the setters call nothing and the getters answer
// their defaults; every failure is logged at WARN on the SOUND channel with OpenAL's code. The stream
// source shares its ISoundSource with this class.
class CALSoundSource : public virtual ISoundSource
{
public:
    explicit CALSoundSource(int group) : ISoundSource(group) {}

    // Makes the OpenAL source once and resets it.
    bool Create() override;
    void DestroySource() override;
    void Reset() override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void SetPitch(float pitch) override;
    void SetGain(float gain) override;
    void SetPosition(float x, float y, float z) override;
    void SetPosition(const Vector3& position) override;
    void SetVelocity(float x, float y, float z) override;
    void SetVelocity(const Vector3& velocity) override;
    void SetDirection(float x, float y, float z) override;
    void SetDirection(const Vector3& direction) override;
    void SetLooping(bool looping) override;
    void SetBuffer(ISoundBuffer* buffer) override;
    float GetPitch() override;
    float GetGain() override;
    Vector3 GetPosition() override;
    Vector3 GetVelocity() override;
    Vector3 GetDirection() override;
    ISoundBuffer* GetBuffer() override { return m_Buffer; }
    // AL_STOPPED without an OpenAL source, 0 after an error.
    int GetState() override;

    ALuint Name() const { return m_Name; }

protected:
    // A constructor for the stream source, which constructs the shared ISoundSource itself.
    CALSoundSource() : ISoundSource(0) {}
    ~CALSoundSource() override;

    ALuint m_Name = 0;

private:
    void SetVector(ALenum parameter, const Vector3& value, const char* failure);
    Vector3 GetVector(ALenum parameter, const char* failure);
    void SetFloat(ALenum parameter, float value, const char* failure);
    float GetFloat(ALenum parameter, const char* failure);
};

} // namespace Corvath
