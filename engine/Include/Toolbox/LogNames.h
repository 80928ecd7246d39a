#pragma once

#include <array>
#include <cstddef>

namespace Corvath
{

enum LogChannel : int
{
    LOG_CHANNEL_CORE = 0,
    LOG_CHANNEL_TOOLBOX = 1,
    LOG_CHANNEL_SYSTEM = 2,
    LOG_CHANNEL_GRAPHICS = 3,
    LOG_CHANNEL_INPUT = 4,
    LOG_CHANNEL_SOUND = 5,
    LOG_CHANNEL_NETWORK = 6,
    LOG_CHANNEL_MENU = 7,
    LOG_CHANNEL_TRIGGER = 8,
    LOG_CHANNEL_MEM = 9,
    LOG_CHANNEL_SCRIPT = 10,
};

// The names of the log levels and channels, in index order; the game's name table takes its copies from here.
inline constexpr std::array<const char*, 6> kLogLevelNames = {"VERBOSE", "DEBUG", "INFO",
                                                              "WARN",    "ERR",   "FATAL"};
inline constexpr std::array<const char*, 11> kLogChannelNames = {
    "CORE", "TOOLBOX", "SYSTEM", "GRAPHICS", "INPUT", "SOUND", "NETWORK", "MENU", "TRIGGER", "MEM", "SCRIPT"};

// "?" for a number outside the table.
const char* LogLevelName(int level);
const char* LogChannelName(int channel);

} // namespace Corvath
