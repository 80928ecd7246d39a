#pragma once

#include "Core/States/CoreState.h"
#include "Core/States/MainMenuState.h"
#include "Core/States/StateScreen.h"

#include "Input/GameController.h"

#include <cstdint>
#include <memory>

namespace Corvath
{
class CProgressBar;
class CStaticText;
} // namespace Corvath

class CCurtain;

// The start-up wait: lets the first three frames pass, then is done.
class CNullState : public ICoreState
{
public:
    explicit CNullState(CCore* core) : ICoreState(core, CORE_STATE_WAIT) {}

    bool Update() override;

private:
    int32_t m_FramesLeft = 3;
};

// The start-up loading: one step per update while the curtain is fully open, the first of them the
// core's resources, the next the main menu, then the demonstration behind it, two more the menu's lists; at
// the end the main-menu state is sized to the device and paused, and the clock updated so that the loading
// time does not count. Its screen shows the splash picture, the label of the step done last and a bar of the
// steps done.
class CIntroState : public ICoreState
{
public:
    CIntroState(CCore* core, CMainMenuState* mainMenu, const CCurtain* curtain)
        : ICoreState(core, CORE_STATE_INTRO), m_MainMenu(mainMenu), m_Curtain(curtain)
    {
    }

    static constexpr int32_t kStepCount = 13;
    static constexpr float kBarPerStep = 0.07692308f;

    void Enter() override;
    void Leave() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;

    int32_t Step() const { return m_Step; }
    // Null before Enter and after Leave.
    const Corvath::CStaticText* GetStepLabel() const { return m_StepLabel; }
    const Corvath::CProgressBar* GetProgressBar() const { return m_ProgressBar; }
    const Corvath::CGameController* GetMenuController() const { return m_MenuController.get(); }

private:
    void PerformStep();
    void ShowProgress();

    CMainMenuState* const m_MainMenu;
    const CCurtain* const m_Curtain;
    std::unique_ptr<CStateScreen> m_Screen;
    Corvath::CStaticText* m_StepLabel = nullptr;
    Corvath::CProgressBar* m_ProgressBar = nullptr;
    std::unique_ptr<Corvath::CGameController> m_MenuController;
    int32_t m_Step = 0;
};

// The splash image: done after 2.5 s of its own updates, or at once on a menu action.
class CTolvaneState : public ICoreState
{
public:
    static constexpr double kShowSeconds = 2.5;

    explicit CTolvaneState(CCore* core) : ICoreState(core, CORE_STATE_SPLASH) {}

    void Enter() override;
    void Leave() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;

    // Null before Enter and after Leave.
    Corvath::CGameController* GetMenuController() const { return m_MenuController.get(); }

private:
    std::unique_ptr<CStateScreen> m_Screen;
    std::unique_ptr<Corvath::CGameController> m_MenuController;
    double m_Elapsed = 0.0;
};

// The stack the player first sees: the main menu at the bottom, entered at once, then the splash, the
// intro and the wait pushed above it.
void PlaceStartStates(CCore& core);
