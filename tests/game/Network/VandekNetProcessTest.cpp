/*
 * Checks joining and starting with real client processes instead of several machines in one. The
 * test starts its own executable again with an environment variable holding the host's port and an
 * output path; a static initializer sees the variable, runs the client and exits before any test
 * begins. Each client writes its start time and synced random numbers to its file, and the host
 * compares that line with its own values.
 */
#include "VandekNetFixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace
{

constexpr const char* kClientVariable = "QT_VANDEK_NET_CLIENT";
// Both sides draw this many numbers, so the client's line and the expected one have the same
// length.
constexpr int kDraws = 4;

// A client process: joins, adds two players, loads the mission, reports ready and, once started, writes
// its start time and its first synced random numbers to the file.
int RunClient(uint16_t port, const std::string& path)
{
    SNetMachine machine;
    VandekNet& net = machine.m_Net;
    // Keeps the client's network running while it waits, checking the condition after each update.
    const auto update = [&](auto condition)
    {
        return Eventually(
            [&]
            {
                net.Update();
                return condition();
            });
    };
    if (!net.Init(""))
    {
        return 4;
    }
    net.SetJoinPassword("pass");
    if (net.Join(Corvath::test::LoopbackAddress(port)) != Corvath::NetCore::kConnectStarted ||
        !update([&] { return net.GetServerJoinState() == kJoinJoined; }))
    {
        return 5;
    }
    net.AddPlayer();
    net.AddPlayer();
    // No open requests means both were answered, not that both were granted: with three clients
    // asking for two slots each, the host may run out.
    if (!update([&] { return net.GetOpenRequestCount() == 0 && net.IsLoading(); }))
    {
        return 6;
    }
    net.Ready();
    if (!update([&] { return net.AllReady(); }))
    {
        return 7;
    }
    std::ofstream out(path);
    out << net.GetStartTime();
    for (int i = 0; i < kDraws; ++i)
    {
        out << ' ' << net.SyncedRandom();
    }
    out << '\n';
    out.close();
    net.Disconnect();
    // The stream is closed before it is tested, so a failed final write gives 8 too. The other
    // codes name the step that failed: 3 the variable, 4 Init, 5 joining, 6 slots or loading, 7
    // the start.
    return out ? 0 : 8;
}

// Its initializer is what turns the process into a client. _Exit ends it at once, without running
// the tests or any static destructors.
const bool kClientRan = []
{
    const char* const role = std::getenv(kClientVariable);
    if (role == nullptr)
    {
        return false;
    }
    unsigned port = 0;
    char path[256] = {};
    // Reads text such as "5000:/tmp/out". The path ends at the first space and is cut at 255
    // characters, which leaves room for the terminator.
    if (std::sscanf(role, "%u:%255s", &port, path) != 2)
    {
        std::_Exit(3);
    }
    std::_Exit(RunClient(static_cast<uint16_t>(port), path));
}();

pid_t StartClient(uint16_t port, const std::string& path)
{
    const std::string variable = std::string(kClientVariable) + "=" + std::to_string(port) + ":" + path;
    // Passes on the current environment plus the new entry, ended by the null that posix_spawn
    // needs. Only pointers are copied, so variable must live until the call returns.
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    return posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) == 0 ? child : -1;
}

class VandekNetProcessTest : public VandekNetFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(VandekNetProcessTest, ClientProcessesJoinTakeSlotsAndStartAtTheHostsTime)
{
    const int clients = GetParam();
    StartHost("pass");
    // No client advances its own clock, so a client that used its own time instead of the host's
    // would write a different start time.
    m_Host.m_Time.Advance(3.5);
    m_Host.m_Clock.Update();
    std::vector<pid_t> children;
    std::vector<std::string> paths;
    for (int i = 0; i < clients; ++i)
    {
        paths.push_back(::testing::TempDir() + "vandek-client-" + std::to_string(getpid()) + "-" +
                        std::to_string(i));
        children.push_back(StartClient(HostPort(), paths.back()));
        ASSERT_GT(children.back(), 0);
    }
    // One client fills two slots; three ask for six, and the count stops at kSlots.
    const int slots = std::min(2 * clients, VandekNet::kSlots);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            int taken = 0;
            for (int slot = 0; slot < VandekNet::kSlots; ++slot)
            {
                taken += m_Host.m_Net.GetSlot(slot).m_Present ? 1 : 0;
            }
            return static_cast<int>(m_Host.m_Net.GetJoinedConnections().size()) == clients && taken == slots;
        }));
    m_Host.m_Net.StartMission(1, 2);
    m_Host.m_Net.Ready();
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
    m_Host.m_Net.Go();
    std::string expected = std::to_string(m_Host.m_Net.GetStartTime());
    for (int i = 0; i < kDraws; ++i)
    {
        expected += ' ' + std::to_string(m_Host.m_Net.SyncedRandom());
    }
    // The host must go on updating until the clients have left, because waitpid below blocks and a
    // client still waiting for the start would then never get it.
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetClientConnections().empty(); }));
    for (size_t i = 0; i < children.size(); ++i)
    {
        int status = -1;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
        std::ifstream in(paths[i]);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, expected) << "client " << i;
        std::remove(paths[i].c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, VandekNetProcessTest, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
