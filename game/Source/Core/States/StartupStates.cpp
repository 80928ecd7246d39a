/*
 * Runs the start of the game as a stack of states: a short wait, the loading with its progress
 * screen, a splash picture and the main menu beneath them. PlaceStartStates builds the stack and
 * hands the intro a pointer to the main-menu state, which the loading steps fill. Intro and splash
 * make their screen and menu controller in Enter and drop them in Leave.
 */
#include "Core/States/StartupStates.h"

#include "Core/Core.h"
#include "Core/Overlays/Curtain.h"
#include "Core/Services/MenuController.h"
#include "Core/Services/TextTables.h"
#include "Core/States/DemonstrationLoading.h"
#include "Menu/MainMenu/MainMenu.h"

#include "Graphics/Graphics.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticText.h"
#include "System/System.h"
#include "Toolbox/RandGen.h"

#include <array>
#include <memory>

namespace
{
// The loading steps of the start-up; steps 2 to 9 are the main menu's demonstration's.
constexpr int32_t kLoadResourcesStep = 0;
constexpr int32_t kMakeMainMenuStep = 1;
constexpr int32_t kFillMapListStep = 10;
constexpr int32_t kFillEditorListsStep = 11;
constexpr int32_t kLastStep = 12;

std::unique_ptr<Corvath::CGameController> MakeMenuController(CCore& core)
{
    std::array<const Corvath::CGameController*, CCore::kPlayerControllers> players{};
    for (int i = 0; i < CCore::kPlayerControllers; ++i)
    {
        players[static_cast<size_t>(i)] = core.GetPlayerController(i);
    }
    auto controller = std::make_unique<Corvath::CGameController>();
    SetUpMenuController(*controller, core.GetInputDevices(), players);
    return controller;
}
} // namespace

bool CNullState::Update()
{
    // The count is tested before it is lowered: three updates take it from 3 to 0 and the fourth
    // sets m_Done.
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
    m_Screen = MakeStateScreen(*m_Core);
    m_Screen->AddImage("Data/Brenvik.png", 0.0f, 0.0f, 16.0f, 8.0f);
    m_StepLabel = m_Screen->AddText(LoadingText(LoadingScreen::StartUp, 0), 0.0f, -9.0f, 32.0f, 1.0f);
    m_ProgressBar = m_Screen->AddProgressBar(0.0f, -10.0f, 16.0f, 1.0f);
    m_MenuController = MakeMenuController(*m_Core);
    m_Step = 0;
}

void CIntroState::Leave()
{
    m_StepLabel = nullptr;
    m_ProgressBar = nullptr;
    m_Screen.reset();
    m_MenuController.reset();
}

bool CIntroState::Update()
{
    if (m_Screen != nullptr)
    {
        m_Screen->Update();
    }
    // The m_Done test keeps a further update from handing step 13 to the default case of
    // PerformStep.
    if (m_Curtain->GetState() == CCurtain::OPEN && !m_Done)
    {
        PerformStep();
        ++m_Step;
        ShowProgress();
    }
    return m_Done;
}

void CIntroState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Screen != nullptr)
    {
        m_Screen->Draw(graphics);
    }
}

// After step s: label s + 1 and the bar at (s + 1) thirteenths.
void CIntroState::ShowProgress()
{
    if (m_StepLabel != nullptr)
    {
        m_StepLabel->SetString(LoadingText(LoadingScreen::StartUp, m_Step));
    }
    if (m_ProgressBar != nullptr)
    {
        // kBarPerStep is one thirteenth: after step 5 m_Step is 6 and the bar stands at about
        // 0.46, after step 12 it is full.
        m_ProgressBar->SetValue(static_cast<float>(m_Step) * kBarPerStep);
    }
}

void CIntroState::PerformStep()
{
    switch (m_Step)
    {
    case kLoadResourcesStep:
        m_Core->LoadResources();
        break;
    // Must come before steps 10 and 11, which use the menu without a null test.
    case kMakeMainMenuStep:
        m_MainMenu->SetMainMenu(MakeMainMenu(*m_Core));
        break;
    case kFillMapListStep:
        m_MainMenu->GetMainMenu()->RefreshMapList();
        break;
    case kFillEditorListsStep:
        m_MainMenu->GetMainMenu()->FillEditorLists();
        break;
    case kLastStep:
        if (const Corvath::IGraphics* const graphics = m_Core->GetGraphics())
        {
            m_MainMenu->Resize(0, 0, graphics->GetWidth(), graphics->GetHeight());
        }
        // The splash still covers the menu after the intro, so the demonstration must not run yet.
        m_MainMenu->Pause();
        Corvath::CSystem::Instance()->m_Clock.Update();
        m_Done = true;
        break;
    default:
        // Steps 2 to 9: the loader is a temporary made anew for each step, so its own members
        // carry nothing over to the next.
        CDemonstrationLoading(m_Core, *m_MainMenu, m_Core->GetDemonstrationSource(), GlobalRandGen())
            .PerformStep(m_Step);
        break;
    }
}

void CTolvaneState::Enter()
{
    m_Screen = MakeStateScreen(*m_Core);
    m_Screen->AddImage("Data/Tolvane.png", 0.0f, 0.0f, 16.0f, 16.0f);
    m_MenuController = MakeMenuController(*m_Core);
    m_Elapsed = 0.0;
}

void CTolvaneState::Leave()
{
    m_Screen.reset();
    m_MenuController.reset();
}

bool CTolvaneState::Update()
{
    const double frameTime = m_Core->GetFrameTime();
    bool actionRose = false;
    if (m_Screen != nullptr)
    {
        m_Screen->Update();
    }
    if (m_MenuController != nullptr)
    {
        m_MenuController->Update(static_cast<float>(m_Core->GetTime()), static_cast<float>(frameTime));
        actionRose = AnyMenuActionRose(*m_MenuController);
    }
    m_Elapsed += frameTime;
    // Reaching the limit is not enough: with frames of 0.5 s the fifth update comes to 2.5 and the
    // sixth, at 3.0, ends the splash.
    if (actionRose || m_Elapsed > kShowSeconds)
    {
        m_Done = true;
    }
    return m_Done;
}

void CTolvaneState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Screen != nullptr)
    {
        m_Screen->Draw(graphics);
    }
}

void PlaceStartStates(CCore& core)
{
    auto mainMenu = std::make_unique<CMainMenuState>(&core);
    // Taken before the move below empties mainMenu; the intro needs it.
    CMainMenuState* const menu = mainMenu.get();
    core.PlaceBottomState(std::move(mainMenu));
    // Pushed in reverse of the order of showing: the wait, pushed last, is on top and comes first.
    core.PushState(std::make_unique<CTolvaneState>(&core));
    core.PushState(std::make_unique<CIntroState>(&core, menu, core.GetCurtain()));
    core.PushState(std::make_unique<CNullState>(&core));
}
