/*
 * Turns the text of a crash dump back into values that tests can compare, and tells whether a
 * thread's backtrace passes through a given function. ReadCrashDump goes line by line and chooses
 * by how a line begins. Register, frame and status lines carry no thread id: they belong to the
 * last thread read, so a "thread" line must come before them. The memory map has to come last,
 * since it takes all that is left.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// "Crash.dmp" read back into its parts.
struct DumpThread
{
    uint32_t id = 0;
    std::string name;
    bool faulting = false;
    // Set by a "registers" or "backtrace" line; stays false when the dump says that the thread did
    // not answer.
    bool answered = false;
    std::map<std::string, uint64_t> registers;
    std::vector<uint64_t> frames;
    // Runs parallel to frames: the same index means the same frame.
    std::vector<std::string> frameModules; // "" when the frame lies in no mapped file
};

struct CrashDump
{
    uint32_t process = 0;
    int signal = 0;
    std::string signalName;
    int code = 0;
    // Empty when the signal line names no address, which differs from an address of zero.
    std::optional<uint64_t> address;
    uint32_t faultingThread = 0;
    std::string faultingThreadName;
    std::vector<DumpThread> threads;
    std::string memoryMap;

    // The pointer leads into threads, so it holds only while the dump lives and that vector is
    // unchanged; null when no thread has the id.
    const DumpThread* Thread(uint32_t id) const
    {
        for (const DumpThread& thread : threads)
        {
            if (thread.id == id)
            {
                return &thread;
            }
        }
        return nullptr;
    }
};

namespace dump_reading
{
// "123 "name"" into the id and the name.
inline bool ReadIdAndName(const std::string& text, uint32_t& id, std::string& name, std::string& rest)
{
    // From 12 "worker" faulting, this gives the id 12, the name worker and the rest " faulting",
    // with its leading space.
    const size_t open = text.find(" \"");
    // When nothing was found, open + 2 wraps round to 1; the search is then pointless but valid,
    // and the check below rejects the text.
    const size_t close = text.find('"', open + 2);
    if (open == std::string::npos || close == std::string::npos)
    {
        return false;
    }
    id = static_cast<uint32_t>(std::stoul(text.substr(0, open)));
    name = text.substr(open + 2, close - open - 2);
    rest = text.substr(close + 1);
    return true;
}
} // namespace dump_reading

// Nothing when the text is not a dump of our format.
inline std::optional<CrashDump> ReadCrashDump(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "QuarnTessel crash dump, format 1")
    {
        return std::nullopt;
    }
    CrashDump dump;
    std::string rest;
    while (std::getline(in, line))
    {
        if (line.starts_with("process "))
        {
            dump.process = static_cast<uint32_t>(std::stoul(line.substr(8)));
        }
        else if (line.starts_with("signal "))
        {
            // For "signal 11 SIGSEGV, code 1, address 0x40" the name is read with its comma, which
            // is cut off below, and the code stops at the comma after the 1.
            std::istringstream fields(line.substr(7));
            std::string codeWord;
            fields >> dump.signal >> dump.signalName >> codeWord >> dump.code;
            if (!dump.signalName.empty() && dump.signalName.back() == ',')
            {
                dump.signalName.pop_back();
            }
            const size_t at = line.find(", address ");
            if (at != std::string::npos)
            {
                // The searched text is 10 characters long, so the number starts there; base 16
                // accepts it with or without 0x.
                dump.address = std::stoull(line.substr(at + 10), nullptr, 16);
            }
        }
        else if (line.starts_with("faulting thread "))
        {
            dump_reading::ReadIdAndName(line.substr(16), dump.faultingThread, dump.faultingThreadName, rest);
        }
        else if (line.starts_with("thread "))
        {
            DumpThread thread;
            dump_reading::ReadIdAndName(line.substr(7), thread.id, thread.name, rest);
            thread.faulting = rest == " faulting";
            dump.threads.push_back(thread);
        }
        else if (line == "no backtrace: the thread did not answer")
        {
            dump.threads.back().answered = false;
        }
        else if (line == "registers" || line == "backtrace")
        {
            dump.threads.back().answered = true;
        }
        else if (line.starts_with("  #"))
        {
            // This branch must stand before the one for two spaces, which would take frame lines
            // for registers. A line without a third field leaves the module empty.
            std::istringstream fields(line.substr(3));
            std::string index, address, module;
            fields >> index >> address >> module;
            dump.threads.back().frames.push_back(std::stoull(address, nullptr, 16));
            dump.threads.back().frameModules.push_back(module);
        }
        else if (line.starts_with("  "))
        {
            std::istringstream fields(line.substr(2));
            std::string name, value;
            fields >> name >> value;
            dump.threads.back().registers[name] = std::stoull(value, nullptr, 16);
        }
        else if (line == "memory map")
        {
            std::ostringstream map;
            // Empties the stream, so the loop ends after this.
            map << in.rdbuf();
            dump.memoryMap = map.str();
        }
    }
    return dump;
}

// Whether any frame of the thread lies in the first bytes of the function (a return address may sit
// just past a call that ends the function, so the end counts too).
inline bool HasFrameIn(const DumpThread& thread, const void* function, uint64_t bytes = 512)
{
    // The function's real length is not known here, so a fixed span from its start stands for it;
    // a longer function needs a larger value.
    const auto start = reinterpret_cast<uint64_t>(function);
    for (const uint64_t frame : thread.frames)
    {
        if (frame >= start && frame <= start + bytes)
        {
            return true;
        }
    }
    return false;
}
