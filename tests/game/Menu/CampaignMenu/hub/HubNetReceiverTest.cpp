#include "HubRig.h"

#include "Core/HubEvents.h"

#include "Network/CampaignNetReceiver.h"
#include "Network/NetMessageLayouts.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log2.h"

#include <algorithm>

namespace
{

using namespace HubTesting;

// The real hub and campaign, with the network object that hosts here (its slots hold the hub's players)
// and the receiver that applies what the other computers send. Ana plays slot 0 at this computer.
class HubNetReceiverTest : public HubRig
{
protected:
    void SetUp() override
    {
        HubRig::SetUp();
        ASSERT_TRUE(m_Network.Init(""));
        ASSERT_TRUE(m_Network.BeginHosting(0, INADDR_LOOPBACK));
        m_Network.CampaignLoaded(*m_Campaign);
        JoinAs(0, "Ana");
        ASSERT_NE(PlayerIn(0), nullptr);
        m_Network.AddPlayer(*PlayerIn(0));
    }
    void TearDown() override
    {
        m_Network.StopHosting();
        // The receiver outlives the campaign's players.
        HubRig::TearDown();
        m_Receiver.reset();
    }

    // What the receiver logs while the step runs.
    template <typename Step> static std::string Logged(Step step)
    {
        Corvath::Log2& log = Corvath::Log2::Instance();
        log.SetEchoLevel(Corvath::LOG_VERBOSE);
        testing::internal::CaptureStderr();
        step();
        const std::string said = testing::internal::GetCapturedStderr();
        log.SetEchoLevel(Corvath::LOG_FATAL);
        return said;
    }

    Corvath::SystemClock& Clock() { return m_Fixture.m_Game.m_SystemClock; }

    VandekNet m_Network{m_Fixture.m_Game.m_SystemClock};
    std::unique_ptr<CCampaignNetReceiver> m_Receiver =
        std::make_unique<CCampaignNetReceiver>(m_Network, nullptr);
};

// The hub hears ready and the computers list through its own events only: the receiver's copy of the same
// message would move a menu twice.
TEST_F(HubNetReceiverTest, ReadyAndTheComputersListReachTheHubOnlyThroughItsEvents)
{
    Menu(0).SetRemote(true);
    m_Receiver->OnReadyChanged(0, true);
    EXPECT_FALSE(Menu(0).IsReady());
    m_Receiver->OnCampaignPlayers({"Hal", {"Ann"}, {0, 1, NetLayout::kNoPlayer, NetLayout::kNoPlayer}});
    EXPECT_TRUE(m_Hub->GetHostComputers().m_Names.empty());
}

TEST_F(HubNetReceiverTest, TheHostsAnswerShowsItsTextOverTheScreenOfThePlayerWhoAsked)
{
    Menu(0).ShowScreen(HUB_MAIN);
    SNetHubAnswer answer;
    answer.m_Slot = 0;
    answer.m_Result = ENetHubResult::Refused;
    answer.m_Text = "Not enough funds!";
    m_Receiver->OnHubAnswer(answer);
    ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE));
    EXPECT_NE(Menu(0).GetPopup(HUB_POPUP_NOTICE)->GetMessage().find("Not enough funds!"), std::string::npos);
    // A slot played elsewhere, and an answer without text, open nothing.
    answer.m_Slot = 1;
    m_Receiver->OnHubAnswer(answer);
    EXPECT_FALSE(Menu(1).IsPopupOpen(HUB_POPUP_NOTICE));
}

TEST_F(HubNetReceiverTest, AnAnswerShowsTheMoneyTheHostsStateLeftThePlayer)
{
    PlayerIn(0)->SetMoney(4321);
    SNetHubAnswer answer;
    answer.m_Slot = 0;
    m_Receiver->OnHubAnswer(answer);
    std::string digits;
    for (const Corvath::CStaticText* digit : Menu(0).GetMoneyDigits())
    {
        const std::string text = TextOf(digit);
        digits += text.substr(text.size() - 1);
    }
    EXPECT_EQ(digits, "0004321");
    EXPECT_FALSE(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE));
}

// The host's player page as a client's hub lists it (through the hub's events): the host first, then the
// connections; a slot names the computer its player plays on; the receiver's latencies fill it in.
TEST_F(HubNetReceiverTest, ThePlayerPageAndTheLatenciesFillTheHostsComputersList)
{
    static_cast<IHubEvents&>(*m_Hub).OnHostComputers({"Hal", "Ann", "Bob"},
                                                     {0, 2, IHubEvents::kNoComputer, 1});
    const SHostComputers& list = m_Hub->GetHostComputers();
    EXPECT_EQ(list.m_Names, (std::vector<std::string>{"Hal", "Ann", "Bob"}));
    EXPECT_EQ(list.m_SlotComputers, (std::array<int32_t, 4>{0, 2, SHostComputers::kNoComputer, 1}));
    EXPECT_EQ(list.m_Latencies, (std::vector<int32_t>{-1, -1, -1}));
    m_Receiver->OnLatencies({{}, {30, 80}});
    EXPECT_EQ(m_Hub->GetHostComputers().m_Latencies, (std::vector<int32_t>{0, 30, 80}));
    m_Receiver->OnLatencies({{}, {45}});
    EXPECT_EQ(m_Hub->GetHostComputers().m_Latencies, (std::vector<int32_t>{0, 45, -1}));
}

struct SSettingsRow
{
    const char* m_Name;
    std::array<uint32_t, 4> m_Words;
    bool m_Taken;
};

class HubNetSettingsTest : public HubNetReceiverTest, public testing::WithParamInterface<SSettingsRow>
{
};

TEST_P(HubNetSettingsTest, TheHostsSettingsReplaceTheCampaignsWhenEveryValueIsInRange)
{
    const SCampaignHostSettings before = m_Campaign->GetHostSettings();
    m_Receiver->OnCampaignSettings({GetParam().m_Words, "Ring Run", ""});
    const SCampaignHostSettings& after = m_Campaign->GetHostSettings();
    if (!GetParam().m_Taken)
    {
        EXPECT_EQ(after.m_Name, before.m_Name);
        EXPECT_EQ(after.m_Difficulty, before.m_Difficulty);
        EXPECT_EQ(after.m_MaxPlayers, before.m_MaxPlayers);
        EXPECT_EQ(after.m_Computers, before.m_Computers);
        EXPECT_EQ(after.m_Networked, before.m_Networked);
        return;
    }
    EXPECT_EQ(after.m_Name, "Ring Run");
    EXPECT_EQ(after.m_Difficulty, static_cast<int32_t>(GetParam().m_Words[0]));
    EXPECT_EQ(after.m_MaxPlayers, static_cast<int32_t>(GetParam().m_Words[1]));
    EXPECT_EQ(after.m_Computers, static_cast<int32_t>(GetParam().m_Words[2]));
    EXPECT_EQ(after.m_Networked, GetParam().m_Words[3] != 0);
}

INSTANTIATE_TEST_SUITE_P(Words, HubNetSettingsTest,
                         testing::Values(SSettingsRow{"Plain", {3, 2, 2, 1}, true},
                                         SSettingsRow{"TheLeast", {1, 0, 1, 0}, true},
                                         SSettingsRow{"TheMost", {5, 4, 8, 1}, true},
                                         SSettingsRow{"DifficultyZero", {0, 2, 2, 1}, false},
                                         SSettingsRow{"DifficultySix", {6, 2, 2, 1}, false},
                                         SSettingsRow{"FivePlayers", {3, 5, 2, 1}, false},
                                         SSettingsRow{"NoComputer", {3, 2, 0, 1}, false},
                                         SSettingsRow{"NineComputers", {3, 2, 9, 1}, false},
                                         SSettingsRow{"NetworkedTwo", {3, 2, 2, 2}, false}),
                         [](const auto& info) { return info.param.m_Name; });

// The host's cursor move reaches the campaign once the controlling player is known, and is not sent on
// again by the computer that follows it.
TEST_F(HubNetReceiverTest, TheCursorFollowsTheHostsMoveUnderTheControllingPlayerUnsent)
{
    m_Campaign->SetControllingPlayer(nullptr);
    const std::string without = Logged([&] { m_Receiver->OnCampaignMovement(CCampaign::kEast); });
    EXPECT_NE(without.find("ControlPlayer is NULL in MoveCursor"), std::string::npos) << without;
    m_Receiver->OnControllerChanged(0);
    EXPECT_EQ(m_Campaign->GetControllingPlayer(), PlayerIn(0));
    m_Fixture.m_Journal.clear();
    const std::string with = Logged([&] { m_Receiver->OnCampaignMovement(CCampaign::kEast); });
    EXPECT_NE(with.find("Cursor move direction 0"), std::string::npos) << with;
    EXPECT_EQ(std::count(m_Fixture.m_Journal.begin(), m_Fixture.m_Journal.end(), "net move 0"), 0);
    const std::string past = Logged([&] { m_Receiver->OnCampaignMovement(6); });
    EXPECT_NE(past.find("Cursor move 6 not applied"), std::string::npos) << past;
    EXPECT_EQ(past.find("Cursor move direction 6"), std::string::npos) << past;
}

} // namespace
