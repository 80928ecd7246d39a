/*
 * Checks joining and leaving with real processes: the test hosts a session and starts its own
 * program three times as clients. An environment variable tells a started copy that it is a
 * client, and that copy does its work and exits while its globals are being set up, before any
 * test runs. The test keeps updating the host until three clients have left, and then reads how
 * each fared from its exit code.
 */
#include "Eventually.h"
#include "FakeProtocolHandler.h"
#include "FakeSession.h"
#include "PacketPeer.h"
#include "SpawnSelf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Corvath::test
{

namespace
{

constexpr const char* kClientVariable = "QT_NET_SESSION_CLIENT";
constexpr uint16_t kHelloId = 11;

// A client process: connects, says hello with its index, waits for the host's answer and leaves.
int RunClient(uint16_t port, uint16_t index)
{
    FakeSession client;
    // The exit codes tell the failures apart: 3 is a variable that cannot be read, 4 no
    // connection, 5 a hello not sent, 6 no answer or a wrong one.
    if (!client.Initialise() || client.Connect(LoopbackAddress(port)) != NetCore::kConnectStarted ||
        !Eventually([&] { return client.m_ConnectSuccesses.load() == 1; }))
    {
        return 4;
    }
    NetPacketRef hello = PacketOps::NewPacket(kHelloId);
    hello->WriteUint16(index);
    if (!client.GetServerConnection()->Send(hello))
    {
        return 5;
    }
    const bool answered = Eventually(
        [&]
        {
            client.Update();
            return !client.Ids().empty();
        });
    client.Disconnect();
    // The list is looked at only when an answer came, as front() on an empty one is undefined.
    return answered && client.Ids().front() == kHelloId ? 0 : 6;
}

// _Exit ends a client copy right here, without the test runner or the destructors of globals. In
// the parent the variable is not set, so this becomes false and the tests run.
const bool kClientRan = []
{
    const char* const role = std::getenv(kClientVariable);
    if (role == nullptr)
    {
        return false;
    }
    unsigned port = 0;
    unsigned index = 0;
    if (std::sscanf(role, "%u:%u", &port, &index) != 2)
    {
        std::_Exit(3);
    }
    std::_Exit(RunClient(static_cast<uint16_t>(port), static_cast<uint16_t>(index)));
}();

pid_t StartClient(uint16_t port, uint32_t index)
{
    // Written the way sscanf takes it apart above: port 40000 and index 2 give
    // QT_NET_SESSION_CLIENT=40000:2.
    const std::string variable =
        std::string(kClientVariable) + "=" + std::to_string(port) + ":" + std::to_string(index);
    return SpawnSelf(variable);
}

TEST(NetSessionProcessTest, AHostAndThreeClientProcessesJoinAndLeaveWithEveryHandlerDetachedOnce)
{
    FakeSession host;
    FakeProtocolHandler clock(1, true);
    FakeProtocolHandler files(13, false);
    FakeProtocolHandler voice(10, true);
    ASSERT_TRUE(host.Initialise());
    for (FakeProtocolHandler* const handler : {&clock, &files, &voice})
    {
        ASSERT_TRUE(host.GetProtocolManager().RegisterNext(*handler));
    }
    ASSERT_TRUE(host.Listen(0, INADDR_LOOPBACK));
    host.SetRole(NetCore::kRoleHosting);
    host.m_Echo = true;
    std::vector<pid_t> children;
    for (uint32_t index = 1; index <= 3; ++index)
    {
        children.push_back(StartClient(host.GetListenPort(), index));
        ASSERT_GT(children.back(), 0);
    }
    ASSERT_TRUE(Eventually(
        [&]
        {
            // Admitting is once per connection, however often it is asked.
            for (PacketizedSocket* const connection : host.GetClientConnections())
            {
                host.AdmitConnection(*connection);
            }
            host.Update();
            return host.m_ClientsLeft.load() == 3;
        }));
    // The clients have left the session by now, so they need no more host updates while waitpid
    // blocks.
    for (const pid_t child : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
    }
    EXPECT_EQ(host.Ids().size(), 3u);
    EXPECT_TRUE(host.GetClientConnections().empty());
    for (FakeProtocolHandler* const handler : {&clock, &files, &voice})
    {
        // One attach and one detach for each of the three connections, although admission was
        // asked for on every turn of the loop.
        EXPECT_EQ(handler->AttachedAndDetached(), std::make_pair(3, 3));
    }
}

} // namespace

} // namespace Corvath::test
