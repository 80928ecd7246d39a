// One frame of a mission: lights, the world behind and in front of the play plane with the ships between,
// projectiles, particles, health bars, glows, menus, HUDs, floating texts and the banner.
#include "Mission/Mission.h"

#include "AdventureCamera/CameraFocus.h"
#include "Core/Core.h"
#include "Core/DamageText.h"
#include "Core/ParticleSystem.h"
#include "Core/PostProcessing.h"
#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Map.h"
#include "Mission/MissionDrawing.h"
#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"
#include "Graphics/VertexBuffer.h"

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/TextureStageState.h"

#include <cmath>

namespace
{
constexpr float kPlayAspectRatio = 1.3333334f;
constexpr float kFlatHalfHeight = 10.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 10000.0f;
constexpr float kFirstDepth = -9999999.0f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;

enum class ESide
{
    Far,  // z >= 0: the map's plane and behind it
    Near, // z < 0: in front of the play plane
};

bool IsOnSide(const float z, const ESide side)
{
    return side == ESide::Far ? z >= 0.0f : z < 0.0f;
}

// Lighting on; the first stage multiplies the texture by the vertex colour.
void ResetWorldStates(Corvath::IGraphics& graphics)
{
    graphics.SetLightingEnable(true);
    graphics.SetTextureFactor(kOpaqueWhite);
    graphics.SetTextureColorOp(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureColorArg2(0, Corvath::TextureArgument::kDiffuse);
    graphics.SetTextureAlphaMode(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureAlphaArg2(0, Corvath::TextureArgument::kDiffuse);
}

void SetFlatProjection(Corvath::IGraphics& graphics, Corvath::CCamera& camera, const float halfHeight)
{
    camera.SetOrthographic(halfHeight, kNear, kFar);
    graphics.SetCamera(camera, true);
}

// The player's spot light: from just before its focus along the ship's heading.
Corvath::CLight PlayerSpotLight(const Corvath::Vector3& focus, const float shipAngle)
{
    Corvath::CLight light;
    platform::gpu::Light& record = light.m_Record;
    record.type = platform::gpu::LightSpot;
    record.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    record.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    record.range = 10.0f;
    record.falloff = 0.2f;
    record.attenuation0 = 1.0f;
    record.attenuation1 = 0.0f;
    record.attenuation2 = 0.025f;
    record.theta = 0.7853982f;
    record.phi = 1.9634954f;
    record.position = {focus.x, focus.y, focus.z - 2.0f};
    record.direction = {std::cos(shipAngle), std::sin(shipAngle), 0.0f};
    return light;
}

float AspectRatio(const Corvath::CCamera& camera, const bool editor)
{
    if (!editor)
    {
        return kPlayAspectRatio;
    }
    const platform::gpu::Rect& viewport = camera.Viewport();
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.bottom - viewport.top);
    return height > 0.0f ? width / height : kPlayAspectRatio;
}

float BoundingRadius(IGameObject& object)
{
    Corvath::CModel* const model = object.GetModel();
    const Corvath::SBoundingSphere* const sphere = model != nullptr ? model->GetBoundingSphere() : nullptr;
    return sphere != nullptr ? sphere->m_Radius * object.GetScale() : 0.0f;
}

// What a world pass sees of the view: a square about the camera holding what it shows at one depth.
struct SCullSquare
{
    float m_Depth = kFirstDepth;
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;

    bool Meets(const Corvath::Vector3& centre, const float radius) const
    {
        return centre.x + radius >= m_Left && centre.x - radius <= m_Right && centre.y + radius >= m_Top &&
               centre.y - radius <= m_Bottom;
    }
};

struct SWorldPass
{
    Corvath::IGraphics& m_Graphics;
    Corvath::CCamera& m_Camera;
    ESide m_Side;
    bool m_Editor;
    bool m_Perspective;
    float m_Dt;
    std::vector<IMatterObject*>& m_HealthBars;
};

void DrawObjects(const SWorldPass& pass, const CGame& game)
{
    SCullSquare square;
    std::vector<IMatterObject*> transparent;
    const float aspectRatio = AspectRatio(pass.m_Camera, pass.m_Editor);
    for (int32_t i = 0; i < game.GetObjectCount(); ++i)
    {
        IGameObject* const object = game.GetObjectAt(i);
        if (!IsMatterTag(object->GetTypeTag()) || (!pass.m_Editor && object->IsGhosted()))
        {
            continue;
        }
        const Corvath::Vector3 position = object->GetPosition();
        if (!IsOnSide(position.z, pass.m_Side))
        {
            continue;
        }
        if (position.z != square.m_Depth)
        {
            const float h = (position.z - pass.m_Camera.m_Eye.z) * 0.5f;
            const float halfHeight = h + 1.0f;
            const float halfWidth = halfHeight * aspectRatio + 1.0f;
            const float r = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
            square = {position.z, pass.m_Camera.m_Eye.x - r, pass.m_Camera.m_Eye.x + r,
                      pass.m_Camera.m_Eye.y - r, pass.m_Camera.m_Eye.y + r};
            if (!pass.m_Perspective)
            {
                SetFlatProjection(pass.m_Graphics, pass.m_Camera, h);
            }
        }
        if (!square.Meets(position, BoundingRadius(*object)))
        {
            continue;
        }
        auto* const matter = static_cast<IMatterObject*>(object);
        if (matter->IsTransparent())
        {
            transparent.push_back(matter);
        }
        else
        {
            object->Draw(pass.m_Graphics, pass.m_Dt, pass.m_Editor);
        }
        if (matter->IsHealthBarShown())
        {
            pass.m_HealthBars.push_back(matter);
        }
    }
    for (IMatterObject* const object : transparent)
    {
        object->Draw(pass.m_Graphics, pass.m_Dt, pass.m_Editor);
    }
}

void DrawBannerQuad(Corvath::IGraphics& graphics, const CMissionDrawing& drawing)
{
    if (drawing.GetBannerType() == nullptr || drawing.GetBannerQuad() == nullptr)
    {
        return;
    }
    graphics.SetOldMaterial(&drawing.GetBannerMaterial(), false);
    graphics.SetVertexType(drawing.GetBannerType());
    graphics.SetStreamSource(0, drawing.GetBannerQuad());
    graphics.DrawPrimitives(static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip), 0, 2);
}

void DrawBannerText(Corvath::IGraphics& graphics, Corvath::CText<char>* const text, const double t)
{
    if (text == nullptr)
    {
        return;
    }
    graphics.PushWorldMatrix();
    graphics.MultiplyWorldMatrix(BannerTextMatrix(t));
    graphics.DrawRenderable(*text);
    graphics.PopWorldMatrix();
}
// Ready and Ending show their text over the backing quad, Go only its text, Finished only the quad.
void DrawBanner(Corvath::IGraphics& graphics, CMissionDrawing& drawing, CMission& mission)
{
    const double gameTime = mission.GetClock().GetGameTime();
    const auto text = [&](const CMission::EBanner banner)
    { return drawing.GetBannerText(banner, mission.GetBannerText(banner), mission.GetFont()); };
    switch (mission.GetMode())
    {
    case CMission::EMode::Ready:
        drawing.FadeBanner(BannerFade(CMission::kBannerTime - gameTime));
        DrawBannerQuad(graphics, drawing);
        DrawBannerText(graphics, text(CMission::kBannerReady), gameTime);
        break;
    case CMission::EMode::Go:
        DrawBannerText(graphics, text(CMission::kBannerGo), gameTime);
        break;
    case CMission::EMode::Ending:
    {
        drawing.FadeBanner(BannerFade(gameTime - mission.GetEndTime()));
        DrawBannerQuad(graphics, drawing);
        const int32_t result = mission.GetResult();
        const CMission::EBanner banner = result > 0   ? CMission::kBannerSuccess
                                         : result < 0 ? CMission::kBannerFailure
                                                      : CMission::kBannerQuit;
        DrawBannerText(graphics, text(banner), gameTime - mission.GetEndTime());
        break;
    }
    case CMission::EMode::Finished:
        DrawBannerQuad(graphics, drawing);
        break;
    case CMission::EMode::Running:
        break;
    }
}
} // namespace

void CMission::Draw(CMissionDrawing& drawing, const bool editor, const bool mapOnly)
{
    Corvath::IGraphics& graphics = drawing.GetGraphics();
    const SMissionDrawServices& services = drawing.GetServices();
    if (m_Perspective)
    {
        m_Camera.SetDefaultPerspective();
    }
    else
    {
        m_Camera.SetOrthographic(kFlatHalfHeight, kNear, kFar);
    }
    graphics.SetCamera(m_Camera, true);

    // Lights: the game's own, then a spot light ahead of each living ship, which never lights that ship.
    std::array<bool, kPlayerSlots> flagged{};
    std::array<IPlayerDrawing*, kPlayerSlots> players{};
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IMissionPlayer* const player = GetPlayer(slot);
        flagged[static_cast<size_t>(slot)] = player != nullptr && player->IsShipAlive();
        players[static_cast<size_t>(slot)] = player != nullptr && services.m_Players != nullptr
                                                 ? services.m_Players->GetPlayerDrawing(slot)
                                                 : nullptr;
    }
    graphics.SetAmbientLight(m_AmbientColour);
    graphics.SetLight(0, m_Lights[0]);
    graphics.SetLightingEnable(true);
    graphics.SetLightEnable(0, true);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        const int32_t light = slot + 1;
        IMissionPlayer* const player = GetPlayer(slot);
        IMatterObject* const ship = player != nullptr ? player->GetShip() : nullptr;
        flagged[static_cast<size_t>(slot)] = flagged[static_cast<size_t>(slot)] && ship != nullptr;
        if (editor || !flagged[static_cast<size_t>(slot)])
        {
            // A light left on by a player who has gone or died, or by the last frame of play, would shine on.
            graphics.SetLightEnable(light, false);
            continue;
        }
        const ICameraFocus* const focus = player->GetCameraFocus();
        const Corvath::Vector3 at = focus != nullptr ? focus->GetFocusPosition() : ship->GetPosition();
        m_Lights[static_cast<size_t>(light)] = PlayerSpotLight(at, ship->GetOrientation());
        graphics.SetLight(light, m_Lights[static_cast<size_t>(light)]);
        graphics.SetLightEnable(light, true);
    }

    std::vector<IMatterObject*>& healthBars = drawing.GetHealthBarList();
    healthBars.clear();
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    ResetWorldStates(graphics);

    const double frameDt =
        editor ? (m_Core != nullptr ? m_Core->GetFrameTime() : m_Clock.GetFrameDelta()) : m_FrameStepTime;
    const auto objectDt = static_cast<float>(editor || m_Clock.IsRunning() ? frameDt : 0.0);
    const auto drawPass = [&](const ESide side, const bool passEditor)
    {
        if (m_Map != nullptr)
        {
            // The near pass draws at most the editor's grid; the far pass draws the map, with mapOnly too.
            m_Map->DrawSegments(graphics, m_Camera, m_Perspective, side == ESide::Far, passEditor,
                                side == ESide::Near, objectDt);
        }
        if (!mapOnly)
        {
            DrawObjects({graphics, m_Camera, side, passEditor, m_Perspective, objectDt, healthBars}, *this);
        }
    };
    drawPass(ESide::Far, false);

    for (size_t slot = 0; slot < players.size(); ++slot)
    {
        if (flagged[slot] && players[slot] != nullptr)
        {
            players[slot]->DrawGlow(graphics);
        }
    }
    graphics.SetAmbientLight(m_AmbientColour);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IPlayerDrawing* const player = players[static_cast<size_t>(slot)];
        if (!flagged[static_cast<size_t>(slot)] || player == nullptr)
        {
            continue;
        }
        const bool ownLight = !editor;
        if (ownLight)
        {
            graphics.SetLightEnable(slot + 1, false);
        }
        player->DrawShip(graphics, *this);
        if (ownLight)
        {
            graphics.SetLightEnable(slot + 1, true);
        }
    }

    ResetWorldStates(graphics);
    drawPass(ESide::Near, editor);

    const bool allCursors = services.m_Config == nullptr || services.m_Config->m_OnlineCursors;
    const bool allGravity = services.m_Config == nullptr || services.m_Config->m_OnlineGravity;
    const auto eachFlagged = [&](auto&& draw)
    {
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        {
            if (flagged[static_cast<size_t>(slot)] && players[static_cast<size_t>(slot)] != nullptr)
            {
                draw(*players[static_cast<size_t>(slot)], *GetPlayer(slot));
            }
        }
    };
    eachFlagged([&](IPlayerDrawing& player, const IMissionPlayer&)
                { player.DrawDockRing(graphics, m_Camera); });
    eachFlagged(
        [&](IPlayerDrawing& player, const IMissionPlayer& mission)
        {
            if (allCursors || mission.IsLocal())
            {
                player.DrawReticle(graphics);
            }
        });
    eachFlagged(
        [&](IPlayerDrawing& player, const IMissionPlayer& mission)
        {
            if (allGravity || mission.IsLocal())
            {
                player.DrawGravityRing(graphics);
            }
        });

    // Projectiles, in weapon-type order.
    const float flatHalfHeight = std::abs(m_Camera.m_Eye.z) * 0.5f;
    if (!m_Perspective)
    {
        SetFlatProjection(graphics, m_Camera, flatHalfHeight);
    }
    std::vector<IDrawnProjectile*>& projectiles = drawing.GetProjectileList();
    projectiles.clear();
    for (const auto& entry : m_Projectiles)
    {
        if (auto* const drawn = dynamic_cast<IDrawnProjectile*>(entry.second.get()))
        {
            projectiles.push_back(drawn);
        }
    }
    SProjectileFrame frame;
    frame.m_Camera = &m_Camera;
    frame.m_CameraVelocity = drawing.TakeCameraVelocity(m_Camera.m_Eye, m_FrameStepTime);
    frame.m_GameTime = static_cast<float>(m_Clock.GetGameTime());
    frame.m_ClockRunning = m_Clock.IsRunning();
    frame.m_Glow = services.m_PostProcessing;
    drawing.GetProjectiles().Draw(graphics, projectiles, frame);

    GetParticleSystem().Draw(graphics);
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);

    if (!mapOnly)
    {
        graphics.SetDepthEnable(false);
        for (IMatterObject* const object : healthBars)
        {
            object->DrawHealthBar(graphics, static_cast<float>(frameDt), editor);
        }
    }
    if (services.m_PostProcessing != nullptr)
    {
        services.m_PostProcessing->Run(graphics);
    }
    if (services.m_MissionMenu != nullptr)
    {
        services.m_MissionMenu->Render(graphics);
    }
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        if (IPlayerDrawing* const player = players[static_cast<size_t>(slot)])
        {
            graphics.PushWorldMatrix();
            player->DrawHud(graphics);
            graphics.PopWorldMatrix();
        }
    }

    if (!m_Perspective)
    {
        SetFlatProjection(graphics, m_Camera, flatHalfHeight);
    }
    graphics.SetDepthEnable(false);
    graphics.SetDepthWriteEnable(false);
    graphics.SetAlphaBlendEnable(true);
    graphics.SetLightingEnable(false);
    for (const std::unique_ptr<CDamageText>& text : m_DamageTexts)
    {
        text->Draw(graphics, m_Camera.GetAngle());
    }
    if (services.m_Console != nullptr)
    {
        services.m_Console->Render(graphics);
    }

    if (services.m_ScreenCamera != nullptr)
    {
        graphics.SetCamera(*services.m_ScreenCamera, true);
        if (m_Mode != EMode::Running)
        {
            graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
            DrawBanner(graphics, drawing, *this);
        }
    }
    if (services.m_PauseMenu != nullptr && m_Services.m_PauseMenu != nullptr &&
        m_Services.m_PauseMenu->IsOpen())
    {
        services.m_PauseMenu->Render(graphics);
    }
}
