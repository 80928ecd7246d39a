/*
 * Shows a loading screen and does the loading in slices, one callback per update, so the screen
 * can be redrawn between them. The base builds and frees the screen, while the derived states hold
 * the callbacks, count through them in m_Step and decide when loading is done. The mission variant
 * goes on waiting for the other players after its last callback.
 */
#include "Core/States/LoadingStates.h"

#include "Core/Core.h"
#include "Core/Overlays/Curtain.h"

#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticText.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <utility>

namespace
{
std::string TitleOf(const LoadingScreen screen, const std::string& name)
{
    const char* const heading = screen == LoadingScreen::Campaign ? "Entering Campaign" : "Entering Mission";
    return std::string("<0xFF0080FF>") + heading + "\n<0xFFFFFFFF>" + name;
}
} // namespace

uint32_t PickLoadingTip(RandGen& generator)
{
    generator.Next();
    // The remainder is a valid tip index: if there were 10 tips, a seed of 37 would give tip 7.
    return generator.GetSeed() % static_cast<uint32_t>(kLoadingTipCount);
}

CLoadingState::CLoadingState(CCore* core, const int32_t kind, const CCurtain* curtain,
                             const LoadingScreen screen, std::string title)
    : ICoreState(core, kind), m_Curtain(curtain), m_Screen(screen), m_Title(std::move(title))
{
}

void CLoadingState::Enter()
{
    // The core is dereferenced here, so this state needs one that is not null.
    m_StateScreen = MakeStateScreen(*m_Core);
    CStateScreen& screen = *m_StateScreen;
    const float w = screen.GetInterface().GetWidth();
    const float h = screen.GetInterface().GetHeight();
    screen.AddImage("Data/Loading.png", 0.0f, 0.0f, 24.0f, 24.0f);
    // Positions count from the middle of the screen with y upwards, so half the size reaches a
    // corner. On a screen of 40 by 30 this emblem sits at (-20, 15) and measures 10 by 5.
    screen.AddImage("Data/quarn.png", -w / 2.0f, h / 2.0f, h / 3.0f, h / 6.0f, Corvath::ANCHOR_NORTH_WEST);
    screen.AddImage("Data/brenviksmall.png", w / 2.0f, h / 2.0f, h / 3.0f, h / 6.0f,
                    Corvath::ANCHOR_NORTH_EAST);
    screen.AddText(TitleOf(m_Screen, m_Title), 0.0f, 0.3125f * h, 24.0f, 2.0f);
    m_TipText = screen.AddText(LoadingTip(PickLoadingTip(GlobalRandGen())), 0.0f, 0.0f, 12.6f, 9.0f);
    m_StepLabel = screen.AddText(LoadingText(m_Screen, 0), 0.0f, -9.0f, 32.0f, 1.0f);
    m_ProgressBar = screen.AddProgressBar(0.0f, -10.0f, 16.0f, 1.0f);
    m_Step = 0;
}

void CLoadingState::Leave()
{
    // The controls came from the screen, so their pointers are cleared with it; the getters then
    // give null and ShowProgress skips them.
    m_StepLabel = nullptr;
    m_TipText = nullptr;
    m_ProgressBar = nullptr;
    m_StateScreen.reset();
}

void CLoadingState::Draw(Corvath::IGraphics& graphics)
{
    if (m_StateScreen != nullptr)
    {
        m_StateScreen->Draw(graphics);
    }
}

bool CLoadingState::IsCurtainOpen() const
{
    return m_Curtain->GetState() == CCurtain::OPEN;
}

void CLoadingState::UpdateScreen()
{
    if (m_StateScreen != nullptr)
    {
        m_StateScreen->Update();
    }
}

void CLoadingState::ShowProgress(const int32_t label, const float fill)
{
    if (m_StepLabel != nullptr)
    {
        m_StepLabel->SetString(LoadingText(m_Screen, label));
    }
    if (m_ProgressBar != nullptr)
    {
        m_ProgressBar->SetValue(fill);
    }
}

CLoadCampaignState::CLoadCampaignState(CCore* core, const CCurtain* curtain, const std::string& campaignName,
                                       std::array<Step, kStepCount> steps)
    : CLoadingState(core, CORE_STATE_CAMPAIGN_LOADING, curtain, LoadingScreen::Campaign, campaignName),
      m_Steps(std::move(steps))
{
}

bool CLoadCampaignState::Update()
{
    UpdateScreen();
    // A step blocks until its work is finished, so none starts while the curtain is still moving.
    if (IsCurtainOpen() && !m_Done)
    {
        // The index stays between 0 and 5, because the sixth step sets m_Done and closes this
        // branch.
        const Step& step = m_Steps[static_cast<size_t>(m_Step)];
        // Calling an empty std::function throws, so an empty step is skipped but still counted.
        if (step)
        {
            step();
        }
        ++m_Step;
        m_Done = m_Step == kStepCount;
        // The label is that of the step to come: after the first step it is number 1, with the bar
        // at about 0.17.
        ShowProgress(m_Step, static_cast<float>(m_Step) * kBarPerStep);
    }
    return m_Done;
}

CLoadMissionState::CLoadMissionState(CCore* core, const CCurtain* curtain, const std::string& missionName,
                                     std::array<Step, kStepCount> steps, IMissionPeers& peers)
    : CLoadingState(core, CORE_STATE_MISSION_LOADING, curtain, LoadingScreen::Mission, missionName),
      m_Steps(std::move(steps)), m_Peers(peers)
{
}

bool CLoadMissionState::Update()
{
    UpdateScreen();
    if (m_Done)
    {
        return true;
    }
    // Once the steps are done m_Step serves as a label number, such as 15, which lies outside the
    // array; m_StepsDone keeps it from being used as an index.
    if (IsCurtainOpen() && !m_StepsDone)
    {
        const Step& step = m_Steps[static_cast<size_t>(m_Step)];
        if (step)
        {
            step();
        }
        ++m_Step;
        m_StepsDone = m_Step == kStepCount;
        if (m_StepsDone)
        {
            // Reported once, and before readiness is asked below, so that a mission can begin in
            // the same update as its last step.
            m_Peers.MissionLoaded();
        }
    }
    if (m_StepsDone)
    {
        if (m_Peers.AreAllPlayersReady())
        {
            if (m_Peers.IsHosting())
            {
                m_Peers.SendStart();
            }
            m_Step = kReadyStep;
            m_Done = true;
            return true;
        }
        m_Step = kWaitingLabel;
    }
    // The bar shows 0.2, 0.4 and 0.6 after the first three steps. If players are missing after the
    // fourth, label 15 would give 3.0, which is cut to a full bar.
    ShowProgress(m_Step, std::min(1.0f, static_cast<float>(m_Step) * kBarPerStep));
    return m_Done;
}
