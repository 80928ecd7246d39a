#pragma once

#include "Core/States/CoreState.h"

#include <cstdint>
#include <memory>

class CCampaign;
class CGame;
class ICampaignSession;

// A campaign being played: its hub between missions, with the missions pushed above it. Done once the
// campaign reports that it has ended. The loading makes and starts the campaign; the state owns it from
// then on.
class CCampaignState : public ICoreState
{
public:
    CCampaignState(CCore* core, ICampaignSession& session);
    ~CCampaignState() override;

    // The session is left (hosting stopped, or the host disconnected) and the campaign saves its state
    // before it is deleted; the core no longer shows it.
    void Leave() override;
    // A mission covers the campaign: its state is saved.
    void Pause() override;
    // Play returns to the hub with the menus' music from the start.
    void Resume() override;
    bool Update() override;
    // The campaign's map with the hub's menus over it; nothing before the loading made it.
    void Draw(Corvath::IGraphics& graphics) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;

    void SetCampaign(std::unique_ptr<CGame> campaign);
    // Null before the loading made it and after Leave.
    CGame* GetCampaign() const { return m_Campaign.get(); }

private:
    ICampaignSession& m_Session;
    std::unique_ptr<CGame> m_Campaign;
    // The owned campaign when it is one that draws, null otherwise.
    CCampaign* m_Drawn = nullptr;
};
