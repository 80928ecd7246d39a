#pragma once

#include <cstdint>

class CGameParticleSet;
class CParticleGroup;
struct SParticleEmitter;

// The two particle emitters that mark a level on the campaign map: an outer glow and an inner one whose
// colour tells how far the level's objectives are done. They live in a child group of the game's
// size-and-colour group, which goes with them.
class CLevelMarkers
{
public:
    static constexpr uint32_t kAllCompleteColour = 0xFF00FF00;
    static constexpr uint32_t kNoneCompleteColour = 0xFFFF0000;
    static constexpr uint32_t kSomeCompleteColour = 0xFFFFFF00;

    explicit CLevelMarkers(CGameParticleSet& particles);
    ~CLevelMarkers();
    CLevelMarkers(const CLevelMarkers&) = delete;
    CLevelMarkers& operator=(const CLevelMarkers&) = delete;

    void SetPosition(float x, float y, float z);
    void SetOn(bool on);
    bool IsOn() const;
    // The inner emitter starts its particles in the colour (0xAARRGGBB) and fades them to its alpha 0.
    void SetInnerColour(uint32_t argb);
    const SParticleEmitter* GetOuterEmitter() const { return m_Outer; }
    const SParticleEmitter* GetInnerEmitter() const { return m_Inner; }

private:
    CParticleGroup* m_Parent = nullptr;
    CParticleGroup* m_Group = nullptr;
    SParticleEmitter* m_Outer = nullptr;
    SParticleEmitter* m_Inner = nullptr;
};
