#pragma once

#include <cstddef>
#include <cstdint>

// The one table of names the game shares: dock actions, profile statistics, log levels and channels, and the
// names of the network messages. Each part starts at its offset; a message's name is at its id + 55.
namespace NameTable
{
inline constexpr int kDockActions = 0;
inline constexpr int kStatistics = 12; // the 7 derived statistics, then the 19 basic ones
inline constexpr int kLogLevels = 38;
inline constexpr int kLogChannels = 44;
inline constexpr int kMessages = 55;
inline constexpr int kCount = 153;
inline constexpr int kMessageIds = kCount - kMessages;
} // namespace NameTable

// Entry i of the name table; empty outside it. Ids of the protocol that carry no message have empty names.
const char* NameTableEntry(int i);

// The name of network message id; "UNKNOWN" for an id without a message and for every id from 98 on.
const char* NetMessageName(uint32_t id);
