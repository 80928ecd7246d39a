/*
 * Stands in for the menu page so that a test can read back what a join reported, without any user
 * interface. Each callback writes to one of three public members, and the test reads those
 * directly or through WasCalled.
 */
#pragma once

#include "Menu/MainMenu/MenuJoinOutcomes.h"
#include "Network/NetSession.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Join page as a join's outcomes reach it: each notice kept in order, the games it lists and the last
// download progress shown.
class RecordingJoinPage final : public IJoinPageOutcomes
{
public:
    void OnJoinFailed(int code) override { m_Calls.push_back("failed " + std::to_string(code)); }
    void OnHostLeft() override { m_Calls.push_back("host left"); }
    void ShowDownloadProgress(float fraction, float) override { m_LastFraction = fraction; }
    void NumberGameEntry(const std::shared_ptr<SNetSession>& game) override { m_Games.push_back(game); }
    void AddGameEntry(const std::shared_ptr<SNetSession>& game) override { m_Games.push_back(game); }
    void OnGameInfo(const std::shared_ptr<SNetSession>&) override {}
    // Games compare by pointer, and both entry callbacks append, so this takes out every copy of
    // the same game object.
    void OnGameLost(const std::shared_ptr<SNetSession>& game) override { std::erase(m_Games, game); }
    void AskPassword() override { m_Calls.push_back("password?"); }
    void ShowInvalidPassword() override { m_Calls.push_back("invalid password"); }

    // The whole text must match: a failure is found only with its code, as in "failed 3".
    bool WasCalled(const std::string& call) const
    {
        return std::find(m_Calls.begin(), m_Calls.end(), call) != m_Calls.end();
    }

    std::vector<std::string> m_Calls;
    std::vector<std::shared_ptr<SNetSession>> m_Games;
    std::optional<float> m_LastFraction;
};
