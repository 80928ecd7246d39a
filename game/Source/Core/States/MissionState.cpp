#include "Core/States/MissionState.h"

#include "Campaign/CampaignMissions.h"
#include "Core/Core.h"
#include "Core/MissionPeers.h"
#include "Mission/Mission.h"

#include <utility>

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
    SetMission(nullptr);
    m_Peers.LeaveMission();
}

void CMissionState::Finish()
{
    if (m_Mission != nullptr)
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
    if (m_Mission == nullptr || m_Mission->Update())
    {
        m_Done = true;
    }
    return m_Done;
}

void CMissionState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Mission != nullptr)
    {
        m_Drawer.Draw(*m_Mission, graphics);
    }
}

void CMissionState::Resize(int32_t /*x*/, int32_t /*y*/, const int32_t width, const int32_t height)
{
    if (m_Mission != nullptr)
    {
        m_Mission->Resize(0, 0, width, height);
    }
}
