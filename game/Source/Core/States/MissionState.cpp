/*
 * Plays one mission from its making to its results page. The loading calls MakeMission,
 * LoadMission and InitialiseAndStartMission in that order; Update then runs the mission until it
 * reports its end, and from there the results page, if one is made, takes over the updates.
 * SetMission is the one place where m_Mission changes, so the drawer and the core let go of the
 * old mission there.
 */
#include "Core/States/MissionState.h"

#include "Campaign/CampaignMissions.h"
#include "Core/Core.h"
#include "Core/MissionPeers.h"
#include "Menu/MissionResults/MissionResultsMaker.h"
#include "Menu/MissionResults/MissionResultsScreen.h"
#include "Mission/Mission.h"

#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x720, "Source/Core/States/MissionState"};
} // namespace

CMissionState::CMissionState(CCore* core, IMissionPeers& peers)
    : ICoreState(core, CORE_STATE_MISSION), m_Peers(peers), m_Drawer(core)
{
}

CMissionState::~CMissionState()
{
    SetMission(nullptr);
}

// The core stops answering with a mission that goes.
void CMissionState::SetMission(std::unique_ptr<CMission> mission)
{
    m_Drawer.Release();
    // The core is cleared only if this very mission is its current one; a mission set by someone
    // else stays.
    if (m_Core != nullptr && m_Mission != nullptr && m_Core->GetCurrentMission() == m_Mission.get())
    {
        m_Core->SetCurrentMission(nullptr);
    }
    m_Mission = std::move(mission);
}

void CMissionState::MakeMission(ICampaignMissions& campaign)
{
    SetMission(campaign.CreateMission());
}

void CMissionState::LoadMission()
{
    if (m_Mission != nullptr)
    {
        m_Mission->Load(false);
    }
}

void CMissionState::InitialiseAndStartMission()
{
    if (m_Mission != nullptr)
    {
        m_Mission->Initialize();
        m_Mission->Start();
    }
}

void CMissionState::Leave()
{
    m_Results.reset();
    SetMission(nullptr);
    m_Peers.LeaveMission();
}

void CMissionState::Finish()
{
    // Set first, since ShowResults reads it when the mission ends and then makes no page.
    m_Leaving = true;
    if (m_Mission != nullptr && m_Results == nullptr)
    {
        m_Mission->EndOnLeave();
    }
    else
    {
        ICoreState::Finish();
    }
}

// A state whose mission was never made has nothing to play and is left at once.
bool CMissionState::Update()
{
    if (m_Results != nullptr)
    {
        m_Done = m_Done || m_Results->Update();
        return m_Done;
    }
    if (m_Mission == nullptr)
    {
        m_Done = true;
        return m_Done;
    }
    if (m_Mission->GetMode() == CMission::EMode::Ending)
    {
        // Taken before the mission's update, so the frame in which it finishes still uses results
        // from before that update.
        m_EndResults = MissionResultsOf(*m_Mission);
    }
    if (m_Mission->Update())
    {
        ShowResults();
    }
    return m_Done;
}

void CMissionState::ShowResults()
{
    // A mission that finishes without having been seen in Ending mode has no results here and ends
    // the state without a page.
    const bool played = m_EndResults.has_value() && (m_EndResults->m_Result == CMission::kResultSuccess ||
                                                     m_EndResults->m_Result == CMission::kResultFailure);
    if (played && !m_Leaving && m_Core != nullptr)
    {
        m_Results = MakeMissionResultsScreen(*m_Core);
    }
    if (m_Results == nullptr)
    {
        m_Done = true;
        return;
    }
    // m_EndResults holds a value here, as a page is made only when played is true.
    m_Results->Show(*m_EndResults);
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Mission results shown: %s",
                       MissionOutcomeText(m_EndResults->m_Result));
}

void CMissionState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Mission != nullptr)
    {
        m_Drawer.Draw(*m_Mission, graphics);
    }
    if (m_Results != nullptr)
    {
        m_Results->Render(graphics);
    }
}

void CMissionState::Resize(int32_t /*x*/, int32_t /*y*/, const int32_t width, const int32_t height)
{
    if (m_Mission != nullptr)
    {
        m_Mission->Resize(0, 0, width, height);
    }
    if (m_Results != nullptr)
    {
        m_Results->Resize(width, height);
    }
}
