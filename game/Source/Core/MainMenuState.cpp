/*
 * Runs the main menu and, behind it, an optional demonstration game. Menu and games arrive
 * separately and may be absent, so each step tests its pointer. The demonstration is updated and
 * resized here, but Draw renders only the menu.
 */
#include "Core/MainMenuState.h"

#include "Core/MenuMusic.h"

void CMainMenuState::SetDemonstrationGames(std::unique_ptr<CGame> campaign, std::unique_ptr<CGame> mission)
{
    // The old mission goes before the assignment below destroys the old campaign it belongs to;
    // otherwise it would briefly outlive its owner.
    m_DemoMission.reset();
    m_DemoCampaign = std::move(campaign);
    m_DemoMission = std::move(mission);
}

// The mission first, since it is the campaign's.
void CMainMenuState::Leave()
{
    m_DemoMission.reset();
    m_DemoCampaign.reset();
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
        // The clock is updated while still stopped, so the covered time is passed over before it
        // runs again. Swapping the two calls could let that time reach the mission.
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
    return m_Done;
}

void CMainMenuState::Draw(Corvath::IGraphics& graphics)
{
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
