/*
 * Exercises datagram sockets over loopback with two sockets on one completion port. A sender
 * transmits two short datagrams, and an inbox derived from the recording callbacks notes the
 * source port of each before the base class stores the bytes. The test thread polls the inbox
 * under its lock, then compares bytes and ports.
 */
#include "Eventually.h"
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

namespace platform::net::test
{

namespace
{

// Keeps each datagram with its sender's port.
class DatagramInbox : public RecordingCallbacks
{
public:
    int OnDataReceived(Socket& socket, ReceiveBlock& block, uint32_t count, const sockaddr_in* from) override
    {
        {
            // The lock ends with this inner block because the base handler takes the same m_Lock,
            // and a std::mutex cannot be locked twice by one thread.
            const std::lock_guard lock(m_Lock);
            m_SenderPorts.push_back(from != nullptr ? ntohs(from->sin_port) : 0);
        }
        // Everything consumed: the next datagram starts the block again.
        return RecordingCallbacks::OnDataReceived(socket, block, count, from);
    }

    std::vector<uint16_t> m_SenderPorts;
};

TEST(SocketDatagramTest, ADatagramArrivesWithItsSendersAddressAndEachOneApart)
{
    CompletionPort port;
    ASSERT_TRUE(port.Start());
    // Declared outside the block so that it outlives both sockets, which hold a plain pointer to
    // it until the callbacks are cleared.
    DatagramInbox inbox;
    {
        SocketReference receiver(Socket::Create(port, Socket::Kind::Datagram));
        SocketReference sender(Socket::Create(port, Socket::Kind::Datagram));
        ASSERT_TRUE(receiver->SetOption(SocketOption::ReuseAddress, 1));
        ASSERT_TRUE(receiver->Bind(0, INADDR_LOOPBACK));
        ASSERT_TRUE(sender->Bind(0, INADDR_LOOPBACK));
        receiver->SetCallbacks(&inbox);
        ASSERT_TRUE(receiver->StartReceiving());
        static const uint8_t kQuery[] = {0x03, 0x00};
        static const uint8_t kAnswer[] = {0x01, 0x00, 0x42};
        ASSERT_TRUE(sender->SendTo(kQuery, sizeof kQuery, Loopback(receiver->LocalPort())));
        ASSERT_TRUE(sender->SendTo(kAnswer, sizeof kAnswer, Loopback(receiver->LocalPort())));
        ASSERT_TRUE(
            Eventually([&] { return inbox.Locked([&] { return inbox.m_SenderPorts.size(); }) == 2; }));
        EXPECT_EQ(inbox.Locked([&] { return inbox.m_Received; }),
                  (std::vector<uint8_t>{0x03, 0x00, 0x01, 0x00, 0x42}));
        EXPECT_EQ(inbox.Locked([&] { return inbox.m_SenderPorts; }),
                  (std::vector<uint16_t>{sender->LocalPort(), sender->LocalPort()}));
        EXPECT_FALSE(sender->Send(kQuery, sizeof kQuery, nullptr))
            << "a datagram socket has no stream to send on";
        receiver->SetCallbacks(nullptr);
    }
}

} // namespace

} // namespace platform::net::test
