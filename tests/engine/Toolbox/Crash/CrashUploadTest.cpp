/*
 * Checks what a crash upload sends and what becomes of the files afterwards. The fixture writes a
 * dump, a log and an information file, a test uploads them to a loopback server, and the server's
 * record is compared with the bytes written. An acknowledged upload must remove the files, and a
 * failed one must leave them as they were. Background uploads run one at a time in the process, so
 * the tests that start one wait for it to end before they finish.
 */
#include "Toolbox/CrashUpload.h"

#include "platform/crash/CrashFileNames.h"

#include "ScratchDirectory.h"
#include "TestCrashServer.h"
#include "TestKeyPair.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

namespace
{

using platform::kCrashDumpFileName;
using platform::kCrashInfoFileName;
using platform::kCrashLogFileName;
using Reply = TestCrashServer::Reply;

// Bytes that do not compress, so that the payload spans many blocks and sends.
std::string RandomBytes(size_t count, uint32_t seed)
{
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The dump and
    // the information file use seeds 1 and 2 and therefore differ.
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// The iterator holds a descriptor of its own while it counts. That adds one to every result, so
// the number is good for comparing two calls and not as an exact count.
size_t OpenDescriptorCount()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(entries), end(entries)));
}

// The key belongs to the same pair with which TestCrashServer decrypts, so the server can unwrap
// what the upload sends.
Corvath::CrashReportServer ServerAt(const std::string& address)
{
    return {address, TestKeyPair::Get().PublicKey()};
}

class CrashUpload : public testing::Test
{
protected:
    void WriteCrashFiles()
    {
        WriteFileBytes(kCrashDumpFileName, m_Dump);
        WriteFileBytes(kCrashLogFileName, m_Log);
        WriteFileBytes(kCrashInfoFileName, m_Info);
    }

    // True while even one of the three is left, so a false result proves that all of them are
    // gone.
    static bool AnyCrashFileExists()
    {
        return std::filesystem::exists(kCrashDumpFileName) || std::filesystem::exists(kCrashLogFileName) ||
               std::filesystem::exists(kCrashInfoFileName);
    }

    bool CrashFilesAreUntouched() const
    {
        return ReadFileBytes(kCrashDumpFileName) == m_Dump && ReadFileBytes(kCrashLogFileName) == m_Log &&
               ReadFileBytes(kCrashInfoFileName) == m_Info;
    }

    // The limit of 30 seconds keeps a stuck upload from hanging the run. The function returns in
    // either case, so a test that depends on the end must ask IsCrashUploadRunning again.
    static void WaitUntilNoUploadRuns()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Corvath::IsCrashUploadRunning() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    ScratchDirectory m_Scratch;
    // Large enough that sends are still going on when a server resets the connection.
    const std::string m_Dump = RandomBytes(2'000'000, 1);
    // Neither 23 nor 1001 is a multiple of four. Padding slipped in after the log would shift the
    // next chunk's tag and size, and the comparison of chunks would fail.
    const std::string m_Log = "a log of 23 bytes......";
    const std::string m_Info = RandomBytes(1001, 2);
};

TEST_F(CrashUpload, SendsTheWrappedKeyThenTheChunksAndDeletesTheFilesAfterTheAcknowledgement)
{
    WriteCrashFiles();
    TestCrashServer server(Reply::Acknowledge);
    // Counted once the server's listening socket is open, so that socket is in both counts. The
    // server's accepted connection is closed by the time Received() returns, before the second
    // count.
    const size_t descriptorsBefore = OpenDescriptorCount();

    EXPECT_TRUE(Corvath::UploadCrashFiles(ServerAt(server.Address())));

    const TestCrashServer::Upload& upload = server.Received();
    // 3072 bits are 384 bytes, or 0x180, sent as 80 01 00 00. The explicit length of 4 is needed
    // because the literal contains zero bytes, at which the string would otherwise end.
    EXPECT_EQ(upload.lengthBytes, std::string("\x80\x01\x00\x00", 4)) << "384 bytes of a 3072-bit key";
    EXPECT_EQ(upload.keyMaterial.size(), 48u);
    ASSERT_TRUE(upload.payloadComplete);
    EXPECT_EQ(upload.inflated.substr(0, 4), "pmud") << "a tag travels lowest byte first";
    const std::vector<std::pair<std::string, std::string>> expected{
        {"dump", m_Dump}, {"klog", m_Log}, {"info", m_Info}};
    // EXPECT_TRUE on the comparison, rather than EXPECT_EQ, keeps a mismatch from printing
    // megabytes of random data.
    EXPECT_TRUE(upload.chunks == expected) << "each chunk carries its file's size and bytes";
    EXPECT_TRUE(upload.clientClosedAfterReply);
    EXPECT_FALSE(AnyCrashFileExists());
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore) << "the socket and the files are closed";
}

TEST_F(CrashUpload, WithoutTheLogAndTheInformationSendsOnlyTheDump)
{
    // The dump exists but is empty, and the upload must still go ahead: it arrives as a chunk of
    // size 0. The two absent files must give no chunk at all, not empty ones.
    WriteFileBytes(kCrashDumpFileName, "");
    TestCrashServer server(Reply::Acknowledge);

    EXPECT_TRUE(Corvath::UploadCrashFiles(ServerAt(server.Address())));

    const TestCrashServer::Upload& upload = server.Received();
    ASSERT_TRUE(upload.payloadComplete);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_TRUE((upload.chunks == std::vector<std::pair<std::string, std::string>>{{"dump", ""}}));
    EXPECT_FALSE(AnyCrashFileExists());
}

TEST_F(CrashUpload, EachUploadHasFreshKeyMaterial)
{
    std::vector<uint8_t> previous;
    for (int upload = 0; upload < 2; ++upload)
    {
        // Written again in each pass because the acknowledged upload before it deleted the files.
        // The server is new as well, since one server takes one upload.
        WriteCrashFiles();
        TestCrashServer server(Reply::Acknowledge);
        ASSERT_TRUE(Corvath::UploadCrashFiles(ServerAt(server.Address())));
        const std::vector<uint8_t> material = server.Received().keyMaterial;
        ASSERT_EQ(material.size(), 48u);
        // In the first pass the previous material is empty, so this passes trivially; the second
        // pass makes the real comparison.
        EXPECT_NE(material, previous);
        previous = material;
    }
}

// A loopback port that was free a moment ago and now refuses connections.
std::string RefusingAddress()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is 0, which asks the system to pick a free one, and getsockname then
    // reads it back. The socket never listens.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

struct FailedUpload
{
    // Also becomes part of the test's name, so it must consist of letters, digits and underscores,
    // and be unique among the cases.
    const char* name;
    Reply reply;
    // A function rather than a value, because the port of the test's server is known only after
    // that server has been built.
    std::function<Corvath::CrashReportServer(const TestCrashServer&)> server;
    // False where the upload must give up before it has a connection to the test's server.
    bool reachesTheServer;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailedUpload& failure, std::ostream* out)
{
    *out << failure.name;
}

class CrashUploadFails : public CrashUpload, public testing::WithParamInterface<FailedUpload>
{
};

TEST_P(CrashUploadFails, AndLeavesTheFiles)
{
    WriteCrashFiles();
    TestCrashServer server(GetParam().reply);

    EXPECT_FALSE(Corvath::UploadCrashFiles(GetParam().server(server)));

    // Received() also wakes a server to which nobody came, so the cases that must not connect end
    // here with connected still false.
    EXPECT_EQ(server.Received().connected, GetParam().reachesTheServer);
    EXPECT_TRUE(CrashFilesAreUntouched());
}

// Two cases connect and get no acknowledgement they can use. In the other three the port refuses,
// the address has no port, or the key does not decode.
INSTANTIATE_TEST_SUITE_P(
    WhenNothingIsAcknowledged, CrashUploadFails,
    testing::Values(FailedUpload{"UnreachableServer", Reply::Acknowledge,
                                 [](const TestCrashServer&) { return ServerAt(RefusingAddress()); }, false},
                    FailedUpload{"ServerHangsUpWithoutAcknowledging", Reply::HangUpWithoutAcknowledging,
                                 [](const TestCrashServer& s) { return ServerAt(s.Address()); }, true},
                    FailedUpload{"ServerAnswersAtOnceAndResets", Reply::AcknowledgeAtOnceAndReset,
                                 [](const TestCrashServer& s) { return ServerAt(s.Address()); }, true},
                    FailedUpload{"AddressWithoutPort", Reply::Acknowledge,
                                 [](const TestCrashServer&) { return ServerAt("127.0.0.1"); }, false},
                    FailedUpload{
                        "PublicKeyThatDoesNotDecode", Reply::Acknowledge,
                        [](const TestCrashServer& s) {
                            // The address is the live server's, so the key alone makes this case
                            // fail, and it must do so before a connection is made.
                            return Corvath::CrashReportServer{s.Address(), {0x30, 0x03, 0x02, 0x01, 0x05}};
                        },
                        false}),
    [](const testing::TestParamInfo<FailedUpload>& info) { return std::string(info.param.name); });

TEST_F(CrashUpload, DoesNotStartWithoutADump)
{
    WriteFileBytes(kCrashLogFileName, m_Log);
    // The refusal comes back from the call itself, with no thread to wait for, and the log that
    // lies there alone must stay.
    EXPECT_FALSE(Corvath::StartCrashUpload(ServerAt("127.0.0.1:1")));
    EXPECT_EQ(ReadFileBytes(kCrashLogFileName), m_Log);
}

TEST_F(CrashUpload, StartsOnAThreadOfItsOwn)
{
    WriteCrashFiles();
    TestCrashServer server(Reply::Acknowledge);

    // True means that the upload has begun. Its success shows later, when the files disappear.
    ASSERT_TRUE(Corvath::StartCrashUpload(ServerAt(server.Address())));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AnyCrashFileExists() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(AnyCrashFileExists());
    // Asked only after the wait, because Received() shuts the listener down and could turn away an
    // upload that had not connected yet.
    EXPECT_EQ(server.Received().chunks.size(), 3u);
    // Deleting the files is not the thread's last act, so the test waits for its end lest the next
    // start be refused.
    WaitUntilNoUploadRuns();
}

// A listening socket that never accepts: a connection to it is made, and sends stall once its buffers
// are full, until the socket is closed.
class StallingListener
{
public:
    StallingListener()
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // No accept is needed for a client to connect: the kernel completes the handshake for
        // connections waiting in the backlog.
        if (bind(m_Socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(m_Socket, 1) == 0 &&
            getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        {
            m_Port = ntohs(address.sin_port);
        }
    }
    ~StallingListener() { Close(); }
    // A copy would own the same descriptor and close it a second time.
    StallingListener(const StallingListener&) = delete;
    StallingListener& operator=(const StallingListener&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(m_Port); }
    // May be called more than once. Resetting the descriptor to -1 keeps the destructor from
    // closing a number that the process may have given to another file since.
    void Close()
    {
        if (m_Socket >= 0)
        {
            close(m_Socket);
            m_Socket = -1;
        }
    }

private:
    int m_Socket = -1;
    uint16_t m_Port = 0;
};

TEST_F(CrashUpload, ASecondStartWhileOneRunsIsRefusedAndAFinishedOneAllowsTheNext)
{
    WriteCrashFiles();
    StallingListener listener;
    ASSERT_TRUE(Corvath::StartCrashUpload(ServerAt(listener.Address())));
    EXPECT_TRUE(Corvath::IsCrashUploadRunning());
    // The listener never accepts and so never acknowledges, which keeps the first upload busy
    // while this second one is tried.
    EXPECT_FALSE(Corvath::StartCrashUpload(ServerAt(listener.Address())));

    // The stalled upload fails once its peer is gone, and leaves the files for a later attempt.
    listener.Close();
    WaitUntilNoUploadRuns();
    // Fatal on purpose: with an upload still running, the next start would be refused and the rest
    // of the test would say nothing.
    ASSERT_FALSE(Corvath::IsCrashUploadRunning());
    EXPECT_TRUE(CrashFilesAreUntouched());
    TestCrashServer server(Reply::Acknowledge);
    EXPECT_TRUE(Corvath::StartCrashUpload(ServerAt(server.Address())));
    WaitUntilNoUploadRuns();
    EXPECT_FALSE(AnyCrashFileExists());
}

} // namespace
