/*
 * Plays a hub session across four processes: the host in the test itself and three clients that
 * are new runs of the same executable. The parent passes each client its role, port and result
 * path in an environment variable, and the child runs only the disabled client test, which plays
 * the role and writes three lines to the path. The host's fake game decides purchases and trades;
 * ending the mission tells the clients to write their results, which the parent compares with its
 * own ledgers. Clients must be started one after the other, because the roles are written for
 * fixed slots and slots go out in joining order.
 */
#include "NetGameFixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace
{

// Its value has the form role:port:path, written by StartClient and taken apart by the client
// test.
constexpr const char* kRoleVariable = "QT_VANDEK_HUB_CLIENT";
constexpr uint32_t kDoor = 77;
constexpr uint32_t kObject = 12;

// Every slot's money and inventory as one line.
std::string Dump(const std::array<SFakeLedger, 4>& ledgers)
{
    std::ostringstream out;
    for (const SFakeLedger& ledger : ledgers)
    {
        out << ledger.m_Money << ':';
        for (const uint32_t item : ledger.m_Items)
        {
            out << item << ',';
        }
        out << ';';
    }
    return out.str();
}

// One client computer of the hub game. Role 0 plays slots 0 and 1: buys for slot 0 until the money runs
// out and trades slot 1's goods with slot 2. Role 1 plays slots 2 and 3 and trades slot 2's goods. Role 2
// has no slot and only watches. Each writes what its players were told, what it saw of the others, and
// every slot's money and inventory once the host ends the mission.
class CHubClient
{
public:
    CHubClient()
    {
        for (const uint32_t id : {kDoor, kObject})
        {
            // The objects have to exist here first, or "removed" in the result would say nothing
            // about the host's kill.
            m_Game.m_Objects[id] = {};
        }
        m_Machine.m_Net.SetGameReceiver(&m_Game);
    }
    // Returns the process's exit status: 0 for success, 4 when joining failed, 5 when the slots,
    // the role or the mission's end were not reached in time, 6 when the result could not be
    // written.
    int Run(int role, uint16_t port, const std::string& path);

private:
    template <typename Condition> bool Until(Condition condition)
    {
        return Eventually(
            [&]
            {
                m_Machine.m_Net.Update();
                return condition();
            });
    }
    // A refusal is an answer too, so this also ends the wait for role 0's second purchase, which
    // the money does not cover.
    bool Answered(uint32_t request)
    {
        return Until(
            [&]
            {
                return std::any_of(m_Game.m_Answers.begin(), m_Game.m_Answers.end(),
                                   [&](const SNetHubAnswer& a) { return a.m_Request == request; });
            });
    }
    bool Trade(uint8_t slot, uint8_t partner)
    {
        // The order matters: offer the own goods, wait until the partner's first offer has been
        // heard, and only then pick, since a pick made against outdated goods is refused. The last
        // wait ends with the text that reports the outcome.
        VandekNet& net = m_Machine.m_Net;
        return Answered(net.RequestHubAction({0, slot, ENetHubAction::TradeOffer, 0, 0, 0, 0})) &&
               Until([&] { return net.GetGoodsVersion(partner) >= 1; }) &&
               Answered(net.RequestHubAction({0, slot, ENetHubAction::TradePick, 0, 0, partner, 0})) &&
               Until([&] { return !m_Game.TextsFor(slot).empty(); });
    }
    bool Play(int role);

    SNetMachine m_Machine;
    FakeNetGame m_Game;
};

bool CHubClient::Play(const int role)
{
    VandekNet& net = m_Machine.m_Net;
    if (role == 0)
    {
        // The item doubles as the starting signal. The host sets all money before it sends any
        // player data, so once slot 1's item is here the purchases can count on 100.
        if (!Until([&] { return m_Game.m_Ledgers[1].m_Items.size() == 1; }))
        {
            return false;
        }
        net.SendReady(0, true);
        const SNetHubRequest buy{0, 0, ENetHubAction::Buy, 7, 0, 0, 0};
        // The same purchase twice: the first leaves 30 of slot 0's 100, so it cost 70 and the
        // second must be refused.
        return Answered(net.RequestHubAction(buy)) && Answered(net.RequestHubAction(buy)) && Trade(1, 2);
    }
    if (role == 1)
    {
        return Until([&] { return m_Game.m_Ledgers[2].m_Items.size() == 1; }) && Trade(2, 1);
    }
    return true;
}

int CHubClient::Run(const int role, const uint16_t port, const std::string& path)
{
    VandekNet& net = m_Machine.m_Net;
    net.SetJoinPassword("");
    if (!net.Init("") ||
        net.Join(Corvath::test::LoopbackAddress(port)) != Corvath::NetCore::kConnectStarted ||
        !Until([&] { return net.GetServerJoinState() == kJoinJoined; }))
    {
        return 4;
    }
    // Every role asks for two players. For role 2 the four slots are already taken, and its
    // requests are settled by refusals, so the wait below ends for it as well.
    net.AddPlayer();
    net.AddPlayer();
    if (!Until([&] { return net.GetOpenRequestCount() == 0; }) || !Play(role) ||
        !Until([&] { return m_Game.m_Exit.has_value(); }))
    {
        return 5;
    }
    std::ofstream out(path);
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        for (const std::string& text : m_Game.TextsFor(slot))
        {
            out << slot << '=' << text << ';';
        }
    }
    out << '\n'
        << (m_Game.m_Ready[0] ? "ready" : "not ready") << ' ' << (m_Game.m_Doors[kDoor] ? "open" : "shut")
        << ' ' << (m_Game.m_Objects.contains(kObject) ? "alive" : "removed") << ' '
        << (m_Game.m_Settings ? m_Game.m_Settings->m_Text1 : "-") << ' ' << m_Game.m_Movements.size() << '\n'
        << Dump(m_Game.m_Ledgers) << '\n';
    // Closing flushes the file, so a failed write shows in the stream's state and becomes status
    // 6. It comes before Disconnect, so the result is complete when the host sees the client
    // leave.
    out.close();
    net.Disconnect();
    return out ? 0 : 6;
}

pid_t StartClient(int role, uint16_t port, const std::string& path)
{
    const std::string variable =
        std::string(kRoleVariable) + "=" + std::to_string(role) + ":" + std::to_string(port) + ":" + path;
    std::vector<char*> environment;
    // Copies the parent's environment and adds one entry, so the child inherits the rest and the
    // parent's own stays unchanged. The array holds plain pointers, so the string above must live
    // until the spawn.
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    // The client runs as the test below, after every static object of the program has been built.
    char program[] = "/proc/self/exe";
    // Must match the name of the test below exactly. The DISABLED_ prefix keeps that test out of
    // ordinary runs, and the next flag lifts this for the child.
    char filter[] = "--gtest_filter=VandekNetHubClientProcess.DISABLED_ClientComputer";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program, filter, disabled, nullptr};
    pid_t child = -1;
    return posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) == 0 ? child : -1;
}

// One client computer, started by the test after it; its exit status is its result.
TEST(VandekNetHubClientProcess, DISABLED_ClientComputer)
{
    const char* const variable = std::getenv(kRoleVariable);
    int role = 0;
    unsigned port = 0;
    char path[256] = {};
    // The width 255 leaves room for the terminating zero in the buffer. %s stops at white space,
    // so the path must not contain any.
    if (variable == nullptr || std::sscanf(variable, "%d:%u:%255s", &role, &port, path) != 3)
    {
        std::_Exit(3);
    }
    CHubClient client;
    // Ends the process at once, without static destructors or gtest's own summary, so the parent
    // sees exactly the number Run returned.
    std::_Exit(client.Run(role, static_cast<uint16_t>(port), path));
}

class VandekNetHubProcessTest : public NetGameFixture
{
protected:
    int TakenSlots() const
    {
        int taken = 0;
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            taken += m_Host.m_Net.GetSlot(slot).m_Present ? 1 : 0;
        }
        return taken;
    }
};

TEST_F(VandekNetHubProcessTest, ThreeClientComputersBuyTradeAndAgreeWithTheHost)
{
    StartHost("");
    m_Host.m_Net.SetGameReceiver(&m_HostGame);
    m_Host.m_Net.SetHubAuthority(&m_HostGame);
    std::vector<pid_t> children;
    std::vector<std::string> paths;
    // One after the other, so that the first two take two slots each and the third none.
    for (int role = 0; role < 3; ++role)
    {
        // The process id in the name keeps test runs going on at the same time from sharing a
        // file.
        paths.push_back(::testing::TempDir() + "vandek-hub-" + std::to_string(getpid()) + "-" +
                        std::to_string(role));
        children.push_back(StartClient(role, HostPort(), paths.back()));
        ASSERT_GT(children.back(), 0);
        const size_t joined = static_cast<size_t>(role) + 1;
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == joined; }));
        // Expects 2, 4 and again 4 taken slots for roles 0, 1 and 2.
        ASSERT_TRUE(UpdateUntil([&] { return TakenSlots() == std::min(2 * role + 2, 4); }));
    }
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        m_HostGame.m_Ledgers[slot].m_Money = 100;
    }
    m_HostGame.m_Ledgers[1].m_Items = {4};
    m_HostGame.m_Ledgers[2].m_Items = {9};
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        m_Host.m_Net.SendPlayerData(slot);
    }
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            // Role 0 trades only after both purchases have been answered, so the finished exchange
            // of 4 and 9 also means that the refusal is behind it.
            return m_HostGame.m_Ledgers[0].m_Items.size() == 1 &&
                   m_HostGame.m_Ledgers[1].m_Items == std::vector<uint32_t>{9} &&
                   m_HostGame.m_Ledgers[2].m_Items == std::vector<uint32_t>{4};
        }))
        << Dump(m_HostGame.m_Ledgers) << ", decisions " << m_HostGame.m_Decisions;
    m_Host.m_Net.SendCampaignSettings({{1, 2, 3, 4}, "Mendrel", "Hard"});
    m_Host.m_Net.SendCursorMove(3);
    m_Host.m_Net.SetDoorState(kDoor, true);
    m_Host.m_Net.KillObject(kObject, false);
    // Has to be the last message, since each client writes down what it has seen as soon as the
    // mission ends.
    m_Host.m_Net.SendExitMission({1, 0, {1}});
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetClientConnections().empty(); }));
    EXPECT_TRUE(m_HostGame.m_Ready[0]);
    const std::string agreed = Dump(m_HostGame.m_Ledgers);
    // Slot 0 paid 70 of its 100 for item 7, slots 1 and 2 swapped 4 and 9, and slot 3 was never
    // touched.
    EXPECT_EQ(agreed, "30:7,;100:9,;100:4,;100:;");
    // Every computer hears every slot's answers; each hub shows its own players theirs.
    const std::string told = "0=Not enough funds!;1=Trade Successful;2=Trade Successful;";
    for (size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE("client " + std::to_string(i));
        int status = -1;
        // Collects the child, so none is left as a zombie, and makes sure it has ended before its
        // file is read.
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
        std::ifstream in(paths[i]);
        std::string texts;
        std::string seen;
        std::string ledgers;
        std::getline(in, texts);
        std::getline(in, seen);
        std::getline(in, ledgers);
        EXPECT_EQ(texts, told);
        // Client 0's own ready is its hub's; the host passes it to the others.
        EXPECT_EQ(seen, std::string(i == 0 ? "not ready" : "ready") + " open removed Mendrel 1");
        EXPECT_EQ(ledgers, agreed);
        std::remove(paths[i].c_str());
    }
}

} // namespace
