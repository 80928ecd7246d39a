#pragma once

#include "Core/States/CoreState.h"
#include "Core/States/MissionDrawer.h"
#include "Menu/MissionResults/MissionResults.h"

#include <cstdint>
#include <memory>
#include <optional>

class CMission;
class CMissionResultsScreen;
class ICampaignMissions;
class IMissionPeers;

// A mission being played, above the state of its campaign; done once the mission has finished and the
// players went on from its results page (a mission won or lost by play shows one; a mission left or quit
// does not), or at its first update when its loading made none. The loading makes and starts the mission; the
// state owns it from then on.
class CMissionState : public ICoreState
{
public:
    CMissionState(CCore* core, IMissionPeers& peers);
    ~CMissionState() override;

    // The mission is deleted and the session told that this computer left it.
    void Leave() override;
    // Ends the mission as if the player left it; the state is done once the mission has finished, at once
    // when its results page shows.
    void Finish() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    void SetMission(std::unique_ptr<CMission> mission);
    // Null before the loading made it and after Leave.
    CMission* GetMission() const { return m_Mission.get(); }
    // The loading's steps: the campaign makes the mission, which then reads its files and is initialised and
    // started. Without a mission the last two do nothing.
    void MakeMission(ICampaignMissions& campaign);
    void LoadMission();
    void InitialiseAndStartMission();
    const CMissionDrawer& GetDrawer() const { return m_Drawer; }
    // Null until a mission ended by play has finished.
    CMissionResultsScreen* GetResultsScreen() const { return m_Results.get(); }

private:
    // The mission has finished: its results page, when it has one to show and a window to show it in.
    void ShowResults();

    IMissionPeers& m_Peers;
    std::unique_ptr<CMission> m_Mission;
    // After the mission, so that it goes first.
    CMissionDrawer m_Drawer;
    // Taken each frame of the mission's end, before its players hand their statistics to their profiles.
    std::optional<SMissionResults> m_EndResults;
    std::unique_ptr<CMissionResultsScreen> m_Results;
    bool m_Leaving = false;
};
