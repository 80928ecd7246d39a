#pragma once

#include "Core/Overlays/HealthBar.h"
#include "Map/Map.h"
#include "Mission/MissionDrawing.h"

#include "MissionDoubles.h"
#include "ProjectileDoubles.h"

#include "Graphics/Camera.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace MissionTesting
{

// Notes in the call log what each player draws, with whether the player's own light was on for its ship.
class CRecordingPlayerDrawing final : public IPlayerDrawing
{
public:
    CRecordingPlayerDrawing(CallLog& log, const int32_t slot, const platform::gpu::DeviceState& device)
        : m_Log(log), m_Slot(std::to_string(slot)), m_Device(device), m_Light(static_cast<size_t>(slot) + 1)
    {
    }
    void DrawGlow(Corvath::IGraphics& graphics) override
    {
        m_Log.push_back("glow " + m_Slot);
        NoteHalfHeight(graphics);
    }
    void DrawShip(Corvath::IGraphics& graphics, CMission&) override
    {
        m_Log.push_back("ship " + m_Slot + (m_Device.lightEnabled[m_Light] ? " in its light" : ""));
        NoteHalfHeight(graphics);
    }
    void DrawDockRing(Corvath::IGraphics& graphics, Corvath::CCamera&) override
    {
        m_Log.push_back("dock ring " + m_Slot);
        NoteHalfHeight(graphics);
    }
    void DrawReticle(Corvath::IGraphics& graphics) override
    {
        m_Log.push_back("reticle " + m_Slot);
        NoteHalfHeight(graphics);
    }
    void DrawGravityRing(Corvath::IGraphics& graphics) override
    {
        m_Log.push_back("gravity ring " + m_Slot);
        NoteHalfHeight(graphics);
    }
    void DrawHud(Corvath::IGraphics&) override { m_Log.push_back("hud " + m_Slot); }

    CallLog& m_Log;
    std::string m_Slot;
    const platform::gpu::DeviceState& m_Device;
    size_t m_Light;
    // The half height of the device's orthographic projection at each of the drawings above, in order.
    std::vector<float> m_HalfHeights;

private:
    void NoteHalfHeight(Corvath::IGraphics& graphics)
    {
        m_HalfHeights.push_back(1.0f / graphics.GetCamera().Projection().At(1, 1));
    }
};

class CRecordingPlayerDrawings final : public IPlayerDrawingSource
{
public:
    IPlayerDrawing* GetPlayerDrawing(const int32_t slot) const override
    {
        return m_Players[static_cast<size_t>(slot)].get();
    }
    std::array<std::unique_ptr<CRecordingPlayerDrawing>, 4> m_Players;
};

class CRecordingLayer final : public IScreenLayer
{
public:
    CRecordingLayer(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Render(Corvath::IGraphics&) override { m_Log.push_back(m_Name); }

    CallLog& m_Log;
    std::string m_Name;
};

// A world object that notes when it is drawn and when its health bar is, and whose bar shows.
class CDrawnObject final : public CTestMatterObject
{
public:
    CDrawnObject(CallLog& log, std::string name, const Corvath::Vector3& position)
        : CTestMatterObject(position), m_Log(log), m_Label(std::move(name))
    {
        SetShieldBar(std::make_unique<CHealthBar>(false, 1.0f, 1.0f, 1.0f));
        ShowHealthBar();
    }
    void Draw(Corvath::IGraphics&, const float dt, const bool editor) override
    {
        m_Log.push_back("object " + m_Label);
        if (m_Device != nullptr)
        {
            using platform::gpu::TextureStageState;
            m_FirstStage = {m_Device->Get(0, TextureStageState::ColorArg1),
                            m_Device->Get(0, TextureStageState::ColorArg2),
                            m_Device->Get(0, TextureStageState::AlphaArg1),
                            m_Device->Get(0, TextureStageState::AlphaArg2)};
        }
        m_LastDt = dt;
        m_DrawnForEditor = editor;
    }
    void DrawHealthBar(Corvath::IGraphics&, const float dt, bool) override
    {
        m_Log.push_back("health bar " + m_Label);
        m_HealthBarDt = dt;
    }

    CallLog& m_Log;
    std::string m_Label;
    float m_LastDt = -1.0f;
    float m_HealthBarDt = -1.0f;
    bool m_DrawnForEditor = false;
    // When given, the first stage's colour and alpha arguments are noted as the object is drawn.
    const platform::gpu::DeviceState* m_Device = nullptr;
    std::array<uint32_t, 4> m_FirstStage{};
};

// A mission that draws a map the test made; whatever map the mission has of its own is put back at the end.
class CMappedMission final : public CMission
{
public:
    CMappedMission(const SGameSetup& setup, const SMissionServices& services, CMap& map)
        : CMission(setup, services), m_MissionsMap(m_Map)
    {
        m_Map = &map;
    }
    ~CMappedMission() override { m_Map = m_MissionsMap; }
    CMappedMission(const CMappedMission&) = delete;
    CMappedMission& operator=(const CMappedMission&) = delete;

private:
    CMap* const m_MissionsMap;
};

// A graphics object that notes in the call log the lights it sets, the projectile batches, the strips
// drawn from buffers (the glow passes and the banner's quad), the texts and the switch to the screen camera.
class CLoggingGraphics final : public Corvath::CDXGraphics
{
public:
    using CDXGraphics::CDXGraphics;

    const Corvath::CLight& SetLight(const int32_t light, const Corvath::CLight& value) override
    {
        Note("light " + std::to_string(light));
        return CDXGraphics::SetLight(light, value);
    }
    void DrawUserPrimitives(const void* vertices, const int32_t type, const int32_t size,
                            const int32_t count) override
    {
        if (size == static_cast<int32_t>(sizeof(SProjectileVertex)))
        {
            Note("projectiles");
        }
        else if (type == 2)
        {
            Note("lines");
        }
        CDXGraphics::DrawUserPrimitives(vertices, type, size, count);
    }
    void DrawPrimitives(const int32_t type, const int32_t start, const int32_t count) override
    {
        if (type == 5)
        {
            Note("strip");
        }
        else if (type == 4 && m_NoteTriangles)
        {
            Note("triangles");
        }
        CDXGraphics::DrawPrimitives(type, start, count);
    }
    void DrawRenderable(const Corvath::IOldRenderable& renderable) override
    {
        Note("text");
        CDXGraphics::DrawRenderable(renderable);
    }
    Corvath::ITexture* LoadTexture(const std::string& fileName, const bool withMipLevels) override
    {
        return NoteLoad(fileName, CDXGraphics::LoadTexture(fileName, withMipLevels));
    }
    Corvath::IVolumeTexture* LoadVolumeTexture(const std::string& fileName) override
    {
        return NoteLoad(fileName, CDXGraphics::LoadVolumeTexture(fileName));
    }
    Corvath::IVertexShader* CreateVertexShader(const std::string& fileName, const std::string& entry) override
    {
        return NoteLoad(fileName + " " + entry, CDXGraphics::CreateVertexShader(fileName, entry));
    }
    Corvath::IPixelShader* CreatePixelShader(const std::string& fileName, const std::string& entry) override
    {
        return NoteLoad(fileName + " " + entry, CDXGraphics::CreatePixelShader(fileName, entry));
    }
    void SetCamera(const Corvath::CCamera& camera, const bool force) override
    {
        if (&camera == m_ScreenCamera)
        {
            Note("screen camera");
        }
        else
        {
            m_Projections.push_back(camera.Projection());
        }
        CDXGraphics::SetCamera(camera, force);
    }

    template <typename Resource> Resource* NoteLoad(const std::string& name, Resource* const resource)
    {
        m_Loads.push_back(name + (resource != nullptr ? "" : " missing"));
        return resource;
    }

    void Note(const std::string& entry)
    {
        if (m_Log != nullptr)
        {
            m_Log->push_back(entry);
        }
    }

    CallLog* m_Log = nullptr;
    // Triangle lists drawn from buffers: tiles and models.
    bool m_NoteTriangles = false;
    const Corvath::CCamera* m_ScreenCamera = nullptr;
    std::vector<platform::gpu::Matrix> m_Projections;
    // The files loaded, with " missing" after those that did not load.
    std::vector<std::string> m_Loads;
};

} // namespace MissionTesting
