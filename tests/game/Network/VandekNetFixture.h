#pragma once

#include "Eventually.h"
#include "FakeMainMenu.h"
#include "Network/VandekNet.h"
#include "PacketPeer.h"
#include "System/SystemClock.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A clock whose counter moves only when a test moves it.
class SteppedTimeSource final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return m_Microseconds; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return static_cast<uint32_t>(m_Microseconds / 1000); }
    void Advance(double seconds) { m_Microseconds += static_cast<int64_t>(seconds * 1'000'000.0); }

private:
    int64_t m_Microseconds = 0;
};

// One machine of a game: its clock, its menus and its network object.
struct SNetMachine
{
    SNetMachine() : m_Net(m_Clock)
    {
        m_Net.SetMainMenu(&m_Menu);
        m_Net.SetMissionMenu(&m_Menu);
    }

    SteppedTimeSource m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    FakeMainMenu m_Menu;
    VandekNet m_Net;
};

// A host on a loopback port and clients that join it, all updated from the test's thread.
class VandekNetFixture : public ::testing::Test
{
protected:
    void StartHost(const std::string& password = "")
    {
        ASSERT_TRUE(m_Host.m_Net.Init(""));
        m_Host.m_Net.SetHostPassword(password);
        ASSERT_TRUE(m_Host.m_Net.BeginHosting(0, INADDR_LOOPBACK));
    }
    SNetMachine& AddClient(const std::string& password = "")
    {
        m_Clients.push_back(std::make_unique<SNetMachine>());
        SNetMachine& client = *m_Clients.back();
        EXPECT_TRUE(client.m_Net.Init(""));
        client.m_Net.SetJoinPassword(password);
        return client;
    }
    uint16_t HostPort() const { return m_Host.m_Net.GetListenPort(); }
    int Join(SNetMachine& client) { return client.m_Net.Join(Corvath::test::LoopbackAddress(HostPort())); }

    void UpdateAll()
    {
        m_Host.m_Net.Update();
        for (const std::unique_ptr<SNetMachine>& client : m_Clients)
        {
            client->m_Net.Update();
        }
    }
    template <typename Condition> bool UpdateUntil(Condition condition)
    {
        return Eventually(
            [&]
            {
                UpdateAll();
                return condition();
            });
    }
    bool JoinAndWait(SNetMachine& client)
    {
        const size_t joinedBefore = m_Host.m_Net.GetJoinedConnections().size();
        Join(client);
        return UpdateUntil(
            [&]
            {
                return client.m_Net.GetServerJoinState() == kJoinJoined &&
                       m_Host.m_Net.GetJoinedConnections().size() == joinedBefore + 1;
            });
    }

    SNetMachine m_Host;
    std::vector<std::unique_ptr<SNetMachine>> m_Clients;
};

// What the game log said at every level while the step ran, as it echoes it on standard error.
template <typename Step> std::string LoggedBy(Step step)
{
    Corvath::Log2& log = Corvath::Log2::Instance();
    log.SetEchoLevel(Corvath::LOG_VERBOSE);
    testing::internal::CaptureStderr();
    step();
    const std::string said = testing::internal::GetCapturedStderr();
    log.SetEchoLevel(Corvath::LOG_FATAL);
    return said;
}
