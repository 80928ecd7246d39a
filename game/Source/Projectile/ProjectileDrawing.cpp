/*
 * Draws a frame's projectiles. Draw walks the list in runs of equal weapon type: flat weapons
 * become quads in the shared m_Batch, which DrawBatch sends out with the material and shaders of
 * that type, while missiles are drawn at once as meshes. The batch must be emptied before the type
 * changes, because it carries no type of its own. Fireballs only get their lock glow here, and
 * those glows come last, over everything else. A lock colour is cleared once its glow has been
 * drawn.
 */
#include "Projectile/ProjectileDrawing.h"

#include "Core/Overlays/GlowTarget.h"
#include "Core/Overlays/PostProcessing.h"
#include "Map/MeshModel.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"
#include "Math/Matrix4.h"

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t kCullNone = 1;
constexpr int32_t kWrap = platform::gpu::AddressWrap;
constexpr int32_t kClamp = platform::gpu::AddressClamp;
constexpr int32_t kModulate = platform::gpu::TextureOpModulate;
constexpr float kStrengthlessLaserDepth = 0.1f;
constexpr float kFireballGlowRadius = 1.5f;

// Takes the pointer by reference so that the member itself becomes null and cannot be released
// twice.
template <typename Resource> void ReleaseAndClear(Resource*& resource)
{
    if (resource != nullptr)
    {
        resource->Release();
        resource = nullptr;
    }
}

// a x b in the device's row-vector reading: a acts first.
platform::gpu::Matrix Product(const platform::gpu::Matrix& a, const platform::gpu::Matrix& b)
{
    platform::gpu::Matrix product;
    // The operands go in swapped so that a acts first; ViewProjection relies on this to apply the
    // view before the projection.
    Corvath::Multiply(product.elements, b.elements, a.elements);
    return product;
}

platform::gpu::Matrix ViewProjection(const Corvath::CCamera& camera)
{
    return Product(camera.View(), camera.Projection());
}

// Scales by m_Size1, turns about z and then moves to the position, which sits in the last row for
// row vectors. At 90 degrees and size 2, the model point (1, 0) lands 2 above the position.
platform::gpu::Matrix MissileFrame(const SProjectileDrawRecord& record)
{
    const float c = std::cos(record.m_Angle) * record.m_Size1;
    const float s = std::sin(record.m_Angle) * record.m_Size1;
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    matrix.At(0, 0) = c;
    matrix.At(0, 1) = s;
    matrix.At(1, 0) = -s;
    matrix.At(1, 1) = c;
    matrix.At(2, 2) = record.m_Size1;
    matrix.At(3, 0) = record.m_Position.x;
    matrix.At(3, 1) = record.m_Position.y;
    matrix.At(3, 2) = record.m_Position.z;
    return matrix;
}

// While the clock stands still no glow is drawn, so lock colours are not cleared either.
bool CanGlow(const SProjectileFrame& frame)
{
    return frame.m_ClockRunning && CGlowTarget::IsReady(frame.m_Glow);
}

// Lasers are quads as well but are left out, since DrawLasers empties the batch itself.
bool IsQuadType(const int32_t type)
{
    return type == kWeaponBullet || type == kWeaponShock || type == kWeaponWave || type == kWeaponNano ||
           type == kWeaponWaveRemnant;
}
} // namespace

Corvath::COldMaterial BlendedMaterial()
{
    Corvath::COldMaterial material;
    material.m_AlphaBlending = true;
    // Blended quads leave the depth buffer alone, so one does not cut holes into others drawn
    // after it.
    material.m_DepthWrite = false;
    return material;
}

// The material and shaders a weapon type's batch is drawn with; the pixel shader's constants are set as
// the batch is drawn.
struct CProjectileDrawing::SBatchLook
{
    const Corvath::COldMaterial* m_Material = nullptr;
    Corvath::IPixelShader* m_PixelShader = nullptr;
};

CProjectileDrawing::CProjectileDrawing(Corvath::IGraphics& graphics)
    : m_NoiseVolume(graphics.LoadVolumeTexture("Data/NoiseVolume.dds")),
      m_LaserTexture(graphics.LoadTexture("Data/laser.png", false)),
      m_DotTexture(graphics.LoadTexture("Data/Particle.png", false)),
      m_FlameTexture(graphics.LoadTexture("Data/flame.png", false)),
      m_VertexShader(graphics.CreateVertexShader("Data/explosion.vs", "main")),
      m_LaserShader(graphics.CreatePixelShader("Data/newlaser.psh", "main")),
      m_ShockShader(graphics.CreatePixelShader("Data/shock.psh", "main")),
      m_NanoShader(graphics.CreatePixelShader("Data/nano.psh", "main")),
      m_WaveShader(graphics.CreatePixelShader("Data/wave.psh", "main")), m_BeamMaterial(BlendedMaterial()),
      m_DotMaterial(BlendedMaterial()), m_NoiseMaterial(BlendedMaterial()),
      m_Missile(MakeMeshModel("Data/Models/gamemissile001.xmsh", "Data/Models/gamemissile001.xmat")),
      m_VertexType(graphics.GetVertexType(ProjectileVertexDeclaration()))
{
    // Beams can point any way, so neither side of their quads is culled.
    m_BeamMaterial.m_CullMode = kCullNone;
    // The noise repeats across the surface, while the beam texture is clamped so that its opposite
    // edges do not bleed into each other.
    m_BeamMaterial.m_Stages[0] = {m_NoiseVolume, kWrap, kModulate};
    m_BeamMaterial.m_Stages[1] = {m_LaserTexture, kClamp, kModulate};
    m_DotMaterial.m_Stages[0] = {m_DotTexture, kClamp, kModulate};
    m_NoiseMaterial.m_Stages[0] = {m_NoiseVolume, kWrap, kModulate};
}

// Null resources are skipped, so a partly loaded set can be destroyed too.
CProjectileDrawing::~CProjectileDrawing()
{
    ReleaseAndClear(m_NoiseVolume);
    ReleaseAndClear(m_LaserTexture);
    ReleaseAndClear(m_DotTexture);
    ReleaseAndClear(m_FlameTexture);
    ReleaseAndClear(m_VertexShader);
    ReleaseAndClear(m_LaserShader);
    ReleaseAndClear(m_ShockShader);
    ReleaseAndClear(m_NanoShader);
    ReleaseAndClear(m_WaveShader);
    ReleaseAndClear(m_VertexType);
}

void CProjectileDrawing::Draw(Corvath::IGraphics& graphics,
                              const std::span<IDrawnProjectile* const> projectiles,
                              const SProjectileFrame& frame)
{
    graphics.SetTextureFactor(kOpaqueWhite);
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kDiffuse);
    // Quad vertices are in world coordinates, so the world matrix has to be the identity for the
    // batches.
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    // Pointers from the last frame may no longer be valid, so the list starts empty each time.
    m_Fireballs.clear();
    m_Batch.Clear();
    size_t next = 0;
    while (next < projectiles.size())
    {
        const int32_t type = projectiles[next]->GetWeaponType();
        size_t end = next;
        // Finds the end of the run. The list order is kept rather than sorted: bullet, bullet,
        // laser, bullet makes three runs, so a grouped list needs fewer draw calls.
        while (end < projectiles.size() && projectiles[end]->GetWeaponType() == type)
        {
            ++end;
        }
        const std::span<IDrawnProjectile* const> group = projectiles.subspan(next, end - next);
        if (type == kWeaponLaser)
        {
            // The whole run is drawn here because it takes two passes; the loop below then finds
            // no case for lasers.
            DrawLasers(graphics, group, frame);
        }
        for (IDrawnProjectile* const projectile : group)
        {
            const SProjectileDrawRecord record = projectile->GetDrawRecord();
            switch (type)
            {
            case kWeaponBullet:
                AddQuads(graphics, type, frame, {BulletQuad(record, frame.m_CameraVelocity)});
                break;
            case kWeaponShock:
                AddQuads(graphics, type, frame, {ShockQuad(record)});
                break;
            case kWeaponWave:
            case kWeaponWaveRemnant:
                AddQuads(graphics, type, frame, {WaveQuad(record)});
                break;
            case kWeaponNano:
                AddQuads(graphics, type, frame, {NanoQuad(record)});
                break;
            case kWeaponMissile:
                DrawMissile(graphics, *projectile, frame);
                break;
            case kWeaponFireball:
                // Kept for DrawFireballGlows, which runs after the last group. Without a lock
                // colour there is nothing to draw here.
                if (record.m_LockColour != 0)
                {
                    m_Fireballs.push_back(projectile);
                }
                break;
            default:
                break;
            }
        }
        if (IsQuadType(type))
        {
            // Without this the next run's quads would join these and be drawn with the wrong look.
            DrawBatch(graphics, type, frame);
        }
        next = end;
    }
    if (frame.m_ClockRunning)
    {
        DrawFireballGlows(graphics, frame);
    }
}

// Quads already waiting must be of the same type, since a full batch is drawn with the look of the
// type passed in.
void CProjectileDrawing::AddQuads(Corvath::IGraphics& graphics, const int32_t type,
                                  const SProjectileFrame& frame, const std::vector<ProjectileQuad>& quads)
{
    // What fits into an empty array goes in whole; a longer run is split wherever the array fills.
    if (!m_Batch.HasRoomFor(quads.size()) && quads.size() <= CProjectileBatch::kQuadCapacity)
    {
        // With room for 3 and a run of 5, the waiting quads go first and the 5 stay together in
        // the next batch.
        DrawBatch(graphics, type, frame);
    }
    for (const ProjectileQuad& quad : quads)
    {
        if (!m_Batch.HasRoomFor(1))
        {
            DrawBatch(graphics, type, frame);
        }
        m_Batch.Add(quad);
    }
}

// Null for bullets, which use only their texture.
Corvath::IPixelShader* CProjectileDrawing::GetPixelShader(const int32_t type) const
{
    return LookOf(type).m_PixelShader;
}

CProjectileDrawing::SBatchLook CProjectileDrawing::LookOf(const int32_t type) const
{
    switch (type)
    {
    case kWeaponBullet:
        return {&m_DotMaterial, nullptr};
    case kWeaponLaser:
        return {&m_BeamMaterial, m_LaserShader};
    case kWeaponShock:
        return {&m_NoiseMaterial, m_ShockShader};
    case kWeaponNano:
        return {&m_NoiseMaterial, m_NanoShader};
    // Meant for waves and their remnants, but any type not named above lands here as well.
    default:
        return {&m_NoiseMaterial, m_WaveShader};
    }
}

void CProjectileDrawing::DrawBatch(Corvath::IGraphics& graphics, const int32_t type,
                                   const SProjectileFrame& frame)
{
    // Lets callers flush without checking, for example after AddQuads has just emptied a full
    // array.
    if (m_Batch.IsEmpty())
    {
        return;
    }
    const SBatchLook look = LookOf(type);
    graphics.SetOldMaterial(look.m_Material, false);
    Corvath::IPixelShader* const pixelShader = look.m_PixelShader;
    // Both shaders are needed. If either is null, the batch is still drawn with its material
    // alone.
    const bool shaded = pixelShader != nullptr && m_VertexShader != nullptr;
    if (shaded)
    {
        // The view and projection are enough, as the vertices are already in world coordinates.
        m_VertexShader->SetMatrixConstantByName("wvp", ViewProjection(*frame.m_Camera));
        switch (type)
        {
        case kWeaponLaser:
            pixelShader->SetFloatConstantByName("xScale", 1.0f);
            pixelShader->SetFloatConstantByName("yScale", 0.6f);
            pixelShader->SetFloatConstantByName("yFade", 0.6f);
            pixelShader->SetFloatConstantByName("wobbleScale", 0.03f);
            pixelShader->SetFloatConstantByName("burnSpeed", 0.57f);
            pixelShader->SetFloatConstantByName("randomnessRate", 0.24f);
            // The only constant here that changes between frames; it moves the beam's pattern
            // along with game time.
            pixelShader->SetFloatConstantByName("time", frame.m_GameTime);
            break;
        case kWeaponShock:
            pixelShader->SetFloatConstantByName("noisiness", 3.0f);
            pixelShader->SetFloatConstantByName("intensity", 0.5f);
            break;
        case kWeaponNano:
            pixelShader->SetFloatConstantByName("thickness", 10.0f);
            break;
        default:
            pixelShader->SetFloatConstantByName("intensity", 1.4f);
            pixelShader->SetFloatConstantByName("vertnoise", 1.0f);
            pixelShader->SetFloatConstantByName("radnoise", 1.0f);
            pixelShader->SetFloatConstantByName("movenoise", 2.5f);
            break;
        }
        graphics.SetVertexShader(m_VertexShader);
        graphics.SetPixelShader(pixelShader);
    }
    graphics.SetVertexType(m_VertexType);
    // The batch is a plain triangle list, so every three vertices make one triangle.
    graphics.DrawUserPrimitives(
        m_Batch.GetVertices(), static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList),
        static_cast<int32_t>(sizeof(SProjectileVertex)), static_cast<int32_t>(m_Batch.GetVertexCount() / 3));
    // Unbound again so that later draws without shaders, such as bullets, do not pass through
    // these.
    if (shaded)
    {
        graphics.SetVertexShader(nullptr);
        graphics.SetPixelShader(nullptr);
    }
    // Empties the array for the next quads; otherwise these would be drawn again with them.
    m_Batch.Clear();
}

void CProjectileDrawing::DrawLasers(Corvath::IGraphics& graphics,
                                    const std::span<IDrawnProjectile* const> lasers,
                                    const SProjectileFrame& frame)
{
    // Beams that do no harm lie behind those that do.
    for (const bool harmless : {true, false})
    {
        for (IDrawnProjectile* const laser : lasers)
        {
            const SProjectileDrawRecord record = laser->GetDrawRecord();
            // Exactly zero strength counts as harmless, so each laser is added in just one of the
            // passes.
            if ((record.m_Strength == 0.0f) == harmless)
            {
                AddQuads(graphics, kWeaponLaser, frame,
                         LaserQuads(record, harmless ? kStrengthlessLaserDepth : 0.0f));
            }
        }
    }
    // Draw does not flush after a laser run, so the rest has to go out here.
    DrawBatch(graphics, kWeaponLaser, frame);
}

void CProjectileDrawing::DrawMissile(Corvath::IGraphics& graphics, IDrawnProjectile& missile,
                                     const SProjectileFrame& frame)
{
    const SProjectileDrawRecord record = missile.GetDrawRecord();
    // The missile's frame is multiplied onto the identity set in Draw and popped at the end, so
    // quads drawn afterwards are not moved by it.
    graphics.PushWorldMatrix();
    graphics.MultiplyWorldMatrix(MissileFrame(record));
    graphics.SetDepthEnable(true);
    // The missile is a solid mesh and writes depth, unlike the blended quads.
    graphics.SetDepthWriteEnable(true);
    graphics.SetLightingEnable(true);
    graphics.SetCullMode(kCullNone);
    m_Missile->DrawPass(graphics, 0);
    if (CanGlow(frame) && record.m_LockColour != 0)
    {
        CGlowTarget::SetStates(graphics);
        {
            // The world matrix still holds the missile's frame here, so the glow covers the same
            // place as the mesh. The inner block ends the target's lifetime right after the second
            // pass.
            const CGlowTarget target(graphics, *frame.m_Glow,
                                     Product(graphics.GetWorldMatrix(), ViewProjection(graphics.GetCamera())),
                                     record.m_LockColour);
            m_Missile->DrawPass(graphics, 0);
        }
        // Cleared only when the glow was really drawn; a frame that cannot glow leaves the colour
        // for a later one.
        missile.ClearLockColour();
    }
    graphics.PopWorldMatrix();
}

void CProjectileDrawing::DrawFireballGlows(Corvath::IGraphics& graphics, const SProjectileFrame& frame)
{
    if (!CanGlow(frame))
    {
        return;
    }
    // The fan is built in world coordinates, so the world matrix is set to the identity.
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    CGlowTarget::SetStates(graphics);
    graphics.SetVertexType(m_VertexType);
    for (IDrawnProjectile* const fireball : m_Fireballs)
    {
        const SProjectileDrawRecord record = fireball->GetDrawRecord();
        // One vertex for the centre, followed by the rim points.
        SProjectileVertex fan[kFireballRimPoints + 1];
        fan[0].x = record.m_Position.x;
        fan[0].y = record.m_Position.y;
        fan[0].z = record.m_Position.z;
        fan[0].colour = kOpaqueWhite;
        // Reaches past the fireball so that a border shows around it: size 2 gives a glow of
        // radius 3.
        const float radius = record.m_Size1 * kFireballGlowRadius;
        for (int32_t k = 0; k < kFireballRimPoints; ++k)
        {
            // Steps of 22.5 degrees, starting at +x; point 4 lies straight along +y.
            const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 8.0f;
            SProjectileVertex& rim = fan[k + 1];
            rim.x = record.m_Position.x + radius * std::cos(angle);
            rim.y = record.m_Position.y + radius * std::sin(angle);
            rim.z = record.m_Position.z;
            rim.colour = kOpaqueWhite;
        }
        {
            // Each fireball has its own lock colour and therefore its own target, which ends with
            // this block.
            const CGlowTarget target(graphics, *frame.m_Glow, ViewProjection(*frame.m_Camera),
                                     record.m_LockColour);
            // In a fan every vertex after the second adds a triangle, so the centre plus n rim
            // points make n - 1.
            graphics.DrawUserPrimitives(fan, static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleFan),
                                        static_cast<int32_t>(sizeof(SProjectileVertex)),
                                        kFireballRimPoints - 1);
        }
        fireball->ClearLockColour();
    }
}
