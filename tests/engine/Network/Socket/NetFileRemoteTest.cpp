/*
 * Plays a scripted owner against the real requesting side, to pin down which chunks complete a
 * read, which are passed over and which fail it. The owner answers the open by itself, while the
 * test sends the chunks by hand with the I/O id that the owner caught from the read request. SetUp
 * brings the link to the point where m_Remote is open; each row then submits one read, sends its
 * chunks with a size answer behind them as a marker, and looks at the request.
 */
#include "Network/NetFileRemote.h"
#include "Eventually.h"
#include "FakeSession.h"
#include "File/IoRequest.h"
#include "MemoryIoFile.h"
#include "Network/NetFileMessage.h"
#include "Network/NetFileServer.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Corvath::test
{

namespace
{

constexpr uint16_t kBase = ProtocolManager::kFirstEngineId;
constexpr uint16_t kCampaign = NetFileServer::kCampaignHandle;

// An owner that answers opens and keeps the I/O id of the last read asked, so that a test sends the chunks.
class ScriptedOwner final : public ProtocolHandler
{
public:
    void Attach(PacketizedSocket&) override {}
    void Detach(PacketizedSocket&) override {}
    // Packets may be handled off the test's thread, which is why the fields the test reads are
    // atomic.
    bool HandlesOnMainThread() const override { return false; }
    uint16_t IdCount() const override { return NetFile::kIdCount; }
    void OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, uint16_t localId) override
    {
        if (localId == NetFile::kOpen)
        {
            const std::optional<NetFile::Open> open = NetFile::ReadOpen(*packet);
            socket.Send(
                NetFile::BuildOpenReply(kBase, {open->m_Request, open->m_Handle, NetFile::kStatusFound}));
        }
        if (localId == NetFile::kIoRequest)
        {
            // The id is stored before the flag, so a test that sees m_Asked set finds the id of
            // that request in m_Io.
            m_Io = NetFile::ReadIoRequest(*packet)->m_Io;
            m_Asked = true;
        }
    }

    std::atomic<uint16_t> m_Io{0};
    std::atomic<bool> m_Asked{false};
};

class Session final : public FakeSession
{
public:
    explicit Session(ProtocolHandler& handler) : m_Handler(handler) {}
    ~Session() override { Shutdown(); }
    bool Start() { return Initialise() && GetProtocolManager().Register(m_Handler, kBase); }

private:
    ProtocolHandler& m_Handler;
};

// One chunk the owner sends: its index, the bytes it claims and carries, and the read result.
struct SentChunk
{
    // Place in the read, counted in chunks of 4,096 bytes: index 1 starts at byte 4,096 of the
    // read.
    uint16_t index;
    uint32_t bytes;
    // Zero stands for success; the ReadResultError row sends 5, and its read has to fail although
    // all the bytes came.
    uint32_t result = 0;
    // Bytes claimed in the header when they differ from those carried.
    std::optional<uint32_t> claimed = std::nullopt;
};

struct ChunkScriptRow
{
    const char* name;
    uint32_t readBytes;
    std::vector<SentChunk> chunks;
    // How the read stands after the script: still waiting, done or failed.
    enum Outcome
    {
        kWaiting,
        kDone,
        kFailed,
    } outcome;
};

class NetFileRemoteScriptTest : public ::testing::TestWithParam<ChunkScriptRow>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Host.Start());
        ASSERT_TRUE(m_Client.Start());
        ASSERT_TRUE(m_Host.Listen(0, INADDR_LOOPBACK));
        m_Host.SetRole(NetCore::kRoleHosting);
        ASSERT_EQ(m_Client.Connect(LoopbackAddress(m_Host.GetListenPort())), NetCore::kConnectStarted);
        // Both ends must hold the connection before it is admitted at the host and used for the
        // open at the client.
        ASSERT_TRUE(Frames(
            [&] { return m_Host.GetClientConnections().size() == 1 && m_Client.GetServerConnection(); }));
        m_HostSide = m_Host.GetClientConnections().front();
        m_Host.AdmitConnection(*m_HostSide);
        // The open waits until the client's file protocol counts the connection as a peer, which
        // takes further updates after the admission.
        ASSERT_TRUE(Frames([&] { return m_Files.GetPeerCount() == 1; }));
        uint16_t request = 0;
        ASSERT_TRUE(m_Files.Open(*m_Client.GetServerConnection(), kCampaign, request));
        ASSERT_TRUE(Frames(
            [&]
            {
                return m_Files.PollOpen(*m_Client.GetServerConnection(), request, m_Remote) !=
                       NetFileServer::OpenState::kPending;
            }));
        ASSERT_NE(m_Remote, nullptr);
    }
    // Runs after a failed SetUp too, when there may be no remote, hence the null test. The remote
    // is released here while m_Files, which opened it, still exists.
    void TearDown() override
    {
        if (m_Remote != nullptr)
        {
            m_Remote->Release();
        }
    }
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
    // The claimed and the carried size differ only when the row says so: {0, 10, 0, 4096} carries
    // 10 bytes under a header that claims 4,096. The pattern starts anew in each chunk, so the
    // rows are judged by outcome and byte count, not by content.
    void SendChunk(uint16_t io, const SentChunk& chunk)
    {
        NetPacketRef packet = PacketOps::NewPacket(kBase + NetFile::kReadData);
        const std::vector<uint8_t> bytes = PatternBytes(chunk.bytes);
        NetFile::WriteReadData(
            *packet, {kCampaign, io, chunk.claimed.value_or(chunk.bytes), chunk.result, chunk.index}, bytes);
        ASSERT_TRUE(m_HostSide->Send(packet));
    }
    // A size answer after the chunks: once the remote holds it, everything before it was handled.
    void Mark(uint64_t marker)
    {
        ASSERT_TRUE(m_HostSide->Send(NetFile::BuildSizeReply(kBase, {kCampaign, marker})));
        // ScriptedOwner leaves size queries unanswered, so GetSize is called only once the size is
        // known. The marker works because chunks and size answer travel in order down the same
        // connection.
        ASSERT_TRUE(Frames([&] { return m_Remote->IsSizeKnown() && m_Remote->GetSize() == marker; }));
    }

    // The handlers stand before the sessions and so are destroyed after them: each session's
    // Shutdown still finds its handler alive.
    ScriptedOwner m_Owner;
    NetFileServer m_Files;
    Session m_Host{m_Owner};
    Session m_Client{m_Files};
    PacketizedSocket* m_HostSide = nullptr;
    NetFileRemote* m_Remote = nullptr;
};

TEST_P(NetFileRemoteScriptTest, OnlyEveryChunkOnceInItsPlaceCompletesTheRead)
{
    const ChunkScriptRow& row = GetParam();
    std::vector<uint8_t> buffer(row.readBytes);
    IoRequest* const request = IoRequest::Create(m_Remote);
    request->m_Buffer = buffer.data();
    request->m_Count = row.readBytes;
    ASSERT_TRUE(m_Remote->Submit(request));
    // The chunks must carry the read's I/O id, which the owner has only once the request has
    // arrived.
    ASSERT_TRUE(Frames([&] { return m_Owner.m_Asked.load(); }));
    for (const SentChunk& chunk : row.chunks)
    {
        SendChunk(m_Owner.m_Io, chunk);
    }
    Mark(uint64_t{1} << 40);
    if (row.outcome == ChunkScriptRow::kWaiting)
    {
        EXPECT_TRUE(request->IsInFlight());
        // The connection's end fails what still waits.
        m_Host.CloseConnection(*m_HostSide);
        ASSERT_TRUE(Frames([&] { return !request->IsInFlight(); }));
        EXPECT_TRUE(request->HasFailed());
    }
    else
    {
        // No more frames are run here: the marker has shown that the chunks were handled, so the
        // outcome must already stand.
        ASSERT_FALSE(request->IsInFlight());
        EXPECT_EQ(request->HasFailed(), row.outcome == ChunkScriptRow::kFailed);
    }
    if (row.outcome == ChunkScriptRow::kDone)
    {
        EXPECT_EQ(request->m_BytesTransferred.load(), row.readBytes);
    }
    // On both branches the read has been seen to end, so the request and its buffer are no longer
    // in use.
    delete request;
}

// A chunk that does not fit is passed over: in RepeatedFirstChunk 8,192 bytes arrive, the full
// count, yet chunk 1 is missing and the read waits. A read of 6,000 bytes leaves 6,000 - 4,096 =
// 1,904 for its last chunk, so one of 4,096 there does not complete it. A chunk shorter than its
// place, or a result other than 0, fails the read at once instead.
INSTANTIATE_TEST_SUITE_P(
    Chunks, NetFileRemoteScriptTest,
    ::testing::Values(
        ChunkScriptRow{"InOrder", 8192, {{0, 4096}, {1, 4096}}, ChunkScriptRow::kDone},
        ChunkScriptRow{"OutOfOrder", 6000, {{1, 1904}, {0, 4096}}, ChunkScriptRow::kDone},
        ChunkScriptRow{"RepeatedFirstChunk", 8192, {{0, 4096}, {0, 4096}}, ChunkScriptRow::kWaiting},
        ChunkScriptRow{"RepeatedThenLast", 8192, {{0, 4096}, {0, 4096}, {1, 4096}}, ChunkScriptRow::kDone},
        ChunkScriptRow{"IndexPastTheRead", 8192, {{2, 4096}, {0, 4096}}, ChunkScriptRow::kWaiting},
        ChunkScriptRow{"LastChunkTooLong", 6000, {{0, 4096}, {1, 4096}}, ChunkScriptRow::kWaiting},
        ChunkScriptRow{"ShortChunk", 8192, {{0, 4096}, {1, 100}}, ChunkScriptRow::kFailed},
        ChunkScriptRow{"ReadResultError", 4096, {{0, 4096, 5}}, ChunkScriptRow::kFailed},
        ChunkScriptRow{"ClaimsMoreThanItCarries", 4096, {{0, 10, 0, 4096}}, ChunkScriptRow::kWaiting},
        ChunkScriptRow{"ClaimsLessThanItCarries", 4096, {{0, 4096, 0, 10}}, ChunkScriptRow::kWaiting}),
    [](const ::testing::TestParamInfo<ChunkScriptRow>& info) { return std::string(info.param.name); });

} // namespace

} // namespace Corvath::test
