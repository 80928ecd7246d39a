/*
 * Runs the file protocol between two sessions over loopback and checks its reads, its refusals and
 * what a lost connection leaves behind. FileLink connects a host and a client, each with one
 * handler; Connect has to succeed before ClientSide or m_HostSide is used, and a file has to be
 * published before its open can succeed. The chunking tests compare the bytes received and, where
 * a row lists them, the reads made on the owner's file. The refusal tests put a recording handler
 * in the client's place and send packets by hand.
 */
#include "Network/NetFileServer.h"
#include "Eventually.h"
#include "FakeProtocolHandler.h"
#include "FakeSession.h"
#include "MemoryIoFile.h"
#include "Network/NetFileMessage.h"
#include "Network/NetFileRemote.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace Corvath::test
{

namespace
{

constexpr uint16_t kBase = ProtocolManager::kFirstEngineId;
constexpr uint16_t kCampaign = NetFileServer::kCampaignHandle;

// A session whose one engine protocol is the handler given, at the first engine id.
class FileSession : public FakeSession
{
public:
    explicit FileSession(ProtocolHandler& handler) : m_Handler(handler) {}
    // Shuts down while m_Handler still refers to a live object. The tests declare their handlers
    // ahead of the FileLink for this, so that the sessions go first.
    ~FileSession() override { Shutdown(); }

    bool Start() { return Initialise() && GetProtocolManager().Register(m_Handler, kBase); }

private:
    ProtocolHandler& m_Handler;
};

// A host and a client over loopback, the client admitted at the host.
class FileLink
{
public:
    FileLink(ProtocolHandler& host, ProtocolHandler& client) : m_Host(host), m_Client(client) {}

    // Starts both sessions, listens, and waits until both ends hold the connection before
    // admitting it. Each step needs the one before, so the first that fails gives false.
    bool Connect()
    {
        if (!m_Host.Start() || !m_Client.Start() || !m_Host.Listen(0, INADDR_LOOPBACK))
        {
            return false;
        }
        m_Host.SetRole(NetCore::kRoleHosting);
        if (m_Client.Connect(LoopbackAddress(m_Host.GetListenPort())) != NetCore::kConnectStarted ||
            !Frames([&]
                    { return m_Host.GetClientConnections().size() == 1 && m_Client.GetServerConnection(); }))
        {
            return false;
        }
        m_HostSide = m_Host.GetClientConnections().front();
        m_Host.AdmitConnection(*m_HostSide);
        // Two frames: the admissions run in each session's update.
        return Frames([] { return true; }) && Frames([] { return true; });
    }
    // Both sessions are updated before the condition is asked, so a call runs at least one frame
    // even for a condition that is already true. Connect counts on that for its two closing
    // frames.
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
    // Needs a connected client, as after a Connect that gave true.
    PacketizedSocket& ClientSide() { return *m_Client.GetServerConnection(); }

    FileSession m_Host;
    FileSession m_Client;
    // Null until Connect has seen the host's end of the connection.
    PacketizedSocket* m_HostSide = nullptr;
};

// Opens the host's campaign handle from the client; null when it did not open.
NetFileRemote* OpenCampaign(FileLink& link, NetFileServer& client)
{
    uint16_t request = 0;
    if (!client.Open(link.ClientSide(), kCampaign, request))
    {
        return nullptr;
    }
    NetFileRemote* remote = nullptr;
    // The result of the wait needs no test: a time-out or a refusal leaves remote null, which is
    // what the callers check.
    link.Frames(
        [&] {
            return client.PollOpen(link.ClientSide(), request, remote) != NetFileServer::OpenState::kPending;
        });
    return remote;
}

// A read on its own thread, so that a fault fails the wait instead of hanging the test.
std::vector<uint8_t> ReadRemote(IoFile& file, uint64_t offset, uint32_t count, bool& completed)
{
    std::vector<uint8_t> bytes(count);
    auto read = std::async(std::launch::async,
                           [&] { return IoRequest::ReadSync(&file, bytes.data(), count, offset); });
    // No session is updated during this wait, so the read has to finish without the help of a
    // frame.
    completed = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!completed)
    {
        return {};
    }
    // Cut to the count really read, so a short read shows up as a shorter vector in the caller's
    // comparison.
    bytes.resize(read.get());
    return bytes;
}

struct ChunkingRow
{
    const char* name;
    size_t fileSize;
    uint64_t offset;
    uint32_t count;
    // Offset and length of each read expected on the owner's file, in order; when empty they are
    // not compared.
    std::vector<std::pair<uint64_t, uint32_t>> reads;
};

class NetFileChunkingTest : public ::testing::TestWithParam<ChunkingRow>
{
};

TEST_P(NetFileChunkingTest, AReadTravelsInChunksOf4096AndArrivesWhole)
{
    const ChunkingRow& row = GetParam();
    NetFileServer host;
    NetFileServer client;
    FileLink link(host, client);
    ASSERT_TRUE(link.Connect());
    const std::vector<uint8_t> content = PatternBytes(row.fileSize);
    // The pointer is kept past Publish, to ask the file afterwards which reads it served.
    auto* const file = new MemoryIoFile(content);
    ASSERT_TRUE(host.Publish(kCampaign, *file));
    NetFileRemote* const remote = OpenCampaign(link, client);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->GetSize(), row.fileSize);

    bool completed = false;
    const std::vector<uint8_t> bytes = ReadRemote(*remote, row.offset, row.count, completed);
    ASSERT_TRUE(completed);
    EXPECT_EQ(bytes, std::vector<uint8_t>(content.begin() + static_cast<ptrdiff_t>(row.offset),
                                          content.begin() + static_cast<ptrdiff_t>(row.offset + row.count)));
    if (!row.reads.empty())
    {
        EXPECT_EQ(file->Reads(), row.reads);
    }
    // At least one shows that the peak is counted at all; the upper bound is the server's limit on
    // chunks read and not yet sent.
    EXPECT_GE(host.GetPeakChunksInFlight(), 1u);
    EXPECT_LE(host.GetPeakChunksInFlight(), NetFileServer::kChunksInFlight);
    remote->Release();
}

// Chunks are counted from the read's offset, not from the file's start: 4,097 bytes from 100 make
// 4,096 at 100 and 1 at 4,196. A read of 10,000 bytes leaves 10,000 - 2 x 4,096 = 1,808 for its
// third chunk. The largest row makes 512 chunks.
INSTANTIATE_TEST_SUITE_P(
    Reads, NetFileChunkingTest,
    ::testing::Values(
        ChunkingRow{"TenThousandBytes", 10000, 0, 10000, {{0, 4096}, {4096, 4096}, {8192, 1808}}},
        ChunkingRow{"FromAnOffset", 10000, 100, 4097, {{100, 4096}, {4196, 1}}},
        ChunkingRow{"OneWholeChunk", 4096, 0, 4096, {{0, 4096}}},
        ChunkingRow{"TheLastByte", 5000, 4999, 1, {{4999, 1}}},
        // Hundreds of chunks: never more than four read and not yet sent.
        ChunkingRow{"TwoMegabytes", 2 * 1024 * 1024, 0, 2 * 1024 * 1024, {}}),
    [](const ::testing::TestParamInfo<ChunkingRow>& info) { return std::string(info.param.name); });

TEST(NetFileServerTest, AReadBeyondTheKnownSizeAndAWriteAreRefusedAtTheRequester)
{
    NetFileServer host;
    NetFileServer client;
    FileLink link(host, client);
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(host.Publish(kCampaign, *new MemoryIoFile(PatternBytes(100))));
    NetFileRemote* const remote = OpenCampaign(link, client);
    ASSERT_NE(remote, nullptr);
    std::vector<uint8_t> buffer(200);
    // Before the size is known: more chunks than an index can count are never asked for.
    EXPECT_FALSE(remote->IsSizeKnown());
    // 256 MiB are 65,536 chunks of 4,096 bytes, all that a 16-bit index can number; the one byte
    // more would need another chunk. The buffer holds only 200 bytes, so the refusal has to come
    // before anything is written to it.
    EXPECT_EQ(IoRequest::ReadSync(remote, buffer.data(), 256u * 1024 * 1024 + 1, 0), 0u);
    // Asking for the size makes it known, so the reads below are held against 100 bytes.
    ASSERT_EQ(remote->GetSize(), 100u);
    // One byte too many from the start, then a single byte at offset 100, where 99 is the last
    // that holds data.
    EXPECT_EQ(IoRequest::ReadSync(remote, buffer.data(), 101, 0), 0u);
    EXPECT_EQ(IoRequest::ReadSync(remote, buffer.data(), 1, 100), 0u);
    EXPECT_EQ(IoRequest::WriteSync(remote, buffer.data(), 10, 0), 0u);
    // Exactly the whole file is still allowed, which also shows that the refusals have left the
    // remote usable.
    EXPECT_EQ(IoRequest::ReadSync(remote, buffer.data(), 100, 0), 100u);
    remote->Release();
}

TEST(NetFileServerTest, AnOpenOfAnUnpublishedHandleIsRefusedAndTheConnectionsStateGoesWithIt)
{
    NetFileServer host;
    NetFileServer client;
    FileLink link(host, client);
    ASSERT_TRUE(link.Connect());
    EXPECT_EQ(OpenCampaign(link, client), nullptr); // nothing published: status "not found"
    ASSERT_TRUE(host.Publish(kCampaign, *new MemoryIoFile(PatternBytes(10))));
    // The earlier refusal does not stick: the same handle opens on the same connection once a file
    // is published.
    NetFileRemote* const remote = OpenCampaign(link, client);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(host.GetPeerCount(), 1u);
    link.m_Host.CloseConnection(*link.m_HostSide);
    // The host closes, and both ends drop their peer. The remote stays an object that can be
    // asked, marked as lost, until it is released.
    ASSERT_TRUE(link.Frames(
        [&] { return remote->IsLost() && host.GetPeerCount() == 0 && client.GetPeerCount() == 0; }));
    std::vector<uint8_t> buffer(10);
    // A read on a lost remote ends with 0 bytes instead of waiting for an owner that is gone.
    EXPECT_EQ(IoRequest::ReadSync(remote, buffer.data(), 10, 0), 0u);
    remote->Release();
}

// Requests sent straight to the host's protocol; whatever answers arrive at the client are recorded.
struct RefusalRow
{
    const char* name;
    // A function, so that the packet is built when its test runs and not while the tests are being
    // registered.
    std::function<NetPacketRef()> request;
};

NetPacketRef RawOpen(uint16_t handle, uint32_t flags)
{
    // The request number 7 is arbitrary: the test looks at which answer comes, not at what it
    // holds.
    return NetFile::BuildOpen(kBase, NetFile::Open{7, handle, flags});
}

NetPacketRef RawRead(uint32_t length, uint64_t offset, uint8_t blocks, uint8_t write)
{
    NetFile::IoRequest request;
    request.m_Handle = kCampaign;
    request.m_Io = 3;
    request.m_Length = length;
    request.m_Offset = offset;
    request.m_ChunkBlocks = blocks;
    request.m_Write = write;
    return NetFile::BuildIoRequest(kBase, request);
}

// Goes past the message builders, to pair a local id with a payload length of the row's choice.
NetPacketRef RawId(uint16_t localId, size_t payload)
{
    NetPacketRef packet = PacketOps::NewPacket(static_cast<uint16_t>(kBase + localId));
    packet->WriteBytes(std::vector<uint8_t>(payload, 0x81));
    return packet;
}

class NetFileRefusalTest : public ::testing::TestWithParam<RefusalRow>
{
};

TEST_P(NetFileRefusalTest, IsNotAnsweredAndTheProtocolGoesOn)
{
    NetFileServer host;
    // Has as many ids as the file protocol and sits at the same base, so an answer from the host
    // is recorded under its own local id.
    FakeProtocolHandler client(NetFile::kIdCount, false);
    FileLink link(host, client);
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(host.Publish(kCampaign, *new MemoryIoFile(PatternBytes(10000))));
    ASSERT_TRUE(link.ClientSide().Send(GetParam().request()));
    // A size query after it: its answer shows that everything before it was handled.
    ASSERT_TRUE(link.ClientSide().Send(NetFile::BuildHandle(kBase, NetFile::kSizeQuery, kCampaign)));
    ASSERT_TRUE(link.Frames([&] { return !client.Calls().empty(); }));
    const std::vector<FakeProtocolHandler::Call> calls = client.Calls();
    // Packets keep their order on the connection, so an answer sent for the bad request ahead of
    // the size reply would stand in this list too. A single call, the size reply, means there was
    // none.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().m_LocalId, NetFile::kSizeReply);
    // Still serving: a good open is answered.
    ASSERT_TRUE(link.ClientSide().Send(RawOpen(kCampaign, NetFile::kOpenFlag)));
    ASSERT_TRUE(link.Frames([&] { return client.Calls().size() == 2; }));
    EXPECT_EQ(client.Calls().back().m_LocalId, NetFile::kOpenReply);
}

// PastTheEnd asks for bytes 9,999 and 10,000 of a file whose last byte is 9,999. In
// OffsetFarBeyond the sum wraps: 0xFFFFFFFFFFFFFFF8 + 16 is 8 in 64 bits, which a check on offset
// plus length alone would let through. 0x0122 lacks bit 15, while 0x8123 has it but is not the
// published handle.
INSTANTIATE_TEST_SUITE_P(
    Requests, NetFileRefusalTest,
    ::testing::Values(RefusalRow{"OpenWithoutBit15", [] { return RawOpen(0x0122, NetFile::kOpenFlag); }},
                      RefusalRow{"OpenWithoutTheFlag", [] { return RawOpen(kCampaign, 0); }},
                      RefusalRow{"OpenTooShort", [] { return RawId(NetFile::kOpen, 7); }},
                      RefusalRow{"WriteRequest", [] { return RawRead(100, 0, 8, 1); }},
                      RefusalRow{"ChunkSizeZero", [] { return RawRead(100, 0, 0, 0); }},
                      RefusalRow{"ChunkSize128", [] { return RawRead(100, 0, 128, 0); }},
                      RefusalRow{"NoBytes", [] { return RawRead(0, 0, 8, 0); }},
                      RefusalRow{"PastTheEnd", [] { return RawRead(2, 9999, 8, 0); }},
                      RefusalRow{"OffsetFarBeyond", [] { return RawRead(16, 0xFFFFFFFFFFFFFFF8ull, 8, 0); }},
                      RefusalRow{"OtherHandle",
                                 [] { return NetFile::BuildHandle(kBase, NetFile::kSizeQuery, 0x8123); }},
                      RefusalRow{"ReleaseId5", [] { return RawId(NetFile::kReleaseHandle, 2); }},
                      RefusalRow{"Id12", [] { return RawId(12, 4); }},
                      RefusalRow{"Id0", [] { return RawId(0, 0); }},
                      RefusalRow{"Id7", [] { return RawId(7, 30); }}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

} // namespace

} // namespace Corvath::test
