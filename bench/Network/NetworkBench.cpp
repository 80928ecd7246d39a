// Packets of 64 bytes and of 16 KB sent over loopback from one packetized socket to another: the worker
// thread writes them, the other end's worker reassembles (and inflates) them and hands each on. 16 KB
// packets go compressed, as every image above 256 bytes does, and also as uncompressed frames, which the
// receiver takes too. Each batch is timed from the first send to the last delivery; each packet carries
// its send time, so that the delivery latency's median and 99th percentile are reported.
//
// The peer measured in the same run is a plain pair of blocking sockets: one thread writes the same frames,
// another reads them and walks their length prefixes. Prints packets per second of both and their ratio,
// and whether small packets pass above 100,000 a second.

#include "LoopbackAddress.h"
#include "Network/PacketizedSocket.h"

#include "TimeKeepingReporter.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// 64 bytes stay below the 256 from which images are compressed, 16 KB lie above, so the large size
// alone is measured in both forms.
constexpr size_t kSmall = 64;
constexpr size_t kLarge = 16384;

// A steady clock does not step back, and both ends run in this process, so a send time can be
// subtracted from an arrival time directly.
uint64_t NowNanoseconds()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

using platform::net::test::Loopback;

// A packet image of `size` bytes: length bytes, id, the send time, then a filler that deflate takes quickly.
std::vector<uint8_t> Image(size_t size, uint64_t sentAt)
{
    // Bytes 0 and 1 hold the length and are filled in later by FramedPacket or Finalize, 2 and 3
    // the id, 4 to 11 the send time. An image therefore needs at least 12 bytes.
    std::vector<uint8_t> image(size, 0x5A);
    image[2] = 0x10;
    image[3] = 0x00;
    std::memcpy(image.data() + 4, &sentAt, sizeof sentAt);
    return image;
}

// Expects the plain image, after any inflating. memcpy is used because the time need not be
// aligned within the receive buffer.
uint64_t SentAt(std::span<const uint8_t> image)
{
    uint64_t sentAt = 0;
    std::memcpy(&sentAt, image.data() + 4, sizeof sentAt);
    return sentAt;
}

// Counts deliveries and keeps each packet's latency.
struct Arrivals
{
    // Guards the members below, which the delivering thread writes while the benchmark thread
    // waits.
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    size_t m_Count = 0;
    size_t m_Awaited = 0;
    std::vector<uint64_t> m_Latencies;

    void Add(uint64_t sentAt)
    {
        // Taken before the lock, so that waiting for it does not count as latency.
        const uint64_t now = NowNanoseconds();
        const std::lock_guard lock(m_Lock);
        m_Latencies.push_back(now - sentAt);
        // Wakes the waiter once per batch and not for each packet. Should the last packet arrive
        // before WaitFor sets m_Awaited, no wake is needed: the wait tests its condition first.
        if (++m_Count == m_Awaited)
        {
            m_Changed.notify_all();
        }
    }
    void WaitFor(size_t count)
    {
        std::unique_lock lock(m_Lock);
        m_Awaited = count;
        // Gives up after 60 seconds, so a packet that does not arrive cannot hang the run.
        m_Changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_Count >= count; });
    }
    // Called before the first send of each batch, with no packets of the previous one outstanding.
    // As the latencies are cleared too, the reported percentiles come from the last batch.
    void Reset()
    {
        const std::lock_guard lock(m_Lock);
        m_Count = 0;
        m_Latencies.clear();
    }
};

// A listener and one connection to it through the engine's sockets.
class EngineLink : public platform::net::ISocketCallbacks, public Corvath::PacketizedSocketCallbacks
{
public:
    // The listener gets its callbacks before it accepts, since OnAccepted creates the receiving
    // end.
    EngineLink()
    {
        m_Port.Start();
        m_Listener = platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
        m_Listener->SetCallbacks(this);
        m_Listener->Bind(0, INADDR_LOOPBACK);
        m_Listener->Listen();
        m_Listener->Accept();
        platform::net::Socket* const socket =
            platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
        socket->SetOption(platform::net::SocketOption::NoDelay, 1);
        std::atomic<bool> connected{false};
        socket->Connect(Loopback(m_Listener->LocalPort()),
                        [&](platform::net::Socket&, int) { connected = true; });
        // The connect and the accept are reported independently, so both are awaited. This also
        // keeps the local flag alive until the connect callback has written to it.
        while (!connected || m_Receiver.load() == nullptr)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Only sends, so it gets neither callbacks nor a Start, unlike the receiver.
        m_Sender = new Corvath::PacketizedSocket(*socket, m_Operations);
        socket->Release();
    }
    // The sockets go before the port stops, as they do their work through it.
    ~EngineLink()
    {
        m_Sender->Release();
        m_Receiver.load()->Release();
        m_Listener->Close();
        m_Listener->Release();
        m_Port.Stop();
    }

    Corvath::PacketizedSocket& Sender() { return *m_Sender; }
    Arrivals m_Arrivals;

    // The interface asks for this one; the packets measured here arrive through OnPacket.
    int OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock&, uint32_t,
                       const sockaddr_in*) override
    {
        return platform::net::kReceiveClose;
    }
    void OnSendCompleted(platform::net::Socket&, std::shared_ptr<const void>, int) override {}
    void OnConnectionEnded(platform::net::Socket&, int) override {}
    // Runs while the constructor polls m_Receiver. The callbacks are set before Start so that the
    // first packet finds them, and the pointer is stored last, because the constructor takes it as
    // the sign that the receiver is ready.
    int OnAccepted(platform::net::Socket&, platform::net::Socket& accepted, const sockaddr_in&) override
    {
        auto* const receiver = new Corvath::PacketizedSocket(accepted, m_Operations);
        receiver->SetCallbacks(this, nullptr);
        receiver->Start();
        m_Receiver = receiver;
        return 0;
    }
    void OnPacket(Corvath::PacketizedSocket&, Corvath::NetPacketRef packet, void*) override
    {
        m_Arrivals.Add(SentAt(packet->GetBytes()));
    }
    void OnClosed(Corvath::PacketizedSocket&, int, void*) override {}

private:
    platform::net::CompletionPort m_Port;
    // Shared by both packetized sockets; the destructor releases them before the members are
    // destroyed.
    Corvath::PacketOps m_Operations;
    platform::net::Socket* m_Listener = nullptr;
    Corvath::PacketizedSocket* m_Sender = nullptr;
    std::atomic<Corvath::PacketizedSocket*> m_Receiver{nullptr};
};

// The peer: a connected pair of blocking sockets and a reader thread that walks the frames.
class PlainLink
{
public:
    // One thread can make both ends: the system completes the connect from the listen backlog
    // before accept is called. TCP_NODELAY matches the engine's sender, so neither side gathers
    // small writes. The reader thread starts last, once m_Reader is set.
    PlainLink()
    {
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Writer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        setsockopt(m_Writer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connect(m_Writer, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        m_Reader = accept(listener, nullptr, nullptr);
        close(listener);
        m_Thread = std::thread([this] { Read(); });
    }
    // Closing the write side lets the reader drain what is left and then see the end of the
    // stream. Its descriptor is closed only after the join, when no recv can still use it.
    ~PlainLink()
    {
        shutdown(m_Writer, SHUT_WR);
        m_Thread.join();
        close(m_Writer);
        close(m_Reader);
    }

    // A send may take part of the frame, so it goes on with the rest. It blocks when the socket
    // buffers are full, which ties the writer's pace to the reader's.
    void Write(std::span<const uint8_t> frame)
    {
        size_t at = 0;
        while (at < frame.size())
        {
            const ssize_t written = send(m_Writer, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
            if (written <= 0)
            {
                return;
            }
            at += static_cast<size_t>(written);
        }
    }

    Arrivals m_Arrivals;

private:
    void Read()
    {
        // The largest frame a two-byte length allows is 65,537 bytes, so an incomplete one leaves
        // room in the buffer. A full buffer would make recv ask for 0 bytes and return 0, which
        // reads as the end of the stream.
        std::vector<uint8_t> buffer(256 * 1024);
        size_t held = 0;
        for (;;)
        {
            const ssize_t received = recv(m_Reader, buffer.data() + held, buffer.size() - held, 0);
            if (received <= 0)
            {
                return;
            }
            held += static_cast<size_t>(received);
            size_t at = 0;
            while (held - at >= 2)
            {
                // The length is big-endian and does not count its own two bytes: a 64-byte packet
                // carries 0x00 0x3E, which is 62, plus 2.
                const size_t total = ((size_t{buffer[at]} << 8) | buffer[at + 1]) + 2;
                if (held - at < total)
                {
                    break;
                }
                m_Arrivals.Add(SentAt({buffer.data() + at, total}));
                at += total;
            }
            // Moves the start of an incomplete frame to the front for the next recv to continue.
            // With 150 bytes held and 64-byte frames, two are delivered and 22 bytes remain. The
            // ranges may overlap, hence memmove.
            std::memmove(buffer.data(), buffer.data() + at, held - at);
            held -= at;
        }
    }

    int m_Writer = -1;
    int m_Reader = -1;
    std::thread m_Thread;
};

enum class Form
{
    Compressed,   // the engine's own finalisation: compressed above 256 bytes
    Uncompressed, // the frame built by hand, the length prefix over the plain image
};

// The send time is taken before the packet is built, so the latency includes finalising it and,
// for large compressed packets, the deflate.
Corvath::NetPacketRef FramedPacket(size_t size, Form form)
{
    std::vector<uint8_t> image = Image(size, NowNanoseconds());
    if (form == Form::Compressed)
    {
        auto packet = std::make_shared<Corvath::NetPacket>(std::move(image));
        // The image came in already filled, so the cursor is moved behind its last byte before
        // finalising.
        packet->SetCursor(packet->GetSize());
        Corvath::PacketOps::Finalize(*packet);
        return packet;
    }
    // The same prefix that PlainLink reads: 16384 - 2 = 16382 is written as 0x3F 0xFE.
    image[0] = static_cast<uint8_t>((size - 2) >> 8);
    image[1] = static_cast<uint8_t>(size - 2);
    auto packet = std::make_shared<Corvath::NetPacket>(std::move(image));
    // The prefix is in place, so the packet is marked as finished without Finalize, which would
    // compress a large one.
    packet->MarkFinalized();
    return packet;
}

// Called after the timed loop and sorts the latencies in place, without the lock. Of 20,000
// latencies it takes those at index 10,000 and 19,800, of 1,000 those at 500 and 990.
void ReportLatency(benchmark::State& state, Arrivals& arrivals, size_t packets, size_t size)
{
    std::vector<uint64_t>& latencies = arrivals.m_Latencies;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty())
    {
        state.counters["p50_us"] = static_cast<double>(latencies[latencies.size() / 2]) / 1000.0;
        state.counters["p99_us"] = static_cast<double>(latencies[latencies.size() * 99 / 100]) / 1000.0;
    }
    state.counters["packets/s"] =
        benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
    // Counts the plain image size even for compressed packets, so the rate is of content delivered
    // and not of bytes on the wire.
    state.SetBytesProcessed(static_cast<int64_t>(packets * size));
}

// One iteration is one batch: about 1.3 MB of small packets or 16 MB of large ones. PrintRatio
// uses the same numbers to turn a batch's time into a rate.
size_t BatchOf(size_t size)
{
    return size == kSmall ? 20000 : 1000;
}

// One link serves all iterations, and setting it up is not timed. Building the packets is, here as
// in PlainPackets, so both carry that cost.
template <size_t kSize, Form kForm> void EnginePackets(benchmark::State& state)
{
    EngineLink link;
    const size_t batch = BatchOf(kSize);
    size_t packets = 0;
    for (auto _ : state)
    {
        link.m_Arrivals.Reset();
        for (size_t i = 0; i < batch; ++i)
        {
            // Packets are sent without waiting for earlier ones to arrive, so a latency includes
            // the time spent queued behind the rest of the batch.
            link.Sender().Send(FramedPacket(kSize, kForm));
        }
        link.m_Arrivals.WaitFor(batch);
        packets += batch;
    }
    ReportLatency(state, link.m_Arrivals, packets, kSize);
}

template <size_t kSize> void PlainPackets(benchmark::State& state)
{
    PlainLink link;
    const size_t batch = BatchOf(kSize);
    size_t packets = 0;
    for (auto _ : state)
    {
        link.m_Arrivals.Reset();
        for (size_t i = 0; i < batch; ++i)
        {
            // The temporary packet lives until the end of the full expression, so the span from
            // GetBytes stays valid throughout Write.
            link.Write(FramedPacket(kSize, Form::Uncompressed)->GetBytes());
        }
        link.m_Arrivals.WaitFor(batch);
        packets += batch;
    }
    ReportLatency(state, link.m_Arrivals, packets, kSize);
}

// Real time, as much of the work happens on other threads than the one being timed.
BENCHMARK(EnginePackets<kSmall, Form::Compressed>)
    ->Name("EngineSmall")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPackets<kSmall>)->Name("PlainSmall")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EnginePackets<kLarge, Form::Compressed>)
    ->Name("EngineLargeCompressed")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EnginePackets<kLarge, Form::Uncompressed>)
    ->Name("EngineLargeUncompressed")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPackets<kLarge>)->Name("PlainLarge")->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    // An iteration's time in milliseconds covers one batch: 20,000 packets in 100 ms are 200,000 a
    // second. The size must be the one the named benchmark was registered with. A benchmark that
    // did not run gives 0.
    const auto rate = [&](const char* name, size_t size)
    {
        const auto found = times.find(name);
        return found == times.end() || found->second.real <= 0
                   ? 0.0
                   : BatchOf(size) / (found->second.real / 1000.0);
    };
    const double engineSmall = rate("EngineSmall", kSmall);
    const double plainSmall = rate("PlainSmall", kSmall);
    const double engineLarge = rate("EngineLargeUncompressed", kLarge);
    const double compressedLarge = rate("EngineLargeCompressed", kLarge);
    const double plainLarge = rate("PlainLarge", kLarge);
    std::printf("64-byte packets/s: engine %.0f, plain %.0f, engine / plain %.2f; above 100,000: %s\n",
                engineSmall, plainSmall, plainSmall > 0 ? engineSmall / plainSmall : 0.0,
                engineSmall > 100000 ? "yes" : "no");
    std::printf(
        "16 KB packets/s: engine uncompressed %.0f, compressed %.0f, plain %.0f, uncompressed / plain %.2f\n",
        engineLarge, compressedLarge, plainLarge, plainLarge > 0 ? engineLarge / plainLarge : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
