#include "../../engine/File/TempFolder.h"
#include "CampaignDownloadSupport.h"
#include "MemoryIoFile.h"
#include "VandekNetFixture.h"

#include "Network/NetSession.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{

using Corvath::test::MemoryIoFile;
using Corvath::test::PatternBytes;

constexpr char kCampaign[] = "Drift.game";
constexpr char kDownloaded[] = "Campaigns/Downloads/Drift.game";
constexpr char kUserCampaign[] = "Campaigns/Drift.game";

struct DownloadRow
{
    const char* name;
    size_t size;
    bool rightDigest;
    uint64_t maxBytes;
    bool succeeds;
    // A copy long enough for its rate to be measured (0.01 s of the clock or more).
    bool showsRate = false;
};

// A joined client copies the host's published campaign in a folder of the test's, which already holds the
// player's own campaign of the same name.
class VandekNetDownloadTest : public VandekNetFixture, public ::testing::WithParamInterface<DownloadRow>
{
protected:
    void SetUp() override
    {
        m_Folder.WriteFile(kUserCampaign, "mine");
        m_Folder.MakeFolder("Campaigns/Downloads");
    }
    SNetMachine& DownloadingClient()
    {
        SNetMachine& client = AddClient();
        client.m_Net.SetMainMenu(&m_Menu);
        client.m_Net.SetDownloadLimits(PatientLimits());
        client.m_Net.SetCampaignDownloaded([this](const std::string& name, const CampaignDigest& digest)
                                           { m_Joined.emplace_back(name, digest); });
        return client;
    }
    SNetMachine& JoinedClient()
    {
        SNetMachine& client = DownloadingClient();
        EXPECT_TRUE(JoinAndWait(client));
        return client;
    }
    // Only the client is updated for the time given; true once it is joined.
    static bool UpdateClientUntilJoined(SNetMachine& client, const std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end)
        {
            client.m_Net.Update();
            if (client.m_Net.GetServerJoinState() == kJoinJoined)
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Every update moves the client's clock on, so that the copy has a rate.
    bool UpdateUntilEnded(SNetMachine& client)
    {
        return UpdateUntil(
            [&]
            {
                client.m_Time.Advance(0.01);
                client.m_Clock.Update();
                return !client.m_Net.IsDownloading();
            });
    }

    TempFolder m_Folder;
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    DownloadMenu m_Menu;
    std::vector<std::pair<std::string, CampaignDigest>> m_Joined;
};

TEST_P(VandekNetDownloadTest, TheCopyIsPutInPlaceOnlyWhenWholeAndItsDigestMatches)
{
    const DownloadRow& row = GetParam();
    StartHost();
    const std::vector<uint8_t> content = PatternBytes(row.size);
    ASSERT_TRUE(m_Host.m_Net.PublishCampaignFile(*new MemoryIoFile(content)));
    SNetMachine& client = JoinedClient();
    client.m_Net.SetDownloadLimits(PatientLimits(row.maxBytes));
    CampaignDigest digest = DigestOf(content);
    digest[0] ^= row.rightDigest ? 0 : 1;
    ASSERT_TRUE(client.m_Net.DownloadCampaign(kCampaign, digest));
    ASSERT_TRUE(UpdateUntilEnded(client));

    EXPECT_EQ(ReadWholeFile(kUserCampaign), std::vector<uint8_t>({'m', 'i', 'n', 'e'}))
        << "the player's own campaign is never replaced";
    EXPECT_FALSE(std::filesystem::exists(std::string(kDownloaded) + ".new"));
    if (row.succeeds)
    {
        EXPECT_EQ(ReadWholeFile(kDownloaded), content);
        ASSERT_EQ(m_Joined.size(), 1u);
        EXPECT_EQ(m_Joined.front().first, kCampaign);
        EXPECT_EQ(m_Joined.front().second, digest);
        EXPECT_EQ(m_Menu.m_Fraction, 1.0f);
        EXPECT_TRUE(!row.showsRate || m_Menu.m_Rate > 0.0f) << "rate " << m_Menu.m_Rate;
        EXPECT_FALSE(m_Menu.m_Failed.has_value());
        return;
    }
    EXPECT_FALSE(std::filesystem::exists(kDownloaded));
    EXPECT_TRUE(m_Joined.empty());
    EXPECT_EQ(m_Menu.m_Failed, kJoinFailedDownload);
    EXPECT_TRUE(UpdateUntil([&] { return client.m_Net.GetServerConnection() == nullptr; }))
        << "a client without the campaign leaves the host";
}

constexpr uint64_t kNoLimit = uint64_t{256} * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(Copies, VandekNetDownloadTest,
                         ::testing::Values(DownloadRow{"Whole", 2 * 1024 * 1024, true, kNoLimit, true, true},
                                           DownloadRow{"OneByte", 1, true, kNoLimit, true},
                                           DownloadRow{"WrongDigest", 300000, false, kNoLimit, false},
                                           DownloadRow{"Empty", 0, true, kNoLimit, false},
                                           DownloadRow{"OverTheLimit", 5000, true, 4999, false},
                                           DownloadRow{"AtTheLimit", 5000, true, 5000, true}),
                         [](const ::testing::TestParamInfo<DownloadRow>& info)
                         { return std::string(info.param.name); });

TEST_F(VandekNetDownloadTest, APackOnDiskIsServedByItsPath)
{
    StartHost();
    const std::vector<uint8_t> content = PatternBytes(70000);
    m_Folder.WriteFile("Host/Drift.game", std::string(content.begin(), content.end()));
    EXPECT_FALSE(m_Host.m_Net.PublishCampaignFile(std::string("Host/Missing.game")));
    ASSERT_TRUE(m_Host.m_Net.PublishCampaignFile(std::string("Host/Drift.game")));
    SNetMachine& client = JoinedClient();
    ASSERT_TRUE(client.m_Net.DownloadCampaign(kCampaign, DigestOf(content)));
    ASSERT_TRUE(UpdateUntilEnded(client));
    EXPECT_EQ(ReadWholeFile(kDownloaded), content);
    EXPECT_EQ(m_Joined.size(), 1u);
}

// The core offers the pack before it begins hosting; the offer is served once hosting has begun.
TEST_F(VandekNetDownloadTest, APackTheCoreOffersIsServedByTheHostingItBegins)
{
    ASSERT_TRUE(m_Host.m_Net.Init(""));
    const std::vector<uint8_t> content = PatternBytes(9000);
    m_Folder.WriteFile("Host/Drift.game", std::string(content.begin(), content.end()));
    ICoreNetwork& core = m_Host.m_Net;
    core.OfferFile("Host/Drift.game");
    SNetSession session;
    session.m_CampaignName = "Drift";
    core.BeginHosting(session);
    ASSERT_TRUE(m_Host.m_Net.IsHosting());
    SNetMachine& client = JoinedClient();
    ASSERT_TRUE(client.m_Net.DownloadCampaign(kCampaign, DigestOf(content)));
    ASSERT_TRUE(UpdateUntilEnded(client));
    EXPECT_EQ(ReadWholeFile(kDownloaded), content);
    EXPECT_EQ(m_Joined.size(), 1u);
}

// A joiner asks for the campaign the moment it hears it was accepted; the host's main thread may not have
// run again by the time the request reaches it.
TEST_F(VandekNetDownloadTest, ACopyAskedForAsSoonAsTheJoinIsAcceptedIsServed)
{
    StartHost();
    const std::vector<uint8_t> content = PatternBytes(3000);
    ASSERT_TRUE(m_Host.m_Net.PublishCampaignFile(*new MemoryIoFile(content)));
    SNetMachine& client = DownloadingClient();
    Join(client);
    // Each update of the host is followed by updates of the client alone, so that the client's request
    // leaves while the host stands still.
    bool joined = false;
    for (int step = 0; step < 400 && !joined; ++step)
    {
        m_Host.m_Net.Update();
        joined = UpdateClientUntilJoined(client, std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(joined);
    ASSERT_TRUE(client.m_Net.DownloadCampaign(kCampaign, DigestOf(content)));
    // The request reaches the host's worker while its main thread does not run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(UpdateUntilEnded(client));
    EXPECT_EQ(ReadWholeFile(kDownloaded), content);
    EXPECT_EQ(m_Joined.size(), 1u);
}

TEST_F(VandekNetDownloadTest, ANameFromTheHostThatIsNoSafeCampaignFileNameAsksNothing)
{
    StartHost();
    ASSERT_TRUE(m_Host.m_Net.PublishCampaignFile(*new MemoryIoFile(PatternBytes(10))));
    SNetMachine& client = JoinedClient();
    for (const char* const name : {"../Drift.game", "Cache/Drift.game", "..\\Drift.game", "C:Drift.game",
                                   "Drift.xmap", "Dr\nift.game", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(client.m_Net.DownloadCampaign(name, {}));
        EXPECT_FALSE(client.m_Net.IsDownloading());
    }
    EXPECT_FALSE(std::filesystem::exists("Drift.game"));
    EXPECT_FALSE(m_Menu.m_Failed.has_value());
}

} // namespace
