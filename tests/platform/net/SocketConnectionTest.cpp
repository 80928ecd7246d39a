/*
 * Tests stream sockets whose completions are delivered by the worker thread of a completion port.
 * The fixture sets up a listener on loopback, and Connect adds a client and returns the accepted
 * end. Recorders collect what each end reports, and because the worker fills them while the test
 * thread reads, access goes through Locked and results are awaited with Eventually. Some tests use
 * plain system sockets as the peer, to see the listener's behaviour from outside. The last test
 * works without the fixture and measures the length of the listen queue.
 */
#include "Eventually.h"
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::net::test
{

namespace
{

// A listener on a free loopback port, and one connection to it through the completion port.
class SocketConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Port.Start());
        m_Listener.m_Socket = Socket::Create(m_Port, Socket::Kind::Stream);
        ASSERT_NE(m_Listener.m_Socket, nullptr);
        // The callbacks are in place before Accept, so that no connection can arrive unrecorded.
        m_Listener->SetCallbacks(&m_ListenerCallbacks);
        // Port 0 lets the system choose a free port. The tests ask LocalPort for the number.
        ASSERT_TRUE(m_Listener->Bind(0, INADDR_LOOPBACK));
        ASSERT_TRUE(m_Listener->Listen());
        ASSERT_TRUE(m_Listener->Accept());
    }

    // Detaches every socket from its recorder before the fixture's members are destroyed. The
    // recorders are destroyed before the port, so a completion that runs late would otherwise
    // reach a recorder that no longer exists.
    void TearDown() override
    {
        for (SocketReference* reference : {&m_Client, &m_Listener})
        {
            if (reference->m_Socket != nullptr)
            {
                reference->m_Socket->SetCallbacks(nullptr);
            }
        }
        m_ListenerCallbacks.Locked(
            [&]
            {
                for (Socket* accepted : m_ListenerCallbacks.m_Accepted)
                {
                    accepted->SetCallbacks(nullptr);
                }
                return 0;
            });
    }

    // Connects m_Client and waits until the listener holds the accepted end.
    Socket* Connect()
    {
        m_Client.m_Socket = Socket::Create(m_Port, Socket::Kind::Stream);
        // Only the client and the listener have recorders at this point. The accepted end gets its
        // own below, and the caller starts receiving on it after that.
        m_Client->SetCallbacks(&m_ClientCallbacks);
        EXPECT_TRUE(m_Client->Connect(Loopback(m_Listener->LocalPort()),
                                      [this](Socket&, int error)
                                      {
                                          m_ConnectThread = CurrentThreadId();
                                          m_ConnectError = error;
                                          // Set last, because the test thread waits for this flag
                                          // and then reads the other two.
                                          m_Connected = true;
                                      }));
        EXPECT_TRUE(Eventually([&] { return m_Connected.load(); }));
        // The client's connect and the listener's accept complete separately, so seeing the first
        // does not mean that the accepted socket is there yet.
        EXPECT_TRUE(Eventually(
            [&]
            { return m_ListenerCallbacks.Locked([&] { return !m_ListenerCallbacks.m_Accepted.empty(); }); }));
        Socket* const accepted =
            m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_Accepted.front(); });
        accepted->SetCallbacks(&m_AcceptedCallbacks);
        return accepted;
    }

    // Returns a copy made under the lock, since the worker may append more bytes at any moment.
    std::vector<uint8_t> Received(RecordingCallbacks& callbacks)
    {
        return callbacks.Locked([&] { return callbacks.m_Received; });
    }

    // Declared first and therefore destroyed last, after the socket references and the recorders.
    CompletionPort m_Port;
    RecordingCallbacks m_ListenerCallbacks;
    RecordingCallbacks m_ClientCallbacks;
    RecordingCallbacks m_AcceptedCallbacks;
    SocketReference m_Listener;
    SocketReference m_Client;
    std::atomic<bool> m_Connected{false};
    // Starts at -1 so that a successful connect, which reports 0, differs from one that has not
    // reported.
    std::atomic<int> m_ConnectError{-1};
    std::atomic<uint32_t> m_ConnectThread{0};
};

TEST_F(SocketConnectionTest, EveryCompletionRunsOnTheWorkerThread)
{
    Socket* const accepted = Connect();
    ASSERT_TRUE(accepted->StartReceiving());
    ASSERT_TRUE(m_Client->StartReceiving());
    static const uint8_t kHello[] = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(m_Client->Send(kHello, sizeof kHello, nullptr));
    ASSERT_TRUE(accepted->Send(kHello, sizeof kHello, nullptr));
    ASSERT_TRUE(Eventually([&] { return Received(m_AcceptedCallbacks).size() == sizeof kHello; }));
    ASSERT_TRUE(Eventually([&] { return Received(m_ClientCallbacks).size() == sizeof kHello; }));
    ASSERT_TRUE(Eventually(
        [&] { return m_ClientCallbacks.Locked([&] { return m_ClientCallbacks.m_SendsCompleted; }) == 1; }));
    // Closing the accepted end makes the client report an end as well, so that this kind of
    // callback is included in the thread check.
    accepted->Close();
    ASSERT_TRUE(Eventually(
        [&] { return m_ClientCallbacks.Locked([&] { return m_ClientCallbacks.m_EndErrors.size(); }) == 1; }));

    EXPECT_EQ(m_ConnectError.load(), 0);
    EXPECT_EQ(m_ConnectThread.load(), m_Port.WorkerThreadId());
    for (RecordingCallbacks* callbacks : {&m_ListenerCallbacks, &m_ClientCallbacks, &m_AcceptedCallbacks})
    {
        // Equality with a set of one id demands two things: each recorder was called at least
        // once, and no call came from another thread.
        EXPECT_EQ(callbacks->Locked([&] { return callbacks->m_Threads; }),
                  std::set<uint32_t>{m_Port.WorkerThreadId()});
    }
}

TEST_F(SocketConnectionTest, APeersGracefulCloseReportsError12000)
{
    Socket* const accepted = Connect();
    ASSERT_TRUE(accepted->StartReceiving());
    m_Client->Close();
    ASSERT_TRUE(Eventually(
        [&]
        { return m_AcceptedCallbacks.Locked([&] { return !m_AcceptedCallbacks.m_EndErrors.empty(); }); }));
    // Comparing the whole vector also checks that the end was reported once only.
    EXPECT_EQ(m_AcceptedCallbacks.Locked([&] { return m_AcceptedCallbacks.m_EndErrors; }),
              std::vector<int>{kErrorGracefulClose});
    // Our own Close reports nothing to the closer.
    EXPECT_TRUE(m_ClientCallbacks.Locked([&] { return m_ClientCallbacks.m_EndErrors.empty(); }));
}

TEST_F(SocketConnectionTest, AConnectionRefusedReportsItsError)
{
    // The listener's own port is reused because it was free when the system chose it. It has to be
    // read before the listener closes.
    const uint16_t freePort = m_Listener->LocalPort();
    m_Listener->Close();
    m_Listener->SetCallbacks(nullptr);
    // Waits for the descriptor to go, so that nothing listens on the port when the client tries
    // it.
    ASSERT_TRUE(Eventually([&] { return m_Listener->Descriptor() < 0; }));
    SocketReference client(Socket::Create(m_Port, Socket::Kind::Stream));
    std::atomic<int> error{-1};
    ASSERT_TRUE(client->Connect(Loopback(freePort), [&](Socket&, int result) { error = result; }));
    // Any result from 0 up ends the wait, so an unexpected success fails the next check at once
    // and does not run into the time limit.
    ASSERT_TRUE(Eventually([&] { return error.load() >= 0; }));
    EXPECT_EQ(error.load(), ECONNREFUSED);
}

TEST_F(SocketConnectionTest, CloseSendsTheEndAtOnceAndTheDescriptorGoesAfterTheLingerTime)
{
    Connect();
    // Kept because Descriptor turns negative once the socket lets go of it, and the number is
    // needed to ask the system directly.
    const int descriptor = m_Client->Descriptor();
    const auto closed = std::chrono::steady_clock::now();
    RecordingCallbacks& accepted = m_AcceptedCallbacks;
    // The accepted end has to be receiving, or it would not notice that the client has closed.
    ASSERT_TRUE(
        m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_Accepted.front(); })->StartReceiving());
    m_Client->Close();
    ASSERT_TRUE(Eventually([&] { return accepted.Locked([&] { return !accepted.m_EndErrors.empty(); }); }));
    const auto sawEnd = std::chrono::steady_clock::now();
    EXPECT_LT(sawEnd - closed, std::chrono::milliseconds(500));

    // On a closed descriptor fcntl returns -1. FD_CLOEXEC as the result shows that it is still
    // open and also that it is not inherited across exec.
    EXPECT_EQ(fcntl(descriptor, F_GETFD), FD_CLOEXEC) << "the descriptor must stay open for the linger time";
    ASSERT_TRUE(Eventually([&] { return m_Client->Descriptor() < 0; }));
    const auto gone = std::chrono::steady_clock::now() - closed;
    // Allows 100 ms less than the linger time for timer differences and, below, up to a second
    // more for scheduling and polling.
    EXPECT_GE(gone, std::chrono::milliseconds(Socket::kLingerMilliseconds - 100));
    EXPECT_LT(gone, std::chrono::milliseconds(Socket::kLingerMilliseconds + 1000));
}

struct AcceptCase
{
    const char* m_Name;
    int m_Answer;
    // Whether the listener takes the next connection without another call to Accept.
    bool m_KeepsListening;
};

class AcceptAnswerTest : public SocketConnectionTest, public ::testing::WithParamInterface<AcceptCase>
{
};

// Connects a plain blocking socket and tells whether the listener closed it at once.
bool ConnectedAndClosedByListener(uint16_t port)
{
    const int plain = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    // Limits recv to two seconds. If the listener keeps the connection open, recv fails with -1
    // and the result is false, so the test does not hang.
    timeval timeout{2, 0};
    setsockopt(plain, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool closed = false;
    if (connect(plain, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    {
        uint8_t byte = 0;
        // A result of 0 means that the peer ended the connection in order. A reset or a timeout
        // gives -1 and does not count as closed.
        closed = recv(plain, &byte, 1, 0) == 0;
    }
    close(plain);
    return closed;
}

TEST_P(AcceptAnswerTest, TheAnswerRefusesTheConnectionAndDecidesWhetherListeningGoesOn)
{
    const AcceptCase& row = GetParam();
    // Set before the first connection is made, so the accept callback already finds this answer.
    m_ListenerCallbacks.m_AcceptAnswer = row.m_Answer;
    EXPECT_TRUE(ConnectedAndClosedByListener(m_Listener->LocalPort()));
    ASSERT_TRUE(Eventually(
        [&] { return m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_AcceptCalls; }) == 1; }));

    m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_AcceptAnswer = 0; });
    const int plain = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(m_Listener->LocalPort());
    // Succeeds even when the listener has stopped taking connections, because the system completes
    // the handshake and queues the connection by itself.
    ASSERT_EQ(connect(plain, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    if (row.m_KeepsListening)
    {
        EXPECT_TRUE(Eventually(
            [&]
            { return m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_AcceptCalls; }) == 2; }));
    }
    else
    {
        // The connection waits in the backlog; nothing takes it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Still 1 after the pause: only the refused connection was offered to the callback.
        EXPECT_EQ(m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_AcceptCalls; }), 1);
        // Accept starts the listener again, and the connection that waited in the queue brings the
        // count to 2.
        EXPECT_TRUE(m_Listener->Accept());
        EXPECT_TRUE(Eventually(
            [&]
            { return m_ListenerCallbacks.Locked([&] { return m_ListenerCallbacks.m_AcceptCalls; }) == 2; }));
    }
    close(plain);
}

INSTANTIATE_TEST_SUITE_P(Answers, AcceptAnswerTest,
                         ::testing::Values(AcceptCase{"RefuseKeepsListening", kAcceptRefuse, true},
                                           AcceptCase{"RefuseAndStop", kAcceptRefuseAndStop, false}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST(SocketBacklogTest, AListenerQueuesFiveConnectionsBeyondTheOneBeingTaken)
{
    CompletionPort port;
    ASSERT_TRUE(port.Start());
    SocketReference listener(Socket::Create(port, Socket::Kind::Stream));
    ASSERT_TRUE(listener->Bind(0, INADDR_LOOPBACK));
    // Accept is never called, so nothing leaves the queue while the clients connect.
    ASSERT_TRUE(listener->Listen());
    const sockaddr_in address = Loopback(listener->LocalPort());
    std::vector<int> clients;
    int established = 0;
    for (int i = 0; i < 10; ++i)
    {
        // Non-blocking, because the connections that do not fit stay in the handshake and a
        // blocking connect would wait on them.
        clients.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        connect(clients.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    // Gives the handshakes that fit in the queue time to finish. The rest are still pending when
    // they are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const int client : clients)
    {
        int error = -1;
        socklen_t length = sizeof error;
        getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &length);
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        // A pending connect has no error either, so SO_ERROR alone would count it. getpeername
        // succeeds only once the connection is established.
        established +=
            error == 0 && getpeername(client, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
        close(client);
    }
    // Linux holds backlog + 1 finished handshakes in the queue.
    EXPECT_EQ(established, 6);
}

} // namespace

} // namespace platform::net::test
