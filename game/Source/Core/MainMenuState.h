#pragma once

#include "Core/CoreState.h"
#include "Core/MainMenu.h"

#include <cstdint>
#include <memory>

// The main menu, at the bottom of the stack for the whole run; never done by itself. The intro makes its
// menu; until then the state shows nothing.
class CMainMenuState : public ICoreState
{
public:
    explicit CMainMenuState(CCore* core) : ICoreState(core, CORE_STATE_MAIN_MENU) {}

    void Leave() override;
    // The menu that covers this one takes the pointer.
    void Pause() override;
    // The lists are read again, since the states above may have changed what is on disk; the menus' music
    // starts again.
    void Resume() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    void SetMainMenu(std::unique_ptr<IMainMenu> menu) { m_MainMenu = std::move(menu); }
    IMainMenu* GetMainMenu() const { return m_MainMenu.get(); }

private:
    std::unique_ptr<IMainMenu> m_MainMenu;
};
