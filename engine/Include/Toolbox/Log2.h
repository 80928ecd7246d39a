#pragma once

#include "Toolbox/Log.h"

#include "platform/kernel/Time.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>

namespace Corvath
{

class IoFile;

// The binary log. A message's format is written once, at the first use of its id; each record then holds
// the id, a short time delta and the typed arguments. Records collect in memory and a writer thread sends
// them every 100 ms to the sinks: the run's log file and a live viewer. Definitions are also kept in a
// replay store, so that a sink added later still receives a complete stream. Any thread may log.
class Log2
{
public:
    // Tests give their own time source; the program's log uses the machine's.
    explicit Log2(const platform::TimeSource& time = platform::SystemTimeSource());
    ~Log2();
    Log2(const Log2&) = delete;
    Log2& operator=(const Log2&) = delete;

    // The program's log, created on first use and never destroyed.
    static Log2& Instance();
    // The program's log once something has made it, otherwise null.
    static Log2* Existing();

    // Sets the file's threshold to INFO. A path registered before keeps its first id.
    void RegisterSourceFile(uint32_t fileId, const char* path);
    // A null-terminated list of packed entries: "G:group" or "S:set", the colour as hexadecimal digits or
    // empty, the items, and an empty string (a NUL after the last item).
    void RegisterDefinitions(const char* const* list);
    // The sink receives the stream so far (the header and each definition once, then the buffered
    // records), then everything flushed; the log keeps one reference on it.
    void AddSink(IoFile* sink);
    // Listens on the loopback port (0: any free one) for one live viewer, which becomes a sink. A viewer
    // that falls behind is dropped; no logging thread waits for it. False when a listener already waits
    // or its thread cannot start.
    bool StartViewerListener(uint16_t port);
    // The port the viewer listener listens on; 0 when none does.
    uint16_t ViewerPort() const;
    // Writes the whole log to a file descriptor at once, for the crash files. It waits about 40 ms at most
    // for the log's lock, and writes without it after that.
    bool WriteToHandle(int descriptor);

    bool IsEnabled(int level, uint32_t messageId) const
    {
        return level >= m_Thresholds[(messageId >> 12) & 0xFFF].load(std::memory_order_relaxed);
    }
    void SetThreshold(uint32_t fileId, int level);
    // A %P argument is a blob: a pointer and an unsigned int count, of which at most 200 bytes are kept.
    void Write(int level, uint32_t messageId, const char* sourcePath, const char* format, ...);
    void WriteV(int level, uint32_t messageId, const char* sourcePath, const char* format, va_list arguments);
    // Records of this level and above are also printed to standard error as text. FATAL by default, so
    // that a panic says why on the console too.
    void SetEchoLevel(int level) { m_EchoLevel = level; }
    // Sends every waiting byte to the sinks now; a sink still busy with an earlier write gets the rest
    // when it is done.
    void Flush();

private:
    class Writer;

    std::array<std::atomic<uint8_t>, 4096> m_Thresholds{};
    std::atomic<int> m_EchoLevel;
    std::unique_ptr<Writer> m_Writer;
};

} // namespace Corvath
