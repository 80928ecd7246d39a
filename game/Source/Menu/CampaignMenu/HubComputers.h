#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A latency as the players screen shows it: its colour tag (green to 100 ms, yellow to 200 ms, red above)
// and the whole milliseconds; "-" when it is unknown (negative) or beyond belief (above 1,000,000 ms).
std::string LatencyText(int64_t milliseconds);

// The computers of a network game as the host last listed them to a client: their names and latencies and,
// per player slot, the index of the computer the slot's player plays on.
struct SHostComputers
{
    // The players screen has a row for each of at most this many computers.
    static constexpr size_t kMostComputers = 8;
    static constexpr int32_t kNoComputer = -1;

    std::vector<std::string> m_Names;
    std::vector<int32_t> m_Latencies;
    std::array<int32_t, 4> m_SlotComputers{kNoComputer, kNoComputer, kNoComputer, kNoComputer};
};

// The host's list as a client may use it: at most eight computers, a latency for each (-1 where the host
// sent none), and a slot whose computer index is not below the count belongs to no computer.
SHostComputers CheckedHostComputers(SHostComputers list);
