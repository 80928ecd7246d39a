#pragma once

#include "Core/ColouredVertex.h"

#include "Graphics/OldMaterial.h"

#include <array>

namespace Corvath
{
class IGraphics;
class IVertexType;
} // namespace Corvath

struct SVolumeSetting;

// The full-screen black quad that fades between core states, and fades all sound with it: the sound
// system's master gain follows the curtain's transparency times the configured master volume.
class CCurtain
{
public:
    enum EState
    {
        CLOSED = 0,
        OPEN = 1,
        CLOSING = 2,
        OPENING = 3,
    };

    static constexpr float kFadeSeconds = 0.25f;

    // The master volume is read at every update; the curtain starts closed.
    explicit CCurtain(const SVolumeSetting& masterVolume);
    ~CCurtain();
    CCurtain(const CCurtain&) = delete;
    CCurtain& operator=(const CCurtain&) = delete;

    // An open curtain starts closing; any other is left as it is.
    void Close();
    // A closed curtain starts opening; any other is left as it is.
    void Open();
    // Moves a fading curtain on by dt seconds; a resting one stays.
    void Update(float dt);
    void Draw(Corvath::IGraphics& graphics);

    EState GetState() const { return m_State; }
    // 0 fully transparent to 1 fully black.
    float GetOpacity() const;

private:
    void StartFade(EState fade);
    void ApplyOpacity();

    const SVolumeSetting& m_MasterVolume;
    EState m_State = CLOSED;
    float m_Elapsed = 0.0f;
    float m_Duration = kFadeSeconds;
    float m_Fraction = 1.0f; // of the last fade
    std::array<SColouredVertex, 4> m_Vertices;
    Corvath::COldMaterial m_Material;
    Corvath::IVertexType* m_VertexType = nullptr;
};
