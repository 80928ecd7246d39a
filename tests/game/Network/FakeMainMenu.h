/*
 * Records menu callbacks as plain strings in one list, so a test can compare both which calls came
 * and in what order across the two menu interfaces. Nothing is drawn and no call is refused.
 */
#pragma once

#include "Network/MainMenuNetwork.h"
#include "Network/MissionMenuNetwork.h"

#include <string>
#include <vector>

// The menus as the network layer reaches them: each call is kept in order, by name with its argument.
class FakeMainMenu final : public IMainMenuNetwork, public IMissionMenuNetwork
{
public:
    // The code is part of the recorded text, so a failure with code 3 is kept as "OnJoinFailed 3".
    void OnJoinFailed(int code) override { m_Calls.push_back("OnJoinFailed " + std::to_string(code)); }
    void OnHostLeft() override { m_Calls.push_back("OnHostLeft"); }
    // The two progress values are dropped; the entry shows just that a call came.
    void ShowDownloadProgress(float, float) override { m_Calls.push_back("ShowDownloadProgress"); }
    void NumberGameEntry(const std::shared_ptr<SNetSession>&) override
    {
        m_Calls.push_back("NumberGameEntry");
    }
    void AddGameEntry(const std::shared_ptr<SNetSession>&) override { m_Calls.push_back("AddGameEntry"); }
    void OnGameInfo(const std::shared_ptr<SNetSession>&) override { m_Calls.push_back("OnGameInfo"); }
    void OnGameLost(const std::shared_ptr<SNetSession>&) override { m_Calls.push_back("OnGameLost"); }
    void ShowPlayerDisconnected(std::string_view name) override
    {
        m_Calls.push_back("ShowPlayerDisconnected " + std::string(name));
    }

    const std::vector<std::string>& Calls() const { return m_Calls; }

private:
    std::vector<std::string> m_Calls;
};
