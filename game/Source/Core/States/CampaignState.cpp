/*
 * Runs a campaign's hub as one entry of the core's state stack, passing updates, drawing and
 * resizing on to an owned game that is handed in after construction. Before that hand-over and
 * after Leave there is no game: drawing and resizing then do nothing, and an update ends the
 * state. The session is held by reference and must outlive the state.
 */
#include "Core/States/CampaignState.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignSession.h"
#include "Core/Core.h"
#include "Core/Game.h"
#include "Core/SoundEffects/MenuMusic.h"

#include <utility>

CCampaignState::CCampaignState(CCore* core, ICampaignSession& session)
    : ICoreState(core, CORE_STATE_CAMPAIGN), m_Session(session)
{
}

CCampaignState::~CCampaignState() = default;

void CCampaignState::SetCampaign(std::unique_ptr<CGame> campaign)
{
    m_Campaign = std::move(campaign);
    // The cast gives null for a null game and for one that is not a CCampaign; such a game is
    // still updated, but Draw skips it.
    m_Drawn = dynamic_cast<CCampaign*>(m_Campaign.get());
}

void CCampaignState::Leave()
{
    if (m_Campaign == nullptr)
    {
        return;
    }
    if (m_Session.IsHosting())
    {
        m_Session.StopHosting();
    }
    else
    {
        m_Session.Disconnect();
    }
    m_Campaign->SaveState();
    // The core's pointer is cleared only if it still names this campaign, so another one made
    // current in the meantime is kept.
    if (m_Core != nullptr && m_Core->GetCurrentCampaign() == m_Campaign.get())
    {
        m_Core->SetCurrentCampaign(nullptr);
    }
    m_Drawn = nullptr;
    m_Campaign.reset();
}

void CCampaignState::Pause()
{
    if (m_Campaign != nullptr)
    {
        m_Campaign->SaveState();
    }
}

void CCampaignState::Resume()
{
    PlayMenuMusic();
    if (m_Campaign != nullptr)
    {
        m_Campaign->Start();
    }
}

// A state whose campaign was never made has nothing to play and is left at once.
bool CCampaignState::Update()
{
    if (m_Campaign == nullptr || m_Campaign->Update())
    {
        m_Done = true;
    }
    return m_Done;
}

void CCampaignState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Drawn != nullptr)
    {
        m_Drawn->Draw(graphics, nullptr);
    }
}

void CCampaignState::Resize(int32_t /*x*/, int32_t /*y*/, const int32_t width, const int32_t height)
{
    if (m_Campaign != nullptr)
    {
        m_Campaign->Resize(0, 0, width, height);
    }
}
