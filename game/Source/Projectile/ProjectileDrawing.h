#pragma once

#include "Projectile/ProjectileGeometry.h"

#include "Graphics/OldMaterial.h"
#include "Math/Vector3.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{
class CCamera;
class CModel;
class IGraphics;
class IPixelShader;
class ITexture;
class IVertexShader;
class IVertexType;
class IVolumeTexture;
} // namespace Corvath

class CPostProcessing;

// What the projectiles are drawn with in one frame.
struct SProjectileFrame
{
    const Corvath::CCamera* m_Camera = nullptr;
    Corvath::Vector3 m_CameraVelocity;
    float m_GameTime = 0.0f;
    // Glows are drawn, and lock colours cleared, only while the game clock runs.
    bool m_ClockRunning = true;
    // The core's first render target with its glow shaders; none leaves the glows out.
    const CPostProcessing* m_Glow = nullptr;
};

// The mission's projectile drawing: its textures, shaders, materials, the missile model and the vertex
// array, made once and kept while the mission lasts. A file that does not load leaves its part out.
class CProjectileDrawing
{
public:
    static constexpr int32_t kFireballRimPoints = 17;

    explicit CProjectileDrawing(Corvath::IGraphics& graphics);
    ~CProjectileDrawing();
    CProjectileDrawing(const CProjectileDrawing&) = delete;
    CProjectileDrawing& operator=(const CProjectileDrawing&) = delete;

    // The projectiles in weapon-type order: the quads of each type in batches of at most 1200 vertices,
    // missiles one by one, then the glows of locked fireballs.
    void Draw(Corvath::IGraphics& graphics, std::span<IDrawnProjectile* const> projectiles,
              const SProjectileFrame& frame);

    // The pixel shader a quad-drawn weapon type is drawn with; null for bullets and for a shader that did
    // not load.
    Corvath::IPixelShader* GetPixelShader(int32_t type) const;
    // Without its mesh file it draws nothing.
    const Corvath::CModel& GetMissileModel() const { return *m_Missile; }

private:
    struct SBatchLook;

    void DrawBatch(Corvath::IGraphics& graphics, int32_t type, const SProjectileFrame& frame);
    void AddQuads(Corvath::IGraphics& graphics, int32_t type, const SProjectileFrame& frame,
                  const std::vector<ProjectileQuad>& quads);
    void DrawLasers(Corvath::IGraphics& graphics, std::span<IDrawnProjectile* const> lasers,
                    const SProjectileFrame& frame);
    void DrawMissile(Corvath::IGraphics& graphics, IDrawnProjectile& missile, const SProjectileFrame& frame);
    void DrawFireballGlows(Corvath::IGraphics& graphics, const SProjectileFrame& frame);
    SBatchLook LookOf(int32_t type) const;

    Corvath::IVolumeTexture* m_NoiseVolume = nullptr;
    Corvath::ITexture* m_LaserTexture = nullptr;
    Corvath::ITexture* m_DotTexture = nullptr;
    // One of the mission's drawing textures that none of these draws uses.
    Corvath::ITexture* m_FlameTexture = nullptr;
    Corvath::IVertexShader* m_VertexShader = nullptr;
    Corvath::IPixelShader* m_LaserShader = nullptr;
    Corvath::IPixelShader* m_ShockShader = nullptr;
    Corvath::IPixelShader* m_NanoShader = nullptr;
    Corvath::IPixelShader* m_WaveShader = nullptr;
    Corvath::COldMaterial m_BeamMaterial;
    Corvath::COldMaterial m_DotMaterial;
    Corvath::COldMaterial m_NoiseMaterial;
    Corvath::CountedPtr<Corvath::CModel> m_Missile;
    Corvath::IVertexType* m_VertexType = nullptr;
    CProjectileBatch m_Batch;
    std::vector<IDrawnProjectile*> m_Fireballs;
};

// The simple material of the projectile and banner drawing: blended by source alpha, no depth writes.
Corvath::COldMaterial BlendedMaterial();
