#pragma once

#include "Projectile/ProjectileDrawing.h"

#include "Graphics/OldMaterial.h"

#include "platform/gpu/Matrix.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{
class CCamera;
class IGraphics;
class IVertexBuffer;
class IVertexType;
} // namespace Corvath

class CMission;
class CPostProcessing;
struct SGameConfig;

// What a player draws of itself in a mission: its ship with its glow, the rings and the reticle around it,
// and its HUD.
class IPlayerDrawing
{
public:
    virtual ~IPlayerDrawing() = default;
    virtual void DrawGlow(Corvath::IGraphics& graphics) = 0;
    virtual void DrawShip(Corvath::IGraphics& graphics, CMission& mission) = 0;
    virtual void DrawDockRing(Corvath::IGraphics& graphics, Corvath::CCamera& camera) = 0;
    virtual void DrawReticle(Corvath::IGraphics& graphics) = 0;
    virtual void DrawGravityRing(Corvath::IGraphics& graphics) = 0;
    virtual void DrawHud(Corvath::IGraphics& graphics) = 0;
};

// The drawing of the mission's player in a slot.
class IPlayerDrawingSource
{
public:
    virtual ~IPlayerDrawingSource() = default;
    // Null for a slot without a player.
    virtual IPlayerDrawing* GetPlayerDrawing(int32_t slot) const = 0;
};

// Something drawn over the world: the mission menu, the message console, the pause menu.
class IScreenLayer
{
public:
    virtual ~IScreenLayer() = default;
    virtual void Render(Corvath::IGraphics& graphics) = 0;
};

// What the mission's drawing takes from around it; each may be null and is then left out.
struct SMissionDrawServices
{
    const IPlayerDrawingSource* m_Players = nullptr;
    IScreenLayer* m_MissionMenu = nullptr;
    IScreenLayer* m_Console = nullptr;
    IScreenLayer* m_PauseMenu = nullptr;
    // The core's render targets and glow shaders.
    const CPostProcessing* m_PostProcessing = nullptr;
    // The camera of the screen's pixels; without it the banner is not drawn.
    const Corvath::CCamera* m_ScreenCamera = nullptr;
    // Whether remote players' reticles and gravity rings are shown; without it they are.
    const SGameConfig* m_Config = nullptr;
};

// What a mission is drawn with: its projectile drawing and the banner's backing quad. Made once for the
// mission and kept while it lasts.
class CMissionDrawing
{
public:
    static constexpr uint32_t kBannerBacking = 0xFF000000u;

    CMissionDrawing(Corvath::IGraphics& graphics, const SMissionDrawServices& services);
    ~CMissionDrawing();
    CMissionDrawing(const CMissionDrawing&) = delete;
    CMissionDrawing& operator=(const CMissionDrawing&) = delete;

    Corvath::IGraphics& GetGraphics() const { return m_Graphics; }
    const SMissionDrawServices& GetServices() const { return m_Services; }
    CProjectileDrawing& GetProjectiles() { return m_Projectiles; }
    std::vector<IDrawnProjectile*>& GetProjectileList() { return m_ProjectileList; }
    // The camera's velocity from where its eye was at the last frame drawn; 0 for the first frame or one
    // in which no time passed.
    Corvath::Vector3 TakeCameraVelocity(const Corvath::Vector3& eye, double dt);

    // The backing quad's material, type and buffer; the buffer may be missing.
    const Corvath::COldMaterial& GetBannerMaterial() const { return m_BannerMaterial; }
    Corvath::IVertexType* GetBannerType() const { return m_BannerType; }
    Corvath::IVertexBuffer* GetBannerQuad() const { return m_BannerQuad; }
    // Gives the backing quad that opacity (0 to 1) over its black.
    void FadeBanner(float alpha);

private:
    Corvath::IGraphics& m_Graphics;
    SMissionDrawServices m_Services;
    CProjectileDrawing m_Projectiles;
    std::vector<IDrawnProjectile*> m_ProjectileList;
    std::optional<Corvath::Vector3> m_LastEye;
    Corvath::COldMaterial m_BannerMaterial;
    Corvath::IVertexType* m_BannerType = nullptr;
    Corvath::IVertexBuffer* m_BannerQuad = nullptr;
};

// The banner text's shape t seconds into its two seconds: it grows from no height to full height at 1 and
// back to nothing at 2, its slant turning from +0.5 through 0 to -0.5. Past the two seconds it stays flat.
platform::gpu::Matrix BannerTextMatrix(double t);
// The backing quad's opacity t seconds from the banner's clear end (the start's t counts down to it, the
// end's up from it): opaque from 1.5 s, clear at 0 and before.
float BannerFade(double t);
