/*
 * Stresses sending on stream sockets connected over loopback. In the first test two threads share
 * one sender, and the received stream is replayed against records rebuilt from the known lengths,
 * which shows any mixing of sends. The second closes a client while sends are queued and counts
 * the contexts destroyed. Both wait for the connection before sending, and both keep the objects
 * that callbacks touch alive longer than the sockets.
 */
#include "Eventually.h"
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <thread>

namespace platform::net::test
{

namespace
{

// One send's bytes: a header of sender, sequence number and length, then a pattern from all three, so that
// an interleaved or torn send shows in the stream.
std::shared_ptr<std::vector<uint8_t>> MakeRecord(uint8_t sender, uint32_t sequence, uint32_t length)
{
    // The length must be at least 1, since byte 0 is written unconditionally. Byte i after it is
    // sender * 31 + sequence * 7 + i, cut to eight bits: record 2 of sender 1 with length 3 is 1,
    // 46, 47.
    auto bytes = std::make_shared<std::vector<uint8_t>>(length);
    (*bytes)[0] = sender;
    for (uint32_t i = 1; i < length; ++i)
    {
        (*bytes)[i] = static_cast<uint8_t>(sender * 31 + sequence * 7 + i);
    }
    return bytes;
}

// Walks a stream of records whose lengths the receiver knows from the senders' seeds.
class RecordChecker
{
public:
    explicit RecordChecker(const std::array<std::vector<uint32_t>, 2>& lengths) : m_Lengths(lengths) {}

    // False at the first byte that is not where a whole record from one sender would put it.
    bool Check(const std::vector<uint8_t>& stream, std::string& fault)
    {
        size_t at = 0;
        // The next sequence number expected from each sender. Records of the two senders may
        // alternate in any way, but those of one sender must come in order.
        std::array<uint32_t, 2> next{0, 0};
        while (at < stream.size())
        {
            const uint8_t sender = stream[at];
            // The sender is tested first because it indexes both arrays. A sender whose records
            // are all used up also fails here, so surplus bytes are reported too.
            if (sender > 1 || next[sender] >= m_Lengths[sender].size())
            {
                fault = "unknown record at " + std::to_string(at);
                return false;
            }
            const uint32_t sequence = next[sender]++;
            const uint32_t length = m_Lengths[sender][sequence];
            const auto expected = MakeRecord(sender, sequence, length);
            // The remaining size is compared first, so that memcmp does not read past the end of a
            // stream cut off in mid-record.
            if (stream.size() - at < length || std::memcmp(stream.data() + at, expected->data(), length) != 0)
            {
                fault = "torn record " + std::to_string(sequence) + " of sender " + std::to_string(sender);
                return false;
            }
            at += length;
        }
        // A stream that stops cleanly between records but lacks some of them returns false with
        // the fault text left as it was.
        return next[0] == m_Lengths[0].size() && next[1] == m_Lengths[1].size();
    }

private:
    // A reference, not a copy: the caller's lengths must outlive the checker.
    const std::array<std::vector<uint32_t>, 2>& m_Lengths;
};

TEST(SocketSendTest, TwoThreadsSendingOnOneSocketNeverInterleaveAndEachSendCompletesOnce)
{
    constexpr int kSendsPerThread = 10000;
    // The port and the three recorders stand outside the block, so they outlive the sockets in it.
    // The port comes first and is destroyed last, after the listener's recorder has closed the
    // socket it accepted.
    CompletionPort port;
    ASSERT_TRUE(port.Start());
    RecordingCallbacks listenerCallbacks;
    RecordingCallbacks senderCallbacks;
    RecordingCallbacks receiverCallbacks;
    {
        SocketReference listener(Socket::Create(port, Socket::Kind::Stream));
        listener->SetCallbacks(&listenerCallbacks);
        ASSERT_TRUE(listener->Bind(0, INADDR_LOOPBACK) && listener->Listen() && listener->Accept());
        SocketReference sender(Socket::Create(port, Socket::Kind::Stream));
        sender->SetCallbacks(&senderCallbacks);
        std::atomic<bool> connected{false};
        ASSERT_TRUE(sender->Connect(Loopback(listener->LocalPort()),
                                    [&](Socket&, int error) { connected = error == 0; }));
        ASSERT_TRUE(Eventually([&] { return connected.load(); }));
        // Both ends are waited for separately, because the connect callback says nothing about
        // whether OnAccepted has already stored its socket.
        ASSERT_TRUE(Eventually(
            [&]
            { return listenerCallbacks.Locked([&] { return listenerCallbacks.m_Accepted.size(); }) == 1; }));
        // Borrowed: the listener's recorder holds the reference and releases it in its destructor.
        Socket* const receiver =
            listenerCallbacks.Locked([&] { return listenerCallbacks.m_Accepted.front(); });
        receiver->SetCallbacks(&receiverCallbacks);
        ASSERT_TRUE(receiver->StartReceiving());

        std::array<std::vector<uint32_t>, 2> lengths;
        uint64_t total = 0;
        for (uint8_t thread = 0; thread < 2; ++thread)
        {
            // Fixed seeds, 1 and 2, give the same lengths on every run, so a failure can be
            // repeated.
            std::mt19937 random(thread + 1);
            std::uniform_int_distribution<uint32_t> length(1, 4000);
            for (int i = 0; i < kSendsPerThread; ++i)
            {
                lengths[thread].push_back(length(random));
                total += lengths[thread].back();
            }
        }
        // The lengths are complete before a thread starts and are not changed afterwards, so the
        // threads read them without a lock.
        std::array<std::thread, 2> threads;
        for (uint8_t thread = 0; thread < 2; ++thread)
        {
            // The index is captured by value because the loop goes on changing its own variable
            // while the thread runs.
            threads[thread] = std::thread(
                [&, thread]
                {
                    for (uint32_t i = 0; i < kSendsPerThread; ++i)
                    {
                        const auto record = MakeRecord(thread, i, lengths[thread][i]);
                        // The record is passed as context as well as data. The local pointer ends
                        // with this iteration, so only a reference handed over here can keep the
                        // bytes alive longer.
                        sender->Send(record->data(), static_cast<uint32_t>(record->size()), record);
                    }
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        // Waiting for at least the total, rather than exactly it, ends the wait even if bytes were
        // duplicated; the checker then reports them.
        ASSERT_TRUE(Eventually(
            [&] {
                return receiverCallbacks.Locked([&] { return receiverCallbacks.m_Received.size(); }) >= total;
            }));
        ASSERT_TRUE(Eventually([&] { return sender->BytesInFlight() == 0; }));
        std::string fault;
        EXPECT_TRUE(RecordChecker(lengths).Check(
            receiverCallbacks.Locked([&] { return receiverCallbacks.m_Received; }), fault))
            << fault;
        // Two threads with 10000 sends each must give exactly 20000 completions: a lost one lowers
        // the count and a repeated one raises it.
        EXPECT_EQ(senderCallbacks.Locked([&] { return senderCallbacks.m_SendsCompleted; }),
                  2 * kSendsPerThread);
        EXPECT_EQ(senderCallbacks.Locked([&] { return senderCallbacks.m_SendErrors; }), 0);
        receiver->SetCallbacks(nullptr);
        sender->SetCallbacks(nullptr);
        listener->SetCallbacks(nullptr);
    }
}

// A send's context, which counts how often it is let go.
struct CountedContext
{
    explicit CountedContext(std::atomic<int>* freed) : m_Freed(freed) {}
    std::atomic<int>* m_Freed;
    ~CountedContext() { m_Freed->fetch_add(1); }
};

TEST(SocketSendTest, OperationsStillPendingWhenTheSocketClosesEachEndOnce)
{
    // Lives outside the block because contexts may be destroyed as late as the teardown of the
    // port.
    std::atomic<int> freed{0};
    constexpr int kSends = 200;
    {
        CompletionPort port;
        ASSERT_TRUE(port.Start());
        RecordingCallbacks callbacks;
        SocketReference listener(Socket::Create(port, Socket::Kind::Stream));
        listener->SetCallbacks(&callbacks);
        ASSERT_TRUE(listener->Bind(0, INADDR_LOOPBACK) && listener->Listen() && listener->Accept());
        // A raw pointer instead of a SocketReference, because the test closes the socket itself
        // and uses it again before giving up its reference.
        Socket* const client = Socket::Create(port, Socket::Kind::Stream);
        std::atomic<bool> connected{false};
        ASSERT_TRUE(client->Connect(Loopback(listener->LocalPort()),
                                    [&](Socket&, int error) { connected = error == 0; }));
        ASSERT_TRUE(Eventually([&] { return connected.load(); }));
        ASSERT_TRUE(client->StartReceiving());
        // Nobody reads the other end, so the system's buffers fill and sends stay queued.
        static std::vector<uint8_t> big(64 * 1024, 0x5A);
        for (int i = 0; i < kSends; ++i)
        {
            // 200 sends of 65536 bytes come to 13107200 bytes. The buffer is static, so it stays
            // valid for sends still queued when this function's locals go.
            ASSERT_TRUE(client->Send(big.data(), static_cast<uint32_t>(big.size()),
                                     std::make_shared<CountedContext>(&freed)));
        }
        client->Close();
        // The reference is still held, so the pointer is valid here, and a closed socket has to
        // refuse the send. The null context keeps this call out of the count.
        EXPECT_FALSE(client->Send(big.data(), 1, nullptr));
        client->Release();
        listener->SetCallbacks(nullptr);
    }
    // Read only after the block has destroyed the sockets and the port. Each context adds one when
    // destroyed, so a smaller number means that some context was never let go.
    EXPECT_EQ(freed.load(), kSends);
}

} // namespace

} // namespace platform::net::test
