#include "Toolbox/Log2.h"

#include "File/IoRequest.h"
#include "Stream/NullFile.h"
#include "Stream/TeeFile.h"
#include "Toolbox/EngineLogDefinitions.h"
#include "Toolbox/EngineThread.h"
#include "Toolbox/Log.h"
#include "Toolbox/LogArguments.h"
#include "Toolbox/LogBufferRing.h"
#include "Toolbox/LogCatalog.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogRecord.h"
#include "Toolbox/LogViewerListener.h"
#include "Toolbox/Panic.h"

#include "platform/kernel/CriticalSection.h"
#include "platform/kernel/Event.h"
#include "platform/kernel/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvath
{

namespace
{
constexpr uint32_t kLogFileId = 0x001;
constexpr const char* kLogPath = "Source/Toolbox/Log2";
constexpr uint32_t kNewConnectionLine = 662;
constexpr uint32_t kUnknownDefinitionLine = 343;

constexpr uint32_t kFlushPeriodMs = 100;
// A flush that is neither forced nor timed waits until more than this is unsent.
constexpr uint32_t kSmallestEarlyFlush = 1023;
constexpr uint32_t kLargestShortThreadId = 0xFFFF;
constexpr int64_t kLargestShortDelta = 0xFFFF;
constexpr int64_t kLargestDelta = 0xFFFFFFFF;
constexpr uint32_t kLockAttemptsForCrash = 20;
constexpr uint32_t kLockRetryMs = 2;

std::atomic<Log2*> g_ProgramLog{nullptr};

int64_t MicrosecondsOf(const timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * 1'000'000 + time.tv_nsec / 1000;
}

struct WallClock
{
    int64_t localMicroseconds;
    int64_t utcMicroseconds;
};

// The local time is counted as if it were UTC, as the stream's header wants it.
WallClock ReadWallClock()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const int64_t utc = MicrosecondsOf(now);
    return {utc + static_cast<int64_t>(local.tm_gmtoff) * 1'000'000, utc};
}

bool WriteAll(int descriptor, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

void WriteToSink(IoFile* sink, std::span<const uint8_t> bytes)
{
    if (!bytes.empty())
    {
        IoRequest::WriteSync(sink, bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    }
}

// The header's two halves read as control records of these kinds, so a reader can pass over a copy.
bool IsDefinitionOrHeader(uint32_t recordWord)
{
    const uint32_t kind = recordWord >> 16 & 0xFF;
    return (recordWord & 0x80000000) != 0 && (kind == 0x20 || kind == 0xEE || kind == 0xEF);
}

// Buffered bytes for a sink that already has the replay store: every record but the definitions and the
// header, which it has received once already. A buffer always starts at a record.
void WriteRecordsOnly(IoFile* sink, std::span<const uint8_t> bytes)
{
    size_t runStart = 0;
    size_t at = 0;
    while (at + 4 <= bytes.size())
    {
        const uint32_t recordWord =
            static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
            static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
        const size_t end = std::min(bytes.size(), at + 4 + (recordWord >> 24 & 0x7F) * size_t{4});
        if (IsDefinitionOrHeader(recordWord))
        {
            WriteToSink(sink, bytes.subspan(runStart, at - runStart));
            runStart = end;
        }
        at = end;
    }
    WriteToSink(sink, bytes.subspan(runStart));
}
} // namespace

// Everything behind the log's one lock.
class Log2::Writer
{
public:
    Writer(Log2& log, const platform::TimeSource& time);
    ~Writer();

    platform::CriticalSection m_Lock;

    void RegisterSourceFile(uint32_t fileId, const char* path);
    void RegisterDefinitions(const char* const* list);
    void AddSink(IoFile* sink);
    bool StartViewerListener(uint16_t port);
    uint16_t ViewerPort();
    bool WriteToHandle(int descriptor);
    // False when the message's format holds a blob, which printf cannot show.
    bool WriteMessage(int level, uint32_t messageId, const char* format, va_list arguments);
    void FlushEverything();

private:
    struct Message
    {
        LogArgumentList arguments;
        // False while the ring had no room for it: the next use tries again.
        bool definitionPlaced = false;
        bool hasBlob = false;
    };

    Message& FindOrDefine(int level, uint32_t messageId, const char* format);
    void WriteDefinition(std::span<const uint8_t> record);
    // One record into the ring, whole or not at all.
    bool Place(std::span<const uint8_t> record);
    void Flush(bool forced, bool timed);
    static void OnFlushWritten(uint8_t*, uint32_t, uint32_t, uint32_t, bool, void* self, void* buffer);
    static void RunWriterThread(void* self);

    Log2& m_Log;
    const platform::TimeSource& m_Time;
    const int64_t m_SmallestDelta;
    int64_t m_LastStamp;
    uint32_t m_LastThread = 0;
    std::unordered_map<uint32_t, Message> m_Messages;
    LogCatalog m_Catalog;
    std::vector<uint8_t> m_Replay;
    TeeFile* const m_Output;
    LogBufferRing m_Ring;
    platform::Event m_StopWriter{platform::EventReset::Manual};
    EngineThread* m_WriterThread = nullptr;
    std::unique_ptr<LogViewerListener> m_Listener;
};

Log2::Writer::Writer(Log2& log, const platform::TimeSource& time)
    : m_Log(log), m_Time(time), m_SmallestDelta(time.CounterFrequency() / 2000), m_LastStamp(time.Counter()),
      m_Catalog([this](std::span<const uint8_t> record) { WriteDefinition(record); }),
      m_Output(new TeeFile(new NullFile()))
{
    m_Output->AddRef();
    const WallClock wallClock = ReadWallClock();
    WriteDefinition(MakeLogHeader(static_cast<uint64_t>(time.CounterFrequency()), wallClock.localMicroseconds,
                                  static_cast<uint64_t>(m_LastStamp), wallClock.utcMicroseconds));
    RegisterDefinitions(kEngineLogDefinitions);
    m_WriterThread = CreateEngineThread(RunWriterThread, this);
}

Log2::Writer::~Writer()
{
    m_StopWriter.Set();
    if (m_WriterThread != nullptr)
    {
        m_WriterThread->WaitUntilFinished();
        m_WriterThread->Release();
    }
    m_Listener.reset();
    m_Output->Release();
}

void Log2::Writer::RunWriterThread(void* self)
{
    auto* const writer = static_cast<Writer*>(self);
    while (writer->m_StopWriter.Wait(kFlushPeriodMs) == platform::WaitResult::TimedOut)
    {
        const platform::ScopedLock lock(writer->m_Lock);
        writer->Flush(false, true);
    }
}

void Log2::Writer::RegisterSourceFile(uint32_t fileId, const char* path)
{
    const platform::ScopedLock lock(m_Lock);
    m_Catalog.RegisterSourceFile(fileId, path);
}

void Log2::Writer::RegisterDefinitions(const char* const* list)
{
    const platform::ScopedLock lock(m_Lock);
    for (; *list != nullptr; ++list)
    {
        if (!m_Catalog.ReadDefinition(*list))
        {
            Panic(kUnknownDefinitionLine, kLogPath, "entry kind", "a log definition is neither G: nor S:");
        }
    }
}

void Log2::Writer::AddSink(IoFile* sink)
{
    const platform::ScopedLock lock(m_Lock);
    // What waits goes to the other sinks first, so that the new one receives each definition once.
    FlushEverything();
    WriteToSink(sink, m_Replay);
    // Only what was sent: the rest reaches the new sink with the next flush.
    m_Ring.VisitOldestFirst([sink](std::span<const uint8_t> used, uint32_t sent)
                            { WriteRecordsOnly(sink, used.first(sent)); });
    m_Output->AddSecondary(sink);
    m_Log.Write(LOG_INFO, LogMessageId(kLogFileId, kNewConnectionLine), kLogPath,
                "New connection. Logging process %d", static_cast<int>(getpid()));
}

bool Log2::Writer::StartViewerListener(uint16_t port)
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Listener != nullptr && m_Listener->IsWaiting())
    {
        return false;
    }
    m_Listener = std::make_unique<LogViewerListener>(port, [this](IoFile* viewer) { AddSink(viewer); });
    return m_Listener->Start();
}

uint16_t Log2::Writer::ViewerPort()
{
    const platform::ScopedLock lock(m_Lock);
    return m_Listener != nullptr ? m_Listener->Port() : 0;
}

bool Log2::Writer::WriteToHandle(int descriptor)
{
    bool locked = m_Lock.TryEnter();
    for (uint32_t attempt = 0; !locked && attempt < kLockAttemptsForCrash; ++attempt)
    {
        platform::Sleep(kLockRetryMs);
        locked = m_Lock.TryEnter();
    }
    bool written = WriteAll(descriptor, m_Replay);
    m_Ring.VisitOldestFirst([&](std::span<const uint8_t> used, uint32_t)
                            { written = WriteAll(descriptor, used) && written; });
    if (locked)
    {
        m_Lock.Leave();
    }
    return written;
}

bool Log2::Writer::WriteMessage(int level, uint32_t messageId, const char* format, va_list arguments)
{
    const platform::ScopedLock lock(m_Lock);
    const Message& message = FindOrDefine(level, messageId, format);
    if (!message.arguments.fitsInRecord)
    {
        return !message.hasBlob;
    }
    std::array<uint8_t, kLargestPayloadBytes> payload;
    const uint32_t payloadBytes = EncodeLogArguments(message.arguments, arguments, payload);

    // The thread, time and message records go in as one piece, so that none is ever left without the others.
    std::array<uint8_t, 12 + 12 + 4 + kLargestPayloadBytes> record;
    uint32_t used = 0;
    const auto add = [&](uint32_t word)
    {
        PutLogWord(record.data() + used, word);
        used += 4;
    };
    // The kernel's id costs a system call, so each thread asks once.
    static thread_local const uint32_t thread = platform::CurrentThreadId();
    if (thread != m_LastThread && thread <= kLargestShortThreadId)
    {
        add(kLogThreadRecord | thread);
    }
    else if (thread != m_LastThread)
    {
        // Ids too large for the record word's value go in a payload word.
        add(kLogThreadRecord | 1u << 24);
        add(thread);
    }
    const int64_t now = m_Time.Counter();
    const int64_t delta = now - m_LastStamp;
    // On a fast counter the smallest delta worth writing exceeds the largest short one: a delta below it
    // writes nothing, whichever form would hold it, and the last stamp stays.
    const bool absolute = delta < 0 || delta > kLargestDelta;
    const bool stamped = absolute || delta >= m_SmallestDelta;
    if (absolute)
    {
        add(kLogTimeRecord | 2u << 24);
        add(static_cast<uint32_t>(now));
        add(static_cast<uint32_t>(static_cast<uint64_t>(now) >> 32));
    }
    else if (stamped && delta > kLargestShortDelta)
    {
        add(kLogTimeRecord | 1u << 24);
        add(static_cast<uint32_t>(delta));
    }
    else if (stamped)
    {
        add(kLogTimeRecord | static_cast<uint32_t>(delta));
    }
    add((payloadBytes / 4) << 24 | messageId);
    std::copy_n(payload.begin(), payloadBytes, record.begin() + used);
    used += payloadBytes;

    if (Place({record.data(), used}))
    {
        m_LastThread = thread;
        m_LastStamp = stamped ? now : m_LastStamp;
    }
    return !message.hasBlob;
}

Log2::Writer::Message& Log2::Writer::FindOrDefine(int level, uint32_t messageId, const char* format)
{
    auto [found, isNew] = m_Messages.try_emplace(messageId);
    Message& message = found->second;
    if (message.definitionPlaced)
    {
        return message;
    }
    LogRecord definition(kLogMessageDefinition);
    definition.Word(static_cast<uint32_t>(level)).Word(messageId).Word(messageId >> 12).Text(format);
    const std::span<const uint8_t> bytes = definition.Bytes();
    if (isNew)
    {
        // The stored format may be cut to fit its record, and the arguments are read as that one says.
        const std::string stored(reinterpret_cast<const char*>(bytes.data()) + 16, bytes.size() - 16);
        message.arguments = ScanLogFormat(stored.c_str());
        for (const LogArgument argument : message.arguments.arguments)
        {
            message.hasBlob = message.hasBlob || argument == LogArgument::Blob;
        }
        m_Replay.insert(m_Replay.end(), bytes.begin(), bytes.end());
    }
    message.definitionPlaced = Place(bytes);
    return message;
}

void Log2::Writer::WriteDefinition(std::span<const uint8_t> record)
{
    m_Replay.insert(m_Replay.end(), record.begin(), record.end());
    Place(record);
}

// A full ring drops the record rather than write over bytes that are not out yet.
bool Log2::Writer::Place(std::span<const uint8_t> record)
{
    const LogBufferRing::Room room = m_Ring.MakeRoom(static_cast<uint32_t>(record.size()));
    if (room == LogBufferRing::Room::Full)
    {
        return false;
    }
    if (room == LogBufferRing::Room::Moved)
    {
        Flush(false, false);
    }
    m_Ring.Append(record);
    return true;
}

void Log2::Writer::Flush(bool forced, bool timed)
{
    if (!forced && m_Ring.IsWriteInFlight())
    {
        return; // its completion flushes again
    }
    const std::span<const uint8_t> unsent = m_Ring.Unsent();
    if (!forced && !timed && m_Ring.FlushBufferIsWriteBuffer() && unsent.size() <= kSmallestEarlyFlush)
    {
        return;
    }
    if (unsent.empty())
    {
        m_Ring.SkipSentFlushBuffer();
        return;
    }
    const uint32_t buffer = m_Ring.TakeUnsent();
    IoRequest* const request = IoRequest::Create(m_Output);
    request->m_IsRead = false;
    request->m_Buffer = const_cast<uint8_t*>(unsent.data());
    request->m_Count = static_cast<uint32_t>(unsent.size());
    request->m_Callback = OnFlushWritten;
    request->m_User1 = this;
    request->m_User2 = reinterpret_cast<void*>(static_cast<uintptr_t>(buffer));
    request->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    if (!m_Output->Submit(request))
    {
        delete request; // nothing is retried
        m_Ring.WriteFinished(buffer);
    }
}

void Log2::Writer::OnFlushWritten(uint8_t*, uint32_t, uint32_t, uint32_t, bool, void* self, void* buffer)
{
    auto* const writer = static_cast<Writer*>(self);
    const platform::ScopedLock lock(writer->m_Lock);
    writer->m_Ring.WriteFinished(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer)));
    writer->Flush(false, false);
}

// Each forced flush sends one buffer's unsent bytes or steps past a sent one, so this ends.
void Log2::Writer::FlushEverything()
{
    const platform::ScopedLock lock(m_Lock);
    while (!m_Ring.IsWriteInFlight() && !(m_Ring.FlushBufferIsWriteBuffer() && m_Ring.Unsent().empty()))
    {
        Flush(true, false);
    }
}

Log2::Log2(const platform::TimeSource& time) : m_EchoLevel(LOG_FATAL)
{
    m_Writer = std::make_unique<Writer>(*this, time);
    RegisterSourceFile(kLogFileId, kLogPath);
}

Log2::~Log2() = default;

Log2& Log2::Instance()
{
    static Log2* const log = []
    {
        Log2* const made = new Log2();
        g_ProgramLog = made;
        // The lock is held across a fork, so the child's copy of the log is whole. The child cannot release
        // a lock that the parent's thread holds, so it starts a new one in the same place.
        pthread_atfork([] { g_ProgramLog.load()->m_Writer->m_Lock.Enter(); },
                       [] { g_ProgramLog.load()->m_Writer->m_Lock.Leave(); },
                       [] { new (&g_ProgramLog.load()->m_Writer->m_Lock) platform::CriticalSection(); });
        return made;
    }();
    return *log;
}

Log2* Log2::Existing()
{
    return g_ProgramLog.load();
}

void Log2::RegisterSourceFile(uint32_t fileId, const char* path)
{
    m_Writer->RegisterSourceFile(fileId, path);
    SetThreshold(fileId, LOG_INFO);
}

void Log2::RegisterDefinitions(const char* const* list)
{
    m_Writer->RegisterDefinitions(list);
}

void Log2::AddSink(IoFile* sink)
{
    m_Writer->AddSink(sink);
}

bool Log2::StartViewerListener(uint16_t port)
{
    return m_Writer->StartViewerListener(port);
}

uint16_t Log2::ViewerPort() const
{
    return m_Writer->ViewerPort();
}

bool Log2::WriteToHandle(int descriptor)
{
    return m_Writer->WriteToHandle(descriptor);
}

void Log2::SetThreshold(uint32_t fileId, int level)
{
    m_Thresholds[fileId & 0xFFF] = static_cast<uint8_t>(level);
}

void Log2::Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteV(level, messageId, sourcePath, format, arguments);
    va_end(arguments);
}

void Log2::WriteV(int level, uint32_t messageId, const char* sourcePath, const char* format,
                  va_list arguments)
{
    if (!IsEnabled(level, messageId))
    {
        return;
    }
    format = format != nullptr ? format : "";
    const bool echoed = level >= m_EchoLevel.load();
    va_list echoArguments;
    va_copy(echoArguments, arguments);
    const bool printable = m_Writer->WriteMessage(level, messageId & 0xFFFFFF, format, arguments);
    if (echoed)
    {
        char text[2048];
        if (printable)
        {
            std::vsnprintf(text, sizeof text, format, echoArguments);
        }
        else
        {
            std::snprintf(text, sizeof text, "%s", format);
        }
        std::fprintf(stderr, "[%s] %s:%u: %s\n", LogLevelName(level), sourcePath != nullptr ? sourcePath : "",
                     messageId & 0xFFFu, text);
    }
    va_end(echoArguments);
}

void Log2::Flush()
{
    m_Writer->FlushEverything();
}

} // namespace Corvath
