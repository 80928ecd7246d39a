/*
 * Builds a log file's relative path from a local time and a process id, such as "Logs/2024-01-05,
 * 09h07m03s.42.klog" for process 42.
 */
#include "Toolbox/RunLogFileName.h"

#include <cstdio>

namespace Corvath
{

std::string RunLogFileName(const std::tm& localTime, int processId)
{
    char name[96];
    std::snprintf(name, sizeof name, "Logs/%d-%02d-%02d, %02dh%02dm%02ds.%d.klog", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec, processId);
    return name;
}

} // namespace Corvath
