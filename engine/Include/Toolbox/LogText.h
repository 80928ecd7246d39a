#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Corvath
{

// The simple text logger: prefixed lines on standard output and, when set, in a text file. The
// application switches it on and gives each channel its threshold.
class TextLog
{
public:
    static TextLog& Instance();

    // A line is written when the log is enabled and the level is at least the channel's threshold; a
    // channel without a threshold writes nothing.
    void Write(int channel, int level, const char* format, va_list arguments);

    bool m_Enabled = false;
    std::vector<int32_t> m_Thresholds;
    // From 2 on, each line is indented by depth - 1 tabs.
    int32_t m_IndentDepth = 0;
    // Not owned; flushed after every piece.
    FILE* m_File = nullptr;

private:
    void Put(const char* piece);

    std::mutex m_Lock;
};

// "[<microseconds of the system clock>] [<level>] [<channel>]: <message>"
void LogText(int channel, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace Corvath
