#pragma once

#include "Network/MainMenuNetwork.h"
#include "Network/MissionMenuNetwork.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SNetSession;

// Stands in for the main menu and the mission menu in tests of the network layer: keeps each call, in order,
// with its arguments, so a test can compare the whole sequence. Game records are kept by identity.
class FakeMainMenu : public IMainMenuNetwork, public IMissionMenuNetwork
{
public:
    struct Call
    {
        std::string name;
        int code = 0;
        float fraction = 0.0f;
        float kilobytesPerSecond = 0.0f;
        std::shared_ptr<SNetSession> game;
        std::string playerName;
    };

    void OnJoinFailed(const int code) override { Record("OnJoinFailed").code = code; }
    void OnHostLeft() override { Record("OnHostLeft"); }
    void ShowDownloadProgress(const float fraction, const float kilobytesPerSecond) override
    {
        Call& call = Record("ShowDownloadProgress");
        call.fraction = fraction;
        call.kilobytesPerSecond = kilobytesPerSecond;
    }
    void NumberGameEntry(const std::shared_ptr<SNetSession>& game) override
    {
        Record("NumberGameEntry").game = game;
    }
    void AddGameEntry(const std::shared_ptr<SNetSession>& game) override
    {
        Record("AddGameEntry").game = game;
    }
    void OnGameInfo(const std::shared_ptr<SNetSession>& game) override { Record("OnGameInfo").game = game; }
    void OnGameLost(const std::shared_ptr<SNetSession>& game) override { Record("OnGameLost").game = game; }
    void ShowPlayerDisconnected(const std::string_view name) override
    {
        Record("ShowPlayerDisconnected").playerName = name;
    }

    const std::vector<Call>& Calls() const { return m_Calls; }
    std::vector<std::string> CallNames() const
    {
        std::vector<std::string> names;
        for (const Call& call : m_Calls)
        {
            names.push_back(call.name);
        }
        return names;
    }

private:
    Call& Record(std::string name)
    {
        Call& call = m_Calls.emplace_back();
        call.name = std::move(name);
        return call;
    }

    std::vector<Call> m_Calls;
};
