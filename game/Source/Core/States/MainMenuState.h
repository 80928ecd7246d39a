#pragma once

#include "Core/States/CoreState.h"
#include "Core/States/MainMenu.h"
#include "Core/States/MissionDrawer.h"

#include <cstdint>
#include <memory>

class CGame;
class CMission;

// The main menu, at the bottom of the stack for the whole run; never done by itself. Behind the menu a
// demonstration mission of a demonstration campaign may play, its clock stopped while the menu is covered.
// The intro makes the menu and the games; until then the state shows nothing.
class CMainMenuState : public ICoreState
{
public:
    explicit CMainMenuState(CCore* core);
    ~CMainMenuState() override;

    void Leave() override;
    // The menu that covers this one takes the pointer; the demonstration stands still.
    void Pause() override;
    // The demonstration is the core's current game again, the lists are read again, since the states above
    // may have changed what is on disk, and the menus' music starts again.
    void Resume() override;
    bool Update() override;
    // The demonstration, then the menu over it.
    void Draw(Corvath::IGraphics& graphics) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    void SetMainMenu(std::unique_ptr<IMainMenu> menu) { m_MainMenu = std::move(menu); }
    IMainMenu* GetMainMenu() const { return m_MainMenu.get(); }
    // A new campaign goes with the mission of the one before.
    void SetDemonstrationCampaign(std::unique_ptr<CGame> campaign);
    // One of the campaign's missions.
    void SetDemonstrationMission(std::unique_ptr<CMission> mission);
    CGame* GetDemonstrationCampaign() const { return m_DemoCampaign.get(); }
    CMission* GetDemonstrationMission() const { return m_DemoMission.get(); }
    const CMissionDrawer& GetDemonstrationDrawer() const { return m_DemoDrawer; }

private:
    // The mission first, since it is the campaign's; the core no longer shows them.
    void DeleteDemonstration();

    std::unique_ptr<IMainMenu> m_MainMenu;
    std::unique_ptr<CGame> m_DemoCampaign;
    std::unique_ptr<CMission> m_DemoMission;
    CMissionDrawer m_DemoDrawer;
};
