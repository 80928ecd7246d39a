/*
 * Starts the menus' music through the sound-effect manager; when that piece is already current,
 * Play leaves it undisturbed.
 */
#include "Core/SoundEffects/MenuMusic.h"

#include "Core/SoundEffects/SoundEffectManager.h"

void PlayMenuMusic()
{
    const CSoundEffectManager* const sounds = CSoundEffectManager::Instance();
    if (CMusicEffect* const music = sounds != nullptr ? sounds->FindMusic(kMenuMusic) : nullptr)
    {
        music->Play(1.0f, nullptr, 0.0f);
    }
}
