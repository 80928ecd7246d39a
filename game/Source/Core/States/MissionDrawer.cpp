/*
 * Draws a state's mission through a CMissionDrawing that is kept from frame to frame and made anew
 * only after Release or for another graphics object.
 */
#include "Core/States/MissionDrawer.h"

#include "Core/Core.h"
#include "Mission/Mission.h"
#include "Mission/MissionDrawing.h"

namespace
{
SMissionDrawServices DrawServicesOf(CCore* const core, const IPlayerDrawingSource& players,
                                    const CMission& mission)
{
    SMissionDrawServices services;
    services.m_Players = &players;
    services.m_PauseMenu = dynamic_cast<IScreenLayer*>(mission.GetPauseMenu());
    // The settings are there once the core has its device.
    if (core != nullptr && core->GetGraphics() != nullptr)
    {
        services.m_PostProcessing = &core->GetPostProcessing();
        services.m_ScreenCamera = &core->GetScreenCamera();
        services.m_Config = &core->GetConfig();
    }
    return services;
}
} // namespace

CMissionDrawer::CMissionDrawer(CCore* const core) : m_Core(core)
{
}

CMissionDrawer::~CMissionDrawer() = default;

void CMissionDrawer::Draw(CMission& mission, Corvath::IGraphics& graphics)
{
    m_Players.SetMission(&mission);
    // The pause menu is fetched only when the drawing is made, so Release must come before another
    // mission is drawn.
    if (m_Drawing == nullptr || &m_Drawing->GetGraphics() != &graphics)
    {
        // The old drawing is destroyed before its successor is built, so the two never exist at
        // once.
        m_Drawing.reset();
        m_Drawing = std::make_unique<CMissionDrawing>(graphics, DrawServicesOf(m_Core, m_Players, mission));
    }
    mission.Draw(*m_Drawing, false, false);
}

void CMissionDrawer::Release()
{
    m_Players.SetMission(nullptr);
    m_Drawing.reset();
}
