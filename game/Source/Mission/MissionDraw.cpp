// One frame of a mission: lights, the world behind and in front of the play plane with the ships between,
// projectiles, particles, health bars, glows, menus, HUDs, floating texts and the banner.
#include "Mission/Mission.h"

#include "AdventureCamera/CameraFocus.h"
#include "Core/Overlays/DamageText.h"
#include "Core/Overlays/PostProcessing.h"
#include "Core/Particles/ParticleSystem.h"
#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Map/Map.h"
#include "Mission/MissionDrawing.h"
#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"
#include "Graphics/Text.h"
#include "Graphics/VertexBuffer.h"

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/TextureStageState.h"

#include <cmath>

namespace
{
constexpr float kPlayAspectRatio = 1.3333334f;
// Half height of the flat view at the start of a frame. It is what half the eye's distance gives
// for an eye at z -20, seen at depth 0.
constexpr float kFlatHalfHeight = 10.0f;
// The near and far planes serve the flat projections alone; the perspective view takes the
// camera's own defaults.
constexpr float kNear = 1.0f;
constexpr float kFar = 10000.0f;
// Stands for "no square worked out yet": it differs from any ordinary object depth, so the first
// object of a pass computes the square.
constexpr float kFirstDepth = -9999999.0f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;

// Depth 0 belongs to Far alone, so an object lying exactly in the play plane is drawn by one pass
// and not by both.
bool IsOnSide(const float z, const CMission::EWorldSide side)
{
    return side == CMission::EWorldSide::Far ? z >= 0.0f : z < 0.0f;
}

// Lighting on; the first stage multiplies the texture by the vertex colour.
void ResetWorldStates(Corvath::IGraphics& graphics)
{
    graphics.SetLightingEnable(true);
    graphics.SetTextureFactor(kOpaqueWhite);
    graphics.SetTextureColorOp(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureColorArg0(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kDiffuse);
    graphics.SetTextureAlphaMode(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureAlphaArg0(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureAlphaArg1(0, Corvath::TextureArgument::kDiffuse);
}

// This changes the camera it is given, not just the device, so the projection stays on that camera
// until the next one is set.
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
    // With the linear term at 0 the light weakens by the square of the distance: at the range of
    // 10 it is 1 / (1 + 0.025 * 100), about 0.29 of its strength.
    record.attenuation2 = 0.025f;
    record.theta = 0.7853982f;
    record.phi = 1.9634954f;
    // Smaller z is nearer the viewer, so the light hangs 2 in front of the focus and its cone
    // reaches back to the play plane.
    record.position = {focus.x, focus.y, focus.z - 2.0f};
    // Already of unit length and parallel to the play plane; a ship angle of 0 points along
    // positive x.
    record.direction = {std::cos(shipAngle), std::sin(shipAngle), 0.0f};
    return light;
}

// Play uses a fixed 4:3 whatever the viewport. The editor takes its viewport's shape, 1600 by 900
// giving 1.78, and falls back to 4:3 when the height is not positive, which also avoids a division
// by zero.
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

// Without a model or a bounding sphere the radius is 0, and culling then treats the object as a
// single point at its position.
float BoundingRadius(IGameObject& object)
{
    Corvath::CModel* const model = object.GetModel();
    const Corvath::SBoundingSphere* const sphere = model != nullptr ? model->GetBoundingSphere() : nullptr;
    return sphere != nullptr ? sphere->m_Radius * object.GetScale() : 0.0f;
}

// What a world pass sees of the view: a square about the camera holding what it shows at one depth.
struct SCullSquare
{
    // The bounds below hold for this depth only; an object at another depth needs them worked out
    // again.
    float m_Depth = kFirstDepth;
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;

    // Tests the box around the object's sphere, edges included, so an object near a corner may
    // pass without being visible. With m_Left at -19.1, an object at x -21 passes with radius 2
    // and fails with radius 1. m_Top is the smaller y.
    bool Meets(const Corvath::Vector3& centre, const float radius) const
    {
        return centre.x + radius >= m_Left && centre.x - radius <= m_Right && centre.y + radius >= m_Top &&
               centre.y - radius <= m_Bottom;
    }
};

// Lives for one pass and owns nothing. It is filled by position in DrawWorldPass, so the order of
// the fields matters there. m_HealthBars is the mission's own list, to which the pass appends.
struct SWorldPass
{
    Corvath::IGraphics& m_Graphics;
    Corvath::CCamera& m_Camera;
    CMission::EWorldSide m_Side;
    bool m_Editor;
    bool m_Perspective;
    float m_Dt;
    std::vector<IMatterObject*>& m_HealthBars;
};

// Walks the objects once, drawing opaque ones at once and holding transparent ones back, and notes
// whose health bars are to follow. The square and the flat projection are renewed when the depth
// changes from one object to the next, so neighbours in the list at equal depth share them.
void DrawObjects(const SWorldPass& pass, const CGame& game)
{
    SCullSquare square;
    std::vector<IMatterObject*> transparent;
    const float aspectRatio = AspectRatio(pass.m_Camera, pass.m_Editor);
    for (int32_t i = 0; i < game.GetObjectCount(); ++i)
    {
        IGameObject* const object = game.GetObjectAt(i);
        // The tag test must stay ahead of the cast to IMatterObject further down, which checks
        // nothing itself.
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
            // For an eye at z -20 and an object at z 0, h is 10, halfHeight 11 and halfWidth 11 *
            // 1.333 + 1, about 15.7. The half diagonal r is then about 19.1. Using the diagonal on
            // both axes keeps the view's corners inside the square however the camera is turned
            // about its axis.
            const float h = (position.z - pass.m_Camera.m_Eye.z) * 0.5f;
            const float halfHeight = h + 1.0f;
            const float halfWidth = halfHeight * aspectRatio + 1.0f;
            const float r = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
            square = {position.z, pass.m_Camera.m_Eye.x - r, pass.m_Camera.m_Eye.x + r,
                      pass.m_Camera.m_Eye.y - r, pass.m_Camera.m_Eye.y + r};
            // In the flat view the half height grows with the distance, so deeper objects look
            // smaller although the projection is orthographic.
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
        // Transparent objects wait until the opaque ones are down, so that they blend over them.
        // They keep the order of the object list and are not sorted by depth.
        if (matter->IsTransparent())
        {
            transparent.push_back(matter);
        }
        else
        {
            object->Draw(pass.m_Graphics, pass.m_Dt, pass.m_Editor);
        }
        // Reached only by objects that passed the cull, so nothing outside the square gets a bar.
        // The bars are drawn later, over both sides of the world.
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

// Draws nothing until the drawing has both the vertex type and the quad.
void DrawBannerQuad(Corvath::IGraphics& graphics, const CMissionDrawing& drawing)
{
    if (drawing.GetBannerType() == nullptr || drawing.GetBannerQuad() == nullptr)
    {
        return;
    }
    // Its stage shows the vertex colour, whatever the frame left there.
    graphics.SetOldMaterial(&drawing.GetBannerMaterial(), true);
    graphics.SetVertexType(drawing.GetBannerType());
    graphics.SetStreamSource(0, drawing.GetBannerQuad());
    // Two triangles in a strip use four vertices.
    graphics.DrawPrimitives(static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip), 0, 2);
}

// The time t, counted from the banner's start, sets the text's matrix. That matrix is multiplied
// onto the current world matrix and popped again, so the caller's matrix survives.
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
} // namespace

// The order carries state: SetupLights empties the health bar list, the two world passes fill it,
// and DrawHealthBars reads it. Post-processing comes after the world and before the menus, HUDs
// and floating texts, which it therefore does not touch. In the flat view m_Camera's projection
// changes several times on the way, so a step that depends on it must set it first.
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
    SetupLights(graphics, editor);

    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    ResetWorldStates(graphics);
    DrawWorldPass(graphics, EWorldSide::Far, false, m_Camera, mapOnly);

    // The living ships, each without its own spot light.
    std::array<IPlayerDrawing*, kPlayerSlots> flagged{};
    std::array<IPlayerDrawing*, kPlayerSlots> present{};
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IMissionPlayer* const player = GetPlayer(slot);
        IPlayerDrawing* const drawn = player != nullptr && services.m_Players != nullptr
                                          ? services.m_Players->GetPlayerDrawing(slot)
                                          : nullptr;
        // A player whose ship is dead stays in present and keeps the HUD, but drops out of flagged
        // and so loses ship, glow, rings and reticle.
        present[static_cast<size_t>(slot)] = drawn;
        flagged[static_cast<size_t>(slot)] =
            drawn != nullptr && player->IsShipAlive() && player->GetShip() != nullptr ? drawn : nullptr;
    }
    // The ships and their rings lie in the play plane, whatever depth the pass before them ended at.
    const auto setPlayPlaneProjection = [&]
    {
        // Half the eye's distance is the same rule the world passes use, taken at depth 0. The
        // perspective view needs no change, as its projection handles depth itself.
        if (!m_Perspective)
        {
            SetFlatProjection(graphics, m_Camera, std::abs(m_Camera.m_Eye.z) * 0.5f);
        }
    };
    setPlayPlaneProjection();
    for (IPlayerDrawing* const player : flagged)
    {
        // Every glow is drawn before the first ship, hence two loops.
        if (player != nullptr)
        {
            player->DrawGlow(graphics);
        }
    }
    graphics.SetAmbientLight(m_AmbientColour);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        IPlayerDrawing* const player = flagged[static_cast<size_t>(slot)];
        if (player == nullptr)
        {
            continue;
        }
        // In the editor SetupLights left the player lights off, and the enable after DrawShip
        // would turn them on. In play the same conditions that put a ship in flagged also lit its
        // lamp, so turning it back on restores what was there.
        const bool ownLight = !editor;
        if (ownLight)
        {
            // Light 0 is the mission's directional light, so slot 0 owns light 1 and slot 3 light
            // 4.
            graphics.SetLightEnable(slot + 1, false);
        }
        player->DrawShip(graphics, *this);
        if (ownLight)
        {
            graphics.SetLightEnable(slot + 1, true);
        }
    }

    ResetWorldStates(graphics);
    DrawWorldPass(graphics, EWorldSide::Near, editor, m_Camera, mapOnly);
    // In the flat view the near pass leaves the projection of the last depth it met, which would
    // draw the rings and reticles at the wrong scale.
    setPlayPlaneProjection();

    // Without a configuration everyone's reticle and gravity ring show. With one, turning an
    // option off hides those of remote players, while local players keep theirs.
    const bool allCursors = services.m_Config == nullptr || services.m_Config->m_OnlineCursors;
    const bool allGravity = services.m_Config == nullptr || services.m_Config->m_OnlineGravity;
    // One walk for each kind of mark, so all dock rings come before any reticle and all reticles
    // before any gravity ring.
    const auto eachFlagged = [&](auto&& draw)
    {
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        {
            if (IPlayerDrawing* const player = flagged[static_cast<size_t>(slot)])
            {
                // GetPlayer is not null here, since a slot enters flagged only when its player
                // exists.
                draw(*player, *GetPlayer(slot));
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

    DrawProjectiles(drawing);
    GetParticleSystem().Draw(graphics);
    // Ordinary alpha blending for the health bars, whatever factors the particles used.
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);
    DrawHealthBars(graphics, editor, mapOnly);
    if (services.m_PostProcessing != nullptr)
    {
        services.m_PostProcessing->Run(graphics);
    }
    if (services.m_MissionMenu != nullptr)
    {
        services.m_MissionMenu->Render(graphics);
    }
    for (IPlayerDrawing* const player : present)
    {
        if (player != nullptr)
        {
            graphics.PushWorldMatrix();
            player->DrawHud(graphics);
            graphics.PopWorldMatrix();
        }
    }

    // Each HUD leaves its own quarter's viewport and camera set; the floating texts stand in the world, in
    // the play plane of the flat view.
    if (m_Perspective)
    {
        graphics.SetCamera(m_Camera, true);
    }
    setPlayPlaneProjection();
    DrawDamageTexts(graphics);
    if (services.m_Console != nullptr)
    {
        services.m_Console->Render(graphics);
    }

    // The banner is laid out for the screen camera and is left out without one.
    if (services.m_ScreenCamera != nullptr)
    {
        graphics.SetCamera(*services.m_ScreenCamera, true);
        if (m_Mode != EMode::Running)
        {
            // The banner text multiplies its matrix onto the current one, so it must start from
            // identity.
            graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
            DrawBanner(drawing);
        }
    }
    // Two different objects share this name: the drawing's menu renders, while the mission's menu
    // knows whether it is open. Both are needed.
    if (services.m_PauseMenu != nullptr && m_Services.m_PauseMenu != nullptr &&
        m_Services.m_PauseMenu->IsOpen())
    {
        services.m_PauseMenu->Render(graphics);
    }
}

void CMission::SetupLights(Corvath::IGraphics& graphics, const bool editor)
{
    // Must come before the world passes, which only append. Otherwise bars would be drawn twice
    // and pointers to objects deleted since the last frame would be used.
    m_HealthBars.clear();
    graphics.SetAmbientLight(m_AmbientColour);
    graphics.SetLight(0, m_Lights[0]);
    graphics.SetLightingEnable(true);
    graphics.SetLightEnable(0, true);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        const int32_t light = slot + 1;
        IMissionPlayer* const player = GetPlayer(slot);
        IMatterObject* const ship = player != nullptr ? player->GetShip() : nullptr;
        // A missing player also leaves ship null, so the call to IsShipAlive is never made through
        // a null player.
        if (editor || ship == nullptr || !player->IsShipAlive())
        {
            // A light left on by a player who has gone or died, or by the last frame of play, would shine on.
            graphics.SetLightEnable(light, false);
            continue;
        }
        const ICameraFocus* const focus = player->GetCameraFocus();
        // Without a camera focus the light starts from the ship itself.
        const Corvath::Vector3 at = focus != nullptr ? focus->GetFocusPosition() : ship->GetPosition();
        m_Lights[static_cast<size_t>(light)] = PlayerSpotLight(at, ship->GetOrientation());
        graphics.SetLight(light, m_Lights[static_cast<size_t>(light)]);
        graphics.SetLightEnable(light, true);
    }
}

// Play moves objects by the length of the steps just run, so the picture keeps pace with the
// simulation. The editor uses real frame time, or 0 without a system clock.
double CMission::DrawnFrameTime(const bool editor) const
{
    if (!editor)
    {
        return m_FrameStepTime;
    }
    return m_SystemClock != nullptr ? m_SystemClock->m_FrameDelta : 0.0;
}

void CMission::DrawWorldPass(Corvath::IGraphics& graphics, const EWorldSide side, const bool editor,
                             Corvath::CCamera& camera, const bool mapOnly)
{
    // In play a stopped clock gives 0, so objects are drawn but stand still during a pause. The
    // editor animates whether the clock runs or not.
    const auto dt = static_cast<float>(editor || m_Clock.IsRunning() ? DrawnFrameTime(editor) : 0.0);
    if (m_Map != nullptr)
    {
        // The near pass draws at most the editor's grid; the far pass draws the map, with mapOnly too.
        m_Map->DrawSegments(graphics, camera, m_Perspective, side == EWorldSide::Far, editor,
                            side == EWorldSide::Near, dt);
    }
    // With mapOnly no object is visited, so no health bars are collected either.
    if (!mapOnly)
    {
        DrawObjects({graphics, camera, side, editor, m_Perspective, dt, m_HealthBars}, *this);
    }
}

void CMission::DrawProjectiles(CMissionDrawing& drawing)
{
    Corvath::IGraphics& graphics = drawing.GetGraphics();
    if (!m_Perspective)
    {
        SetFlatProjection(graphics, m_Camera, std::abs(m_Camera.m_Eye.z) * 0.5f);
    }
    // The list belongs to the drawing and is refilled each frame, which lets it reuse its storage.
    // Its pointers come from projectiles the mission owns and are meant for this frame only.
    std::vector<IDrawnProjectile*>& projectiles = drawing.GetProjectileList();
    projectiles.clear();
    for (const auto& entry : m_Projectiles)
    {
        // A projectile that answers null has nothing to draw here and is passed over; the others
        // follow in the ascending key order of the map.
        if (IDrawnProjectile* const drawn = entry.second->GetDrawn())
        {
            projectiles.push_back(drawn);
        }
    }
    SProjectileFrame frame;
    frame.m_Camera = &m_Camera;
    frame.m_CameraVelocity = drawing.TakeCameraVelocity(m_Camera.m_Eye, m_FrameStepTime);
    frame.m_GameTime = static_cast<float>(m_Clock.GetGameTime());
    frame.m_ClockRunning = m_Clock.IsRunning();
    frame.m_Glow = drawing.GetServices().m_PostProcessing;
    drawing.GetProjectiles().Draw(graphics, projectiles, frame);
}

void CMission::DrawHealthBars(Corvath::IGraphics& graphics, const bool editor, const bool mapOnly)
{
    if (mapOnly)
    {
        return;
    }
    // Bars lie over the world whatever stands in front of their objects. The depth test is still
    // off on return, so later draws must set what they need.
    graphics.SetDepthEnable(false);
    const auto dt = static_cast<float>(DrawnFrameTime(editor));
    for (IMatterObject* const object : m_HealthBars)
    {
        object->DrawHealthBar(graphics, dt, editor);
    }
}

void CMission::DrawDamageTexts(Corvath::IGraphics& graphics)
{
    // These four states are not put back afterwards. The projection must already be that of the
    // play plane, which Draw sets just before the call.
    graphics.SetDepthEnable(false);
    graphics.SetDepthWriteEnable(false);
    graphics.SetAlphaBlendEnable(true);
    graphics.SetLightingEnable(false);
    for (const std::shared_ptr<CDamageText>& text : m_DamageTexts)
    {
        text->Draw(graphics, m_Camera.GetAngle());
    }
}

// Ready and Ending show their text over the backing quad, Go only its text, Finished only the quad.
void CMission::DrawBanner(CMissionDrawing& drawing)
{
    Corvath::IGraphics& graphics = drawing.GetGraphics();
    const double gameTime = m_Clock.GetGameTime();
    switch (m_Mode)
    {
    case EMode::Ready:
        // Passes the time left, 2 at the start and 0 after two seconds, whereas Ending passes the
        // time elapsed. The fade therefore runs in opposite directions in the two modes.
        drawing.FadeBanner(BannerFade(kBannerTime - gameTime));
        DrawBannerQuad(graphics, drawing);
        DrawBannerText(graphics, GetBannerTextObject(kBannerReady), gameTime);
        break;
    case EMode::Go:
        DrawBannerText(graphics, GetBannerTextObject(kBannerGo), gameTime);
        break;
    case EMode::Ending:
    {
        drawing.FadeBanner(BannerFade(gameTime - m_EndTime));
        DrawBannerQuad(graphics, drawing);
        // Only the sign of the result counts: above 0 is success, below 0 failure, and 0 a quit.
        const EBanner banner = m_Result > 0 ? kBannerSuccess : m_Result < 0 ? kBannerFailure : kBannerQuit;
        DrawBannerText(graphics, GetBannerTextObject(banner), gameTime - m_EndTime);
        break;
    }
    case EMode::Finished:
        // No fade is set here, so the quad uses the banner material as the drawing holds it.
        DrawBannerQuad(graphics, drawing);
        break;
    case EMode::Running:
        break;
    }
}
