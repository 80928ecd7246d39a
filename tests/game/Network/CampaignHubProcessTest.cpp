// A host and three client computers, each its own process, play the hub with the game's receivers and the
// host's authority over the hub's own shop and trade rules: purchases, a refusal and a trade between
// players on two computers, and every computer ends with the host's money and components.

#include "CampaignNetRig.h"
#include "SpawnSelf.h"

#include "Campaign/CampaignShop.h"
#include "Menu/CampaignMenu/HubShopEconomy.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr const char* kRoleVariable = "QT_CAMPAIGN_HUB_CLIENT";
// The host's word that the last state has been sent: a cursor move, sent after it on every connection.
constexpr uint32_t kEndMark = 3;
// An engine for 70, the goods slot 1 trades (an engine for 10) and slot 2's (a shield for 20).
constexpr int32_t kBought = 3;
constexpr int32_t kSlot1Goods = 4;
constexpr int32_t kSlot2Goods = 6;

void DefineComponents(CFakeCampaign& definitions)
{
    definitions.Define(MakeDefined(kBought, kComponentEngine, 70));
    definitions.Define(MakeDefined(kSlot1Goods, kComponentEngine, 10));
    definitions.Define(MakeDefined(kSlot2Goods, kComponentShield, 20));
}

// One computer's copies of the four slots' players, those of the slots it plays local.
struct SHubComputer
{
    explicit SHubComputer(const std::vector<int>& localSlots)
    {
        DefineComponents(m_Definitions);
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            const bool local = std::find(localSlots.begin(), localSlots.end(), slot) != localSlots.end();
            m_Players[static_cast<size_t>(slot)] =
                std::make_unique<SNetPlayerRig>(slot, m_Definitions, local);
        }
    }
    SNetPlayerRig& Player(int slot) { return *m_Players[static_cast<size_t>(slot)]; }
    // Every slot's money and component ids as one line.
    std::string Dump()
    {
        std::ostringstream out;
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            out << Player(slot).m_Player->GetMoney() << ':';
            for (const int32_t id : Player(slot).InventoryIds())
            {
                out << id << ',';
            }
            out << ';';
        }
        return out.str();
    }

    CFakeCampaign m_Definitions;
    std::array<std::unique_ptr<SNetPlayerRig>, 4> m_Players;
};

// Role 0 plays slots 0 and 1: buys the engine for slot 0 until the money runs out, and trades slot 1's
// goods with slot 2. Role 1 plays slots 2 and 3 and trades slot 2's goods. Role 2 finds every slot taken
// and only watches. Each writes every answer's text it heard and every slot's goods once the host has
// sent its last state.
class CHubClient
{
public:
    explicit CHubClient(int role)
        : m_Role(role), m_Computer(role < 2 ? std::vector<int>{2 * role, 2 * role + 1} : std::vector<int>{})
    {
    }
    ~CHubClient() { m_Machine.m_Net.SetGameReceiver(nullptr); }
    CHubClient(const CHubClient&) = delete;
    CHubClient& operator=(const CHubClient&) = delete;

    int Run(uint16_t port, const std::string& path);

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
    bool Answered(uint32_t request)
    {
        return request != 0 &&
               Until(
                   [&]
                   {
                       return std::any_of(m_Tap.m_Answers.begin(), m_Tap.m_Answers.end(),
                                          [&](const SNetHubAnswer& a) { return a.m_Request == request; });
                   });
    }
    bool Holds(int slot, int32_t id)
    {
        const std::vector<int32_t> held = m_Computer.Player(slot).InventoryIds();
        return std::find(held.begin(), held.end(), id) != held.end();
    }
    bool Join(uint16_t port);
    bool Trade(uint8_t slot, uint8_t partner);
    bool Play();
    std::string HeardTexts() const;

    const int m_Role;
    SNetMachine m_Machine;
    // The receiver outlives the players: the profiles it gives remote players are its own.
    CCampaignNetReceiver m_Receiver{m_Machine.m_Net, [] { return static_cast<CMission*>(nullptr); }};
    CReceiverTap m_Tap{m_Receiver};
    SHubComputer m_Computer;
};

bool CHubClient::Join(const uint16_t port)
{
    VandekNet& net = m_Machine.m_Net;
    net.SetJoinPassword("");
    net.SetGameReceiver(&m_Tap);
    if (!net.Init("") ||
        net.Join(Corvath::test::LoopbackAddress(port)) != Corvath::NetCore::kConnectStarted ||
        !Until([&] { return net.GetServerJoinState() == kJoinJoined; }))
    {
        return false;
    }
    if (m_Role < 2)
    {
        net.AddPlayer();
        net.AddPlayer();
    }
    const auto everySlotTaken = [&]
    {
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            if (!net.GetSlot(slot).m_Present)
            {
                return false;
            }
        }
        return true;
    };
    if (!Until([&] { return net.GetOpenRequestCount() == 0 && everySlotTaken(); }))
    {
        return false;
    }
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        net.AddPlayer(*m_Computer.Player(slot).m_Player);
    }
    return true;
}

// Offers the slot's only component, waits to hear the partner's offer, then picks the partner.
bool CHubClient::Trade(const uint8_t slot, const uint8_t partner)
{
    VandekNet& net = m_Machine.m_Net;
    return Answered(net.RequestHubAction({0, slot, ENetHubAction::TradeOffer, 0, 0, 0, 0})) &&
           Until([&] { return net.GetGoodsVersion(partner) >= 1; }) &&
           Answered(net.RequestHubAction({0, slot, ENetHubAction::TradePick, 0, 0, partner, 0}));
}

bool CHubClient::Play()
{
    VandekNet& net = m_Machine.m_Net;
    if (m_Role == 0)
    {
        const SNetHubRequest buy{0, 0, ENetHubAction::Buy, static_cast<uint32_t>(kBought), 0, 0, 0};
        return Until([&] { return Holds(1, kSlot1Goods); }) && Answered(net.RequestHubAction(buy)) &&
               Answered(net.RequestHubAction(buy)) && Trade(1, 2);
    }
    if (m_Role == 1)
    {
        return Until([&] { return Holds(2, kSlot2Goods); }) && Trade(2, 1);
    }
    return true;
}

std::string CHubClient::HeardTexts() const
{
    std::string texts;
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        for (const SNetHubAnswer& answer : m_Tap.m_Answers)
        {
            if (answer.m_Slot == slot && !answer.m_Text.empty())
            {
                texts += std::to_string(slot) + '=' + answer.m_Text + ';';
            }
        }
    }
    return texts;
}

int CHubClient::Run(const uint16_t port, const std::string& path)
{
    if (!Join(port))
    {
        return 4;
    }
    if (!Play() || !Until([&] { return m_Tap.m_Movements > 0; }))
    {
        return 5;
    }
    std::ofstream out(path);
    out << HeardTexts() << '\n' << m_Computer.Dump() << '\n';
    out.close();
    m_Machine.m_Net.Disconnect();
    return out ? 0 : 6;
}

// One client computer, started by the test after it; its exit status is its result.
TEST(CampaignHubClientProcess, DISABLED_ClientComputer)
{
    const char* const variable = std::getenv(kRoleVariable);
    int role = 0;
    unsigned port = 0;
    char path[256] = {};
    if (variable == nullptr || std::sscanf(variable, "%d:%u:%255s", &role, &port, path) != 3)
    {
        std::_Exit(3);
    }
    int result = 0;
    {
        CHubClient client(role);
        result = client.Run(static_cast<uint16_t>(port), path);
    }
    std::_Exit(result);
}

pid_t StartClient(int role, uint16_t port, const std::string& path)
{
    // The client runs as the test above, after every static object of the program has been built.
    return SpawnSelf(std::string(kRoleVariable) + "=" + std::to_string(role) + ":" + std::to_string(port) +
                         ":" + path,
                     {"--gtest_filter=CampaignHubClientProcess.DISABLED_ClientComputer",
                      "--gtest_also_run_disabled_tests"});
}

// The host plays no slot; it decides by the hub's shop rules on its copies of the clients' players.
class CampaignHubProcessTest : public VandekNetFixture
{
protected:
    void TearDown() override
    {
        m_Host.m_Net.SetGameReceiver(nullptr);
        m_Host.m_Net.SetHubAuthority(nullptr);
    }
    int TakenSlots() const
    {
        int taken = 0;
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            taken += m_Host.m_Net.GetSlot(slot).m_Present ? 1 : 0;
        }
        return taken;
    }
    // Every slot's saved state goes to every client again: a client that attached its players late still
    // ends with the host's.
    void SendEveryState()
    {
        for (int slot = 0; slot < VandekNet::kSlots; ++slot)
        {
            m_Host.m_Net.SendPlayerData(slot);
        }
    }
    // Updates the host, sending every state again about every quarter of a second.
    template <typename Condition> bool HostUntil(Condition condition, bool endMark)
    {
        auto last = std::chrono::steady_clock::now();
        return UpdateUntil(
            [&]
            {
                if (std::chrono::steady_clock::now() - last > std::chrono::milliseconds(250))
                {
                    last = std::chrono::steady_clock::now();
                    SendEveryState();
                    if (endMark)
                    {
                        m_Host.m_Net.SendCursorMove(kEndMark);
                    }
                }
                return condition();
            });
    }

    CCampaignNetReceiver m_Receiver{m_Host.m_Net, nullptr};
    SCampaignShop m_Rules;
    CHubShopEconomy m_Economy{[this] { return SHubShopBook{&m_Rules, &m_Computer.m_Definitions}; }};
    CCampaignHubAuthority m_Authority{m_Host.m_Net, &m_Economy};
    SHubComputer m_Computer{std::vector<int>{}};
};

TEST_F(CampaignHubProcessTest, ThreeClientComputersBuyTradeAndAgreeWithTheHost)
{
    m_Rules.m_InventorySize = 50;
    StartHost("");
    m_Host.m_Net.SetGameReceiver(&m_Receiver);
    m_Host.m_Net.SetHubAuthority(&m_Authority);
    std::vector<pid_t> children;
    std::vector<std::string> paths;
    // One after the other, so that the first two take two slots each and the third none.
    for (int role = 0; role < 3; ++role)
    {
        paths.push_back(::testing::TempDir() + "campaign-hub-" + std::to_string(getpid()) + "-" +
                        std::to_string(role));
        children.push_back(StartClient(role, HostPort(), paths.back()));
        ASSERT_GT(children.back(), 0);
        const size_t joined = static_cast<size_t>(role) + 1;
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == joined; }));
        ASSERT_TRUE(UpdateUntil([&] { return TakenSlots() == std::min(2 * role + 2, 4); }));
    }
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        SNetPlayerRig& player = m_Computer.Player(slot);
        player.m_Player->SetMoney(100);
        m_Host.m_Net.AddPlayer(*player.m_Player);
    }
    m_Computer.Player(1).m_Player->AddInventoryComponent(MakeDefined(kSlot1Goods, kComponentEngine, 10));
    m_Computer.Player(2).m_Player->AddInventoryComponent(MakeDefined(kSlot2Goods, kComponentShield, 20));
    const std::string agreed = "30:3,;100:6,;100:4,;100:;";
    ASSERT_TRUE(HostUntil([&] { return m_Computer.Dump() == agreed; }, false)) << m_Computer.Dump();
    ASSERT_TRUE(HostUntil([&] { return m_Host.m_Net.GetClientConnections().empty(); }, true));
    // Every computer hears every slot's answers: the host's refusal and the exchange's word to both.
    const std::string told = "0=Not enough funds!;1=Trade Successful;2=Trade Successful;";
    for (size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE("client " + std::to_string(i));
        int status = -1;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
        std::ifstream in(paths[i]);
        std::string texts;
        std::string goods;
        std::getline(in, texts);
        std::getline(in, goods);
        EXPECT_EQ(texts, told);
        EXPECT_EQ(goods, agreed);
        std::remove(paths[i].c_str());
    }
}

} // namespace
