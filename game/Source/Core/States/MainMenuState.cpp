/*
 * Keeps the main menu and the demonstration game drawn beneath it, and lends that game to the core
 * as its current campaign and mission. The core holds plain pointers, so they are cleared before
 * the game they name is freed. Pause releases the pointer and stops the demonstration's clock;
 * Resume takes both back and makes the demonstration current again.
 */
#include "Core/States/MainMenuState.h"

#include "Core/Core.h"
#include "Core/SoundEffects/MenuMusic.h"
#include "Mission/Mission.h"

CMainMenuState::CMainMenuState(CCore* core) : ICoreState(core, CORE_STATE_MAIN_MENU), m_DemoDrawer(core)
{
}

CMainMenuState::~CMainMenuState()
{
    DeleteDemonstration();
}

void CMainMenuState::SetDemonstrationCampaign(std::unique_ptr<CGame> campaign)
{
    // This removes the mission as well, so a new mission has to be set after its campaign.
    DeleteDemonstration();
    m_DemoCampaign = std::move(campaign);
}

void CMainMenuState::SetDemonstrationMission(std::unique_ptr<CMission> mission)
{
    // The drawer lets go first, while the mission it has drawn still exists.
    m_DemoDrawer.Release();
    if (m_Core != nullptr && m_DemoMission != nullptr && m_Core->GetCurrentMission() == m_DemoMission.get())
    {
        m_Core->SetCurrentMission(nullptr);
    }
    m_DemoMission = std::move(mission);
}

void CMainMenuState::DeleteDemonstration()
{
    // The mission goes before the campaign it was made from.
    SetDemonstrationMission(nullptr);
    if (m_Core != nullptr && m_DemoCampaign != nullptr &&
        m_Core->GetCurrentCampaign() == m_DemoCampaign.get())
    {
        m_Core->SetCurrentCampaign(nullptr);
    }
    m_DemoCampaign.reset();
}

void CMainMenuState::Leave()
{
    DeleteDemonstration();
    m_MainMenu.reset();
}

void CMainMenuState::Pause()
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->ReleasePointer();
    }
    if (m_DemoMission != nullptr)
    {
        m_DemoMission->GetClock().SetRunning(false);
    }
}

void CMainMenuState::Resume()
{
    if (m_Core != nullptr)
    {
        // The state above may have replaced or cleared these; CCampaignState::Leave, for one, can
        // leave the core without a campaign.
        m_Core->SetCurrentCampaign(m_DemoCampaign.get());
        m_Core->SetCurrentMission(m_DemoMission.get());
    }
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->RefreshCampaignLists();
        m_MainMenu->RefreshMapList();
        m_MainMenu->AttachPointer();
        m_MainMenu->ShowCurrentPage();
    }
    // The time the menu was covered does not count.
    if (m_DemoMission != nullptr)
    {
        // The order matters: the clock catches up while it is still stopped, and only then runs.
        m_DemoMission->GetClock().Update();
        m_DemoMission->GetClock().SetRunning(true);
    }
    PlayMenuMusic();
}

bool CMainMenuState::Update()
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->Update();
    }
    if (m_DemoMission != nullptr)
    {
        m_DemoMission->Update();
    }
    // Nothing in this update sets the flag; the menu ends through Finish, which PopTo calls, for
    // instance.
    return m_Done;
}

void CMainMenuState::Draw(Corvath::IGraphics& graphics)
{
    if (m_DemoMission != nullptr)
    {
        m_DemoDrawer.Draw(*m_DemoMission, graphics);
    }
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->Render(graphics);
    }
}

void CMainMenuState::Resize(const int32_t x, const int32_t y, const int32_t width, const int32_t height)
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->Resize(width, height);
    }
    if (m_DemoMission != nullptr)
    {
        m_DemoMission->Resize(x, y, width, height);
    }
}
