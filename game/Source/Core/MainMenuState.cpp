#include "Core/MainMenuState.h"

#include "Core/MenuMusic.h"

void CMainMenuState::Leave()
{
    m_MainMenu.reset();
}

void CMainMenuState::Pause()
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->ReleasePointer();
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
    PlayMenuMusic();
}

bool CMainMenuState::Update()
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->Update();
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

void CMainMenuState::Resize(int32_t /*x*/, int32_t /*y*/, const int32_t width, const int32_t height)
{
    if (m_MainMenu != nullptr)
    {
        m_MainMenu->Resize(width, height);
    }
}
