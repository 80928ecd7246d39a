#pragma once

#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "Toolbox/Log2.h"

#include "KlogDecoder.h"

#include "platform/kernel/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

// A counter the test moves by hand, at 10 MHz unless told otherwise: half a millisecond is 5000 ticks.
class FakeTime final : public platform::TimeSource
{
public:
    static constexpr int64_t kFrequency = 10'000'000;

    explicit FakeTime(int64_t frequency = kFrequency) : m_Frequency(frequency) {}

    int64_t Counter() const override { return m_Counter.load(); }
    int64_t CounterFrequency() const override { return m_Frequency; }
    uint32_t Ticks() const override { return static_cast<uint32_t>(m_Counter.load() / (m_Frequency / 1000)); }

    void AdvanceTicks(int64_t ticks) { m_Counter += ticks; }
    void AdvanceMilliseconds(double ms) { AdvanceTicks(static_cast<int64_t>(ms * (m_Frequency / 1000))); }

private:
    const int64_t m_Frequency;
    std::atomic<int64_t> m_Counter{123'456'789};
};

// A sink that keeps what it receives; the writer thread and the test may use it at the same time. While it
// holds completions, its writes stay in flight until CompleteHeld.
class MemorySink final : public Corvath::IoFile
{
public:
    struct Bytes
    {
        std::mutex lock;
        std::string received;
    };

    static MemorySink* Create(std::shared_ptr<Bytes> bytes) { return new MemorySink(std::move(bytes)); }

    bool Submit(Corvath::IoRequest* request) override
    {
        if (request->m_IsRead)
        {
            return false;
        }
        {
            const std::lock_guard lock(m_Bytes->lock);
            m_Bytes->received.append(reinterpret_cast<const char*>(request->m_Buffer), request->m_Count);
        }
        request->m_BytesTransferred = request->m_Count;
        {
            const std::lock_guard lock(m_HeldLock);
            if (m_HoldCompletions)
            {
                m_Held.push_back(request);
                return true;
            }
        }
        request->Complete();
        return true;
    }
    void HoldCompletions(bool hold)
    {
        const std::lock_guard lock(m_HeldLock);
        m_HoldCompletions = hold;
    }
    // Completes the writes held so far; true when there were any.
    bool CompleteHeld()
    {
        std::vector<Corvath::IoRequest*> held;
        {
            const std::lock_guard lock(m_HeldLock);
            held.swap(m_Held);
        }
        for (Corvath::IoRequest* const request : held)
        {
            request->Complete();
        }
        return !held.empty();
    }
    uint64_t GetSize() override { return 0; }
    bool CheckCompletion(Corvath::IoRequest*, uint32_t) override { return true; }

private:
    explicit MemorySink(std::shared_ptr<Bytes> bytes) : m_Bytes(std::move(bytes)) {}

    std::shared_ptr<Bytes> m_Bytes;
    bool m_HoldCompletions = false;
    std::mutex m_HeldLock;
    std::vector<Corvath::IoRequest*> m_Held;
};

inline std::string Received(MemorySink::Bytes& bytes)
{
    const std::lock_guard lock(bytes.lock);
    return bytes.received;
}

inline klog::DecodeResult DecodeInto(const std::string& bytes, klog::Stream& stream)
{
    return klog::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, stream);
}

// One record of the stream as it lies in the bytes: its record word and its payload.
struct RawRecord
{
    uint32_t word;
    std::string payload;

    uint32_t Words() const { return word >> 24 & 0x7F; }
    bool IsMessage(uint32_t messageId) const
    {
        return (word & 0x80000000) == 0 && (word & 0xFFFFFF) == messageId;
    }
};

inline uint32_t WordAt(const std::string& bytes, size_t at)
{
    const auto* const data = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

inline uint64_t LongAt(const std::string& bytes, size_t at)
{
    return WordAt(bytes, at) | static_cast<uint64_t>(WordAt(bytes, at + 4)) << 32;
}

// The records after the 44-byte header, split by their word counts alone.
inline std::vector<RawRecord> RawRecords(const std::string& stream)
{
    std::vector<RawRecord> records;
    for (size_t at = 44; at + 4 <= stream.size();)
    {
        const uint32_t word = WordAt(stream, at);
        const size_t payload = (word >> 24 & 0x7F) * 4;
        records.push_back({word, stream.substr(at + 4, payload)});
        at += 4 + payload;
    }
    return records;
}

template <typename Entry> std::vector<Entry> EntriesOf(const klog::Stream& stream)
{
    std::vector<Entry> found;
    for (const klog::Entry& entry : stream.entries)
    {
        if (const auto* const match = std::get_if<Entry>(&entry))
        {
            found.push_back(*match);
        }
    }
    return found;
}

// A log of its own with a fake clock and a sink in memory, and the file the tests log from.
class LogTest : public testing::Test
{
protected:
    static constexpr uint32_t kFileId = 0x0F0;
    static constexpr const char* kPath = "Tests/Log/LogTest";

    LogTest()
    {
        log.RegisterSourceFile(kFileId, kPath);
        log.AddSink(MemorySink::Create(m_Bytes));
    }

    static uint32_t Id(uint32_t line) { return (kFileId << 12) + line; }

    // Everything logged so far, as the sink received it.
    std::string Stream()
    {
        log.Flush();
        return Received(*m_Bytes);
    }
    klog::Stream Decoded()
    {
        klog::Stream stream;
        const klog::DecodeResult result = DecodeInto(Stream(), stream);
        EXPECT_TRUE(result.complete) << result.error;
        return stream;
    }
    std::vector<klog::Message> Messages(uint32_t messageId)
    {
        std::vector<klog::Message> found;
        for (const klog::Message& message : EntriesOf<klog::Message>(Decoded()))
        {
            if (message.messageId == messageId)
            {
                found.push_back(message);
            }
        }
        return found;
    }
    std::vector<RawRecord> Records() { return RawRecords(Stream()); }

    FakeTime time;
    Corvath::Log2 log{time};

private:
    std::shared_ptr<MemorySink::Bytes> m_Bytes = std::make_shared<MemorySink::Bytes>();
};
