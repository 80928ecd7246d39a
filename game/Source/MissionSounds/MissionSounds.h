#pragma once

#include "Mission/MissionServices.h"

#include <cstdint>

namespace Corvath
{
class ISound;
}

class CSoundEffectManager;

// The mission's sounds: effects found by id in the sound-effect manager and played on its pools, placed
// relative to the camera, where the sound system's listener sits. An id that no set holds plays nothing;
// without a sound system the listener is not set.
class CMissionSounds final : public IMissionSounds
{
public:
    // Both must outlive this object.
    CMissionSounds(CSoundEffectManager& effects, Corvath::ISound* sound);

    void PlayAtListener(uint32_t soundId) override;
    void PlayAt(uint32_t soundId, const Corvath::Vector3& position) override;
    // The listener at the origin with the camera's velocity and orientation, and the distances that every
    // source takes when it starts.
    void SetListener(const SSoundListener& listener) override;

private:
    void Play(uint32_t soundId, const Corvath::Vector3* position);

    CSoundEffectManager& m_Effects;
    Corvath::ISound* const m_Sound;
};
