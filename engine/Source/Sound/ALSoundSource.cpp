/*
 * Drives one OpenAL source through its name, m_Name, where 0 means there is none and calls on the
 * source are skipped. Create makes the name and Reset gives it starting values. The public setters
 * and getters for vectors, pitch and gain go through four private helpers, which share the check
 * for a name and the error report. The stream source builds on the same name and deletes it
 * itself.
 */
#include "Sound/ALSoundSource.h"

#include "Sound/ALSoundBuffer.h"
#include "Sound/Sound.h"
#include "SoundLog.h"

namespace Corvath
{

// For a stream source, ReleaseStream has already run and left the name at 0, so DestroySource then
// finds nothing to delete.
CALSoundSource::~CALSoundSource()
{
    DestroySource();
    // Only now that no OpenAL source holds it can a buffer of its own be deleted.
    ReleaseKeptBuffer();
}

bool CALSoundSource::Create()
{
    if (m_Name != 0)
    {
        return true;
    }
    // OpenAL keeps an error until it is read, so one left by an earlier call would otherwise be
    // reported as a failure to generate.
    ClearALError();
    alGenSources(1, &m_Name);
    // Success is judged by the name: a failed alGenSources leaves it at 0, and a later Create may
    // then try again.
    if (m_Name == 0)
    {
        ALFailed("Failed to generate source: %d");
        return false;
    }
    Reset();
    return true;
}

void CALSoundSource::DestroySource()
{
    if (m_Name == 0)
    {
        return;
    }
    alDeleteSources(1, &m_Name);
    m_Name = 0;
    ALFailed("Failed to delete source: %d");
}

void CALSoundSource::Reset()
{
    if (m_Name == 0)
    {
        return;
    }
    SetPitch(1.0f);
    SetPosition(Vector3{});
    SetVelocity(Vector3{});
    SetLooping(false);
    SetVolumeGroup(m_Group);
    // This must follow SetPosition, which has just written a maximum distance of 20 and a
    // reference distance of 10. Without an ISound instance those two values stay.
    if (const ISound* const sound = ISound::Instance())
    {
        alSourcef(m_Name, AL_REFERENCE_DISTANCE, sound->GetReferenceDistance());
        alSourcef(m_Name, AL_MAX_DISTANCE, sound->GetMaxDistance());
        alSourcef(m_Name, AL_ROLLOFF_FACTOR, sound->GetRolloffFactor());
        ClearALError();
    }
}

void CALSoundSource::Play()
{
    if (m_Name != 0)
    {
        alSourcePlay(m_Name);
        ClearALError();
    }
}

void CALSoundSource::Pause()
{
    if (m_Name != 0)
    {
        alSourcePause(m_Name);
        ALFailed("Failed to pause source: %d");
    }
}

void CALSoundSource::Resume()
{
    if (m_Name != 0)
    {
        // OpenAL has no separate resume call. Playing a paused source continues where it paused,
        // but playing one that is already running starts it again from the beginning.
        alSourcePlay(m_Name);
        ALFailed("Failed to resume source: %d");
    }
}

void CALSoundSource::Stop()
{
    if (m_Name != 0)
    {
        alSourceStop(m_Name);
        ALFailed("Failed to stop source: %d");
    }
}

void CALSoundSource::SetPitch(float pitch)
{
    SetFloat(AL_PITCH, pitch, "Failed to set source pitch: %d");
}

void CALSoundSource::SetGain(float gain)
{
    SetFloat(AL_GAIN, gain, "Failed to set source gain: %d");
}

void CALSoundSource::SetPosition(float x, float y, float z)
{
    if (m_Name == 0)
    {
        return;
    }
    SetVector(AL_POSITION, Vector3{x, y, z}, "Failed to set source position: %d");
    // This overload sets a maximum distance of 10 and leaves the reference distance alone, while
    // the vector overload sets 20 and 10, so swapping one for the other changes how the sound
    // fades.
    alSourcef(m_Name, AL_MAX_DISTANCE, 10.0f);
}

void CALSoundSource::SetPosition(const Vector3& position)
{
    if (m_Name == 0)
    {
        return;
    }
    SetVector(AL_POSITION, position, "Failed to set source position: %d");
    // Each move replaces the distances that Reset took from ISound; the rolloff factor is kept.
    alSourcef(m_Name, AL_MAX_DISTANCE, 20.0f);
    alSourcef(m_Name, AL_REFERENCE_DISTANCE, 10.0f);
}

void CALSoundSource::SetVelocity(float x, float y, float z)
{
    SetVelocity(Vector3{x, y, z});
}

void CALSoundSource::SetVelocity(const Vector3& velocity)
{
    SetVector(AL_VELOCITY, velocity, "Failed to set source velocity: %d");
}

void CALSoundSource::SetDirection(float x, float y, float z)
{
    SetDirection(Vector3{x, y, z});
}

void CALSoundSource::SetDirection(const Vector3& direction)
{
    SetVector(AL_DIRECTION, direction, "Failed to set source direction: %d");
}

void CALSoundSource::SetLooping(bool looping)
{
    if (m_Name != 0)
    {
        alSourcei(m_Name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        ALFailed("Failed to set source looping: %d");
    }
}

void CALSoundSource::SetBuffer(ISoundBuffer* buffer)
{
    // Remembered even without an OpenAL source, so GetBuffer still answers it. Create does not
    // attach it later, so call SetBuffer after Create.
    m_Buffer = buffer;
    if (m_Name == 0)
    {
        return;
    }
    // A null buffer, or one of another class, casts to null and passes 0, which detaches whatever
    // the source held. OpenAL refuses a new buffer on a playing or paused source, so stop it
    // first.
    const CALSoundBuffer* const openAlBuffer = dynamic_cast<const CALSoundBuffer*>(buffer);
    alSourcei(m_Name, AL_BUFFER, openAlBuffer != nullptr ? static_cast<ALint>(openAlBuffer->Name()) : 0);
    ALFailed("Failed to set source buffer: %d");
}

float CALSoundSource::GetPitch()
{
    return GetFloat(AL_PITCH, "Failed to get source pitch: %d");
}

float CALSoundSource::GetGain()
{
    return GetFloat(AL_GAIN, "Failed to get source gain: %d");
}

Vector3 CALSoundSource::GetPosition()
{
    return GetVector(AL_POSITION, "Failed to get source position: %d");
}

Vector3 CALSoundSource::GetVelocity()
{
    return GetVector(AL_VELOCITY, "Failed to get source velocity: %d");
}

Vector3 CALSoundSource::GetDirection()
{
    return GetVector(AL_DIRECTION, "Failed to get source direction: %d");
}

int CALSoundSource::GetState()
{
    if (m_Name == 0)
    {
        return AL_STOPPED;
    }
    ALint state = 0;
    alGetSourcei(m_Name, AL_SOURCE_STATE, &state);
    // 0 is none of OpenAL's source states, so after an error a comparison with AL_PLAYING or
    // AL_PAUSED is false.
    return ALFailed("Failed to get source state: %d") ? 0 : state;
}

void CALSoundSource::SetVector(ALenum parameter, const Vector3& value, const char* failure)
{
    if (m_Name != 0)
    {
        // OpenAL reads three consecutive floats, and the copy spares this from relying on the
        // layout of Vector3.
        const ALfloat values[] = {value.x, value.y, value.z};
        alSourcefv(m_Name, parameter, values);
        ALFailed(failure);
    }
}

Vector3 CALSoundSource::GetVector(ALenum parameter, const char* failure)
{
    if (m_Name == 0)
    {
        return Vector3{};
    }
    ALfloat values[3] = {};
    alGetSourcefv(m_Name, parameter, values);
    if (ALFailed(failure))
    {
        return Vector3{};
    }
    return Vector3{values[0], values[1], values[2]};
}

void CALSoundSource::SetFloat(ALenum parameter, float value, const char* failure)
{
    if (m_Name != 0)
    {
        // OpenAL refuses a value out of range, such as a negative gain: the source keeps its old
        // value and the failure text is logged.
        alSourcef(m_Name, parameter, value);
        ALFailed(failure);
    }
}

float CALSoundSource::GetFloat(ALenum parameter, const char* failure)
{
    if (m_Name == 0)
    {
        return 0.0f;
    }
    ALfloat value = 0.0f;
    alGetSourcef(m_Name, parameter, &value);
    return ALFailed(failure) ? 0.0f : value;
}

} // namespace Corvath
