/*
 * Takes the program from launch to the main menu through a stack of states whose Update returns
 * true once they are done. The wait counts frames, the intro performs numbered steps, and the
 * splash adds up frame time. The intro also prepares the main-menu state, which the core owns and
 * the intro only points to.
 */
#include "Core/StartupStates.h"

#include "Core/Core.h"
#include "Core/Curtain.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "System/System.h"

#include <memory>

namespace
{
// The loading steps of the start-up; those between the resources and the last belong to the main menu
// and its demonstration games.
constexpr int32_t kLoadResourcesStep = 0;
constexpr int32_t kLastStep = 12;
} // namespace

bool CNullState::Update()
{
    // Three calls count down from 3 to 0 and return false; the fourth returns true.
    if (m_FramesLeft == 0)
    {
        m_Done = true;
    }
    else
    {
        --m_FramesLeft;
    }
    return m_Done;
}

void CIntroState::Enter()
{
    m_Step = 0;
}

bool CIntroState::Update()
{
    // Steps 0 to 12 take thirteen updates with the curtain open; updates with it in another state
    // do not advance the count.
    if (m_Curtain->GetState() == CCurtain::OPEN && !m_Done)
    {
        PerformStep();
        ++m_Step;
    }
    return m_Done;
}

void CIntroState::PerformStep()
{
    switch (m_Step)
    {
    case kLoadResourcesStep:
        m_Core->LoadResources();
        break;
    case kLastStep:
        if (const Corvath::IGraphics* const graphics = m_Core->GetGraphics())
        {
            m_MainMenu->Resize(0, 0, graphics->GetWidth(), graphics->GetHeight());
        }
        m_MainMenu->Pause();
        Corvath::CSystem::Instance()->m_Clock.Update();
        m_Done = true;
        break;
    default:
        break;
    }
}

void CTolvaneState::Enter()
{
    m_Elapsed = 0.0;
}

bool CTolvaneState::Update()
{
    m_Elapsed += m_Core->GetFrameTime();
    if (m_Elapsed > kShowSeconds)
    {
        m_Done = true;
    }
    return m_Done;
}

void PlaceStartStates(CCore& core)
{
    auto mainMenu = std::make_unique<CMainMenuState>(&core);
    // Taken before the move, which empties mainMenu, because the intro needs the pointer below.
    CMainMenuState* const menu = mainMenu.get();
    core.PlaceBottomState(std::move(mainMenu));
    core.PushState(std::make_unique<CTolvaneState>(&core));
    core.PushState(std::make_unique<CIntroState>(&core, menu, core.GetCurtain()));
    core.PushState(std::make_unique<CNullState>(&core));
}
