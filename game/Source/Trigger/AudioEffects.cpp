#include "Trigger/AudioEffects.h"

#include "Core/Game.h"
#include "Core/SoundEffects/SoundEffect.h"

CEffectPlayEffect::CEffectPlayEffect() : TResolvingEffect({kOptionSoundEffect}, "Play Effect {}")
{
}

void CEffectPlayEffect::Execute(IGameObject* /*target*/)
{
    CSoundEffect* const effect = GetResolved(0).soundEffect;
    if (effect == nullptr)
    {
        return;
    }
    // The source takes the volume of its volume group; a piece of music starts at the game's time.
    const float now = m_Game != nullptr ? static_cast<float>(m_Game->GetClock().GetGameTime()) : 0.0f;
    effect->Play(1.0f, nullptr, now);
}

CEffectStopMusic::CEffectStopMusic() : TResolvingEffect({}, "Stop Music")
{
}

void CEffectStopMusic::Execute(IGameObject* /*target*/)
{
    StopMusic();
}
