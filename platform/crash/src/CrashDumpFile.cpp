/*
 * Writes a readable text report of a crashed process to an open descriptor: the signal, the
 * faulting thread, the other threads, then the memory map. The faulting thread's state comes ready
 * in the fault record, while the others are captured one at a time as they are written. One memory
 * map, read at the start, serves every backtrace and is printed at the end. The code here works
 * with stack buffers and string views instead of allocating, since the heap may be damaged or
 * locked after a fault.
 */
#include "CrashDumpFile.h"

#include "CrashFileWriter.h"
#include "MemoryMap.h"
#include "ProcFile.h"
#include "ThreadList.h"
#include "ThreadSnapshots.h"

#include <array>
#include <csignal>
#include <string_view>
#include <unistd.h>

namespace platform
{

namespace
{
// Bounds the id array on the stack; the dump cannot list more threads than this.
constexpr size_t kLargestThreadCount = 1024;

std::string_view SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    }
    return "signal";
}

void WriteSignal(CrashFileWriter& out, const FaultRecord& fault)
{
    out.Text("signal ");
    out.Decimal(static_cast<uint64_t>(fault.signal));
    out.Text(" ");
    out.Text(SignalName(fault.signal));
    out.Text(", code ");
    if (fault.code < 0)
    {
        out.Text("-");
    }
    // The sign is written apart because Decimal gets an unsigned value. Widening to 64 bits first
    // lets even the lowest int be negated: -6 comes out as "-" and 6.
    out.Decimal(static_cast<uint64_t>(fault.code < 0 ? -static_cast<int64_t>(fault.code) : fault.code));
    // Positive codes come from the kernel; signals sent by a process, as abort does, have zero or
    // negative ones and carry no fault address.
    if (fault.code > 0)
    {
        out.Text(", address ");
        out.Hex(fault.address);
    }
    out.Text("\n");
}

// The thread id and, in quotes, the name the thread gave itself.
void WriteThreadName(CrashFileWriter& out, uint32_t threadId)
{
    char name[32];
    std::string_view text = ReadThreadProcFile(threadId, "comm", name, sizeof name);
    // The kernel ends the name with a newline, which would break the quoted text. An empty read
    // leaves the quotes empty.
    if (!text.empty() && text.back() == '\n')
    {
        text.remove_suffix(1);
    }
    out.Decimal(threadId);
    out.Text(" \"");
    out.Text(text);
    out.Text("\"");
}

void WriteRegisters(CrashFileWriter& out, const RegisterSet& registers)
{
    out.Text("registers\n");
    const auto names = RegisterNames();
    for (size_t i = 0; i < names.size(); ++i)
    {
        out.Text("  ");
        out.Text(names[i]);
        out.Text(" ");
        out.Hex(registers.values[i]);
        out.Text("\n");
    }
}

void WriteBacktrace(CrashFileWriter& out, const ThreadState& state, const MemoryMap& map)
{
    out.Text("backtrace\n");
    for (uint32_t i = 0; i < state.frameCount; ++i)
    {
        out.Text("  #");
        out.Decimal(i);
        out.Text(" ");
        out.Hex(state.frames[i]);
        const ModulePosition module = map.Find(state.frames[i]);
        // Module and offset stay meaningful when the next run loads the module elsewhere; a frame
        // outside any known module gets its bare address only.
        if (!module.path.empty())
        {
            out.Text(" ");
            out.Text(module.path);
            out.Text("+");
            out.Hex(module.offset);
        }
        out.Text("\n");
    }
}

void WriteThread(CrashFileWriter& out, const ThreadState& state, const MemoryMap& map, bool faulting)
{
    out.Text("thread ");
    WriteThreadName(out, state.threadId);
    out.Text(faulting ? " faulting\n" : "\n");
    WriteRegisters(out, state.registers);
    WriteBacktrace(out, state, map);
    out.Text("\n");
}

void WriteOtherThreads(CrashFileWriter& out, const FaultRecord& fault, uint32_t crashThreadId,
                       const MemoryMap& map)
{
    std::array<uint32_t, kLargestThreadCount> ids;
    ThreadState state;
    const size_t count = ListProcessThreads(ids);
    ThreadSnapshots snapshots;
    for (size_t i = 0; i < count; ++i)
    {
        // The faulting thread is already in the dump, and the crash thread is left out as part of
        // the crash handling.
        if (ids[i] == fault.thread.threadId || ids[i] == crashThreadId)
        {
            continue;
        }
        // One state object is reused for all threads, so each must be written before the next is
        // taken. A thread that gives no snapshot still gets its id and name, and the loop goes on.
        if (snapshots.Take(ids[i], state))
        {
            WriteThread(out, state, map, false);
            continue;
        }
        out.Text("thread ");
        WriteThreadName(out, ids[i]);
        out.Text("\nno backtrace: the thread did not answer\n\n");
    }
}
} // namespace

bool WriteCrashDump(int descriptor, const FaultRecord& fault, uint32_t crashThreadId)
{
    const MemoryMap map;
    CrashFileWriter out(descriptor);
    out.Text("QuarnTessel crash dump, format 1\nprocess ");
    out.Decimal(static_cast<uint64_t>(getpid()));
    out.Text("\n");
    WriteSignal(out, fault);
    out.Text("faulting thread ");
    WriteThreadName(out, fault.thread.threadId);
    out.Text("\n\n");
    WriteThread(out, fault.thread, map, true);
    WriteOtherThreads(out, fault, crashThreadId, map);
    out.Text("memory map\n");
    out.Text(map.Text());
    // Marks an incomplete map, so that a reader does not take a missing module for one that was
    // not loaded.
    if (map.IsCut())
    {
        out.Text("\n(cut)\n");
    }
    return out.Flush();
}

} // namespace platform
