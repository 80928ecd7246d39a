/*
 * Describes the machine and the process as a run of tagged chunks on the given descriptor. Each
 * helper asks the system for one group of facts, lays it out as a fixed record or a piece of text,
 * and hands it to WriteChunk, which puts tag and length in front. WriteCrashInfo fixes the order
 * of the chunks and reads the process status first, since two of them draw on it. The texts read
 * from /proc lie in static buffers, so two calls must not overlap.
 */
#include "CrashInfo.h"

#include "CrashFileWriter.h"
#include "ProcFile.h"
#include "RecordBytes.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <span>
#include <string_view>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform
{

namespace
{
constexpr uint32_t kHandlerVersion = 4685;
constexpr size_t kUtsFieldBytes = 65;
constexpr size_t kLongestHostName = 255;
// Seconds from 1601-01-01, where file times start, to 1970-01-01.
constexpr int64_t kFileTimeEpochOffsetSeconds = 11'644'473'600;

// Static, because texts of this size would strain a thread's stack and the heap may be broken
// after a crash.
char g_Status[16384];
char g_CpuInfo[65536];
char g_ExecutablePath[4096];

// Empty input still gives the eight bytes of tag and length, so a reader finds the chunk with
// length 0.
void WriteChunk(CrashFileWriter& out, uint32_t tag, std::span<const uint8_t> bytes)
{
    out.UInt32(tag);
    out.UInt32(static_cast<uint32_t>(bytes.size()));
    out.Bytes(bytes.data(), bytes.size());
}

void WriteChunk(CrashFileWriter& out, uint32_t tag, std::string_view text)
{
    WriteChunk(out, tag, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// The value of a "Key:   value" line of a /proc text, or empty.
std::string_view FindField(std::string_view text, std::string_view key)
{
    size_t at = 0;
    while (at < text.size())
    {
        // The last line may lack a newline; find then gives npos, which min turns into the end of
        // the text.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with(key))
        {
            std::string_view value = line.substr(key.size());
            const size_t colon = value.find(':');
            // Nothing but blanks may stand between key and colon: "model name" matches "model
            // name\t: X", while the key "model" is refused there because "name" is left over.
            if (colon == std::string_view::npos ||
                value.substr(0, colon).find_first_not_of(" \t") != std::string_view::npos)
            {
                continue;
            }
            value.remove_prefix(colon + 1);
            const size_t start = value.find_first_not_of(" \t");
            // The result points into the caller's text and lasts no longer than that buffer's
            // contents.
            return start == std::string_view::npos ? std::string_view{} : value.substr(start);
        }
    }
    return {};
}

// A /proc/self/status size such as "VmRSS:   1234 kB", in bytes.
uint64_t StatusBytes(std::string_view status, std::string_view key)
{
    uint64_t kilobytes = 0;
    // Stops at the blank before "kB": "1234 kB" gives 1234, returned as 1263616 bytes. A field
    // that is absent gives 0.
    for (const char c : FindField(status, key))
    {
        if (c < '0' || c > '9')
        {
            break;
        }
        kilobytes = kilobytes * 10 + static_cast<uint64_t>(c - '0');
    }
    return kilobytes * 1024;
}

int64_t FileTime(int64_t unixSeconds, int64_t nanoseconds)
{
    // Seconds become units of 100 ns, and a remainder below 100 ns is dropped: 1 s and 250 ns
    // after 1970 adds 10,000,002 units to the epoch offset.
    return (unixSeconds + kFileTimeEpochOffsetSeconds) * 10'000'000 + nanoseconds / 100;
}

std::string_view ToText(const char* bytes, size_t capacity)
{
    // The capacity bounds the search, so a field filled to its end without a terminator is not
    // read past.
    return {bytes, strnlen(bytes, capacity)};
}

void WriteSystemInformation(CrashFileWriter& out)
{
    RecordBytes<12> record;
    record.UInt32(static_cast<uint32_t>(sysconf(_SC_PAGESIZE)));
    record.UInt32(static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_CONF)));
    record.UInt32(static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
    WriteChunk(out, CrashInfoTag("sysi"), record.View());
}

void WriteSystemVersion(CrashFileWriter& out)
{
    utsname names{};
    uname(&names);
    RecordBytes<4 * kUtsFieldBytes> record;
    record.PaddedText(ToText(names.sysname, sizeof names.sysname), kUtsFieldBytes);
    record.PaddedText(ToText(names.release, sizeof names.release), kUtsFieldBytes);
    record.PaddedText(ToText(names.version, sizeof names.version), kUtsFieldBytes);
    record.PaddedText(ToText(names.machine, sizeof names.machine), kUtsFieldBytes);
    WriteChunk(out, CrashInfoTag("sysv"), record.View());
}

void WriteHostName(CrashFileWriter& out)
{
    char name[kLongestHostName + 1] = {};
    // One byte less than the array is offered, so the last stays 0 even when a name fills the
    // rest.
    if (gethostname(name, kLongestHostName) != 0)
    {
        name[0] = '\0';
    }
    WriteChunk(out, CrashInfoTag("name"), ToText(name, kLongestHostName));
}

void WriteProcessMemory(CrashFileWriter& out, std::string_view status)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    RecordBytes<48> record;
    // Minor faults, met without disk access, and major ones, which needed it, are given as one
    // sum.
    record.UInt64(static_cast<uint64_t>(usage.ru_minflt + usage.ru_majflt));
    record.UInt64(StatusBytes(status, "VmHWM"));
    record.UInt64(StatusBytes(status, "VmRSS"));
    record.UInt64(StatusBytes(status, "VmPeak"));
    record.UInt64(StatusBytes(status, "VmSize"));
    record.UInt64(StatusBytes(status, "VmSwap"));
    WriteChunk(out, CrashInfoTag("memi"), record.View());
}

void WriteSystemPerformance(CrashFileWriter& out)
{
    struct sysinfo system
    {
    };
    sysinfo(&system);
    // sysinfo counts memory in blocks of mem_unit bytes; with a unit of 4096, a totalram of 1000
    // means 4096000 bytes.
    const uint64_t unit = system.mem_unit;
    // Seven 8-byte values, the process count and three loads: 56 + 4 + 12 = 72. A new field must
    // raise this size.
    RecordBytes<72> record;
    record.UInt64(system.totalram * unit);
    record.UInt64(system.freeram * unit);
    record.UInt64(system.sharedram * unit);
    record.UInt64(system.bufferram * unit);
    record.UInt64(system.totalswap * unit);
    record.UInt64(system.freeswap * unit);
    record.UInt64(static_cast<uint64_t>(system.uptime));
    record.UInt32(system.procs);
    for (const unsigned long load : system.loads)
    {
        record.UInt32(static_cast<uint32_t>(load));
    }
    WriteChunk(out, CrashInfoTag("perf"), record.View());
}

void WriteTimes(CrashFileWriter& out, int64_t localOffsetSeconds)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    RecordBytes<16> record;
    // Both times come from one clock reading, so they differ by exactly the offset: 3600 s gives
    // 36,000,000,000 units.
    record.UInt64(static_cast<uint64_t>(FileTime(now.tv_sec + localOffsetSeconds, now.tv_nsec)));
    record.UInt64(static_cast<uint64_t>(FileTime(now.tv_sec, now.tv_nsec)));
    WriteChunk(out, CrashInfoTag("time"), record.View());
}

void WriteExecutablePath(CrashFileWriter& out)
{
    // readlink adds no terminator, so its returned length marks the end; on failure it is -1 and
    // the chunk is left empty.
    const ssize_t length = readlink("/proc/self/exe", g_ExecutablePath, sizeof g_ExecutablePath);
    WriteChunk(out, CrashInfoTag("exec"),
               std::string_view(g_ExecutablePath, length > 0 ? static_cast<size_t>(length) : 0));
}

void WriteProcessorName(CrashFileWriter& out)
{
    const std::string_view cpuInfo = ReadProcFile("/proc/cpuinfo", g_CpuInfo, sizeof g_CpuInfo);
    // /proc/cpuinfo repeats its fields for each processor; the first match is taken. Where the
    // kernel lists no such field, the chunk is empty.
    WriteChunk(out, CrashInfoTag("cpun"), FindField(cpuInfo, "model name"));
}
} // namespace

bool WriteCrashInfo(int descriptor, int64_t localOffsetSeconds)
{
    // Read once, so that the sizes in 'memi' and the text in 'stat' come from the same moment.
    const std::string_view status = ReadProcFile("/proc/self/status", g_Status, sizeof g_Status);
    CrashFileWriter out(descriptor);
    WriteChunk(out, CrashInfoTag("syst"), std::string_view("Linux"));
    RecordBytes<4> version;
    version.UInt32(kHandlerVersion);
    WriteChunk(out, CrashInfoTag("hver"), version.View());
    WriteSystemInformation(out);
    WriteSystemVersion(out);
    WriteHostName(out);
    WriteProcessMemory(out, status);
    WriteSystemPerformance(out);
    WriteTimes(out, localOffsetSeconds);
    WriteExecutablePath(out);
    WriteChunk(out, CrashInfoTag("stat"), status);
    WriteProcessorName(out);
    // Reports failed writes, earlier ones included; a fact that could not be obtained does not
    // make the result false.
    return out.Flush();
}

} // namespace platform
