#pragma once

#include "platform/net/CompletionPort.h"
#include "platform/net/ReceiveBlock.h"

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::net
{

class Socket;

// The error code of a connection that the peer closed gracefully.
constexpr int kErrorGracefulClose = 12000;
// The error code of an operation that ended because its socket was closed.
constexpr int kErrorAborted = 995;

// What the data callback answers.
constexpr int kReceiveClose = -2; // end the connection
constexpr int kReceiveKeepBlock =
    -3; // the callback took its own reference on the block: receive into a new one
constexpr int kReceiveKeepData = -1; // keep every byte and receive after them into the same block
// A value n >= 0: n bytes were consumed from the start of the block; the rest moves to its start.

// What the accept callback answers besides accepting.
constexpr int kAcceptRefuse = 3;        // close the new connection and keep listening
constexpr int kAcceptRefuseAndStop = 4; // close it and accept no more

enum class SocketOption
{
    ReuseAddress = 0,
    Broadcast = 1,
    KeepAlive = 2,
    NoDelay = 3,
    OutOfBandInline = 4,
};

// What a socket reports; every call runs on the worker thread, under the socket's callback lock.
class ISocketCallbacks
{
public:
    // `block` holds the socket's reference; the received bytes are at its start, `count` of them in all
    // (bytes kept by an earlier answer included). `from` is the sender of a datagram, null for a stream.
    virtual int OnDataReceived(Socket& socket, ReceiveBlock& block, uint32_t count,
                               const sockaddr_in* from) = 0;
    // Once per Send, when all its bytes were written or the send failed; `context` is the one given to Send.
    virtual void OnSendCompleted(Socket& socket, std::shared_ptr<const void> context, int error) = 0;
    // At most once per socket: the connection ended by the peer or by an error (never by our own Close).
    virtual void OnConnectionEnded(Socket& socket, int error) = 0;
    // A listening socket's new connection: to keep `accepted` beyond the call, take a reference on it.
    virtual int OnAccepted(Socket& listener, Socket& accepted, const sockaddr_in& peer);

protected:
    ~ISocketCallbacks() = default;
};

// A TCP or UDP socket on a completion port. Each operation issued completes exactly once on the port's
// worker thread and holds a reference on the socket until then; a socket whose operations are still out
// lives on after its owner's last Release. Only this object closes its descriptor.
class Socket final : public IReadyHandler
{
public:
    using ConnectCallback = std::function<void(Socket& socket, int error)>;

    enum class Kind
    {
        Stream,
        Datagram,
    };

    // Out-of-band data is inline from the start. Null when the system refuses a socket.
    static Socket* Create(CompletionPort& port, Kind kind);

    void AddRef();
    // The last one closes the socket (if it was not closed) and frees it on the worker thread.
    void Release();

    // Any thread. Clearing the callbacks waits for a callback that runs on another thread to return.
    void SetCallbacks(ISocketCallbacks* callbacks);

    bool SetOption(SocketOption option, uint8_t value);
    bool SetOption(int option, uint8_t value);
    bool GetOption(SocketOption option, uint8_t& value) const;
    // The address in host byte order; INADDR_ANY for every interface.
    bool Bind(uint16_t port, uint32_t address = INADDR_ANY);
    uint16_t LocalPort() const;
    // Backlog 5.
    bool Listen();
    bool IsListening() const { return m_Listening.load(); }
    // Keeps one accept outstanding until a callback answers kAcceptRefuseAndStop or the socket closes.
    bool Accept();
    // Binds to port 0 first when not bound. The callback runs once, with 0 on success.
    bool Connect(const sockaddr_in& address, ConnectCallback callback);
    // Keeps one receive outstanding until the data callback answers kReceiveClose or the connection ends.
    bool StartReceiving();
    // Queues the bytes behind earlier sends, from any thread; they must stay valid until OnSendCompleted,
    // which `context` may ensure by owning them. False when the socket is closed.
    bool Send(const uint8_t* bytes, uint32_t count, std::shared_ptr<const void> context);
    // One datagram, sent at once.
    bool SendTo(const uint8_t* bytes, uint32_t count, const sockaddr_in& address);
    // The peer sees the end of the stream at once; the descriptor closes after the linger time, so that
    // data already queued in the system has time to leave. Pending operations end without callbacks.
    void Close();

    uint32_t BytesInFlight() const { return m_BytesInFlight.load(); }
    // A 32-bit number for log lines, unique in the process.
    uint32_t Id() const { return m_Id; }
    // The descriptor, -1 once it is closed.
    int Descriptor() const { return m_Descriptor.load(); }

    // How long a closed socket's descriptor stays open, in milliseconds.
    static constexpr uint32_t kLingerMilliseconds = 2000;

    void OnReady(uint32_t epollEvents) override;

private:
    struct PendingSend
    {
        const uint8_t* m_Bytes;
        uint32_t m_Count;
        uint32_t m_Written;
        std::shared_ptr<const void> m_Context;
    };

    Socket(CompletionPort& port, Kind kind, int descriptor);
    ~Socket() = default;

    void EndOperation();
    void TryAccept();
    bool AcceptOne();
    // A negative error: read the outcome from the socket.
    void FinishConnect(int knownError = -1);
    void TryReceive();
    bool ReceiveOne();
    bool AnswerReceived(int answer, uint32_t count);
    void FlushSends();
    size_t WriteQueued(std::unique_lock<std::mutex>& queueLock, int& error);
    void CompleteSends(std::deque<PendingSend>& done, int error);
    void FailSends(int error);
    void ReportEnded(int error);
    void BeginClose();
    void DropReceive();
    void Destroy();

    CompletionPort& m_Port;
    const Kind m_Kind;
    const uint32_t m_Id;
    std::atomic<int> m_Descriptor;
    std::atomic<uint32_t> m_References{1};
    std::atomic<uint32_t> m_BytesInFlight{0};
    std::atomic<bool> m_Listening{false};
    std::atomic<bool> m_Closed{false};
    std::atomic<bool> m_Bound{false};

    // Guards m_Callbacks and is held while one runs.
    mutable std::recursive_mutex m_CallbackLock;
    ISocketCallbacks* m_Callbacks = nullptr;

    // The worker's alone.
    bool m_AcceptPending = false;
    bool m_Connecting = false;
    ConnectCallback m_ConnectCallback;
    ReceiveBlock* m_ReceiveBlock = nullptr;
    uint32_t m_ReceiveKept = 0;
    bool m_EndReported = false;
    bool m_Torn = false;

    // Sends from any thread, written by the worker.
    std::mutex m_SendLock;
    std::deque<PendingSend> m_Sends;
    bool m_FlushPosted = false;
    bool m_SendFailed = false;
    int m_SendError = 0;
};

} // namespace platform::net
