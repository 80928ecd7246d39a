#pragma once

#include "Core/CoreState.h"
#include "Core/Game.h"
#include "Core/MainMenu.h"

#include <cstdint>
#include <memory>

// The main menu, at the bottom of the stack for the whole run; never done by itself. Behind the menu a
// demonstration mission of a demonstration campaign may play, its clock stopped while the menu is covered.
// The intro makes the menu and the games; until then the state shows nothing.
class CMainMenuState : public ICoreState
{
public:
    explicit CMainMenuState(CCore* core) : ICoreState(core, CORE_STATE_MAIN_MENU) {}

    void Leave() override;
    // The menu that covers this one takes the pointer; the demonstration stands still.
    void Pause() override;
    // The lists are read again, since the states above may have changed what is on disk; the menus' music
    // starts again.
    void Resume() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    void SetMainMenu(std::unique_ptr<IMainMenu> menu) { m_MainMenu = std::move(menu); }
    IMainMenu* GetMainMenu() const { return m_MainMenu.get(); }
    // The mission, when there is one, is one of the campaign's.
    void SetDemonstrationGames(std::unique_ptr<CGame> campaign, std::unique_ptr<CGame> mission);
    CGame* GetDemonstrationCampaign() const { return m_DemoCampaign.get(); }
    CGame* GetDemonstrationMission() const { return m_DemoMission.get(); }

private:
    std::unique_ptr<IMainMenu> m_MainMenu;
    std::unique_ptr<CGame> m_DemoCampaign;
    std::unique_ptr<CGame> m_DemoMission;
};
