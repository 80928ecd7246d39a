#pragma once

// A second computer on this one that joins a game through the Join page's calls, as the main menu does,
// and keeps what the join tells the page and which campaign it learns.

#include "RecordingJoinPage.h"

#include "Menu/MainMenu/MenuCoreGames.h"
#include "Network/VandekNet.h"

#include "System/SystemClock.h"

#include <arpa/inet.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LoopbackJoiner
{
public:
    LoopbackJoiner()
        : m_Client(m_Clock), m_Games([](ICampaignEntry&, const SCampaignSaveEntry*) {}, m_Client,
                                     [this](const std::string& name, const CampaignDigest& digest)
                                     {
                                         m_Joined.emplace_back(name, digest);
                                         return true;
                                     })
    {
    }
    LoopbackJoiner(const LoopbackJoiner&) = delete;
    LoopbackJoiner& operator=(const LoopbackJoiner&) = delete;

    // False when the client's network does not start.
    bool Init()
    {
        if (!m_Client.Init(""))
        {
            return false;
        }
        m_Games.AttachJoinPage(&m_Page);
        return true;
    }
    // Asks the game on this computer's port (host order) to take us.
    void Join(const uint16_t port) { m_Games.JoinAddress(htonl(INADDR_LOOPBACK), htons(port)); }
    void Update() { m_Client.Update(); }
    // The join has ended: a campaign was learnt or the page was told something.
    bool Answered() const { return !m_Joined.empty() || !m_Page.m_Calls.empty(); }
    void Leave()
    {
        m_Games.AttachJoinPage(nullptr);
        m_Client.Disconnect();
    }

    // Each campaign the join learnt: its pack's file name and digest.
    const std::vector<std::pair<std::string, CampaignDigest>>& Joined() const { return m_Joined; }
    const RecordingJoinPage& Page() const { return m_Page; }

private:
    Corvath::SystemClock m_Clock;
    VandekNet m_Client;
    std::vector<std::pair<std::string, CampaignDigest>> m_Joined;
    RecordingJoinPage m_Page;
    CMenuCoreGames m_Games;
};
