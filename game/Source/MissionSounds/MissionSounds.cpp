/*
 * Plays sound effects by id, at the listener or at a given point, and passes the listener's state
 * on to the sound device.
 */
#include "MissionSounds/MissionSounds.h"

#include "Core/SoundEffects/SoundEffect.h"
#include "Core/SoundEffects/SoundEffectManager.h"

#include "Sound/Sound.h"

CMissionSounds::CMissionSounds(CSoundEffectManager& effects, Corvath::ISound* const sound)
    : m_Effects(effects), m_Sound(sound)
{
}

void CMissionSounds::PlayAtListener(const uint32_t soundId)
{
    Play(soundId, nullptr);
}

void CMissionSounds::PlayAt(const uint32_t soundId, const Corvath::Vector3& position)
{
    Play(soundId, &position);
}

// A null position stands for the listener; an id without an effect plays nothing and reports
// nothing.
void CMissionSounds::Play(const uint32_t soundId, const Corvath::Vector3* const position)
{
    if (CSoundEffect* const effect = m_Effects.FindSoundEffect(soundId))
    {
        // The source takes the volume of its volume group.
        effect->Play(1.0f, position, 0.0f);
    }
}

void CMissionSounds::SetListener(const SSoundListener& listener)
{
    // The device may be null, and then the listener's settings are dropped.
    if (m_Sound == nullptr)
    {
        return;
    }
    // The listener stays at the origin, so positions given to PlayAt have to be relative to it.
    m_Sound->SetListenerPosition(Corvath::Vector3{});
    m_Sound->SetListenerVelocity(listener.m_Velocity);
    m_Sound->SetListenerOrientation(listener.m_Facing, listener.m_Up);
    m_Sound->SetReferenceDistance(listener.m_ReferenceDistance);
    m_Sound->SetMaxDistance(listener.m_MaxDistance);
    m_Sound->SetRolloffFactor(listener.m_Rolloff);
}
