#pragma once

#include "Core/CoreState.h"

#include <cstdint>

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

// The main menu, at the bottom of the stack for the whole run; never done by itself.
class CMainMenuState : public ICoreState
{
public:
    explicit CMainMenuState(CCore* core) : ICoreState(core, CORE_STATE_MAIN_MENU) {}
};

// The start-up loading: one step per update while the curtain is fully open, the first of them the
// core's resources; at the end the main-menu state is sized to the device and paused, and the clock
// updated so that the loading time does not count.
class CIntroState : public ICoreState
{
public:
    CIntroState(CCore* core, CMainMenuState* mainMenu, const CCurtain* curtain)
        : ICoreState(core, CORE_STATE_INTRO), m_MainMenu(mainMenu), m_Curtain(curtain)
    {
    }

    void Enter() override;
    bool Update() override;

    int32_t Step() const { return m_Step; }

private:
    void PerformStep();

    CMainMenuState* const m_MainMenu;
    const CCurtain* const m_Curtain;
    int32_t m_Step = 0;
};

// The splash image: done after 2.5 s of its own updates.
class CTolvaneState : public ICoreState
{
public:
    static constexpr double kShowSeconds = 2.5;

    explicit CTolvaneState(CCore* core) : ICoreState(core, CORE_STATE_SPLASH) {}

    void Enter() override;
    bool Update() override;

private:
    double m_Elapsed = 0.0;
};

// The stack the player first sees: the main menu at the bottom, entered at once, then the splash, the
// intro and the wait pushed above it.
void PlaceStartStates(CCore& core);
