// A 20 MB published file read over a connection in 64 KB reads (16 under way at once), over loopback and
// through proxies that hold every piece back 25 and 50 ms each way (50 and 100 ms round trips).
//
// The peer measured in the same run is a plain blocking connection through the same path: one request
// byte, then the same 20 MB streamed back and read whole. Prints megabytes per second of both against the
// round trip, and their ratio.

#include "DelayProxy.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "Network/NetCore.h"
#include "Network/NetFileRemote.h"
#include "Network/NetFileServer.h"

#include "LoopbackAddress.h"
#include "TimeKeepingReporter.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace
{

// 20 MB is 320 whole reads of 64 KB. ReadWhole asks for a full kReadBytes each time, so the file
// size has to stay a multiple of it, or the last read would run past the end of the buffer.
constexpr uint32_t kFileBytes = 20 * 1024 * 1024;
constexpr uint32_t kReadBytes = 64 * 1024;
// PrintRatio appends these values to the benchmark names, so each needs an EngineRead and a
// PlainRead registered with the same number as suffix.
constexpr uint32_t kDelays[] = {0, 25, 50}; // ms each way

// The published file: its bytes in memory, each read completed at once.
class MemoryFile final : public Corvath::IoFile
{
public:
    explicit MemoryFile(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
    // Copies on the calling thread and completes the request before returning. The range is not
    // checked: offset plus count must lie within the file. The byte count is set before Complete,
    // because whoever waits on the request may read it from then on.
    bool Submit(Corvath::IoRequest* request) override
    {
        std::memcpy(request->m_Buffer, m_Bytes.data() + request->m_Offset, request->m_Count);
        request->m_BytesTransferred = request->m_Count;
        request->Complete();
        return true;
    }
    uint64_t GetSize() override { return m_Bytes.size(); }
    // A request is already complete when Submit returns, so there is nothing left to wait for.
    bool CheckCompletion(Corvath::IoRequest*, uint32_t) override { return true; }

private:
    const std::vector<uint8_t> m_Bytes;
};

// One end of the connection; the owner of the file and its reader use the same class and register
// the same file protocol under the same id.
class Session final : public Corvath::NetCore
{
public:
    // Shuts down here and not in the base, while m_Files and the overrides below still exist for
    // callbacks that arrive during the shutdown.
    ~Session() override { Shutdown(); }
    bool Start()
    {
        return Initialise() &&
               GetProtocolManager().Register(m_Files, Corvath::ProtocolManager::kFirstEngineId);
    }
    void OnPacket(Corvath::PacketizedSocket&, Corvath::NetPacketRef, void*) override {}

    Corvath::NetFileServer m_Files;

protected:
    void ConnectResult(Corvath::PacketizedSocket*, bool) override {}
    // Lets the connection in; EngineRead still has to admit it explicitly before the file protocol
    // sees a peer.
    bool IncomingConnection(Corvath::PacketizedSocket&) override { return true; }
    void ClientLeft(Corvath::PacketizedSocket&) override {}
    void ServerLost() override {}
};

using platform::net::test::Loopback;

// Drives both sessions from the calling thread until the condition holds. It is tested before the
// first update, and there is no time limit, so it must be one that the updates can bring about.
// The short sleep keeps the loop from spinning.
template <typename Condition> void Pump(Session& a, Session& b, Condition condition)
{
    while (!condition())
    {
        a.Update();
        b.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Reads the whole remote file with reads kept under way; false when one failed.
bool ReadWhole(Corvath::NetFileRemote& remote, std::vector<uint8_t>& into)
{
    // The requests under way, in file order. The loop fills this window, then waits for the
    // oldest, which frees one place: with 16 under way, the reads at 0 to 15 x 64 KB go out first,
    // and the one at 1 MB follows when the first is done.
    std::deque<Corvath::IoRequest*> reads;
    uint64_t asked = 0;
    bool failed = false;
    while (asked < kFileBytes || !reads.empty())
    {
        while (asked < kFileBytes && reads.size() < Corvath::NetFileRemote::kMaxReads)
        {
            Corvath::IoRequest* const request = Corvath::IoRequest::Create(&remote);
            request->m_Buffer = into.data() + asked;
            request->m_Count = kReadBytes;
            request->m_Offset = asked;
            if (!remote.Submit(request))
            {
                delete request;
                return false;
            }
            reads.push_back(request);
            asked += kReadBytes;
        }
        // A request is deleted only once it has completed. A failed one is remembered and the loop
        // goes on, so the requests behind it are still waited for before the buffer is given back
        // to the caller.
        Corvath::IoRequest* const first = reads.front();
        reads.pop_front();
        first->WaitForCompletion();
        failed = failed || first->HasFailed();
        delete first;
    }
    return !failed;
}

// Connecting, admitting and opening happen before the timed loop, so only the reads are measured.
// With 1 MB under way and each read waiting a full round trip, 100 ms would cap the rate at about
// 10 MB/s.
void EngineRead(benchmark::State& state)
{
    const auto delay = static_cast<uint32_t>(state.range(0));
    Session owner;
    Session reader;
    owner.Start();
    reader.Start();
    // Port 0 lets the system choose a free port, which GetListenPort tells below.
    owner.Listen(0, INADDR_LOOPBACK);
    owner.SetRole(Corvath::NetCore::kRoleHosting);
    owner.m_Files.Publish(Corvath::NetFileServer::kCampaignHandle,
                          *new MemoryFile(std::vector<uint8_t>(kFileBytes, 0x5A)));
    std::unique_ptr<Corvath::test::DelayProxy> proxy;
    uint16_t port = owner.GetListenPort();
    // Without a delay the reader connects straight to the owner, so the loopback figure carries no
    // proxy cost.
    if (delay > 0)
    {
        proxy = std::make_unique<Corvath::test::DelayProxy>(port, delay, 0, 1);
        port = proxy->Port();
    }
    reader.Connect(Loopback(port));
    // Both ends must know of the connection: the owner's list has to hold an entry before front()
    // is used, and the reader needs its server connection for Open.
    Pump(owner, reader,
         [&] { return owner.GetClientConnections().size() == 1 && reader.GetServerConnection(); });
    owner.AdmitConnection(*owner.GetClientConnections().front());
    Pump(owner, reader,
         [&] { return owner.m_Files.GetPeerCount() == 1 && reader.m_Files.GetPeerCount() == 1; });
    uint16_t request = 0;
    reader.m_Files.Open(*reader.GetServerConnection(), Corvath::NetFileServer::kCampaignHandle, request);
    Corvath::NetFileRemote* remote = nullptr;
    // Any answer but pending ends the wait. If the open did not succeed, remote can still be null,
    // which the timed loop tests.
    Pump(owner, reader,
         [&]
         {
             return reader.m_Files.PollOpen(*reader.GetServerConnection(), request, remote) !=
                    Corvath::NetFileServer::OpenState::kPending;
         });
    std::vector<uint8_t> into(kFileBytes);
    for (auto _ : state)
    {
        if (remote == nullptr || !ReadWhole(*remote, into))
        {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the read failed");
            break;
        }
    }
    if (remote != nullptr)
    {
        remote->Release();
    }
    // The counter is the amount of one iteration; the library multiplies it by the iterations and
    // divides by the time. Two iterations in 4 seconds give 2 x 20 / 4 = 10 MB/s.
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(kFileBytes) / (1024.0 * 1024.0),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// The same path and amount without the engine. The stream needs one request byte per file, so its
// rate depends on TCP alone and not on a window of reads.
void PlainRead(benchmark::State& state)
{
    const auto delay = static_cast<uint32_t>(state.range(0));
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::atomic<bool> stop{false};
    // Serves a single connection, one whole file per request byte. It captures locals by
    // reference, so it must be joined before they go out of scope.
    std::thread server(
        [&]
        {
            const int connection = accept(listener, nullptr, nullptr);
            const std::vector<uint8_t> bytes(kFileBytes, 0x5A);
            uint8_t ask = 0;
            while (!stop && recv(connection, &ask, 1, 0) == 1)
            {
                size_t sent = 0;
                while (sent < bytes.size())
                {
                    // send may take only part of the bytes, so the loop goes on from where it
                    // stopped. MSG_NOSIGNAL turns a closed connection into an error return instead
                    // of a SIGPIPE that would end the process.
                    const ssize_t now =
                        send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                    if (now <= 0)
                    {
                        break;
                    }
                    sent += static_cast<size_t>(now);
                }
            }
            close(connection);
        });
    std::unique_ptr<Corvath::test::DelayProxy> proxy;
    uint16_t port = ntohs(address.sin_port);
    if (delay > 0)
    {
        proxy = std::make_unique<Corvath::test::DelayProxy>(port, delay, 0, 1);
        port = proxy->Port();
    }
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in to = Loopback(port);
    connect(client, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    std::vector<uint8_t> into(kFileBytes);
    for (auto _ : state)
    {
        const uint8_t ask = 1;
        send(client, &ask, 1, MSG_NOSIGNAL);
        size_t got = 0;
        while (got < into.size())
        {
            const ssize_t now = recv(client, into.data() + got, into.size() - got, 0);
            if (now <= 0)
            {
                break;
            }
            got += static_cast<size_t>(now);
        }
    }
    // The server is waiting in recv for the next request byte; shutting the stream down ends that
    // wait, so that join can return.
    stop = true;
    shutdown(client, SHUT_RDWR);
    close(client);
    server.join();
    close(listener);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(kFileBytes) / (1024.0 * 1024.0),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Real time, because the calling thread mostly waits and its CPU time would say little about the
// transfer. The iteration count is fixed at two to bound the run at long delays.
BENCHMARK(EngineRead)
    ->Name("EngineRead0")
    ->Arg(0)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Name("PlainRead0")->Arg(0)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EngineRead)
    ->Name("EngineRead25")
    ->Arg(25)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)
    ->Name("PlainRead25")
    ->Arg(25)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EngineRead)
    ->Name("EngineRead50")
    ->Arg(50)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)
    ->Name("PlainRead50")
    ->Arg(50)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    for (const uint32_t delay : kDelays)
    {
        // Times are in milliseconds per iteration, the unit the benchmarks are registered with:
        // 2000 ms for 20 MB is 10 MB/s. A benchmark that was filtered out counts as 0.
        const auto rate = [&](const char* name)
        {
            const auto found = times.find(std::string(name) + std::to_string(delay));
            return found == times.end() || found->second.real <= 0
                       ? 0.0
                       : (kFileBytes / (1024.0 * 1024.0)) / (found->second.real / 1000.0);
        };
        const double engine = rate("EngineRead");
        const double plain = rate("PlainRead");
        std::printf("20 MB, %3u ms round trip: engine %.1f MB/s, plain %.1f MB/s, engine / plain %.2f\n",
                    2 * delay, engine, plain, plain > 0 ? engine / plain : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
