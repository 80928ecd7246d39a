#pragma once

#include <cstdint>

namespace platform
{

// Four-character codes with the first character in the most significant byte; stored little-endian, so
// 'syst' lies on disk as the bytes t, s, y, s.
constexpr uint32_t CrashInfoTag(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

// Writes the system information of "Crash.info": chunks of [u32 tag][u32 length][bytes], little-endian,
// in this order: 'syst' "Linux"; 'hver' u32 4685; 'sysi' page size, configured and online processors
// (u32 each); 'sysv' the kernel's name, release, version and machine (65 bytes each, NUL-padded);
// 'name' the host name (no terminator); 'memi' the process's page faults, peak and current resident
// bytes, peak and current virtual bytes, swapped bytes (u64 each); 'perf' the machine's total, free,
// shared and buffer memory, total and free swap, uptime in seconds (u64 each), process count and the
// 1, 5 and 15 minute loads in 1/65536 (u32 each); 'time' local then UTC time as 64-bit file times
// (100 ns units since 1601); then 'exec' the executable's path, 'stat' the text of /proc/self/status
// and 'cpun' the processor's model name. Allocates nothing, so the crash thread may call it.
// The local time is UTC plus the given offset, which the caller reads while the process is sound.
bool WriteCrashInfo(int descriptor, int64_t localOffsetSeconds);

} // namespace platform
