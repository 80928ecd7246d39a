/*
 * Checks how a campaign is hosted: a session record is built, the pack file is offered to the
 * network, the campaign's states are pushed and hosting begins. As the doubles share one journal,
 * the tests can pin down that order and also how far a failed attempt got. The campaign file and
 * the pack file hold different bytes, which shows which of the two is digested and offered. On
 * success the caller receives the record that the network hosts with; on failure it gets null, and
 * nothing is offered, pushed or hosted.
 */
#include "GameStartDoubles.h"

#include "Core/Core.h"
#include "Core/GameStarts.h"
#include "Core/HostedSession.h"
#include "Core/Overlays/Curtain.h"
#include "Core/States/CampaignState.h"
#include "Core/States/CoreState.h"
#include "Vandek/GameConfig.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GameStartTesting;

namespace
{

// The SHA-1 digest of "abc".
constexpr CampaignDigest kAbc = {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                                 0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};

// A campaign whose pack file holds "abc" and whose campaign file inside it holds other bytes.
class HostedSessionTest : public ::testing::Test
{
protected:
    HostedSessionTest()
    {
        m_Folder.WriteFile("Drift/Campaign.xcam", "the campaign file");
        m_Folder.WriteFile("Campaigns/Drift.game", "abc");
        m_Starts.m_Core = m_Core;
        m_Starts.m_Network = &m_Network;
        m_Starts.m_CampaignMaker = &m_Maker;
        // Keeps the states instead of giving them to the core, so a test can inspect them or
        // update the loading state itself.
        m_Starts.m_Push = [this](std::unique_ptr<ICoreState> state)
        {
            m_Journal.push_back("push " + std::to_string(state->Kind()));
            m_Pushed.push_back(std::move(state));
        };
    }
    ~HostedSessionTest() override
    {
        // The states must go before the core shuts down; left to the member destructors they would
        // go after it.
        m_Pushed.clear();
        m_Core->Shutdown();
    }

    CFakeCampaignEntry Drift()
    {
        return CFakeCampaignEntry(m_Journal, m_Folder.Path("Drift/Campaign.xcam"),
                                  m_Folder.Path("Campaigns/Drift.game"));
    }

    TempFolder m_Folder;
    SGameConfig m_Config;
    // Stands before the doubles that write to it, so it is built earlier and destroyed later than
    // they are.
    Journal m_Journal;
    CCore* const m_Core = CCore::Instance();
    GameTesting::SGameFixture m_Game;
    CRecordingNetwork m_Network{m_Journal};
    CRecordingCampaignMaker m_Maker{m_Journal, m_Game};
    SGameStarts m_Starts;
    std::vector<std::unique_ptr<ICoreState>> m_Pushed;
};

TEST_F(HostedSessionTest, TheRecordDescribesTheCampaignTheHostAndThePack)
{
    m_Config.m_Name = "Orbital Crew";
    CFakeCampaignEntry drift = Drift();
    // The time is given in seconds: 12.3456789 s is 12345678.9 microseconds, which is stored as
    // 12345678, where rounding would give 12345679. The value is chosen to tell the two apart.
    const std::unique_ptr<SNetSession> session =
        HostCampaignStates(m_Starts, m_Config, 12.3456789, drift, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->m_State, 0u);
    EXPECT_EQ(session->m_StartTime, 12345678u) << "microseconds, truncated";
    // The test sets no port, so this is the default of SGameConfig.
    EXPECT_EQ(session->m_Port, 11334u);
    EXPECT_EQ(session->m_CampaignName, "Drift Nebula");
    // Only the last part of the pack's path goes into the record, not the host's folders.
    EXPECT_EQ(session->m_FileName, "Drift.game");
    EXPECT_EQ(session->m_Description, "Three sectors of ice");
    EXPECT_EQ(session->m_Author, "Ana");
    EXPECT_EQ(session->m_HostName, "Orbital Crew");
    EXPECT_EQ(session->m_Digest, kAbc) << "the pack file's, not the campaign file's";
}

// The pack has to be open while it is offered and closed again before the first state is pushed.
// Hosting begins only after both states are pushed, so the network does not announce a session
// whose campaign could not be started.
TEST_F(HostedSessionTest, ThePackIsOfferedAndClosedBeforeTheStatesAndHostingComesLast)
{
    CFakeCampaignEntry drift = Drift();
    const std::unique_ptr<SNetSession> session = HostCampaignStates(m_Starts, m_Config, 1.0, drift, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(m_Journal, (Journal{"entry open", "network offer file", "entry close", "push 5", "push 6",
                                  "network begin hosting"}));
    EXPECT_EQ(m_Network.m_Offered, "abc") << "joining computers get the pack file";
    // Compares addresses: the network works with the very record the caller gets, so the caller
    // has to keep it for as long as the network uses it.
    EXPECT_EQ(m_Network.m_Session, session.get()) << "the network hosts with the record it is given";
    EXPECT_FALSE(drift.IsOpen());
    ASSERT_EQ(m_Pushed.size(), 2u);
    EXPECT_EQ(m_Pushed[0]->Kind(), CORE_STATE_CAMPAIGN);
    EXPECT_EQ(m_Pushed[1]->Kind(), CORE_STATE_CAMPAIGN_LOADING);
}

// Follows the saved game from the hosting call to the campaign maker by updating the pushed
// loading state until it is done.
TEST_F(HostedSessionTest, TheCampaignLoadingPushedContinuesTheSavedGameChosen)
{
    const SVolumeSetting master;
    CCurtain curtain(master);
    curtain.Open();
    // One update of a second takes the curtain from opening to fully open, which the next line
    // makes sure of before the loading state is given it.
    curtain.Update(1.0f);
    ASSERT_EQ(curtain.GetState(), CCurtain::OPEN);
    m_Starts.m_Curtain = &curtain;
    CFakeCampaignEntry drift = Drift();
    const SCampaignSaveEntry save{"Orbital Crew"};
    ASSERT_NE(HostCampaignStates(m_Starts, m_Config, 1.0, drift, &save), nullptr);
    ASSERT_EQ(m_Pushed.size(), 2u);

    m_Journal.clear();
    ICoreState& loading = *m_Pushed[1];
    // The limit of ten leaves room for the six steps and turns a loading that never ends into a
    // failed check instead of a hang.
    for (int update = 0; update < 10 && !loading.Update(); ++update)
    {
    }
    EXPECT_TRUE(loading.IsDone());
    EXPECT_EQ(m_Journal, (Journal{"maker create campaign", "maker entry Drift Nebula save Orbital Crew",
                                  "campaign load or create", "campaign initialize", "maker load saved state",
                                  "campaign start"}));
    // The cast relies on the campaign state being pushed first and its loading second. It shows
    // that the loading filled this state and not one of its own.
    EXPECT_EQ(static_cast<CCampaignState&>(*m_Pushed[0]).GetCampaign(), m_Maker.m_Made);
}

// Builds the record directly, without the network or any pushes. The four cases cross an empty and
// a set password with the default and another port, so neither setting can be seen to affect the
// other.
TEST_F(HostedSessionTest, OnlyAHostPasswordSetsThePasswordFlagAndThePortIsTheConfiguredOne)
{
    const struct
    {
        std::string password;
        uint16_t port;
        uint32_t flags;
    } cases[] = {
        {"", 11334, 0},
        {"x", 11334, kSessionHasPassword},
        {"letmein", 20000, kSessionHasPassword},
        {"", 20000, 0},
    };
    const CFakeCampaignEntry drift = Drift();
    for (const auto& c : cases)
    {
        m_Config.m_Password = c.password;
        m_Config.m_HostPort = c.port;
        const SNetSession session = MakeHostedSession(drift, m_Config, 0.0);
        EXPECT_EQ(session.m_Flags, c.flags) << "'" << c.password << "'";
        EXPECT_EQ(session.m_Port, c.port);
    }
}

// The journals show how far each attempt got. Without a network or a maker the entry is not even
// opened. If the entry opens but its pack file is missing, it is closed again. If it was open
// before, the attempt to open it fails and it must not be closed, because whoever opened it still
// needs it.
TEST_F(HostedSessionTest, NothingIsHostedWhenThePackDoesNotOpenOrNothingCanBePlayed)
{
    SGameStarts noNetwork = m_Starts;
    noNetwork.m_Network = nullptr;
    SGameStarts noMaker = m_Starts;
    noMaker.m_CampaignMaker = nullptr;
    const struct
    {
        const char* what;
        std::string campaignFile;
        std::string packPath;
        bool openAlready;
        const SGameStarts* starts;
        Journal journal;
    } cases[] = {
        {"the pack does not open",
         m_Folder.Path("Gone/Campaign.xcam"),
         m_Folder.Path("Campaigns/Gone.game"),
         false,
         &m_Starts,
         {"entry open"}},
        {"the entry is open already",
         m_Folder.Path("Drift/Campaign.xcam"),
         m_Folder.Path("Campaigns/Drift.game"),
         true,
         &m_Starts,
         {"entry open"}},
        {"the pack file is not where the entry says",
         m_Folder.Path("Drift/Campaign.xcam"),
         m_Folder.Path("Campaigns/Gone.game"),
         false,
         &m_Starts,
         {"entry open", "entry close"}},
        {"no network object",
         m_Folder.Path("Drift/Campaign.xcam"),
         m_Folder.Path("Campaigns/Drift.game"),
         false,
         &noNetwork,
         {}},
        {"no campaign maker",
         m_Folder.Path("Drift/Campaign.xcam"),
         m_Folder.Path("Campaigns/Drift.game"),
         false,
         &noMaker,
         {}},
    };
    for (const auto& c : cases)
    {
        CFakeCampaignEntry entry(m_Journal, c.campaignFile, c.packPath);
        if (c.openAlready)
        {
            // Opens the entry ahead of the call. The journal is cleared afterwards, so the "entry
            // open" expected in that case is the one from the hosting attempt.
            ASSERT_NE(entry.Open(false, false), nullptr);
        }
        m_Journal.clear();
        EXPECT_EQ(HostCampaignStates(*c.starts, m_Config, 1.0, entry, nullptr), nullptr) << c.what;
        EXPECT_EQ(m_Journal, c.journal) << c.what;
        EXPECT_EQ(entry.IsOpen(), c.openAlready) << c.what << ": an entry opened elsewhere stays open";
        EXPECT_TRUE(m_Pushed.empty()) << c.what;
        EXPECT_FALSE(m_Network.m_Hosting) << c.what;
        EXPECT_TRUE(m_Network.m_Offered.empty()) << c.what;
    }
}

} // namespace
