#pragma once

#include <cstdint>

class CCore;
class CMainMenuState;
class IDemonstrationSource;
class RandGen;

// Start-up steps 2 to 9: the main menu's demonstration campaign made, given its catalogue entry and loaded;
// one of its missions picked with one step of the generator, loaded, initialised, started and set running;
// both made the core's current games. Without a source, a campaign or missions the steps after find nothing
// and skip. A campaign or mission that fails to load, or a mission that fails to start, is deleted with a
// logged error, so the menu shows no half-read game.
class CDemonstrationLoading
{
public:
    // The core may be null: then no game is made current.
    CDemonstrationLoading(CCore* core, CMainMenuState& mainMenu, IDemonstrationSource* source,
                          RandGen& generator);

    // Step 2 to 9; nothing for others.
    void PerformStep(int32_t step);

private:
    void MakeCampaign();
    void GiveEntry();
    void LoadCampaign();
    void PickMission();
    void LoadMission();
    void InitialiseMission();
    void StartMission();
    void SetRunning();
    void DropMission(const char* failure);

    CCore* const m_Core;
    CMainMenuState& m_MainMenu;
    IDemonstrationSource* const m_Source;
    RandGen& m_Generator;
};
