/*
 * Plays the receiving end of one crash upload on a thread of its own and records what it sees. The
 * wrapped key is read and decrypted first, since its 48 bytes are needed to decode the payload,
 * which is then inflated and split into tagged chunks. The server thread alone writes the record,
 * and Received() joins that thread before handing it out, so no lock is needed. Call Received()
 * after the upload has ended, because it also stops the listener.
 */
#pragma once

#include "TestKeyPair.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A crash-report server on a loopback port the system picks. It takes one upload, reads the key
// exchange and the payload as the server would, and then acknowledges or hangs up.
class TestCrashServer
{
public:
    enum class Reply
    {
        Acknowledge,
        HangUpWithoutAcknowledging,
        // Answers before anything arrives and resets the connection: the upload's sends fail.
        AcknowledgeAtOnceAndReset,
    };

    struct Upload
    {
        bool connected = false;
        std::string lengthBytes; // the first 4 bytes on the wire
        // Laid out as TryDecode uses it: AES key in bytes 0 to 15, initialisation vector in 16 to
        // 31, tail mask in 32 to 47. Empty when the wrapped key did not decrypt.
        std::vector<uint8_t> keyMaterial;
        bool payloadComplete = false; // a whole zlib stream arrived
        // Holds what the latest attempt could inflate, even if the stream never became whole.
        std::string inflated;
        std::vector<std::pair<std::string, std::string>> chunks; // tag, bytes
        // Set only under Reply::Acknowledge; the other replies do not wait to see how the client
        // closes.
        bool clientClosedAfterReply = false;
    };

    explicit TestCrashServer(Reply reply) : m_Reply(reply)
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_Listener, 1) != 0 ||
            getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            throw std::runtime_error("cannot listen on the loopback address");
        }
        m_Port = ntohs(address.sin_port);
        // Started last, when the socket listens and the port is known. A client may therefore
        // connect as soon as the constructor returns, even before the thread reaches accept.
        m_Thread = std::thread([this] { Serve(); });
    }
    ~TestCrashServer()
    {
        // Wakes an accept that no upload came to.
        shutdown(m_Listener, SHUT_RDWR);
        // Not joinable if Received() has already joined it.
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
        // Closed after the join, so that the thread cannot call accept on a descriptor number that
        // is closed or in use again.
        close(m_Listener);
    }
    TestCrashServer(const TestCrashServer&) = delete;
    TestCrashServer& operator=(const TestCrashServer&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(m_Port); }

    // What the one upload sent; waits for the server to finish with it.
    const Upload& Received()
    {
        // On Linux this makes a blocked accept return with an error. A connection already accepted
        // is not affected and is served to its end before the join returns.
        shutdown(m_Listener, SHUT_RDWR);
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
        return m_Upload;
    }

private:
    void Serve()
    {
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
        {
            // Nobody connected, and the record keeps its initial values.
            return;
        }
        m_Upload.connected = true;
        if (m_Reply == Reply::AcknowledgeAtOnceAndReset)
        {
            AcknowledgeAndReset(connection);
            return;
        }
        std::string received;
        // Should fewer than 4 bytes arrive, the length below reads as 0, and the next ReadUntil
        // still asks for the missing bytes before the key is looked at.
        ReadUntil(connection, received, 4);
        m_Upload.lengthBytes = received.substr(0, 4);
        const uint32_t wrappedLength = LittleEndian32(received, 0);
        // The upper bound keeps a nonsensical length from making the server wait for gigabytes.
        // With the test key the length is 384, so 388 bytes must be in.
        if (wrappedLength <= 4096 && ReadUntil(connection, received, 4 + wrappedLength))
        {
            const std::vector<uint8_t> wrapped(received.begin() + 4, received.begin() + 4 + wrappedLength);
            m_Upload.keyMaterial = TestKeyPair::Get().Decrypt(wrapped);
            // A read takes whatever has arrived, up to 64 KB, so the beginning of the ciphertext
            // may already follow the key. Just the length and the key are dropped.
            received.erase(0, 4 + wrappedLength);
            // TryDecode indexes all 48 bytes without a check of its own.
            if (m_Upload.keyMaterial.size() == 48)
            {
                ReadPayload(connection, received);
            }
        }
        // Sent whether or not the payload was whole, so a test must look at payloadComplete as
        // well.
        if (m_Reply == Reply::Acknowledge)
        {
            const char acknowledgement = 0x5A;
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // would kill the test process.
            send(connection, &acknowledgement, 1, MSG_NOSIGNAL);
            char rest = 0;
            // A result of 0 from recv is an orderly close. Another byte, a reset or ten seconds of
            // silence leaves the flag false.
            m_Upload.clientClosedAfterReply = WaitReadable(connection) && recv(connection, &rest, 1, 0) == 0;
        }
        close(connection);
    }

    static void AcknowledgeAndReset(int connection)
    {
        const char acknowledgement = 0x5A;
        send(connection, &acknowledgement, 1, MSG_NOSIGNAL);
        // Lingering switched on with a time of zero makes close drop the connection with a reset
        // instead of the usual orderly end.
        const linger reset{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(connection);
    }

    // Ciphertext comes in until the deflate stream it carries is whole.
    void ReadPayload(int connection, std::string& ciphertext)
    {
        // Each attempt decodes from the first byte, because a tail changes meaning as it grows. Of
        // 20 bytes the last 4 are read with the mask; once 32 have arrived, the same 4 belong to a
        // second AES block.
        while (!(m_Upload.payloadComplete = TryDecode(ciphertext)))
        {
            if (!ReadSome(connection, ciphertext))
            {
                return;
            }
        }
        ReadChunks();
    }

    // Whole blocks are AES-128-CBC; a last partial block is XOR-ed with the tail mask.
    bool TryDecode(const std::string& ciphertext)
    {
        const std::vector<uint8_t>& keys = m_Upload.keyMaterial;
        // With 35 bytes, whole is 32: two blocks go through AES, and bytes 32, 33 and 34 are
        // combined with keys[32], keys[33] and keys[34].
        const size_t whole = ciphertext.size() / 16 * 16;
        std::string plain(ciphertext.size(), '\0');
        EVP_CIPHER_CTX* const context = EVP_CIPHER_CTX_new();
        int written = 0;
        EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, keys.data(), keys.data() + 16);
        // With padding on, OpenSSL would hold back the last block until a final call. Switched
        // off, the update writes out every whole block.
        EVP_CIPHER_CTX_set_padding(context, 0);
        EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                          reinterpret_cast<const unsigned char*>(ciphertext.data()), static_cast<int>(whole));
        EVP_CIPHER_CTX_free(context);
        for (size_t i = whole; i < ciphertext.size(); ++i)
        {
            plain[i] = static_cast<char>(ciphertext[i] ^ static_cast<char>(keys[32 + i - whole]));
        }
        return Inflate(plain);
    }

    // True only if the stream's end was reached. When the input runs out first, inflate reports
    // Z_BUF_ERROR, and a wrongly decoded tail may give a data error; both end the loop with false,
    // and ReadPayload tries again with more bytes.
    bool Inflate(const std::string& compressed)
    {
        z_stream stream{};
        inflateInit(&stream);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
        stream.avail_in = static_cast<uInt>(compressed.size());
        std::string out;
        int status = Z_OK;
        char piece[65536];
        while (status == Z_OK)
        {
            stream.next_out = reinterpret_cast<Bytef*>(piece);
            stream.avail_out = sizeof piece;
            status = inflate(&stream, Z_NO_FLUSH);
            // avail_out is what inflate left unused, so the difference is the number of bytes it
            // produced in this round.
            out.append(piece, sizeof piece - stream.avail_out);
        }
        inflateEnd(&stream);
        m_Upload.inflated = out;
        return status == Z_STREAM_END;
    }

    // A chunk is a 4-byte tag, a 4-byte size and then that many bytes, with no padding before the
    // next. An empty dump is thus 8 bytes long. A chunk cut short ends the loop, and those before
    // it stay in the list.
    void ReadChunks()
    {
        const std::string& bytes = m_Upload.inflated;
        size_t at = 0;
        while (bytes.size() - at >= 8)
        {
            const uint32_t tag = LittleEndian32(bytes, at);
            const uint32_t size = LittleEndian32(bytes, at + 4);
            // The loop condition guarantees at least 8 bytes here, so the subtraction cannot wrap.
            if (bytes.size() - at - 8 < size)
            {
                return;
            }
            // The first letter sits in the highest byte: 0x64756D70 becomes "dump".
            const char code[4] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                                  static_cast<char>(tag >> 8), static_cast<char>(tag)};
            m_Upload.chunks.emplace_back(std::string(code, 4), bytes.substr(at + 8, size));
            at += 8 + size;
        }
    }

    static uint32_t LittleEndian32(const std::string& bytes, size_t at)
    {
        // Too few bytes give 0 instead of a read past the end.
        if (bytes.size() < at + 4)
        {
            return 0;
        }
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
        {
            // From the highest byte down: 80 01 00 00 passes through 0, 0 and 1 to 0x180, or 384.
            // The cast to unsigned keeps a byte such as 0x80 from being sign-extended.
            value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        }
        return value;
    }

    static bool WaitReadable(int connection)
    {
        pollfd waiting{connection, POLLIN, 0};
        // Waits at most ten seconds. A hang-up or an error counts as readable too, and the recv
        // that follows reports it.
        return poll(&waiting, 1, 10'000) > 0;
    }

    // A close, an error and a timeout all give false, and the bytes collected earlier stay in the
    // buffer.
    static bool ReadSome(int connection, std::string& into)
    {
        char piece[65536];
        const ssize_t got = WaitReadable(connection) ? recv(connection, piece, sizeof piece, 0) : -1;
        if (got <= 0)
        {
            return false;
        }
        into.append(piece, static_cast<size_t>(got));
        return true;
    }

    // May leave more than the size asked for in the buffer; the surplus is the start of what comes
    // next and must not be thrown away.
    static bool ReadUntil(int connection, std::string& into, size_t size)
    {
        while (into.size() < size)
        {
            if (!ReadSome(connection, into))
            {
                return false;
            }
        }
        return true;
    }

    const Reply m_Reply;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    Upload m_Upload;
    std::thread m_Thread;
};
