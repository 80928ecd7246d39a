/*
 * Runs a campaign download against a host that stops cooperating at a chosen point, and checks
 * that it fails and leaves no file. Two sessions talk over loopback: the host carries SilentOwner,
 * the client the real file server. Each row of the table picks the point of failure, and Frames
 * drives both sessions and the download until the expected state shows. Times are passed to the
 * download by hand, so no test waits for a real timeout.
 */
#include "Network/RemoteCampaignDownload.h"
#include "../../engine/File/TempFolder.h"
#include "Eventually.h"
#include "FakeSession.h"
#include "Network/NetFileServer.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace
{

using Corvath::NetFileServer;
using Corvath::PacketizedSocket;
using Corvath::ProtocolManager;
using EState = CRemoteCampaignDownload::EState;

// Both sessions register their handler at this base, so a packet id means the same local id at
// either end.
constexpr uint16_t kBase = ProtocolManager::kFirstEngineId;

// A host that answers opens as told and never tells a size.
class SilentOwner final : public Corvath::ProtocolHandler
{
public:
    void Attach(PacketizedSocket&) override {}
    void Detach(PacketizedSocket&) override {}
    bool HandlesOnMainThread() const override { return false; }
    uint16_t IdCount() const override { return 13; }
    void OnPacket(PacketizedSocket& socket, const Corvath::NetPacketRef& packet, uint16_t localId) override
    {
        // The answer repeats the request and handle numbers in the order they were read, then adds
        // the status. With answers switched off the open is read by nobody and the client is left
        // waiting.
        if (localId == 1 && m_AnswerOpens)
        {
            uint16_t request = 0;
            uint16_t handle = 0;
            packet->ReadUint16(request);
            packet->ReadUint16(handle);
            Corvath::NetPacketRef reply = Corvath::PacketOps::NewPacket(kBase + 2);
            reply->WriteUint16(request);
            reply->WriteUint16(handle);
            reply->WriteUint32(m_Status);
            socket.Send(reply);
        }
        if (localId == 3)
        {
            m_SizeAsked = true;
        }
    }

    // Set by the test while the host's worker thread may read them.
    std::atomic<bool> m_AnswerOpens{true};
    // Zero lets the download go on to ask the size; any other value used here refuses the open.
    std::atomic<uint32_t> m_Status{0};
    std::atomic<bool> m_SizeAsked{false};
};

class Session final : public Corvath::test::FakeSession
{
public:
    explicit Session(Corvath::ProtocolHandler& handler) : m_Handler(handler) {}
    // Shuts down while the handler still exists: the fixture declares its handlers before its
    // sessions, so they are destroyed after them.
    ~Session() override { Shutdown(); }
    bool Start() { return Initialise() && GetProtocolManager().Register(m_Handler, kBase); }

private:
    Corvath::ProtocolHandler& m_Handler;
};

struct FailureRow
{
    const char* name;
    bool answerOpens;
    uint32_t openStatus;
    bool loseHost;    // while the size is asked
    double lastFrame; // seconds of the last update
};

class RemoteCampaignDownloadTest : public ::testing::TestWithParam<FailureRow>
{
protected:
    void SetUp() override
    {
        m_Folder.MakeFolder("Campaigns/Downloads");
        ASSERT_TRUE(m_Host.Start());
        ASSERT_TRUE(m_Client.Start());
        // Port 0 takes any free port, which is why the client asks GetListenPort for the real one.
        ASSERT_TRUE(m_Host.Listen(0, INADDR_LOOPBACK));
        m_Host.SetRole(Corvath::NetCore::kRoleHosting);
        ASSERT_EQ(m_Client.Connect(Corvath::test::LoopbackAddress(m_Host.GetListenPort())),
                  Corvath::NetCore::kConnectStarted);
        // Both ends must know of the connection: the host needs it for admission, and the client's
        // file server needs its peer before a download can start.
        ASSERT_TRUE(
            Frames([&] { return m_Host.GetClientConnections().size() == 1 && m_Files.GetPeerCount() == 1; }));
        m_HostSide = m_Host.GetClientConnections().front();
        m_Host.AdmitConnection(*m_HostSide);
        // Admission attaches the host's protocols on its next update: a request sent before it is dropped.
        m_Host.Update();
    }
    // The condition runs after both updates in every round, so a condition that calls
    // download.Update also moves the download on.
    template <typename Condition> bool Frames(Condition condition)
    {
        return Eventually(
            [&]
            {
                m_Host.Update();
                m_Client.Update();
                return condition();
            });
    }

    // The order matters at the end of a test: the sessions go first, then their handlers, then the
    // working directory, and the folder last.
    TempFolder m_Folder;
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    SilentOwner m_Owner;
    NetFileServer m_Files;
    Session m_Host{m_Owner};
    Session m_Client{m_Files};
    PacketizedSocket* m_HostSide = nullptr;
};

TEST_P(RemoteCampaignDownloadTest, FailsCleanlyAndLeavesNoFile)
{
    const FailureRow& row = GetParam();
    m_Owner.m_AnswerOpens = row.answerOpens;
    m_Owner.m_Status = row.openStatus;
    CRemoteCampaignDownload download(m_Files, *m_Client.GetServerConnection(), "Drift.game", {}, {});
    ASSERT_TRUE(download.Start(0.0));
    // The time stays at 0.1 however many rounds this takes. The state alone is not enough, since
    // the client enters kSizing before the host has read the question.
    if (row.answerOpens && row.openStatus == 0)
    {
        ASSERT_TRUE(
            Frames([&] { return download.Update(0.1) == EState::kSizing && m_Owner.m_SizeAsked.load(); }));
    }
    // At 0.2 only a tenth of a second has passed since the size was asked, so the failure comes
    // from the lost connection and not from a timeout.
    if (row.loseHost)
    {
        m_Host.CloseConnection(*m_HostSide);
        ASSERT_TRUE(Frames([&] { return download.Update(0.2) == EState::kFailed; }));
    }
    // For a lost host this checks that the failed state stays. For the others it is the frame that
    // fails: the size wait runs from 0.1 to 1.61 and the open wait from 0.0 to 1.51, each 1.51
    // seconds.
    ASSERT_TRUE(Frames([&] { return download.Update(row.lastFrame) == EState::kFailed; }));
    EXPECT_LT(download.GetFraction(), 1.0f);
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Downloads/Drift.game"));
    EXPECT_FALSE(std::filesystem::exists("Campaigns/Downloads/Drift.game.new"));
}

INSTANTIATE_TEST_SUITE_P(Hosts, RemoteCampaignDownloadTest,
                         ::testing::Values(FailureRow{"LostDuringTheSizeQuery", true, 0, true, 0.2},
                                           FailureRow{"SizeNotToldInTime", true, 0, false, 1.61},
                                           FailureRow{"OpenNotAnsweredInTime", false, 0, false, 1.51},
                                           FailureRow{"CampaignNotOffered", true, 2, false, 0.1}),
                         [](const ::testing::TestParamInfo<FailureRow>& info)
                         { return std::string(info.param.name); });

} // namespace
