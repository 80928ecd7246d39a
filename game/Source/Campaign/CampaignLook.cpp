// One frame of the campaign map: the map and the objects in view, the paths, the particles, the level
// nodes and the cursor with the controlling player's name, then the hub.

#include "Campaign/CampaignLook.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Core/Particles/GameParticleSet.h"
#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Map/Map.h"
#include "Map/MeshModel.h"

#include "Graphics/Camera.h"
#include "Graphics/Font.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Mesh.h"
#include "Graphics/RenderState.h"
#include "Graphics/Shader.h"
#include "Graphics/Spline.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"
#include "Math/Matrix4.h"
#include "System/SystemClock.h"

#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/SamplerState.h"
#include "platform/gpu/TextureStageState.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Culling in play assumes 4:3 whatever the viewport; see AspectRatio.
constexpr float kPlayAspectRatio = 1.3333334f;
constexpr float kNear = 1.0f;
constexpr float kFar = 10000.0f;
// A depth no object is expected to have, so the first object in DrawObjects finds it different and
// the cull square is computed before it is tested.
constexpr float kFirstDepth = -9999999.0f;
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kNoPlayerColour = 0xFFFF0000u;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;
constexpr int32_t kCullNone = 1;
// Sizes the colour arrays and bounds the pass loop in DrawColouredModel, so both change together.
constexpr int32_t kColourPasses = 3;

// Nulling the pointer makes a second release do nothing.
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
    // The operands go to Multiply in reverse so that a acts first. Order matters to the callers:
    // scaling by 2 and then moving to x = 10 leaves a model at 10, while the other order would put
    // it at 20.
    platform::gpu::Matrix product;
    Corvath::Multiply(product.elements, b.elements, a.elements);
    return product;
}

// With row vectors the offset belongs in the last row, not the last column.
platform::gpu::Matrix Translation(const float x, const float y, const float z)
{
    platform::gpu::Matrix place = platform::gpu::Matrix::Identity();
    place.At(3, 0) = x;
    place.At(3, 1) = y;
    place.At(3, 2) = z;
    return place;
}

platform::gpu::Matrix Scaling(const float x, const float y, const float z)
{
    platform::gpu::Matrix scale = platform::gpu::Matrix::Identity();
    scale.At(0, 0) = x;
    scale.At(1, 1) = y;
    scale.At(2, 2) = z;
    return scale;
}

// The radius grows with the object's scale. An object without a model or sphere counts as a point
// and is culled by its position alone.
float BoundingRadius(IGameObject& object)
{
    Corvath::CModel* const model = object.GetModel();
    const Corvath::SBoundingSphere* const sphere = model != nullptr ? model->GetBoundingSphere() : nullptr;
    return sphere != nullptr ? sphere->m_Radius * object.GetScale() : 0.0f;
}

// What the camera shows at one depth, as a square about it.
struct SCullSquare
{
    float m_Depth = kFirstDepth;
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Bottom = 0.0f;
    float m_Top = 0.0f;

    // Compares the box around the sphere with the square, edges included, so an object near a
    // corner may pass although it is just out of view; it errs towards drawing.
    bool Meets(const Corvath::Vector3& centre, const float radius) const
    {
        return centre.x + radius >= m_Left && centre.x - radius <= m_Right && centre.y + radius >= m_Bottom &&
               centre.y - radius <= m_Top;
    }
};

// The editor's window can have any shape, so its real ratio is used; a viewport of no height falls
// back to the play ratio instead of dividing by zero.
float AspectRatio(const Corvath::CCamera& camera, const bool editor)
{
    const platform::gpu::Rect& viewport = camera.Viewport();
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.bottom - viewport.top);
    return editor && height > 0.0f ? width / height : kPlayAspectRatio;
}

// Draws the model in its three colour passes, each its texture tinted by the texture factor.
void DrawColouredModel(Corvath::IGraphics& graphics, Corvath::CModel& model,
                       const uint32_t (&colours)[kColourPasses])
{
    graphics.SetTextureColorOp(0, platform::gpu::TextureOpModulate);
    graphics.SetTextureColorArg0(0, Corvath::TextureArgument::kTexture);
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kTextureFactor);
    for (int32_t pass = 0; pass < kColourPasses; ++pass)
    {
        graphics.SetTextureFactor(colours[pass]);
        model.DrawPass(graphics, pass);
    }
    // Puts the second argument back to the vertex colour and the factor to white, so that whatever
    // is drawn next is not tinted by the last pass.
    graphics.SetTextureColorArg1(0, Corvath::TextureArgument::kDiffuse);
    graphics.SetTextureFactor(kOpaqueWhite);
}

} // namespace

// Puts the colour as a tag before the name: 0xFFFF0000 and "Ace" give "<0xFFFF0000>Ace". Leading
// zeros are not written, so 0xFF gives "<0xFF>". Eight digits are the most a 32-bit value needs,
// which the buffer holds with its terminator.
std::string NameLabelText(const uint32_t colour, const std::string& name)
{
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%X", colour);
    return std::string("<0x") + hex + ">" + name;
}

CCampaignLook::CCampaignLook(CCampaign& campaign)
    : m_Campaign(campaign), m_LargeNode(MakeMeshModel(kLargeNodeMesh, kNodeMaterial)),
      m_SmallNode(MakeMeshModel(kSmallNodeMesh, kNodeMaterial))
{
    // Without a graphics factory there is no label; SetNameLabel and DrawCursor both test for
    // that.
    if (Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance())
    {
        m_NameLabel = Corvath::CountedPtr<Corvath::CText<char>>::Adopt(factory->CreateText(0));
    }
    if (m_NameLabel)
    {
        m_NameLabel->SetFont(campaign.GetFont());
    }
}

CCampaignLook::~CCampaignLook()
{
    ReleaseDeviceResources();
}

void CCampaignLook::MakeDeviceResources(Corvath::IGraphics& graphics)
{
    if (m_DeviceReady)
    {
        return;
    }
    // Set before the loading, so a resource that fails to load is not tried again at every frame.
    // DrawPaths and DrawPathLine test the shaders and the spline for null instead.
    m_DeviceReady = true;
    m_Noise = graphics.LoadVolumeTexture("Data/NoiseVolume.dds");
    m_Laser = graphics.LoadTexture("Data/laser.png", false);
    m_VertexShader = graphics.CreateVertexShader("Data/explosion.vs", "main");
    m_PixelShader = graphics.CreatePixelShader(kPathShader, "main");
    Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance();
    m_Spline = factory != nullptr ? factory->CreateSpline(Corvath::CSpline::kSampleCount) : nullptr;
    if (m_Spline != nullptr)
    {
        // The paths share the look's material, set once before them.
        m_Spline->SetNoMaterial(true);
    }
    // Ribbons blend over what lies behind them, do not write depth, so that crossing ribbons do
    // not cut each other off, and are visible from both faces.
    m_PathMaterial.m_AlphaBlending = true;
    m_PathMaterial.m_DepthWrite = false;
    m_PathMaterial.m_CullMode = kCullNone;
    // Filled in after the loading above because the stages copy the texture pointers. The noise
    // repeats beyond its edges, while the laser texture is clamped, so coordinates outside 0 to 1
    // take its edge colour.
    m_PathMaterial.m_Stages[0] = {m_Noise, platform::gpu::AddressWrap, platform::gpu::TextureOpModulate};
    m_PathMaterial.m_Stages[1] = {m_Laser, platform::gpu::AddressClamp, platform::gpu::TextureOpModulate};
}

void CCampaignLook::ReleaseDeviceResources()
{
    ReleaseAndClear(m_Noise);
    ReleaseAndClear(m_Laser);
    ReleaseAndClear(m_VertexShader);
    ReleaseAndClear(m_PixelShader);
    ReleaseAndClear(m_Spline);
}

void CCampaignLook::SetNameLabel(const std::string& text)
{
    // The text is laid out again only when it changed, so the caller may set it at every frame.
    if (text == m_NameLabelText)
    {
        return;
    }
    m_NameLabelText = text;
    if (m_NameLabel)
    {
        // Colour tags take no room; a name longer than one line is cut and ends in "...".
        m_NameLabel->SetText(text, kLabelWidth, 1.0f, kLabelSize, 1, 1, 0, 0, true);
    }
}

// Draws one frame, with the campaign's own camera when editorCamera is null. The order is back to
// front in effect: objects first, then paths, particles, nodes and cursor over them, and the hub
// last, in play only.
void CCampaignLook::Draw(Corvath::IGraphics& graphics, Corvath::CCamera* const editorCamera)
{
    MakeDeviceResources(graphics);
    const bool editor = editorCamera != nullptr;
    Corvath::CCamera& camera = editor ? *editorCamera : m_Campaign.m_Camera;
    const SFrame frame{graphics, camera, editor, static_cast<float>(m_Campaign.m_Clock.GetFrameDelta())};
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    graphics.SetAmbientLight(m_Campaign.GetAmbientColour());
    graphics.SetLight(0, m_Campaign.GetLights()[0]);
    graphics.SetLightingEnable(true);
    graphics.SetLightEnable(0, true);
    graphics.SetCamera(camera, true);
    DrawObjects(frame);
    if (!m_Campaign.IsPerspective())
    {
        // DrawObjects resizes the orthographic view for each depth it meets, so it is set again
        // here for the plane z = 0, where the cursor lies. With the eye at z = -100 the size is
        // 50, the same as h in DrawObjects for an object at z = 0.
        camera.SetOrthographic(-camera.m_Eye.z * 0.5f, kNear, kFar);
        graphics.SetCamera(camera, true);
    }
    DrawPaths(frame);
    m_Campaign.GetParticleSet().m_System.Draw(graphics);
    // Set after the particles, so the nodes and the cursor blend by source alpha whatever the
    // particle system left behind.
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);
    DrawLevelNodes(frame);
    DrawCursor(frame);
    graphics.SetAlphaBlendEnable(true);
    if (!editor)
    {
        m_Campaign.GetHub().Render(graphics);
    }
}

void CCampaignLook::DrawObjects(const SFrame& frame)
{
    if (CMap* const map = m_Campaign.GetMap())
    {
        map->DrawSegments(frame.m_Graphics, frame.m_Camera, m_Campaign.IsPerspective(), true, frame.m_Editor,
                          false, frame.m_FrameTime);
    }
    // In play a stopped clock gives the objects a zero time step, so they are drawn but do not
    // advance; the editor passes the frame time regardless.
    const float dt = frame.m_Editor || m_Campaign.m_Clock.IsRunning() ? frame.m_FrameTime : 0.0f;
    const float aspectRatio = AspectRatio(frame.m_Camera, frame.m_Editor);
    SCullSquare square;
    std::vector<IMatterObject*> transparent;
    std::vector<IMatterObject*> healthBars;
    for (int32_t i = 0; i < m_Campaign.GetObjectCount(); ++i)
    {
        IGameObject* const object = m_Campaign.GetObjectAt(i);
        // The tag test is what allows the cast to IMatterObject further down. Ghosted objects show
        // only in the editor.
        if (!IsMatterTag(object->GetTypeTag()) || (!frame.m_Editor && object->IsGhosted()))
        {
            continue;
        }
        const Corvath::Vector3 position = object->GetPosition();
        // The square depends on depth alone, so a run of objects at the same z reuses it; objects
        // in mixed depth order merely cost more recomputing.
        if (position.z != square.m_Depth)
        {
            const Corvath::Vector3& eye = frame.m_Camera.m_Eye;
            const float h = (position.z - eye.z) * 0.5f;
            const float halfHeight = h + 1.0f;
            const float halfWidth = halfHeight * aspectRatio + 1.0f;
            // Half the diagonal of the view, so the square contains it even if the camera is
            // rolled. With the eye at z = -100 and an object at z = 0 in play, h is 50, halfHeight
            // 51, halfWidth 69 and r about 85.8; the added ones are a margin.
            const float r = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
            square = {position.z, eye.x - r, eye.x + r, eye.y - r, eye.y + r};
            if (!m_Campaign.IsPerspective())
            {
                // Without perspective the view size has to follow the depth by hand, or objects at
                // different depths would all be drawn to one scale.
                frame.m_Camera.SetOrthographic(h, kNear, kFar);
                frame.m_Graphics.SetCamera(frame.m_Camera, true);
            }
        }
        if (!square.Meets(position, BoundingRadius(*object)))
        {
            continue;
        }
        auto* const matter = static_cast<IMatterObject*>(object);
        if (matter->IsTransparent())
        {
            // Held back until the opaque objects are drawn, so that there is something behind them
            // to blend with. They keep the campaign's object order and are not sorted by depth.
            transparent.push_back(matter);
        }
        else
        {
            object->Draw(frame.m_Graphics, dt, frame.m_Editor);
        }
        if (matter->IsHealthBarShown())
        {
            healthBars.push_back(matter);
        }
    }
    for (IMatterObject* const object : transparent)
    {
        object->Draw(frame.m_Graphics, dt, frame.m_Editor);
    }
    // With depth off, the health bars are not hidden by the objects drawn before them.
    frame.m_Graphics.SetDepthEnable(false);
    for (IMatterObject* const object : healthBars)
    {
        object->DrawHealthBar(frame.m_Graphics, dt, false);
    }
}

void CCampaignLook::DrawPaths(const SFrame& frame)
{
    const double systemTime = m_Campaign.m_SystemClock != nullptr ? m_Campaign.m_SystemClock->m_Time : 0.0;
    // The editor rebuilds every path at each frame, before any is drawn, so the ribbons follow
    // levels and paths as they are edited. Play draws the lines as they stand.
    if (frame.m_Editor)
    {
        for (size_t index = 0; index < m_Campaign.GetPathCount(); ++index)
        {
            m_Campaign.GetPath(index)->Rebuild(systemTime);
        }
    }
    Corvath::IGraphics& graphics = frame.m_Graphics;
    graphics.SetOldMaterial(&m_PathMaterial, false);
    // Both shaders are needed; lacking one, the paths are still drawn, with the material alone.
    const bool shaded = m_VertexShader != nullptr && m_PixelShader != nullptr;
    if (shaded)
    {
        // View times projection is enough because the control points are in world space and the
        // world matrix is the identity.
        m_VertexShader->SetMatrixConstantByName("wvp",
                                                Product(frame.m_Camera.View(), frame.m_Camera.Projection()));
        for (const SPathShaderConstant& constant : kPathShaderConstants)
        {
            m_PixelShader->SetFloatConstantByName(constant.m_Name, constant.m_Value);
        }
        // In play the effect runs on the campaign's game time, in the editor on system time.
        const double time = frame.m_Editor ? systemTime : m_Campaign.m_Clock.GetGameTime();
        m_PixelShader->SetFloatConstantByName("time", static_cast<float>(time));
        graphics.SetVertexShader(m_VertexShader);
        graphics.SetPixelShader(m_PixelShader);
    }
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    for (size_t index = 0; index < m_Campaign.GetPathCount(); ++index)
    {
        SCampaignPath& path = *m_Campaign.GetPath(index);
        if (frame.m_Editor || path.m_State != SCampaignPath::kHidden)
        {
            // DrawPathLine reads m_LineColour, so the colour must be brought up to date first.
            // Hidden paths get this far only in the editor.
            path.UpdateColour();
            DrawPathLine(graphics, path);
        }
    }
    if (shaded)
    {
        // Unbound so that the particles, nodes and cursor that follow are not drawn with the path
        // shaders.
        graphics.SetVertexShader(nullptr);
        graphics.SetPixelShader(nullptr);
    }
}

// A ribbon along the path's curve, as wide as the line to each side; the first texture pair runs 0 to 1
// along the path and -1 to 1 across it.
void CCampaignLook::DrawPathLine(Corvath::IGraphics& graphics, const SCampaignPath& path)
{
    if (m_Spline == nullptr)
    {
        return;
    }
    m_Spline->SetColour(path.m_LineColour);
    // One spline serves all paths and is refilled for each, so it has to be drawn before the next
    // path's points replace these. If it rejects the points, the path is left out.
    if (m_Spline->SetControlPoints(path.m_Line.GetControlPoints(), SCampaignPath::kLineWidth, true, false,
                                   0.0f))
    {
        graphics.DrawRenderable(*m_Spline);
    }
}

void CCampaignLook::DrawLevelNodes(const SFrame& frame)
{
    if (m_LargeNode)
    {
        // Starts the idle animation at the first frame, when the model has no track yet. All large
        // nodes share this one model, so it is advanced once before the loop; inside it, more
        // levels would make it run faster.
        if (m_LargeNode->GetAnimationTrackCount() == 0)
        {
            m_LargeNode->PlayAnimation("idle", 0.0f, 1.0f, 1.0f, false);
        }
        m_LargeNode->Animate(frame.m_FrameTime);
    }
    for (size_t index = 0; index < m_Campaign.GetLevelCount(); ++index)
    {
        const SCampaignLevel& level = *m_Campaign.GetLevel(index);
        if (!frame.m_Editor && level.m_State == SCampaignLevel::kHidden)
        {
            continue;
        }
        // A level whose missions are all disabled or missing gets the small node.
        Corvath::CModel* const model = level.HasEnabledMission() ? m_LargeNode.Get() : m_SmallNode.Get();
        if (model == nullptr)
        {
            continue;
        }
        // Mirrors the model along z before moving it, so the mirroring does not touch the
        // position: a level at z = 5 is drawn at 5, not -5.
        frame.m_Graphics.SetWorldMatrix(
            Product(Scaling(1.0f, 1.0f, -1.0f),
                    Translation(level.m_Position[0], level.m_Position[1], level.m_Position[2])));
        model->Draw(frame.m_Graphics, nullptr);
    }
}

Corvath::CModel* CCampaignLook::GetMarkerModel()
{
    // Loaded at the first request and kept; if loading fails, the next call tries again.
    if (!m_Marker)
    {
        m_Marker = MakeMeshModel(kMarkerModel, kNodeMaterial);
    }
    return m_Marker.Get();
}

// The editor shows the marker model, play the ship of the controlling player. In play without a
// player or a ship, neither cursor nor label is drawn.
void CCampaignLook::DrawCursor(const SFrame& frame)
{
    const ICampaignMember* const player = m_Campaign.GetControllingPlayer();
    Corvath::CModel* model = nullptr;
    float scale = kMarkerScale;
    if (frame.m_Editor)
    {
        model = GetMarkerModel();
    }
    else if (player != nullptr && player->GetShip() != nullptr)
    {
        model = player->GetShip()->GetModel();
        scale = kShipScale;
    }
    if (model == nullptr)
    {
        return;
    }
    const CCampaignCursor& cursor = m_Campaign.GetCursor();
    const platform::gpu::Matrix place =
        Product(Scaling(scale, scale, scale), Translation(cursor.GetX(), cursor.GetY(), 0.0f));
    frame.m_Graphics.SetWorldMatrix(place);
    // The alpha byte is forced to full, so a profile colour 0x00336699 tints as 0xFF336699. The
    // third pass stays white and shows its texture unchanged. The colours for a missing player
    // apply to the editor, since play has returned by now.
    const uint32_t colours[kColourPasses] = {
        player != nullptr ? player->GetProfileColour(0) | kOpaque : kNoPlayerColour,
        player != nullptr ? player->GetProfileColour(1) | kOpaque : kOpaqueWhite, kOpaqueWhite};
    DrawColouredModel(frame.m_Graphics, *model, colours);
    if (!frame.m_Editor && m_NameLabel && m_Campaign.GetHub().AllPlayersReady() &&
        !m_Campaign.GetHub().IsMissionPanelVisible())
    {
        // The drop acts before the cursor's scale and position, so it shrinks or grows with the
        // ship's scale, as does the label itself, and the label follows the cursor.
        frame.m_Graphics.SetWorldMatrix(Product(Translation(0.0f, kLabelDrop, 0.0f), place));
        frame.m_Graphics.DrawRenderable(*m_NameLabel);
    }
}
