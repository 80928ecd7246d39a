#pragma once

#include "Core/MissionPeers.h"
#include "Core/Services/TextTables.h"
#include "Core/States/CoreState.h"
#include "Core/States/StateScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvath
{
class CProgressBar;
class CStaticText;
} // namespace Corvath

class CCurtain;
class RandGen;

// The tip a loading screen shows: the generator advances once and its seed picks the tip.
uint32_t PickLoadingTip(RandGen& generator);

// The shared part of the campaign and mission loading: the screen with its backdrop, the two emblems in
// the top corners, the title, a tip, the step label and the bar; one step per update while the curtain
// is fully open. The work of each step is the maker's.
class CLoadingState : public ICoreState
{
public:
    using Step = std::function<void()>;

    void Enter() override;
    void Leave() override;
    void Draw(Corvath::IGraphics& graphics) override;

    int32_t GetStep() const { return m_Step; }
    // Null before Enter and after Leave.
    const Corvath::CStaticText* GetStepLabel() const { return m_StepLabel; }
    const Corvath::CStaticText* GetTipText() const { return m_TipText; }
    const Corvath::CProgressBar* GetProgressBar() const { return m_ProgressBar; }

protected:
    CLoadingState(CCore* core, int32_t kind, const CCurtain* curtain, LoadingScreen screen,
                  std::string title);

    bool IsCurtainOpen() const;
    void UpdateScreen();
    // Label number label and the bar at fill.
    void ShowProgress(int32_t label, float fill);

    int32_t m_Step = 0;

private:
    const CCurtain* const m_Curtain;
    const LoadingScreen m_Screen;
    const std::string m_Title;
    std::unique_ptr<CStateScreen> m_StateScreen;
    Corvath::CStaticText* m_StepLabel = nullptr;
    Corvath::CStaticText* m_TipText = nullptr;
    Corvath::CProgressBar* m_ProgressBar = nullptr;
};

// Loads a campaign in six steps; done after the last.
class CLoadCampaignState : public CLoadingState
{
public:
    static constexpr int32_t kStepCount = 6;
    static constexpr float kBarPerStep = 0.16666667f;

    CLoadCampaignState(CCore* core, const CCurtain* curtain, const std::string& campaignName,
                       std::array<Step, kStepCount> steps);

    bool Update() override;

private:
    std::array<Step, kStepCount> m_Steps;
};

// Loads a mission in four steps and tells the session so, then waits until every player has loaded it: the
// label says so and the bar is full until they are ready.
class CLoadMissionState : public CLoadingState
{
public:
    static constexpr int32_t kStepCount = 4;
    static constexpr float kBarPerStep = 0.2f;
    static constexpr int32_t kWaitingLabel = 15;
    static constexpr int32_t kReadyStep = 5;

    CLoadMissionState(CCore* core, const CCurtain* curtain, const std::string& missionName,
                      std::array<Step, kStepCount> steps, IMissionPeers& peers);

    bool Update() override;

private:
    std::array<Step, kStepCount> m_Steps;
    IMissionPeers& m_Peers;
    bool m_StepsDone = false;
};
