/*
 * Looks up the names of log levels and channels by number, giving "?" for a number below zero or
 * past the table's end.
 */
#include "Toolbox/LogNames.h"

namespace Corvath
{

namespace
{
template <std::size_t N> const char* NameAt(const std::array<const char*, N>& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "?";
}
} // namespace

const char* LogLevelName(int level)
{
    return NameAt(kLogLevelNames, level);
}

const char* LogChannelName(int channel)
{
    return NameAt(kLogChannelNames, channel);
}

} // namespace Corvath
